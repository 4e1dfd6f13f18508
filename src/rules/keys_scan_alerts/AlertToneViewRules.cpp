/*
 * Reads and writes the 34 settings of an alert tone in place, in the tone's 37-byte record of the
 * memory image, and describes the screen rows that show them. Reading a text, storing a typed text
 * and spinning each check the item and the record first, then go through StoredValue or
 * StoreValue, which check nothing themselves. Texts are in hertz and milliseconds while the record
 * holds tens, so GetItemText multiplies by ten, StoreItemText divides, and SpinItem scales the
 * limits instead of the value. The item table is built from constants alone and does not depend on
 * the image.
 */
#include "rules/keys_scan_alerts/AlertToneViewRules.h"

#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "core/Common.h"
#include "core/Language.h"

namespace {

using Rules = CAlertToneViewRules;

// Controls of the item table.
constexpr int kRepeatLabel = 1592;
constexpr int kIntervalLabel = 1593;
constexpr int kRepeatEdit = 1604;
constexpr int kIntervalEdit = 1605;
constexpr int kRepeatSpin = 1025;
constexpr int kIntervalSpin = 1026;
constexpr int kFirstFrequencyEdit = 1606;
constexpr int kFirstDurationEdit = 1622;
constexpr int kFirstStepSpin = 1027;
constexpr std::array<int, Rules::kStepCount> kStepLabels{2647, 2649, 2650, 2651, 2652, 2663,
                                                         2666, 2667, 2668, 2669, 2670, 2671,
                                                         2673, 2674, 2695, 2696};
// The strip's cells in item order: repeat count, interval, then frequency and length of each
// step.
constexpr std::array<int, Rules::kItemCount> kStripCells{
    2672, 2662, 2648, 2657, 2653, 2658, 2654, 2659, 2655, 2660, 2656, 2661,
    2675, 2680, 2676, 2681, 2677, 2682, 2678, 2683, 2679, 2684, 2686, 2691,
    2687, 2692, 2689, 2693, 2690, 2694, 2697, 2698, 2699, 2700};
// The strip's title, its headings, the labels of its value cells and the highlight cell.
constexpr std::array<SettingItemDesc, 10> kStripTexts{{
    {2688, 0, 0, 10050120, ItemKind::StaticText},
    {1594, 0, 0, 10050102, ItemKind::StaticText},
    {1596, 0, 0, 10050102, ItemKind::StaticText},
    {1598, 0, 0, 10050102, ItemKind::StaticText},
    {1595, 0, 0, 10050103, ItemKind::StaticText},
    {1597, 0, 0, 10050103, ItemKind::StaticText},
    {1599, 0, 0, 10050103, ItemKind::StaticText},
    {2664, 0, 0, 10050009, ItemKind::StaticText},
    {2685, 0, 0, 10050101, ItemKind::StaticText},
    {2665, 0, 0, 10000001, ItemKind::StaticText},
}};
constexpr int kFirstStepText = 10050104;
constexpr int kCellText = 10000001;
constexpr SettingItemDesc kAlertTestRow{1012, 1012, 0, 10002027, ItemKind::PushButton};

// Lays the 79 rows out so that a row number below 34 is also the item number: two rows for the
// whole tone, then a frequency and a duration row for each of the 16 steps. Rows 34 to 67 are the
// strip cells in the same item order, 68 to 77 the strip's fixed texts, and 78 the test button.
constexpr std::array<SettingItemDesc, Rules::kRowCount> MakeItemRows() {
    std::array<SettingItemDesc, Rules::kRowCount> rows{};
    rows[0] = {kRepeatLabel, kRepeatEdit, kRepeatSpin, 10050009, ItemKind::EditWithSpin};
    rows[1] = {kIntervalLabel, kIntervalEdit, kIntervalSpin, 10050101, ItemKind::EditWithSpin};
    for (int step = 0; step < Rules::kStepCount; ++step) {
        const auto index = static_cast<std::size_t>(step);
        const int label = kStepLabels[index];
        const int text = kFirstStepText + step;
        // Each step takes two consecutive spin ids but only one id in each edit range. Step index
        // 3 has spins 1033 and 1034, edits 1609 and 1625, and fills rows 8 and 9; both rows share
        // its label and text.
        const int spin = kFirstStepSpin + 2 * step;
        rows[2 + 2 * index] = {label, kFirstFrequencyEdit + step, spin, text,
                               ItemKind::EditWithSpin};
        rows[3 + 2 * index] = {label, kFirstDurationEdit + step, spin + 1, text,
                               ItemKind::EditWithSpin};
    }
    for (std::size_t item = 0; item < kStripCells.size(); ++item) {
        rows[Rules::kFirstCellRow + item] = {kStripCells[item], 0, 0, kCellText,
                                             ItemKind::StaticText};
    }
    for (std::size_t index = 0; index < kStripTexts.size(); ++index) {
        rows[Rules::kFirstCellRow + Rules::kItemCount + index] = kStripTexts[index];
    }
    rows[Rules::kRowCount - 1] = kAlertTestRow;
    return rows;
}

std::string Number(int value) {
    return std::to_string(value);
}

bool Within(int value, const Rules::ItemLimits& limits) {
    return value >= limits.minimum && value <= limits.maximum;
}

// Expects a valid item: whatever is not the repeat count, the interval or a frequency gets the
// duration limits. The limits are in the user's units, so a caller that works on stored steps has
// to divide them by kStoredUnit.
const Rules::ItemLimits& LimitsOf(int item) {
    switch (item) {
        case Rules::kRepeatItem:
            return Rules::kRepeatLimits;
        case Rules::kIntervalItem:
            return Rules::kIntervalLimits;
        default:
            return Rules::IsFrequencyItem(item) ? Rules::kFrequencyLimits : Rules::kDurationLimits;
    }
}

// The text's leading integer, 0 when it has none.
int LeadingInteger(std::string text) {
    return CCommon::ClampIntText(text, -1, 0, 1);
}

int Clamped(std::string text, const Rules::ItemLimits& limits) {
    return CCommon::ClampIntText(text, limits.maximum, limits.minimum, limits.step);
}

// Compares only the first byte with that of the text in the current language, so a typed beginning
// of the word is enough. An empty string on either side never matches, which also keeps front()
// off an empty string.
bool StartsLikeText(const std::string& typed, int textNumber) {
    const std::string special = CLanguage::Instance().GetText(textNumber);
    return !typed.empty() && !special.empty() && typed.front() == special.front();
}

}  // namespace

const std::array<SettingItemDesc, CAlertToneViewRules::kRowCount> CAlertToneViewRules::kItemRows =
    MakeItemRows();

std::span<std::uint8_t> CAlertToneViewRules::ToneRecord(int tone) {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().AlertToneBlock;
    const std::size_t start = static_cast<std::size_t>(tone) * kRecordSize;
    // A negative tone turns start into a huge number, but the tone check comes first and the size
    // is then not looked at. Tone 7 starts at byte 259 and needs a block of 296 bytes; a shorter
    // block still serves the tones that fit completely.
    if (!IsValidTone(tone) || block.size() < start + kRecordSize) {
        return {};
    }
    return block.subspan(start, kRecordSize);
}

std::span<const std::uint8_t> CAlertToneViewRules::ToneSteps(int tone) {
    const std::span<const std::uint8_t> record = ToneRecord(tone);
    // The empty record is passed on as it is, because taking a subspan at byte 4 of an empty span
    // is undefined.
    return record.empty() ? record : record.subspan(kFirstStep, kStepBytes);
}

// Maps a one-byte item to its place in the record: item 2 is byte 4 and item 33 is byte 35, so
// byte 36 is never reached. The interval is a two-byte word and must be handled before calling
// this.
std::size_t CAlertToneViewRules::ItemByte(int item) {
    return item == kRepeatItem ? kRepeatByte
                               : kFirstStep + static_cast<std::size_t>(item - kFirstStepItem);
}

// The caller must have checked the item and that the record is not empty. The result is in stored
// units, so a frequency of 440 Hz comes back as 44.
int CAlertToneViewRules::StoredValue(int tone, int item) {
    const std::span<const std::uint8_t> record = ToneRecord(tone);
    if (item == kIntervalItem) {
        return byteorder::ReadLe16(record, kIntervalWord);
    }
    return record[ItemByte(item)];
}

void CAlertToneViewRules::StoreValue(int tone, int item, int stored) {
    const std::span<std::uint8_t> record = ToneRecord(tone);
    if (item == kIntervalItem) {
        // The cast keeps the low byte only, so the high byte of the word is written as 0. The
        // interval limit of 255 fits in that byte.
        byteorder::WriteLe16(record, kIntervalWord, static_cast<std::uint8_t>(stored));
        return;
    }
    record[ItemByte(item)] = static_cast<std::uint8_t>(stored);
}

int CAlertToneViewRules::GetItemText(std::string& text, int tone, int item) {
    if (!IsValidItem(item) || ToneRecord(tone).empty()) {
        return 0;
    }
    const int stored = StoredValue(tone, item);
    if (item == kRepeatItem || IsFrequencyItem(item)) {
        // Zero has to be caught before the limits are applied: it lies below the minimum of 1
        // repetition or 400 Hz and would otherwise give an empty text. A duration of 0 is an
        // ordinary value and shows as "0".
        if (stored == 0) {
            text = CLanguage::Instance().GetText(item == kRepeatItem ? kContinuousText : kRestText);
            return 0;
        }
    }
    const int value = item == kRepeatItem || item == kIntervalItem ? stored : stored * kStoredUnit;
    // The value is returned even when the text is left empty: a stored frequency of 30 gives no
    // text but answers 300.
    text = Within(value, LimitsOf(item)) ? Number(value) : std::string();
    return value;
}

SettingItemDesc* CAlertToneViewRules::GetItemDesc(SettingItemDesc* desc, unsigned tone, int item) {
    // The tone is unsigned, so a negative number passed in becomes large and is refused by the
    // same comparison.
    if (desc != nullptr && tone < kToneCount && item >= 0 && item < kRowCount) {
        *desc = kItemRows[static_cast<std::size_t>(item)];
    }
    return desc;
}

void CAlertToneViewRules::StoreItemText(int tone, int item, const std::string& text) {
    if (!IsValidItem(item) || ToneRecord(tone).empty()) {
        return;
    }
    const ItemLimits& limits = LimitsOf(item);
    int stored = 0;
    switch (item) {
        case kRepeatItem:
            // Zero is sorted out before clamping, since clamping would raise it to the minimum of
            // 1 and the continuous setting could not be typed as a number.
            if (!text.empty() && !StartsLikeText(text, kContinuousText) &&
                LeadingInteger(text) != 0) {
                stored = Clamped(text, limits);
            }
            break;
        case kIntervalItem:
            stored = text.empty() ? 0 : Clamped(text, limits);
            break;
        default:
            if (IsFrequencyItem(item)) {
                // A rest needs the whole special text here, not just its first character as for
                // the repeat count. A text without a leading number also counts as a rest.
                const bool rest = text.empty() || text == CLanguage::Instance().GetText(kRestText) ||
                                  LeadingInteger(text) == 0;
                // Clamping happens in hertz and the division comes last: "100" is raised to 400
                // and stored as 40, and "1234" is stored as 123.
                stored = rest ? 0 : Clamped(text, limits) / kStoredUnit;
            } else {
                stored = text.empty() ? 0 : Clamped(text, limits) / kStoredUnit;
            }
            break;
    }
    StoreValue(tone, item, stored);
}

void CAlertToneViewRules::SpinItem(int tone, int item, int direction) {
    if (!IsValidItem(item) || ToneRecord(tone).empty()) {
        return;
    }
    const int value = StoredValue(tone, item);
    const ItemLimits& limits = LimitsOf(item);
    int stepped = 0;
    // The repeat count and the frequency pass 0 as a special value outside their range, so
    // continuous and rest can be reached by spinning. The interval and the duration already have 0
    // as their minimum.
    if (item == kRepeatItem) {
        stepped = CCommon::SpinValueWithSpecial(value, limits.maximum, limits.minimum,
                                                limits.step, 0, direction);
    } else if (item == kIntervalItem) {
        stepped = CCommon::SpinValue(value, limits.maximum, limits.minimum, limits.step,
                                     direction);
    } else if (IsFrequencyItem(item)) {
        // Spinning works on the stored tens, with the limits divided to match: 40 to 250 in steps
        // of 1, which is 10 Hz a click.
        stepped = CCommon::SpinValueWithSpecial(value, limits.maximum / kStoredUnit,
                                                limits.minimum / kStoredUnit, 1, 0, direction);
    } else {
        stepped = CCommon::SpinValue(value, limits.maximum / kStoredUnit,
                                     limits.minimum / kStoredUnit, 1, direction);
    }
    StoreValue(tone, item, stepped);
}
