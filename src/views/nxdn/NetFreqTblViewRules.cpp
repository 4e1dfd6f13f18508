/*
 * Tells whether a zero-based frequency table entry has its receive frequency set.
 */
#include "views/nxdn/NetFreqTblViewRules.h"

#include <span>

#include "model/Memory.h"
#include "platform/ByteOrder.h"

bool CNetFreqTblViewRules::IsNumberInUse(int index, int /*flag*/) {
    if (index < 0 || index >= kEntryCount) {
        return false;
    }
    const std::span<const std::uint8_t> table = CMemory::Instance().Sections().FrequencyTableBlock;
    const std::size_t entry = static_cast<std::size_t>(index) * kEntrySize;
    // Index 2 starts at byte 32 and needs 48 bytes; a shorter table counts as not in use.
    if (table.size() < entry + kEntrySize) {
        return false;
    }
    return byteorder::ReadLe32(table, entry + kReceiveFrequencyField) != kUnsetFrequency;
}
