// The setting items of the extended function screen: their tables, enable and show rules, texts,
// and how typed text, spins, list choices and check boxes are stored.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/Common.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/ExtFuncViewRules.h"
#include "rules/features/ExtFuncViewRulesLayout.h"

namespace xb = ext_function_block;

namespace {

using K = ItemKind;
using Rules = CExtFuncViewRules;

// Page 1 items.
constexpr int kDataDwellItem = 3;
constexpr int kMicSenseItem = 4;
constexpr int kDebounceItem = 5;
constexpr int kDataOverrideItem = 6;
constexpr int kFrontMicItem = 8;
constexpr int kMi2Item = 9;
constexpr int kLokItem = 11;
constexpr int kStatusHoldItem = 13;
constexpr int kStatusMemoryItem = 14;
// Page 2 and page 4 items.
constexpr int kExternalControlTypeItem = 1;
constexpr int kDiLevelItem = 0;
constexpr int kDeoLevelItem = 1;

// Ranges and steps.
constexpr int kDwellMaximum = 300;
constexpr int kDebounceMinimum = 10;
constexpr int kDebounceMaximum = 2550;
// The stored word holds the shown number itself, not a count of steps: a debounce of 120 is stored
// as 120. Changing the step therefore leaves data already in the image with the same meaning.
constexpr int kDebounceStep = 10;
constexpr int kHoldMinimum = 1;
constexpr int kHoldMaximum = 300;
constexpr int kLevelMaximum = 10;
constexpr int kHoldOff = xb::kUnsetWord;

constexpr int kNoneText = 10029001;
constexpr int kOptionBoardText = 10121002;
constexpr int kOffText = 10029020;
constexpr int kCheckedText = 10029013;
constexpr int kUncheckedText = 10029014;

// The model's answers: the debounce time is offered, the external control type is not.
constexpr bool kWithholdsDebounce = false;
constexpr bool kOffersExternalControlType = false;

// Each entry pairs a text number with the value handed to SetOptionBoard. Only 0 and 4 are offered
// here, although SetOptionBoard also takes 1 and 2.
constexpr std::array<ComboVocabularyEntry, 2> kOptionBoardChoices{{{kNoneText, 0},
                                                                   {kOptionBoardText, 4}}};
// The second number is the state of the flag bit, not the position in the list: the first entry
// stands for a set bit, the second for a clear one.
constexpr std::array<ComboVocabularyEntry, 2> kLokChoices{{{10029002, 1}, {10041527, 0}}};
constexpr std::array<ComboVocabularyEntry, 2> kExternalControlTypes{{{10122003, 1},
                                                                     {10122004, 0}}};

// Hands out the block only when it covers every offset used here; a shorter section becomes an
// empty span. Callers test empty() once and may then index without further bounds checks.
std::span<std::uint8_t> Block() {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().ExtFunctionBlock;
    return block.size() >= xb::kUsedSize ? block : std::span<std::uint8_t>();
}

// Passing -1 exempts no port, so the answer covers all ports of the radio and not a particular
// one. It inherits the rule that a portable radio always answers 0, which disables the items that
// depend on it.
bool IsInput(char code) {
    return Rules::IsPortFunctionAssigned(static_cast<std::uint8_t>(code), 1, -1) == 1;
}

bool IsOutput(char code) {
    return Rules::IsPortFunctionAssigned(static_cast<std::uint8_t>(code), 0, -1) == 1;
}

// The string is a set of one-character function codes, not a number or a word; their order has no
// effect on the result.
bool AnyInput(std::string_view codes) {
    for (const char code : codes) {
        if (IsInput(code)) {
            return true;
        }
    }
    return false;
}

bool IsStatusOutputAssigned() {
    return IsOutput(';') || IsOutput('<') || IsOutput('=');
}

// Some input port carries a function.
bool AnyInputWithFunction(std::span<const std::uint8_t> block) {
    if (block.empty()) {
        return false;
    }
    // Bit n of the mask describes port n, and a set bit means input. With a mask of 0x0041, ports
    // 0 and 6 are inputs, so only the function bytes at kFirstPortFunction + 0 and + 6 can make
    // the answer true.
    const std::uint16_t inputs = byteorder::ReadLe16(block, xb::kDirectionMask);
    for (int port = 0; port < Rules::kPortCount; ++port) {
        if (((inputs >> port) & 1) != 0 &&
            block[xb::kFirstPortFunction + static_cast<std::size_t>(port)] != xb::kUnset) {
            return true;
        }
    }
    return false;
}

// Answers the flag bit behind a check box, and 0 for any other item. GetItemText and StoreCheck
// use that 0 to recognise items that are not check boxes, so a new check box must be added here to
// be shown and stored.
std::uint16_t CheckBitOf(int page, int item) {
    if (page != Rules::kPortPage) {
        return 0;
    }
    switch (item) {
        case kDataOverrideItem:
            return xb::kDataOverrideBit;
        case kFrontMicItem:
            return xb::kFrontMicBit;
        case kMi2Item:
            return xb::kMi2Bit;
        case kStatusMemoryItem:
            return xb::kStatusMemoryBit;
        default:
            return 0;
    }
}

// Reports the raw bit. For the check boxes the sense is inverted, a clear bit meaning checked,
// while the two list choices kept in the same word use the bit directly.
bool IsFlagSet(std::span<const std::uint8_t> block, std::uint16_t bit) {
    return (byteorder::ReadLe16(block, xb::kFlags) & bit) != 0;
}

// Reads the whole word and writes it back with one bit changed, because the check boxes and two
// list choices share it. Writing the bit alone would wipe the other settings.
void SetFlag(std::span<std::uint8_t> block, std::uint16_t bit, bool set) {
    const std::uint16_t flags = byteorder::ReadLe16(block, xb::kFlags);
    byteorder::WriteLe16(block, xb::kFlags,
                         static_cast<std::uint16_t>(set ? flags | bit : flags & ~bit));
}

// A stored value missing from the table gives an empty text, so an unexpected byte shows as a
// blank cell and not as a wrong choice.
std::string ChoiceText(std::span<const ComboVocabularyEntry> choices, int value) {
    for (const ComboVocabularyEntry& entry : choices) {
        if (entry.value == value) {
            return Text(entry.textNumber);
        }
    }
    return {};
}

std::string NumberInRange(int value, int minimum, int maximum) {
    return value >= minimum && value <= maximum ? std::to_string(value) : std::string();
}

// Status Memory is stored on (bit clear) only while it is checked and the status hold timer is
// off.
void ApplyStatusMemoryCoupling(std::span<std::uint8_t> block, bool checked) {
    // The timer is read back from the block, so a new timer value must be written before this
    // call. The effect is one-way: setting the timer to 20 sets the bit and unchecks Status
    // Memory, and turning the timer off later finds it unchecked and leaves it so.
    const bool timerOff = byteorder::ReadLe16(block, xb::kStatusHoldTimer) == kHoldOff;
    SetFlag(block, xb::kStatusMemoryBit, !(checked && timerOff));
}

bool IsStatusMemoryChecked(std::span<const std::uint8_t> block) {
    return !IsFlagSet(block, xb::kStatusMemoryBit);
}

// Describes where a number lies in the block and which values it may take. It serves the dwell and
// debounce times as well as the levels; isSigned also selects the width, one signed byte when true
// and a little-endian 16-bit word when false.
struct LevelField {
    std::size_t offset;
    int minimum;
    int maximum;
    int step;
    bool isSigned;
};

// The numeric field of an edit item; offset 0 for none.
LevelField FieldOf(int page, int item) {
    // The status hold timer is deliberately absent: it has an off value besides its range and
    // drags Status Memory along, so the callers deal with it separately. As offset 0 means no
    // field, a setting at the very start of the block could not be described here.
    if (page == Rules::kPortPage && item == kDataDwellItem) {
        return {xb::kDataDwellTime, 0, kDwellMaximum, 1, false};
    }
    if (page == Rules::kPortPage && item == kDebounceItem) {
        return {xb::kDebounceTime, kDebounceMinimum, kDebounceMaximum, kDebounceStep, false};
    }
    if (page == Rules::kLevelPage && (item == kDiLevelItem || item == kDeoLevelItem)) {
        return {item == kDiLevelItem ? xb::kDiLevel : xb::kDeoLevel, -kLevelMaximum, kLevelMaximum,
                1, true};
    }
    return {0, 0, 0, 0, false};
}

// The cast to a signed byte restores negative levels: a stored 0xF6 reads as -10, where a plain
// byte would give 246. The caller must have ruled out an empty block and offset 0.
int ReadField(std::span<const std::uint8_t> block, const LevelField& field) {
    if (field.isSigned) {
        return static_cast<std::int8_t>(block[field.offset]);
    }
    return byteorder::ReadLe16(block, field.offset);
}

void WriteField(std::span<std::uint8_t> block, const LevelField& field, int value) {
    if (field.isSigned) {
        block[field.offset] = static_cast<std::uint8_t>(static_cast<std::int8_t>(value));
    } else {
        byteorder::WriteLe16(block, field.offset, static_cast<std::uint16_t>(value));
    }
}

}  // namespace

const std::array<SettingItemDesc, 1> CExtFuncViewRules::kOptionBoardRows{{
    {1399, 1263, 0, 10013006, K::ComboOrText},
}};

// A row's position is its item number, which the item constants above rely on: row 3 is the data
// dwell time, row 14 Status Memory. Inserting or moving a row means renumbering those constants
// too.
const std::array<SettingItemDesc, 15> CExtFuncViewRules::kPortPageRows{{
    {0, 1015, 0, 0, K::Grid},
    {0, 1016, 0, 0, K::Grid},
    {1470, 0, 0, 10121003, K::GroupBox},
    {1396, 1254, 1251, 10121018, K::EditWithSpin},
    {1271, 1266, 0, 10121020, K::ComboOrText},
    {1645, 1643, 1644, 10121544, K::EditWithSpin},
    {1181, 0, 0, 10121019, K::CheckBox},
    {1473, 0, 0, 10121507, K::GroupBox},
    {1182, 0, 0, 10121024, K::CheckBox},
    {1183, 0, 0, 10124003, K::CheckBox},
    {1471, 0, 0, 10121004, K::GroupBox},
    {1536, 1265, 0, 10121023, K::ComboOrText},
    {2241, 0, 0, 10121547, K::GroupBox},
    {1397, 1255, 1252, 10121546, K::EditWithSpin},
    {1646, 0, 0, 10121545, K::CheckBox},
}};

const std::array<SettingItemDesc, 2> CExtFuncViewRules::kChannelListRows{{
    {0, 1014, 0, 0, K::Grid},
    {1401, 1268, 0, 10122002, K::ComboOrText},
}};

const std::array<SettingItemDesc, 2> CExtFuncViewRules::kFlagPageRows{{
    {0, 1030, 0, 0, K::Grid},
    {1525, 0, 0, 0, K::StaticText},
}};

const std::array<SettingItemDesc, 2> CExtFuncViewRules::kLevelRows{{
    {1653, 1649, 1650, 10126001, K::EditWithSpin},
    {1654, 1651, 1652, 10126002, K::EditWithSpin},
}};

const std::array<SettingItemDesc, 1> CExtFuncViewRules::kFixedTableRows{{
    {0, 1180, 0, 0, K::Grid},
}};

std::span<const SettingItemDesc> CExtFuncViewRules::PageRows(int page) {
    switch (page) {
        case kOptionBoardPage:
            return kOptionBoardRows;
        case kPortPage:
            return kPortPageRows;
        case kChannelListPage:
            return kChannelListRows;
        case kFlagPage:
            return kFlagPageRows;
        case kLevelPage:
            return kLevelRows;
        case kFixedTablePage:
            return kFixedTableRows;
        default:
            // The empty span makes GetItemDesc reject every item of an unknown page through its
            // ordinary size check.
            return {};
    }
}

int CExtFuncViewRules::IsItemEnabled(int page, int item) {
    if (page == kChannelListPage && item == kExternalControlTypeItem) {
        // Comparing with > 0 turns away both 0, no channel-select inputs, and kBrokenRun, which is
        // -1. Testing for non-zero would enable the item on a broken run.
        return GetPortCodeRun() > 0 ? 1 : 0;
    }
    if (page != kPortPage) {
        return 1;
    }
    switch (item) {
        case kDataDwellItem:
            return AnyInput("72") ? 1 : 0;
        case kDebounceItem:
            return !kWithholdsDebounce && AnyInputWithFunction(Block()) ? 1 : 0;
        case kDataOverrideItem:
            return AnyInput("1273456A") ? 1 : 0;
        case kFrontMicItem:
        case kMi2Item:
            return IsInput('9') ? 1 : 0;
        case kLokItem:
            return IsOutput('0') ? 1 : 0;
        case kStatusHoldItem:
            return IsStatusOutputAssigned() ? 1 : 0;
        // Status Memory can be edited only while a status output is assigned and the hold timer is
        // off. This matches the coupling, which forces the bit to unchecked whenever the timer
        // holds a time.
        case kStatusMemoryItem: {
            const std::span<const std::uint8_t> block = Block();
            return IsStatusOutputAssigned() && !block.empty() &&
                           byteorder::ReadLe16(block, xb::kStatusHoldTimer) == kHoldOff
                       ? 1
                       : 0;
        }
        default:
            return 1;
    }
}

// Visibility follows from the model constants alone and never from the image. It is independent of
// IsItemEnabled, so the external control type can count as enabled while it is hidden.
int CExtFuncViewRules::GetItemShowCmd(int page, int item) {
    if (page == kPortPage && item == kDebounceItem) {
        return kWithholdsDebounce ? kHide : kShow;
    }
    if (page == kChannelListPage && item == kExternalControlTypeItem) {
        return kOffersExternalControlType ? kShow : kHide;
    }
    return kShow;
}

int CExtFuncViewRules::GetItemText(std::string& text, int page, int item) {
    text.clear();
    const std::span<const std::uint8_t> block = Block();
    if (block.empty()) {
        return 0;
    }
    if (page == kOptionBoardPage && item == 0) {
        text = Text(block[xb::kOptionBoardType4] == xb::kFitted ? kOptionBoardText : kNoneText);
        return 0;
    }
    if (const std::uint16_t bit = CheckBitOf(page, item); bit != 0) {
        // The bit is stored inverted: clear means checked. StoreCheck applies the same inversion,
        // and the two must stay in step.
        const bool checked = !IsFlagSet(block, bit);
        text = Text(checked ? kCheckedText : kUncheckedText);
        return checked ? 1 : 0;
    }
    if (const LevelField field = FieldOf(page, item); field.offset != 0) {
        const int value = ReadField(block, field);
        if (field.isSigned) {
            // Within the range a level is written with its sign, so 3 gives "+3", 0 gives "0" and
            // -4 gives "-4". A stored 12 leaves the text empty, yet 12 is still returned.
            if (value >= field.minimum && value <= field.maximum) {
                // Appended, not built with '+': g++ 12 warns of a false overlap in Release.
                if (value > 0) {
                    text.push_back('+');
                }
                text += std::to_string(value);
            }
            return value;
        }
        text = NumberInRange(value, field.minimum, field.maximum);
        return 0;
    }
    if (page == kPortPage && item == kStatusHoldItem) {
        const int value = byteorder::ReadLe16(block, xb::kStatusHoldTimer);
        // The off value is tested first because it is not part of the 1 to 300 range and would
        // otherwise come out as an empty text.
        text = value == kHoldOff ? Text(kOffText) : NumberInRange(value, kHoldMinimum, kHoldMaximum);
        return 0;
    }
    if (page == kPortPage && item == kMicSenseItem) {
        text = ChoiceText(CEmerViewRules::kMicSenseChoices, block[xb::kMicSense]);
    } else if (page == kPortPage && item == kLokItem) {
        text = ChoiceText(kLokChoices, IsFlagSet(block, xb::kLokLogicSignalBit) ? 1 : 0);
    } else if (page == kChannelListPage && item == kExternalControlTypeItem) {
        text = ChoiceText(kExternalControlTypes, IsFlagSet(block, xb::kExternalControlTypeBit) ? 1 : 0);
    }
    return 0;
}

SettingItemDesc* CExtFuncViewRules::GetItemDesc(SettingItemDesc* out, int page, int item) {
    const std::span<const SettingItemDesc> rows = PageRows(page);
    if (out == nullptr || item < 0 || item >= static_cast<int>(rows.size())) {
        return nullptr;
    }
    if (page != kFlagPage && page != kFixedTablePage) {
        *out = rows[static_cast<std::size_t>(item)];
    }
    return out;
}

// These are the same tables GetItemText looks values up in, so a choice picked from the list reads
// back with the same text.
std::span<const ComboVocabularyEntry> CExtFuncViewRules::GetItemChoices(int page, int item) {
    if (page == kOptionBoardPage && item == 0) {
        return kOptionBoardChoices;
    }
    if (page == kPortPage && item == kMicSenseItem) {
        return CEmerViewRules::kMicSenseChoices;
    }
    if (page == kPortPage && item == kLokItem) {
        return kLokChoices;
    }
    if (page == kChannelListPage && item == kExternalControlTypeItem) {
        return kExternalControlTypes;
    }
    return {};
}

void CExtFuncViewRules::StoreItemText(int page, int item, const std::string& text) {
    const std::span<std::uint8_t> block = Block();
    if (block.empty()) {
        return;
    }
    std::string typed = text;
    if (page == kPortPage && item == kStatusHoldItem) {
        // A text that reads as 0 (nothing typed, or the OFF word) turns the timer off.
        const int number = CCommon::ClampIntText(typed, -1, 0, 1);
        // A typed 450 is not 0, so it goes through the second call and is stored as 300. The
        // maximum comes before the minimum in the argument list.
        const int value =
            number == 0 ? kHoldOff : CCommon::ClampIntText(typed, kHoldMaximum, kHoldMinimum, 1);
        byteorder::WriteLe16(block, xb::kStatusHoldTimer, static_cast<std::uint16_t>(value));
        ApplyStatusMemoryCoupling(block, IsStatusMemoryChecked(block));
        return;
    }
    const LevelField field = FieldOf(page, item);
    if (field.offset == 0) {
        return;
    }
    WriteField(block, field, CCommon::ClampIntText(typed, field.maximum, field.minimum, field.step));
}

void CExtFuncViewRules::SpinStored(int page, int item, int delta) {
    const std::span<std::uint8_t> block = Block();
    if (block.empty()) {
        return;
    }
    if (page == kPortPage && item == kStatusHoldItem) {
        // The off value is passed separately so that spinning can reach and leave it although it
        // lies apart from the 1 to 300 range. The coupling then runs on the newly written timer,
        // just as for typed text.
        const int value = CCommon::SpinValueWithSpecial(
            byteorder::ReadLe16(block, xb::kStatusHoldTimer), kHoldMaximum, kHoldMinimum, 1,
            kHoldOff, delta);
        byteorder::WriteLe16(block, xb::kStatusHoldTimer, static_cast<std::uint16_t>(value));
        ApplyStatusMemoryCoupling(block, IsStatusMemoryChecked(block));
        return;
    }
    const LevelField field = FieldOf(page, item);
    if (field.offset == 0) {
        return;
    }
    WriteField(block, field,
               CCommon::SpinValue(ReadField(block, field), field.maximum, field.minimum,
                                  field.step, delta));
}

int CExtFuncViewRules::StoreChoice(int page, int item, int value, QWidget* owner) {
    const std::span<std::uint8_t> block = Block();
    if (block.empty()) {
        return 0;
    }
    if (page == kOptionBoardPage && item == 0) {
        // The result is passed on unchanged, so a question the owner cancels is reported as 0,
        // nothing stored.
        return SetOptionBoard(value, owner);
    }
    if (page == kPortPage && item == kMicSenseItem) {
        block[xb::kMicSense] = static_cast<std::uint8_t>(value);
    } else if (page == kPortPage && item == kLokItem) {
        SetFlag(block, xb::kLokLogicSignalBit, value != 0);
    } else if (page == kChannelListPage && item == kExternalControlTypeItem) {
        SetFlag(block, xb::kExternalControlTypeBit, value != 0);
    } else {
        return 0;
    }
    return 1;
}

void CExtFuncViewRules::StoreCheck(int page, int item, bool checked) {
    const std::span<std::uint8_t> block = Block();
    const std::uint16_t bit = CheckBitOf(page, item);
    if (block.empty() || bit == 0) {
        return;
    }
    if (bit == xb::kStatusMemoryBit) {
        // The box's state cannot be written directly here: checking it while the timer holds a
        // time must still leave the bit set, which the coupling takes care of.
        ApplyStatusMemoryCoupling(block, checked);
        return;
    }
    SetFlag(block, bit, !checked);
}
