#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>

#include "platform/SerialLine.h"

class RadioSimulator;

// A serial line in memory to the simulated radio that carries every byte in the time its rate
// and framing take (start bit, data, parity, stop bits), in real time. The program's writes take
// their line time before they return, and the radio's answers arrive byte by byte after the
// radio's delay, so a read through this line lasts what it would on a cable. It also adds up the
// line time of every byte it carried: the bound no exchange can beat.
//
// Unpaced, the times are worked out the same way but nobody waits for them, so a benchmark sees
// only the program's own cost.
class PacedLine final : public SerialLine {
public:
    enum class Pace { RealTime, Unpaced };

    PacedLine(RadioSimulator& radio, Pace pace);

    std::chrono::duration<double> LineTime() const { return lineTime_; }
    std::size_t BytesExchanged() const { return bytesExchanged_; }
    // The CPU time the waits for the line cost the calling thread (going to sleep and waking up
    // again), which is the simulated line's cost, not the program's.
    std::chrono::duration<double> WaitCpuTime() const { return waitCpuTime_; }
    // All the CPU time the calling thread spent in the line: the waits above and the simulated
    // radio's work of taking the program's bytes and making its answers. None of it is the
    // program's.
    std::chrono::duration<double> LineCpuTime() const { return lineCpuTime_; }
    // What reading the thread's CPU clock for those tallies cost the calling thread outside them:
    // each tally's readings leave about one reading's cost out (the way into the first and out of
    // the last), which is the measuring's cost, not the program's. Worked out from the cost of a
    // reading on warm caches, so it rather falls short of the real figure than exceeds it.
    std::chrono::duration<double> MeasuringCpuTime() const;
    void ResetTally();

    bool Open(const QString& deviceName) override;
    bool Close() override;
    bool IsOpen() const override { return open_; }
    bool Configure(const Settings& settings) override;
    std::int64_t Write(std::span<const std::uint8_t> bytes) override;
    std::size_t Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
    bool PurgeReceive() override;
    bool IsLineClear() override;
    int ProviderSubType() override { return open_ ? kProviderRs232 : -1; }

private:
    using Clock = std::chrono::steady_clock;

    struct Arriving {
        Clock::time_point arrival;
        Settings settings;
        std::uint8_t byte = 0;
    };

    // The moment count bytes at these settings, starting at from, have passed the line.
    Clock::time_point Carry(std::size_t count, const Settings& settings, Clock::time_point from);
    void WaitUntil(Clock::time_point moment);
    // The radio's clock: milliseconds since the line was made.
    std::uint32_t Tick() const;

    RadioSimulator& radio_;
    Pace pace_;
    Clock::time_point start_;
    bool open_ = false;
    Settings settings_;
    std::deque<Arriving> arriving_;
    bool noiseSeen_ = false;
    std::chrono::duration<double> lineTime_{0};
    std::size_t bytesExchanged_ = 0;
    std::chrono::duration<double> waitCpuTime_{0};
    std::chrono::duration<double> lineCpuTime_{0};
    std::size_t tallies_ = 0;
};
