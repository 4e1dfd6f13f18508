#pragma once

#include <span>
#include <string>

#include "core/SettingItemDesc.h"

// The item tables of the signalling screen, page by page, with its tab texts and the column and
// row titles of its grids. The screen builds its controls from them; printing reads the same rows
// and titles without an open screen.
//
// The item number of a setting is its row index in its page. Pages 0-3 are the four tabs (the
// compact settings page, the unit ID list, the group ID list with the persistent GIDs, the status
// list); pages 4-10 hold the full settings, which the screen reaches through page 0's controls and
// printing through these tables.
class CDFCViewPages {
public:
    static constexpr int kPageCount = 11;
    static constexpr int kTabCount = 4;

    // Pages and tabs.
    static constexpr int kSettingsPage = 0;
    static constexpr int kUnitPage = 1;
    static constexpr int kGroupPage = 2;
    static constexpr int kStatusPage = 3;
    static constexpr int kOptionPage = 7;
    static constexpr int kShortMessagePage = 8;

    // Items of the list pages.
    static constexpr int kTotalItem = 0;
    static constexpr int kListGridItem = 1;
    static constexpr int kGidScanItem = 3;
    static constexpr int kPersistentGidItem = 4;
    // Items of the option page that are grids.
    static constexpr int kSinglePairItem = 4;
    static constexpr int kBlockPairItem = 5;
    static constexpr int kShortMessageItem = 0;

    // The rows of a page; none for another page.
    static std::span<const SettingItemDesc> PageRows(int page);
    static std::span<const SettingPageDesc> Pages();
    // The text numbers of the four tabs, in order.
    static std::span<const int> TabTexts();

    // ---- For printing.

    // A copy of the row; false (and the row left as it was) for a row no page has.
    static bool GetItemDesc(SettingItemDesc& desc, int page, int row);
    // The columns of the grid at (page, item): the list grids (1, 1), (2, 1), (3, 1), the
    // persistent GIDs (2, 4), the pair grids (7, 4) and (7, 5), the short messages (8, 0).
    static std::span<const GridColumnDesc> GridColumns(int page, int item);
    // One column of it; false for a grid or column there is not.
    static bool GetColumnDesc(GridColumnDesc& desc, int page, int item, int column);
    // The title of row 1 of the one-row pair grid (7, 4) or rows 1-6 of the six-row one (7, 5);
    // empty for any other row.
    static void GetPairGridRowTitle(std::string& text, int page, int item, int row);
    static std::span<const GridRowTitleDesc> PairGridRowTitles(int item);
};
