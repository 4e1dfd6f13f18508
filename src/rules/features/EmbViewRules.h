#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The embedded message: two lines of 32 characters kept in the EmbeddedMessageBlock, travelling
// with the image to the radio and into the data files. A line is padded with 0x00 and has no
// terminator when it is full.
class CEmbViewRules {
public:
    static constexpr std::size_t kLineSize = 32;
    static constexpr std::size_t kLineCount = 2;
    static constexpr std::size_t kMessageSize = kLineSize * kLineCount;

    using Line = std::span<std::uint8_t, kLineSize>;
    using ConstLine = std::span<const std::uint8_t, kLineSize>;

    // Copies line 1 (line 0) or line 2 (any other line) of the block into out; out is left as it
    // is when the served model has no block.
    static void GetMessageLine(std::span<std::uint8_t, kLineSize> out, int line);
    // Stores an edit's text (CP932 bytes) into line 0 or 1 of the block.
    static void StoreMessageLine(int line, std::string_view text);
    // The text a line shows: its bytes up to the first 0x00, all 32 when none.
    static std::string MessageLineText(int line);

    // The same steps for any message's line: trailing half- and full-width spaces go, at most 32
    // bytes are kept, the rest of the line is 0x00.
    static void StoreLine(Line line, std::string_view text);
    static std::string LineText(ConstLine line);
    // Line 0 or 1 of a 64-byte message; empty when the message is shorter.
    static std::span<std::uint8_t> LineOf(std::span<std::uint8_t> message, int line);
};
