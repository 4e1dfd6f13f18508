#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The channel numbers of the FCC 800 MHz channel plan (1 to 911), as the text import meets them.
class CFccFrequency {
public:
    static constexpr int kFirstChannel = 1;
    static constexpr int kLastChannel = 911;

    CFccFrequency() = default;
    virtual ~CFccFrequency() = default;
    CFccFrequency(const CFccFrequency&) = default;
    CFccFrequency& operator=(const CFccFrequency&) = default;

    // The channel number of a text (white space around it ignored), put into 1-911; valid is 1
    // when it was inside, else 0.
    int ParseChannelNumber(std::string_view text, int& valid) const;
    // Writes "%9.6f" of the channel's frequency in MHz and answers it in hertz; -1 and an empty
    // output for a channel outside 1-911.
    std::int64_t ChannelToFrequencyText(int channel, std::string& output) const;
    // "%9.6f" of the frequency (MHz text) plus the offset (kHz text); empty for a frequency of 0
    // or one that is not a frequency.
    void AddOffsetText(const std::string& mhzText, const std::string& offsetKhzText,
                       std::string& output) const;
};
