#pragma once

#include <QString>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/SerialLine.h"

class RadioSimulator;

// A serial line in memory with the simulated radio at its far end, in the program's clock: what
// the program writes reaches the radio at once, the radio's answers arrive after their delays,
// and a read moves the clock to the moment its last byte arrived or its time-out ran out, so a
// test's waits cost nothing in virtual time. Bytes the radio sends at other line settings than
// the program's arrive as noise with a framing error. The line's own faults: a port that does not
// open or configure, short writes, framing errors, another provider sub-type.
class MemoryLine final : public SerialLine {
public:
    // What a byte sent at another rate looks like when it arrives.
    static constexpr std::uint8_t kNoiseMask = 0xA5;

    explicit MemoryLine(RadioSimulator& radio) : radio_(radio) {}

    void SetOpenFails(bool fails) { openFails_ = fails; }
    void SetConfigureFails(bool fails) { configureFails_ = fails; }
    void SetShortWrites(bool shortWrites) { shortWrites_ = shortWrites; }
    // The next count line tests each find a framing error.
    void InjectLineErrors(int count) { lineErrors_ = count; }
    void SetProviderSubType(int subType) { providerSubType_ = subType; }
    // Bytes from the radio's side that arrive after the delay, outside any exchange, sent at the
    // given settings (by default those the line has now).
    void Deliver(const std::vector<std::uint8_t>& bytes, std::uint32_t delayMs = 0);
    void Deliver(const std::vector<std::uint8_t>& bytes, std::uint32_t delayMs,
                 const Settings& settings);

    const std::vector<QString>& OpenedDevices() const { return openedDevices_; }
    const Settings& CurrentSettings() const { return settings_; }
    int ConfigureCount() const { return configureCount_; }
    std::size_t PurgedBytes() const { return purgedBytes_; }

    bool Open(const QString& deviceName) override;
    bool Close() override;
    bool IsOpen() const override { return open_; }
    bool Configure(const Settings& settings) override;
    std::int64_t Write(std::span<const std::uint8_t> bytes) override;
    std::size_t Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
    bool PurgeReceive() override;
    bool IsLineClear() override;
    int ProviderSubType() override;

private:
    struct Arriving {
        std::uint32_t arrival = 0;
        Settings settings;
        std::uint8_t byte = 0;
    };

    void Schedule(std::uint32_t arrival, const Settings& settings,
                  const std::vector<std::uint8_t>& bytes);
    static std::uint32_t Now();
    static void AdvanceTo(std::uint32_t tick);

    RadioSimulator& radio_;
    bool open_ = false;
    Settings settings_;
    std::deque<Arriving> pending_;
    std::vector<QString> openedDevices_;
    bool openFails_ = false;
    bool configureFails_ = false;
    bool shortWrites_ = false;
    int lineErrors_ = 0;
    bool noiseSeen_ = false;
    int providerSubType_ = kProviderRs232;
    int configureCount_ = 0;
    std::size_t purgedBytes_ = 0;
};
