#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The display customisation screen: the texts the radio shows on its display, in three tables of
// 16-byte slots of the DisplayCustomBlock.
class CDispCustomViewRules {
public:
    static constexpr int kTableCount = 3;
    // Where each table's slots begin in the block, counted in slots.
    static constexpr int kTableSlotBase[kTableCount] = {0, 320, 384};
    static constexpr std::size_t kSlotSize = 16;
    // Byte 15 of a slot: '0' once the slot holds a text, 0xFF while it was never written.
    static constexpr std::size_t kPresentMarkOffset = 15;
    static constexpr std::uint8_t kPresentMark = '0';

    // How a row's text is stored and shown.
    enum Kind : std::uint8_t {
        kPlainText = 1,    // the text from the slot start
        kCutText = 2,      // the first length characters, the rest filled in by the radio
        kOffsetText = 3,   // blanks up to the offset, the text from there
        kMarkedRecord = 4  // a 14-byte record between the marks 0xAB and 0xBB
    };

    // One row of a table: where its text lies in its slot, how it is stored, its slot within
    // its table and its default text (CP932 bytes).
    struct DisplayTextRow {
        std::uint8_t offset;
        std::uint8_t length;
        std::uint8_t kind;
        std::uint16_t slot;
        std::string_view defaultText;
    };

    // The rows of table 0, 1 or 2 of the served model; none for another table number.
    static std::span<const DisplayTextRow> GetDefaultTable(int table);
    // The default text of a row of a variant: variant 0 is the one every caller uses; the other
    // variant of this model has no texts.
    static std::string_view GetDefaultText(int table, int row, int variant = 0);
    // The row of the table that names the slot; the table's row count when none does.
    static int FindRowBySlot(int table, int slot);

    // The rows the screen shows of a table (they are its first rows); 0 for another table.
    static int GetRowCount(int table);
    // The row behind a shown row; -1 when the table does not show that row.
    static int GetRowIndex(int table, int shownRow);
    // A row the served model's screen does not show (rows of another table count as hidden).
    static bool IsRowHidden(int table, int row);
    // The text number of a row's label: the labels of the three tables are numbered in one run.
    static int GetLabelTextNumber(int table, int row);

    // Grid columns of the screen.
    static constexpr int kNumberColumn = 0;
    static constexpr int kLabelColumn = 1;
    static constexpr int kLengthColumn = 2;
    static constexpr int kDefaultColumn = 3;
    static constexpr int kCurrentColumn = 4;

    // Column 0 the row number, 1 the label, 2 the text length; out is empty for another column
    // or a row the table lacks.
    static void GetRowInfoText(std::string& out, int table, int row, int column);
    // The text of a shown row as the radio will show it, built from its slot by the row's kind.
    static void GetRowValueText(std::string& out, int table, int shownRow);
    // The part of a shown row's slot the user edits (its length bytes at its offset), without
    // trailing spaces.
    static std::string GetRowEditText(int table, int shownRow);
    // Stores a typed text (CP932 bytes, cut to the row's length) into the slot by the row's
    // kind. The slot's present mark is left as it is.
    static void StoreRowText(int table, int shownRow, std::string_view text);

    // The 16 bytes of the row's slot; empty when the row or the block is missing.
    static std::span<std::uint8_t> RowSlot(int table, int row);

private:
    static const DisplayTextRow* ShownRow(int table, int shownRow);
};
