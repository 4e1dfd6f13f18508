/*
 * Derives both the tick count and the local time from one millisecond counter, so a sleep returns
 * at once and moves both together.
 */
#pragma once

#include "platform/Clock.h"

// Time that moves only when the code sleeps or the test advances it.
class VirtualClock final : public Clock {
public:
    std::uint32_t TickCount() override { return ticks_; }
    void Sleep(std::chrono::milliseconds duration) override { Advance(duration); }
    QDateTime LocalTime() override { return localTime_.addMSecs(ticks_ - ticksAtSet_); }

    void Advance(std::chrono::milliseconds duration) {
        ticks_ += static_cast<std::uint32_t>(duration.count());
    }
    void SetLocalTime(const QDateTime& time) {
        localTime_ = time;
        // Set at tick 500 and read at tick 750, the local time is the given one plus 250 ms.
        ticksAtSet_ = ticks_;
    }

private:
    std::uint32_t ticks_ = 0;
    std::uint32_t ticksAtSet_ = 0;
    QDateTime localTime_{QDate(2026, 1, 1), QTime(12, 0)};
};
