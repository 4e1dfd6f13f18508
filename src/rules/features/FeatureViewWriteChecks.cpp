#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"

namespace {

constexpr std::size_t kPairZoneByte = feature_block::kPowerOnZone;
constexpr std::size_t kPairChannelByte = feature_block::kPowerOnChannel;
constexpr std::uint8_t kUnset = feature_block::kUnset;
constexpr int kStrict = 1;

bool IsPairSwitchedOff(std::span<const std::uint8_t> feature) {
    return (byteorder::ReadLe16(feature, feature_block::kWord108) &
            feature_block::kPowerOnChannelTypeBit) != 0;
}

}  // namespace

int CFeatureViewRules::CheckPowerOnZoneChannel(int strict) {
    const std::span<const std::uint8_t> feature = CMemory::Instance().Sections().FeatureBlock;
    if (feature.size() < feature_block::kSize || IsPairSwitchedOff(feature)) {
        return 1;
    }
    const std::uint8_t zone = feature[kPairZoneByte];
    const std::uint8_t channel = feature[kPairChannelByte];
    if (zone == kUnset && channel == kUnset) {
        return strict == kStrict ? 0 : 1;
    }
    // Half a pair names no channel at all.
    if (zone == kUnset || channel == kUnset) {
        return 0;
    }
    return CZoneManage::Instance().IsChannelPresent(zone - 1, channel - 1) ? 1 : 0;
}

int CFeatureViewRules::CheckStartupBitmap() {
    const CMemory& memory = CMemory::Instance();
    const std::span<const std::uint8_t> feature = memory.Sections().FeatureBlock;
    const std::span<const std::uint8_t> bitmap = memory.Sections().BitmapBlock;
    if (feature.size() < feature_block::kSize || bitmap.empty()) {
        return 1;
    }
    const bool screenOn = (byteorder::ReadLe16(feature, feature_block::kWord110) &
                           feature_block::kCustomStartupScreenBit) == 0;
    const bool nameStored = bitmap[0] != 0x00;
    return screenOn && !nameStored ? 0 : 1;
}
