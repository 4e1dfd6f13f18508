#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/SettingItemDesc.h"

// The key assignment screen: the radio's programmable keys (29 slots of the KeyBlock) and the
// categories of its function menu (the KeyMenuBlock).
class CKeyViewRules {
public:
    static constexpr int kSlotCount = 29;
    // Columns of a key: press function, second function, hold function, hold time.
    static constexpr int kPressColumn = 0;
    static constexpr int kSecondColumn = 1;
    static constexpr int kHoldColumn = 2;
    static constexpr int kHoldTimeColumn = 3;

    // The slot exists for the current keypad settings and the column applies to it.
    static bool IsSlotColumnEnabled(int slot, int column);
    // The function may stand in that column of the slot: the rule of the function pickers.
    static bool IsFunctionAllowed(int slot, int column, int code);
    // 1 when an existing slot carries the function where it is allowed (its second function only
    // while some key holds function 41); the slot goes to outSlot when one is given. Else 0.
    static int IsFunctionAssigned(int code, int* outSlot);
    // 1 when the function stands in one of the menu categories, else 0.
    static int IsFunctionInMenu(int code);
    // The function code a press of the slot gives (column 0 of the key list).
    static int GetPressFunction(int slot);
    // Whether a slot holds the emergency function; the first such slot goes to outSlot when one
    // is given (kSlotCount when none does).
    static bool FindEmergencyKey(int* outSlot = nullptr);
    // Check before a write or a close: every assigned channel key names an existing channel
    // (CommonArea +0x410, five zone/channel pairs); an unset zone passes only with allowUnset.
    // 1 pass, 0 fail.
    static int CheckKeyChannels(int allowUnset);

    // Every key that holds the emergency function takes the emergency-key delay as its hold
    // time; the open key screen shows it.
    static void SetEmergencyKeyDelay();

    // The six list keys' entries (CommonArea +0x420) that name an empty or unusable status or
    // unit ID record, or that have a kind without a list, are reset to "no entry".
    static void ClearInvalidListRefs();

    // ---- The key screen's layout: pages, key grids and the function table.

    static constexpr int kPageCount = 7;
    static constexpr int kTabCount = 6;
    static constexpr int kOptionsPage = 0;
    static constexpr int kSideKeyPage = 1;
    static constexpr int kFrontKeyPage = 2;
    static constexpr int kRemKeyPage = 3;
    static constexpr int kChannelKeyPage = 4;
    static constexpr int kMenuPage = 5;
    static constexpr int kListKeyPage = 6;
    // Grids that no page shows (the other radio type's ten keys and the keypad).
    static constexpr int kTenKeyGridType = 8;
    static constexpr int kKeypadGridType = 9;

    // Page 0 items.
    static constexpr int kKeypadItem = 0;
    static constexpr int kKeypadOperationItem = 1;
    static constexpr int kHoldItem = 2;
    static constexpr int kStarHashItem = 3;
    static constexpr int kOptionMicrophoneItem = 4;
    static constexpr int kRemKeyItem = 5;
    // Page 4's Return check box.
    static constexpr int kReturnItem = 0;

    static constexpr int kShowCmdShow = 5;
    static constexpr int kShowCmdHide = 0;
    static constexpr int kChannelKeyCount = 5;
    static constexpr int kListKeyCount = 6;
    static constexpr int kMenuCategoryCount = 8;
    static constexpr int kMenuCodeLimit = 64;
    static constexpr int kCategoryNameLength = 14;
    static constexpr std::uint16_t kNoHoldTime = 0xFFFF;
    static constexpr int kNoFunctionCode = 255;

    // One row of the key-function table: the function's name and the code stored for it.
    struct KeyFunctionEntry {
        int textNumber;
        int code;
    };
    static std::span<const KeyFunctionEntry> KeyFunctionTable();

    // The item tables of the pages, found by page key (8 and 9: the hidden grids).
    static std::span<const SettingItemDesc> PageItems(int pageKey);
    static std::span<const SettingPageDesc> Pages();

    // ---- Assignment.

    // The functions a picker offers for the slot's column 0-2, in table order; the count.
    static int GetOfferedFunctions(int slot, int column, std::vector<std::string>& texts,
                                   std::vector<int>& codes);
    // The companion hold function and its time after a press function is chosen.
    static void SetDefaultHoldFunction(int slot, int code);
    // The hold time a newly stored hold function starts with.
    static void SetDefaultHoldTime(int slot, int code);
    // Stores a function chosen for column 0-2 of the slot; false when the rules refuse it.
    static bool CommitKeyCell(int slot, int column, int code);
    // The slot's eight bytes as they stand, and putting them back (the screens that follow the
    // functions those bytes assign or release hear of it); false for a slot that does not exist.
    static std::vector<std::uint8_t> KeySlotBytes(int slot);
    static bool RestoreKeySlot(int slot, std::span<const std::uint8_t> saved);
    // Stores a typed hold time (seconds, one decimal) into the slot.
    static bool CommitKeyCell(int slot, std::string holdTimeText);
    // Steps the slot's hold time by 0.1 s within 0.1-5.0 s, wrapping past either end.
    static void SpinHoldTime(int slot, int direction);
    // Takes the function off every key and out of the menu.
    static void UnassignFunction(int code);
    static bool IsMenuFunction(int code);
    static void RemoveFunctionFromMenu(int code);
    static void CleanMenuCategories();
    static bool IsKeypadSet();

    // ---- Queries for other screens and printing.

    static int IsOptionMicrophoneOn();
    static bool IsFunctionInUse(int entry);
    static bool IsChannelKeyAssigned(int pair, int column);
    static int GetKeySlotText(std::string* out, int slot, int column);
    static int GetKeyChannelText(std::string& out, int pair, int column);
    static int GetListRefText(std::string& out, int entry, int column);
    static int GetItemText(std::string& out, int pageKey, int item);
    static int GetItemShowCmd(int pageKey, int item);
    // Page 5's items read the lists of the open screen; printing sees them all disabled.
    static int IsItemEnabled(int pageKey, int item);
    static bool GetItemDesc(SettingItemDesc& out, int pageKey, int item);
    static int GetGridRowCount(int pageType, int kind);
    static bool GetGridColumnDesc(GridColumnDesc& out, int pageType, int kind, int column);
    static bool GetGridRowTitle(std::string& out, int pageType, int kind, int row);
    static int GetGridSlot(int pageType, int row);
    static bool IsKeyCellShown(int slot, int column);
    static bool GetCategoryName(std::string& out, int category);
    static bool GetMenuFunctionText(std::string& out, int position);
    static int GetMenuCodeStart(int n);
    static int GetKeypadChoices(int flag, int item, std::vector<std::string>& texts,
                                std::vector<int>& values);
    static int GetListKeyKinds(std::vector<std::string>& texts, std::vector<int>& values, int mode,
                               int entry);
    static bool GetFunctionText(std::string& out, int code);
    // The keypad grid's rows for the current settings.
    static int KeypadRowCount();
    // Takes the keypad grid's row count for the current settings; true when it changed.
    static bool UpdateKeypadRowCount(int& rowCount);

    // ---- Storing from the screen's controls.

    // Item values of page 0 and page 4: the picked keypad byte, or a check box state.
    static void SetKeypadValue(int item, int value);
    static void SetCheckItem(int pageKey, int item, bool ticked);
    // Results of CommitChannelKeyCell.
    static constexpr int kChannelKeyStored = 1;
    static constexpr int kChannelKeyUnchanged = 0;
    static constexpr int kChannelKeyRefused = -1;
    // Stores a typed or picked zone (column 1) or channel (column 2) of the pair (0-4).
    static int CommitChannelKeyCell(int column, int pair, std::string text);
    // The zone the channel key's channel column lists (0-based); -1 when there is none.
    static int ChannelKeyZone(int pair);
    // The text the failed channel-key store shows.
    static int ChannelKeyErrorText();
    // The usable 1-based record numbers of the kind's list (none for a kind without a list).
    static std::vector<int> ListKeyNumbers(int kind);

    // ---- The menu categories.

    static int CategoryCount();
    static int GetCategoryCount(int category);
    // The codes of the category that lie inside the code area.
    static std::vector<int> CategoryCodes(int category);
    static int MenuCodeTotal();
    // Appends the function to the category; false when it may not go there.
    static bool AddFunctionToCategory(int category, int code);
    // Removes the function at the position of the category's list.
    static bool RemoveFunctionFromCategory(int category, int index);
    // Takes the selective-call category out, the later categories moving up.
    static bool RemoveCategory(int category);
};
