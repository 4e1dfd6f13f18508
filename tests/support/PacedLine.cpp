/*
 * Simulates a serial line whose bytes take time. A write goes through the radio at once, and each
 * byte of its answers is queued in arriving_ with the moment it reaches the program; Read then
 * hands out the bytes due by its deadline, turned into noise where their settings differ from the
 * line's. The same arithmetic feeds the line time, while scoped tallies gather the CPU time spent
 * in here. Open has to come first and Configure before any exchange, since the settings decide
 * both timing and noise.
 */
#include "support/PacedLine.h"

#include <time.h>

#include <algorithm>
#include <thread>

#include "support/MemoryLine.h"
#include "support/RadioSimulator.h"

PacedLine::PacedLine(RadioSimulator& radio, Pace pace)
    : radio_(radio), pace_(pace), start_(Clock::now()) {}

namespace {

// This clock runs only while the calling thread does, so time spent asleep adds nothing.
std::chrono::duration<double> ThreadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// What one reading of the thread's CPU clock costs, on warm caches: the mean over many readings
// in a row, worked out once.
std::chrono::duration<double> ClockReadingCost() {
    static const std::chrono::duration<double> cost = [] {
        constexpr int kReadings = 2000;
        const auto first = ThreadCpuTime();
        for (int reading = 0; reading < kReadings; ++reading) {
            ThreadCpuTime();
        }
        // From the first reading to this last one lie the 2000 of the loop and this one itself,
        // hence a division by 2001.
        return (ThreadCpuTime() - first) / (kReadings + 1);
    }();
    return cost;
}

// Adds the calling thread's CPU time from its making to its end to a tally, and counts it.
class CpuTally {
public:
    // The tally is held by reference and grows only when the object goes out of scope, so early
    // returns are counted too.
    CpuTally(std::chrono::duration<double>& tally, std::size_t& count)
        : tally_(tally), start_(ThreadCpuTime()) {
        ++count;
    }
    ~CpuTally() { tally_ += ThreadCpuTime() - start_; }
    CpuTally(const CpuTally&) = delete;
    CpuTally& operator=(const CpuTally&) = delete;

private:
    std::chrono::duration<double>& tally_;
    std::chrono::duration<double> start_;
};

}  // namespace

std::chrono::duration<double> PacedLine::MeasuringCpuTime() const {
    return ClockReadingCost() * static_cast<double>(tallies_);
}

// Only the tallies start again: the open state, the settings and the bytes on their way stay.
void PacedLine::ResetTally() {
    lineTime_ = std::chrono::duration<double>(0);
    bytesExchanged_ = 0;
    waitCpuTime_ = std::chrono::duration<double>(0);
    lineCpuTime_ = std::chrono::duration<double>(0);
    tallies_ = 0;
}

bool PacedLine::Open(const QString&) {
    if (open_) {
        return false;
    }
    // Bytes left from an earlier opening must not reach the new one.
    arriving_.clear();
    open_ = true;
    return true;
}

bool PacedLine::Close() {
    const bool wasOpen = open_;
    open_ = false;
    return wasOpen;
}

// Bytes already queued keep the settings they were sent with, so a change here turns them into
// noise when they are read.
bool PacedLine::Configure(const Settings& settings) {
    if (!open_) {
        return false;
    }
    settings_ = settings;
    return true;
}

std::int64_t PacedLine::Write(std::span<const std::uint8_t> bytes) {
    const CpuTally tally(lineCpuTime_, tallies_);
    if (!open_ || radio_.IsCut()) {
        return -1;
    }
    const Clock::time_point sent = Carry(bytes.size(), settings_, Clock::now());
    WaitUntil(sent);
    // New answers line up behind those still arriving. This keeps arriving_ sorted by arrival,
    // which the counting in Read relies on.
    Clock::time_point lineFree = arriving_.empty() ? sent : arriving_.back().arrival;
    for (const RadioSimulator::Transmission& transmission :
         radio_.Receive(bytes, settings_, Tick())) {
        // The delay runs from the end of the program's write, but one answer cannot start before
        // the last has passed. If the first has a delay of 10 ms and lasts 20 ms, it ends at 30
        // ms; a second with a delay of 15 ms then starts at 30.
        Clock::time_point arrival =
            std::max(lineFree, sent + std::chrono::milliseconds(transmission.delayMs));
        for (const std::uint8_t byte : transmission.bytes) {
            arrival = Carry(1, transmission.settings, arrival);
            arriving_.push_back({arrival, transmission.settings, byte});
        }
        lineFree = arrival;
    }
    return static_cast<std::int64_t>(bytes.size());
}

std::size_t PacedLine::Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    const CpuTally tally(lineCpuTime_, tallies_);
    if (!open_ || buffer.empty()) {
        return 0;
    }
    const Clock::time_point deadline = Clock::now() + timeout;
    std::size_t count = 0;
    // The queue is in order of arrival, so the first byte past the deadline ends the count.
    // Unpaced, bytes due within the time-out are counted as well, just without the wait.
    while (count < buffer.size() && count < arriving_.size() &&
           arriving_[count].arrival <= deadline) {
        ++count;
    }
    // A full buffer returns as its last byte arrives; otherwise the time-out runs out.
    WaitUntil(count == buffer.size() ? arriving_[count - 1].arrival : deadline);
    for (std::size_t index = 0; index < count; ++index) {
        const Arriving& arriving = arriving_[index];
        const bool matches = arriving.settings == settings_;
        noiseSeen_ = noiseSeen_ || !matches;
        buffer[index] = matches ? arriving.byte
                                : static_cast<std::uint8_t>(arriving.byte ^ MemoryLine::kNoiseMask);
    }
    arriving_.erase(arriving_.begin(), arriving_.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

bool PacedLine::PurgeReceive() {
    const CpuTally tally(lineCpuTime_, tallies_);
    const Clock::time_point now = Clock::now();
    // Only what has arrived by now goes; bytes still on their way are read later.
    std::erase_if(arriving_, [&](const Arriving& entry) { return entry.arrival <= now; });
    return open_;
}

bool PacedLine::IsLineClear() {
    const CpuTally tally(lineCpuTime_, tallies_);
    const bool clear = open_ && !noiseSeen_;
    // Asking clears the mark, so each call tells of the noise read since the one before.
    noiseSeen_ = false;
    return clear;
}

// Also adds to the line time and byte count, paced or not. With 8 data bits, no parity and one
// stop bit a byte takes 10 bits, so 96 bytes at 9600 baud last 0.1 s. The baud rate must not be
// zero.
PacedLine::Clock::time_point PacedLine::Carry(std::size_t count, const Settings& settings,
                                              Clock::time_point from) {
    constexpr double kStartBits = 1.0;
    const double parityBits = settings.parity == Parity::None ? 0.0 : 1.0;
    const double stopBits = settings.stopBits == StopBits::One          ? 1.0
                            : settings.stopBits == StopBits::OneAndHalf ? 1.5
                                                                        : 2.0;
    const double bitsPerByte = kStartBits + settings.dataBits + parityBits + stopBits;
    const std::chrono::duration<double> duration(static_cast<double>(count) * bitsPerByte /
                                                 settings.baudRate);
    lineTime_ += duration;
    bytesExchanged_ += count;
    return from + std::chrono::duration_cast<Clock::duration>(duration);
}

// Runs inside the tally of Write or Read, so the waiting cost is part of lineCpuTime_ too. A
// moment already past costs no sleep.
void PacedLine::WaitUntil(Clock::time_point moment) {
    if (pace_ == Pace::RealTime && moment > Clock::now()) {
        const auto before = ThreadCpuTime();
        std::this_thread::sleep_until(moment);
        waitCpuTime_ += ThreadCpuTime() - before;
    }
}

std::uint32_t PacedLine::Tick() const {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
}
