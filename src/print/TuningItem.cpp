/*
 * Turns an item number into what the tuning report prints for it, working from two constant
 * tables. FindRow picks the catalogue row that fits the current radio model, and the presence,
 * format, count and label answers are built on that row. Values take a second path: GetValue turns
 * a value number into a position, ReadTuningValue looks the item up in a map of byte offsets, and
 * ReadAt takes the bytes from one of the two areas. FindRow asks the model afresh, so no row is
 * remembered between calls and the methods need no set order.
 */
#include "print/TuningItem.h"

#include <algorithm>

#include "core/Language.h"
#include "model/RadioModel.h"

namespace {

// Where an item's values lie in the two areas.
enum class ReadKind : std::uint8_t {
    kNone,         // no field: reads 0
    kValue,        // one field of the value area, whatever the position
    kBase,         // one field of the base-value area, whatever the position
    kPerPosition,  // position p: element p of an array of the value area; 0: a base field
    kGroupWide,    // groups of three items: element p + 4 x index; 0: base element index
    kGroup,        // the same with element p + 2 x index
};

// One entry of kReadMap, whose index is the item number. An entry written as {} keeps kNone and so
// reads 0.
struct ReadField {
    ReadKind kind = ReadKind::kNone;
    // Field width, 16 for two bytes and 8 for one. ReadTuningValue divides it by 8 to step through
    // arrays.
    std::uint8_t bits = 0;
    // For kBase this is an offset into the base-value area, despite the name. For the array kinds
    // it marks element 0, while stored positions start at 1: items 77-79 carry 78 but read from 80
    // up, and item 98 has its own field at 78.
    std::uint16_t valueOffset = 0;
    // Read only at position 0 of the three array kinds; single fields leave it 0.
    std::uint16_t baseOffset = 0;
};

using enum ReadKind;

// Items sharing a field or an array carry the same offsets.
constexpr std::array<ReadField, CTuningItem::kItemCount> kReadMap{{
    {kValue, 16, 30, 0}, // 0
    {kValue, 16, 30, 0}, // 1
    {}, // 2
    {}, // 3
    {kValue, 16, 0, 0}, // 4
    {kValue, 16, 8, 0}, // 5
    {kValue, 16, 10, 0}, // 6
    {}, // 7
    {kBase, 8, 13, 0}, // 8
    {kBase, 8, 0, 0}, // 9
    {kValue, 16, 12, 0}, // 10
    {kValue, 16, 14, 0}, // 11
    {}, // 12
    {kValue, 16, 16, 0}, // 13
    {kValue, 16, 18, 0}, // 14
    {kValue, 16, 20, 0}, // 15
    {}, // 16
    {kValue, 16, 22, 0}, // 17
    {kValue, 16, 24, 0}, // 18
    {kValue, 16, 24, 0}, // 19
    {}, // 20
    {}, // 21
    {}, // 22
    {}, // 23
    {}, // 24
    {}, // 25
    {}, // 26
    {}, // 27
    {}, // 28
    {}, // 29
    {}, // 30
    {}, // 31
    {}, // 32
    {}, // 33
    {}, // 34
    {}, // 35
    {}, // 36
    {kValue, 16, 26, 0}, // 37
    {kValue, 16, 28, 0}, // 38
    {kValue, 16, 32, 0}, // 39
    {kBase, 8, 1, 0}, // 40
    {kBase, 8, 2, 0}, // 41
    {kValue, 16, 34, 0}, // 42
    {}, // 43
    {}, // 44
    {kValue, 16, 36, 0}, // 45
    {kValue, 16, 38, 0}, // 46
    {}, // 47
    {}, // 48
    {kValue, 16, 40, 0}, // 49
    {}, // 50
    {}, // 51
    {}, // 52
    {kValue, 16, 42, 0}, // 53
    {}, // 54
    {}, // 55
    {}, // 56
    {kValue, 16, 44, 0}, // 57
    {kPerPosition, 8, 263, 142}, // 58
    {kPerPosition, 8, 263, 142}, // 59
    {kPerPosition, 8, 263, 142}, // 60
    {kValue, 16, 46, 0}, // 61
    {kValue, 16, 48, 0}, // 62
    {kValue, 8, 50, 0}, // 63
    {kBase, 8, 3, 0}, // 64
    {kBase, 8, 4, 0}, // 65
    {kPerPosition, 16, 0, 69}, // 66
    {kPerPosition, 16, 52, 6}, // 67
    {kValue, 16, 64, 0}, // 68
    {kValue, 8, 51, 0}, // 69
    {kPerPosition, 8, 66, 5}, // 70
    {kPerPosition, 8, 72, 8}, // 71
    {kPerPosition, 16, 118, 10}, // 72
    {kPerPosition, 16, 130, 14}, // 73
    {kPerPosition, 8, 142, 9}, // 74
    {kPerPosition, 16, 148, 16}, // 75
    {kPerPosition, 16, 160, 18}, // 76
    {kGroupWide, 16, 78, 84}, // 77
    {kGroupWide, 16, 78, 84}, // 78
    {kGroupWide, 16, 78, 84}, // 79
    {kGroup, 16, 102, 90}, // 80
    {kGroup, 16, 102, 90}, // 81
    {kGroup, 16, 102, 90}, // 82
    {kGroup, 16, 172, 20}, // 83
    {kGroup, 16, 172, 20}, // 84
    {kGroup, 16, 172, 20}, // 85
    {kGroup, 16, 188, 26}, // 86
    {kGroup, 16, 188, 26}, // 87
    {kGroup, 16, 188, 26}, // 88
    {kGroup, 16, 204, 32}, // 89
    {kGroup, 16, 204, 32}, // 90
    {kGroup, 16, 204, 32}, // 91
    {kGroup, 16, 220, 38}, // 92
    {kGroup, 16, 220, 38}, // 93
    {kGroup, 16, 220, 38}, // 94
    {kGroup, 16, 236, 44}, // 95
    {kGroup, 16, 236, 44}, // 96
    {kGroup, 16, 236, 44}, // 97
    {kValue, 16, 78, 0}, // 98
    {kValue, 8, 252, 0}, // 99
    {kValue, 8, 253, 0}, // 100
    {kPerPosition, 8, 254, 12}, // 101
    {kPerPosition, 8, 259, 50}, // 102
    {kPerPosition, 8, 120, 51}, // 103
    {kPerPosition, 8, 120, 51}, // 104
    {kPerPosition, 8, 125, 52}, // 105
    {kPerPosition, 8, 130, 53}, // 106
    {kPerPosition, 8, 135, 54}, // 107
    {kPerPosition, 8, 140, 55}, // 108
    {kPerPosition, 8, 140, 55}, // 109
    {kPerPosition, 8, 145, 56}, // 110
    {kPerPosition, 8, 150, 57}, // 111
    {kPerPosition, 8, 155, 58}, // 112
    {kPerPosition, 8, 160, 59}, // 113
    {kPerPosition, 8, 160, 59}, // 114
    {kPerPosition, 8, 165, 60}, // 115
    {kPerPosition, 8, 170, 61}, // 116
    {kPerPosition, 8, 175, 62}, // 117
    {kPerPosition, 8, 180, 63}, // 118
    {kPerPosition, 8, 180, 63}, // 119
    {kPerPosition, 8, 185, 64}, // 120
    {kPerPosition, 8, 263, 142}, // 121
    {kPerPosition, 8, 190, 65}, // 122
    {kPerPosition, 8, 195, 66}, // 123
    {kValue, 8, 273, 0}, // 124
}};

constexpr int kMobileRadioType = 2;
constexpr int kGroupWideStride = 4;
constexpr int kGroupStride = 2;
// These two are indexes into kRows, not item numbers: rows 40 and 41 belong to items 37 and 38.
// The numbers drift apart because items 16 and 31 have no row and some items have two.
constexpr int kVhfFormatRowA = 40;
constexpr int kVhfFormatRowB = 41;
constexpr int kVhfWideFormat = 2;
// FindRow picks exactly one of these three bits for the model and looks for it in a row's
// modelFilter.
constexpr std::uint8_t kVariantNoBit = 0x01;
constexpr std::uint8_t kVariantYesBit = 0x02;
constexpr std::uint8_t kSecondBlockBit = 0x04;
// Bounds of the items that are checked against the list below. Item 0 and the items from 61 up are
// not held against it.
constexpr int kFirstFilteredItem = 1;
constexpr int kLastFilteredItem = 60;
// Items 1-60 the report prints; the others of that range it leaves out.
constexpr std::array kPrintedFilteredItems{4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 15, 16,
                                           18, 21, 24, 29, 31, 32, 33, 35, 43, 45, 47, 49,
                                           51, 53, 55, 57, 59};
// Items 7 and 69 print their stored value centred on 62.
constexpr int kCentredItemA = 7;
constexpr int kCentredItemB = 69;
constexpr int kCentre = 62;
constexpr int kUpperStart = 63;
constexpr int kUpperEnd = 122;
constexpr int kItemWithOwnSet3 = 66;

// Zero-filled areas for the default constructor. They last as long as the program, so the spans
// that view them stay valid.
constexpr std::array<std::uint8_t, CTuningItem::kValueAreaSize> kEmptyValues{};
constexpr std::array<std::uint8_t, CTuningItem::kBaseValueAreaSize> kEmptyBaseValues{};

// Gives the text numbers of a sub-label set. The set number equals the number of labels in it,
// which is why GetValueLabel can pass an item's value count as the set. The arrays are static
// because the returned span only points at them.
std::span<const int> SubLabels(int item, int set) {
    static constexpr std::array kSet1{10024004};
    static constexpr std::array kSet3{10024004, 10024009, 10024038};
    static constexpr std::array kSet3Item66{10024004, 10024005, 10024009};
    static constexpr std::array kSet4{10024004, 10024005, 10024007, 10024009};
    static constexpr std::array kSet5{10024004, 10024005, 10024009, 10024036, 10024038};
    static constexpr std::array kSet6{10024004, 10024005, 10024006,
                                      10024007, 10024008, 10024009};
    switch (set) {
        case 1:
            return kSet1;
        case 3:
            // Item 66 has three values like the items that use kSet3, but with other names, so the
            // count alone cannot choose the set.
            return item == kItemWithOwnSet3 ? std::span<const int>(kSet3Item66) : kSet3;
        case 4:
            return kSet4;
        case 5:
            return kSet5;
        case 6:
            return kSet6;
        default:
            // Set numbers without labels, such as 0 and 2, give an empty span, which
            // GetValueSubLabel turns into an empty text.
            return {};
    }
}

// Reads one field with the low byte first: the bytes 0x34 0x12 give 0x1234, or 4660. Widths other
// than 16 are read as one byte.
int ReadAt(std::span<const std::uint8_t> area, int offset, int bits) {
    const int size = bits == 16 ? 2 : 1;
    // The sign is tested before the cast, since a negative offset would become a huge unsigned
    // number. The whole field must fit: in the 274-byte area an 8-bit field at 273 is read, while
    // a 16-bit one there gives 0.
    if (offset < 0 || static_cast<std::size_t>(offset + size) > area.size()) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(offset);
    return size == 2 ? area[at] | (area[at + 1] << 8) : area[at];
}

}  // namespace

// Columns follow TuningItemRow: text, radio type filter, format, value count, item, model filter.
// The order matters, because FindRow returns the first match and kVhfFormatRowA and kVhfFormatRowB
// address rows by index; a row added or removed above them means changing both constants.
const std::array<TuningItemRow, CTuningItem::kRowCount> CTuningItem::kRows{{
    {10010141, 0, 0, 1, 0, 3},
    {10010141, 0, 0, 1, 1, 3},
    {10010208, 1, 0, 1, 2, 3},
    {10010209, 1, 0, 1, 3, 3},
    {10010142, 0, 0, 1, 4, 3},
    {10010143, 0, 0, 1, 5, 3},
    {10023005, 0, 4, 1, 6, 3},
    {10010001, 2, 4, 1, 7, 3},
    {10010144, 2, 0, 6, 8, 3},
    {10010145, 2, 0, 6, 9, 3},
    {10010009, 0, 0, 1, 10, 3},
    {10010010, 0, 0, 1, 11, 3},
    {10010146, 2, 0, 6, 12, 3},
    {10010146, 1, 0, 1, 13, 3},
    {10010147, 1, 3, 1, 14, 3},
    {10010148, 0, 4, 1, 15, 3},
    {10010153, 1, 0, 1, 17, 3},
    {10010151, 0, 1, 6, 18, 2},
    {10010150, 0, 2, 6, 19, 2},
    {10010152, 0, 2, 1, 19, 1},
    {10010157, 1, 0, 1, 20, 3},
    {10010155, 0, 1, 1, 21, 2},
    {10010154, 0, 2, 1, 22, 2},
    {10010156, 0, 2, 1, 22, 1},
    {10010161, 1, 0, 1, 23, 3},
    {10010159, 0, 1, 1, 24, 2},
    {10010158, 0, 2, 1, 25, 2},
    {10010160, 0, 2, 1, 25, 1},
    {10010165, 0, 0, 1, 26, 3},
    {10010164, 0, 2, 1, 27, 3},
    {10010169, 1, 0, 1, 28, 3},
    {10010167, 0, 1, 1, 29, 2},
    {10010166, 0, 2, 1, 30, 2},
    {10010168, 0, 2, 1, 30, 1},
    {10010171, 0, 1, 1, 32, 2},
    {10010170, 0, 2, 1, 33, 2},
    {10010177, 1, 0, 1, 34, 3},
    {10010175, 0, 1, 1, 35, 2},
    {10010174, 0, 2, 1, 36, 2},
    {10010176, 0, 2, 1, 36, 1},
    {10010178, 1, 4, 1, 37, 3},
    {10010013, 1, 0, 1, 38, 3},
    {10010014, 1, 0, 1, 39, 3},
    {10010021, 0, 0, 6, 40, 3},
    {10010022, 0, 0, 6, 41, 3},
    {10010182, 1, 0, 1, 42, 3},
    {10010180, 0, 1, 6, 43, 2},
    {10010179, 0, 2, 6, 44, 2},
    {10010181, 0, 2, 6, 44, 1},
    {10010183, 0, 4, 1, 45, 3},
    {10010188, 1, 0, 1, 46, 3},
    {10010186, 0, 1, 6, 47, 2},
    {10010185, 0, 2, 6, 48, 2},
    {10010187, 0, 2, 6, 48, 1},
    {10010189, 0, 4, 1, 49, 3},
    {10010194, 1, 0, 1, 50, 3},
    {10010192, 0, 1, 6, 51, 2},
    {10010191, 0, 2, 6, 52, 2},
    {10010193, 0, 2, 6, 52, 1},
    {10010195, 0, 4, 1, 53, 3},
    {10010200, 1, 0, 1, 54, 3},
    {10010198, 0, 1, 6, 55, 2},
    {10010197, 0, 2, 6, 56, 2},
    {10010199, 0, 2, 6, 56, 1},
    {10010201, 0, 4, 1, 57, 3},
    {10010206, 1, 0, 6, 58, 3},
    {10010204, 0, 1, 6, 59, 2},
    {10010203, 0, 2, 6, 60, 2},
    {10010205, 0, 2, 6, 60, 1},
    {10010210, 0, 4, 1, 61, 3},
    {10010027, 1, 0, 1, 62, 3},
    {10010141, 0, 0, 1, 63, 12},
    {10010208, 1, 0, 1, 64, 12},
    {10010209, 1, 0, 1, 65, 12},
    {10010142, 0, 2, 3, 66, 12},
    {10010143, 0, 2, 5, 67, 12},
    {10023005, 0, 4, 1, 68, 12},
    {10010001, 0, 4, 1, 69, 12},
    {10010144, 2, 2, 5, 70, 12},
    {10010145, 2, 2, 5, 71, 12},
    {10010009, 0, 2, 5, 72, 12},
    {10010010, 0, 2, 5, 73, 12},
    {10010146, 0, 2, 5, 74, 12},
    {10010147, 0, 3, 5, 75, 12},
    {10010148, 0, 4, 5, 76, 12},
    {10010153, 0, 0, 5, 77, 12},
    {10010151, 0, 1, 5, 78, 4},
    {10010150, 0, 2, 5, 79, 4},
    {10010157, 0, 0, 3, 80, 12},
    {10010155, 0, 1, 3, 81, 4},
    {10010154, 0, 2, 3, 82, 4},
    {10010161, 0, 0, 3, 83, 12},
    {10010159, 0, 1, 3, 84, 4},
    {10010158, 0, 2, 3, 85, 4},
    {10010165, 0, 0, 3, 86, 12},
    {10010163, 0, 1, 3, 87, 4},
    {10010162, 0, 2, 3, 88, 4},
    {10010169, 0, 0, 3, 89, 12},
    {10010167, 0, 1, 3, 90, 4},
    {10010166, 0, 2, 3, 91, 4},
    {10010173, 0, 0, 3, 92, 12},
    {10010171, 0, 1, 3, 93, 4},
    {10010170, 0, 2, 3, 94, 4},
    {10010177, 0, 0, 3, 95, 12},
    {10010175, 0, 1, 3, 96, 4},
    {10010174, 0, 2, 3, 97, 4},
    {10010178, 0, 4, 1, 98, 12},
    {10010013, 1, 0, 1, 99, 12},
    {10010014, 1, 0, 1, 100, 12},
    {10010182, 0, 0, 4, 101, 12},
    {10010180, 0, 1, 4, 102, 4},
    {10010179, 0, 2, 4, 103, 4},
    {10010184, 2, 2, 4, 104, 8},
    {10010183, 0, 4, 4, 105, 12},
    {10010188, 0, 0, 4, 106, 12},
    {10010186, 0, 1, 4, 107, 4},
    {10010185, 0, 2, 4, 108, 4},
    {10010190, 2, 2, 4, 109, 8},
    {10010189, 0, 4, 4, 110, 12},
    {10010194, 0, 0, 4, 111, 12},
    {10010192, 0, 1, 4, 112, 4},
    {10010191, 0, 2, 4, 113, 4},
    {10010196, 2, 2, 4, 114, 8},
    {10010195, 0, 4, 4, 115, 12},
    {10010200, 0, 0, 4, 116, 12},
    {10010198, 0, 1, 4, 117, 4},
    {10010197, 0, 2, 4, 118, 4},
    {10010202, 2, 2, 4, 119, 8},
    {10010201, 0, 4, 4, 120, 12},
    {10010206, 0, 0, 4, 121, 12},
    {10010204, 0, 1, 4, 122, 4},
    {10010203, 0, 2, 4, 123, 4},
    {10010027, 1, 0, 1, 124, 12},
}};

CTuningItem::CTuningItem() : values_(kEmptyValues), baseValues_(kEmptyBaseValues) {}

// Stores views, not copies, so the caller's areas must outlive this object.
CTuningItem::CTuningItem(ValueArea values, BaseValueArea baseValues)
    : values_(values), baseValues_(baseValues) {}

// Walks the catalogue for the first row that has both the item and the model's bit. Item 19 shows
// why both are needed: its row 18 has filter 2 and six values, its row 19 has filter 1 and one
// value, so the tuning variant decides which is found.
int CTuningItem::FindRow(int item) const {
    const CRadioModel& model = CRadioModel::Instance();
    for (int row = 0; row < kRowCount; ++row) {
        const TuningItemRow& entry = kRows[static_cast<std::size_t>(row)];
        if (entry.item != item) {
            continue;
        }
        std::uint8_t bit = kVariantNoBit;
        // The second block outranks the variant: when the model has it, the variant is not asked
        // and only rows with bit 2 can match, which are those of items 63 and up.
        if (model.HasSecondTuningBlock()) {
            bit = kSecondBlockBit;
        } else if (model.HasTuningVariant()) {
            bit = kVariantYesBit;
        }
        // A row with the right item but the wrong bit does not end the search, since another row
        // of the same item may follow.
        if ((entry.modelFilter & bit) != 0) {
            return row;
        }
    }
    return -1;
}

// Takes a row index, not an item number; an index outside the catalogue, including FindRow's -1,
// gives 0.
int CTuningItem::IsRowPrintable(int row) const {
    if (row < 0 || row >= kRowCount) {
        return 0;
    }
    const TuningItemRow& entry = kRows[static_cast<std::size_t>(row)];
    int printable = (entry.modelFilter & kVariantNoBit) != 0 ? 1 : 0;
    const bool mobile = CRadioModel::Instance().GetRadioType() == kMobileRadioType;
    // The radio type can only take a row away here; it does not make one printable.
    if ((entry.radioTypeFilter == 1 && mobile) || (entry.radioTypeFilter == 2 && !mobile)) {
        printable = 0;
    }
    // The list has the last word for items 1-60. Item 14, for example, has a row for both variants
    // but is not listed, so it gives 0, while item 0 skips this test.
    if (entry.item >= kFirstFilteredItem && entry.item <= kLastFilteredItem &&
        std::find(kPrintedFilteredItems.begin(), kPrintedFilteredItems.end(), entry.item) ==
            kPrintedFilteredItems.end()) {
        return 0;
    }
    return printable;
}

// Needs both a row for the model and that row being printable, so 0 does not tell which of the two
// failed.
int CTuningItem::IsItemPresent(int item) const {
    const int row = FindRow(item);
    return row < 0 ? 0 : IsRowPrintable(row);
}

// The pointer leads into the constant catalogue: it stays valid and must not be freed. It is null
// when the model has no row for the item, which callers have to test.
const TuningItemRow* CTuningItem::RowOf(int item) const {
    const int row = FindRow(item);
    return row < 0 ? nullptr : &kRows[static_cast<std::size_t>(row)];
}

int CTuningItem::GetValueFormat(int item) const {
    const int row = FindRow(item);
    if (row < 0) {
        return 0;
    }
    const CRadioModel& model = CRadioModel::Instance();
    // On a VHF model with either wide format, format 2 replaces the catalogue's own, which is 4
    // for row 40 and 0 for row 41. The test is on the row, so it must come after FindRow.
    if ((row == kVhfFormatRowA || row == kVhfFormatRowB) && model.IsVhfBand() &&
        (model.HasWideTuningFormatA() || model.HasWideTuningFormatB())) {
        return kVhfWideFormat;
    }
    return kRows[static_cast<std::size_t>(row)].valueFormat;
}

// An item without a row has 0 values here, whereas GetValue treats such an item as having one.
int CTuningItem::GetValueCount(int item) const {
    const TuningItemRow* row = RowOf(item);
    return row == nullptr ? 0 : row->valueCount;
}

void CTuningItem::GetValueLabel(std::string& out, int item, int v, int withSubLabel) const {
    const TuningItemRow* row = RowOf(item);
    if (row == nullptr) {
        out.clear();
        return;
    }
    out = Text(row->textNumber);
    // A single-value item gets no brackets even when withSubLabel is 1, as there is nothing to
    // tell apart.
    if (withSubLabel == 1 && row->valueCount != 1) {
        std::string subLabel;
        // The label index is v + 1, the same shift GetValue uses for the position, so name and
        // number belong together. For a four-value item, v -1 gives the first label and v 2 the
        // fourth, 10024009.
        GetValueSubLabel(item, v + 1, row->valueCount, subLabel);
        out += " (" + subLabel + ")";
    }
}

// The item matters only for set 3, where item 66 has its own labels; the set is taken as given and
// not compared with the item's value count.
void CTuningItem::GetValueSubLabel(int item, int index, int set, std::string& out) const {
    const std::span<const int> labels = SubLabels(item, set);
    if (index < 0 || static_cast<std::size_t>(index) >= labels.size()) {
        out.clear();
        return;
    }
    out = Text(labels[static_cast<std::size_t>(index)]);
}

// Maps in three ranges. Up to 62 the result is stored - 62, so 0 gives -62 and 62 gives 0. From 63
// to 122 it is stored - 61, so 63 gives 2 and 122 gives 61. Anything higher gives 62.
int CTuningItem::MapCentredValue(int stored) {
    if (stored <= kCentre) {
        return stored - kCentre;
    }
    if (stored <= kUpperEnd) {
        return stored - (kUpperStart - 2);
    }
    return kCentre;
}

int CTuningItem::GetValue(int item, int v, int index) const {
    const TuningItemRow* row = RowOf(item);
    const int count = row == nullptr ? 1 : row->valueCount;
    // For a multi-value item, v -1 reads position 0, the base value, and v 0 reads position 1. A
    // single-value item uses v as the position, so its v 0 is the base value of an array item.
    const int position = count != 1 ? v + 1 : v;
    const int stored = ReadTuningValue(item, position, index);
    // Centred items return before the + 1 below, so a stored 0 becomes -62 for them.
    if (item == kCentredItemA || item == kCentredItemB) {
        return MapCentredValue(stored);
    }
    // Stored values count from 0 and printed ones from 1. A field that could not be read therefore
    // prints as 1.
    return stored + 1;
}

// Finds the item's bytes through kReadMap without asking the model, so it also answers for items
// the model has no row for.
int CTuningItem::ReadTuningValue(int item, int position, int index) const {
    if (item < 0 || item >= kItemCount) {
        return 0;
    }
    const ReadField& field = kReadMap[static_cast<std::size_t>(item)];
    const int width = field.bits / 8;
    switch (field.kind) {
        case kValue:
            return ReadAt(values_, field.valueOffset, field.bits);
        case kBase:
            // The base-area offset of these entries sits in valueOffset; baseOffset is 0 for them.
            return ReadAt(baseValues_, field.valueOffset, field.bits);
        case kPerPosition:
            // Item 67 at position 2 reads 52 + 2 x 2, so value bytes 56-57; at position 0 it reads
            // base bytes 6-7. The format index plays no part here.
            return position >= 1 ? ReadAt(values_, field.valueOffset + width * position, field.bits)
                                 : ReadAt(baseValues_, field.baseOffset, field.bits);
        case kGroupWide:
        case kGroup: {
            const int stride = field.kind == kGroupWide ? kGroupWideStride : kGroupStride;
            // Each format index owns a run of stride elements. Item 77 at position 1, index 2
            // reads 78 + 2 x (1 + 4 x 2) = 96; its base value for index 2 is at 84 + 2 x 2 = 88.
            // Item 83, with stride 2, reads 172 + 2 x (2 + 2 x 1) = 180 at position 2, index 1.
            return position >= 1
                       ? ReadAt(values_, field.valueOffset + width * (position + stride * index),
                                field.bits)
                       : ReadAt(baseValues_, field.baseOffset + width * index, field.bits);
        }
        case kNone:
        default:
            return 0;
    }
}
