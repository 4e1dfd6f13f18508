#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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
};
