/*
 * Answers two yes/no questions about the emergency settings from the raw EmergencyBlock bytes. A
 * block too short to hold byte 61 answers false to both.
 */
#include "model/Memory.h"
#include "views/features/EmerView.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

constexpr std::size_t kCycleByte = 2;
constexpr std::size_t kModeByte = 61;
constexpr std::uint8_t kCycleFlagBit = 1u << 0;
constexpr std::uint8_t kZoneSelectionBit = 1u << 1;
constexpr std::uint8_t kCycle254 = 254;

std::span<const std::uint8_t> EmergencyBlock() {
    return CMemory::Instance().Sections().EmergencyBlock;
}

}  // namespace

bool CEmerView::IsPerChannelEmergency() {
    const auto block = EmergencyBlock();
    return block.size() > kModeByte && (block[kModeByte] & kZoneSelectionBit) == 0;
}

// Byte 2 alone is not enough: a 254 there answers false while bit 0 of byte 61 is clear.
bool CEmerView::IsCycle254() {
    const auto block = EmergencyBlock();
    return block.size() > kModeByte && (block[kModeByte] & kCycleFlagBit) != 0 &&
           block[kCycleByte] == kCycle254;
}
