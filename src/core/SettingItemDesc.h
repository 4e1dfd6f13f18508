#pragma once

#include <cstdint>
#include <span>

// The constant tables a screen describes itself with. CInitCtrl and the form builder turn them
// into labelled controls; the screens' item helpers read them to find an item by control id.

// How the layout treats a row. The label and the extra control of a row are always laid out; what
// happens to the input control depends on the kind.
enum class ItemKind : std::uint8_t {
    Edit = 1,
    EditWithSpin = 2,
    Combo = 3,
    CheckBox = 4,     // the label id is the check box itself
    ComboOrText = 5,  // a combo box shown over an edit while it is being edited
    Grid = 6,         // the input is the grid, usually without a label
    GroupBox = 7,     // the label id is the group box; the rows after it sit inside
    PushButton = 8,   // the label id is the button
    StaticText = 9,   // label only: a text or a separator line
    List = 10,        // a list view or list box
};

// One setting item of a screen: its label, input and extra control ids (0 for none), the text
// number of its label (0 for none) and its kind.
struct SettingItemDesc {
    std::int32_t labelId = 0;
    std::int32_t inputId = 0;
    std::int32_t extraId = 0;  // a spin button or a second field
    std::int32_t textNumber = 0;
    ItemKind kind = ItemKind::Edit;
    // The input holds a password: it echoes dots, and reports say only whether one is set.
    bool isPassword = false;
};

// Shorthands for writing item tables: a row of controls, a check box and a group box.
namespace item_table {

constexpr SettingItemDesc Row(int label, int input, int extra, int text, ItemKind kind) {
    return SettingItemDesc{label, input, extra, text, kind};
}
constexpr SettingItemDesc Check(int box, int text) {
    return SettingItemDesc{box, 0, 0, text, ItemKind::CheckBox};
}
constexpr SettingItemDesc Group(int box, int text) {
    return SettingItemDesc{box, 0, 0, text, ItemKind::GroupBox};
}

}  // namespace item_table

// The rows of one page of a screen, found by the page key.
struct SettingPageDesc {
    std::span<const SettingItemDesc> rows;
    std::int32_t pageKey = 0;
};

// One choice of a combo box: the text number shown and the value stored in the radio data (often
// an ASCII digit; 255 means none). The combo keeps the value as the entry's item data.
struct ComboVocabularyEntry {
    std::int32_t textNumber = 0;
    std::int32_t value = 0;
};

// The same for tables of one-byte settings.
struct PackedComboVocabularyEntry {
    std::int32_t textNumber = 0;
    std::uint8_t value = 0;
};

// One column of a grid: the text number of its title, its width in pixels (0 ends a column
// table), its alignment (the low 16 bits count) and its font kind, as CMyFlexGrid::SetupColumns
// takes them.
struct GridColumnDesc {
    std::int32_t textNumber = 0;
    std::int32_t width = 0;
    std::int32_t alignment = 0;
    std::int32_t fontKind = 0;
};

// The title of one grid row, written into its fixed column 0.
struct GridRowTitleDesc {
    std::int32_t row = 0;
    std::int32_t textNumber = 0;
};
