/*
 * Declares the clock that runs on real time, with a sleep that blocks its caller.
 */
#pragma once

#include "platform/Clock.h"

// The machine's clocks.
class SystemClock final : public Clock {
public:
    std::uint32_t TickCount() override;
    void Sleep(std::chrono::milliseconds duration) override;
    QDateTime LocalTime() override;
};
