/*
 * Describes the four grids of one screen as constant tables, selected by a grid index. Columns()
 * gives the descriptions used to set a grid up, and Fields() gives the field numbers used to fill
 * its cells. The two tables of a grid must stay in step: the field table is one entry shorter, as
 * the record number column has no field.
 */
#pragma once

#include <array>
#include <span>

#include "core/SettingItemDesc.h"

// The four grids of the Zone Information screen: their control ids, their columns and the record
// field each data column shows. Data column d is grid column d + 1; column 0 holds the record
// number.
namespace zninfo {

// These values index arrays directly, among them kGridControlIds, kGridButtons and kGridScreens,
// so they must stay 0 to 3 and the arrays must keep this order.
inline constexpr int kGridPlain = 0;  // conventional zone, free channel plan
inline constexpr int kGridGid = 1;    // trunking zone: its GIDs
inline constexpr int kGridId = 2;     // Lumarion zone: its ID records
inline constexpr int kGridFixed = 3;  // conventional zone, fixed channel plan
inline constexpr int kGridCount = 4;

inline constexpr std::array<int, kGridCount> kGridControlIds{1073, 1212, 1215, 1075};

// Alignment codes and font kinds of the column tables.
inline constexpr int kAlignCenter = 4;
// The codes do not rise from left to right: left is 2, centre 4 and right 8.
inline constexpr int kAlignRight = 8;
inline constexpr int kAlignLeft = 2;
inline constexpr int kFontDefault = 1;
inline constexpr int kFontSymbol = 2;
inline constexpr int kFontGothic = 3;

inline constexpr std::array<GridColumnDesc, 10> kPlainColumns{{
    {10030028, 30, kAlignCenter, kFontDefault},
    {10030007, 95, kAlignRight, kFontDefault},
    {10030008, 95, kAlignRight, kFontDefault},
    {10030016, 90, kAlignCenter, kFontDefault},
    {10030010, 110, kAlignRight, kFontDefault},
    {10030009, 110, kAlignRight, kFontDefault},
    {10030018, 70, kAlignRight, kFontDefault},
    {10030019, 70, kAlignRight, kFontDefault},
    {10030011, 155, kAlignLeft, kFontGothic},
    {10030012, 90, kAlignCenter, kFontDefault},
}};
// Field 9 is at position 3, so it fills grid column 4, whose heading is 10030010.
inline constexpr std::array<int, 9> kPlainFields{2, 3, 4, 9, 10, 11, 12, 13, 14};

inline constexpr std::array<GridColumnDesc, 11> kFixedColumns{{
    {10030028, 30, kAlignCenter, kFontDefault},
    {10030007, 115, kAlignRight, kFontDefault},
    {10030008, 115, kAlignRight, kFontDefault},
    {10030018, 60, kAlignRight, kFontDefault},
    {10030019, 60, kAlignRight, kFontDefault},
    {10030011, 85, kAlignLeft, kFontGothic},
    {10030012, 80, kAlignCenter, kFontDefault},
    {10030014, 70, kAlignCenter, kFontDefault},
    {10030074, 65, kAlignCenter, kFontDefault},
    {10031045, 70, kAlignCenter, kFontDefault},
    {10030073, 80, kAlignCenter, kFontDefault},
}};
// Holds the same fields in the same order as the channel rows of the clipboard text, which add one
// more field at the end.
inline constexpr std::array<int, 10> kFixedFields{6, 7, 11, 12, 13, 14, 28, 17, 40, 41};

inline constexpr std::array<GridColumnDesc, 10> kGidColumns{{
    {10030030, 30, kAlignCenter, kFontDefault},
    {10030031, 60, kAlignRight, kFontDefault},
    {10030032, 60, kAlignRight, kFontDefault},
    {10030033, 125, kAlignLeft, kFontSymbol},
    {10030034, 70, kAlignCenter, kFontDefault},
    {10030012, 60, kAlignCenter, kFontDefault},
    {10030035, 70, kAlignCenter, kFontDefault},
    {10030014, 70, kAlignCenter, kFontDefault},
    {10030015, 85, kAlignCenter, kFontDefault},
    {10030036, 80, kAlignCenter, kFontDefault},
}};
// These numbers are read through GetGidFieldText. Field 11 here is not the field 11 of the channel
// tables, which goes through GetChannelFieldText.
inline constexpr std::array<int, 9> kGidFields{2, 3, 4, 9, 5, 12, 11, 6, 13};

inline constexpr std::array<GridColumnDesc, 5> kIdColumns{{
    {10030030, 30, kAlignCenter, kFontDefault},
    {10030040, 70, kAlignRight, kFontDefault},
    {10030041, 120, kAlignCenter, kFontDefault},
    {10030033, 125, kAlignLeft, kFontSymbol},
    {10030014, 70, kAlignCenter, kFontDefault},
}};
// Read through the Lumarion zone manager, so these numbers have a meaning of their own too.
inline constexpr std::array<int, 4> kIdFields{2, 3, 4, 7};

inline std::span<const GridColumnDesc> Columns(int grid) {
    switch (grid) {
        // The arrays live as long as the program, so the returned span may be kept. An index
        // outside 0 to 3 gets the fixed-plan columns, and Fields() falls back the same way.
        case kGridPlain:
            return kPlainColumns;
        case kGridGid:
            return kGidColumns;
        case kGridId:
            return kIdColumns;
        default:
            return kFixedColumns;
    }
}

inline std::span<const int> Fields(int grid) {
    switch (grid) {
        case kGridPlain:
            return kPlainFields;
        case kGridGid:
            return kGidFields;
        case kGridId:
            return kIdFields;
        default:
            return kFixedFields;
    }
}

}  // namespace zninfo
