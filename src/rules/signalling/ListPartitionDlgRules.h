#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/SettingItemDesc.h"

// How the list partition dialog divides the shared area of the three NXDN lists (unit IDs, group
// IDs, statuses: 32-byte records, back to back in 32,000 bytes from the unit list): the counts
// the user is setting, how many records of each list are in use, and the relayout that moves the
// records and records the new layout in the IdListDirectory. Nothing is written before Relayout.
class CListPartitionDlgRules {
public:
    // Rows of the dialog's item table. The 5-tone, Corvalink, MDC-1200 and P25 rows belong to
    // other models: they share one placeholder count and store nothing.
    static constexpr int kRowCount = 27;
    static constexpr int kHeadingRow = 0;
    static constexpr int kNxdnGroupRow = 14;
    static constexpr int kUnitCountRow = 15;
    static constexpr int kUnitInUseRow = 16;
    static constexpr int kGroupCountRow = 17;
    static constexpr int kGroupInUseRow = 18;
    static constexpr int kStatusCountRow = 19;
    static constexpr int kStatusInUseRow = 20;
    static constexpr int kTotalRow = 26;

    static constexpr int kMaxCount = 1000;
    static constexpr int kMaxStatusCount = 207;
    static constexpr int kMaxTotal = 1000;
    static constexpr std::size_t kAreaSize = 32000;

    static const std::array<SettingItemDesc, kRowCount> kItemRows;

    // Takes the layout the directory holds now.
    CListPartitionDlgRules();

    // "%d" of the row's value (count, placeholder, in-use count); no text for the other rows.
    // Answers the value.
    int GetRowText(std::string& text, int row) const;
    // The count a row sets (the placeholder for the other models' rows).
    int RowCount(int row) const;
    int MaximumOf(int row) const;
    // Sets the row's count; false, with the count unchanged, when the total would pass 1000.
    bool SetRowCount(int row, int count);
    int Total() const;
    // The index of the last used record + 1 of the list of an in-use row (16, 18, 20); 0 for any
    // other row.
    int CountInUse(int row) const;
    // 1 when a list would lose records in use.
    int WouldDropEntries() const;

    // ---- The steps of OK.

    // The directory the dialog started from puts the area and each list inside the image and
    // the area; a directory from a file or a radio may not.
    bool IsOldLayoutSound() const;
    // The unit list stays; the group and status lists follow it back to back.
    void ComputeOffsets();
    // Moves each list's records to its new place; records beyond a new count are dropped,
    // added records are empty. Nothing moves on an unsound layout or a total above 1000.
    void RelayoutLists() const;
    // Writes the new layout into the directory; the list pointers follow.
    void StoreLayout() const;

private:
    struct ListPlace {
        std::uint32_t offset = 0;
        std::uint16_t count = 0;
    };
    static constexpr int kListCount = 3;

    static int ListOfRow(int row);

    std::array<ListPlace, kListCount> pending_{};
    std::array<ListPlace, kListCount> old_{};
    int placeholder_ = 0;
};
