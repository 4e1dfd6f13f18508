/*
 * Reads the scrambler code list from the radio's memory image and checks the Second PTT time byte.
 */
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "views/features/FeatureViewConventionalRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

namespace {

constexpr std::size_t kEntrySize = 2;
constexpr std::uint16_t kUnsetEntry = 0xFFFF;

}  // namespace

// An index outside 0-31 or a block too short counts as not set. Index 31 starts at byte 62, so the
// list must hold 64 bytes.
bool CFeatureViewConventionalRules::IsListEntrySet(int index) {
    if (index < 0 || index >= kListEntryCount) {
        return false;
    }
    const std::span<const std::uint8_t> list = CMemory::Instance().Sections().EncryptionKeyIdBlock;
    const std::size_t offset = static_cast<std::size_t>(index) * kEntrySize;
    return list.size() >= offset + kEntrySize && byteorder::ReadLe16(list, offset) != kUnsetEntry;
}

bool CFeatureViewConventionalRules::ValidateSecondPttTime(std::uint8_t& value) {
    // The stored values of the Second PTT TIME list, in list order.
    static constexpr std::uint8_t kSecondPttTimes[] = {0, 1, 0xFF, 5, 10};
    // A value of 7 is not listed, so it becomes 0.
    if (std::ranges::find(kSecondPttTimes, value) != std::end(kSecondPttTimes)) {
        return true;
    }
    value = kSecondPttTimes[0];
    return false;
}
