#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"

// The reference places, setting bytes and record bits that more than one of the zone manager's
// source files reads, and the small record helpers they share.
namespace zone_manage {

inline constexpr std::uint8_t kNoneByte = 0xFF;
inline constexpr std::uint16_t kNoneWord = 0xFFFF;
inline constexpr std::uint32_t kNoneDword = 0xFFFFFFFF;
inline constexpr std::size_t kPairSize = 2;

// Reference pairs (zone + 1, channel + 1) held by other settings.
inline constexpr std::size_t kScanPriority1Pair = 0x406;  // CommonArea
inline constexpr std::array<std::size_t, 5> kKeyChannelPairs{0x410, 0x412, 0x414, 0x416, 0x418};
inline constexpr std::size_t kFixedKeyPair = 0x452;  // CommonArea, mirrored in the KeyBlock
inline constexpr std::size_t kKeyBlockPair = 10;
inline constexpr std::size_t kEmergencyPair = 0;        // EmergencyBlock
inline constexpr std::size_t kFeaturePair = 100;        // FeatureBlock
inline constexpr std::size_t kFeaturePresetPair = 202;  // FeatureBlock, names a channel of zone 0
inline constexpr int kSignallingTypeNone = 15;

// Mode word (+60) and flags word (+62) of a channel record.
inline constexpr std::uint16_t kChannelTypeMask = 0x0003;
inline constexpr std::uint16_t kTransmitModeBit = 1u << 2;

inline constexpr std::uint8_t kMultiKeyNone = 0xFF;
inline constexpr int kMaxKeyNumber = 16;
inline constexpr std::uint8_t kDefaultScramblerCode = 1;

inline int BitCount(std::span<const std::uint8_t> map) {
    return static_cast<int>(map.size() * 8);
}

inline std::uint16_t ModeWord(std::span<const std::uint8_t> record) {
    return byteorder::ReadLe16(record, CZoneManage::kChannelModeWord);
}

inline int ChannelType(std::span<const std::uint8_t> record) {
    return ModeWord(record) & kChannelTypeMask;
}

inline CRadioModel& Model() {
    return CRadioModel::Instance();
}

}  // namespace zone_manage
