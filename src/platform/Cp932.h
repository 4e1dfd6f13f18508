#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

// The program's 8-bit text is CP932 (Shift-JIS) on every machine. This is the one place where
// those bytes meet QString. The conversion is lossless: a byte that CP932 does not map (the
// radio's LCD symbol bytes among them) becomes a private-use character and comes back as the same
// byte.
class Cp932 {
public:
    // Private-use characters U+F700..U+F7FF carry unmapped bytes 0x00..0xFF.
    static constexpr char16_t kRawByteBase = 0xF700;

    static QString ToUnicode(std::string_view bytes);
    // Characters that CP932 cannot hold become '?'.
    static std::string FromUnicode(QStringView text);

    static bool IsLeadByte(std::uint8_t byte);
    static bool IsTrailByte(std::uint8_t byte);
};
