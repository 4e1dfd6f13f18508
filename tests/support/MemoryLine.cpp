/*
 * Keeps the bytes on their way to the program in one queue, pending_, sorted by arrival tick.
 * Write passes bytes to the radio and queues its answers, Deliver queues bytes directly, and Read
 * takes them from the front while moving the clock forward. A byte read at settings other than the
 * line's sets noiseSeen_, which IsLineClear later reports and clears.
 */
#include "support/MemoryLine.h"

#include <algorithm>

#include "platform/ProcessObjects.h"
#include "support/RadioSimulator.h"

std::uint32_t MemoryLine::Now() {
    return ProcessObjects::Current().TheClock().TickCount();
}

// A tick already past leaves the clock alone, so bytes that arrived earlier are read without a
// wait.
void MemoryLine::AdvanceTo(std::uint32_t tick) {
    const std::uint32_t now = Now();
    if (tick > now) {
        ProcessObjects::Current().TheClock().Sleep(std::chrono::milliseconds(tick - now));
    }
}

void MemoryLine::Schedule(std::uint32_t arrival, const Settings& settings,
                          const std::vector<std::uint8_t>& bytes) {
    // Keep arrival order; bytes of one transmission stay together and in order.
    auto position = std::upper_bound(
        pending_.begin(), pending_.end(), arrival,
        [](std::uint32_t tick, const Arriving& arriving) { return tick < arriving.arrival; });
    // Inserting into a deque invalidates its iterators, so the position is taken anew from each
    // insert.
    for (const std::uint8_t byte : bytes) {
        position = std::next(pending_.insert(position, Arriving{arrival, settings, byte}));
    }
}

void MemoryLine::Deliver(const std::vector<std::uint8_t>& bytes, std::uint32_t delayMs) {
    Deliver(bytes, delayMs, settings_);
}

void MemoryLine::Deliver(const std::vector<std::uint8_t>& bytes, std::uint32_t delayMs,
                         const Settings& settings) {
    Schedule(Now() + delayMs, settings, bytes);
}

bool MemoryLine::Open(const QString& deviceName) {
    // Recorded before the checks, so refused attempts are listed too.
    openedDevices_.push_back(deviceName);
    if (openFails_ || open_) {
        return false;
    }
    // A port opens with nothing received.
    pending_.clear();
    open_ = true;
    return true;
}

bool MemoryLine::Close() {
    const bool wasOpen = open_;
    open_ = false;
    return wasOpen;
}

bool MemoryLine::Configure(const Settings& settings) {
    ++configureCount_;
    if (configureFails_ || !open_) {
        return false;
    }
    settings_ = settings;
    return true;
}

std::int64_t MemoryLine::Write(std::span<const std::uint8_t> bytes) {
    if (!open_ || radio_.IsCut()) {
        return -1;
    }
    // With short writes on, 8 bytes reach the radio as 7, and 7 is returned.
    const std::span<const std::uint8_t> sent =
        shortWrites_ && !bytes.empty() ? bytes.first(bytes.size() - 1) : bytes;
    const std::uint32_t now = Now();
    for (const RadioSimulator::Transmission& transmission : radio_.Receive(sent, settings_, now)) {
        Schedule(now + transmission.delayMs, transmission.settings, transmission.bytes);
    }
    // A cut during this exchange also loses the answers just queued.
    if (radio_.IsCut()) {
        pending_.clear();
    }
    return static_cast<std::int64_t>(sent.size());
}

std::size_t MemoryLine::Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    if (!open_) {
        return 0;
    }
    // One deadline covers the whole read: at tick 100 with a 50 ms time-out, bytes due at 120 and
    // 160 give one byte, and the clock ends at 150.
    const std::uint32_t deadline = Now() + static_cast<std::uint32_t>(timeout.count());
    std::size_t count = 0;
    while (count < buffer.size() && !pending_.empty() && pending_.front().arrival <= deadline) {
        const Arriving arriving = pending_.front();
        pending_.pop_front();
        AdvanceTo(arriving.arrival);
        // Compared with the settings at the time of reading, not of arrival.
        const bool matches = arriving.settings == settings_;
        noiseSeen_ = noiseSeen_ || !matches;
        buffer[count++] =
            matches ? arriving.byte : static_cast<std::uint8_t>(arriving.byte ^ kNoiseMask);
    }
    if (count < buffer.size()) {
        AdvanceTo(deadline);
    }
    return count;
}

bool MemoryLine::PurgeReceive() {
    const std::uint32_t now = Now();
    // The queue is sorted, so the first later arrival ends the purge; bytes still under way stay.
    const auto arrived = std::find_if(pending_.begin(), pending_.end(),
                                      [&](const Arriving& a) { return a.arrival > now; });
    purgedBytes_ += static_cast<std::size_t>(std::distance(pending_.begin(), arrived));
    pending_.erase(pending_.begin(), arrived);
    return open_;
}

bool MemoryLine::IsLineClear() {
    if (!open_) {
        return false;
    }
    // Injected errors are used up first and leave noiseSeen_ for a later call.
    if (lineErrors_ > 0) {
        --lineErrors_;
        return false;
    }
    const bool clear = !noiseSeen_;
    noiseSeen_ = false;
    return clear;
}

int MemoryLine::ProviderSubType() {
    return open_ ? providerSubType_ : -1;
}
