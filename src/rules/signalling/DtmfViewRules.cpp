/*
 * Translates between the bytes of the DTMF block in the radio memory and what a settings screen
 * shows, offers and accepts for them. Items are addressed by page and row: getters turn stored
 * bytes into text, and the store and spin methods turn typed text, choices, ticks and spin steps
 * back into bytes. No setting is cached here; the helpers fetch the block anew through Block(),
 * and without a usable block reads give kNoByte or kOffWord and writes do nothing. The stores do
 * not ask IsItemEnabled, so a caller that must leave disabled items alone has to ask it first.
 */
#include "rules/signalling/DtmfViewRules.h"

#include <algorithm>
#include <cstdio>

#include "core/Common.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace {

using K = ItemKind;
using Rules = CDtmfViewRules;

// The labels of the edit rows.
constexpr int kSpeedLabel = 1701;
constexpr int kFirstDelayLabel = 1702;
constexpr int kFirstDigitTimeLabel = 1703;
constexpr int kStarHashTimeLabel = 1704;
constexpr int kHoldTimeLabel = 1705;
constexpr int kDKeyLabel = 1706;
constexpr int kStunCodeLabel = 1711;
constexpr int kStunResponseLabel = 1712;
constexpr int kAutoResetLabel = 1713;

// The check boxes' flag bits: flags word 1 on page 0, flags word 2 on page 1.
constexpr std::uint16_t kSideToneBit = 1U << 0;
constexpr std::uint16_t kManualDialBit = 1U << 1;
constexpr std::uint16_t kStoreSendBit = 1U << 2;
// From here the bits belong to flags word 2, so their numbering starts again at 0; FlagOf pairs a
// bit with its word, and a bit used with the other word would change an unrelated setting.
constexpr std::uint16_t kTranspondBit = 1U << 0;
constexpr std::uint16_t kCallLedBit = 1U << 1;
constexpr std::uint16_t kLedBit = 1U << 2;
constexpr std::uint16_t kAlertBit = 1U << 3;
constexpr std::uint16_t kMonitorBit = 1U << 4;

// Check-box texts: ticked and not ticked; the selective call alert LED has texts of its own.
constexpr int kCheckedText = 10029013;
constexpr int kUncheckedText = 10029014;
constexpr int kCallLedOnText = 10029009;
constexpr int kCallLedOffText = 10029010;

// The choices of the pick items.
constexpr std::array<int, 4> kSpeedNumbers{6, 8, 10, 15};
// Runs parallel to kSpeedNumbers and must keep its order: the block holds a character, so a stored
// '1' is shown as 8.
constexpr std::array<int, 4> kSpeedCodes{'0', '1', '2', '3'};
// These times are stored as they are shown, so the one array serves as both the shown and the
// stored list.
constexpr std::array<int, 4> kDigitTimes{0, 100, 500, 1000};
constexpr std::array<int, 2> kCodeChoiceTexts{10029011, 10029012};
// Pairs by position with kCodeChoiceTexts: a stored 0 shows the first text and 0xFF the second.
// Another byte matches no entry and shows as empty.
constexpr std::array<int, 2> kCodeChoiceValues{0, 0xFF};
constexpr std::array<int, 2> kStunResponseTexts{10092013, 10092014};
constexpr std::array<int, 2> kStunResponseValues{'0', '1'};

// The ranges of the numeric items, in the units the user types.
struct Range {
    int minimum;
    int maximum;
    int step;
};
// Here 0 is an ordinary delay, not an off value, which is why this item has no special value when
// it is typed or spun.
constexpr Range kFirstDelayRange{0, 1000, 50};
constexpr Range kHoldTimeRange{500, 2000, 500};  // milliseconds, shown in seconds
// The D key's special meaning, kNoByte, is kept apart from this range and is tested before the
// range is applied.
constexpr Range kDKeyRange{1, 16, 1};
// The minimum of 1 leaves a typed 0 free to mean off; MeansOff catches it before clamping.
constexpr Range kAutoResetRange{1, 300, 1};
constexpr Range kCodeNumberRange{1, 8, 1};
constexpr double kMsPerSecond = 1000.0;

// Grid column alignments.
constexpr int kAlignLeft = 1;
constexpr int kAlignCenter = 4;

// Reads one byte of the block, or kNoByte when the block is missing or too short, so callers see
// an unset value rather than reading out of bounds.
std::uint8_t ByteAt(std::size_t offset) {
    const auto block = Rules::Block();
    return block.size() > offset ? block[offset] : Rules::kNoByte;
}

// Reads a 16-bit value, low byte first. The test covers both bytes, and a missing block reads as
// kOffWord, which makes settings such as the auto reset time look switched off.
std::uint16_t WordAt(std::size_t offset) {
    const auto block = Rules::Block();
    return block.size() >= offset + 2 ? byteorder::ReadLe16(block, offset) : Rules::kOffWord;
}

// Writes the low 8 bits of the value and drops the write when the block is missing, so callers
// need no check of their own.
void SetByte(std::size_t offset, int value) {
    const auto block = Rules::Block();
    if (block.size() > offset) {
        block[offset] = static_cast<std::uint8_t>(value);
    }
}

// Counterpart of WordAt with the same bounds test and byte order; the value is cut to 16 bits.
void SetWord(std::size_t offset, int value) {
    const auto block = Rules::Block();
    if (block.size() >= offset + 2) {
        byteorder::WriteLe16(block, offset, static_cast<std::uint16_t>(value));
    }
}

std::string Number(int value) {
    return std::to_string(value);
}

// Tests both ends inclusively but not the step: a stored delay of 75 counts as in range although
// the spin step is 50, and is shown as it is.
bool InRange(int value, const Range& range) {
    return value >= range.minimum && value <= range.maximum;
}

// The flags word and bit of a check-box item; word 0 when the item is none.
struct FlagBit {
    std::size_t word = 0;
    // A zero mask marks an item that has no flag; StoreCheck relies on this to leave other items
    // alone.
    std::uint16_t bit = 0;
};

// The one place that ties a check item to its bit. CheckText and StoreCheck both go through it, so
// reading and writing cannot disagree; a new check box needs its case here and in the text getter
// of its page.
FlagBit FlagOf(int page, int row) {
    if (page == Rules::kDialPage) {
        switch (row) {
            case Rules::kSideToneItem:
                return {Rules::kFlags1Word, kSideToneBit};
            case Rules::kManualDialItem:
                return {Rules::kFlags1Word, kManualDialBit};
            case Rules::kStoreSendItem:
                return {Rules::kFlags1Word, kStoreSendBit};
            default:
                return {};
        }
    }
    if (page != Rules::kCodePage) {
        return {};
    }
    switch (row) {
        case Rules::kLedItem:
            return {Rules::kFlags2Word, kLedBit};
        case Rules::kAlertItem:
            return {Rules::kFlags2Word, kAlertBit};
        case Rules::kMonitorItem:
            return {Rules::kFlags2Word, kMonitorBit};
        case Rules::kTranspondItem:
            return {Rules::kFlags2Word, kTranspondBit};
        case Rules::kCallLedItem:
            return {Rules::kFlags2Word, kCallLedBit};
        default:
            return {};
    }
}

// The check state and text of a check-box item.
int CheckText(std::string& text, int page, int row) {
    const FlagBit flag = FlagOf(page, row);
    // The flags are stored inverted: a clear bit means ticked. With the manual dial bit (value 2),
    // a word of 5 reads as ticked and 7 as not ticked. An item without a flag would read as
    // ticked, since its mask is 0, so callers pass check items only.
    const bool ticked = (WordAt(flag.word) & flag.bit) == 0;
    const bool callLed = page == Rules::kCodePage && row == Rules::kCallLedItem;
    if (ticked) {
        text = Text(callLed ? kCallLedOnText : kCheckedText);
    } else {
        text = Text(callLed ? kCallLedOffText : kUncheckedText);
    }
    return ticked ? 1 : 0;
}

// The shown number of the entry whose stored value is the value; empty when none is.
std::string ListNumber(std::span<const int> numbers, std::span<const int> values, int value) {
    // Looks the value up by position, so both lists must have the same length and order. A stored
    // speed of '2' is found at position 2 and gives 10.
    const auto found = std::ranges::find(values, value);
    if (found == values.end()) {
        return {};
    }
    return Number(numbers[static_cast<std::size_t>(found - values.begin())]);
}

// Works like ListNumber, but the parallel list holds text numbers, which are resolved through
// Text().
std::string ListText(std::span<const int> texts, std::span<const int> values, int value) {
    const auto found = std::ranges::find(values, value);
    return found == values.end() ? std::string()
                                 : Text(texts[static_cast<std::size_t>(found - values.begin())]);
}

// The digits of a count byte followed by packed digits; empty for no or a broken count.
std::string DigitsText(std::span<const std::uint8_t> field) {
    // The field has to hold the count byte and the full packed area, because subspan beyond the
    // end of a span is undefined.
    if (field.size() < 1 + Rules::kDigitBytes) {
        return {};
    }
    const int count = field[0];
    // The count comes from the radio memory and may be anything, so it is checked before it tells
    // UnpackDigits how many digits to take.
    if (count < 1 || count > Rules::kMaxDigits) {
        return {};
    }
    return CCommon::UnpackDigits(field.subspan(1, Rules::kDigitBytes), count, CCommon::kModeDtmf);
}

// Packs the typed digits after the count byte; no digits store the empty count.
void StoreDigits(std::span<std::uint8_t> field, const std::string& text) {
    if (field.size() < 1 + Rules::kDigitBytes) {
        return;
    }
    // Packing works on a copy, so the caller's text stays as it was typed.
    std::string digits = text;
    const int count =
        CCommon::PackDigits(field.subspan(1, Rules::kDigitBytes), digits, CCommon::kModeDtmf);
    // Writing kNoByte for an empty entry matters beyond this field: for the stun code,
    // IsItemEnabled reads that byte to decide whether the stun response can be edited.
    field[0] = count == 0 ? Rules::kNoByte : static_cast<std::uint8_t>(count);
}

std::string HoldTimeText(int stored) {
    // Off has to be tested before the range, otherwise it would be treated as a bad value and
    // shown as empty.
    if (stored == Rules::kOffWord) {
        return Text(Rules::kOffText);
    }
    if (!InRange(stored, kHoldTimeRange)) {
        return {};
    }
    std::array<char, 16> buffer{};
    // The stored value is in milliseconds and the text in seconds with one decimal: 1500 gives
    // 1.5. The range test above keeps the result within three characters, well inside the buffer.
    std::snprintf(buffer.data(), buffer.size(), "%.1f", stored / kMsPerSecond);
    return buffer.data();
}

// An empty text, the off text or a typed 0 mean off.
bool MeansOff(const std::string& text) {
    if (text.empty() || text == Text(Rules::kOffText)) {
        return true;
    }
    std::string typed = text;
    // The arguments go in the order maximum, minimum, step, as in Clamped, so the -1 stands in the
    // place of the maximum. The call is there to recognise a typed 0; its result is not stored.
    return CCommon::ClampIntText(typed, -1, 0, 1) == 0;
}

// Brings a typed number into the item's range. Values with a special meaning, such as off, have to
// be sorted out by the caller first, because here they would be taken as plain numbers.
int Clamped(const std::string& text, const Range& range) {
    std::string typed = text;
    return CCommon::ClampIntText(typed, range.maximum, range.minimum, range.step);
}

int StoredHoldTime(const std::string& text) {
    std::string typed = text;
    // The off cases come first, since clamping a typed 0 into the range would turn off into a real
    // hold time.
    if (text.empty() || text == Text(Rules::kOffText) ||
        CCommon::ClampFloatText(typed, -1.0, 0.0, 0.0) == 0.0) {
        return Rules::kOffWord;
    }
    const double seconds = CCommon::ClampFloatText(typed, kHoldTimeRange.maximum / kMsPerSecond,
                                                   kHoldTimeRange.minimum / kMsPerSecond,
                                                   kHoldTimeRange.step / kMsPerSecond);
    // Adding 0.5 rounds to the nearest millisecond; a plain cast truncates, so a product just
    // below 1500 would be stored as 1499.
    return static_cast<int>(seconds * kMsPerSecond + 0.5);
}

// "D", any text that begins with it, and any start of the D-key text (the empty text too) mean
// the D key keeps its digit.
bool MeansDKey(const std::string& text) {
    // The text depends on the language in use, so it is fetched for the comparison, while a
    // leading capital D is accepted in any language.
    const std::string dKey = Text(Rules::kDKeyText);
    return text.starts_with('D') ||
           (text.size() <= dKey.size() && dKey.compare(0, text.size(), text) == 0);
}

}  // namespace

// The order is part of the contract: GetItemDesc uses the row number as the index here, and the
// same numbers are the item constants that the getters and stores switch on. Inserting or moving a
// row means changing those constants too.
const std::array<SettingItemDesc, 9> CDtmfViewRules::kDialRows{{
    {kSpeedLabel, 1116, 0, 10091001, K::Edit},
    {kFirstDelayLabel, 1054, 1123, 10091002, K::EditWithSpin},
    {kFirstDigitTimeLabel, 1052, 0, 10091003, K::Edit},
    {kStarHashTimeLabel, 1053, 0, 10091004, K::Edit},
    {kHoldTimeLabel, 1055, 1125, 10091005, K::EditWithSpin},
    {kDKeyLabel, 1057, 1127, 10091008, K::EditWithSpin},
    {1094, 1094, 0, 10091006, K::CheckBox},
    {1331, 1331, 0, 10091010, K::CheckBox},
    {1332, 1332, 0, 10091011, K::CheckBox},
}};

// Rows follow the item constants of the code page. The grid and the group boxes take up row
// numbers as well, although GetPage1ItemText gives them no text.
const std::array<SettingItemDesc, 11> CDtmfViewRules::kCodeRows{{
    {0, 1071, 0, 0, K::Grid},
    {1449, 0, 0, 10092001, K::GroupBox},
    {kStunCodeLabel, 1104, 0, 10092004, K::Edit},
    {kStunResponseLabel, 1105, 0, 10092005, K::Edit},
    {1450, 0, 0, 10062005, K::GroupBox},
    {kAutoResetLabel, 1113, 1114, 10092007, K::EditWithSpin},
    {1059, 1059, 0, 10092008, K::CheckBox},
    {1060, 1060, 0, 10092009, K::CheckBox},
    {1061, 1061, 0, 10092010, K::CheckBox},
    {1062, 1062, 0, 10092011, K::CheckBox},
    {1063, 1063, 0, 10092012, K::CheckBox},
}};

const std::array<SettingItemDesc, 1> CDtmfViewRules::kMemoryRows{{
    {0, 1072, 0, 0, K::Grid},
}};

const std::array<GridColumnDesc, CDtmfViewRules::kCodeColumnCount> CDtmfViewRules::kCodeColumns{{
    {10028001, 30, kAlignCenter, 1},
    {10093002, 90, kAlignLeft, 0},
    {10092002, 110, kAlignLeft, 1},
    {10092003, 110, kAlignLeft, 1},
}};

const std::array<GridColumnDesc, CDtmfViewRules::kMemoryColumnCount> CDtmfViewRules::kMemoryColumns{
    {
        {10028001, 40, kAlignCenter, 1},
        {10093001, 155, kAlignLeft, 3},
        {10093002, 160, kAlignLeft, 0},
    }};

// Gives exactly kBlockSize bytes or an empty span, never a shorter one. Callers can therefore test
// for empty once and then take fixed parts of the block. The span points into the image, so
// writing through it changes the radio memory directly.
std::span<std::uint8_t> CDtmfViewRules::Block() {
    const auto block = CMemory::Instance().Sections().DtmfBlock;
    return block.size() >= kBlockSize ? block.first(kBlockSize) : std::span<std::uint8_t>();
}

// Finds a code row through an offset table, so the rows need not be evenly spaced. A row number
// out of range and a missing block both give an empty span, which callers must test before
// indexing.
std::span<std::uint8_t> CDtmfViewRules::CodeRow(int codeRow) {
    const auto block = Block();
    if (block.empty() || codeRow < 0 || codeRow >= kCodeRowCount) {
        return {};
    }
    return block.subspan(kCodeRowOffsets[static_cast<std::size_t>(codeRow)], kCodeRowSize);
}

std::span<const SettingItemDesc> CDtmfViewRules::PageRows(int page) {
    switch (page) {
        case kDialPage:
            return kDialRows;
        case kCodePage:
            return kCodeRows;
        case kMemoryPage:
            return kMemoryRows;
        default:
            return {};
    }
}

// Also true when the block is missing, because WordAt then answers kOffWord; the items that depend
// on the auto reset time are disabled in that case.
bool CDtmfViewRules::IsAutoResetOff() {
    return WordAt(kAutoResetWord) == kOffWord;
}

bool CDtmfViewRules::IsAutodialKeyInUse() {
    // The model is asked first, so on models where the autodial key does not take over the decode
    // items the key assignments are not looked at. Otherwise either a key or a menu entry with the
    // function is enough.
    return CRadioModel::Instance().LetsDtmfAutodialKeyTakeDecodeItems() &&
           (CKeyViewRules::IsFunctionAssigned(kAutodialFunction, nullptr) == 1 ||
            CKeyViewRules::IsFunctionInMenu(kAutodialFunction) == 1);
}

int CDtmfViewRules::IsItemEnabled(int page, int row) {
    // This test goes by radio type, while GetItemShowCmd hides the same two items by a separate
    // model property; a change to one does not carry over to the other.
    if (page == kDialPage && (row == kHoldTimeItem || row == kManualDialItem)) {
        return CRadioModel::Instance().GetRadioType() == CRadioModel::kPortableRadio ? 0 : 1;
    }
    if (page != kCodePage) {
        return 1;
    }
    switch (row) {
        case kStunResponseItem:
            // A response makes sense only with a stun code. StoreDigits leaves kNoByte in the
            // count when no digits are typed, and that disables this item.
            return ByteAt(kStunCountByte) != kNoByte ? 1 : 0;
        case kLedItem:
        case kAlertItem:
            return IsAutoResetOff() ? 0 : 1;
        case kMonitorItem:
            // The monitor item depends on two conditions: the autodial key must not be in use and
            // an auto reset time must be set. The LED and alert items need just the second, the
            // transpond item just the first.
            return IsAutodialKeyInUse() || IsAutoResetOff() ? 0 : 1;
        case kTranspondItem:
            return IsAutodialKeyInUse() ? 0 : 1;
        default:
            return 1;
    }
}

int CDtmfViewRules::GetItemShowCmd(int page, int row) {
    const bool optional = page == kDialPage && (row == kHoldTimeItem || row == kManualDialItem);
    return optional && !CRadioModel::Instance().HasDtmfHoldTimeAndManualDial() ? kHidden : kShown;
}

// Answers the stored value, not the shown one: for a stored speed of '1' the text is 8 and the
// answer is the character code 49. A value outside the list or range still comes back, with an
// empty text. Rows not handled here answer 0 and leave the text alone.
int CDtmfViewRules::GetPage0ItemText(std::string& text, int row) {
    switch (row) {
        case kSpeedItem: {
            const int code = ByteAt(kSpeedByte);
            text = ListNumber(kSpeedNumbers, kSpeedCodes, code);
            return code;
        }
        case kFirstDelayItem: {
            const int delay = WordAt(kFirstDelayWord);
            text = InRange(delay, kFirstDelayRange) ? Number(delay) : std::string();
            return delay;
        }
        case kFirstDigitTimeItem:
        case kStarHashTimeItem: {
            const int time =
                WordAt(row == kFirstDigitTimeItem ? kFirstDigitTimeWord : kStarHashTimeWord);
            text = ListNumber(kDigitTimes, kDigitTimes, time);
            return time;
        }
        case kHoldTimeItem: {
            const int hold = WordAt(kHoldTimeWord);
            text = HoldTimeText(hold);
            return hold;
        }
        case kDKeyItem: {
            const int seconds = ByteAt(kDKeyByte);
            if (seconds == kNoByte) {
                text = Text(kDKeyText);
            } else {
                text = InRange(seconds, kDKeyRange) ? Number(seconds) : std::string();
            }
            return seconds;
        }
        case kSideToneItem:
        case kManualDialItem:
        case kStoreSendItem:
            return CheckText(text, kDialPage, row);
        default:
            return 0;
    }
}

int CDtmfViewRules::GetPage1ItemText(std::string& text, int row) {
    const auto block = Block();
    switch (row) {
        case kStunCodeItem:
            // The empty test has to come before subspan, which must not be asked for bytes an
            // empty span does not have.
            text = block.empty() ? std::string()
                                 : DigitsText(block.subspan(kStunCountByte, 1 + kDigitBytes));
            return ByteAt(kStunCountByte);
        case kStunResponseItem: {
            const int response = ByteAt(kStunResponseByte);
            text = ListText(kStunResponseTexts, kStunResponseValues, response);
            return response;
        }
        case kAutoResetItem: {
            const int seconds = WordAt(kAutoResetWord);
            // Off is sorted out before the range test, which would otherwise show it as an empty
            // text.
            if (seconds == kOffWord) {
                text = Text(kOffText);
            } else {
                text = InRange(seconds, kAutoResetRange) ? Number(seconds) : std::string();
            }
            return seconds;
        }
        case kLedItem:
        case kAlertItem:
        case kMonitorItem:
        case kTranspondItem:
        case kCallLedItem:
            return CheckText(text, kCodePage, row);
        default:
            return 0;
    }
}

void CDtmfViewRules::GetCodeGridText(std::string& text, int codeRow, int column) {
    const auto record = CodeRow(codeRow);
    // Cleared before anything else, so a missing row, an unknown column or a value out of range
    // leaves an empty cell rather than the previous cell's text.
    text.clear();
    if (record.empty()) {
        return;
    }
    switch (column) {
        // Columns are counted one lower here than in StoreCodeCellText, which compares with
        // kDigitsColumn itself. A caller that reads and then writes the same cell has to pass
        // different column numbers.
        case kDigitsColumn - 1:
            text = DigitsText(record);
            break;
        case kChoiceColumn - 1:
            text = ListText(kCodeChoiceTexts, kCodeChoiceValues, record[kCodeChoiceByte]);
            break;
        case kNumberColumn - 1: {
            const int number = record[kCodeNumberByte];
            if (number == kNoByte) {
                text = Text(kOffText);
            } else if (InRange(number, kCodeNumberRange)) {
                text = Number(number);
            }
            break;
        }
        default:
            break;
    }
}

int CDtmfViewRules::GetChoices(int page, int row, std::vector<int>& shown,
                               std::vector<int>& stored) {
    // Fills both lists from parallel arrays, so entry n of one belongs to entry n of the other;
    // the stored value of the chosen entry is what StoreChoice expects.
    const auto take = [&](std::span<const int> texts, std::span<const int> values) {
        shown.assign(texts.begin(), texts.end());
        stored.assign(values.begin(), values.end());
        return static_cast<int>(shown.size());
    };
    if (page == kDialPage && row == kSpeedItem) {
        // The shown list does not hold the same thing for all items: for speed and digit times
        // these are the numbers to display, for the code grid and the stun response they are text
        // numbers.
        return take(kSpeedNumbers, kSpeedCodes);
    }
    if (page == kDialPage && (row == kFirstDigitTimeItem || row == kStarHashTimeItem)) {
        return take(kDigitTimes, kDigitTimes);
    }
    if (page == kCodePage && row == kCodeGridItem) {
        return take(kCodeChoiceTexts, kCodeChoiceValues);
    }
    if (page == kCodePage && row == kStunResponseItem) {
        return take(kStunResponseTexts, kStunResponseValues);
    }
    // Emptied so that choices from an earlier call with the same vectors do not remain for an item
    // that has none.
    shown.clear();
    stored.clear();
    return 0;
}

GridColumnDesc* CDtmfViewRules::GetColumnDesc(GridColumnDesc* out, int grid, int print,
                                              int column) {
    if (out == nullptr || column < 0) {
        return out;
    }
    // The code grid answers only when print is 0, whereas the memory grid ignores print. In the
    // remaining cases the caller's descriptor stays unchanged, so it should be initialised
    // beforehand.
    if (grid == kCodeGrid && print == 0 && column < kCodeColumnCount) {
        *out = kCodeColumns[static_cast<std::size_t>(column)];
    } else if (grid == kMemoryGrid && column < kMemoryColumnCount) {
        *out = kMemoryColumns[static_cast<std::size_t>(column)];
    }
    return out;
}

SettingItemDesc* CDtmfViewRules::GetItemDesc(SettingItemDesc* out, int page, int row) {
    // The memory page is turned away here although PageRows has a row for it; the descriptor then
    // stays as the caller passed it.
    if (out == nullptr || (page != kDialPage && page != kCodePage)) {
        return out;
    }
    const auto rows = PageRows(page);
    if (row >= 0 && row < static_cast<int>(rows.size())) {
        *out = rows[static_cast<std::size_t>(row)];
    }
    return out;
}

// ---- Stores.

void CDtmfViewRules::StoreItemText(int page, int row, const std::string& text) {
    const auto block = Block();
    if (block.empty()) {
        return;
    }
    if (page == kDialPage && row == kFirstDelayItem) {
        // An empty text becomes the minimum, 0, because this delay has no off value.
        SetWord(kFirstDelayWord,
                text.empty() ? kFirstDelayRange.minimum : Clamped(text, kFirstDelayRange));
    } else if (page == kDialPage && row == kHoldTimeItem) {
        SetWord(kHoldTimeWord, StoredHoldTime(text));
    } else if (page == kDialPage && row == kDKeyItem) {
        // The D-key test must run first: it accepts text that is not a number, which the clamping
        // could not interpret.
        SetByte(kDKeyByte, MeansDKey(text) ? kNoByte : Clamped(text, kDKeyRange));
    } else if (page == kCodePage && row == kStunCodeItem) {
        StoreDigits(block.subspan(kStunCountByte, 1 + kDigitBytes), text);
    } else if (page == kCodePage && row == kAutoResetItem) {
        // A typed 0 or an empty text is stored as kOffWord, and any other entry is brought into 1
        // to 300.
        SetWord(kAutoResetWord, MeansOff(text) ? kOffWord : Clamped(text, kAutoResetRange));
    }
}

// Takes the stored value of an entry, not its position or shown number, and writes it without
// checking it against the list. codeRow matters just for the code grid.
void CDtmfViewRules::StoreChoice(int page, int row, int value, int codeRow) {
    if (page == kDialPage) {
        switch (row) {
            case kSpeedItem:
                SetByte(kSpeedByte, value);
                break;
            case kFirstDigitTimeItem:
                SetWord(kFirstDigitTimeWord, value);
                break;
            case kStarHashTimeItem:
                SetWord(kStarHashTimeWord, value);
                break;
            default:
                break;
        }
    } else if (page == kCodePage && row == kCodeGridItem) {
        if (const auto record = CodeRow(codeRow); !record.empty()) {
            record[kCodeChoiceByte] = static_cast<std::uint8_t>(value);
        }
    } else if (page == kCodePage && row == kStunResponseItem) {
        SetByte(kStunResponseByte, value);
    }
}

void CDtmfViewRules::StoreCheck(int page, int row, bool checked) {
    const FlagBit flag = FlagOf(page, row);
    if (flag.bit == 0) {
        return;
    }
    const std::uint16_t word = WordAt(flag.word);
    // Ticking clears the bit and unticking sets it, matching CheckText; the other flags in the
    // word are kept. For manual dial, ticking turns a word of 7 into 5.
    SetWord(flag.word, checked ? word & ~flag.bit : word | flag.bit);
}

// Spins start from the value now in the block, not from text still being typed. Without a block
// the fallback value is spun, but SetWord and SetByte then drop the result.
void CDtmfViewRules::SpinItem(int page, int row, int direction) {
    if (page == kDialPage && row == kFirstDelayItem) {
        SetWord(kFirstDelayWord,
                CCommon::SpinValue(WordAt(kFirstDelayWord), kFirstDelayRange.maximum,
                                   kFirstDelayRange.minimum, kFirstDelayRange.step, direction));
    } else if (page == kDialPage && row == kHoldTimeItem) {
        SetWord(kHoldTimeWord,
                CCommon::SpinValueWithSpecial(WordAt(kHoldTimeWord), kHoldTimeRange.maximum,
                                              kHoldTimeRange.minimum, kHoldTimeRange.step, kOffWord,
                                              direction));
    } else if (page == kDialPage && row == kDKeyItem) {
        SetByte(kDKeyByte, CCommon::SpinValueWithSpecial(ByteAt(kDKeyByte), kDKeyRange.maximum,
                                                         kDKeyRange.minimum, kDKeyRange.step,
                                                         kNoByte, direction));
    } else if (page == kCodePage && row == kAutoResetItem) {
        SetWord(kAutoResetWord,
                CCommon::SpinValueWithSpecial(WordAt(kAutoResetWord), kAutoResetRange.maximum,
                                              kAutoResetRange.minimum, kAutoResetRange.step,
                                              kOffWord, direction));
    }
}

void CDtmfViewRules::StoreCodeCellText(int codeRow, int column, const std::string& text) {
    const auto record = CodeRow(codeRow);
    if (record.empty()) {
        return;
    }
    // Handles the two typed columns; the choice column is stored through StoreChoice, and other
    // columns are ignored.
    if (column == kDigitsColumn) {
        StoreDigits(record, text);
    } else if (column == kNumberColumn) {
        // Off is decided before clamping, since the range starts at 1 and would otherwise turn a
        // typed 0 into a real number.
        record[kCodeNumberByte] =
            static_cast<std::uint8_t>(MeansOff(text) ? kNoByte : Clamped(text, kCodeNumberRange));
    }
}

void CDtmfViewRules::SpinCodeNumber(int codeRow, int direction) {
    const auto record = CodeRow(codeRow);
    if (record.empty()) {
        return;
    }
    // The record is a view into the block, so this assignment stores the result at once; kNoByte
    // is handed over as the special value that GetCodeGridText shows as off.
    record[kCodeNumberByte] = static_cast<std::uint8_t>(CCommon::SpinValueWithSpecial(
        record[kCodeNumberByte], kCodeNumberRange.maximum, kCodeNumberRange.minimum,
        kCodeNumberRange.step, kNoByte, direction));
}
