#include "core/FccFrequency.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "core/Frequency.h"

namespace {

constexpr std::uint32_t kChannelBaseHz = 850'993'750;
constexpr std::uint32_t kChannelSpacingHz = 6'250;
constexpr double kHzPerKhz = 1000.0;

// The channel plan: channel c of a run lies k = multiplier x c + addend spacings above the base.
// The plan skips frequencies around its interleaved parts, so single channels stand alone.
struct ChannelRun {
    int first;
    int last;
    int multiplier;
    int addend;
};

constexpr std::array kChannelMap = {
    ChannelRun{1, 602, 4, -1},     ChannelRun{603, 638, 2, 1203}, ChannelRun{639, 639, 0, 2483},
    ChannelRun{640, 640, 0, 2487}, ChannelRun{641, 676, 2, 1207}, ChannelRun{677, 677, 0, 2563},
    ChannelRun{678, 678, 0, 2567}, ChannelRun{679, 714, 2, 1211}, ChannelRun{715, 715, 0, 2643},
    ChannelRun{716, 716, 0, 2647}, ChannelRun{717, 752, 2, 1215}, ChannelRun{753, 753, 0, 2723},
    ChannelRun{754, 754, 0, 2727}, ChannelRun{755, 911, 2, 1219},
};

std::optional<int> SpacingsAboveBase(int channel) {
    for (const ChannelRun& run : kChannelMap) {
        if (channel >= run.first && channel <= run.last) {
            return run.multiplier * channel + run.addend;
        }
    }
    return std::nullopt;
}

}  // namespace

int CFccFrequency::ParseChannelNumber(std::string_view text, int& valid) const {
    // strtol passes over leading white space and stops at the first byte that is no digit; it
    // saturates instead of overflowing, so a long run of digits counts as too high.
    const long number = std::strtol(std::string(text).c_str(), nullptr, 10);
    if (number > kLastChannel) {
        valid = 0;
        return kLastChannel;
    }
    if (number < kFirstChannel) {
        valid = 0;
        return kFirstChannel;
    }
    valid = 1;
    return static_cast<int>(number);
}

std::int64_t CFccFrequency::ChannelToFrequencyText(int channel, std::string& output) const {
    const std::optional<int> spacings = SpacingsAboveBase(channel);
    if (!spacings) {
        output.clear();
        return -1;
    }
    const std::uint32_t hz =
        kChannelBaseHz + static_cast<std::uint32_t>(*spacings) * kChannelSpacingHz;
    output.clear();
    CFrequency::FormatHz(output, hz);
    return hz;
}

void CFccFrequency::AddOffsetText(const std::string& mhzText, const std::string& offsetKhzText,
                                  std::string& output) const {
    output.clear();
    const std::optional<double> mhz = CFrequency::ReadValue(mhzText);
    const std::optional<std::uint32_t> hz = mhz ? CFrequency::MhzToHz(*mhz) : std::nullopt;
    if (!hz) {
        return;
    }
    const double offsetMhz = CFrequency::ReadValue(offsetKhzText).value_or(0.0) / kHzPerKhz;
    CFrequency::FormatOffsetFrequency(*hz, offsetMhz, output);
}
