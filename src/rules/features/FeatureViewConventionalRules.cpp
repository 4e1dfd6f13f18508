/*
 * Turns the conventional-mode settings in radio memory into numbered rows of texts, choices and
 * states, and writes edits back. The row number ties it together: it is the position in kRows and
 * selects the case in the text, enable and commit methods. List rows share one vocabulary, so the
 * text shown is found by looking up the stored value among the choices, and check boxes go through
 * a table that says where and how their state is kept. Some settings live in two places, and the
 * commit methods must write both copies together.
 */
#include "rules/features/FeatureViewConventionalRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <span>

#include "core/Common.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/features/FeatureViewRulesFields.h"
#include "rules/keys_scan_alerts/ScanViewRules.h"

using namespace feature_fields;

namespace {

using K = ItemKind;

constexpr std::size_t kEntrySize = 2;
constexpr std::uint16_t kUnsetEntry = 0xFFFF;
constexpr std::uint8_t kUnset = 0xFF;
// The character '0', not the number 0, marks "on" in the byte-sized switches; CommitCheck writes
// 0xFF for "off".
constexpr std::uint8_t kCharZero = '0';

// FeatureBlock.
constexpr std::size_t kSecondPttTime2 = 136;
constexpr std::size_t kSecondChannelDisplay = 137;
constexpr std::size_t kChannelOption = 138;
constexpr std::size_t kSecondPttTime = 139;
constexpr std::size_t kVoxDelayWord = 112;
constexpr std::size_t kProceedDelayWord = 118;
constexpr std::size_t kCarrierSenseSkip = 126;
constexpr std::size_t kWord140 = 140;
constexpr std::size_t kWord142 = 142;
constexpr std::uint16_t kProceedToneBit = 1u << 0;
constexpr std::uint16_t kPttReleaseToneBit = 1u << 1;
constexpr std::uint16_t kTxInhibitBit = 1u << 7;
// Same mask as kTxInhibitBit but used in word 142, so the two don't collide.
constexpr std::uint16_t kSecondPttBeepCopyBit = 1u << 7;
// CommonArea.
constexpr std::size_t kVoxFunction = 0x403;
constexpr std::size_t kVoxGain = 0x404;
constexpr std::size_t kPttHold = 0x405;
constexpr std::size_t kFlags = 0x449;
constexpr std::uint8_t kSecondPttBeepBit = 1u << 4;
constexpr std::uint8_t kSecondPttScanBit = 1u << 7;
constexpr std::size_t kSecondChannelSet = 0x452;
constexpr std::size_t kSecondChannel = 0x453;
constexpr std::size_t kSecondPttTimeCopy = 0x454;
// KeyBlock: a copy of the second channel pair.
constexpr std::size_t kKeySecondChannelSet = 10;
constexpr std::size_t kKeySecondChannel = 11;

constexpr int kOffText = 10029001;
constexpr int kCheckedText = 10029013;
constexpr int kUncheckedText = 10029014;
constexpr int kImmediateText = 10107636;
constexpr int kDisplayOffText = 10107637;
constexpr int kDisplayOneText = 10107638;
constexpr int kDisplayTwoText = 10107639;

constexpr std::array<int, 6> kVoxDelays{300, 500, 1000, 1500, 2000, 3000};
// Stored bytes, parallel to kSecondPttNumbers below. The choice 2 is stored as 0xFF, so the byte
// can't be shown as a number directly.
constexpr std::uint8_t kSecondPttTimes[] = {0, 1, 0xFF, 5, 10};
constexpr int kSecondPttNumbers[] = {0, 1, 2, 5, 10};
constexpr int kCarrierSenseStepSeconds = 10;
constexpr int kVoxGainMaximum = 10;
constexpr int kProceedDelayMaximum = 6000;
constexpr int kCarrierSenseMaximum = 30;
constexpr int kFirstModelChannels = 30;
constexpr int kLargeChannelRange = 100;
constexpr int kChannelRange = 250;
constexpr bool kHasLargeChannelRange = false;

using item_table::Check;
using item_table::Group;
using item_table::Row;

std::span<std::uint8_t> Keys() {
    return CMemory::Instance().Sections().KeyBlock;
}

// A block too short for the offset drops the write silently, so the caller gets no sign that
// nothing was stored.
void SetCommonByte(std::size_t offset, std::uint8_t value) {
    const auto area = Common();
    if (offset < area.size()) {
        area[offset] = value;
    }
}

// Works on a copy, so the caller's text stays as it was typed. CommitEdit uses the result only to
// see whether the number is 0.
int ParseNumber(const std::string& text) {
    std::string copy = text;
    return CCommon::ClampIntText(copy, -1, 0, 1);
}

int Clamp(const std::string& text, int maximum, int minimum) {
    std::string copy = text;
    return CCommon::ClampIntText(copy, maximum, minimum, 1);
}

// One decimal is enough for the delays in use: 300 gives "0.3" and 1500 gives "1.5".
std::string Seconds(int milliseconds) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", milliseconds / 1000.0);
    return buffer;
}

// Builds the row's choices anew and searches them for the stored value. A value outside the list
// gives an empty text, which shows as a blank and not as a wrong choice.
std::string ListTextOf(int row, int value) {
    std::vector<std::string> texts;
    std::vector<int> values;
    CFeatureViewConventionalRules::GetChoices(row, texts, values);
    const auto found = std::ranges::find(values, value);
    return found == values.end() ? std::string()
                                 : texts[static_cast<std::size_t>(found - values.begin())];
}

// Which check box keeps its state where.
struct ConventionalCheck {
    int row;
    bool inCommonArea;
    std::size_t offset;
    std::uint16_t mask;  // 0: a byte that is '0' when on
    bool setIsOn;
};
// The row numbers are positions in kRows, so inserting a row there shifts the entries here. With
// setIsOn false a clear bit means checked: row 11 is on while bit 4 of the flags is clear, whereas
// row 12 is on while bit 7 is set.
constexpr std::array<ConventionalCheck, 7> kChecks{{
    {1, true, kVoxFunction, 0, false},
    {4, false, kWord140, kTxInhibitBit, false},
    {6, true, kPttHold, 0, false},
    {11, true, kFlags, kSecondPttBeepBit, false},
    {12, true, kFlags, kSecondPttScanBit, true},
    {15, false, kWord140, kPttReleaseToneBit, false},
    {17, false, kWord140, kProceedToneBit, false},
}};

// Null means the row is not a check box. GetItemText and CommitCheck both rely on that to tell the
// two kinds of row apart.
const ConventionalCheck* FindCheck(int row) {
    const auto found = std::ranges::find(kChecks, row, &ConventionalCheck::row);
    return found == kChecks.end() ? nullptr : &*found;
}

bool IsOn(const ConventionalCheck& check) {
    if (check.mask == 0) {
        return CommonByte(check.offset) == kCharZero;
    }
    // The helper for words reports a clear bit, so its answer is negated to match the byte case
    // before it is compared with setIsOn.
    const bool set = check.inCommonArea ? (CommonByte(check.offset) & check.mask) != 0
                                        : !IsWordBitClear(check.offset, check.mask);
    return set == check.setIsOn;
}

}  // namespace

// The order is part of the contract: row 1 here is row 1 in kChecks. Groups take a number too, so
// they count when positions are worked out.
const std::array<SettingItemDesc, CFeatureViewConventionalRules::kRowCount>
    CFeatureViewConventionalRules::kRows{{
        Group(1237, 10044004),
        Check(1101, 10044201),
        Row(1203, 1267, 1268, 10044202, K::EditWithSpin),
        Row(1269, 2275, 0, 10044203, K::Combo),
        Check(1197, 10044206),
        Group(1238, 10044601),
        Check(1103, 10044602),
        Group(1241, 10044604),
        Row(1270, 2276, 0, 10044605, K::ComboOrText),
        Row(1271, 2277, 0, 10044606, K::Combo),
        Row(1272, 2278, 0, 10044609, K::Combo),
        Check(1198, 10044607),
        Check(1199, 10044610),
        Row(1273, 2279, 0, 10044009, K::Combo),
        Group(1239, 10044008),
        Check(1240, 10044001),
        Group(1301, 10042020),
        Check(1042, 10042022),
        Row(1253, 1061, 1111, 10042023, K::EditWithSpin),
        Row(1532, 1533, 1534, 10044007, K::EditWithSpin),
        Group(1242, 10044608),
        Row(1445, 1672, 0, 10081505, K::Combo),
        Row(1447, 1514, 0, 10081020, K::ComboOrText),
    }};

// Entries are two bytes each, so index 3 starts at byte 6 and needs a block of at least 8. An
// index out of range or a short block counts as not set.
bool CFeatureViewConventionalRules::IsListEntrySet(int index) {
    if (index < 0 || index >= kListEntryCount) {
        return false;
    }
    const std::span<const std::uint8_t> list = CMemory::Instance().Sections().EncryptionKeyIdBlock;
    const std::size_t offset = static_cast<std::size_t>(index) * kEntrySize;
    return list.size() >= offset + kEntrySize && byteorder::ReadLe16(list, offset) != kUnsetEntry;
}

// A byte outside the five allowed ones is replaced by 0, the immediate choice, and false tells the
// caller that the value was changed. 0xFF is valid here because it stands for 2.
bool CFeatureViewConventionalRules::ValidateSecondPttTime(std::uint8_t& value) {
    if (std::ranges::find(kSecondPttTimes, value) != std::end(kSecondPttTimes)) {
        return true;
    }
    value = kSecondPttTimes[0];
    return false;
}

// The values are what CommitCombo stores, at the same positions as the texts. A row without a list
// returns -1, and both vectors are cleared even then.
int CFeatureViewConventionalRules::GetChoices(int row, std::vector<std::string>& texts,
                                              std::vector<int>& values) {
    texts.clear();
    values.clear();
    switch (row) {
        case kVoxDelayRow:
            for (const int delay : kVoxDelays) {
                texts.push_back(Seconds(delay));
                values.push_back(delay);
            }
            break;
        case kSecondPttTimeRow:
            for (std::size_t i = 0; i < std::size(kSecondPttTimes); ++i) {
                // Only the first entry is a word; the others show their number from the parallel
                // table, so the stored 0xFF appears as "2".
                texts.push_back(i == 0 ? Text(kImmediateText) : std::to_string(kSecondPttNumbers[i]));
                values.push_back(kSecondPttTimes[i]);
            }
            break;
        case kSecondPttTime2Row:
            // Here 0xFF means immediate, unlike in the list above, where it means 2 and immediate
            // is 0.
            texts = {Text(kImmediateText), "1"};
            values = {kUnset, 1};
            break;
        case kSecondChannelDisplayRow:
            texts = {Text(kDisplayOffText), Text(kDisplayOneText), Text(kDisplayTwoText)};
            values = {kUnset, 1, 2};
            break;
        case kPriority1Row: {
            std::vector<int> numbers;
            // The scan rules supply text numbers together with the stored values, so only the
            // texts have to be looked up here.
            CScanViewRules::GetPriority1Choices(numbers, values);
            for (const int number : numbers) {
                texts.push_back(Text(number));
            }
            break;
        }
        default:
            return -1;
    }
    return static_cast<int>(texts.size());
}

// The result matters for check boxes only, 1 for on and 0 for off. Other rows return 0 whatever
// their text, and a stored value out of range leaves the text empty.
int CFeatureViewConventionalRules::GetItemText(std::string& text, int row) {
    text.clear();
    if (const ConventionalCheck* check = FindCheck(row)) {
        const bool on = IsOn(*check);
        text = Text(on ? kCheckedText : kUncheckedText);
        return on ? 1 : 0;
    }
    switch (row) {
        case kVoxGainRow: {
            const int gain = CommonByte(kVoxGain);
            if (gain >= 1 && gain <= kVoxGainMaximum) {
                text = std::to_string(gain);
            }
            break;
        }
        case kVoxDelayRow:
            text = ListTextOf(row, FeatureWord(kVoxDelayWord));
            break;
        case kSecondChannelRow: {
            // Half a pair is no channel either.
            const int channel = CommonByte(kSecondChannel);
            const bool off = channel == kUnset || CommonByte(kSecondChannelSet) == kUnset;
            text = off ? Text(kOffText) : std::to_string(channel);
            break;
        }
        case kSecondPttTimeRow:
            text = ListTextOf(row, FeatureByte(kSecondPttTime));
            break;
        case kSecondPttTime2Row:
            text = ListTextOf(row, FeatureByte(kSecondPttTime2));
            break;
        case kSecondChannelDisplayRow:
            text = ListTextOf(row, FeatureByte(kSecondChannelDisplay));
            break;
        case kProceedDelayRow: {
            const int delay = FeatureWord(kProceedDelayWord);
            // Values over 6000, such as 0xFFFF in an unset word, are left blank.
            if (delay <= kProceedDelayMaximum) {
                text = std::to_string(delay);
            }
            break;
        }
        case kCarrierSenseRow: {
            const int skip = FeatureByte(kCarrierSenseSkip);
            if (skip == kUnset) {
                text = Text(kOffText);
            } else if (skip >= 1 && skip <= kCarrierSenseMaximum) {
                // Stored in steps of ten seconds: 3 shows as "30" and 30 as "300". 0 and 31 to 254
                // have no text.
                text = std::to_string(skip * kCarrierSenseStepSeconds);
            }
            break;
        }
        case kPriority1Row:
            CScanViewRules::GetPriority1Text(text);
            break;
        case kPriority1ChannelRow:
            CScanViewRules::GetPriority1ChannelText(text);
            break;
        default:
            break;
    }
    return 0;
}

bool CFeatureViewConventionalRules::IsItemEnabled(int row) {
    switch (row) {
        case kProceedDelayRow:
            // The delay can be edited only while the tone's check box is on, which is the state
            // with the bit clear.
            return IsWordBitClear(kWord140, kProceedToneBit);
        case kCarrierSenseRow:
            return CRadioModel::Instance().IsFirstModel();
        case kPriority1ChannelRow:
            return CScanViewRules::IsPriority1ChannelEnabled();
        default:
            return true;
    }
}

bool CFeatureViewConventionalRules::IsItemShown(int row) {
    return row != kTxInhibitRow && row != kProceedDelayRow && row != kCarrierSenseRow;
}

bool CFeatureViewConventionalRules::IsSecondPttScanOn() {
    return (CommonByte(kFlags) & kSecondPttScanBit) != 0;
}

bool CFeatureViewConventionalRules::IsSecondChannelDisplayOn() {
    return FeatureByte(kSecondChannelDisplay) != kUnset;
}

bool CFeatureViewConventionalRules::IsSecondPttTimeShort() {
    // Covers the stored bytes 0 and 1. The choice 2 is stored as 0xFF and so does not count as
    // short.
    return FeatureByte(kSecondPttTime) < 2;
}

bool CFeatureViewConventionalRules::IsSecondPttTime2One() {
    return FeatureByte(kSecondPttTime2) == 1;
}

bool CFeatureViewConventionalRules::IsChannelOptionOn() {
    return FeatureByte(kChannelOption) == kCharZero;
}

// Typed numbers are brought into range before they are stored, so the casts to a byte or word lose
// nothing.
void CFeatureViewConventionalRules::CommitEdit(int row, const std::string& text) {
    switch (row) {
        case kVoxGainRow:
            SetCommonByte(kVoxGain, static_cast<std::uint8_t>(Clamp(text, kVoxGainMaximum, 1)));
            break;
        case kProceedDelayRow:
            SetFeatureWord(kProceedDelayWord,
                           static_cast<std::uint16_t>(Clamp(text, kProceedDelayMaximum, 0)));
            break;
        case kCarrierSenseRow: {
            // Both the off text and a typed 0 switch it off. This has to be settled before
            // clamping, which would raise 0 to 10 seconds.
            const bool off = text == Text(kOffText) || ParseNumber(text) == 0;
            SetFeatureByte(kCarrierSenseSkip,
                           off ? kUnset
                               : static_cast<std::uint8_t>(Clamp(text, 300, 10) /
                                                           kCarrierSenseStepSeconds));
            break;
        }
        default:
            break;
    }
}

void CFeatureViewConventionalRules::StepEdit(int row, int delta) {
    switch (row) {
        case kVoxGainRow:
            SetCommonByte(kVoxGain, static_cast<std::uint8_t>(CCommon::SpinValue(
                                        CommonByte(kVoxGain), kVoxGainMaximum, 1, 1, delta)));
            break;
        case kProceedDelayRow:
            SetFeatureWord(kProceedDelayWord,
                           static_cast<std::uint16_t>(CCommon::SpinValue(
                               FeatureWord(kProceedDelayWord), kProceedDelayMaximum, 0, 1, delta)));
            break;
        case kCarrierSenseRow:
            // Steps the stored unit, so one step is ten seconds. 0xFF is passed as the special
            // value because "off" lies outside the range 1 to 30.
            SetFeatureByte(kCarrierSenseSkip,
                           static_cast<std::uint8_t>(CCommon::SpinValueWithSpecial(
                               FeatureByte(kCarrierSenseSkip), kCarrierSenseMaximum, 1, 1, kUnset,
                               delta)));
            break;
        default:
            break;
    }
}

void CFeatureViewConventionalRules::CommitCombo(int row, int value) {
    const auto byte = static_cast<std::uint8_t>(value);
    switch (row) {
        case kVoxDelayRow:
            // Takes the full value and not the byte made above: a delay of 3000 cut to a byte
            // would become 184 and match no choice.
            SetFeatureWord(kVoxDelayWord, static_cast<std::uint16_t>(value));
            break;
        case kSecondPttTimeRow:
            SetFeatureByte(kSecondPttTime, byte);
            // The time is kept in the common area as well and takes the same byte, so both copies
            // keep the same coding.
            SetCommonByte(kSecondPttTimeCopy, byte);
            break;
        case kSecondPttTime2Row:
            SetFeatureByte(kSecondPttTime2, byte);
            break;
        case kSecondChannelDisplayRow:
            SetFeatureByte(kSecondChannelDisplay, byte);
            break;
        case kPriority1Row:
            CScanViewRules::SetPriority1(value);
            break;
        default:
            break;
    }
}

void CFeatureViewConventionalRules::CommitCheck(int row, bool checked) {
    const ConventionalCheck* check = FindCheck(row);
    if (check == nullptr) {
        return;
    }
    if (check->mask == 0) {
        SetCommonByte(check->offset, checked ? kCharZero : kUnset);
    } else if (check->inCommonArea) {
        // Comparing with setIsOn gives the bit to write. Checking row 11 clears its bit, since
        // true differs from false; checking row 12 sets it.
        SetCommonBit(check->offset, static_cast<std::uint8_t>(check->mask),
                     checked == check->setIsOn);
    } else {
        SetWordBit(check->offset, check->mask, checked == check->setIsOn);
    }
    // The copy is read back from the flags, so it must follow the write above. It takes the bit as
    // stored, so here too clear means on.
    if (row == kSecondPttBeepRow) {
        SetWordBit(kWord142, kSecondPttBeepCopyBit, (CommonByte(kFlags) & kSecondPttBeepBit) != 0);
    }
}

// Writes the channel and its marker as a pair, in the common area and again in the key block. A
// channel of 0xFF sets both halves to unset, and other numbers set the marker to 1.
void CFeatureViewConventionalRules::SetSecondChannel(std::uint8_t channel) {
    const std::uint8_t set = channel == kUnset ? kUnset : 1;
    SetCommonByte(kSecondChannelSet, set);
    SetCommonByte(kSecondChannel, channel);
    const auto keys = Keys();
    // Testing the higher of the two offsets covers both, so a short key block gets neither half.
    if (keys.size() > kKeySecondChannel) {
        keys[kKeySecondChannelSet] = set;
        keys[kKeySecondChannel] = channel;
    }
}

bool CFeatureViewConventionalRules::SetSecondChannelText(const std::string& text,
                                                         const std::vector<std::string>& listed) {
    // Empty text means off and has to be caught first, because the clamp below works from a
    // minimum of 1.
    if (text.empty() || text == Text(kOffText)) {
        SetSecondChannel(kUnset);
        return true;
    }
    const CRadioModel& model = CRadioModel::Instance();
    // Both limits in effect, 30 for the first model and 250 for the others, fit in a byte and stay
    // below 0xFF, so a number can't be taken for "off".
    const int maximum = model.IsFirstModel()   ? kFirstModelChannels
                        : kHasLargeChannelRange ? kLargeChannelRange
                                                : kChannelRange;
    const int number = Clamp(text, maximum, 1);
    // The number is clamped first and looked up afterwards, so "300" is tried as 250 and accepted
    // if "250" is listed. A refusal returns before anything is stored, and the old channel stays.
    if (std::ranges::find(listed, std::to_string(number)) == listed.end()) {
        return false;
    }
    SetSecondChannel(static_cast<std::uint8_t>(number));
    return true;
}

// Follows the same choice of model as the limit in SetSecondChannelText. The two have to change
// together, or the message would not fit the range that was applied.
int CFeatureViewConventionalRules::SecondChannelRefusedText() {
    const CRadioModel& model = CRadioModel::Instance();
    if (model.IsFirstModel()) {
        return 10026201;
    }
    if (kHasLargeChannelRange) {
        return model.IsVhfBand() ? 10026204 : 10026200;
    }
    return 10026095;
}
