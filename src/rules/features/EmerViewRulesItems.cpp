/*
 * Turns the stored emergency settings into what the screen shows: row descriptions, choice lists,
 * display texts, check states, and the limits and spin steps of numbers. GetItemText clears the
 * text and picks the page; page 0 then searches the number, list and check box tables before a
 * switch handles the items with rules of their own. Item numbers double as row positions, so the
 * enums, the row tables and the item tables must change together. Only SetEmergencyCycle and
 * SetMicSense write to a block; the rest reads the current bytes on each call.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EmerViewRulesAccess.h"

namespace eb = emergency_block;

namespace {

using K = ItemKind;
using Entry = ComboVocabularyEntry;

using item_table::Check;
using item_table::Group;
using item_table::Row;

constexpr int kOffText = 10029001;
constexpr int kAllIdsText = 10071502;
constexpr int kZeroKeyDelayText = 10029015;
constexpr int kZone1ChannelText = 10071046;
constexpr int kZoneChannelText = 10071001;
constexpr int kCheckOnText = 10029013;
constexpr int kCheckOffText = 10029014;
constexpr int kLedOnText = 10029009;
constexpr int kLedOffText = 10029010;
constexpr int kOffValueText = 10029020;

// Not a value of the type bit: MainItemText selects it when IsPerChannelEmergency answers true,
// while 0 and 1 are the type bit itself.
constexpr int kPerChannelType = 16;
constexpr int kMaxZone = 128;

// The emergency channel is the fixed zone-channel of this screen (0), the channel the radio is on
// (1), or each channel's own (16). Text 10071503 reads "Fixed" too, so the selected channel takes
// the scan settings' "Selected".
constexpr int kFixedChannelText = 10071018;
constexpr int kSelectedChannelText = 10081501;
constexpr int kPerChannelText = 10071507;
// The per-channel entry has to stay last, because GetItemChoices leaves it out by taking only the
// first two.
constexpr std::array<Entry, 3> kChannelTypes{
    {{kFixedChannelText, 0}, {kSelectedChannelText, 1}, {kPerChannelText, kPerChannelType}}};
constexpr std::array<Entry, 2> kDisplayChoices{{{10071508, 0}, {10071019, 1}}};
constexpr std::array<Entry, 2> kModeTypeChoices{{{10071020, 0}, {10071021, 1}}};
// The stored values are characters, so '1' is byte 49. A byte of 0 or 1 matches no entry and shows
// as empty text.
constexpr std::array<Entry, 3> kLoneWorkerTypes{{{10071024, '0'}, {10071505, '1'}, {10071506, '2'}}};
constexpr std::array<Entry, 3> kManDownAngles{{{10071042, 45}, {10071043, 60}, {10071044, 75}}};
constexpr std::array<Entry, 2> kNxdnIdChoices{{{10071509, 255}, {10071510, '0'}}};
constexpr std::array<Entry, 2> kNxdnIdTypes{{{10111014, '0'}, {10133203, '1'}}};
// OFF has to stay first: for a model that withholds analogue IDs GetItemChoices cuts the list down
// to its first entry.
constexpr std::array<Entry, 3> kAnalogIdKinds{{{10029001, 255}, {10027017, '0'}, {10041521, '1'}}};

// Page 0 and page 1 items by number.
enum MainItem {
    // Each number is the item's position in kMainRows. Positions 16, 20 and 31 are group headings
    // and 35 is the separator, so they have no name here.
    kTypeItem = 0, kZoneItem = 1, kChannelItem = 2, kCycleItem = 3, kLocatorTone1 = 4,
    kTransmission = 5, kLocatorTone2 = 6, kReceive = 7, kDisplay = 8, kText = 9, kModeType = 10,
    kKeyDelay = 11, kMicSense = 12, kLed = 13, kBackground = 14, kPreAlertTone = 15,
    kLoneWorkerType = 17, kLoneWorkerInterval = 18, kLoneWorkerTone = 19, kManDown = 21,
    kManDownDelay = 22, kManDownPreAlert = 23, kManDownAngle = 24, kStationary = 25,
    kStationaryDelay = 26, kStationaryPreAlert = 27, kMotion = 28, kMotionDelay = 29,
    kMotionPreAlert = 30, kNxdnId = 32, kNxdnIdType = 33, kNxdnIdNumber = 34,
};
// The DTMF IDs are handled as the range 2 to 6, and DtmfIdField turns the position in that range
// into an offset.
enum IdItem { kAnalogIdKind = 1, kFirstDtmfId = 2, kLastDtmfId = 6, kFleet = 7, kCallId = 8 };

// A number kept in a word or byte of the EmergencyBlock, shown while inside its range.
struct NumberItem {
    int item;
    std::size_t offset;
    // True for a 16-bit field read with ReadWord, false for a single byte.
    bool word;
    // The limits affect only the text. MainItemText returns the stored number even when it lies
    // outside them.
    int minimum;
    int maximum;
};
// With these limits a stored receive value of 200 shows an empty text while 200 is still returned.
// The locator tones accept 0 as a real number; the other three start at 1.
constexpr std::array<NumberItem, 5> kNumberItems{{
    {kLocatorTone1, eb::kLocatorTone1Word, true, 0, 255},
    {kTransmission, eb::kTransmissionWord, true, 1, 60},
    {kLocatorTone2, eb::kLocatorTone2Word, true, 0, 255},
    {kReceive, eb::kReceiveWord, true, 1, 180},
    {kLoneWorkerInterval, eb::kLoneWorkerInterval, false, 1, 60},
}};

// A list item: where its value lies (a byte, or one bit of the type flags).
struct ListItem {
    int page;
    int item;
    bool inIdBlock;
    std::size_t offset;
    std::uint8_t bit;  // 0: the whole byte
};
// An entry with a bit is reduced to 0 or 1 before its list is searched, so its list must use
// exactly those two values. The others compare the whole byte with the stored values of their
// list.
constexpr std::array<ListItem, 8> kListItems{{
    {0, kDisplay, false, eb::kTypeFlags, eb::kDisplayBit},
    {0, kModeType, false, eb::kTypeFlags, eb::kModeTypeBit},
    {0, kMicSense, false, eb::kMicSense, 0},
    {0, kLoneWorkerType, false, eb::kLoneWorkerType, 0},
    {0, kManDownAngle, true, eb::kManDownAngle, 0},
    {0, kNxdnId, false, eb::kNxdnId, 0},
    {0, kNxdnIdType, false, eb::kNxdnIdType, 0},
    {1, kAnalogIdKind, false, eb::kAnalogIdKind, 0},
}};

// A check box: its bit and whether the bit is set while the box is ticked.
struct CheckItem {
    int item;
    bool inIdBlock;
    std::size_t offset;
    std::uint8_t bit;
    // Needed because the bits do not agree in sense: for the detectors a clear bit is a ticked
    // box, for the pre-alert tone a set one.
    bool setIsOn;
};
constexpr std::array<CheckItem, 6> kCheckItems{{
    {kLed, false, eb::kTypeFlags, eb::kLedBit, false},
    {kBackground, false, eb::kTypeFlags, eb::kBackgroundBit, false},
    {kPreAlertTone, false, eb::kModeFlags, eb::kPreAlertToneBit, true},
    {kManDown, true, eb::kDetectorWord, eb::kManDownBit, false},
    {kStationary, true, eb::kDetectorWord, eb::kStationaryBit, false},
    {kMotion, true, eb::kDetectorWord, eb::kMotionBit, false},
}};

using eb::Block;
using eb::ReadByte;
using eb::ReadWord;

// The text of the value in the list; false when no entry holds it.
bool ListText(std::span<const Entry> list, int value, std::string& text) {
    // The first entry with the value wins. When there is none the text stays untouched, so callers
    // that want an empty text must clear it beforehand.
    const auto found =
        std::ranges::find_if(list, [value](const Entry& entry) { return entry.value == value; });
    if (found == list.end()) {
        return false;
    }
    text = Text(found->textNumber);
    return true;
}

std::string ShownNumber(int value, int minimum, int maximum) {
    return value >= minimum && value <= maximum ? std::to_string(value) : std::string();
}

using eb::Detector;
using eb::kDetectors;

// Declared early because GetItemText calls them ahead of their definitions. The unnamed namespace
// reopened further down is the same one within this source, so these declarations and those bodies
// match.
int MainItemText(std::string& text, int item);
int IdItemText(std::string& text, int item);

}  // namespace

// ---- The item tables.

const std::array<SettingItemDesc, CEmerViewRules::kMainItemCount> CEmerViewRules::kMainRows{{
    Row(1261, 1285, 0, 10071015, K::Combo),
    Row(1238, 1512, 0, kZoneChannelText, K::ComboOrText),
    Row(1099, 1507, 0, 0, K::ComboOrText),
    Row(1259, 1260, 1094, 10071016, K::EditWithSpin),
    Row(1242, 1243, 1091, 10071002, K::EditWithSpin),
    Row(1240, 1241, 1090, 10071003, K::EditWithSpin),
    Row(1244, 1245, 1092, 10071004, K::EditWithSpin),
    Row(1256, 1257, 1093, 10071005, K::EditWithSpin),
    Row(1246, 1286, 0, 10071006, K::Combo),
    Row(1248, 1249, 0, 10071007, K::Edit),
    Row(1250, 1287, 0, 10071008, K::Combo),
    Row(1252, 1276, 1101, 10071025, K::EditWithSpin),
    Row(1211, 1288, 0, 10071009, K::Combo),
    Check(1331, 10071026),
    Check(1332, 10071027),
    Check(1334, 10071045),
    Group(1643, 10071028),
    Row(1212, 1213, 0, 10071029, K::ComboOrText),
    Row(1253, 1280, 1103, 10071030, K::EditWithSpin),
    Row(1264, 1281, 1104, 10071031, K::EditWithSpin),
    Group(1279, 10071034),
    Check(1333, 10071010),
    Row(1266, 1265, 1095, 10071012, K::EditWithSpin),
    Row(1268, 1267, 1096, 10071013, K::EditWithSpin),
    Row(1270, 1215, 0, 10071035, K::ComboOrText),
    Check(2245, 10071036),
    Row(2243, 2246, 2133, 10071037, K::EditWithSpin),
    Row(2244, 2247, 2134, 10071038, K::EditWithSpin),
    Check(2248, 10071039),
    Row(2249, 2250, 2135, 10071040, K::EditWithSpin),
    Row(2251, 2252, 2137, 10071041, K::EditWithSpin),
    Group(1631, 10072006),
    Row(1636, 1284, 0, 10070002, K::Combo),
    Row(1637, 1283, 0, 10072007, K::Combo),
    Row(1638, 1634, 1635, 10072008, K::EditWithSpin),
    // A separator line.
    Row(2255, 0, 0, 0, K::StaticText),
}};

// Positions are item numbers here too: row 0 is the heading, rows 2 to 6 must keep the order of
// the offsets in DtmfIdField.
const std::array<SettingItemDesc, CEmerViewRules::kIdItemCount> CEmerViewRules::kIdRows{{
    Group(1087, 10072005),
    Row(1258, 1218, 0, 10070002, K::ComboOrText),
    Row(1254, 1263, 0, 10072014, K::Edit),
    Row(1262, 1269, 0, 10072015, K::Edit),
    Row(1271, 1272, 0, 10072016, K::Edit),
    Row(1273, 1274, 0, 10072017, K::Edit),
    Row(1275, 1282, 0, 10072018, K::Edit),
    Row(1255, 1050, 1100, 10072002, K::EditWithSpin),
    Row(1277, 1051, 1102, 10072003, K::EditWithSpin),
}};

std::span<const SettingItemDesc> CEmerViewRules::PageRows(int page) {
    switch (page) {
        case kMainPage:
            return kMainRows;
        case kIdPage:
            return kIdRows;
        default:
            return {};
    }
}

int CEmerViewRules::ZoneChannelTextNumber() {
    return CRadioModel::Instance().TakesEmergencyChannelFromZone1() ? kZone1ChannelText
                                                                    : kZoneChannelText;
}

void CEmerViewRules::GetItemDesc(SettingItemDesc& desc, int page, int item) {
    const std::span<const SettingItemDesc> rows = PageRows(page);
    // An item outside the page leaves the caller's description as it was, and so does an unknown
    // page, whose row list is empty.
    if (item < 0 || item >= static_cast<int>(rows.size())) {
        return;
    }
    desc = rows[static_cast<std::size_t>(item)];
    // The zone and channel parts print under one label, which says whether zone 1 is implied.
    if (page == kMainPage && (item == kZoneItem || item == kChannelItem)) {
        // The label depends on the served model, so it cannot be fixed in the constant table and
        // is set on the copy.
        desc.textNumber = ZoneChannelTextNumber();
    }
}

int CEmerViewRules::GetItemShowCmd(int page, int item) {
    // The hidden range is tested by number, so it takes in the headings 16 and 20 along with the
    // lone worker and detector items.
    const bool hidden = page == kMainPage && (item == kZoneItem ||
                                              (item >= kPreAlertTone && item <= kMotionPreAlert));
    return hidden ? kHide : kShow;
}

std::vector<ComboVocabularyEntry> CEmerViewRules::GetItemChoices(int page, int item) {
    const auto all = [](std::span<const Entry> list) {
        return std::vector<Entry>(list.begin(), list.end());
    };
    if (page == kIdPage && item == kAnalogIdKind) {
        // Without the analogue IDs the list holds OFF only.
        const std::size_t count = CRadioModel::Instance().WithholdsAnalogEmergencyIds() ? 1 : 3;
        return std::vector<Entry>(kAnalogIdKinds.begin(), kAnalogIdKinds.begin() + count);
    }
    if (page != kMainPage) {
        return {};
    }
    switch (item) {
        case kTypeItem:
            // Only the offered list is shortened. MainItemText searches the full kChannelTypes, so
            // a stored per-channel setting still gets its text.
            return std::vector<Entry>(kChannelTypes.begin(),
                                      kChannelTypes.begin() + (kOffersPerChannelType ? 3 : 2));
        case kDisplay:
            return all(kDisplayChoices);
        case kModeType:
            return all(kModeTypeChoices);
        case kMicSense:
            return all(kMicSenseChoices);
        case kLoneWorkerType:
            return all(kLoneWorkerTypes);
        case kManDownAngle:
            return all(kManDownAngles);
        case kNxdnId:
            return all(kNxdnIdChoices);
        case kNxdnIdType:
            return all(kNxdnIdTypes);
        default:
            return {};
    }
}

int CEmerViewRules::GetChannelMaximum() {
    if (kChannelsUpTo100 || !CRadioModel::Instance().IsFirstModel()) {
        return 100;
    }
    return 30;
}

int CEmerViewRules::GetPreAlertMaximum(int delayItem) {
    for (const Detector& detector : kDetectors) {
        if (detector.delayItem == delayItem) {
            const int delay = ReadByte(detector.inIdBlock, detector.delayOffset);
            // The pre-alert has to fall before the delay ends: a delay of 30 allows up to 29. With
            // the delay off the longest delay counts instead, giving 239 for the stationary
            // detector. A delay of 1 gives 0, which leaves no valid pre-alert.
            return delay != eb::kOff ? delay - 1 : detector.delayMaximum - 1;
        }
    }
    return 0;
}

int CEmerViewRules::GetItemText(std::string& text, int page, int item) {
    // Several helpers leave the text alone when a value is in no list or a block is too short, so
    // clearing it here is what makes those cases show as empty.
    text.clear();
    switch (page) {
        case kMainPage:
            return MainItemText(text, item);
        case kIdPage:
            return IdItemText(text, item);
        default:
            return 0;
    }
}

namespace {

// Returns the stored channel byte in every case, even where the text reads OFF or stays empty; a
// caller cannot tell from the number what is displayed. On the first model a stored 31 is above
// the maximum of 30 and shows nothing.
int ChannelText(std::string& text) {
    const int channel = ReadByte(false, eb::kChannel);
    if (channel == eb::kOff) {
        text = Text(kOffText);
        return channel;
    }
    if (channel < 1 || channel > CEmerViewRules::GetChannelMaximum()) {
        return channel;
    }
    // An analogue channel cannot be the emergency channel of zone 1: it shows as OFF.
    if (CRadioModel::Instance().TakesEmergencyChannelFromZone1() &&
        CEmerViewRules::GetEmergencyChannelMode() == CEmerViewRules::kAnalogChannel) {
        text = Text(kOffText);
        return channel;
    }
    text = std::to_string(channel);
    return channel;
}

int CycleText(std::string& text) {
    const int cycle = CEmerViewRules::GetEmergencyCycle();
    // The specials are tried first because 255, 254 and 0 lie outside the range of 1 to 200. A
    // value in neither, such as 230, ends up as an empty text.
    if (!ListText(CEmerViewRules::kCycleSpecials, cycle, text)) {
        text = ShownNumber(cycle, CEmerViewRules::kCycleMinimum, CEmerViewRules::kCycleMaximum);
    }
    return cycle;
}

int KeyDelayText(std::string& text) {
    constexpr int kMinimumMs = 100;
    constexpr int kMaximumMs = 5000;
    constexpr double kMsPerSecond = 1000.0;
    // The word holds milliseconds and the text shows seconds with one decimal: 1500 becomes 1.5.
    // The return value stays in milliseconds, and a delay below 100 or above 5000 gets no text.
    const int delay = ReadWord(eb::kKeyDelayWord);
    if (delay == 0 && CEmerViewRules::kAllowsZeroKeyDelay) {
        text = Text(kZeroKeyDelayText);
    } else if (delay >= kMinimumMs && delay <= kMaximumMs) {
        std::array<char, 16> buffer{};
        std::snprintf(buffer.data(), buffer.size(), "%.1f", delay / kMsPerSecond);
        text = buffer.data();
    }
    return delay;
}

int EmergencyText(std::string& text) {
    const auto block = Block(false);
    if (block.size() < eb::kText + eb::kTextSize) {
        return 0;
    }
    const auto field = block.subspan(eb::kText, eb::kTextSize);
    // A text that fills the field has no 0x00; find then gives the end of the field and all its
    // bytes are taken.
    const auto end = std::ranges::find(field, std::uint8_t{0});
    text.assign(field.begin(), end);
    CCommon::TrimRightSpaces(text);
    return 0;
}

int CheckText(std::string& text, const CheckItem& check) {
    const auto block = Block(check.inIdBlock);
    // The check boxes in the EmergencyIdBlock are bits of a 16-bit word, those in the
    // EmergencyBlock bits of a single byte. The width keeps the length check in step with the
    // read; a block too short answers 0 without a text.
    const std::size_t width = check.inIdBlock ? 2 : 1;
    if (block.size() < check.offset + width) {
        return 0;
    }
    const int value = check.inIdBlock ? byteorder::ReadLe16(block, check.offset)
                                      : block[check.offset];
    // Comparing with setIsOn covers both senses at once. A clear man-down bit gives false ==
    // false, so the box is ticked; a clear pre-alert tone bit gives false == true, so it is not.
    const bool on = ((value & check.bit) != 0) == check.setIsOn;
    const bool led = check.item == kLed;
    text = Text(on ? (led ? kLedOnText : kCheckOnText) : (led ? kLedOffText : kCheckOffText));
    return on ? 1 : 0;
}

int DelayText(std::string& text, int item) {
    for (const Detector& detector : kDetectors) {
        const bool isDelay = item == detector.delayItem;
        // Relies on each pre-alert item directly following its delay item. Item 27 matches the
        // detector with delay item 26 and reads the pre-alert offset.
        if (!isDelay && item != detector.delayItem + 1) {
            continue;
        }
        const int value = ReadByte(detector.inIdBlock, isDelay ? detector.delayOffset
                                                                : detector.preAlertOffset);
        // The pre-alert limit depends on the stored delay, so shortening a delay can make a stored
        // pre-alert show as empty: with a delay of 20, a pre-alert of 25 exceeds 19.
        const int maximum =
            isDelay ? detector.delayMaximum : CEmerViewRules::GetPreAlertMaximum(detector.delayItem);
        text = value == eb::kOff ? Text(kOffValueText) : ShownNumber(value, 1, maximum);
        return value;
    }
    return 0;
}

int MainItemText(std::string& text, int item) {
    // No item number occurs in two of the tables or again in the switch, so the order of the
    // searches does not affect the answer. A new item must keep to one of these places, or the
    // earlier one hides the later.
    for (const NumberItem& number : kNumberItems) {
        if (number.item == item) {
            const int value = number.word ? ReadWord(number.offset) : ReadByte(false, number.offset);
            text = ShownNumber(value, number.minimum, number.maximum);
            return value;
        }
    }
    for (const ListItem& list : kListItems) {
        if (list.page == CEmerViewRules::kMainPage && list.item == item) {
            int value = ReadByte(list.inIdBlock, list.offset);
            if (list.bit != 0) {
                value = (value & list.bit) != 0 ? 1 : 0;
            }
            ListText(CEmerViewRules::GetItemChoices(CEmerViewRules::kMainPage, item), value, text);
            // A list item answers 0 whatever it holds; its value is visible only through the text.
            return 0;
        }
    }
    for (const CheckItem& check : kCheckItems) {
        if (check.item == item) {
            return CheckText(text, check);
        }
    }
    switch (item) {
        case kTypeItem: {
            const int flags = ReadByte(false, eb::kTypeFlags);
            const bool perChannel = CEmerViewRules::IsPerChannelEmergency();
            // The masked flag is compared directly with the list values 0 and 1, which works
            // because the channel type is bit 0.
            ListText(kChannelTypes, perChannel ? kPerChannelType : (flags & eb::kChannelTypeBit),
                     text);
            return 0;
        }
        case kZoneItem: {
            const int zone = ReadByte(false, eb::kZone);
            text = zone == eb::kOff ? Text(kOffText) : ShownNumber(zone, 1, kMaxZone);
            return zone;
        }
        case kChannelItem:
            return ChannelText(text);
        case kCycleItem:
            return CycleText(text);
        case kText:
            return EmergencyText(text);
        case kKeyDelay:
            return KeyDelayText(text);
        case kLoneWorkerTone: {
            const int value = ReadByte(false, eb::kLoneWorkerTone);
            // Zero means off here, unlike the delays, where 0xFF does. There is no upper limit, so
            // any other byte is shown as its number.
            text = value == 0 ? Text(kOffValueText) : std::to_string(value);
            return value;
        }
        case kManDownDelay:
        case kManDownPreAlert:
        case kStationaryDelay:
        case kStationaryPreAlert:
        case kMotionDelay:
        case kMotionPreAlert:
            return DelayText(text, item);
        case kNxdnIdNumber: {
            constexpr int kMaxNxdnId = 65519;
            const int value = ReadWord(eb::kNxdnIdWord);
            // Zero stands for all IDs. Values from 65520 up are no valid ID and show as empty,
            // though they are still returned.
            text = value == 0 ? Text(kAllIdsText) : ShownNumber(value, 1, kMaxNxdnId);
            return value;
        }
        default:
            return 0;
    }
}

// The item must be 2 to 6, since it indexes the offsets unchecked; IdItemText makes sure of that
// before calling. An empty span means the block is too short for the field.
std::span<const std::uint8_t> DtmfIdField(int item) {
    constexpr std::array<std::size_t, 5> kOffsets{eb::kDtmfId, eb::kManDownDtmfId,
                                                  eb::kStationaryDtmfId, eb::kMotionDtmfId,
                                                  eb::kLoneWorkerDtmfId};
    const std::size_t offset = kOffsets[static_cast<std::size_t>(item - kFirstDtmfId)];
    // Only the key's DTMF ID, the first of the range, lies in the EmergencyBlock. The four others
    // are in the EmergencyIdBlock.
    const auto block = Block(item != kFirstDtmfId);
    if (block.size() < offset + eb::kDtmfIdSize) {
        return {};
    }
    return block.subspan(offset, eb::kDtmfIdSize);
}

int IdItemText(std::string& text, int item) {
    constexpr int kFleetBase = 99;
    constexpr int kCallIdBase = 999;
    switch (item) {
        case kAnalogIdKind:
            ListText(CEmerViewRules::GetItemChoices(CEmerViewRules::kIdPage, item),
                     ReadByte(false, eb::kAnalogIdKind), text);
            return 0;
        case kFleet: {
            const int value = ReadByte(false, eb::kFleet);
            // The fleet is stored as an offset from 99: 1 shows as 100 and 250 as 349, while 251
            // is out of range and shows nothing. The return value is the stored number, not the
            // displayed one.
            text = value == 0 ? Text(kAllIdsText) : ShownNumber(value + kFleetBase, 100, 349);
            return value;
        }
        case kCallId: {
            const int value = ReadWord(eb::kCallIdWord);
            // Same scheme with a base of 999: stored 1 shows as 1000 and 4000 as 4999.
            text = value == 0 ? Text(kAllIdsText) : ShownNumber(value + kCallIdBase, 1000, 4999);
            return value;
        }
        default:
            break;
    }
    if (item < kFirstDtmfId || item > kLastDtmfId) {
        return 0;
    }
    const auto field = DtmfIdField(item);
    if (field.empty()) {
        return 0;
    }
    // The first byte is the digit count and the packed digits follow it. A count of 0 or above the
    // maximum is returned but unpacks nothing, which also keeps the unpacking from running on a
    // bad count.
    const int count = field[0];
    if (count >= 1 && count <= eb::kMaxDtmfDigits) {
        text = CCommon::UnpackDigits(field.subspan(1), count, CCommon::kModeDtmf);
    }
    return count;
}

}  // namespace

// ---- Cycle and mic sense.

void CEmerViewRules::SetEmergencyCycle(int value) {
    const auto block = Block(false);
    // The flag byte lies behind the cycle byte, so this one check covers both writes and the pair
    // is never half stored.
    if (block.size() <= eb::kModeFlags) {
        return;
    }
    if (value == 0) {
        // The flag must change together with the byte, because off and cycle 255 both store 0xFF
        // and differ only in this bit. GetEmergencyCycle undoes the same coding.
        block[eb::kModeFlags] = static_cast<std::uint8_t>(block[eb::kModeFlags] & ~eb::kCycleStoredBit);
        block[eb::kCycle] = eb::kOff;
        return;
    }
    block[eb::kModeFlags] = static_cast<std::uint8_t>(block[eb::kModeFlags] | eb::kCycleStoredBit);
    block[eb::kCycle] = static_cast<std::uint8_t>(value);
}

bool CEmerViewRules::IsCycleOff() {
    const auto block = Block(false);
    // The flag byte's presence is checked first, so a model without the block answers false here.
    return block.size() > eb::kModeFlags && block[eb::kCycle] == eb::kOff &&
           (block[eb::kModeFlags] & eb::kCycleStoredBit) == 0;
}

bool CEmerViewRules::GetMicSenseText(std::string& text) {
    return ListText(kMicSenseChoices, ReadByte(false, eb::kMicSense), text);
}

void CEmerViewRules::SetMicSense(int value) {
    const auto block = Block(false);
    if (block.size() > eb::kMicSense) {
        // The value is not checked against kMicSenseChoices. One that is in no entry is stored all
        // the same, and GetMicSenseText then answers false for it.
        block[eb::kMicSense] = static_cast<std::uint8_t>(value);
    }
}

int CEmerViewRules::SpinValueWithSpecialList(int value, int maximum, int minimum, int step,
                                             int delta, std::span<const int> specials) {
    // Specials are looked up before the range, so a special that also lies inside the range would
    // step as a special. For the cycle (specials 255, 254, 0; range 1 to 200) going up runs 200,
    // 255, 254, 0, 1, and going down runs the same ring backwards.
    const auto found = std::ranges::find(specials, value);
    // Only the sign of delta counts; the distance comes from step. A delta of 0 steps down.
    const bool up = delta > 0;
    if (found != specials.end()) {
        if (up) {
            return found + 1 == specials.end() ? minimum : *(found + 1);
        }
        return found == specials.begin() ? maximum : *(found - 1);
    }
    if (up) {
        if (value >= minimum && value < maximum) {
            return value + step;
        }
        // With no specials the maximum wraps straight to the minimum. A value outside the range,
        // such as 230, also lands on the minimum.
        return value == maximum && !specials.empty() ? specials.front() : minimum;
    }
    if (value > minimum && value <= maximum) {
        return value - step;
    }
    return value == minimum && !specials.empty() ? specials.back() : maximum;
}

std::vector<int> CEmerViewRules::OfferedCycleSpecials() {
    const CRadioModel& model = CRadioModel::Instance();
    const bool zone1Only = model.TakesEmergencyChannelFromZone1();
    // Channel 15 is the call channel only on the first model and while the type bit is clear; the
    // zone byte is not consulted.
    const bool callChannel = model.IsFirstModel() &&
                             (ReadByte(false, eb::kTypeFlags) & eb::kChannelTypeBit) == 0 &&
                             ReadByte(false, eb::kChannel) == kCallChannel;
    std::vector<int> specials;
    for (const Entry& special : kCycleSpecials) {
        // The order of kCycleSpecials is kept, as the spin walks through the specials in list
        // order. On the call channel 254 drops out, leaving 255 and 0, or 255 alone when the model
        // also takes the channel from zone 1.
        if ((special.value == 0 && zone1Only) || (special.value == 254 && callChannel)) {
            continue;
        }
        specials.push_back(special.value);
    }
    return specials;
}
