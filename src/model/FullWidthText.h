#pragma once

#include <string>
#include <string_view>

// Default names that the radio shows in full-width characters (zone names, channel labels) are
// made from plain ASCII texts. This is the program's own mapping of the printable ASCII range to
// its full-width CP932 forms, the same on every machine whatever its locale.
class CFullWidthText {
public:
    // Every printable ASCII byte (0x20-0x7E) becomes its two-byte full-width form; double-byte
    // characters and every other byte pass unchanged.
    static std::string Convert(std::string_view text);
};
