/*
 * Supplies constant descriptions of settings rows, grid columns and grid row titles, and hands
 * them out as read-only spans or as single copied entries. The lookups are layered: a page or grid
 * number first selects a span, which is empty when the number is unknown, and the copying
 * functions then check the row or column against that span's size. The tables have static storage
 * and never change, so a returned span stays valid and the calls need no order. Only the row title
 * lookup goes further and turns a text number into text through CLanguage.
 */
#include "rules/signalling/DFCViewPages.h"

#include <array>

#include "core/Language.h"

namespace {

constexpr ItemKind kEdit = ItemKind::Edit;
constexpr ItemKind kSpin = ItemKind::EditWithSpin;
constexpr ItemKind kCombo = ItemKind::Combo;
constexpr ItemKind kCheck = ItemKind::CheckBox;
constexpr ItemKind kGrid = ItemKind::Grid;
constexpr ItemKind kBox = ItemKind::GroupBox;
constexpr ItemKind kLine = ItemKind::StaticText;

// A row's position is its item number, so inserting or moving a row renumbers the ones after it.
// The array size is written out by hand: with too few rows the tail would silently be filled with
// zeroed entries, while too many would not compile.
constexpr std::array<SettingItemDesc, 15> kPage0{{
    {1331, 1361, 1377, 10133101, kSpin},
    {1399, 1399, 0, 10133108, kCheck},
    {1400, 1401, 0, 10133102, kEdit},
    {2175, 1402, 0, 10111012, kCombo},
    {1593, 0, 0, 10133125, kBox},
    {2157, 1403, 0, 10133211, kCombo},
    {1601, 0, 0, 10133212, kBox},
    {1602, 1602, 0, 10133128, kCheck},
    {2161, 1404, 0, 10133213, kCombo},
    {2159, 1405, 0, 10133214, kCombo},
    {1603, 0, 0, 10133215, kBox},
    {1638, 1638, 0, 10133126, kCheck},
    {2165, 1406, 0, 10133216, kCombo},
    {2163, 1407, 0, 10133217, kCombo},
    {2097, 2097, 0, 10111020, kCheck},
}};

// The grid has to stay at row 1, because kListGridItem points there and GridColumns chooses its
// columns by that number.
constexpr std::array<SettingItemDesc, 2> kPage1{{
    {2024, 2023, 0, 10114005, kEdit},
    {0, 1131, 0, 0, kGrid},
}};

// Three item constants depend on this order: row 1 is the list grid (kListGridItem), row 3 the
// check box kGidScanItem, and row 4 the second grid, kPersistentGidItem.
constexpr std::array<SettingItemDesc, 5> kPage2{{
    {2026, 2025, 0, 10114005, kEdit},
    {0, 1345, 0, 0, kGrid},
    {2261, 0, 0, 10133141, kBox},
    {1077, 1077, 0, 10133142, kCheck},
    {0, 2260, 0, 0, kGrid},
}};

// Same layout as kPage1, so kTotalItem and kListGridItem hold for this page too.
constexpr std::array<SettingItemDesc, 2> kPage3{{
    {2027, 1659, 0, 10114005, kEdit},
    {0, 1609, 0, 0, kGrid},
}};

// Rows 11 and 12 are plain edits with a non-zero third number, so the kind cannot be worked out
// from that number. Rows 8, 12 and 24 have 0 in the fourth place, where the other rows have a text
// number.
constexpr std::array<SettingItemDesc, 25> kPage4{{
    {1325, 1327, 1329, 10133101, kSpin},
    {1371, 1371, 0, 10133108, kCheck},
    {1326, 1328, 0, 10133102, kEdit},
    {1588, 1394, 0, 10133138, kCombo},
    {1332, 1395, 0, 10133106, kCombo},
    {2099, 1396, 0, 10133122, kCombo},
    {1374, 1375, 1376, 10133136, kSpin},
    {1561, 1559, 0, 10111003, kEdit},
    {1562, 1560, 0, 0, kEdit},
    {1564, 1397, 0, 10111005, kCombo},
    {1566, 1398, 0, 10111006, kCombo},
    {1578, 1579, 1383, 10111017, kEdit},
    {1584, 1585, 1384, 0, kEdit},
    {1330, 1330, 0, 10091010, kCheck},
    {1567, 1567, 0, 10133112, kCheck},
    {1568, 1568, 0, 10133113, kCheck},
    {2179, 2179, 0, 10133129, kCheck},
    {2194, 2194, 0, 10133133, kCheck},
    {2264, 2264, 0, 10111018, kCheck},
    {2096, 2096, 0, 10111020, kCheck},
    {1569, 0, 0, 10133114, kBox},
    {1141, 1052, 1142, 10113002, kSpin},
    {1153, 1053, 1154, 10113003, kSpin},
    {1577, 1575, 1576, 10113004, kSpin},
    {1580, 0, 0, 0, kLine},
}};

// Rows 8 to 17 repeat the text numbers and kinds of kPage0 rows 4 to 13 in the same order, with
// other numbers in the first two places. Row 9 here matches row 5 there, for example, both with
// text 10133211.
constexpr std::array<SettingItemDesc, 18> kPage5{{
    {1347, 0, 0, 10062005, kBox},
    {1339, 1340, 1341, 10092007, kSpin},
    {1342, 1342, 0, 10112001, kCheck},
    {1343, 1343, 0, 10062007, kCheck},
    {1344, 1344, 0, 10042006, kCheck},
    {1581, 0, 0, 10042006, kBox},
    {1586, 1582, 1583, 10112011, kSpin},
    {1124, 1125, 1127, 10112012, kSpin},
    {1570, 0, 0, 10133125, kBox},
    {2156, 1389, 0, 10133211, kCombo},
    {1573, 0, 0, 10133212, kBox},
    {1572, 1572, 0, 10133128, kCheck},
    {2160, 1390, 0, 10133213, kCombo},
    {2158, 1391, 0, 10133214, kCombo},
    {1574, 0, 0, 10133215, kBox},
    {1571, 1571, 0, 10133126, kCheck},
    {2164, 1392, 0, 10133216, kCombo},
    {2162, 1393, 0, 10133217, kCombo},
}};

// Rows 20-23 carry the data-channel texts this model's radios show.
constexpr std::array<SettingItemDesc, 27> kPage6{{
    {1693, 0, 0, 10110003, kBox},        {1138, 1139, 1140, 10113001, kSpin},
    {1606, 1598, 1599, 10113005, kSpin}, {1167, 1055, 1168, 10113006, kSpin},
    {1608, 1604, 1605, 10113007, kSpin}, {2242, 0, 0, 10113015, kBox},
    {1073, 1073, 0, 10113016, kCheck},   {1074, 1074, 0, 10113017, kCheck},
    {2243, 0, 0, 10113018, kBox},        {1075, 1075, 0, 10113019, kCheck},
    {1628, 1607, 1629, 10113020, kSpin}, {1076, 1076, 0, 10113021, kCheck},
    {1630, 1631, 1632, 10113022, kSpin}, {1352, 0, 0, 10042006, kBox},
    {1353, 1354, 1368, 10112009, kSpin}, {1355, 1356, 1369, 10133104, kSpin},
    {1357, 1358, 1370, 10112018, kSpin}, {2174, 1364, 0, 10111012, kCombo},
    {1068, 1068, 0, 10062010, kCheck},   {1171, 1171, 0, 10113008, kCheck},
    {1594, 1594, 0, 10113023, kCheck},   {1595, 1595, 0, 10113024, kCheck},
    {1596, 1596, 0, 10113025, kCheck},   {1597, 1597, 0, 10113026, kCheck},
    {1600, 1600, 0, 10133137, kCheck},   {1860, 1861, 1844, 10133139, kSpin},
    {2257, 2256, 0, 10133140, kEdit},
}};

// The two grids must stay at rows 4 and 5, the values of kSinglePairItem and kBlockPairItem, or
// they lose their columns and row titles.
constexpr std::array<SettingItemDesc, 6> kPage7{{
    {1610, 0, 0, 10133119, kBox},
    {1615, 1611, 0, 10133120, kEdit},
    {1616, 1613, 0, 10133121, kEdit},
    {2113, 2114, 0, 10133123, kEdit},
    {0, 1617, 0, 0, kGrid},
    {0, 1618, 0, 0, kGrid},
}};

// The single grid is item 0, which is kShortMessageItem.
constexpr std::array<SettingItemDesc, 1> kPage8{{
    {0, 1635, 0, 0, kGrid},
}};

constexpr std::array<SettingItemDesc, 8> kPage9{{
    {2101, 1385, 0, 10118014, kEdit},
    {1386, 1386, 0, 10118015, kCheck},
    {2102, 1387, 0, 10118016, kEdit},
    {1388, 0, 0, 10118017, kBox},
    {1633, 1634, 0, 10118018, kEdit},
    {1636, 1637, 0, 10118019, kEdit},
    {1639, 1640, 0, 10118020, kEdit},
    {1642, 1643, 0, 10118021, kEdit},
}};

// Row 6 is a spin edit with text number 0, directly below the row with text 10116014.
constexpr std::array<SettingItemDesc, 10> kPage10{{
    {2100, 1379, 0, 10133134, kEdit},
    {1380, 1381, 1382, 10133135, kSpin},
    {1372, 0, 0, 10116010, kBox},
    {1373, 1373, 0, 10133110, kCheck},
    {1619, 1619, 0, 10116013, kCheck},
    {1623, 1621, 1622, 10116014, kSpin},
    {1625, 1626, 1627, 0, kSpin},
    {1620, 1620, 0, 10116015, kCheck},
    {1645, 1645, 0, 10116027, kCheck},
    {1646, 1646, 0, 10116028, kCheck},
}};

// PageRows indexes this array by position and does not look at the second value, so each entry's
// number has to equal its place in the array.
constexpr std::array<SettingPageDesc, CDFCViewPages::kPageCount> kPages{{
    {kPage0, 0},
    {kPage1, 1},
    {kPage2, 2},
    {kPage3, 3},
    {kPage4, 4},
    {kPage5, 5},
    {kPage6, 6},
    {kPage7, 7},
    {kPage8, 8},
    {kPage9, 9},
    {kPage10, 10},
}};

// One text number for each of pages 0 to 3, in page order.
constexpr std::array<int, CDFCViewPages::kTabCount> kTabTexts{10040004, 10133001, 10133003,
                                                              10110005};

// Alignments: 1 left, 4 centre, 7 right.
constexpr int kLeft = 1;
constexpr int kCentre = 4;
constexpr int kRight = 7;
constexpr int kGridFont = 1;
constexpr int kNameFont = 3;

// The inhibit column (3) of the list grids is never shown: width 0.
constexpr std::array<GridColumnDesc, 4> kUnitColumns{{
    {10028001, 70, kCentre, kGridFont},
    {10072004, 110, kCentre, kGridFont},
    {10114003, 210, kLeft, kNameFont},
    {10000001, 0, kCentre, kGridFont},
}};
// Same widths, alignments and fonts as kUnitColumns; only the text numbers of columns 1 and 2
// differ.
constexpr std::array<GridColumnDesc, 4> kStatusColumns{{
    {10028001, 70, kCentre, kGridFont},
    {10115001, 110, kCentre, kGridFont},
    {10115002, 210, kLeft, kNameFont},
    {10000001, 0, kCentre, kGridFont},
}};
constexpr std::array<GridColumnDesc, 2> kPersistentGidColumns{{
    {10028001, 40, kCentre, kGridFont},
    {10034018, 160, kCentre, kGridFont},
}};
// Column 0 uses text 10000001 like the hidden inhibit column above, but here it is 230 wide and
// visible.
constexpr std::array<GridColumnDesc, 3> kSinglePairColumns{{
    {10000001, 230, kRight, kGridFont},
    {10029019, 100, kCentre, kGridFont},
    {10029018, 100, kCentre, kGridFont},
}};
constexpr std::array<GridColumnDesc, 3> kBlockPairColumns{{
    {10000001, 230, kRight, kGridFont},
    {10117004, 100, kCentre, kGridFont},
    {10117005, 100, kCentre, kGridFont},
}};
constexpr std::array<GridColumnDesc, 2> kShortMessageColumns{{
    {10028001, 40, kCentre, kGridFont},
    {10115501, 600, kLeft, kNameFont},
}};

// Row numbers start at 1, so row 0 of a pair grid finds no title.
constexpr std::array<GridRowTitleDesc, 1> kSinglePairRows{{{1, 10117003}}};
constexpr std::array<GridRowTitleDesc, 6> kBlockPairRows{{
    {1, 10117006},
    {2, 10117007},
    {3, 10117008},
    {4, 10117009},
    {5, 10117010},
    {6, 10117011},
}};

}  // namespace

// The range test comes before the cast, since a negative page would turn into a huge index. Pages
// -1 and 11 both give an empty span.
std::span<const SettingItemDesc> CDFCViewPages::PageRows(int page) {
    if (page < 0 || page >= kPageCount) {
        return {};
    }
    return kPages[static_cast<std::size_t>(page)].rows;
}

std::span<const SettingPageDesc> CDFCViewPages::Pages() {
    return kPages;
}

std::span<const int> CDFCViewPages::TabTexts() {
    return kTabTexts;
}

// One size check covers a bad page as well: page 11 gives an empty span, so even row 0 is refused.
// Page 2, row 4 copies the persistent GID grid's row.
bool CDFCViewPages::GetItemDesc(SettingItemDesc& desc, int page, int row) {
    const std::span<const SettingItemDesc> rows = PageRows(page);
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return false;
    }
    desc = rows[static_cast<std::size_t>(row)];
    return true;
}

// Page and item are packed into one number for the switch: (2, 4) becomes 204 and (7, 5) becomes
// 705. The packing is unique only for items 0 to 99; item 101 on page 1 would give 201, the key of
// the group list grid.
std::span<const GridColumnDesc> CDFCViewPages::GridColumns(int page, int item) {
    switch (page * 100 + item) {
        case kUnitPage * 100 + kListGridItem:
        case kGroupPage * 100 + kListGridItem:
            return kUnitColumns;
        case kStatusPage * 100 + kListGridItem:
            return kStatusColumns;
        case kGroupPage * 100 + kPersistentGidItem:
            return kPersistentGidColumns;
        case kOptionPage * 100 + kSinglePairItem:
            return kSinglePairColumns;
        case kOptionPage * 100 + kBlockPairItem:
            return kBlockPairColumns;
        case kShortMessagePage * 100 + kShortMessageItem:
            return kShortMessageColumns;
        default:
            return {};
    }
}

// An unknown grid has an empty span, so the column check refuses it too and desc stays untouched.
bool CDFCViewPages::GetColumnDesc(GridColumnDesc& desc, int page, int item, int column) {
    const std::span<const GridColumnDesc> columns = GridColumns(page, item);
    if (column < 0 || column >= static_cast<int>(columns.size())) {
        return false;
    }
    desc = columns[static_cast<std::size_t>(column)];
    return true;
}

// Looks at the item only; keeping other pages out is left to GetPairGridRowTitle.
std::span<const GridRowTitleDesc> CDFCViewPages::PairGridRowTitles(int item) {
    if (item == kSinglePairItem) {
        return kSinglePairRows;
    }
    if (item == kBlockPairItem) {
        return kBlockPairRows;
    }
    return {};
}

// The text is cleared first, so a wrong page, item or row ends with an empty text instead of an
// old one. Titles are found by their stored row number, not by position: item 5, row 3 gives text
// 10117008.
void CDFCViewPages::GetPairGridRowTitle(std::string& text, int page, int item, int row) {
    text.clear();
    if (page != kOptionPage) {
        return;
    }
    for (const GridRowTitleDesc& title : PairGridRowTitles(item)) {
        if (title.row == row) {
            text = CLanguage::Instance().GetText(title.textNumber);
        }
    }
}
