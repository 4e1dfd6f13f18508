/*
 * Holds two checks on the memory image that answer 1 for pass and 0 for fail and only read the
 * data.
 */
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "views/features/FeatureViewRulesLayout.h"
#include "views/features/FeatureViewRules.h"

namespace {

constexpr std::size_t kPairZoneByte = feature_block::kPowerOnZone;
constexpr std::size_t kPairChannelByte = feature_block::kPowerOnChannel;
constexpr std::size_t kPairWord = feature_block::kWord108;
constexpr std::uint16_t kPairOffBit = feature_block::kPowerOnChannelTypeBit;
constexpr std::size_t kFeatureWord6E = feature_block::kWord110;
constexpr std::uint16_t kOptionFlagBit = feature_block::kCustomStartupScreenBit;
constexpr std::uint8_t kUnset = feature_block::kUnset;
constexpr int kUnsetFails = 1;

}  // namespace

int CFeatureViewRules::CheckZoneChannelPair(int mode) {
    const std::span<const std::uint8_t> feature = CMemory::Instance().Sections().FeatureBlock;
    // A block too short to hold the word passes, as does one with the off bit set: there is no
    // pair to check.
    if (feature.size() < kPairWord + 2) {
        return 1;
    }
    if ((byteorder::ReadLe16(feature, kPairWord) & kPairOffBit) != 0) {
        return 1;
    }
    const std::uint8_t zone = feature[kPairZoneByte];
    const std::uint8_t channel = feature[kPairChannelByte];
    if (zone == kUnset || channel == kUnset) {
        // With mode 1 an unset zone or channel fails; any other mode accepts it.
        return mode == kUnsetFails ? 0 : 1;
    }
    // Stored numbers count from 1 and the lookup from 0, so zone 1, channel 5 asks for (0, 4).
    return CZoneManage::Instance().IsChannelPresent(zone - 1, channel - 1) ? 1 : 0;
}

int CFeatureViewRules::CheckOptionFlag() {
    const CMemory& memory = CMemory::Instance();
    const std::span<const std::uint8_t> feature = memory.Sections().FeatureBlock;
    const std::span<const std::uint8_t> bitmap = memory.Sections().BitmapBlock;
    const bool flagSet = feature.size() >= kFeatureWord6E + 2 &&
                         (byteorder::ReadLe16(feature, kFeatureWord6E) & kOptionFlagBit) != 0;
    // A first byte other than 0 counts as a stored picture; this or the flag alone is enough to
    // pass.
    const bool pictureStored = !bitmap.empty() && bitmap[0] != 0;
    return flagSet || pictureStored ? 1 : 0;
}
