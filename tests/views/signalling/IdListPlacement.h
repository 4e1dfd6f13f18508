#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "model/Memory.h"
#include "platform/ByteOrder.h"

// Places the three ID lists back to back from 0x7D00 with the given numbers of records, as a
// list partition would, and points the list sections at them.
inline void PlaceIdLists(std::uint16_t units, std::uint16_t groups, std::uint16_t statuses) {
    CMemory& memory = CMemory::Instance();
    const std::span<std::uint8_t> directory = memory.Sections().IdListDirectory;
    std::uint32_t offset = 0x7D00;
    for (const auto& [field, count] : {std::pair{CMemory::kUnitListOffsetField, units},
                                       {CMemory::kGroupListOffsetField, groups},
                                       {CMemory::kStatusListOffsetField, statuses}}) {
        byteorder::WriteLe32(directory, field, offset);
        byteorder::WriteLe16(directory, field + 4, count);
        offset += count * 32u;
    }
    memory.SetIdListPointers();
}
