/*
 * Checks the one emergency zone and channel that all channels share, in a fixed order where the
 * first case that applies decides: block too short, emergency channel not in use, zone unset,
 * channel unset, channel not present.
 */
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "ui/Language.h"
#include "views/features/EmerView.h"

namespace {

constexpr std::size_t kZoneByte = 0;
constexpr std::size_t kChannelByte = 1;
constexpr std::size_t kModeByte60 = 60;
constexpr std::size_t kModeByte61 = 61;
constexpr std::uint8_t kNoChannelBit = 1u << 0;
constexpr std::uint8_t kBlockChannelBit = 1u << 1;
constexpr std::uint8_t kUnset = 0xFF;
constexpr int kChannelUnsetText = 10026127;
constexpr int kChannelMissingText = 10026046;

}  // namespace

int CEmerView::CheckEmergencyChannel(std::string& message) {
    message.clear();
    const auto emergency = CMemory::Instance().Sections().EmergencyBlock;
    if (emergency.size() <= kModeByte61) {
        return 1;
    }
    // Without an emergency channel, or with one per channel, there is nothing to check here.
    if ((emergency[kModeByte60] & kNoChannelBit) != 0 ||
        (emergency[kModeByte61] & kBlockChannelBit) == 0) {
        return 1;
    }
    const std::uint8_t zone = emergency[kZoneByte];
    const std::uint8_t channel = emergency[kChannelByte];
    // This failure leaves the message empty, so callers must go by the answer and not by the
    // message.
    if (zone == kUnset) {
        return 0;
    }
    if (channel == kUnset) {
        message = CLanguage::Instance().GetText(kChannelUnsetText) + "\n";
        return 0;
    }
    // The block counts from 1 and the lookup from 0: zone 3, channel 5 is looked up as 2 and 4.
    if (!CZoneManage::Instance().IsChannelPresent(zone - 1, channel - 1)) {
        message = CLanguage::Instance().GetText(kChannelMissingText) + "\n";
        return 0;
    }
    return 1;
}
