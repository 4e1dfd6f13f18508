/*
 * Reads, checks and stores the settings of the scan, voting and site roaming pages. Most of them
 * lie in ScanBlock as bytes, little-endian words or bits of one switch word, while the two
 * priority zone/channel pairs lie in CommonArea; no copy is kept, so a call sees what the last
 * store left. Tables map a page and item to its place and limits, and the text, commit and spin
 * methods look items up there. Storing a priority mode or a level also corrects the settings that
 * depend on it.
 */
#include "rules/keys_scan_alerts/ScanViewRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Common.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"

namespace {

using Rules = CScanViewRules;
using K = ItemKind;

constexpr int kShow = 5;
constexpr int kHide = 0;
constexpr int kOnText = text_number::kOn;
constexpr int kOffText = text_number::kOff;
constexpr int kNoneText = text_number::kOffValue;
constexpr int kOffTimerText = text_number::kOffTimer;
constexpr int kPriorityOffText = 10029017;
constexpr int kServedRadioType = 1;

// Priority choices (text, value); '1' is offered only while the other priority is not '1'.
constexpr std::array<ComboVocabularyEntry, 4> kPriorityChoices{{
    {kPriorityOffText, Rules::kNone},
    {10071018, Rules::kPriorityFixed},
    {10081501, Rules::kPrioritySelected},
    {10105006, Rules::kPriorityZone},
}};
constexpr std::array<ComboVocabularyEntry, 7> kRevertChoices{{
    {10081502, '0'},
    {10081501, '2'},
    {10081504, '3'},
    {10081505, '4'},
    {10081506, '5'},
    {10081507, '6'},
    {10081508, '7'},
}};
constexpr std::array<ComboVocabularyEntry, 3> kScanTypeChoices{{
    {10081509, '0'},
    {10081510, '1'},
    {10081511, Rules::kScanTypeScanList},
}};

// A word item: its ScanBlock offset and range.
struct WordItem {
    int page;
    int item;
    std::size_t offset;
    int minimum;
    int maximum;
    int step;
};
// One set of limits serves three uses: a stored value outside them shows as blank, and typed and
// spun values are held to them. The look-back words are in milliseconds, so 500 to 5000 by 50 is
// 0.50 to 5.00 s by 0.05.
constexpr std::array<WordItem, 10> kWordItems{{
    {Rules::kScanPage, Rules::kItemDropoutDelay, 4, 0, 300, 1},
    {Rules::kScanPage, Rules::kItemDwell, 6, 0, 300, 1},
    {Rules::kScanPage, Rules::kItemLookBackA, 8, 500, 5000, 50},
    {Rules::kScanPage, Rules::kItemLookBackB, 10, 500, 5000, 50},
    {Rules::kVotingPage, 0, 16, 10, 2550, 1},
    {Rules::kVotingPage, 1, 18, 0, 5000, 10},
    {Rules::kVotingPage, 2, 20, 0, 5000, 10},
    {Rules::kSiteRoamingPage, 0, 32, 10, 2550, 1},
    {Rules::kSiteRoamingPage, 1, 34, 0, 1230, 1},
    {Rules::kSiteRoamingPage, 2, 36, 0, 1230, 1},
}};

// Level items: their ScanBlock byte.
struct LevelItem {
    int page;
    int item;
    std::size_t offset;
};
// Levels are stored as positive numbers and shown negated, so a larger byte is a weaker signal;
// kNone is off. On both pages the standard level's byte directly follows the quick one, and
// IsItemEnabled relies on that.
constexpr std::array<LevelItem, 5> kLevelItems{{
    {Rules::kVotingPage, Rules::kItemQuickLevel, 22},
    {Rules::kVotingPage, Rules::kItemStandardLevel, 23},
    {Rules::kSiteRoamingPage, Rules::kItemQuickLevel, 38},
    {Rules::kSiteRoamingPage, Rules::kItemStandardLevel, 39},
    {Rules::kSiteRoamingPage, Rules::kItemResumeLevel, 40},
}};

// Switch items: the bit of the switch word.
struct SwitchItem {
    int page;
    int item;
    int bit;
};
// Apart from kScanStopToneBit, a clear bit means a ticked box. Bits do not follow the item order
// (item 15 is bit 1, item 19 is bit 8, item 20 is bit 7), so look the bit up here and do not
// compute it from the item.
constexpr std::array<SwitchItem, 13> kSwitchItems{{
    {Rules::kScanPage, 12, 0},
    {Rules::kScanPage, 13, 3},
    {Rules::kScanPage, 14, 4},
    {Rules::kScanPage, 15, 1},
    {Rules::kScanPage, 16, 2},
    {Rules::kScanPage, 17, 5},
    {Rules::kScanPage, 18, 6},
    {Rules::kScanPage, 19, 8},
    {Rules::kScanPage, 20, 7},
    {Rules::kVotingPage, 5, 10},
    {Rules::kVotingPage, 6, 11},
    {Rules::kSiteRoamingPage, 6, 12},
    {Rules::kSiteRoamingPage, 7, 13},
}};
// The one switch that is on when its bit is set.
constexpr int kScanStopToneBit = 7;

// The look-back limits of kWordItems again, in seconds: 0.5 is 500 and 0.05 is 50. Typing and
// showing use these while spinning uses the table, so change both together.
constexpr double kLookBackMinimum = 0.5;
constexpr double kLookBackMaximum = 5.0;
constexpr double kLookBackStep = 0.05;
constexpr double kMillisecondsPerSecond = 1000.0;

// Priority channel texts by the served-model question.
constexpr int kPriority1ChannelText = 10081020;
constexpr int kPriority2ChannelText = 10081021;
constexpr int kPriority1PairText = 10081001;
constexpr int kPriority2PairText = 10081002;

// The largest channel list of a priority zone.
constexpr int kChannelListLimit = 100;
constexpr int kZoneChannelLimit = 250;
constexpr int kFirstModelChannelMaximum = 35;

// The pointer leads into the table itself and stays valid because the tables are constants of this
// file. It is null for an item the table lacks; callers that skip the null test pass a page and
// item known to be listed.
template <class Table>
const auto* FindItem(const Table& table, int page, int item) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) {
        return entry.page == page && entry.item == item;
    });
    return found == table.end() ? nullptr : &*found;
}

// For a value that is not among the choices the result is -1 and the text keeps what the caller
// had in it.
template <std::size_t N>
int ChoiceText(std::string& text, const std::array<ComboVocabularyEntry, N>& choices,
               int value) {
    for (const ComboVocabularyEntry& entry : choices) {
        if (entry.value == value) {
            text = CLanguage::Instance().GetText(entry.textNumber);
            return entry.textNumber;
        }
    }
    return -1;
}

std::string Number(int value) {
    return std::to_string(value);
}

// True for the two modes that use no zone/channel pair of their own. The revert choices and the
// enabling of the pair items both hang on this question.
bool IsOffOrSelected(std::uint8_t mode) {
    return mode == Rules::kNone || mode == Rules::kPrioritySelected;
}

// The leading integer of a typed text; 0 for none.
int ParsedInt(const std::string& text) {
    std::string copy = text;
    return CCommon::ClampIntText(copy, 0, 1, 1);
}

bool IsNoneText(const std::string& text) {
    return text.empty() || text == CLanguage::Instance().GetText(kNoneText);
}

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

}  // namespace

// ---- Item tables.

const std::array<SettingItemDesc, Rules::kScanRowCount> CScanViewRules::kScanRows{{
    {1445, 1672, 0, 10081505, K::Combo},
    {1093, 1052, 0, 10081507, K::ComboOrText},
    {1447, 1513, 0, kPriority1PairText, K::Combo},
    {1447, 1514, 0, kPriority1ChannelText, K::Combo},
    {1449, 1515, 0, kPriority2PairText, K::Combo},
    {1114, 1516, 0, kPriority2ChannelText, K::Combo},
    {1096, 1673, 0, 10081003, K::Combo},
    {1237, 1047, 1097, 10081004, K::EditWithSpin},
    {1238, 1048, 1098, 10081005, K::EditWithSpin},
    {1239, 1240, 1099, 10081006, K::EditWithSpin},
    {1241, 1050, 1100, 10081007, K::EditWithSpin},
    {1095, 1054, 0, 10081008, K::ComboOrText},
    {1094, 1094, 0, 10081009, K::CheckBox},
    {1103, 1103, 0, 10081010, K::CheckBox},
    {1104, 1104, 0, 10081011, K::CheckBox},
    {1102, 1102, 0, 10081012, K::CheckBox},
    {1101, 1101, 0, 10081013, K::CheckBox},
    {1105, 1105, 0, 10081014, K::CheckBox},
    {1115, 1115, 0, 10081015, K::CheckBox},
    {1660, 1660, 0, 10081016, K::CheckBox},
    {2120, 2120, 0, 10081019, K::CheckBox},
    {1223, 0, 0, 0, K::StaticText},
}};

// The position of a row is its item number, so the order must agree with the item numbers in
// kWordItems, kLevelItems and kSwitchItems. Here rows 0 to 2 are words and rows 5 and 6 are
// switches.
const std::array<SettingItemDesc, Rules::kVotingRowCount> CScanViewRules::kVotingRows{{
    {1244, 1051, 1106, 10082001, K::EditWithSpin},
    {1245, 1057, 1107, 10082002, K::EditWithSpin},
    {1247, 1058, 1108, 10082003, K::EditWithSpin},
    {1248, 1059, 1109, 10082004, K::EditWithSpin},
    {1255, 1060, 1110, 10082005, K::EditWithSpin},
    {1116, 1116, 0, 10082006, K::CheckBox},
    {1117, 1117, 0, 10082007, K::CheckBox},
}};

// Three levels stand on this page instead of two, so the check boxes start at row 6, not at 5 as
// on the voting page.
const std::array<SettingItemDesc, Rules::kSiteRoamingRowCount> CScanViewRules::kSiteRoamingRows{{
    {2202, 2190, 2191, 10082008, K::EditWithSpin},
    {2203, 2192, 2193, 10082012, K::EditWithSpin},
    {2204, 2194, 2195, 10082013, K::EditWithSpin},
    {2205, 2196, 2197, 10082009, K::EditWithSpin},
    {2206, 2198, 2199, 10082010, K::EditWithSpin},
    {2207, 2200, 2201, 10082011, K::EditWithSpin},
    {2208, 2208, 0, 10082014, K::CheckBox},
    {2209, 2209, 0, 10082007, K::CheckBox},
}};

// An unknown page gives an empty span, which makes the range check in GetItemDesc turn down any
// item.
std::span<const SettingItemDesc> CScanViewRules::PageRows(int page) {
    switch (page) {
        case kScanPage:
            return kScanRows;
        case kVotingPage:
            return kVotingRows;
        case kSiteRoamingPage:
            return kSiteRoamingRows;
        default:
            return {};
    }
}

// ---- Model questions.

// This model keeps its priority channels among the channels of zone 1, so the priority zone
// items are not offered.
bool CScanViewRules::IsPriorityZoneFixed() {
    // While this answers true, the pair methods work on zone index 0 and write zone number 1
    // themselves; their branches that read the zone from the pair run only when it answers false.
    return true;
}

// This model offers the Scan List scan type.
bool CScanViewRules::IsScanListScanTypeWithheld() {
    return false;
}

int CScanViewRules::GetPriorityChannelMaximum() {
    // Limits the channel numbers that are shown or typed. GetPriorityChannelList has limits of its
    // own.
    return CRadioModel::Instance().IsFirstModel() ? kFirstModelChannelMaximum : kChannelListLimit;
}

// ---- Bytes.

std::uint8_t CScanViewRules::Byte(std::size_t offset) {
    const auto block = CMemory::Instance().Sections().ScanBlock;
    // An offset past the block reads as kNone, so a short block looks like settings that are off;
    // SetByte drops such a write without notice.
    return offset < block.size() ? block[offset] : kNone;
}

void CScanViewRules::SetByte(std::size_t offset, std::uint8_t value) {
    const auto block = CMemory::Instance().Sections().ScanBlock;
    if (offset < block.size()) {
        block[offset] = value;
    }
}

std::uint8_t CScanViewRules::PairByte(std::size_t offset) {
    const auto common = CMemory::Instance().Sections().CommonArea;
    return offset < common.size() ? common[offset] : kNone;
}

void CScanViewRules::SetPairByte(std::size_t offset, std::uint8_t value) {
    const auto common = CMemory::Instance().Sections().CommonArea;
    if (offset < common.size()) {
        common[offset] = value;
    }
}

int CScanViewRules::Word(std::size_t offset) {
    const auto block = CMemory::Instance().Sections().ScanBlock;
    // Both bytes must lie inside the block. A stored word is 0 to 65535, so -1 cannot be mistaken
    // for one and tells callers there is nothing to read.
    return offset + 1 < block.size() ? byteorder::ReadLe16(block, offset) : -1;
}

void CScanViewRules::SetWord(std::size_t offset, int value) {
    const auto block = CMemory::Instance().Sections().ScanBlock;
    if (offset + 1 < block.size()) {
        byteorder::WriteLe16(block, offset, static_cast<std::uint16_t>(value));
    }
}

CScanViewRules::Pair CScanViewRules::PairOf(int priority) {
    // Priorities count from 0: 0 is the first one and any other number means the second. The
    // result joins the pair's place in CommonArea with the place of its mode byte in ScanBlock,
    // which are two separate areas.
    return priority == 0 ? Pair{kPriority1Pair, kPriority1Byte}
                         : Pair{kPriority2Pair, kPriority2Byte};
}

// ---- Texts.

bool CScanViewRules::IsSwitchOn(int bit) {
    // The -1 of a missing word has all its bits set, so it is raised to 0 first. The inverted
    // switches then read as on and the stop tone as off, the same as for a stored 0.
    const int word = std::max(Word(kSwitchWord), 0);
    const bool set = ((word >> bit) & 1) != 0;
    return bit == kScanStopToneBit ? set : !set;
}

int CScanViewRules::SwitchText(std::string& text, int bit) {
    const bool on = IsSwitchOn(bit);
    text = CLanguage::Instance().GetText(on ? kOnText : kOffText);
    return on ? 1 : 0;
}

// The result is 0 for an unset byte and the raw byte otherwise, even when that lies outside 1 to
// maximum and the text is blank. With maximum 100, a stored 120 gives an empty text and the result
// 120.
int CScanViewRules::GetPairText(std::string& text, std::size_t offset, int maximum) {
    const std::uint8_t value = PairByte(offset);
    if (value == kNone) {
        text = CLanguage::Instance().GetText(kNoneText);
        return 0;
    }
    text = value >= 1 && value <= maximum ? Number(value) : std::string();
    return value;
}

int CScanViewRules::GetPriority1ZoneText(std::string& text) {
    return GetPairText(text, kPriority1Pair, CZoneManage::GetMaxZoneCount());
}

int CScanViewRules::GetPriority1ChannelText(std::string& text) {
    return GetPairText(text, kPriority1Pair + 1, GetPriorityChannelMaximum());
}

// Searches the choices offered at this moment, not the whole vocabulary. If both priorities hold
// kPrioritySelected, that entry is not offered, so the result is -1 and the text is left alone;
// GetScanItemText would still name it.
int CScanViewRules::GetPriority1Text(std::string& text) {
    std::vector<int> texts;
    std::vector<int> values;
    GetPriority1Choices(texts, values);
    const int value = Byte(kPriority1Byte);
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (values[index] == value) {
            text = CLanguage::Instance().GetText(texts[index]);
            return texts[index];
        }
    }
    return -1;
}

int CScanViewRules::GetScanItemText(std::string& text, unsigned item) {
    const int index = static_cast<int>(item);
    switch (index) {
        case kItemPriority1:
            ChoiceText(text, kPriorityChoices, Byte(kPriority1Byte));
            return 0;
        case kItemPriority2:
            ChoiceText(text, kPriorityChoices, Byte(kPriority2Byte));
            return 0;
        case kItemRevert:
            ChoiceText(text, kRevertChoices, Byte(kRevertByte));
            return 0;
        case kItemScanType:
            ChoiceText(text, kScanTypeChoices, Byte(kScanTypeByte));
            return 0;
        case kItemPriority1Zone:
            return GetPriority1ZoneText(text);
        case kItemPriority1Channel:
            return GetPriority1ChannelText(text);
        case kItemPriority2Zone:
            return GetPairText(text, kPriority2Pair, CZoneManage::GetMaxZoneCount());
        case kItemPriority2Channel:
            return GetPairText(text, kPriority2Pair + 1, GetPriorityChannelMaximum());
        case kItemLookBackA:
        case kItemLookBackB: {
            const int word = Word(FindItem(kWordItems, kScanPage, index)->offset);
            const double seconds = word / kMillisecondsPerSecond;
            // The limits also catch a missing word: -1 becomes -0.001 s and shows as blank. A
            // stored 1250 becomes 1.25. The caller gets the raw milliseconds back either way.
            if (seconds >= kLookBackMinimum && seconds <= kLookBackMaximum) {
                std::array<char, 16> buffer{};
                std::snprintf(buffer.data(), buffer.size(), "%.2f", seconds);
                text = buffer.data();
                CCommon::LocalizeDecimalPoint(text);
            } else {
                text.clear();
            }
            return word;
        }
        default:
            // The word, level and switch items are left to GetItemText, which sends the items
            // handled above back here.
            return GetItemText(text, kScanPage, item);
    }
}

int CScanViewRules::GetVotingItemText(std::string& text, unsigned item) {
    return GetItemText(text, kVotingPage, item);
}

int CScanViewRules::GetSiteRoamingItemText(std::string& text, unsigned item) {
    return GetItemText(text, kSiteRoamingPage, item);
}

// The word, level and switch items of any page.
int CScanViewRules::GetItemText(std::string& text, int page, unsigned item) {
    const int index = static_cast<int>(item);
    // These must be exactly the items that GetScanItemText handles in its own cases. Its default
    // case calls this method, so an item sent there without a case would bounce between the two
    // without end.
    if (page == kScanPage && (index <= kItemPriority2Channel || index == kItemRevert ||
                              index == kItemScanType || index == kItemLookBackA ||
                              index == kItemLookBackB)) {
        return GetScanItemText(text, item);
    }
    if (const WordItem* word = FindItem(kWordItems, page, index)) {
        // The raw word is returned even when the text is blank, so a caller can tell an
        // out-of-range value from a missing word, which gives -1.
        const int value = Word(word->offset);
        text = value >= word->minimum && value <= word->maximum ? Number(value) : std::string();
        return value;
    }
    if (const LevelItem* level = FindItem(kLevelItems, page, index)) {
        const std::uint8_t value = Byte(level->offset);
        if (value == kNone) {
            text = CLanguage::Instance().GetText(kOffTimerText);
        } else if (value >= kLevelMinimum && value <= kLevelMaximum) {
            // The byte holds the size of a negative level, so a stored 90 within the limits shows
            // as -90.
            text = Number(-value);
        } else {
            text.clear();
        }
        return 0;
    }
    if (const SwitchItem* entry = FindItem(kSwitchItems, page, index)) {
        return SwitchText(text, entry->bit);
    }
    // For an item that none of the tables knows, the text stays as the caller passed it.
    return 0;
}

// ---- Choices.

int CScanViewRules::GetPriority1Choices(std::vector<int>& texts, std::vector<int>& values) {
    return GetScanChoices(kItemPriority1, texts, values);
}

// Fills two parallel lists and returns their length; an item without choices gives empty lists and
// 0. The offer depends on the stored priority modes, so the lists must be fetched again after
// either mode changes.
int CScanViewRules::GetScanChoices(unsigned item, std::vector<int>& texts,
                                   std::vector<int>& values) {
    texts.clear();
    values.clear();
    const auto add = [&](const ComboVocabularyEntry& entry) {
        texts.push_back(entry.textNumber);
        values.push_back(entry.value);
    };
    const std::uint8_t priority1 = Byte(kPriority1Byte);
    const std::uint8_t priority2 = Byte(kPriority2Byte);
    switch (static_cast<int>(item)) {
        case kItemPriority1:
        case kItemPriority2: {
            // Only one priority may be kPrioritySelected, so that entry disappears from one list
            // while the other priority holds it.
            const std::uint8_t other = item == kItemPriority1 ? priority2 : priority1;
            for (const ComboVocabularyEntry& entry : kPriorityChoices) {
                if (entry.value != kPrioritySelected || other != kPrioritySelected) {
                    add(entry);
                }
            }
            break;
        }
        case kItemRevert:
            for (const ComboVocabularyEntry& entry : kRevertChoices) {
                // Reverting to a priority channel makes sense only while that priority has a
                // channel of its own. With priority 1 fixed and priority 2 off, the offer is '0',
                // '2', '3', '4' and '5'.
                const bool withPriority1 = entry.value == '4' || entry.value == '5';
                const bool withPriority2 = entry.value == '6' || entry.value == '7';
                if ((!withPriority1 || !IsOffOrSelected(priority1)) &&
                    (!withPriority2 || !IsOffOrSelected(priority2))) {
                    add(entry);
                }
            }
            break;
        case kItemScanType:
            for (const ComboVocabularyEntry& entry : kScanTypeChoices) {
                if (entry.value != kScanTypeScanList ||
                    !IsScanListScanTypeWithheld()) {
                    add(entry);
                }
            }
            break;
        default:
            break;
    }
    return static_cast<int>(texts.size());
}

// ---- Enable and show rules.

bool CScanViewRules::IsChannelEnabledFor(int priority) {
    // With the fixed zone the mode alone decides, since the zone byte is written only together
    // with a channel; asking for it first would keep an unset pair closed for good. Without the
    // fixed zone, a zone must be chosen before its channel.
    const Pair pair = PairOf(priority);
    const std::uint8_t mode = Byte(pair.modeByte);
    if (IsPriorityZoneFixed() && (mode == kPriorityFixed || mode == kPriorityZone)) {
        return true;
    }
    return !IsOffOrSelected(mode) && PairByte(pair.offset) != kNone;
}

bool CScanViewRules::IsPriority1ChannelEnabled() {
    return IsChannelEnabledFor(0);
}

bool CScanViewRules::IsPriority2ChannelEnabled() {
    return IsChannelEnabledFor(1);
}

// Answers from the stored bytes at each call, so a change of a priority mode or a level shows up
// the next time it is asked. Items and pages that no rule names are enabled.
bool CScanViewRules::IsItemEnabled(int page, unsigned item) {
    const int index = static_cast<int>(item);
    const bool option = IsPriorityZoneFixed();
    const bool otherRadio = CRadioModel::Instance().GetRadioType() != kServedRadioType;
    const std::uint8_t priority1 = Byte(kPriority1Byte);
    const std::uint8_t priority2 = Byte(kPriority2Byte);
    if (page == kScanPage) {
        switch (index) {
            case kItemPriority1Zone:
                return !IsOffOrSelected(priority1) && !option;
            case kItemPriority1Channel:
                return IsPriority1ChannelEnabled();
            case kItemPriority2Zone:
                return !IsOffOrSelected(priority2) && !option;
            case kItemPriority2Channel:
                return IsPriority2ChannelEnabled();
            case kItemLookBackA:
            case kItemLookBackB:
            case 13:
                // The look-back times and item 13 follow priority 1 alone; priority 2 opens only
                // item 14.
                return priority1 != kNone;
            case 14:
                return priority2 != kNone;
            case kItemScanType:
            case 12:
                return !option;
            case 15:
                return otherRadio;
            default:
                return true;
        }
    }
    if (page == kVotingPage || page == kSiteRoamingPage) {
        // The offset of the page's quick level as in kLevelItems; quick + 1 is the standard level,
        // so the two are bytes 22 and 23 or 38 and 39.
        const std::size_t quick = page == kVotingPage ? 22 : 38;
        if (index == kItemLinkDelay) {
            // Closed only when the quick level is set and the standard level is off. With both
            // off, the item stays open.
            return !(Byte(quick + 1) == kNone && Byte(quick) != kNone);
        }
        if ((page == kVotingPage && index == 5) || (page == kSiteRoamingPage && index == 6)) {
            return otherRadio;
        }
    }
    return true;
}

// Visibility goes by item number alone, whatever is stored. Hidden rows keep their places in
// kScanRows, because removing one would shift the numbers of the items behind it.
int CScanViewRules::GetItemShowCmd(int page, unsigned item) {
    static constexpr std::array<int, 8> kHiddenScanItems{1, 2, 4, 5, 11, 12, 14, 15};
    const bool hidden = page == kScanPage &&
                        std::find(kHiddenScanItems.begin(), kHiddenScanItems.end(),
                                  static_cast<int>(item)) != kHiddenScanItems.end();
    return hidden ? kHide : kShow;
}

SettingItemDesc* CScanViewRules::GetItemDesc(SettingItemDesc* desc, int page, int item) {
    // A null desc or an item outside the page returns desc untouched, so the returned pointer does
    // not tell whether a row was found.
    const std::span<const SettingItemDesc> rows = PageRows(page);
    if (desc == nullptr || item < 0 || static_cast<std::size_t>(item) >= rows.size()) {
        return desc;
    }
    *desc = rows[static_cast<std::size_t>(item)];
    if (page == kScanPage && !IsPriorityZoneFixed() &&
        (item == kItemPriority1Channel || item == kItemPriority2Channel)) {
        // The texts in the table name the whole pair, which fits while the zone is fixed. With a
        // zone item of its own beside it, the channel item drops that text.
        desc->textNumber = 0;
    }
    return desc;
}

// ---- Priority modes and channels.

void CScanViewRules::SetPriority1(int value) {
    // Stored first, because the corrections below read the new mode back. Turning priority 1 off
    // or to selected takes away its channel, so a revert of '4' or '5' falls back to '0'.
    SetByte(kPriority1Byte, static_cast<std::uint8_t>(value));
    if (IsOffOrSelected(Byte(kPriority1Byte))) {
        const std::uint8_t revert = Byte(kRevertByte);
        if (revert == '4' || revert == '5') {
            SetByte(kRevertByte, '0');
        }
    }
    // The newest choice wins: priority 2 gives up kPrioritySelected. Its revert values '6' and '7'
    // need no check here, as they are not offered with a selected priority 2 either.
    if (Byte(kPriority1Byte) == kPrioritySelected && Byte(kPriority2Byte) == kPrioritySelected) {
        SetByte(kPriority2Byte, kNone);
    }
}

// Takes a zone index from 0. Presence is tested first, so the kind and subtype are asked only of a
// zone that exists.
bool CScanViewRules::IsPriorityZoneUsable(int zone) {
    const CZoneManage& zones = Zones();
    return zones.IsZonePresent(zone) && zones.GetZoneKind(zone) == CZoneManage::kKindConv &&
           !zones.HasConvZoneSubtype(zone);
}

// Takes a channel index from 0, or kNone to clear, and stores it counted from 1. With the fixed
// zone, index 4 leaves the pair as 1, 5. A refused channel changes neither byte.
bool CScanViewRules::SetPriorityChannel(int priority, unsigned channelIndex) {
    const Pair pair = PairOf(priority);
    const bool fixed = IsPriorityZoneFixed();
    if (channelIndex == kNone) {
        // With the fixed zone both bytes are cleared together, so the pair is either complete or
        // unset. A zone chosen by the user is kept.
        if (fixed) {
            SetPairByte(pair.offset, kNone);
        }
        SetPairByte(pair.offset + 1, kNone);
        return true;
    }
    const int channel = static_cast<int>(channelIndex);
    // The stored zone counts from 1, so a stored 0 becomes -1 and is refused by the check below.
    const int zone = fixed ? 0 : PairByte(pair.offset) - 1;
    if (zone < 0 || !IsPriorityZoneUsable(zone) || !Zones().IsChannelPresent(zone, channel)) {
        return false;
    }
    if (fixed) {
        SetPairByte(pair.offset, 1);
    }
    SetPairByte(pair.offset + 1, static_cast<std::uint8_t>(channel + 1));
    return true;
}

bool CScanViewRules::SetPriority1Channel(unsigned channelIndex) {
    return SetPriorityChannel(0, channelIndex);
}

bool CScanViewRules::SetPriority2Channel(unsigned channelIndex) {
    return SetPriorityChannel(1, channelIndex);
}

// Stores a typed channel number counted from 1, or clears the channel for an empty or off text.
// The parameter listed holds the texts the channel list shows; it is consulted only while the zone
// is fixed.
bool CScanViewRules::SetPriorityChannelText(int priority, const std::string& text,
                                            const std::vector<std::string>& listed) {
    const Pair pair = PairOf(priority);
    const bool fixed = IsPriorityZoneFixed();
    if (IsNoneText(text)) {
        SetPairByte(pair.offset + 1, kNone);
        if (fixed) {
            SetPairByte(pair.offset, kNone);
        }
        return true;
    }
    std::string clamped = text;
    const int number = CCommon::ClampIntText(clamped, GetPriorityChannelMaximum(), 1, 1);
    const int channel = number - 1;
    if (fixed) {
        if (!Zones().IsZonePresent(0)) {
            return false;
        }
        // Being present in the zone is not enough: GetPriorityChannelList leaves some present
        // channels out, and a typed number must not bring them in.
        const bool offered = std::find(listed.begin(), listed.end(), clamped) != listed.end();
        if (!offered || !IsPriorityZoneUsable(0) || !Zones().IsChannelPresent(0, channel)) {
            // On refusal a pair without a channel also loses its zone byte, so no zone is left
            // standing alone; a pair that already has a channel keeps it.
            if (PairByte(pair.offset + 1) == kNone) {
                SetPairByte(pair.offset, kNone);
            }
            return false;
        }
        SetPairByte(pair.offset, 1);
        SetPairByte(pair.offset + 1, static_cast<std::uint8_t>(number));
        return true;
    }
    const int zone = PairByte(pair.offset) - 1;
    if (zone < 0 || !IsPriorityZoneUsable(zone) || !Zones().IsChannelPresent(zone, channel)) {
        return false;
    }
    SetPairByte(pair.offset + 1, static_cast<std::uint8_t>(number));
    return true;
}

bool CScanViewRules::SetPriority1ChannelText(const std::string& text,
                                             const std::vector<std::string>& listed) {
    return SetPriorityChannelText(0, text, listed);
}

bool CScanViewRules::SetPriority2ChannelText(const std::string& text,
                                             const std::vector<std::string>& listed) {
    return SetPriorityChannelText(1, text, listed);
}

// Takes a zone index from 0 and stores it plus 1. Clearing the zone clears the channel too, as a
// channel number means nothing without its zone.
bool CScanViewRules::StorePriorityZone(int priority, int zone) {
    const Pair pair = PairOf(priority);
    if (zone == kNone) {
        SetPairByte(pair.offset, kNone);
        SetPairByte(pair.offset + 1, kNone);
        return true;
    }
    if (!IsPriorityZoneUsable(zone)) {
        return false;
    }
    SetPairByte(pair.offset, static_cast<std::uint8_t>(zone + 1));
    return true;
}

bool CScanViewRules::SetPriorityZoneText(int priority, const std::string& text) {
    if (IsNoneText(text)) {
        return StorePriorityZone(priority, kNone);
    }
    std::string clamped = text;
    const int number = CCommon::ClampIntText(clamped, CZoneManage::GetMaxZoneCount(), 1, 1);
    // The typed number counts from 1 and StorePriorityZone takes an index, so 3 is passed on as 2.
    return StorePriorityZone(priority, number - 1);
}

void CScanViewRules::GetPriorityChannelList(int priority, std::vector<std::string>& texts,
                                            std::vector<int>& values) {
    // The off entry comes first and is there even when the zone does not exist, so the list is
    // never empty. In the other entries the text counts from 1 and the value from 0: channel 7 has
    // the value 6.
    texts = {CLanguage::Instance().GetText(kNoneText)};
    values = {kNone};
    const CZoneManage& zones = Zones();
    const bool fixed = IsPriorityZoneFixed();
    const int zone = fixed ? 0 : PairByte(PairOf(priority).offset) - 1;
    if (zone < 0 || !zones.IsZonePresent(zone)) {
        return;
    }
    // The fixed zone is searched for 100 channels, a zone chosen by the user for 250.
    const int limit = fixed ? kChannelListLimit : kZoneChannelLimit;
    CZoneManage& editable = Zones();
    for (int channel = 0; channel < limit; ++channel) {
        if (!zones.IsChannelPresent(zone, channel)) {
            continue;
        }
        if (fixed && zones.GetZoneKind(zone) == CZoneManage::kKindConv) {
            const auto record = editable.GetChannelRecord(zone, channel);
            // The size test must come first, as the mode word is read from the record. In the
            // fixed zone, a channel whose two lowest mode bits are not both 0 is left out; a mode
            // word of 4 passes and 5 does not.
            if (record.size() < CZoneManage::kConvRecordSize ||
                (byteorder::ReadLe16(record, CZoneManage::kChannelModeWord) & 0x3) != 0) {
                continue;
            }
        }
        texts.push_back(Number(channel + 1));
        values.push_back(channel);
    }
}

void CScanViewRules::GetPriorityZoneList(std::vector<std::string>& texts,
                                         std::vector<int>& values) {
    texts = {CLanguage::Instance().GetText(kNoneText)};
    values = {kNone};
    for (int zone = 0; zone < CZoneManage::GetMaxZoneCount(); ++zone) {
        if (IsPriorityZoneUsable(zone)) {
            texts.push_back(Number(zone + 1));
            values.push_back(zone);
        }
    }
}

// ---- Stores of the screen's items.

bool CScanViewRules::StoreComboChoice(int item, int value) {
    switch (item) {
        case kItemPriority1:
            SetPriority1(value);
            return true;
        case kItemPriority2: {
            SetByte(kPriority2Byte, static_cast<std::uint8_t>(value));
            const std::uint8_t revert = Byte(kRevertByte);
            // The same correction as in SetPriority1 for the other pair: '6' and '7' need a
            // priority 2 with a channel of its own.
            if (IsOffOrSelected(Byte(kPriority2Byte)) && (revert == '6' || revert == '7')) {
                SetByte(kRevertByte, '0');
            }
            return true;
        }
        case kItemPriority1Zone:
            return StorePriorityZone(0, value);
        case kItemPriority2Zone:
            return StorePriorityZone(1, value);
        case kItemPriority1Channel:
            return SetPriority1Channel(static_cast<unsigned>(value));
        case kItemPriority2Channel:
            return SetPriority2Channel(static_cast<unsigned>(value));
        case kItemRevert:
            SetByte(kRevertByte, static_cast<std::uint8_t>(value));
            return true;
        case kItemScanType:
            SetByte(kScanTypeByte, static_cast<std::uint8_t>(value));
            return true;
        default:
            return false;
    }
}

// Stores typed text and returns false when it is refused or the item takes no text, as with check
// boxes and the mode, revert and scan type items. listedChannels matters only for the two channel
// items.
bool CScanViewRules::CommitItem(int item, int page, const std::string& text,
                                const std::vector<std::string>& listedChannels) {
    if (page == kScanPage) {
        switch (item) {
            case kItemPriority1Zone:
                return SetPriorityZoneText(0, text);
            case kItemPriority2Zone:
                return SetPriorityZoneText(1, text);
            case kItemPriority1Channel:
                return SetPriority1ChannelText(text, listedChannels);
            case kItemPriority2Channel:
                return SetPriority2ChannelText(text, listedChannels);
            case kItemLookBackA:
            // Handled before the general word items because the text is in seconds and the table
            // counts milliseconds; read there, 1.25 would be taken as a number of milliseconds.
            case kItemLookBackB: {
                std::string seconds = text;
                const double value =
                    text.empty() ? kLookBackMinimum
                                 : CCommon::ClampFloatText(seconds, kLookBackMaximum,
                                                           kLookBackMinimum, kLookBackStep);
                // Adding 0.5 before the floor rounds to the nearest millisecond, so a product that
                // lands just below a whole number is not cut down by one. A typed 1.25 stores
                // 1250, an empty text 500.
                SetWord(FindItem(kWordItems, page, item)->offset,
                        static_cast<int>(std::floor(value * kMillisecondsPerSecond + 0.5)));
                return true;
            }
            default:
                break;
        }
    }
    if (const WordItem* word = FindItem(kWordItems, page, item)) {
        std::string clamped = text;
        const int value = text.empty() ? word->minimum
                                       : CCommon::ClampIntText(clamped, word->maximum,
                                                               word->minimum, word->step);
        SetWord(word->offset, value);
        return true;
    }
    if (FindItem(kLevelItems, page, item) != nullptr) {
        CommitLevel(page, item, text);
        return true;
    }
    return false;
}

// A typed level: 0 or empty is OFF; a negative number counts by its size.
void CScanViewRules::CommitLevel(int page, int item, const std::string& text) {
    // The sign is dropped because the byte holds only the size: 90 and -90 give the same level.
    // The lookup below is not tested for null, so the page and item must be in kLevelItems, as
    // CommitItem makes sure.
    const int typed = std::abs(ParsedInt(text));
    int value = kNone;
    if (typed != 0) {
        std::string clamped = Number(typed);
        value = CCommon::ClampIntText(clamped, kLevelMaximum, kLevelMinimum, kLevelStep);
    }
    const std::size_t offset = FindItem(kLevelItems, page, item)->offset;
    // Site roaming has a third level and its own chain of corrections, so SetSiteRoamingLevel does
    // the storing there. The voting page stores first and then lets the standard level follow.
    if (page == kSiteRoamingPage) {
        SetSiteRoamingLevel(item, value);
        return;
    }
    SetByte(offset, static_cast<std::uint8_t>(value));
    // Run after either voting level is stored, since a new quick level can overtake a standard
    // level that was valid before.
    ReapplyStandardVoteLevel();
}

// The standard vote level stays weaker than the quick one.
void CScanViewRules::ReapplyStandardVoteLevel() {
    const std::uint8_t quick = Byte(FindItem(kLevelItems, kVotingPage, kItemQuickLevel)->offset);
    const std::size_t offset = FindItem(kLevelItems, kVotingPage, kItemStandardLevel)->offset;
    const std::uint8_t standard = Byte(offset);
    // Off stays off, whatever the quick level is.
    if (standard == kNone) {
        return;
    }
    if (quick == kNone) {
        SetByte(offset, static_cast<std::uint8_t>(
                            std::clamp<int>(standard, kLevelMinimum, kLevelMaximum)));
    } else if (quick >= kLevelMaximum) {
        // Nothing weaker than the maximum can be stored, so the standard level goes off. This case
        // has to come before the clamp, whose lower bound would otherwise lie above its upper one.
        SetByte(offset, kNone);
    } else {
        // A level that is already weak enough is kept. With quick 90 and standard 80, and room
        // left below the maximum, standard becomes 90 + kLevelStep.
        SetByte(offset, static_cast<std::uint8_t>(
                            std::clamp<int>(standard, quick + kLevelStep, kLevelMaximum)));
    }
}

// Corrections run one way, from quick to standard to resume, and end there, so the recursion is at
// most three calls deep. Each level is stored before the next call, because that call reads it
// back. A value of kNone is compared like any other number below, so its numeric place against the
// levels matters.
void CScanViewRules::SetSiteRoamingLevel(int item, int value) {
    const std::size_t quickByte = FindItem(kLevelItems, kSiteRoamingPage, kItemQuickLevel)->offset;
    const std::size_t standardByte =
        FindItem(kLevelItems, kSiteRoamingPage, kItemStandardLevel)->offset;
    const std::size_t resumeByte =
        FindItem(kLevelItems, kSiteRoamingPage, kItemResumeLevel)->offset;
    const auto store = [](std::size_t offset, int level) {
        SetByte(offset, static_cast<std::uint8_t>(level));
    };
    switch (item) {
        case kItemQuickLevel:
            store(quickByte, value);
            // The standard level is stored again with its own present value, which moves it only
            // if the new quick level has caught up with it.
            SetSiteRoamingLevel(kItemStandardLevel, Byte(standardByte));
            return;
        case kItemStandardLevel: {
            const int quick = Byte(quickByte);
            // The value stands when quick is off or smaller. Otherwise it moves one step past
            // quick, or goes off when quick leaves no room: with quick 90 and value 85, standard
            // becomes 90 + kLevelStep if 90 is below the maximum.
            if (quick == kNone || quick < value) {
                store(standardByte, value);
            } else {
                store(standardByte, quick >= kLevelMaximum ? kNone : quick + kLevelStep);
            }
            SetSiteRoamingLevel(kItemResumeLevel, Byte(resumeByte));
            return;
        }
        case kItemResumeLevel: {
            const int quick = Byte(quickByte);
            const int standard = Byte(standardByte);
            // Resume needs another level to lie beyond and room to do so. With both others off, or
            // one of them at the maximum, it is switched off whatever value was asked for.
            if ((quick == kNone && standard == kNone) || quick == kLevelMaximum ||
                standard == kLevelMaximum) {
                store(resumeByte, kNone);
                return;
            }
            // Holds the larger stored number, which is the weaker of the two signals. An off level
            // is skipped so that kNone does not count as a level.
            int strongest = 0;
            for (const int level : {quick, standard}) {
                if (level != kNone) {
                    strongest = std::max(strongest, level);
                }
            }
            // Resume must lie beyond both others. With quick 80 and standard 90, a value of 85
            // becomes 90 + kLevelStep, while a value above 90 is kept.
            store(resumeByte, value > strongest ? value : strongest + kLevelStep);
            return;
        }
        default:
            return;
    }
}

// Gives the lowest and highest stored number that SetSiteRoamingLevel would accept for the item,
// so the two must change together. The min calls keep the lower end from passing the upper one.
std::pair<int, int> CScanViewRules::GetSiteRoamingLevelRange(int item) {
    const int quick = Byte(FindItem(kLevelItems, kSiteRoamingPage, kItemQuickLevel)->offset);
    const int standard = Byte(FindItem(kLevelItems, kSiteRoamingPage, kItemStandardLevel)->offset);
    switch (item) {
        case kItemQuickLevel:
            return {kLevelMinimum, kLevelMaximum};
        case kItemStandardLevel:
            if (quick == kNone) {
                return {kLevelMinimum, kLevelMaximum};
            }
            return {std::min(quick + kLevelStep, kLevelMaximum), kLevelMaximum};
        case kItemResumeLevel: {
            if ((quick == kNone && standard == kNone) || quick == kLevelMaximum ||
                standard == kLevelMaximum) {
                // No level is free here, so the range shrinks to a single number;
                // SetSiteRoamingLevel stores kNone in this case anyway.
                return {kLevelMaximum, kLevelMaximum};
            }
            const int strongest = std::max(quick == kNone ? 0 : quick,
                                           standard == kNone ? 0 : standard);
            return {std::min(strongest + kLevelStep, kLevelMaximum), kLevelMaximum};
        }
        default:
            return {kLevelMinimum, kLevelMaximum};
    }
}

void CScanViewRules::SetSwitch(int page, int item, bool checked) {
    const SwitchItem* entry = FindItem(kSwitchItems, page, item);
    const int word = Word(kSwitchWord);
    // Both unknown items and a missing switch word end here. A -1 taken on as a word would turn
    // into one with every bit set.
    if (entry == nullptr || word < 0) {
        return;
    }
    // The reverse of IsSwitchOn. Ticking item 13 (bit 3) clears 0x0008, while ticking item 20 (bit
    // 7) sets 0x0080; the other bits of the word are kept.
    const bool set = entry->bit == kScanStopToneBit ? checked : !checked;
    const int mask = 1 << entry->bit;
    SetWord(kSwitchWord, set ? (word | mask) : (word & ~mask));
}

void CScanViewRules::SpinItem(int page, int item, int direction) {
    if (const WordItem* word = FindItem(kWordItems, page, item)) {
        // Steps the stored number, not the shown text, so the look-back items move by 50 ms, which
        // shows as 0.05 s.
        SetWord(word->offset, CCommon::SpinValue(Word(word->offset), word->maximum,
                                                 word->minimum, word->step, direction));
        return;
    }
    const LevelItem* level = FindItem(kLevelItems, page, item);
    if (level == nullptr) {
        return;
    }
    // The range starts as the full one and is narrowed for a level that must stay weaker than
    // another, so the arrows do not offer numbers the store would move again.
    std::pair<int, int> range{kLevelMinimum, kLevelMaximum};
    if (page == kSiteRoamingPage) {
        range = GetSiteRoamingLevelRange(item);
    } else if (item == kItemStandardLevel) {
        const int quick = Byte(FindItem(kLevelItems, page, kItemQuickLevel)->offset);
        range = {quick == kNone ? kLevelMinimum : std::min(quick + kLevelStep, kLevelMaximum),
                 kLevelMaximum};
    }
    // The up arrow raises the level in dBm: the stored number falls.
    const int next = CCommon::SpinValueWithSpecial(Byte(level->offset), range.second, range.first,
                                                   kLevelStep, kNone, -direction);
    // The same two store paths as in CommitLevel, so a spun level pulls its dependent levels along
    // just as a typed one does.
    if (page == kSiteRoamingPage) {
        SetSiteRoamingLevel(item, next);
        return;
    }
    SetByte(level->offset, static_cast<std::uint8_t>(next));
    ReapplyStandardVoteLevel();
}
