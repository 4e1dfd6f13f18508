#pragma once

#include <cstdint>
#include <string>

#include "core/SharedTextNumbers.h"

// The NXDN RAN values and their texts, without the picker: the 8-bit RAN field takes 1-63
// (OFF 255), the 16-bit one 1-511 (OFF 0xFFFF). The picker (CRan) and the zone manager's RAN
// setters read the same limits.
class CRanText {
public:
    struct Range {
        std::uint16_t minimum;
        std::uint16_t maximum;
        std::uint16_t step;
    };
    static constexpr Range kRan8Range{1, 63, 1};
    static constexpr Range kRan16Range{1, 511, 1};
    static constexpr int kRan8Off = 0xFF;
    static constexpr int kRan16Off = 0xFFFF;
    static constexpr int kOffText = text_number::kOffValue;

    // The text of a stored value: OFF, or "%d" inside the range; any other value leaves the
    // text as it was (CP932 bytes).
    static void FormatRan16(std::string& text, int value);
    static void FormatRan8(std::string& text, int value);

protected:
    static void Format(std::string& text, int value, const Range& range, int offValue);
};
