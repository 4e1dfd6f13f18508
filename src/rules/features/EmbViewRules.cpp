/*
 * Reads and stores the two-line message of the EmbeddedMessageBlock. LineOf picks a line and
 * reports a short block as an empty span, while StoreLine and LineText turn text into line bytes
 * and back. CEmbPassViewRules uses the same three for its own message.
 */
#include "rules/features/EmbViewRules.h"

#include <algorithm>

#include "core/Common.h"
#include "model/Memory.h"

std::span<std::uint8_t> CEmbViewRules::LineOf(std::span<std::uint8_t> message, int line) {
    if (message.size() < kMessageSize) {
        return {};
    }
    // Any line number other than 0 means the second line.
    return message.subspan(line == 0 ? 0 : kLineSize, kLineSize);
}

void CEmbViewRules::GetMessageLine(std::span<std::uint8_t, kLineSize> out, int line) {
    const std::span<const std::uint8_t> source =
        LineOf(CMemory::Instance().Sections().EmbeddedMessageBlock, line);
    if (!source.empty()) {
        std::ranges::copy(source, out.begin());
    }
}

void CEmbViewRules::StoreMessageLine(int line, std::string_view text) {
    const std::span<std::uint8_t> target =
        LineOf(CMemory::Instance().Sections().EmbeddedMessageBlock, line);
    if (!target.empty()) {
        // LineOf gives either nothing or exactly kLineSize bytes, as first<kLineSize>() requires.
        StoreLine(target.first<kLineSize>(), text);
    }
}

std::string CEmbViewRules::MessageLineText(int line) {
    const std::span<std::uint8_t> source =
        LineOf(CMemory::Instance().Sections().EmbeddedMessageBlock, line);
    return source.empty() ? std::string() : LineText(source.first<kLineSize>());
}

void CEmbViewRules::StoreLine(Line line, std::string_view text) {
    std::string kept(text.substr(0, kLineSize));
    // A line of nothing but spaces is stored empty.
    CCommon::TrimRightSpaces(kept);
    // Clearing the whole line removes the old text and supplies the 0x00 at which LineText stops.
    std::ranges::fill(line, std::uint8_t{0});
    std::ranges::copy(kept, line.begin());
}

std::string CEmbViewRules::LineText(ConstLine line) {
    // A text that fills the line has no 0x00 and ends with the line.
    const auto end = std::ranges::find(line, std::uint8_t{0});
    return {line.begin(), end};
}
