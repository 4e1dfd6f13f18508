#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

// The NXDN digital signalling screen. Its static rules read and write the signalling settings of
// the SignallingBlock (and the audio bytes of the CommonArea), the three ID lists (unit IDs, group
// IDs, statuses), the short messages and the persistent GID slots of the image; the screen, the
// write sequence, the text exchange and printing all go through them. Texts are CP932 bytes.
//
// A setting is an item (page, item) of the screen's page tables. Page 0 shows fifteen items of
// pages 4, 5 and 6; every item rule turns a page-0 item into the item it stands for first.
//
// In the list rules, index is the 0-based record number; column 1 is the ID (or status number),
// 2 the name (or text), 3 the inhibit choice.
class CDFCViewRules {
public:
    static constexpr int kCompactPage = 0;
    static constexpr int kLastPage = 10;

    // ---- Settings as items.

    // A page-0 item becomes the item it stands for; others stay.
    static void MapPage0Item(int& page, int& item);
    // The inverse: 1 when the item is shown on page 0 (page and item become that page-0 item),
    // else 0 with the item unchanged.
    static int MapToPage0Item(int& page, int& item);

    // The item's text. For a check item the answer is the tick state (1 ticked); otherwise it
    // carries no meaning. Items without a text (group boxes, grids) give an empty text.
    static int GetItemText(std::string& text, int page, int item);
    static int GetPage2ItemText(std::string& text, int item);
    static int GetPage4ItemText(std::string& text, int item);
    static int GetPage5ItemText(std::string& text, int item);
    static int GetPage6ItemText(std::string& text, int item);
    static int GetPage7ItemText(std::string& text, int item);
    static int GetPage9ItemText(std::string& text, int item);
    static int GetPage10ItemText(std::string& text, int item);

    // The choices of a choice item: text numbers and the values they store, in list order.
    // Answers their number: 0 for an item without choices on pages 4, 5, 6, 9 and 10, -1 for
    // any other page.
    static int GetItemChoices(int page, int item, std::vector<int>& textNumbers,
                              std::vector<int>& values);
    // 1 for the items whose input is a choice list.
    static int IsPickItem(int page, int item);
    // 1 when the item can be edited now.
    static int IsItemEnabled(int page, int item);
    // 0 for the items the program never offers.
    static int IsItemVisible(int page, int item);

    // The status-number pairs: row 1-6 of the six-row table, and the one-row pair; column 1 the
    // first, 2 the second number. Answer the byte (-1 and an empty text for another row or
    // column).
    static int GetBlockPairText(std::string& text, int row, int column);
    static int GetSinglePairText(std::string& text, int column);
    // The preamble length as milliseconds; the text is optional.
    static int GetPreambleTimeText(std::string* text);
    // 1 when Emergency Status is on; the write sequence asks it.
    static int IsEmergencyStatusOn();
    static int IsRadioType2();

    // ---- Storing what the user gave an item (the screen reads its control and calls these;
    // the open screen reloads the items that follow). Each answers 1 when it took the item.

    // The tick of a check item.
    static int StoreCheckItem(int page, int item, bool checked);
    // The value of the chosen entry of a choice item; 0 for a page outside 1-10.
    static int StoreComboItem(int page, int item, int value);
    // A typed text, clamped into the item's range or mapped to its off value.
    static int StoreEditItem(int page, int item, const std::string& text);
    // One spin step of the stored value (direction > 0 up); 0 for items without a spin.
    static int SpinItem(int page, int item, int direction);

    // ---- The ID lists.

    static constexpr int kUnitList = 1;
    static constexpr int kGroupList = 2;
    static constexpr int kStatusList = 3;

    static constexpr int kIdColumn = 1;
    static constexpr int kNameColumn = 2;
    static constexpr int kInhibitColumn = 3;

    static constexpr int kMaxId = 65519;
    static constexpr int kMaxStatusNumber = 207;
    static constexpr int kShortMessageCount = 10;
    static constexpr int kPersistentGidSlots = 8;

    // Getters build the text from scratch. A list without records gives the "no list" text; an
    // index beyond the list leaves the text as it is. They answer the ID (status number) for
    // column 1, 1 for a list without records, else 0.
    static int GetUnitIdText(std::string& text, int index, int column);
    static int GetGroupIdText(std::string& text, int index, int column);
    static int GetStatusText(std::string& text, int index, int column);
    // Message 0-9, column 1 only; anything else leaves the text as it is.
    static void GetShortMessageText(std::string& text, int message, int column);
    // Column 0 the slot's number, column 1 its group list number; answers the shown number or
    // the stored value, -1 (and an empty text) for another column or slot.
    static int GetPersistentGidText(int slot, int column, std::string& text);

    // Setters; the text comes back as it was stored. 1 when handled, 0 for another column.
    static int SetUnitIdText(std::string& text, int index, int column);
    static int SetGroupIdText(std::string& text, int index, int column);
    // 1 stored; 0 for another column or a status number another record holds (shown over the
    // owner when one is given).
    static int SetStatusText(const std::string& text, int index, int column, QWidget* owner);
    static int SetShortMessageText(std::string& text, int message, int column);
    // 1 stored, 0 refused (the group record has no ID), -1 for another column or slot.
    static int SetPersistentGidText(const std::string& text, int slot, int column);

    // The default names "ID0001" and "GR0001" of record index + 1, in full-width characters.
    static void SetDefaultUnitName(int index);
    static void SetDefaultGroupName(int index);

    // Empty a record in use; 1 when it was in use.
    static int ClearUnitIdRow(int index);
    static int ClearGroupIdRow(int index);
    static int ClearStatusRow(int index);
    // Empties a whole list (1 unit, 2 group, 3 status); 0 for another number.
    static int ClearList(int list);
    static int CountListEntries(int list);
    static bool IsUnitIdRowSet(int index);
    static bool IsGroupIdRowSet(int index);
    static bool IsStatusRowSet(int index);
    static int CountPersistentGids();

    // Clean-ups after a list change: condition keys naming an empty or inhibited status become
    // unset; GID Scan goes off when it has no group ID or no persistent GID to scan (1 when it
    // changed).
    static void ClearInvalidConditionKeys();
    static int ResetGidScan();

protected:
    // The references other settings hold into a list follow a change of it, and the open screens
    // that show them are brought up to date.
    static void CleanUpAfterUnitListChange();
    static void CleanUpAfterGroupListChange();
    static void CleanUpAfterStatusListChange();
};
