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
    // Characters that CP932 cannot hold become '?'. A character that Linux input methods and
    // JIS-based tables give in place of a CP932 one (see StoredForms) is stored as that one.
    static std::string FromUnicode(QStringView text);
    // The text with each of those characters replaced by the one CP932 holds and the radio
    // shows: the wave dash, minus, double vertical line, cent, pound, not sign and em dash by
    // their full-width forms (the horizontal bar for the em dash). Other characters are kept.
    static QString StoredForms(QStringView text);

    static bool IsLeadByte(std::uint8_t byte);
    static bool IsTrailByte(std::uint8_t byte);
};
