/*
 * Reads, shows, edits and spins one number kept at a fixed place in a byte block. Value and Store
 * are the two ends that touch the bytes, and both check the room first, so the other methods may
 * be handed an empty block.
 */
#include "rules/nxdn/NetNumberFieldRules.h"

#include "core/Common.h"
#include "platform/ByteOrder.h"

namespace {

// A typed text is read no further than this.
constexpr std::size_t kTypedCharacters = 100;

}  // namespace

int NetNumberFieldRules::Value(std::span<const std::uint8_t> block) const {
    if (!Fits(block)) {
        return 0;
    }
    return width == 1 ? block[offset] : byteorder::ReadLe16(block, offset);
}

int NetNumberFieldRules::Text(std::span<const std::uint8_t> block, std::string& out) const {
    const int value = Value(block);
    // Fits is asked again because Value answers 0 for a missing field, which would show as "0"
    // where the minimum is 0.
    out =
        Fits(block) && value >= minimum && value <= maximum ? std::to_string(value) : std::string();
    return value;
}

void NetNumberFieldRules::Store(std::span<std::uint8_t> block, int value) const {
    if (!Fits(block)) {
        return;
    }
    if (width == 1) {
        block[offset] = static_cast<std::uint8_t>(value);
    } else {
        byteorder::WriteLe16(block, offset, static_cast<std::uint16_t>(value));
    }
}

int NetNumberFieldRules::Commit(std::span<std::uint8_t> block, const std::string& text) const {
    std::string typed = text.substr(0, kTypedCharacters);
    // The maximum goes before the minimum here and in the spin call.
    Store(block, typed.empty() ? minimum : CCommon::ClampIntText(typed, maximum, minimum, step));
    return 1;
}

void NetNumberFieldRules::Step(std::span<std::uint8_t> block, int delta) const {
    Store(block, CCommon::SpinValue(Value(block), maximum, minimum, step, delta));
}
