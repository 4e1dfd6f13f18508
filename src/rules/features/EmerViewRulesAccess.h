#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/features/EmerViewRulesLayout.h"

// Reading and writing the emergency blocks for the emergency rules: a block the served model
// lacks reads as empty and takes no write.
namespace emergency_block {

inline std::span<std::uint8_t> Block(bool idBlock) {
    const CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    return idBlock ? sections.EmergencyIdBlock : sections.EmergencyBlock;
}

inline int ReadByte(bool idBlock, std::size_t offset) {
    const auto block = Block(idBlock);
    return offset < block.size() ? block[offset] : kOff;
}

inline void WriteByte(bool idBlock, std::size_t offset, int value) {
    const auto block = Block(idBlock);
    if (offset < block.size()) {
        block[offset] = static_cast<std::uint8_t>(value);
    }
}

// A 16-bit field of the EmergencyBlock.
inline int ReadWord(std::size_t offset) {
    const auto block = Block(false);
    return offset + 1 < block.size() ? byteorder::ReadLe16(block, offset) : kOffWord;
}

inline void WriteWord(std::size_t offset, int value) {
    const auto block = Block(false);
    if (offset + 1 < block.size()) {
        byteorder::WriteLe16(block, offset, static_cast<std::uint16_t>(value));
    }
}

// A detector's delay and pre-alert: page 0 item of the delay (the pre-alert is the next item),
// the block and offsets of both, and the longest delay.
struct Detector {
    int delayItem;
    bool inIdBlock;
    std::size_t delayOffset;
    std::size_t preAlertOffset;
    int delayMaximum;
};
inline constexpr std::array<Detector, 3> kDetectors{{
    {22, false, kManDownDelay, kManDownPreAlert, 70},
    {26, true, kStationaryDelay, kStationaryPreAlert, 240},
    {29, true, kMotionDelay, kMotionPreAlert, 70},
}};

}  // namespace emergency_block
