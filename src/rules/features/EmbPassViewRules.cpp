/*
 * Reads and stores the two lines of the protected message and the radio's password in the
 * CommonArea. The line methods get their bytes from MessageBytes and leave the choice and the
 * format of a line to CEmbViewRules, so both messages are laid out alike. When the area is too
 * short, stores do nothing and reads give no text.
 */
#include "rules/features/EmbPassViewRules.h"

#include <algorithm>

#include "model/Memory.h"

std::span<std::uint8_t> CEmbPassViewRules::MessageBytes() {
    const std::span<std::uint8_t> common = CMemory::Instance().Sections().CommonArea;
    if (common.size() < kMessageOffset + kMessageSize) {
        return {};
    }
    return common.subspan(kMessageOffset, kMessageSize);
}

void CEmbPassViewRules::GetMessageLine(std::span<std::uint8_t, kLineSize> out, int line) {
    const std::span<const std::uint8_t> source = CEmbViewRules::LineOf(MessageBytes(), line);
    // Without the area, out keeps what it held, so a caller that needs a defined value sets it
    // beforehand.
    if (!source.empty()) {
        std::ranges::copy(source, out.begin());
    }
}

void CEmbPassViewRules::StoreMessageLine(int line, std::string_view text) {
    const std::span<std::uint8_t> target = CEmbViewRules::LineOf(MessageBytes(), line);
    if (!target.empty()) {
        CEmbViewRules::StoreLine(target.first<kLineSize>(), text);
    }
}

std::string CEmbPassViewRules::MessageLineText(int line) {
    const std::span<std::uint8_t> source = CEmbViewRules::LineOf(MessageBytes(), line);
    return source.empty() ? std::string() : CEmbViewRules::LineText(source.first<kLineSize>());
}

void CEmbPassViewRules::StoreRadioPassword(std::string_view digits) {
    const std::span<std::uint8_t> common = CMemory::Instance().Sections().CommonArea;
    // The length byte lies just before the password, so this one test covers both.
    if (common.size() < kPasswordOffset + kPasswordSize) {
        return;
    }
    const std::string_view kept = digits.substr(0, kPasswordSize);
    const std::span<std::uint8_t> password = common.subspan(kPasswordOffset, kPasswordSize);
    if (kept.empty()) {
        common[kPasswordLengthOffset] = kNoPassword;
        std::ranges::fill(password, kNoPassword);
        return;
    }
    // "1234" is stored as length 4, the four digits and two 0x00.
    common[kPasswordLengthOffset] = static_cast<std::uint8_t>(kept.size());
    std::ranges::fill(password, std::uint8_t{0});
    std::ranges::copy(kept, password.begin());
}
