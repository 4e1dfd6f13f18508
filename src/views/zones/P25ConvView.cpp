/*
 * Lays out a screen of three tabbed pages, the last two of which each hold a grid. The constructor
 * hands the item tables to CP25ConvFormView, which creates the controls and later switches the
 * pages. OnInitialUpdate then sets the title and texts, gives both grids their columns and rows
 * through SetUpGrid, and fits the frame. The grids receive row numbers and headings here but no
 * other contents.
 */
#include "views/zones/P25ConvView.h"

#include <array>

#include "core/Language.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/MyFlexGrid.h"

namespace {

constexpr int kTitleText = 10027036;
constexpr int kListPartitionText = 10002029;
constexpr std::array<int, 3> kTabTexts{10100001, 10144001, 10144002};

using K = ItemKind;

constexpr std::array<SettingItemDesc, 12> kCommonRows{{
    {1857, 1839, 1840, 10144101, K::EditWithSpin},
    {1858, 1841, 1842, 10144102, K::EditWithSpin},
    {1859, 1659, 1843, 10144103, K::EditWithSpin},
    {1860, 1861, 1844, 10144104, K::EditWithSpin},
    {1862, 1845, 0, 10144105, K::Edit},
    {1852, 0, 0, 10144106, K::GroupBox},
    {1846, 1846, 0, 10144107, K::CheckBox},
    {1847, 1847, 0, 10144108, K::CheckBox},
    {1848, 1848, 0, 10144109, K::CheckBox},
    {1853, 0, 0, 10144110, K::GroupBox},
    {1863, 1849, 0, 10144111, K::Edit},
    {1864, 1850, 1851, 10144112, K::EditWithSpin},
}};

constexpr std::array<SettingItemDesc, 2> kTalkgroupRows{{
    {2020, 2019, 0, 10114005, K::Edit},
    {0, CP25ConvView::kTalkgroupGrid, 0, 0, K::Grid},
}};

constexpr std::array<SettingItemDesc, 7> kUnitIdRows{{
    {2022, 2021, 0, 10114005, K::Edit},
    {0, CP25ConvView::kUnitIdGrid, 0, 0, K::Grid},
    {1869, 0, 0, 10133119, K::GroupBox},
    {1867, 1867, 0, 10112006, K::CheckBox},
    {1331, 1331, 0, 10144501, K::CheckBox},
    {1872, 1870, 0, 10144502, K::Edit},
    {1873, 1871, 0, 0, K::Edit},
}};

// The order matches kTabTexts, and the base class keeps spans onto these arrays, so they must have
// static storage.
constexpr std::array<SettingPageDesc, 3> kPages{{
    {kCommonRows, 0},
    {kTalkgroupRows, 1},
    {kUnitIdRows, 2},
}};

// Both grids share this table: the talkgroup grid takes the first four columns and the unit ID
// grid all five. A column meant for unit IDs only therefore belongs at the end.
constexpr std::array<GridColumnDesc, 5> kListColumns{{
    {10028001, 40, 4, CMyFlexGrid::kFontDefault},
    {10144301, 80, 4, CMyFlexGrid::kFontDefault},
    {10144302, 100, 4, CMyFlexGrid::kFontDefault},
    {10114003, 180, 1, CMyFlexGrid::kFontCourier},
    {10133105, 60, 4, CMyFlexGrid::kFontDefault},
}};
constexpr int kTalkgroupColumns = 4;
constexpr int kUnitIdColumns = 5;
constexpr int kListRows = 100;
constexpr int kTalkgroupPageRows = 15;
constexpr int kUnitIdPageRows = 10;
constexpr std::array<int, 1> kExtraButtons{CP25ConvView::kListPartitionButton};

}  // namespace

CP25ConvView::CP25ConvView() {
    setObjectName(QStringLiteral("CP25ConvView"));
    // The empty head means no rows stand above the tab bar.
    BuildForm({}, kTabControl, kPages, kExtraButtons);
}

void CP25ConvView::SetUpGrid(CMyFlexGrid& grid, int columns, int pageRows) {
    CInitCtrl::Instance().SetGridFont(&grid);
    grid.SetRowCount(kListRows);
    grid.SetColCount(columns);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    // The column count must not exceed the five entries of kListColumns, since first() requires it
    // to lie within the span.
    CInitCtrl::Instance().SetGridColumns(&grid, std::span(kListColumns).first(columns), 0);
    grid.FillRowNumbers(1);
    grid.UpdatePageRows(pageRows);
    grid.FitWindow();
    // The cursor starts at row 1, column 1, just past the fixed heading row and number column.
    grid.SetCurRow(1);
    grid.SetCurCol(1);
    grid.SetArrowWrap(false);
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
}

void CP25ConvView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kTitleText));
    SetItemText(kListPartitionButton, Text(kListPartitionText));
    SetUpTexts(kTabTexts);
    // GetItem's result is dereferenced unchecked, so both grid ids have to stay in the page tables
    // given to BuildForm.
    SetUpGrid(*GetItem<CMyFlexGrid>(kTalkgroupGrid), kTalkgroupColumns, kTalkgroupPageRows);
    SetUpGrid(*GetItem<CMyFlexGrid>(kUnitIdGrid), kUnitIdColumns, kUnitIdPageRows);
    // The frame is fitted after the grids have taken their size from their page rows, 15 for
    // talkgroups and 10 for unit IDs.
    CFrameFit::FitToForm(this);
}
