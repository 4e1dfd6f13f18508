/*
 * Answers the clock calls from the standard steady clock, the thread's sleep and Qt's local time.
 */
#include "platform/SystemClock.h"

#include <thread>

std::uint32_t SystemClock::TickCount() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast below keeps the low 32 bits, so the count wraps about every 49.7 days.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(since);
    return static_cast<std::uint32_t>(milliseconds.count());
}

void SystemClock::Sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

QDateTime SystemClock::LocalTime() {
    return QDateTime::currentDateTime();
}
