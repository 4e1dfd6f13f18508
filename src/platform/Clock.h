#pragma once

#include <QDateTime>

#include <chrono>
#include <cstdint>

// Time as the program sees it: a millisecond tick count, sleeping, and the local time. One
// replaceable object, so that tests fix the time and run protocol waits in virtual time.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since some fixed start; wraps like a 32-bit tick counter.
    virtual std::uint32_t TickCount() = 0;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
    virtual QDateTime LocalTime() = 0;
};
