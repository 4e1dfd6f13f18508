/*
 * Checks, shows and stores the zone/channel pairs of the five channel keys: two bytes each in the
 * common area, zone first, both counted from 1 with 0xFF for unset. Typed or picked values reach
 * those bytes through CommitChannelKeyCell, the text queries read them back, and CheckKeyChannels
 * tests the five pairs together. A pair matters only while its key function is assigned. Numbers
 * lose 1 on the way to CZoneManage, which counts zones and channels from 0.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/Common.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace {

// The channel-key functions and their zone/channel pairs, in pair order.
constexpr std::array kChannelKeyFunctions{26, 28, 30, 32, 34};
constexpr std::size_t kChannelKeyPairs = 0x410;
constexpr std::size_t kPairSize = 2;
constexpr std::uint8_t kUnset = 0xFF;
constexpr int kZoneColumn = 1;
constexpr int kChannelColumn = 2;
constexpr int kFirstModelChannels = 30;
constexpr int kChannels = 100;
constexpr int kZones = 128;
// On this model the channel keys always name zone 1.
constexpr int kFixedZone = 1;
constexpr int kFirstModelChannelKeyError = 10026199;
constexpr int kChannelKeyError = 10026095;

// Gives a writable view of the two bytes, or an empty span when the pair is not 0-4 or the area is
// too short, so callers test empty() before indexing. Pair 3 starts at 0x410 + 2 * 3 = 0x416.
std::span<std::uint8_t> Pair(int pair) {
    const std::span<std::uint8_t> common = CMemory::Instance().Sections().CommonArea;
    if (pair < 0 || pair >= CKeyViewRules::kChannelKeyCount ||
        common.size() < kChannelKeyPairs + kPairSize * kChannelKeyFunctions.size()) {
        return {};
    }
    return common.subspan(kChannelKeyPairs + kPairSize * static_cast<std::size_t>(pair), kPairSize);
}

// A stored number outside 1 to last gives a blank text; with last 100, both 0 and 101 do.
std::string NumberText(std::uint8_t value, int last) {
    if (value == kUnset) {
        return CLanguage::Instance().GetText(text_number::kOffValue);
    }
    return value >= 1 && value <= last ? std::to_string(value) : std::string();
}

bool IsOffText(const std::string& text) {
    return text.empty() || text == CLanguage::Instance().GetText(text_number::kOffValue);
}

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
        // allowUnset forgives an unset zone only; a set zone with an unset channel still fails.
        if (channel == kUnset || !zones.IsChannelPresent(zone - 1, channel - 1)) {
            return 0;
        }
    }
    return 1;
}

// Pairs count from 1 here, unlike in Pair and CommitChannelKeyCell, and only the zone column can
// answer true.
bool CKeyViewRules::IsChannelKeyAssigned(int pair, int column) {
    return column == kZoneColumn && pair >= 1 && pair <= kChannelKeyCount &&
           IsFunctionAssigned(kChannelKeyFunctions[static_cast<std::size_t>(pair - 1)], nullptr) != 0;
}

int CKeyViewRules::GetKeyChannelText(std::string& out, int pair, int column) {
    out.clear();
    const std::span<const std::uint8_t> bytes = Pair(pair);
    // Columns are 0 for the zone and 1 for the channel here, one less than CommitChannelKeyCell
    // takes.
    if (bytes.empty() || column < 0 || column > 1) {
        return kUnset;
    }
    if (column == 1) {
        out = NumberText(bytes[1], kChannels);
    }
    // The zone is fixed on this model and shows nothing.
    return bytes[static_cast<std::size_t>(column)];
}

int CKeyViewRules::ChannelKeyZone(int /*pair*/) {
    return CZoneManage::Instance().IsZonePresent(kFixedZone - 1) ? kFixedZone - 1 : -1;
}

int CKeyViewRules::ChannelKeyErrorText() {
    return CRadioModel::Instance().IsFirstModel() ? kFirstModelChannelKeyError : kChannelKeyError;
}

int CKeyViewRules::CommitChannelKeyCell(int column, int pair, std::string text) {
    const std::span<std::uint8_t> bytes = Pair(pair);
    if (bytes.empty() || !IsChannelKeyAssigned(pair + 1, kZoneColumn)) {
        return kChannelKeyRefused;
    }
    // Tested before the text is read as a number: the off text clears both bytes, whichever of the
    // two columns it came from.
    if (IsOffText(text)) {
        if (bytes[0] == kUnset && bytes[1] == kUnset) {
            return kChannelKeyUnchanged;
        }
        bytes[0] = kUnset;
        bytes[1] = kUnset;
        return kChannelKeyStored;
    }
    const CZoneManage& zones = CZoneManage::Instance();
    if (column == kZoneColumn) {
        const int zone = CCommon::ClampIntText(text, kZones, 1, 1);
        if (!zones.IsZonePresent(zone - 1) || !zones.IsNonSubtypeZone(zone - 1)) {
            return kChannelKeyRefused;
        }
        // The channel belongs to the old zone, so a changed zone drops it; storing the same zone
        // again keeps it.
        if (bytes[0] != zone) {
            bytes[0] = static_cast<std::uint8_t>(zone);
            bytes[1] = kUnset;
        }
        return kChannelKeyStored;
    }
    if (column != kChannelColumn) {
        return kChannelKeyRefused;
    }
    const int last = CRadioModel::Instance().IsFirstModel() ? kFirstModelChannels : kChannels;
    const int channel = CCommon::ClampIntText(text, last, 1, 1);
    const int zone = kFixedZone;
    if (!zones.IsChannelPresent(zone - 1, channel - 1) || !zones.IsNonSubtypeZone(zone - 1) ||
        CZoneManage::IsChsChannelNumber(channel)) {
        return kChannelKeyRefused;
    }
    // The zone goes in with the channel, so typing 12 leaves the pair as 1, 12 even if it was
    // unset.
    bytes[0] = static_cast<std::uint8_t>(zone);
    bytes[1] = static_cast<std::uint8_t>(channel);
    return kChannelKeyStored;
}
