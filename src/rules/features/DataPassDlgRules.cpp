/*
 * Reads, reports and stores two passwords, each kept in the feature block as a length byte
 * followed by six character bytes. LengthOffset leads from an item to its length byte, and both
 * reading and storing work from there. StorePassword also sets the matching flag in the radio
 * model, so that flag and bytes agree.
 */
#include "rules/features/DataPassDlgRules.h"

#include <algorithm>
#include <span>

#include "core/Language.h"
#include "model/Memory.h"
#include "model/RadioModel.h"

namespace {

constexpr std::size_t kReadLength = 9;
constexpr std::size_t kOverwriteLength = 16;
constexpr std::uint8_t kNone = 0xFF;
constexpr int kSetText = 10029011;
constexpr int kUnsetText = 10029012;

// Every item but kReadItem leads to the overwrite password, the confirmation included.
std::size_t LengthOffset(int item) {
    return item == CDataPassDlgRules::kReadItem ? kReadLength : kOverwriteLength;
}

std::span<std::uint8_t> Features() {
    return CMemory::Instance().Sections().FeatureBlock;
}

}  // namespace

const std::array<SettingItemDesc, 3> CDataPassDlgRules::kItemRows{{
    SettingItemDesc{1050, 1051, 0, 10046002, ItemKind::Edit, true},
    SettingItemDesc{1467, 1469, 0, 10046003, ItemKind::Edit, true},
    SettingItemDesc{1468, 1470, 0, 10046004, ItemKind::Edit, true},
}};

int CDataPassDlgRules::GetItemText(std::string& text, int item) {
    const auto block = Features();
    const std::size_t offset = LengthOffset(item);
    if (block.size() < offset + 1 + kMaxDigits) {
        return 0;
    }
    const std::uint8_t length = block[offset];
    if (length == kNone) {
        text.clear();
        return 0;
    }
    // An impossible length leaves text as the caller passed it, while 0xFF clears it;
    // GetItemPrintText therefore starts with an empty string.
    if (length > kMaxDigits) {
        return 0;
    }
    text.assign(block.begin() + static_cast<std::ptrdiff_t>(offset) + 1,
                block.begin() + static_cast<std::ptrdiff_t>(offset) + 1 + length);
    // Only blanks, 0xFF or 0x00 count as no password. The cast matters where char is signed, since
    // 0xFF would then compare as -1.
    if (std::ranges::all_of(text, [](char c) {
            return c == ' ' || static_cast<std::uint8_t>(c) == kNone || c == '\0';
        })) {
        text.clear();
    }
    return 0;
}

void CDataPassDlgRules::GetItemPrintText(std::string& text, int item) {
    std::string digits;
    GetItemText(digits, item);
    text = Text(digits.empty() ? kUnsetText : kSetText);
}

void CDataPassDlgRules::GetItemDesc(SettingItemDesc& desc, int item) {
    if (item >= 0 && item < static_cast<int>(kItemRows.size())) {
        desc = kItemRows[static_cast<std::size_t>(item)];
    }
}

void CDataPassDlgRules::StorePassword(int item, const std::string& digits) {
    const auto block = Features();
    const std::size_t offset = LengthOffset(item);
    if (block.size() < offset + 1 + kMaxDigits) {
        return;
    }
    const std::string stored = digits.substr(0, kMaxDigits);
    const auto characters = block.subspan(offset + 1, kMaxDigits);
    CRadioModel& model = CRadioModel::Instance();
    const bool set = !stored.empty();
    if (item == kReadItem) {
        model.SetReadPasswordFlag(set);
    } else {
        model.SetWritePasswordFlag(set);
    }
    if (!set) {
        block[offset] = kNone;
        std::ranges::fill(characters, kNone);
        return;
    }
    // "1234" is stored as length 4, the four characters and two 0x00 bytes.
    block[offset] = static_cast<std::uint8_t>(stored.size());
    std::ranges::fill(characters, 0x00);
    std::ranges::copy(stored, characters.begin());
}
