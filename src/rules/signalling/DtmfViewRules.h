#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/SettingItemDesc.h"

// The rules of the DTMF screen, without widgets: the DtmfBlock field by field, the screen's item
// tables and grid columns, the texts and enable rules of its items, and how a typed text, a
// choice, a tick or a spin click is stored. Printing and the key screen call them too.
//
// Pages: 0 the dialling settings, 1 the code rows, the stun code and the auto reset timer, 2 the
// DTMF memory. Items are rows of a page's table.
class CDtmfViewRules {
public:
    // ---- DtmfBlock (64 bytes; words little-endian). A clear flag bit means the box is ticked.
    static constexpr std::size_t kBlockSize = 64;
    static constexpr std::size_t kSpeedByte = 0;
    static constexpr std::size_t kFirstDelayWord = 2;
    static constexpr std::size_t kFirstDigitTimeWord = 4;
    static constexpr std::size_t kStarHashTimeWord = 6;
    static constexpr std::size_t kHoldTimeWord = 8;
    static constexpr std::size_t kDKeyByte = 10;
    static constexpr std::size_t kFlags1Word = 28;
    static constexpr std::array<std::size_t, 2> kCodeRowOffsets{32, 40};
    static constexpr std::size_t kStunCountByte = 48;
    static constexpr std::size_t kStunDigits = 49;
    static constexpr std::size_t kStunResponseByte = 54;
    static constexpr std::size_t kAutoResetWord = 56;
    static constexpr std::size_t kFlags2Word = 60;
    // A code row: digit count, five bytes of packed digits, the two-state byte, the number byte.
    static constexpr std::size_t kCodeRowSize = 8;
    static constexpr std::size_t kCodeCountByte = 0;
    static constexpr std::size_t kCodeDigits = 1;
    static constexpr std::size_t kCodeChoiceByte = 6;
    static constexpr std::size_t kCodeNumberByte = 7;
    static constexpr std::size_t kDigitBytes = 5;
    static constexpr int kMaxDigits = 10;

    static constexpr std::uint8_t kNoByte = 0xFF;
    static constexpr std::uint16_t kOffWord = 0xFFFF;

    // ---- Pages and items.
    static constexpr int kPageCount = 3;
    static constexpr int kDialPage = 0;
    static constexpr int kCodePage = 1;
    static constexpr int kMemoryPage = 2;

    // Page 0.
    static constexpr int kSpeedItem = 0;
    static constexpr int kFirstDelayItem = 1;
    static constexpr int kFirstDigitTimeItem = 2;
    static constexpr int kStarHashTimeItem = 3;
    static constexpr int kHoldTimeItem = 4;
    static constexpr int kDKeyItem = 5;
    static constexpr int kSideToneItem = 6;
    static constexpr int kManualDialItem = 7;
    static constexpr int kStoreSendItem = 8;
    // Page 1.
    static constexpr int kCodeGridItem = 0;
    static constexpr int kStunGroupItem = 1;
    static constexpr int kStunCodeItem = 2;
    static constexpr int kStunResponseItem = 3;
    static constexpr int kAutoResetGroupItem = 4;
    static constexpr int kAutoResetItem = 5;
    static constexpr int kLedItem = 6;
    static constexpr int kAlertItem = 7;
    static constexpr int kMonitorItem = 8;
    static constexpr int kTranspondItem = 9;
    static constexpr int kCallLedItem = 10;
    // Page 2.
    static constexpr int kMemoryGridItem = 0;

    // The code grid (rows 1 and 2 are the code rows) and the memory grid (32 rows).
    static constexpr int kCodeGrid = 1;
    static constexpr int kMemoryGrid = 2;
    static constexpr int kCodeRowCount = 2;
    static constexpr int kCodeColumnCount = 4;
    static constexpr int kDigitsColumn = 1;
    static constexpr int kChoiceColumn = 2;
    static constexpr int kNumberColumn = 3;
    static constexpr int kMemoryRowCount = 32;
    static constexpr int kMemoryColumnCount = 3;

    // Show commands.
    static constexpr int kShown = 5;
    static constexpr int kHidden = 0;

    // The key function that dials DTMF codes by itself (text 10107611); on a key or in a menu
    // it takes monitor and clear to transpond away.
    static constexpr int kAutodialFunction = 145;

    // Texts of the special values.
    static constexpr int kOffText = 10029020;
    static constexpr int kDKeyText = 10091501;

    static const std::array<SettingItemDesc, 9> kDialRows;
    static const std::array<SettingItemDesc, 11> kCodeRows;
    static const std::array<SettingItemDesc, 1> kMemoryRows;
    static const std::array<GridColumnDesc, kCodeColumnCount> kCodeColumns;
    static const std::array<GridColumnDesc, kMemoryColumnCount> kMemoryColumns;

    // The item table of the page; empty for any other page.
    static std::span<const SettingItemDesc> PageRows(int page);

    // 1 when the item takes input, else 0.
    static int IsItemEnabled(int page, int row);
    // kShown, or kHidden for an item the model does not have.
    static int GetItemShowCmd(int page, int row);
    // The text of a page-0 or page-1 item and its value: the check state (1 ticked) of a check
    // box, else the stored number. A stored value outside its range shows an empty text. A row
    // without a value of its own answers 0 and leaves the text as it is.
    static int GetPage0ItemText(std::string& text, int row);
    static int GetPage1ItemText(std::string& text, int row);
    // Column 0 the digits, 1 the two-state byte, 2 the number byte of code row 0 or 1.
    static void GetCodeGridText(std::string& text, int codeRow, int column);
    // The choices of a pick item: what is shown (numbers on page 0, text numbers on page 1; the
    // code grid's two-state column is page 1 item 0) and what is stored. Answers the count, 0
    // for an item without choices.
    static int GetChoices(int page, int row, std::vector<int>& shown, std::vector<int>& stored);
    // The column row of the code grid (grid 1, print flag 0 only) or the memory grid (grid 2);
    // out is left as it is for anything else. Answers out.
    static GridColumnDesc* GetColumnDesc(GridColumnDesc* out, int grid, int print, int column);
    // A copy of the item row of page 0 or 1; out is left as it is for anything else. Answers out.
    static SettingItemDesc* GetItemDesc(SettingItemDesc* out, int page, int row);

    // ---- Stores. Typed numbers are clamped to their range and rounded down to their step; the
    // special texts and empty texts store the special values.

    // The typed text of an edit: page 0 items 1, 4, 5 and page 1 items 2, 5.
    static void StoreItemText(int page, int row, const std::string& text);
    // The stored value of the chosen entry of a pick item; for the code grid's two-state column
    // (page 1 item 0) into code row codeRow.
    static void StoreChoice(int page, int row, int value, int codeRow = 0);
    // The tick of a check box into its flag bit; the other bits stay.
    static void StoreCheck(int page, int row, bool checked);
    // One step up (direction > 0) or down of page 0 items 1, 4, 5 and page 1 item 5.
    static void SpinItem(int page, int row, int direction);
    // The typed text of a code grid cell: column 1 the digits, column 3 the number byte.
    static void StoreCodeCellText(int codeRow, int column, const std::string& text);
    // One step of the number byte of the code row.
    static void SpinCodeNumber(int codeRow, int direction);

    // The 64 bytes of the block; empty when the model has none.
    static std::span<std::uint8_t> Block();
    // The eight bytes of code row 0 or 1; empty when out of range or without a block.
    static std::span<std::uint8_t> CodeRow(int codeRow);
    // The auto reset timer is off.
    static bool IsAutoResetOff();
    // The autodial function stands on a key or in a menu.
    static bool IsAutodialKeyInUse();
};
