// What the key screen shows and prints: the key-function table, the pages' items and their texts,
// the grids' shapes, the keypad choices and the list-key kinds. Every text is read from the
// image as it is; nothing here writes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace {

using Rules = CKeyViewRules;

// Pairs of text number and function code, in an order that is not by code, so GetFunctionText
// searches from the front and the first match wins. Code 255 is the byte value that kNone stands
// for. The declared size must follow when an entry is added: too small does not compile, and too
// large leaves zero entries at the end that would match code 0.
constexpr std::array<Rules::KeyFunctionEntry, 127> kKeyFunctions{{
    {10029001, 255}, {10107608, 126}, {10107609, 127}, {10107618, 148}, {10107552, 1},
    {10107501, 3}, {10107504, 6}, {10107505, 7}, {10107514, 8}, {10041053, 114}, {10102003, 10},
    {10102004, 11}, {10102005, 12}, {10102006, 13}, {10102007, 14}, {10102008, 15}, {10107506, 16},
    {10107533, 17}, {10107555, 18}, {10107507, 19}, {10107534, 20}, {10101505, 21}, {10107508, 22},
    {10042017, 23}, {10107616, 146}, {10107597, 125}, {10107598, 124}, {10107599, 123},
    {10107600, 122}, {10105001, 26}, {10107535, 27}, {10105002, 28}, {10107536, 29},
    {10105003, 30}, {10107537, 31}, {10105004, 32}, {10107538, 33}, {10105005, 34}, {10107539, 35},
    {10041003, 36}, {10107509, 37}, {10107603, 130}, {10107510, 38}, {10107614, 41},
    {10107563, 42}, {10107564, 43}, {10107589, 108}, {10107565, 44}, {10107610, 143},
    {10107511, 45}, {10107540, 46}, {10107512, 47}, {10107566, 48}, {10107590, 109},
    {10107567, 49}, {10107513, 51}, {10041031, 52}, {10107593, 107}, {10107515, 53},
    {10107569, 54}, {10100013, 55}, {10062009, 56}, {10107516, 57}, {10107517, 64}, {10107553, 65},
    {10044601, 152}, {10107518, 66}, {10107595, 120}, {10107601, 128}, {10107604, 131},
    {10107606, 133}, {10107519, 67}, {10107520, 68}, {10029004, 69}, {10107543, 70},
    {10107627, 155}, {10107592, 111}, {10101525, 119}, {10107521, 71}, {10101521, 115},
    {10101524, 118}, {10107522, 72}, {10101523, 116}, {10107523, 73}, {10107611, 145},
    {10107524, 154}, {10107617, 112}, {10044003, 77}, {10107525, 78}, {10107526, 79},
    {10107576, 80}, {10107582, 81}, {10101522, 117}, {10107615, 147}, {10107581, 82},
    {10041004, 87}, {10107596, 121}, {10107602, 129}, {10107605, 132}, {10107607, 134},
    {10107625, 153}, {10107612, 103}, {10107613, 104}, {10107579, 89}, {10107529, 90},
    {10107547, 91}, {10107530, 92}, {10107548, 93}, {10107620, 94}, {10107619, 95}, {10107556, 97},
    {10107531, 98}, {10107550, 99}, {10107532, 100}, {10107551, 101}, {10107621, 149},
    {10107622, 150}, {10107623, 151}, {10107628, 156}, {10107629, 157}, {10107630, 158},
    {10107631, 159}, {10107632, 160}, {10107640, 164}, {10107633, 161}, {10107634, 163},
    {10107635, 162},
}};

// KeyBlock bytes and option bits the items show.
constexpr std::size_t kKeypadType1 = 1;
constexpr std::size_t kKeypadType2 = 2;
constexpr std::size_t kKeypadOperation = 3;
// The flags are a little-endian 16-bit word in bytes 12 and 13, so the functions that use them
// require a block of at least 14 bytes.
constexpr std::size_t kOptionFlags = 12;
constexpr std::uint8_t kNone = 0xFF;
constexpr int kPortableRadio = 1;
constexpr std::uint8_t kComPortKeypadFunction = 54;

// The check boxes: the option bit and whether a tick stands for the bit set.
struct CheckSense {
    // Position in the 16-bit word, not in a byte: bit 8 is the lowest bit of byte 13.
    int bit;
    bool tickedWhenSet;
};
// With the sense reversed, a clear bit shows as ticked. In a flag word of 0 the hold, microphone,
// rem key and return boxes are ticked and the star-hash box is not.
constexpr CheckSense kHoldSense{0, false};
constexpr CheckSense kStarHashSense{3, true};
constexpr CheckSense kMicrophoneSense{6, false};
constexpr CheckSense kRemKeySense{7, false};
constexpr CheckSense kReturnSense{8, false};
constexpr int kTickedText = 10029013;
constexpr int kUntickedText = 10029014;

// Control ids.
constexpr int kKeypadLabel = 1264;
constexpr int kKeypadEdit = 1256;
constexpr int kKeypadOperationLabel = 1265;
constexpr int kKeypadOperationEdit = 1257;

// The position in the array is the item number that GetItemText, IsItemEnabled and SetCheckItem
// work with, so reordering the rows means changing the item constants too.
constexpr std::array<SettingItemDesc, 6> kOptionItems{{
    {kKeypadLabel, kKeypadEdit, 0, 10101001, ItemKind::ComboOrText},
    {kKeypadOperationLabel, kKeypadOperationEdit, 0, 10101002, ItemKind::ComboOrText},
    {1534, 0, 0, 10100010, ItemKind::CheckBox},
    {1127, 0, 0, 10100014, ItemKind::CheckBox},
    {1129, 0, 0, 10100015, ItemKind::CheckBox},
    {1561, 0, 0, 10100018, ItemKind::CheckBox},
}};
constexpr std::array<SettingItemDesc, 1> kSideKeyItems{{{0, 1124, 0, 0, ItemKind::Grid}}};
constexpr std::array<SettingItemDesc, 1> kFrontKeyItems{{{0, 1125, 0, 0, ItemKind::Grid}}};
constexpr std::array<SettingItemDesc, 1> kRemKeyItems{{{0, 1126, 0, 0, ItemKind::Grid}}};
constexpr std::array<SettingItemDesc, 2> kChannelKeyItems{{
    {1095, 0, 0, 10105007, ItemKind::CheckBox},
    {0, 1014, 0, 0, ItemKind::Grid},
}};
constexpr std::array<SettingItemDesc, 6> kMenuItems{{
    {2084, 2083, 0, 10106501, ItemKind::List},
    {2085, 2082, 0, 10106502, ItemKind::List},
    {2086, 2081, 0, 10106503, ItemKind::List},
    {1553, 0, 0, 10106507, ItemKind::PushButton},
    {1554, 0, 0, 10106508, ItemKind::PushButton},
    {1559, 0, 0, 10106513, ItemKind::PushButton},
}};
constexpr std::array<SettingItemDesc, 1> kListKeyItems{{{0, 1123, 0, 0, ItemKind::Grid}}};
constexpr std::array<SettingItemDesc, 1> kTenKeyItems{{{0, 1121, 0, 0, ItemKind::Grid}}};
constexpr std::array<SettingItemDesc, 1> kKeypadItems{{{0, 1122, 0, 0, ItemKind::Grid}}};

// PageItems uses the page key as the index here, so the pages must stand in the order of their
// keys. The ten-key and keypad grids are not pages of this table and are handled separately there.
constexpr std::array<SettingPageDesc, Rules::kPageCount> kPages{{
    {kOptionItems, Rules::kOptionsPage},
    {kSideKeyItems, Rules::kSideKeyPage},
    {kFrontKeyItems, Rules::kFrontKeyPage},
    {kRemKeyItems, Rules::kRemKeyPage},
    {kChannelKeyItems, Rules::kChannelKeyPage},
    {kMenuItems, Rules::kMenuPage},
    {kListKeyItems, Rules::kListKeyPage},
}};

// The key grids: the slot of each row and its title.
constexpr std::array kSideKeySlots{6, 7};
constexpr std::array kFrontKeySlots{0, 1, 2, 3};
constexpr std::array kRemKeySlots{27};
// Slots 0 to 3, 6 and 7 also occur in the front and side key grids, so one slot can be reached
// from two grids. The order is that of the titles: the third row is slot 6 with title 10106005.
constexpr std::array kTenKeySlots{8, 9, 6, 2, 3, 4, 5, 7, 0, 1};
// The slots of the twelve-key layout come first and those of A to D last, so that SlotsOf can take
// the first 12 for the smaller keypad. This is why 25 and 26, the star and hash keys, stand before
// 21.
constexpr std::array kKeypadSlots{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25, 26, 21, 22, 23, 24};
constexpr std::array kSideKeyTitles{10103002, 10103003};
constexpr std::array kFrontKeyTitles{10106050, 10106051, 10106007, 10106008};
constexpr std::array kRemKeyTitles{10104001};
constexpr std::array kTenKeyTitles{10106001, 10106002, 10106005, 10106007, 10106008,
                                   10106009, 10106010, 10106006, 10106003, 10106004};
constexpr std::array<const char*, 16> kKeypadTitles{"0 ", "1 ", "2 ", "3 ", "4 ", "5 ",
                                                    "6 ", "7 ", "8 ", "9 ", "* ", "# ",
                                                    "A ", "B ", "C ", "D "};
constexpr int kFirstChannelKeyTitle = 10105001;
constexpr int kFirstListKeyTitle = 10102003;
constexpr int kChannelKeyGridType = 4;
constexpr int kKeyGridKind = 0;
constexpr int kChannelKeyGridKind = 1;
constexpr int kTwelveKeypadRows = 12;
constexpr int kSixteenKeypadRows = 16;

// Column descriptors {title, width, alignment, font kind}; a title 0 is blank.
constexpr int kRightCentre = 7;
constexpr int kCentre = 4;
constexpr int kLeftCentre = 1;
constexpr int kDefaultFont = 1;
constexpr std::array<GridColumnDesc, 5> kKeyColumns{{
    {0, 105, kRightCentre, kDefaultFont},
    {10100008, 206, kLeftCentre, kDefaultFont},
    {10100009, 206, kLeftCentre, kDefaultFont},
    {10100010, 206, kLeftCentre, kDefaultFont},
    {0, 100, kLeftCentre, kDefaultFont},
}};
// The served model's zone is fixed to 1: the zone column has no title and no width.
constexpr std::array<GridColumnDesc, 3> kChannelKeyColumns{{
    {0, 140, kRightCentre, kDefaultFont},
    {0, 0, kCentre, kDefaultFont},
    {10032501, 140, kCentre, kDefaultFont},
}};
constexpr std::array<GridColumnDesc, 3> kListKeyColumns{{
    {0, 120, kRightCentre, kDefaultFont},
    {10102001, 150, kCentre, kDefaultFont},
    {10102002, 80, kRightCentre, kDefaultFont},
}};

// The keypad choices {text, stored byte}: item 0 the keypad of a portable radio, item 1 the
// keypad operations this model offers.
constexpr std::array<ComboVocabularyEntry, 2> kKeypadChoices{{
    {text_number::kOffValue, kNone},
    {10101504, '0'},
}};
// The stored bytes are characters counted on from '0' in ASCII, past the digits: ':' is '0' + 10,
// '<' is '0' + 12 and '?' is '0' + 15. The list is in display order, not in order of value.
constexpr std::array<ComboVocabularyEntry, 10> kKeypadOperationChoices{{
    {text_number::kOffValue, kNone},
    {10101505, '0'},
    {10101510, '5'},
    {10101520, '?'},
    {10101512, '7'},
    {10101513, '8'},
    {10101518, '='},
    {10101514, '9'},
    {10101515, ':'},
    {10101517, '<'},
}};

// The list-key kinds this model offers: a status record.
constexpr std::uint8_t kStatusKind = '3';
constexpr int kStatusKindText = 10102502;

// A title number 0 is a blank title.
std::string TextOrBlank(int number) {
    return number == 0 ? std::string() : Text(number);
}

std::span<const std::uint8_t> KeyBlock() {
    return CMemory::Instance().Sections().KeyBlock;
}

// A missing or short block reads as 0xFF, the same as a byte that is switched off, so callers need
// no size check of their own.
std::uint8_t KeyByte(std::size_t offset) {
    const std::span<const std::uint8_t> block = KeyBlock();
    return offset < block.size() ? block[offset] : kNone;
}

// A block too short for the flag word answers unticked whatever the sense. Otherwise the box is
// ticked when the bit agrees with the sense: for the hold box a clear bit gives false == false,
// hence ticked.
bool IsTicked(const CheckSense& sense) {
    const std::span<const std::uint8_t> block = KeyBlock();
    if (block.size() < kOptionFlags + 2) {
        return false;
    }
    const bool set = ((byteorder::ReadLe16(block, kOptionFlags) >> sense.bit) & 1u) != 0;
    return set == sense.tickedWhenSet;
}

// Answers nullptr for an item that is not a check box, which GetItemText and SetCheckItem use as
// their test. Reading and writing share this lookup, so a box cannot be shown with one sense and
// stored with the other.
const CheckSense* SenseOf(int pageKey, int item) {
    if (pageKey == Rules::kChannelKeyPage && item == Rules::kReturnItem) {
        return &kReturnSense;
    }
    if (pageKey != Rules::kOptionsPage) {
        return nullptr;
    }
    switch (item) {
        case Rules::kHoldItem:
            return &kHoldSense;
        case Rules::kStarHashItem:
            return &kStarHashSense;
        case Rules::kOptionMicrophoneItem:
            return &kMicrophoneSense;
        case Rules::kRemKeyItem:
            return &kRemKeySense;
        default:
            return nullptr;
    }
}

// Any item other than the keypad gets the operation choices, so callers check the item number
// first.
std::span<const ComboVocabularyEntry> KeypadChoices(int item) {
    return item == Rules::kKeypadItem ? std::span<const ComboVocabularyEntry>(kKeypadChoices)
                                      : kKeypadOperationChoices;
}

// The keypad type has separate bytes for a portable radio (1) and for the others (2), while the
// operation has byte 3 for all. An item that is neither also gets a type byte, so SetKeypadValue
// checks the item before it writes.
std::size_t KeypadByte(int item) {
    if (item == Rules::kKeypadOperationItem) {
        return kKeypadOperation;
    }
    return CRadioModel::Instance().GetRadioType() == kPortableRadio ? kKeypadType1 : kKeypadType2;
}

// An empty result means that the type is not a key grid. The row count, the columns and the slot
// lookup all depend on that; the channel-key and list-key grids have no slots here and are treated
// apart.
std::span<const int> SlotsOf(int pageType) {
    switch (pageType) {
        case Rules::kSideKeyPage:
            return kSideKeySlots;
        case Rules::kFrontKeyPage:
            return kFrontKeySlots;
        case Rules::kRemKeyPage:
            return kRemKeySlots;
        case Rules::kTenKeyGridType:
            return kTenKeySlots;
        case Rules::kKeypadGridType:
            // The length follows the radio type and the keypad byte at the moment of the call, so
            // it can change after SetKeypadValue.
            return std::span<const int>(kKeypadSlots).first(
                static_cast<std::size_t>(Rules::KeypadRowCount()));
        default:
            return {};
    }
}

// The keypad grid is missing here because its titles are fixed strings rather than text numbers;
// GetGridRowTitle takes them from kKeypadTitles before it would come here.
std::span<const int> TitlesOf(int pageType) {
    switch (pageType) {
        case Rules::kSideKeyPage:
            return kSideKeyTitles;
        case Rules::kFrontKeyPage:
            return kFrontKeyTitles;
        case Rules::kRemKeyPage:
            return kRemKeyTitles;
        case Rules::kTenKeyGridType:
            return kTenKeyTitles;
        default:
            return {};
    }
}

}  // namespace

std::span<const CKeyViewRules::KeyFunctionEntry> CKeyViewRules::KeyFunctionTable() {
    return kKeyFunctions;
}

std::span<const SettingPageDesc> CKeyViewRules::Pages() {
    return kPages;
}

// An unknown key gives an empty span, which makes GetItemDesc refuse every item of it.
std::span<const SettingItemDesc> CKeyViewRules::PageItems(int pageKey) {
    if (pageKey >= 0 && pageKey < kPageCount) {
        return kPages[static_cast<std::size_t>(pageKey)].rows;
    }
    if (pageKey == kTenKeyGridType) {
        return kTenKeyItems;
    }
    return pageKey == kKeypadGridType ? std::span<const SettingItemDesc>(kKeypadItems)
                                      : std::span<const SettingItemDesc>();
}

// Leaves the text untouched when the code is unknown, unlike GetItemText, which clears it first.
bool CKeyViewRules::GetFunctionText(std::string& out, int code) {
    const auto found = std::ranges::find(kKeyFunctions, code, &KeyFunctionEntry::code);
    if (found == kKeyFunctions.end()) {
        return false;
    }
    out = TextOrBlank(found->textNumber);
    return true;
}

// The answer is 1 only for a ticked box. A keypad item always answers 0, so its value cannot be
// read from the result, and its text stays empty when the stored byte is not among the choices.
int CKeyViewRules::GetItemText(std::string& out, int pageKey, int item) {
    out.clear();
    if (pageKey == kOptionsPage &&
        (item == kKeypadItem || item == kKeypadOperationItem)) {
        const std::uint8_t value = KeyByte(KeypadByte(item));
        for (const ComboVocabularyEntry& choice : KeypadChoices(item)) {
            if (choice.value == value) {
                out = TextOrBlank(choice.textNumber);
            }
        }
        return 0;
    }
    const CheckSense* sense = SenseOf(pageKey, item);
    if (sense == nullptr) {
        return 0;
    }
    const bool ticked = IsTicked(*sense);
    out = TextOrBlank(ticked ? kTickedText : kUntickedText);
    return ticked ? 1 : 0;
}

int CKeyViewRules::GetItemShowCmd(int pageKey, int item) {
    constexpr int kFirstHiddenMenuItem = 8;
    constexpr int kLastHiddenMenuItem = 14;
    // On the options page only the hold and rem key boxes are shown. Hidden items still have a
    // text and an enabled state, since GetItemText and IsItemEnabled do not ask this function.
    const bool hidden =
        (pageKey == kOptionsPage && item != kHoldItem && item != kRemKeyItem) ||
        (pageKey == kChannelKeyPage && item == kReturnItem) ||
        (pageKey == kMenuPage && item >= kFirstHiddenMenuItem && item <= kLastHiddenMenuItem);
    return hidden ? kShowCmdHide : kShowCmdShow;
}

int CKeyViewRules::IsItemEnabled(int pageKey, int item) {
    const bool portable = CRadioModel::Instance().GetRadioType() == kPortableRadio;
    // Function 54 on a COM port greys out both the keypad and the keypad operation, whatever the
    // radio type.
    const bool comPortKeypad = CFeatureViewRules::FindComPortFunction(kComPortKeypadFunction) == 1;
    if (pageKey == kMenuPage) {
        return 0;
    }
    if (pageKey != kOptionsPage) {
        return 1;
    }
    switch (item) {
        case kKeypadItem:
            return !portable && !comPortKeypad ? 1 : 0;
        case kKeypadOperationItem:
            return IsKeypadSet() && !comPortKeypad ? 1 : 0;
        // The byte tested is the one that KeypadByte picks for this radio type: 0xFF, or a block
        // too short to hold it, greys the box out.
        case kStarHashItem:
            return KeyByte(portable ? kKeypadType1 : kKeypadType2) != kNone ? 1 : 0;
        case kOptionMicrophoneItem:
            // Only the models with an option microphone ask it.
            return 0;
        default:
            return 1;
    }
}

bool CKeyViewRules::GetItemDesc(SettingItemDesc& out, int pageKey, int item) {
    const std::span<const SettingItemDesc> items = PageItems(pageKey);
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (item < 0 || static_cast<std::size_t>(item) >= items.size()) {
        return false;
    }
    out = items[static_cast<std::size_t>(item)];
    return true;
}

// Sixteen rows need both a radio of type 2 and the character '1' in its keypad byte; every other
// combination gives twelve, including a missing block.
int CKeyViewRules::KeypadRowCount() {
    constexpr int kMobileRadio = 2;
    return CRadioModel::Instance().GetRadioType() == kMobileRadio && KeyByte(kKeypadType2) == '1'
               ? kSixteenKeypadRows
               : kTwelveKeypadRows;
}

// Stores the current count in any case and answers whether it differs from the caller's, so a
// second call with the same variable answers false until the keypad changes.
bool CKeyViewRules::UpdateKeypadRowCount(int& rowCount) {
    const int rows = KeypadRowCount();
    const bool changed = rows != rowCount;
    rowCount = rows;
    return changed;
}

// The count includes the heading row, so the side key grid with its 2 slots has 3 rows. A type and
// kind that do not belong together give -1.
int CKeyViewRules::GetGridRowCount(int pageType, int kind) {
    if (pageType == kChannelKeyGridType) {
        return kind == kChannelKeyGridKind ? kChannelKeyCount + 1 : -1;
    }
    if (kind != kKeyGridKind) {
        return -1;
    }
    if (pageType == kListKeyPage) {
        return kListKeyCount + 1;
    }
    const std::size_t rows = SlotsOf(pageType).size();
    return rows == 0 ? -1 : static_cast<int>(rows) + 1;
}

bool CKeyViewRules::GetGridColumnDesc(GridColumnDesc& out, int pageType, int kind, int column) {
    // Stays empty for an unknown grid, so the range check below refuses any column without a
    // separate case.
    std::span<const GridColumnDesc> columns;
    if (pageType == kChannelKeyGridType && kind == kChannelKeyGridKind) {
        columns = kChannelKeyColumns;
    } else if (pageType == kListKeyPage && kind == kKeyGridKind) {
        columns = kListKeyColumns;
    } else if (kind == kKeyGridKind && !SlotsOf(pageType).empty()) {
        columns = kKeyColumns;
    }
    if (column < 0 || static_cast<std::size_t>(column) >= columns.size()) {
        return false;
    }
    out = columns[static_cast<std::size_t>(column)];
    return true;
}

bool CKeyViewRules::GetGridRowTitle(std::string& out, int pageType, int kind, int row) {
    out.clear();
    const int rows = GetGridRowCount(pageType, kind);
    // Row 0 is the heading and has no title here. An unknown grid has a row count of -1, so each
    // of its rows is refused by the same test.
    if (row < 1 || row >= rows) {
        return false;
    }
    const auto index = static_cast<std::size_t>(row - 1);
    if (pageType == kChannelKeyGridType) {
        out = TextOrBlank(kFirstChannelKeyTitle + row - 1);
    } else if (pageType == kListKeyPage) {
        out = TextOrBlank(kFirstListKeyTitle + row - 1);
    } else if (pageType == kKeypadGridType) {
        out = kKeypadTitles[index];
    } else {
        out = TextOrBlank(TitlesOf(pageType)[index]);
    }
    return true;
}

// Answers 0 for the heading and for rows out of range, but 0 is also a real slot, the first front
// key. The caller has to know that the row is valid before using the result.
int CKeyViewRules::GetGridSlot(int pageType, int row) {
    const std::span<const int> keySlots = SlotsOf(pageType);
    if (row < 1 || static_cast<std::size_t>(row) > keySlots.size()) {
        return 0;
    }
    return keySlots[static_cast<std::size_t>(row - 1)];
}

bool CKeyViewRules::IsKeyCellShown(int slot, int column) {
    constexpr int kEmergencyFunction = 37;
    constexpr int kSecondFunctionEnabler = 41;
    // When the press column is disabled, the hold cells remain only if the slot's hold function is
    // 37; all other cells of the row disappear.
    if (!IsSlotColumnEnabled(slot, kPressColumn)) {
        return (column == kHoldColumn || column == kHoldTimeColumn) &&
               GetKeySlotText(nullptr, slot, kHoldColumn) == kEmergencyFunction;
    }
    // The second column appears only when function 41 is assigned to some key, so assigning or
    // removing it changes the cells of other rows as well.
    return column != kSecondColumn || IsFunctionAssigned(kSecondFunctionEnabler, nullptr) != 0;
}

// Both lists are emptied even when the answer is -1. Otherwise they run in parallel, and the
// values are character codes: the choice '0' is returned as 48, ready for SetKeypadValue.
int CKeyViewRules::GetKeypadChoices(int flag, int item, std::vector<std::string>& texts,
                                    std::vector<int>& values) {
    texts.clear();
    values.clear();
    if (flag != 0 || (item != kKeypadItem && item != kKeypadOperationItem)) {
        return -1;
    }
    for (const ComboVocabularyEntry& choice : KeypadChoices(item)) {
        texts.push_back(TextOrBlank(choice.textNumber));
        values.push_back(choice.value);
    }
    return static_cast<int>(values.size());
}

int CKeyViewRules::GetListKeyKinds(std::vector<std::string>& texts, std::vector<int>& values,
                                   int mode, int entry) {
    texts.clear();
    values.clear();
    // Mode 0 lists the kinds themselves. Any other mode lists the numbers for the kind now stored
    // in the entry, so the kind must be stored before the numbers are asked for.
    if (mode == 0) {
        texts.push_back(TextOrBlank(kStatusKindText));
        values.push_back(kStatusKind);
        return 1;
    }
    constexpr int kNoNumber = 0xFFFF;
    texts.push_back(TextOrBlank(text_number::kOffValue));
    values.push_back(kNoNumber);
    std::string kind;
    // Only the returned kind is used; the text is fetched because the call fills one.
    const int stored = GetListRefText(kind, entry, 0);
    for (const int number : ListKeyNumbers(stored)) {
        texts.push_back(std::to_string(number));
        values.push_back(number);
    }
    return static_cast<int>(values.size());
}

// The counterpart of IsTicked, writing straight into the image. An item without a check box or a
// block under 14 bytes changes nothing.
void CKeyViewRules::SetCheckItem(int pageKey, int item, bool ticked) {
    const CheckSense* sense = SenseOf(pageKey, item);
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().KeyBlock;
    if (sense == nullptr || block.size() < kOptionFlags + 2) {
        return;
    }
    const auto bit = static_cast<std::uint16_t>(1u << sense->bit);
    std::uint16_t flags = byteorder::ReadLe16(block, kOptionFlags);
    // The bit is set when the tick agrees with the sense and cleared otherwise: unticking the hold
    // box gives false == false and sets bit 0, ticking it clears the bit. The other 15 bits are
    // written back unchanged.
    flags = ticked == sense->tickedWhenSet ? (flags | bit) : (flags & ~bit);
    byteorder::WriteLe16(block, kOptionFlags, flags);
}

// Stores the low byte of the value without comparing it with the choices, so the caller should
// pass a value from GetKeypadChoices. A new keypad type can change the number of keypad rows,
// which UpdateKeypadRowCount reports.
void CKeyViewRules::SetKeypadValue(int item, int value) {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().KeyBlock;
    const std::size_t byte = KeypadByte(item);
    if ((item != kKeypadItem && item != kKeypadOperationItem) || byte >= block.size()) {
        return;
    }
    block[byte] = static_cast<std::uint8_t>(value);
}
