// The categories of the radio's function menu (KeyMenuBlock): eight records of a count and a
// 14-byte name, then one code area that holds every category's codes in record order. Counts
// come from files and from the radio, so each is read as 0 when it is 0xFF and only the codes
// that lie inside the code area are used; nothing is read or written outside the block.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Common.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace {

using Rules = CKeyViewRules;

constexpr std::size_t kRecordSize = 16;
constexpr std::size_t kNameOffset = 1;
constexpr std::size_t kNameSize = 14;
constexpr std::size_t kCodeArea = 128;
constexpr std::size_t kCodeAreaSize = 128;
constexpr std::uint8_t kEmptyCount = 0xFF;
constexpr std::uint8_t kNoCode = 0xFF;

// Functions a category may hold on every model, and those of the first or other models.
constexpr std::array kAlwaysMenuFunctions{43, 44, 48, 49, 53, 54, 56, 65,
                                          67, 68, 69, 80, 94, 145, 153, 164};
constexpr std::array kOtherModelMenuFunctions{95, 149, 151, 152};
constexpr int kLastMenuFunction = 164;
constexpr int kBacklightFunction = 8;
constexpr int kMenuBacklightFunction = 157;
constexpr int kFirstSignallingMenuFunction = 128;
constexpr int kLastSignallingMenuFunction = 132;
// SignallingBlock byte that lets the other models put the signalling functions in a menu.
constexpr std::size_t kSignallingMenuByte = 0x5A;
constexpr std::uint8_t kSignallingMenuOn = '0';

std::span<std::uint8_t> Menu() {
    const std::span<std::uint8_t> menu = CMemory::Instance().Sections().KeyMenuBlock;
    return menu.size() >= kCodeArea + kCodeAreaSize ? menu : std::span<std::uint8_t>();
}

std::size_t CountOf(std::span<const std::uint8_t> menu, int category) {
    const std::uint8_t count = menu[kRecordSize * static_cast<std::size_t>(category)];
    return count == kEmptyCount ? 0 : count;
}

// The menu as lists of codes, one per record, each cut to what lies inside the code area.
struct MenuCodes {
    std::array<std::vector<std::uint8_t>, Rules::kMenuCategoryCount> codes;
    std::size_t used = 0;
};

MenuCodes LoadCodes(std::span<const std::uint8_t> menu) {
    MenuCodes loaded;
    for (int category = 0; category < Rules::kMenuCategoryCount; ++category) {
        const std::size_t taken = std::min(CountOf(menu, category), kCodeAreaSize - loaded.used);
        const auto first = menu.begin() + static_cast<std::ptrdiff_t>(kCodeArea + loaded.used);
        loaded.codes[static_cast<std::size_t>(category)].assign(
            first, first + static_cast<std::ptrdiff_t>(taken));
        loaded.used += taken;
    }
    return loaded;
}

// Writes the lists back packed, with 0xFF behind the last code as far as codes stood before
// (oldUsed); a count is written only where it differs from the category's list.
void StoreCodes(std::span<std::uint8_t> menu, const MenuCodes& codes, std::size_t oldUsed) {
    std::size_t at = 0;
    for (int category = 0; category < Rules::kMenuCategoryCount; ++category) {
        const auto& list = codes.codes[static_cast<std::size_t>(category)];
        if (CountOf(menu, category) != list.size()) {
            menu[kRecordSize * static_cast<std::size_t>(category)] =
                static_cast<std::uint8_t>(list.size());
        }
        std::ranges::copy(list, menu.begin() + static_cast<std::ptrdiff_t>(kCodeArea + at));
        at += list.size();
    }
    std::fill(menu.begin() + static_cast<std::ptrdiff_t>(kCodeArea + at),
              menu.begin() + static_cast<std::ptrdiff_t>(kCodeArea + std::max(at, oldUsed)),
              kNoCode);
}

bool IsValidCategory(int category) {
    return category >= 0 && category < Rules::kMenuCategoryCount;
}

template <std::size_t N>
bool Contains(const std::array<int, N>& codes, int code) {
    return std::ranges::find(codes, code) != codes.end();
}

}  // namespace

bool CKeyViewRules::IsMenuFunction(int code) {
    const bool firstModel = CRadioModel::Instance().IsFirstModel();
    if (code > kLastMenuFunction) {
        return false;
    }
    if (Contains(kAlwaysMenuFunctions, code)) {
        return true;
    }
    switch (code) {
        case 148:
        case 150:
            return firstModel;
        case kMenuBacklightFunction:
            return IsFunctionAssigned(kBacklightFunction, nullptr) == 0;
        default:
            break;
    }
    if (Contains(kOtherModelMenuFunctions, code)) {
        return !firstModel;
    }
    if (code >= kFirstSignallingMenuFunction && code <= kLastSignallingMenuFunction) {
        const std::span<const std::uint8_t> signalling =
            CMemory::Instance().Sections().SignallingBlock;
        return !firstModel && signalling.size() > kSignallingMenuByte &&
               signalling[kSignallingMenuByte] == kSignallingMenuOn;
    }
    // 158-163 belong to the models with the other menu functions; every other code never.
    return false;
}

int CKeyViewRules::CategoryCount() {
    const std::span<const std::uint8_t> menu = Menu();
    int count = 0;
    while (!menu.empty() && count < kMenuCategoryCount &&
           menu[kRecordSize * static_cast<std::size_t>(count) + kNameOffset] != 0) {
        ++count;
    }
    return count;
}

int CKeyViewRules::GetCategoryCount(int category) {
    return static_cast<int>(CategoryCodes(category).size());
}

std::vector<int> CKeyViewRules::CategoryCodes(int category) {
    const std::span<const std::uint8_t> menu = Menu();
    if (menu.empty() || !IsValidCategory(category)) {
        return {};
    }
    const MenuCodes loaded = LoadCodes(menu);
    const auto& codes = loaded.codes[static_cast<std::size_t>(category)];
    return {codes.begin(), codes.end()};
}

int CKeyViewRules::MenuCodeTotal() {
    const std::span<const std::uint8_t> menu = Menu();
    return menu.empty() ? 0 : static_cast<int>(LoadCodes(menu).used);
}

int CKeyViewRules::GetMenuCodeStart(int n) {
    const std::span<const std::uint8_t> menu = Menu();
    if (menu.empty() || n <= 0) {
        return 0;
    }
    const MenuCodes codes = LoadCodes(menu);
    std::size_t start = 0;
    for (int category = 0; category < std::min(n, kMenuCategoryCount); ++category) {
        start += codes.codes[static_cast<std::size_t>(category)].size();
    }
    return static_cast<int>(start);
}

bool CKeyViewRules::GetCategoryName(std::string& out, int category) {
    out.clear();
    const std::span<const std::uint8_t> menu = Menu();
    if (menu.empty() || !IsValidCategory(category)) {
        return false;
    }
    // A name of all 14 bytes has no NUL after it.
    const auto name = menu.subspan(kRecordSize * static_cast<std::size_t>(category) + kNameOffset,
                                   kNameSize);
    const auto end = std::ranges::find(name, std::uint8_t{0});
    out.assign(name.begin(), end);
    CCommon::TrimRightSpaces(out);
    return true;
}

bool CKeyViewRules::GetMenuFunctionText(std::string& out, int position) {
    out.clear();
    const std::span<const std::uint8_t> menu = Menu();
    if (menu.empty() || position < 0 || position >= MenuCodeTotal()) {
        return false;
    }
    return GetFunctionText(out, menu[kCodeArea + static_cast<std::size_t>(position)]);
}

bool CKeyViewRules::AddFunctionToCategory(int category, int code) {
    const std::span<std::uint8_t> menu = Menu();
    if (menu.empty() || !IsValidCategory(category) || category >= CategoryCount() ||
        !IsMenuFunction(code) || IsFunctionInMenu(code) != 0) {
        return false;
    }
    MenuCodes codes = LoadCodes(menu);
    if (codes.used >= static_cast<std::size_t>(kMenuCodeLimit)) {
        return false;
    }
    codes.codes[static_cast<std::size_t>(category)].push_back(static_cast<std::uint8_t>(code));
    StoreCodes(menu, codes, codes.used);
    return true;
}

bool CKeyViewRules::RemoveFunctionFromCategory(int category, int index) {
    const std::span<std::uint8_t> menu = Menu();
    if (menu.empty() || !IsValidCategory(category)) {
        return false;
    }
    MenuCodes codes = LoadCodes(menu);
    auto& list = codes.codes[static_cast<std::size_t>(category)];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return false;
    }
    list.erase(list.begin() + index);
    StoreCodes(menu, codes, codes.used);
    return true;
}

void CKeyViewRules::RemoveFunctionFromMenu(int code) {
    for (int category = 0; category < kMenuCategoryCount; ++category) {
        const std::vector<int> codes = CategoryCodes(category);
        const auto found = std::ranges::find(codes, code);
        if (found != codes.end()) {
            RemoveFunctionFromCategory(category, static_cast<int>(found - codes.begin()));
            return;
        }
    }
}

void CKeyViewRules::CleanMenuCategories() {
    const std::span<std::uint8_t> menu = Menu();
    if (menu.empty()) {
        return;
    }
    MenuCodes codes = LoadCodes(menu);
    for (auto& list : codes.codes) {
        std::erase_if(list, [](std::uint8_t code) { return !IsMenuFunction(code); });
    }
    StoreCodes(menu, codes, codes.used);
}

bool CKeyViewRules::RemoveCategory(int category) {
    const std::span<std::uint8_t> menu = Menu();
    const int used = CategoryCount();
    if (menu.empty() || category < 0 || category >= used) {
        return false;
    }
    MenuCodes codes = LoadCodes(menu);
    // The later records move up one place with their codes; the last used one is cleared.
    for (int record = category; record + 1 < used; ++record) {
        const auto at = kRecordSize * static_cast<std::size_t>(record);
        std::copy_n(menu.begin() + static_cast<std::ptrdiff_t>(at + kRecordSize), kRecordSize,
                    menu.begin() + static_cast<std::ptrdiff_t>(at));
        std::swap(codes.codes[static_cast<std::size_t>(record)],
                  codes.codes[static_cast<std::size_t>(record) + 1]);
    }
    const auto last = kRecordSize * static_cast<std::size_t>(used - 1);
    std::fill_n(menu.begin() + static_cast<std::ptrdiff_t>(last), kRecordSize, std::uint8_t{0});
    codes.codes[static_cast<std::size_t>(used - 1)].clear();
    StoreCodes(menu, codes, codes.used);
    return true;
}
