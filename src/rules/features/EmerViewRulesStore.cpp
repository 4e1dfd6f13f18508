/*
 * Turns what is typed, chosen, ticked or spun on the main and ID pages of the emergency settings
 * into bytes of the two emergency blocks. The public entry points pick a helper by page and item
 * number, and the helper clamps the input and writes it through the shared block accessors.
 * Nothing is cached between calls: linked fields are read back from the blocks and brought into
 * line right after a write, such as a pre-alert with its delay, or the fleet with the call ID.
 * That is why the main value has to be written before its follow-up step runs. Storing a text
 * gives 1, or 0 when a channel entry is refused.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EmerViewRulesAccess.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace eb = emergency_block;

namespace {

// Zone and channel entries are compared with the first text, the lone-worker tone with the second;
// the third supplies the first letter that means all NXDN IDs.
constexpr int kOffText = 10029001;
constexpr int kOffValueText = 10029020;
constexpr int kAllIdsText = 10071502;

// Item numbers of the main page. The gaps are filled elsewhere: 4 to 7 and 18 are in kNumberItems,
// and the check boxes 13 to 15, 21, 25 and 28 are in StoreCheck. Each pre-alert must stay one
// above its delay, because DetectorOf relies on that.
enum MainItem {
    kTypeItem = 0, kZoneItem = 1, kChannelItem = 2, kCycleItem = 3, kDisplay = 8, kText = 9,
    kModeType = 10, kKeyDelay = 11, kMicSense = 12, kLoneWorkerType = 17, kLoneWorkerTone = 19,
    kManDownDelay = 22, kManDownPreAlert = 23, kManDownAngle = 24, kStationaryDelay = 26,
    kStationaryPreAlert = 27, kMotionDelay = 29, kMotionPreAlert = 30, kNxdnId = 32,
    kNxdnIdType = 33, kNxdnIdNumber = 34,
};
// Item numbers of the ID page. They overlap those of the main page (8 is kCallId here but kDisplay
// there), so the page has to be decided before the item. The DTMF items must stay consecutive, as
// StoreDtmfId uses them as an index.
enum IdItem { kAnalogIdKind = 1, kFirstDtmfId = 2, kLastDtmfId = 6, kFleet = 7, kCallId = 8 };

// A choice value that is not stored itself: StoreChannelType turns it into a cleared
// kFixedChannelBit.
constexpr int kPerChannelType = 16;
constexpr int kMaxZone = 128;
// Stays below 0xFFFF, so a real ID cannot be mistaken for the empty word.
constexpr int kMaxNxdnId = 65519;
constexpr int kCycle254 = 254;
// The type byte holds the characters '0' and '1', not the numbers 0 and 1.
constexpr std::uint8_t kNxdnIdTypeAll = '0';
constexpr std::uint8_t kNxdnIdTypeOne = '1';
// The fleet and call ID are stored less these; their stored ranges.
constexpr int kFleetBase = 99;
// With these bases the lowest real number is stored as 1, which leaves 0 free for "all": fleet 100
// to 349 becomes 1 to 250, and call ID 1000 to 4999 becomes 1 to 4000. The top fleet value stays
// clear of 255, the empty mark.
constexpr int kCallIdBase = 999;
constexpr int kFleetMinimum = 100;
constexpr int kFleetMaximum = 349;
constexpr int kCallIdMinimum = 1000;
constexpr int kCallIdMaximum = 4999;
// The emergency-key delay in seconds as typed, kept in milliseconds.
constexpr double kKeyDelayMinimum = 0.1;
constexpr double kKeyDelayMaximum = 5.0;
constexpr double kKeyDelayStep = 0.1;
constexpr double kMsPerSecond = 1000.0;
// The same limits as the typed ones above, in milliseconds, because the spin works on the stored
// word. Change both sets together.
constexpr int kKeyDelayMinimumMs = 100;
constexpr int kKeyDelayMaximumMs = 5000;
constexpr int kKeyDelayStepMs = 100;
// Channel modes of a conventional channel (channel field 4).
constexpr int kChannelModeField = 4;
constexpr int kModeNxdn = 0;

// A number of the EmergencyBlock that the text and the spins keep inside its range.
struct NumberItem {
    int item;
    std::size_t offset;
    // True for a 16-bit field, false for a single byte. A wrong setting would overwrite the
    // neighbouring byte or leave half of the value behind.
    bool word;
    int minimum;
    int maximum;
};
constexpr std::array<NumberItem, 6> kNumberItems{{
    {4, eb::kLocatorTone1Word, true, 0, 255},
    {5, eb::kTransmissionWord, true, 1, 60},
    {6, eb::kLocatorTone2Word, true, 0, 255},
    {7, eb::kReceiveWord, true, 1, 180},
    {18, eb::kLoneWorkerInterval, false, 1, 60},
    {kLoneWorkerTone, eb::kLoneWorkerTone, false, 1, 255},
}};

using eb::Block;
using eb::Detector;
using eb::kDetectors;
using eb::ReadByte;
using eb::ReadWord;
using eb::WriteByte;
using eb::WriteWord;

// Reads the byte, changes one bit and writes it back, so the other flags sharing the byte survive.
// It reaches the EmergencyBlock only; with flags 0x01, setting kDisplayBit (0x04) gives 0x05.
void ChangeBit(std::size_t offset, std::uint8_t bit, bool set) {
    const int value = ReadByte(false, offset);
    WriteByte(false, offset, set ? (value | bit) : (value & ~bit));
}

// The number a text starts with, saturated to the int range (a maximum below the minimum leaves
// the text as typed).
int TypedNumber(const std::string& text) {
    // The copy keeps the caller's text as typed, since callers clamp that same text again with the
    // real range.
    std::string copy = text;
    return CCommon::ClampIntText(copy, 0, 1, 1);
}

// Finds the detector that owns a delay item or the pre-alert item right after it: with a delay
// item of 22, both 22 and 23 match. Returns null for other items, which callers use to go on to
// their own switch.
const Detector* DetectorOf(int item) {
    for (const Detector& detector : kDetectors) {
        if (item == detector.delayItem || item == detector.delayItem + 1) {
            return &detector;
        }
    }
    return nullptr;
}

// After a delay changed: OFF or the shortest delay leave no room for a pre-alert, and a pre-alert
// that is not below the delay moves just below it.
void FollowDelay(const Detector& detector) {
    // Example: delay 5 with pre-alert 7 gives pre-alert 4, while pre-alert 3 is kept. A delay of 1
    // has to be caught first, as 1 - 1 would store 0 instead of OFF. A pre-alert that is already
    // OFF stays OFF.
    const int delay = ReadByte(detector.inIdBlock, detector.delayOffset);
    const int preAlert = ReadByte(detector.inIdBlock, detector.preAlertOffset);
    if (delay == eb::kOff || delay == 1) {
        WriteByte(detector.inIdBlock, detector.preAlertOffset, eb::kOff);
    } else if (preAlert != eb::kOff && preAlert >= delay) {
        WriteByte(detector.inIdBlock, detector.preAlertOffset, delay - 1);
    }
}

// A typed 0 means OFF; other numbers are clamped to 1 up to the detector's own maximum.
// FollowDelay must come after the write because it reads the new delay from the block.
void StoreDelay(const Detector& detector, std::string& text) {
    const int value = TypedNumber(text);
    WriteByte(detector.inIdBlock, detector.delayOffset,
              value == 0 ? eb::kOff : CCommon::ClampIntText(text, detector.delayMaximum, 1, 1));
    FollowDelay(detector);
}

// The upper limit depends on the delay, so it is asked for at each call. Where it leaves no room
// (0 or less), the pre-alert becomes OFF whatever was typed.
void StorePreAlert(const Detector& detector, std::string& text) {
    const int maximum = CEmerViewRules::GetPreAlertMaximum(detector.delayItem);
    const int value = TypedNumber(text);
    WriteByte(detector.inIdBlock, detector.preAlertOffset,
              value == 0 || maximum <= 0 ? eb::kOff : CCommon::ClampIntText(text, maximum, 1, 1));
}

// The typed cycle: a special by its text (as many of them as the model offers when typed), a
// number, or the OFF value.
void StoreCycle(std::string& text) {
    const CRadioModel& model = CRadioModel::Instance();
    const bool zone1Only = model.TakesEmergencyChannelFromZone1();
    // The offered specials are a prefix of kCycleSpecials: the whole list normally, two when the
    // channel comes from zone 1, and one when that channel is also the call channel on the first
    // model.
    std::size_t specials = CEmerViewRules::kCycleSpecials.size();
    if (zone1Only) {
        const bool callChannel =
            model.IsFirstModel() && (ReadByte(false, eb::kTypeFlags) & eb::kChannelTypeBit) == 0 &&
            ReadByte(false, eb::kChannel) == CEmerViewRules::kCallChannel;
        specials = callChannel ? 1 : 2;
    }
    std::vector<int> textNumbers;
    for (std::size_t index = 0; index < specials; ++index) {
        textNumbers.push_back(CEmerViewRules::kCycleSpecials[index].textNumber);
    }
    // Because the searched texts are a prefix in the same order, the index found here also fits
    // kCycleSpecials. An empty text skips the search and ends at the fallback below.
    const int found = text.empty() ? -1 : CCommon::FindVocabularyIndex(text, textNumbers);
    if (found >= 0) {
        CEmerViewRules::SetEmergencyCycle(
            CEmerViewRules::kCycleSpecials[static_cast<std::size_t>(found)].value);
        return;
    }
    // A non-zero number is clamped into the cycle range. Zero, or text that is no number, falls
    // through to the last line.
    if (std::atof(text.c_str()) != 0.0) {
        CEmerViewRules::SetEmergencyCycle(CCommon::ClampIntText(
            text, CEmerViewRules::kCycleMaximum, CEmerViewRules::kCycleMinimum, 1));
        return;
    }
    // Models that take the channel from zone 1 fall back to OFF (255), the others to 0.
    CEmerViewRules::SetEmergencyCycle(zone1Only ? eb::kOff : 0);
}

void StoreEmergencyText(std::string& text) {
    const auto block = Block(false);
    // Needs 16 + 14 = 30 bytes; a shorter block is left untouched rather than written past its
    // end.
    if (block.size() < eb::kText + eb::kTextClearedSize) {
        return;
    }
    CCommon::TrimRightSpaces(text);
    const auto field = block.subspan(eb::kText, eb::kTextClearedSize);
    // All 14 bytes are cleared first, so a shorter new text leaves no tail of the old one. The
    // text itself may fill 12, which keeps the last two bytes at zero.
    std::ranges::fill(field, std::uint8_t{0});
    // The text stops at its field: a longer paste is cut at a whole character.
    const std::string fitted = zone_field_bits::FittingText(text, eb::kTextSize);
    std::ranges::copy(fitted, field.begin());
}

void StoreKeyDelay(std::string& text) {
    const double seconds = std::atof(text.c_str());
    // Zero lies outside the clamp range, so it needs its own path where the model allows it;
    // otherwise it goes through the clamp like other input.
    if (seconds == 0.0 && CEmerViewRules::kAllowsZeroKeyDelay) {
        WriteWord(eb::kKeyDelayWord, 0);
    } else {
        const double value =
            CCommon::ClampFloatText(text, kKeyDelayMaximum, kKeyDelayMinimum, kKeyDelayStep);
        // Adding 0.5 before the cast rounds to the nearest millisecond. Tenths such as 0.3 are not
        // exact in binary, and plain truncation could lose one. 2.5 seconds is stored as 2500.
        WriteWord(eb::kKeyDelayWord, static_cast<int>(value * kMsPerSecond + 0.5));
    }
    // Runs after the word is written on both paths; the spin makes the same call.
    CKeyViewRules::SetEmergencyKeyDelay();
}

// Three outcomes: empty text stores 0xFFFF, "all" stores 0 but only under type '0', and the rest
// is clamped to 1 to 65519. Typing 70000 therefore stores 65519.
void StoreNxdnId(std::string& text) {
    if (text.empty()) {
        WriteWord(eb::kNxdnIdWord, eb::kOffWord);
        return;
    }
    const std::string all = Text(kAllIdsText);
    // One matching first byte is enough for "all". The test for an empty language text must come
    // first, as front() on an empty string is undefined; the typed text is known to be non-empty
    // here.
    const bool allIds = !all.empty() && text.front() == all.front();
    if (ReadByte(false, eb::kNxdnIdType) == kNxdnIdTypeAll &&
        (allIds || TypedNumber(text) == 0)) {
        WriteWord(eb::kNxdnIdWord, 0);
        return;
    }
    WriteWord(eb::kNxdnIdWord, CCommon::ClampIntText(text, kMaxNxdnId, 1, 1));
}

// Item 2 lives in the EmergencyBlock and items 3 to 6 in the EmergencyIdBlock, so offset 34
// appears twice in the table but for different blocks. The caller must have checked the item
// range, since it indexes the table directly.
void StoreDtmfId(int item, std::string& text) {
    constexpr std::array<std::size_t, 5> kOffsets{eb::kDtmfId, eb::kManDownDtmfId,
                                                  eb::kStationaryDtmfId, eb::kMotionDtmfId,
                                                  eb::kLoneWorkerDtmfId};
    const std::size_t offset = kOffsets[static_cast<std::size_t>(item - kFirstDtmfId)];
    const auto block = Block(item != kFirstDtmfId);
    if (block.size() < offset + eb::kDtmfIdSize) {
        return;
    }
    // The digits start one byte after the count. The count is written last because packing yields
    // it, with 0 digits kept as 255, the "none" mark.
    const auto digits = block.subspan(offset + 1, eb::kDtmfDigitBytes);
    const int count = CCommon::PackDigits(digits, text, CCommon::kModeDtmf);
    block[offset] = static_cast<std::uint8_t>(count == 0 ? eb::kOff : count);
}

// The fleet and the call ID go together: clearing one clears both, and setting one while the
// other is empty makes that one "all".
void StoreFleet(std::string& text) {
    if (text.empty()) {
        WriteByte(false, eb::kFleet, eb::kOff);
        WriteWord(eb::kCallIdWord, eb::kOffWord);
        return;
    }
    const int typed = TypedNumber(text);
    // Typed 0 is "all" and is not clamped. Otherwise the clamp comes before the base is taken off:
    // 120 is stored as 21, and 400 is first limited to 349 and stored as 250.
    WriteByte(false, eb::kFleet,
              typed == 0 ? 0
                         : CCommon::ClampIntText(text, kFleetMaximum, kFleetMinimum, 1) - kFleetBase);
    if (ReadWord(eb::kCallIdWord) == eb::kOffWord) {
        WriteWord(eb::kCallIdWord, 0);
    }
}

// The mirror of StoreFleet: typed 1234 is stored as 235, and an empty fleet then becomes 0.
// Clearing the ID empties the fleet as well, so neither is left set alone.
void StoreCallId(std::string& text) {
    if (text.empty()) {
        WriteWord(eb::kCallIdWord, eb::kOffWord);
        WriteByte(false, eb::kFleet, eb::kOff);
        return;
    }
    const int typed = TypedNumber(text);
    WriteWord(eb::kCallIdWord,
              typed == 0
                  ? 0
                  : CCommon::ClampIntText(text, kCallIdMaximum, kCallIdMinimum, 1) - kCallIdBase);
    if (ReadByte(false, eb::kFleet) == eb::kOff) {
        WriteByte(false, eb::kFleet, 0);
    }
}

bool IsOffText(const std::string& text) {
    return text.empty() || text == Text(kOffText);
}

// Returns 1 when the entry was taken and 0 when the channel was refused, in which case the stored
// channel stays. Zone and channel are stored counting from 1, while CZoneManage counts from 0.
int StoreZoneChannel(int item, std::string& text) {
    const bool zone1Only = CRadioModel::Instance().TakesEmergencyChannelFromZone1();
    if (item == kZoneItem) {
        // A channel has no meaning without its zone, so switching the zone off clears both.
        if (IsOffText(text)) {
            WriteByte(false, eb::kZone, eb::kOff);
            WriteByte(false, eb::kChannel, eb::kOff);
        } else {
            WriteByte(false, eb::kZone, CCommon::ClampIntText(text, kMaxZone, 1, 1));
        }
        return 1;
    }
    if (IsOffText(text)) {
        WriteByte(false, eb::kChannel, eb::kOff);
        // On these models the zone byte follows the channel: 1 when a channel is stored, OFF when
        // it is cleared.
        if (zone1Only) {
            WriteByte(false, eb::kZone, eb::kOff);
        }
        return 1;
    }
    const int channel = CCommon::ClampIntText(text, CEmerViewRules::GetChannelMaximum(), 1, 1);
    const CZoneManage& zones = CZoneManage::Instance();
    if (zone1Only) {
        if (!zones.IsZonePresent(0)) {
            return 0;
        }
        if (!CEmerViewRules::IsOfferedEmergencyChannel(channel)) {
            // After a refusal with no channel stored, the zone is set OFF too, so that no zone
            // stands without a channel.
            if (ReadByte(false, eb::kChannel) == eb::kOff) {
                WriteByte(false, eb::kZone, eb::kOff);
            }
            return 0;
        }
        WriteByte(false, eb::kZone, 1);
        WriteByte(false, eb::kChannel, channel);
        return 1;
    }
    const int zone = ReadByte(false, eb::kZone);
    // OFF has to be tested first, or 255 would be used as a zone number. Zone 3 with channel 5 is
    // looked up as (2, 4).
    if (zone == eb::kOff || !zones.IsChannelPresent(zone - 1, channel - 1)) {
        return 0;
    }
    WriteByte(false, eb::kChannel, channel);
    return 1;
}

// Tries the number table first, then the detectors, then the items with rules of their own. Only
// the zone and channel path can return 0; unknown items change nothing and return 1.
int StoreMainText(int item, std::string& text) {
    for (const NumberItem& number : kNumberItems) {
        if (number.item != item) {
            continue;
        }
        int value = 0;
        // The lone-worker tone takes 0 (its OFF text) besides its range.
        if (item != kLoneWorkerTone ||
            (text != Text(kOffValueText) && !text.empty() && TypedNumber(text) != 0)) {
            value = CCommon::ClampIntText(text, number.maximum, number.minimum, 1);
        }
        if (number.word) {
            WriteWord(number.offset, value);
        } else {
            WriteByte(false, number.offset, value);
        }
        return 1;
    }
    if (const Detector* detector = DetectorOf(item)) {
        if (item == detector->delayItem) {
            StoreDelay(*detector, text);
        } else {
            StorePreAlert(*detector, text);
        }
        return 1;
    }
    switch (item) {
        case kZoneItem:
        case kChannelItem:
            return StoreZoneChannel(item, text);
        case kCycleItem:
            StoreCycle(text);
            return 1;
        case kText:
            StoreEmergencyText(text);
            return 1;
        case kKeyDelay:
            StoreKeyDelay(text);
            return 1;
        case kNxdnIdNumber:
            StoreNxdnId(text);
            return 1;
        default:
            return 1;
    }
}

// The range test here is what keeps the table index in StoreDtmfId within 0 to 4.
int StoreIdText(int item, std::string& text) {
    if (item >= kFirstDtmfId && item <= kLastDtmfId) {
        StoreDtmfId(item, text);
    } else if (item == kFleet) {
        StoreFleet(text);
    } else if (item == kCallId) {
        StoreCallId(text);
    }
    return 1;
}

// kPerChannelType clears the fixed bit and leaves the channel type bit as it was. Other values set
// the fixed bit and keep zero or non-zero in the type bit.
void StoreChannelType(int value) {
    if (value == kPerChannelType) {
        ChangeBit(eb::kModeFlags, eb::kFixedChannelBit, false);
    } else {
        ChangeBit(eb::kTypeFlags, eb::kChannelTypeBit, value != 0);
        ChangeBit(eb::kModeFlags, eb::kFixedChannelBit, true);
    }
    // Must follow the bit changes, because it reads the channel type bit. The emergency flags and
    // views come last so that they see the final zone and channel.
    CEmerViewRules::ApplyCallChannelRules();
    CZoneManage& zones = CZoneManage::Instance();
    zones.UpdateChannelEmergencyFlags();
    zones.RefreshRecordEditViews();
}

// Steps by 1 over the range plus one special value outside it, such as 255 for OFF or 0 for "all".
int SpinNumber(int value, int maximum, int minimum, int special, int delta) {
    return CCommon::SpinValueWithSpecial(value, maximum, minimum, 1, special, delta);
}

void SpinDetector(const Detector& detector, int item, int delta) {
    if (item == detector.delayItem) {
        const int delay = ReadByte(detector.inIdBlock, detector.delayOffset);
        WriteByte(detector.inIdBlock, detector.delayOffset,
                  SpinNumber(delay, detector.delayMaximum, 1, eb::kOff, delta));
        // Spinning a delay down can overtake the pre-alert, so the same correction runs as after
        // typing.
        FollowDelay(detector);
        return;
    }
    const int maximum = CEmerViewRules::GetPreAlertMaximum(detector.delayItem);
    // Without room for a pre-alert the spin leaves the byte alone, unlike typing, which writes
    // OFF.
    if (maximum >= 1) {
        const int preAlert = ReadByte(detector.inIdBlock, detector.preAlertOffset);
        WriteByte(detector.inIdBlock, detector.preAlertOffset,
                  SpinNumber(preAlert, maximum, 1, eb::kOff, delta));
    }
}

void SpinMain(int item, int delta) {
    for (const NumberItem& number : kNumberItems) {
        if (number.item != item) {
            continue;
        }
        const int value = number.word ? ReadWord(number.offset) : ReadByte(false, number.offset);
        // The lone-worker tone is the one table item with a special value, 0; the others stay
        // inside their range.
        const int next = item == kLoneWorkerTone
                             ? SpinNumber(value, number.maximum, number.minimum, 0, delta)
                             : CCommon::SpinValue(value, number.maximum, number.minimum, 1, delta);
        if (number.word) {
            WriteWord(number.offset, next);
        } else {
            WriteByte(false, number.offset, next);
        }
        return;
    }
    if (const Detector* detector = DetectorOf(item)) {
        SpinDetector(*detector, item, delta);
        return;
    }
    switch (item) {
        // The cycle spins over its range together with the specials now on offer, and goes through
        // SetEmergencyCycle as typing does.
        case kCycleItem: {
            const std::vector<int> specials = CEmerViewRules::OfferedCycleSpecials();
            CEmerViewRules::SetEmergencyCycle(CEmerViewRules::SpinValueWithSpecialList(
                CEmerViewRules::GetEmergencyCycle(), CEmerViewRules::kCycleMaximum,
                CEmerViewRules::kCycleMinimum, 1, delta, specials));
            return;
        }
        case kKeyDelay: {
            const int delay = ReadWord(eb::kKeyDelayWord);
            WriteWord(eb::kKeyDelayWord,
                      CEmerViewRules::kAllowsZeroKeyDelay
                          ? CCommon::SpinValueWithSpecial(delay, kKeyDelayMaximumMs,
                                                          kKeyDelayMinimumMs, kKeyDelayStepMs, 0,
                                                          delta)
                          : CCommon::SpinValue(delay, kKeyDelayMaximumMs, kKeyDelayMinimumMs,
                                               kKeyDelayStepMs, delta));
            CKeyViewRules::SetEmergencyKeyDelay();
            return;
        }
        case kNxdnIdNumber: {
            const int id = ReadWord(eb::kNxdnIdWord);
            // Type '1' has no "all", so it spins over 1 to 65519. Otherwise an empty ID first
            // becomes 0 whatever the direction, and later steps treat 0 as the special value.
            if (ReadByte(false, eb::kNxdnIdType) == kNxdnIdTypeOne) {
                WriteWord(eb::kNxdnIdWord, CCommon::SpinValue(id, kMaxNxdnId, 1, 1, delta));
            } else {
                WriteWord(eb::kNxdnIdWord,
                          id == eb::kOffWord ? 0 : SpinNumber(id, kMaxNxdnId, 1, 0, delta));
            }
            return;
        }
        default:
            return;
    }
}

// The fleet and call ID spin in their stored form, and the other one pairs up as typing does.
void SpinId(int item, int delta) {
    if (item == kFleet) {
        const int fleet = ReadByte(false, eb::kFleet);
        // Works on the stored range 1 to 250 (349 - 99) with 0 as "all". An empty fleet goes to 0
        // on the first step in either direction.
        WriteByte(false, eb::kFleet,
                  fleet == eb::kOff ? 0
                                    : SpinNumber(fleet, kFleetMaximum - kFleetBase, 1, 0, delta));
        if (ReadWord(eb::kCallIdWord) == eb::kOffWord) {
            WriteWord(eb::kCallIdWord, 0);
        }
    } else if (item == kCallId) {
        const int id = ReadWord(eb::kCallIdWord);
        // The stored range is 1 to 4000 (4999 - 999), again with 0 for "all" and the same first
        // step from empty.
        WriteWord(eb::kCallIdWord,
                  id == eb::kOffWord ? 0
                                     : SpinNumber(id, kCallIdMaximum - kCallIdBase, 1, 0, delta));
        if (ReadByte(false, eb::kFleet) == eb::kOff) {
            WriteByte(false, eb::kFleet, 0);
        }
    }
}

}  // namespace

// The page must select the helper first, since item numbers repeat between pages. An unknown page
// stores nothing and still returns 1.
int CEmerViewRules::StoreText(int page, int item, std::string& text) {
    switch (page) {
        case kMainPage:
            return StoreMainText(item, text);
        case kIdPage:
            return StoreIdText(item, text);
        default:
            return 1;
    }
}

// The ID page has a single choice. Other page values are handled as the main page, and unknown
// items are ignored.
void CEmerViewRules::StoreChoice(int page, int item, int value) {
    if (page == kIdPage) {
        if (item == kAnalogIdKind) {
            WriteByte(false, eb::kAnalogIdKind, value);
        }
        return;
    }
    switch (item) {
        case kTypeItem:
            StoreChannelType(value);
            break;
        case kDisplay:
            ChangeBit(eb::kTypeFlags, eb::kDisplayBit, value != 0);
            break;
        case kModeType:
            ChangeBit(eb::kTypeFlags, eb::kModeTypeBit, value != 0);
            break;
        case kMicSense:
            SetMicSense(value);
            break;
        case kLoneWorkerType:
            // The type is written before the views are refreshed, so they are rebuilt from the new
            // value.
            WriteByte(false, eb::kLoneWorkerType, value);
            CZoneManage::Instance().RefreshRecordEditViews();
            break;
        case kManDownAngle:
            WriteByte(true, eb::kManDownAngle, value);
            break;
        case kNxdnId:
            WriteByte(false, eb::kNxdnId, value);
            CZoneManage::Instance().ReloadDfcView();
            break;
        case kNxdnIdType:
            WriteByte(false, eb::kNxdnIdType, value);
            // Type '1' names one unit: the "all" ID 0 does not apply to it.
            if (value == kNxdnIdTypeOne && ReadWord(eb::kNxdnIdWord) == 0) {
                WriteWord(eb::kNxdnIdWord, eb::kOffWord);
            }
            break;
        default:
            break;
    }
}

void CEmerViewRules::StoreCheck(int page, int item, bool checked) {
    struct Bit {
        int item;
        bool inIdBlock;
        std::size_t offset;
        std::uint8_t bit;
        // Tells which bit state means on. It is false for the LED, background and detector bits,
        // where a clear bit is on.
        bool setIsOn;
    };
    static constexpr std::array<Bit, 6> kBits{{
        {13, false, eb::kTypeFlags, eb::kLedBit, false},
        {14, false, eb::kTypeFlags, eb::kBackgroundBit, false},
        {15, false, eb::kModeFlags, eb::kPreAlertToneBit, true},
        {21, true, eb::kDetectorWord, eb::kManDownBit, false},
        {25, true, eb::kDetectorWord, eb::kStationaryBit, false},
        {28, true, eb::kDetectorWord, eb::kMotionBit, false},
    }};
    if (page != kMainPage) {
        return;
    }
    for (const Bit& bit : kBits) {
        if (bit.item != item) {
            continue;
        }
        // Equal values mean the bit is set. Ticking the LED box gives true == false, so its bit is
        // cleared, which is on; ticking the pre-alert tone gives true == true, so its bit is set.
        const bool set = checked == bit.setIsOn;
        // The detector word is handled as one byte: it is little-endian and its three bits lie in
        // the low byte, at the offset itself.
        const int value = ReadByte(bit.inIdBlock, bit.offset);
        WriteByte(bit.inIdBlock, bit.offset, set ? (value | bit.bit) : (value & ~bit.bit));
        if (bit.inIdBlock) {
            CZoneManage::Instance().RefreshZoneInfoView();
        }
    }
}

void CEmerViewRules::SpinStored(int page, int item, int delta) {
    if (page == kMainPage) {
        SpinMain(item, delta);
    } else if (page == kIdPage) {
        SpinId(item, delta);
    }
}

// Acts when the first model has its channel type bit clear and the call channel stored. The call
// channel cannot go with cycle 254, so zone and channel are then switched OFF; with another cycle
// they stay and the NXDN ID is switched OFF instead. Callers must write the type bit beforehand.
void CEmerViewRules::ApplyCallChannelRules() {
    if (!CRadioModel::Instance().IsFirstModel() ||
        (ReadByte(false, eb::kTypeFlags) & eb::kChannelTypeBit) != 0 ||
        ReadByte(false, eb::kChannel) != kCallChannel) {
        return;
    }
    if (GetEmergencyCycle() == kCycle254) {
        WriteByte(false, eb::kZone, eb::kOff);
        WriteByte(false, eb::kChannel, eb::kOff);
        return;
    }
    WriteByte(false, eb::kNxdnId, eb::kOff);
}

// Takes a channel number counting from 1 and checks it in the first zone, index 0. Under cycle 254
// the channel must also not be the call channel, the zone must be conventional and the channel
// mode NXDN.
bool CEmerViewRules::IsOfferedEmergencyChannel(int channel) {
    const CZoneManage& zones = CZoneManage::Instance();
    if (channel < 1 || channel > GetChannelMaximum() || !zones.IsZonePresent(0) ||
        !zones.IsChannelPresent(0, channel - 1)) {
        return false;
    }
    if (!IsCycle254()) {
        return true;
    }
    std::string text;
    // The zone kind is tested before the mode, as field 4 is the channel mode for conventional
    // channels. The result is the returned number; the text is only there to be filled.
    return channel != kCallChannel &&
           zones.GetZoneKind(0) == CZoneManage::kKindConv &&
           zones.GetChannelFieldText(0, channel - 1, kChannelModeField, text) == kModeNxdn;
}
