/*
 * Takes each channel-key function that IsFunctionAssigned finds on a key and tests its stored zone
 * and channel against CZoneManage; the first bad pair ends the check.
 */
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "views/keys_scan_alerts/KeyViewRules.h"

namespace {

// The channel-key functions and their zone/channel pairs, in pair order.
constexpr std::array kChannelKeyFunctions{26, 28, 30, 32, 34};
// The zone byte comes first: the third pair is at 0x414 and 0x415.
constexpr std::size_t kChannelKeyPairs = 0x410;
constexpr std::size_t kPairSize = 2;
constexpr std::uint8_t kUnset = 0xFF;

}  // namespace

int CKeyViewRules::CheckKeyChannels(int allowUnset) {
    const auto& common = CMemory::Instance().Edit().common;
    const CZoneManage& zones = CZoneManage::Instance();
    for (std::size_t pair = 0; pair < kChannelKeyFunctions.size(); ++pair) {
        if (IsFunctionAssigned(kChannelKeyFunctions[pair], nullptr) == 0) {
            continue;
        }
        const std::uint8_t zone = common[kChannelKeyPairs + pair * kPairSize];
        const std::uint8_t channel = common[kChannelKeyPairs + pair * kPairSize + 1];
        if (zone == kUnset) {
            if (allowUnset == 0) {
                return 0;
            }
            continue;
        }
        // Stored numbers count from 1, IsChannelPresent from 0: bytes 3 and 5 ask for zone 2,
        // channel 4.
        if (channel == kUnset || !zones.IsChannelPresent(zone - 1, channel - 1)) {
            return 0;
        }
    }
    return 1;
}
