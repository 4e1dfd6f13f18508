/*
 * Answers what the option board screen may show, edit and print, and writes its choices back.
 * Nothing is cached here: the settings are read from and written to the ExtFunctionBlock of the
 * shared CMemory image through Block(), so an answer reflects the bytes at the time of the call.
 * The option board item itself is passed on to CExtFuncViewRules, while storing a pin 11 function
 * also makes CKeyViewRules drop the key functions that conflict with it.
 */
#include "rules/features/OptBoardViewRules.h"

#include <array>
#include <span>
#include <vector>

#include "core/Language.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/features/ExtFuncViewRules.h"
#include "rules/features/ExtFuncViewRulesLayout.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace xb = ext_function_block;

namespace {

using K = ItemKind;
using Rules = COptBoardViewRules;

constexpr int kCheckedText = 10029013;
constexpr int kUncheckedText = 10029014;

// The stored values are character codes, not the numbers 1 to 4: the second choice is kept in the
// block as '2', which is 50.
constexpr std::array<ComboVocabularyEntry, 4> kPin11Choices{{
    {10123501, '1'},
    {10125003, '2'},
    {10123502, '3'},
    {10123503, '4'},
}};

// The key functions each pin 11 function leaves no room for.
struct Pin11Keys {
    int code;
    // Shorter lists are padded with 0; count keeps the padding from being passed on as a function
    // to unassign.
    std::array<int, 3> functions;
    std::size_t count;
};
constexpr std::array<Pin11Keys, 4> kPin11Keys{{
    {'1', {94, 95, 88}, 3},
    {'2', {94, 95, 5}, 3},
    {'3', {88, 5, 0}, 2},
    {'4', {88, 5, 0}, 2},
}};

// The option codes whose absence disables an item (IsOptionCodeNone).
constexpr int kOptionCode1 = 1;
constexpr int kOptionCode2 = 2;
constexpr int kOptionCode4 = 4;
// The COM-port function that takes pin 11 over.
constexpr std::uint8_t kComFunctionOne = '1';

// Gives either a block long enough for the xb offsets used here or an empty span. Callers test for
// empty once and then index without further checks.
std::span<std::uint8_t> Block() {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().ExtFunctionBlock;
    return block.size() >= xb::kUsedSize ? block : std::span<std::uint8_t>();
}

// Answers 0 for an item that has no flag, which GetItemText and StoreCheck take as "not a check
// box".
std::uint16_t FlagBitOf(int item) {
    switch (item) {
        case Rules::kEchoPttItem:
            return xb::kEchoPttBit;
        case Rules::kBoardProgrammingItem:
            return xb::kOptionalBoardProgrammingBit;
        case Rules::kAlertToneCancelItem:
            return xb::kAlertToneCancelBit;
        default:
            return 0;
    }
}

bool IsOptionAbsent(int code) {
    return CExtFuncViewRules::IsOptionCodeNone(code) == 1;
}

}  // namespace

// A row's position is its item number, so the order must follow the item constants in the header;
// GetItemDesc indexes the table directly.
const std::array<SettingItemDesc, Rules::kItemCount> COptBoardViewRules::kItemRows{{
    {1657, 1655, 0, 10013006, K::ComboOrText},
    {1400, 1267, 0, 10125001, K::ComboOrText},
    {1648, 1647, 0, 10125006, K::ComboOrText},
    {1320, 0, 0, 10029005, K::GroupBox},
    {1319, 0, 0, 10125005, K::CheckBox},
    {2210, 0, 0, 10125007, K::CheckBox},
    {1401, 1316, 0, 10125002, K::ComboOrText},
    {1317, 0, 0, 10125003, K::GroupBox},
    {1318, 0, 0, 10125004, K::CheckBox},
}};

int COptBoardViewRules::IsItemEnabled(int item) {
    switch (item) {
        case kOpt1Item:
            // Either missing option code is enough to lock the item; OPT11 works the same way with
            // codes 2 and 4.
            return IsOptionAbsent(kOptionCode1) || IsOptionAbsent(kOptionCode4) ? 0 : 1;
        case kOpt11Item:
            return IsOptionAbsent(kOptionCode2) || IsOptionAbsent(kOptionCode4) ? 0 : 1;
        case kEchoPttItem:
        case kBoardProgrammingItem:
            // The reverse of the OPT1 test: these two switches open up when option code 1 is
            // absent, so they and OPT1 are not editable at the same time.
            return IsOptionAbsent(kOptionCode1) ? 1 : 0;
        case kPin11Item:
            // Only an answer of exactly 0 locks pin 11; a negative or higher answer leaves it
            // editable.
            return CFeatureViewRules::FindComPortFunction(kComFunctionOne) == 0 ? 0 : 1;
        case kAlertToneCancelItem:
            return IsOptionBoard(kVibratorPin11);
        default:
            return 1;
    }
}

int COptBoardViewRules::GetItemText(std::string& text, int item) {
    text.clear();
    // Handled before the block is fetched, since this text comes from the other rules class and
    // not from the bytes read below.
    if (item == kOptionBoardItem) {
        return CExtFuncViewRules::GetItemText(text, CExtFuncViewRules::kOptionBoardPage, 0);
    }
    const std::span<const std::uint8_t> block = Block();
    if (block.empty()) {
        return 0;
    }
    if (item == kPin11Item) {
        // A stored byte that matches no choice leaves the text empty, as cleared above.
        for (const ComboVocabularyEntry& entry : kPin11Choices) {
            if (entry.value == block[xb::kPin11Function]) {
                text = Text(entry.textNumber);
            }
        }
        return 0;
    }
    const std::uint16_t bit = FlagBitOf(item);
    if (bit == 0) {
        return 0;
    }
    // The flags are inverted: a clear bit is a checked box. StoreCheck writes them the same way
    // round, so both must change together.
    const bool checked = (byteorder::ReadLe16(block, xb::kFlags) & bit) == 0;
    text = Text(checked ? kCheckedText : kUncheckedText);
    return checked ? 1 : 0;
}

int COptBoardViewRules::IsItemVisible(int item) {
    return item == kAlertToneCancelItem ? IsOptionBoard(kVibratorPin11) : 1;
}

SettingItemDesc* COptBoardViewRules::GetItemDesc(SettingItemDesc* out, int item) {
    if (out == nullptr || item < 0 || item >= kItemCount) {
        return nullptr;
    }
    *out = kItemRows[static_cast<std::size_t>(item)];
    return out;
}

std::span<const ComboVocabularyEntry> COptBoardViewRules::GetItemChoices(int item) {
    if (item == kOptionBoardItem) {
        return CExtFuncViewRules::GetItemChoices(CExtFuncViewRules::kOptionBoardPage, 0);
    }
    if (item == kPin11Item) {
        return kPin11Choices;
    }
    return {};
}

int COptBoardViewRules::IsOptionBoard(int code) {
    const std::span<const std::uint8_t> block = Block();
    // The code is compared as a character code: kVibratorPin11 ('2', 50) can match, the number 2
    // does not match a stored '2'.
    return !block.empty() && block[xb::kPin11Function] == code ? 1 : 0;
}

void COptBoardViewRules::SetPin11Function(int code) {
    const std::span<std::uint8_t> block = Block();
    if (block.empty()) {
        return;
    }
    block[xb::kPin11Function] = static_cast<std::uint8_t>(code);
    // Code '1', for example, unassigns key functions 94, 95 and 88. A code without a row is still
    // stored but removes nothing.
    for (const Pin11Keys& keys : kPin11Keys) {
        if (keys.code != code) {
            continue;
        }
        for (std::size_t index = 0; index < keys.count; ++index) {
            CKeyViewRules::UnassignFunction(keys.functions[index]);
        }
    }
}

int COptBoardViewRules::StoreChoice(int item, int value, QWidget* owner) {
    const std::span<std::uint8_t> block = Block();
    if (block.empty()) {
        return 0;
    }
    switch (item) {
        case kOptionBoardItem:
            return CExtFuncViewRules::SetOptionBoard(value, owner);
        case kOpt1Item:
            // OPT1 and OPT11 have no list to check against, so the value is stored as given, cut
            // to its low byte.
            block[xb::kOpt1] = static_cast<std::uint8_t>(value);
            return 1;
        case kOpt11Item:
            block[xb::kOpt11] = static_cast<std::uint8_t>(value);
            return 1;
        case kPin11Item:
            SetPin11Function(value);
            return 1;
        default:
            return 0;
    }
}

void COptBoardViewRules::StoreCheck(int item, bool checked) {
    const std::span<std::uint8_t> block = Block();
    const std::uint16_t bit = FlagBitOf(item);
    if (block.empty() || bit == 0) {
        return;
    }
    const std::uint16_t flags = byteorder::ReadLe16(block, xb::kFlags);
    // The flags share one 16-bit word, so it is read, changed in one bit and written back whole to
    // keep the other flags. Checking clears the bit, unchecking sets it.
    byteorder::WriteLe16(block, xb::kFlags,
                         static_cast<std::uint16_t>(checked ? flags & ~bit : flags | bit));
}
