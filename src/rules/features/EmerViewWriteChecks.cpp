#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Language.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "rules/features/EmerViewRules.h"

namespace {

constexpr std::uint8_t kUnset = 0xFF;
constexpr int kChannelUnsetText = 10026127;
constexpr int kChannelMissingText = 10026046;

// The emergency DTMF IDs, in the order of their bits: page 1 items 2-6 and where each ID's digit
// count lies (the first in the EmergencyBlock, the others in the EmergencyIdBlock). A count of
// 0xFF means no digits.
struct DtmfIdPlace {
    int item;
    bool inIdBlock;
    std::size_t countOffset;
};
constexpr std::array kDtmfIds{
    DtmfIdPlace{2, false, 34}, DtmfIdPlace{3, true, 16}, DtmfIdPlace{4, true, 25},
    DtmfIdPlace{5, true, 34},  DtmfIdPlace{6, true, 43},
};
constexpr std::size_t kAnalogIdKindByte = 32;
constexpr std::uint8_t kIdKindDtmf = '0';
constexpr std::uint8_t kNoDigits = 0xFF;

}  // namespace

int CEmerViewRules::CheckEmergencyChannel(std::string& message) {
    message.clear();
    // Without an emergency channel, or with one per channel, there is nothing to check here.
    if (!UsesFixedChannel()) {
        return 1;
    }
    const auto emergency = CMemory::Instance().Sections().EmergencyBlock;
    const std::uint8_t zone = emergency[kZoneByte];
    const std::uint8_t channel = emergency[kChannelByte];
    if (zone == kUnset) {
        return 0;
    }
    if (channel == kUnset) {
        message = CLanguage::Instance().GetText(kChannelUnsetText) + "\n";
        return 0;
    }
    if (!CZoneManage::Instance().IsChannelPresent(zone - 1, channel - 1)) {
        message = CLanguage::Instance().GetText(kChannelMissingText) + "\n";
        return 0;
    }
    return 1;
}

int CEmerViewRules::GetMissingEmergencyIds() {
    const CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    const auto emergency = sections.EmergencyBlock;
    if (emergency.size() <= kAnalogIdKindByte || emergency[kAnalogIdKindByte] != kIdKindDtmf) {
        return 0;
    }
    int missing = 0;
    for (std::size_t bit = 0; bit < kDtmfIds.size(); ++bit) {
        const DtmfIdPlace& place = kDtmfIds[bit];
        const auto block = place.inIdBlock ? sections.EmergencyIdBlock : emergency;
        // An ID is needed exactly while its item may be edited.
        if (IsItemEnabled(kIdPage, place.item) == 1 && block.size() > place.countOffset &&
            block[place.countOffset] == kNoDigits) {
            missing |= 1 << bit;
        }
    }
    return missing;
}
