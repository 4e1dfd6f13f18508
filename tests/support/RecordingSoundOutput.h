#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/SoundOutput.h"

// Stands in for the PC's sound output: keeps every wave image it is given and counts the stops.
// It reports a device unless a test takes it away.
class RecordingSoundOutput final : public SoundOutput {
public:
    bool HasOutputDevice() override { return hasDevice_; }
    bool PlayWave(std::span<const std::uint8_t> image) override {
        played_.emplace_back(image.begin(), image.end());
        return true;
    }
    void Stop() override { ++stops_; }

    void SetHasDevice(bool hasDevice) { hasDevice_ = hasDevice; }
    const std::vector<std::vector<std::uint8_t>>& Played() const { return played_; }
    int Stops() const { return stops_; }

private:
    bool hasDevice_ = true;
    std::vector<std::vector<std::uint8_t>> played_;
    int stops_ = 0;
};
