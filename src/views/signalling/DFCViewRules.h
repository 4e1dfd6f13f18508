#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class QWidget;

// The NXDN digital signalling screen. Its static rules read and write the three ID lists (unit
// IDs, group IDs, statuses), the short messages and the persistent GID slots of the image; every
// user of the lists goes through them. Index is the 0-based record number; column 1 is the ID
// (or status number), 2 the name (or text), 3 the inhibit choice. Texts are CP932 bytes.
class CDFCViewRules {
public:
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

private:
    static void CleanUpAfterUnitListChange();
    static void CleanUpAfterGroupListChange();
    static void CleanUpAfterStatusListChange();
};
