#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rules/features/EmbViewRules.h"

// The protected message: two lines laid out like the embedded message, kept in the radio's second
// memory (the RadioMessageArea of the CommonArea) and written straight to the radio, never by the
// ordinary write. The radio's own password follows the lines.
class CEmbPassViewRules {
public:
    static constexpr std::size_t kLineSize = CEmbViewRules::kLineSize;
    static constexpr std::size_t kMessageSize = CEmbViewRules::kMessageSize;
    // Where the lines lie in the CommonArea and in the radio's second memory.
    static constexpr std::size_t kMessageOffset = 0x1200;
    static constexpr std::uint16_t kMessageAddress = 0x3100;
    // The radio's password record after the lines: a length byte (255 none) and six characters.
    static constexpr std::size_t kPasswordLengthOffset = 0x1240;
    static constexpr std::size_t kPasswordOffset = 0x1241;
    static constexpr std::size_t kPasswordSize = 6;
    static constexpr std::uint8_t kNoPassword = 0xFF;

    // Copies line 1 (line 0) or line 2 (any other line) of the protected message into out.
    static void GetMessageLine(std::span<std::uint8_t, kLineSize> out, int line);
    static void StoreMessageLine(int line, std::string_view text);
    static std::string MessageLineText(int line);
    // The 64 bytes of both lines; empty when the CommonArea is missing.
    static std::span<std::uint8_t> MessageBytes();
    // Keeps a password the radio accepted as the radio's password: up to six digits followed by
    // 0x00; an empty one as length 255 and six 0xFF.
    static void StoreRadioPassword(std::string_view digits);
};
