/*
 * Decides which items of the emergency screen may be edited, and works out the emergency cycle and
 * the kind of the fixed emergency channel from the stored bytes. IsItemEnabled picks the page, and
 * one switch per page combines block bytes, detector bits, the zone data and answers from the
 * radio model. Nothing is cached or written here, so an answer follows whatever the blocks hold at
 * the time of the call. A byte beyond the end of a block reads as 0xFF, the same value that marks
 * an unset zone, channel or delay.
 */
#include "rules/features/EmerViewRules.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace {

// EmergencyBlock layout.
constexpr std::size_t kZoneByte = CEmerViewRules::kZoneByte;
constexpr std::size_t kChannelByte = CEmerViewRules::kChannelByte;
constexpr std::size_t kCycleByte = 2;
constexpr std::size_t kAnalogIdKindByte = 32;
constexpr std::size_t kNxdnIdByte = 33;
constexpr std::size_t kManDownDelayByte = 53;
constexpr std::size_t kTypeFlags = CEmerViewRules::kTypeFlagsByte;
constexpr std::size_t kModeFlags = CEmerViewRules::kModeFlagsByte;
// Byte 60: bit 0 the zone/channel type, bit 1 the mode type, bit 2 the emergency display.
constexpr std::uint8_t kChannelTypeBit = CEmerViewRules::kChannelTypeBit;
constexpr std::uint8_t kModeTypeBit = 1u << 1;
constexpr std::uint8_t kDisplayBit = 1u << 2;
// Byte 61: bit 0 set once a cycle was stored, bit 1 the fixed zone/channel is used.
constexpr std::uint8_t kCycleFlagBit = 1u << 0;

// EmergencyIdBlock layout: the detector delays and the detector switches (clear = on).
constexpr std::size_t kStationaryDelayByte = 5;
constexpr std::size_t kMotionDelayByte = 7;
// Read as a 16-bit little-endian word, so the block must reach byte 63 before a detector can count
// as on.
constexpr std::size_t kDetectorWord = 62;
constexpr std::uint16_t kManDownBit = 1u << 0;
constexpr std::uint16_t kStationaryBit = 1u << 1;
constexpr std::uint16_t kMotionBit = 1u << 2;

constexpr std::uint8_t kOff = 0xFF;
// The kind is stored as a character, not a number: '0' opens the DTMF items and '1' the fleet and
// call ID items, while 0xFF opens neither.
constexpr std::uint8_t kIdKindDtmf = '0';
constexpr std::uint8_t kIdKindFleet = '1';
constexpr std::uint8_t kNxdnIdOn = '0';
constexpr int kCycleOff = 0;
constexpr int kCycle254 = 254;
// On the first model channel 15 of zone 1 is the call channel.
constexpr std::uint8_t kCallChannel = CEmerViewRules::kCallChannel;

// Channel modes of a conventional channel (channel field 4) and the transmit-mode field.
constexpr int kTypeField = 4;
constexpr int kTransmitModeField = 8;
constexpr int kModeNxdn = 0;
constexpr int kModeAnalog = 1;
constexpr int kModeMixed = 2;

// Page 0 items.
enum MainItem {
    // These numbers are row positions in kMainRows, so moving a row there means renumbering here.
    // Items without a name in this list fall to the default of IsMainItemEnabled and stay
    // editable.
    kZoneItem = 1,
    kChannelItem = 2,
    kLocatorTone1 = 4,
    kTransmission = 5,
    kLocatorTone2 = 6,
    kReceive = 7,
    kEmergencyText = 9,
    kBackground = 14,
    kLoneWorkerType = 17,
    kLoneWorkerInterval = 18,
    kLoneWorkerTone = 19,
    kManDown = 21,
    kManDownDelay = 22,
    kManDownPreAlert = 23,
    kManDownAngle = 24,
    kStationary = 25,
    kStationaryDelay = 26,
    kStationaryPreAlert = 27,
    kMotion = 28,
    kMotionDelay = 29,
    kMotionPreAlert = 30,
    kNxdnId = 32,
    kNxdnIdType = 33,
    kNxdnIdNumber = 34,
};

// Page 1 items.
enum IdItem {
    kAnalogIdKind = 1,
    kKeyDtmfId = 2,
    kManDownDtmfId = 3,
    kStationaryDtmfId = 4,
    kMotionDtmfId = 5,
    kLoneWorkerDtmfId = 6,
    kFleet = 7,
    kCallId = 8,
};

std::span<const std::uint8_t> EmergencyBlock() {
    return CMemory::Instance().Sections().EmergencyBlock;
}

std::uint8_t EmergencyByte(std::size_t offset) {
    const auto block = EmergencyBlock();
    return offset < block.size() ? block[offset] : kOff;
}

std::uint8_t IdBlockByte(std::size_t offset) {
    const auto block = CMemory::Instance().Sections().EmergencyIdBlock;
    return offset < block.size() ? block[offset] : kOff;
}

// A set bit means off: a word of 0xFFFE has only the man-down detector on. A block too short for
// the word counts as all detectors off.
bool IsDetectorOn(std::uint16_t bit) {
    const auto block = CMemory::Instance().Sections().EmergencyIdBlock;
    return block.size() >= kDetectorWord + 2 &&
           (byteorder::ReadLe16(block, kDetectorWord) & bit) == 0;
}

// A missing byte reads as 0xFF, so its flags all count as set. UsesFixedChannel still answers
// false then, because it needs the channel type bit clear.
bool IsFlagSet(std::size_t offset, std::uint8_t bit) {
    return (EmergencyByte(offset) & bit) != 0;
}

const CRadioModel& Model() {
    return CRadioModel::Instance();
}

bool IsPortable() {
    return Model().GetRadioType() != CRadioModel::kMobileRadio;
}

// The fixed emergency channel is of another kind than the item serves.
bool IsModeExcluded(int allowedMode) {
    // Without a fixed channel there is no single channel kind to compare with, so nothing is
    // excluded.
    if (!CEmerViewRules::UsesFixedChannel()) {
        return false;
    }
    const int mode = CEmerViewRules::GetEmergencyChannelMode();
    // An unset or unreadable channel excludes nothing either. An LU channel (3) matches neither
    // the analogue (1) nor the NXDN (2) kind, so it shuts out both groups of IDs.
    return mode != CEmerViewRules::kNoEmergencyChannel && mode != allowedMode;
}

bool IsCallChannelOfFirstModel() {
    return Model().IsFirstModel() && !IsFlagSet(kTypeFlags, kChannelTypeBit) &&
           EmergencyByte(kChannelByte) == kCallChannel;
}

bool IsChannelItemEnabled() {
    // Models that imply zone 1 are decided by the type bit alone: clear enables the item, set
    // disables it through the !zone1Only term below. The zone byte matters only for the other
    // models.
    const bool zone1Only = Model().TakesEmergencyChannelFromZone1();
    if (zone1Only && !IsFlagSet(kTypeFlags, kChannelTypeBit)) {
        return true;
    }
    const std::uint8_t zone = EmergencyByte(kZoneByte);
    const CZoneManage& zones = CZoneManage::Instance();
    // The block counts zones from 1 and CZoneManage from 0, so stored zone 5 is looked up as 4.
    // The 0xFF test has to come first, or an unset zone would be looked up as 254.
    return zone != kOff && zones.IsZonePresent(zone - 1) && !zones.HasConvZoneSubtype(zone - 1) &&
           !zone1Only && CEmerViewRules::UsesFixedChannel();
}

bool IsNxdnIdEnabled() {
    return !IsModeExcluded(CEmerViewRules::kNxdnChannel) && !Model().WithholdsNxdnEmergencyIds() &&
           !IsCallChannelOfFirstModel();
}

bool IsDetectorItemEnabled(std::uint16_t detectorBit) {
    return IsDetectorOn(detectorBit) && IsPortable();
}

int IsMainItemEnabled(int item) {
    const int cycle = CEmerViewRules::GetEmergencyCycle();
    switch (item) {
        case kZoneItem:
            return !Model().TakesEmergencyChannelFromZone1() && CEmerViewRules::UsesFixedChannel();
        case kChannelItem:
            return IsChannelItemEnabled();
        case kLocatorTone1:
        case kLocatorTone2:
            // The locator tones need the mode type bit as well as a running cycle; transmission
            // and receive below need only the cycle.
            return IsFlagSet(kTypeFlags, kModeTypeBit) && cycle != kCycleOff;
        case kTransmission:
        case kReceive:
            return cycle != kCycleOff;
        case kEmergencyText:
            return IsFlagSet(kTypeFlags, kDisplayBit);
        case kBackground:
            return !CEmerViewRules::IsCycle254();
        case kLoneWorkerType:
        case kLoneWorkerInterval:
        case kLoneWorkerTone:
            return !Model().WithholdsLoneWorker();
        case kManDown:
        case kStationary:
        case kMotion:
            // The detector check boxes ignore their own bit, otherwise a detector that was
            // switched off could not be switched on again. Their dependent items do require the
            // bit.
            return IsPortable();
        case kManDownDelay:
        case kManDownAngle:
            return IsDetectorItemEnabled(kManDownBit);
        case kManDownPreAlert:
            // A pre-alert is measured against its delay, so it stays disabled while the delay is
            // 0xFF (off). The man-down delay lies in the EmergencyBlock, the other two in the
            // EmergencyIdBlock.
            return IsDetectorItemEnabled(kManDownBit) && EmergencyByte(kManDownDelayByte) != kOff;
        case kStationaryDelay:
            return IsDetectorItemEnabled(kStationaryBit);
        case kStationaryPreAlert:
            return IsDetectorItemEnabled(kStationaryBit) &&
                   IdBlockByte(kStationaryDelayByte) != kOff;
        case kMotionDelay:
            return IsDetectorItemEnabled(kMotionBit);
        case kMotionPreAlert:
            return IsDetectorItemEnabled(kMotionBit) && IdBlockByte(kMotionDelayByte) != kOff;
        case kNxdnId:
            return IsNxdnIdEnabled();
        case kNxdnIdType:
        case kNxdnIdNumber:
            return EmergencyByte(kNxdnIdByte) == kNxdnIdOn && IsNxdnIdEnabled();
        default:
            return 1;
    }
}

bool AreAnalogIdsOffered() {
    return !IsModeExcluded(CEmerViewRules::kAnalogChannel) && !Model().WithholdsAnalogEmergencyIds();
}

int IsIdItemEnabled(int item) {
    // Shared by the five DTMF items: the stored kind must be DTMF and analogue IDs must be offered
    // at all. Each item then adds the condition of its own trigger.
    const bool dtmfIds = EmergencyByte(kAnalogIdKindByte) == kIdKindDtmf && AreAnalogIdsOffered();
    switch (item) {
        case kAnalogIdKind:
            return AreAnalogIdsOffered();
        case kKeyDtmfId:
            return dtmfIds && CKeyViewRules::FindEmergencyKey();
        case kManDownDtmfId:
            return dtmfIds && IsDetectorItemEnabled(kManDownBit);
        case kStationaryDtmfId:
            return dtmfIds && IsDetectorItemEnabled(kStationaryBit);
        case kMotionDtmfId:
            return dtmfIds && IsDetectorItemEnabled(kMotionBit);
        case kLoneWorkerDtmfId:
            return dtmfIds && !Model().WithholdsLoneWorker();
        case kFleet:
        case kCallId:
            return EmergencyByte(kAnalogIdKindByte) == kIdKindFleet && AreAnalogIdsOffered();
        default:
            return 1;
    }
}

}  // namespace

bool CEmerViewRules::IsPerChannelEmergency() {
    // Not the opposite of UsesFixedChannel: with the type bit and the fixed-channel bit both set,
    // both methods answer false. A block without the flag byte answers false too.
    const auto block = EmergencyBlock();
    return block.size() > kModeFlags && (block[kModeFlags] & kFixedChannelBit) == 0;
}

bool CEmerViewRules::IsCycle254() {
    const auto block = EmergencyBlock();
    return block.size() > kModeFlags && (block[kModeFlags] & kCycleFlagBit) != 0 &&
           block[kCycleByte] == kCycle254;
}

bool CEmerViewRules::UsesFixedChannel() {
    return !IsFlagSet(kTypeFlags, kChannelTypeBit) && IsFlagSet(kModeFlags, kFixedChannelBit);
}

int CEmerViewRules::GetEmergencyCycle() {
    const std::uint8_t value = EmergencyByte(kCycleByte);
    // Byte value 0xFF has two meanings, told apart by the cycle flag: clear gives 0 (off), set
    // gives cycle 255. Without a block both bytes read 0xFF, which gives 255 and not off.
    return value == kOff && !IsFlagSet(kModeFlags, kCycleFlagBit) ? kCycleOff : value;
}

int CEmerViewRules::GetEmergencyChannelMode() {
    const std::uint8_t zone = EmergencyByte(kZoneByte);
    const std::uint8_t channel = EmergencyByte(kChannelByte);
    if (zone == kOff || channel == kOff) {
        return kNoEmergencyChannel;
    }
    const CZoneManage& zones = CZoneManage::Instance();
    switch (zones.GetZoneKind(zone - 1)) {
        case CZoneManage::kKindTrunk:
            // A trunk zone counts as analogue whatever its channel is, and an LU zone is settled
            // here as well. Only conventional zones go on to look at the channel.
            return kAnalogChannel;
        case CZoneManage::kKindLu:
            return kLuChannel;
        case CZoneManage::kKindConv:
            break;
        default:
            return kNoEmergencyChannel;
    }
    // Only the returned field value is used; the text is there because GetChannelFieldText fills
    // one.
    std::string text;
    switch (zones.GetChannelFieldText(zone - 1, channel - 1, kTypeField, text)) {
        case kModeAnalog:
            return kAnalogChannel;
        case kModeNxdn:
            return kNxdnChannel;
        case kModeMixed:
            // A mixed channel is classed by how it transmits: value 1 in the transmit-mode field
            // makes it analogue, any other value NXDN.
            return zones.GetChannelFieldText(zone - 1, channel - 1, kTransmitModeField, text) == 1
                       ? kAnalogChannel
                       : kNxdnChannel;
        default:
            return kNoEmergencyChannel;
    }
}

// Reduces the page's answer to exactly 0 or 1. A page other than these two has no rules here, so
// its items count as editable.
int CEmerViewRules::IsItemEnabled(int page, int item) {
    switch (page) {
        case kMainPage:
            return IsMainItemEnabled(item) != 0 ? 1 : 0;
        case kIdPage:
            return IsIdItemEnabled(item) != 0 ? 1 : 0;
        default:
            return 1;
    }
}
