#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Transceiver::Fivetone {

// What follows a keyword of the 5-tone format language and how it is stored: the compiler and
// the listing read the same description.
struct FormatOperand {
    enum class Rule {
        kNone,
        kNumber,           // a number, stored by its scale
        kNumberThenFormat, // a number, then the name of a format
        kFormat,           // the name of a format
        kFrequency,        // "RXF", "TXF"
        kSubtone,          // "SCR", "SCT", "XSAT"
        kQuotedText,       // "TEXT", "SELTXT", "STTXT"
        kToneSet,          // "TSET"
        kOption,           // "OPT"
        kDigitRun,         // "SSTO", "STO"
        kToneSequence,     // "SEND", "CMP"
    };
    enum class Scale {
        kByte,     // the value
        kTenMs,    // (value + 5) / 10, listed x 10
        kWord,     // two bytes, high first
        kToneHz,   // two bytes, high first: whole hertz x 10, listed / 10
    };

    Rule rule = Rule::kNone;
    Scale scale = Scale::kByte;
    double minimum = 0;
    double maximum = 0;
    int digits = 0;          // significant digits before the decimal point
    bool decimal = false;    // one decimal after '.' or ','
    bool upDown = false;     // also "UP" (251) and "DOWN" (252)
    std::size_t room = 1;    // free code bytes the command needs, its code byte counted
    int referencedList = 0;  // the list a format name names (0 encode, 1 decode)
    std::size_t maxTextLength = 0;  // characters of a quoted text; 0 no limit of its own
    std::uint8_t firstCode = 0;     // a digit run's code of the digit 1

    // The bytes a stored number takes after the code byte.
    std::size_t ValueSize() const { return scale == Scale::kWord || scale == Scale::kToneHz ? 2 : 1; }

    // The operand of a keyword (upper case, as the tables write it).
    static FormatOperand Of(std::string_view keyword);
};

}  // namespace Transceiver::Fivetone
