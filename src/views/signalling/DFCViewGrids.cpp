// The signalling screen's grids: the unit ID, group ID and status lists and the persistent GIDs,
// their in-cell editors and the row commands.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/Common.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "platform/Cp932.h"
#include "rules/signalling/GrpIdCopy.h"
#include "rules/signalling/NxdnStatusCopy.h"
#include "rules/signalling/SelcallCopy.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "views/signalling/DFCView.h"

namespace {

// Upper limit for the rows a list shows at once: SetupListGrid takes the smaller of this and the
// row count, so a list of 100 records shows 14 rows and one of 5 shows 5.
constexpr int kMaxPageRows = 14;
constexpr int kGridRoomWidth = 1000;
// With this trigger BeginListCellEdit first moves the current cell to the clicked one; with
// another value it edits the current cell as it stands.
constexpr int kMouseTrigger = 1;
constexpr int kRightButtonTrigger = 2;

// The editors of the list columns: input type and byte limit.
constexpr int kUnitIdLength = 5;
constexpr int kStatusNumberLength = 3;
constexpr int kIdNameLength = 12;
constexpr int kStatusTextLength = 16;
// Limits the digits of a group's number, its 1-based place in the group list; a slot is edited by
// that number and not by the group ID itself.
constexpr int kPersistentGidLength = 4;
constexpr int kGroupIdZeroText = 10071502;
constexpr int kNoneText = text_number::kOffValue;

// Stands for "no group" while SpinPersistentGid steps. It is handed to the rule as the text "0",
// never as this number.
constexpr int kNoPersistentGid = 0xFFFF;

// Number of records in a list, worked out from the byte size of its memory section. The three
// lists share one record size, a trailing partial record is not counted, and a value that is no
// list gives 0, which callers treat as an empty list.
int ListSize(int list) {
    const CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    std::size_t bytes = 0;
    switch (list) {
        case CDFCViewRules::kUnitList:
            bytes = sections.UnitIdList.size();
            break;
        case CDFCViewRules::kGroupList:
            bytes = sections.GroupIdList.size();
            break;
        case CDFCViewRules::kStatusList:
            bytes = sections.StatusList.size();
            break;
        default:
            break;
    }
    return static_cast<int>(bytes / CMemory::kIdListRecordSize);
}

// The index is the zero-based record, one less than the grid row. A list value other than the unit
// or group list is answered from the status list, so the caller must pass a real list and not the
// 0 that ListOfGrid gives for other controls.
bool IsRowSet(int list, int index) {
    switch (list) {
        case CDFCViewRules::kUnitList:
            return CDFCViewRules::IsUnitIdRowSet(index);
        case CDFCViewRules::kGroupList:
            return CDFCViewRules::IsGroupIdRowSet(index);
        default:
            return CDFCViewRules::IsStatusRowSet(index);
    }
}

int GetListText(int list, std::string& text, int index, int column) {
    switch (list) {
        case CDFCViewRules::kUnitList:
            return CDFCViewRules::GetUnitIdText(text, index, column);
        case CDFCViewRules::kGroupList:
            return CDFCViewRules::GetGroupIdText(text, index, column);
        default:
            return CDFCViewRules::GetStatusText(text, index, column);
    }
}

// Sizes a grid to show the title row and the page rows whole.
void FitGridToRows(CMyFlexGrid& grid, int pageRows) {
    // Row 1 stands for the data rows, so the grid must already have its row count when it is
    // fitted.
    const int rowPixels = grid.TwipsToPixelsY(grid.GetRowHeight(1));
    const int titlePixels = grid.TwipsToPixelsY(grid.GetRowHeight(0));
    // The height is both frame edges, the title row and the page rows. With a frame of 1, a title
    // of 20 and 14 rows of 18 pixels that is 2 + 20 + 252 = 274.
    grid.MoveWindow(0, 0, kGridRoomWidth,
                    2 * grid.frameWidth() + titlePixels + pageRows * rowPixels, false);
    grid.UpdatePageRows(pageRows);
    grid.FitWindow();
}

}  // namespace

// The set-up and editing code uses the result without a test, so the id must be that of a grid the
// form has built.
CMyFlexGrid* CDFCView::Grid(int id) const {
    return GetItem<CMyFlexGrid>(id);
}

// The controls of each grid with in-cell editors; the persistent GID grid edits its one column
// with an edit and a spin.
struct CDFCView::GridControls {
    // In the fields below, 0 means that the grid has no such list or control.
    int grid;
    int list;
    int edit;
    int combo;
    int spin;
};

// The field of the grid whose key field holds the id; 0 when none does.
int CDFCView::GridField(int id, int GridControls::*key, int GridControls::*field) {
    // The one place that ties grids, lists and editors together; the lookups below read it in
    // either direction. A new grid with in-cell editors needs a row here.
    static constexpr std::array<GridControls, 4> kGrids{{
        {kUnitGrid, kUnitList, kUnitEdit, kUnitCombo, kUnitSpin},
        {kGroupGrid, kGroupList, kGroupEdit, kGroupCombo, kGroupSpin},
        {kStatusGrid, kStatusList, kStatusEdit, kStatusCombo, 0},
        {kPersistentGidGrid, 0, kPersistentGidEdit, 0, kPersistentGidSpin},
    }};
    // The test for 0 keeps an empty field from counting as a match. Without it GridOfList(0) would
    // find the persistent GID row, whose list field is 0, and return that grid.
    const auto found = std::ranges::find_if(
        kGrids, [id, key](const GridControls& grid) { return id != 0 && grid.*key == id; });
    return found == kGrids.end() ? 0 : (*found).*field;
}

// Gives 0 for the persistent GID grid too, which FocusedListGrid uses to leave that grid out of
// the row commands.
int CDFCView::ListOfGrid(int gridId) {
    return GridField(gridId, &GridControls::grid, &GridControls::list);
}

int CDFCView::GridOfList(int list) {
    return GridField(list, &GridControls::list, &GridControls::grid);
}

int CDFCView::EditorOfGrid(int gridId) {
    return GridField(gridId, &GridControls::grid, &GridControls::edit);
}

int CDFCView::ComboOfGrid(int gridId) {
    return GridField(gridId, &GridControls::grid, &GridControls::combo);
}

int CDFCView::SpinOfGrid(int gridId) {
    return GridField(gridId, &GridControls::grid, &GridControls::spin);
}

// The grid whose cell editor (edit or list) has the id; 0 for another control.
int CDFCView::GridOfEditor(int id) {
    // The edit column is tried first, then the combo column. Grid ids are never 0, so a result of
    // 0 can only mean that the control belongs to no grid.
    const int byEdit = GridField(id, &GridControls::edit, &GridControls::grid);
    return byEdit != 0 ? byEdit : GridField(id, &GridControls::combo, &GridControls::grid);
}

// ---- Set-up.

void CDFCView::ConnectGrids() {
    for (const int id : {kUnitGrid, kGroupGrid, kStatusGrid}) {
        CMyFlexGrid* grid = Grid(id);
        // The id is captured by value because the handlers outlive the loop; one pair of handlers
        // serves all three lists and tells them apart by it.
        grid->SetKeyHandler([this, id](QKeyEvent& key) { return HandleGridKey(id, key); });
        connect(grid, &CMSFlexGrid::MouseDown, this,
                [this, id](short button, short shift, int, int) {
                    OnListGridMouseDown(id, button, shift);
                });
    }
    CMyFlexGrid* persistent = Grid(kPersistentGidGrid);
    persistent->SetKeyHandler([this](QKeyEvent& key) { return HandlePersistentGidKey(key); });
    // The position in the signal is ignored: the handlers ask the grid for the clicked row and
    // column instead.
    connect(persistent, &CMSFlexGrid::MouseDown, this,
            [this](short button, short, int, int) { OnPersistentGidMouseDown(button); });
}

void CDFCView::SetupGrids() {
    for (int page = kUnitPage; page <= kStatusPage; ++page) {
        SetupListGrid(page);
    }
    SetupPersistentGidGrid();
}

void CDFCView::SetupListGrid(int page) {
    // Pages and lists run in the same order, so the distance from the first page is also the
    // distance from the first list. Changing the order of either set of constants breaks this
    // mapping.
    const int list = page - kUnitPage + kUnitList;
    CMyFlexGrid& grid = *Grid(GridOfList(list));
    const int size = ListSize(list);
    // A list without records still shows one (disabled) row with the no-list text.
    const int dataRows = std::max(size, 1);
    const std::span<const GridColumnDesc> columns = GridColumns(page, kListGridItem);
    grid.SetRowCount(dataRows + 1);
    grid.SetColCount(static_cast<int>(columns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(&grid, columns, 0);
    // The column is hidden by its zero width but stays part of the grid: it is still loaded,
    // enabled and counted with the others.
    grid.SetColWidth(kInhibitColumn, 0);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);
    grid.SetArrowWrap(false);
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusAlways);
    grid.SetDefaultGridLineColor();
    FitGridToRows(grid, std::min(kMaxPageRows, dataRows));
    grid.SetCurRow(1);
    // SetCellEnabled acts on the current cell, so the cursor is walked along row 1. Only that row
    // can be the placeholder of an empty list, and setting it both ways brings it back when the
    // list has gained records.
    for (int column = kIdColumn; column <= kInhibitColumn; ++column) {
        grid.SetCurCol(column);
        grid.SetCellEnabled(size > 0);
    }
    // The walk left the cursor in the hidden last column; it goes back to the ID column.
    grid.SetCurCol(kIdColumn);
    grid.setEnabled(size > 0);
}

void CDFCView::SetupPersistentGidGrid() {
    CMyFlexGrid& grid = *Grid(kPersistentGidGrid);
    const std::span<const GridColumnDesc> columns = GridColumns(kGroupPage, kPersistentGidItem);
    // One row more than there are slots, for the titles: slot 0 is row 1.
    grid.SetRowCount(kPersistentGidSlots + 1);
    grid.SetColCount(static_cast<int>(columns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(&grid, columns, 0);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusAlways);
    FitGridToRows(grid, kPersistentGidSlots);
    // Its eight rows never scroll: the grid keeps its fitted size, also in its page's layout.
    grid.setFixedSize(grid.minimumSize());
    grid.SetCurRow(1);
    grid.SetCurCol(kIdColumn);
}

// ---- Loading.

void CDFCView::LoadUnitIdGrid() {
    LoadListGrid(kUnitList);
}

void CDFCView::LoadGroupIdGrid() {
    LoadListGrid(kGroupList);
}

void CDFCView::LoadStatusGrid() {
    LoadListGrid(kStatusList);
}

void CDFCView::LoadListGrid(int list) {
    // At least one row is loaded, so that an empty list still gets the text of its placeholder row
    // from the rule.
    const int rows = std::max(ListSize(list), 1);
    for (int index = 0; index < rows; ++index) {
        LoadListRow(list, index);
    }
}

void CDFCView::LoadListRow(int list, int index) {
    for (int column = kIdColumn; column <= kInhibitColumn; ++column) {
        LoadListCell(list, index, column);
    }
}

void CDFCView::LoadListCell(int list, int index, int column) {
    std::string text;
    GetListText(list, text, index, column);
    // Record index 0 belongs in grid row 1, below the title row.
    Grid(GridOfList(list))->SetCellText(index + 1, column, text);
}

void CDFCView::ShowListTotal(int list) {
    const int totals[] = {kUnitTotal, kGroupTotal, kStatusTotal};
    // Keeps the index into the totals within its three entries; a value that is no list shows
    // nothing.
    if (list < kUnitList || list > kStatusList) {
        return;
    }
    std::array<char, 32> text{};
    // Shows the entries in use and the size of the list, for example "3/ 100". Two ints of up to
    // 11 characters, the separator and the end mark fit into the 32 bytes.
    std::snprintf(text.data(), text.size(), "%d/ %d", CountListEntries(list), ListSize(list));
    SetItemText(totals[list - kUnitList], text.data());
}

// ---- Persistent GIDs.

void CDFCView::LoadPersistentGidCell(int slot) {
    std::string text;
    GetPersistentGidText(slot, kIdColumn, text);
    Grid(kPersistentGidGrid)->SetCellText(slot + 1, kIdColumn, text);
}

void CDFCView::EnablePersistentGidCell(int slot) {
    CMyFlexGrid& grid = *Grid(kPersistentGidGrid);
    // The cell is enabled through the cursor, so the current row and column are saved here and put
    // back at the end. Otherwise a reload would move the user's place in the grid, and a later
    // commit would take its slot from the wrong row.
    const int row = grid.GetCurRow();
    const int column = grid.GetCurCol();
    grid.SetCurRow(slot + 1);
    grid.SetCurCol(kIdColumn);
    grid.SetCellEnabled(CDFCViewRules::IsItemEnabled(kGroupPage, kPersistentGidItem) == 1);
    grid.SetCurRow(row);
    grid.SetCurCol(column);
}

void CDFCView::EnablePersistentGidGrid(bool enabled) {
    CMyFlexGrid& grid = *Grid(kPersistentGidGrid);
    for (int slot = 0; slot < kPersistentGidSlots; ++slot) {
        grid.SetCurRow(slot + 1);
        grid.SetCurCol(kIdColumn);
        grid.SetCellEnabled(enabled);
    }
    grid.setEnabled(enabled);
    // Unlike EnablePersistentGidCell, this does not restore the cursor but leaves it on the first
    // slot.
    grid.SetCurRow(1);
    grid.SetCurCol(kIdColumn);
}

void CDFCView::LoadPersistentGidGrid() {
    for (int slot = 0; slot < kPersistentGidSlots; ++slot) {
        LoadPersistentGidCell(slot);
        EnablePersistentGidCell(slot);
    }
    EnableItem(kGroupPage, kPersistentGidItem);
}

int CDFCView::SpinPersistentGid(int slot, int column, int delta) {
    if (slot < 0 || slot >= kPersistentGidSlots) {
        return 0;
    }
    // Another column counts as handled but nothing is changed; only a bad slot returns 0.
    if (column != kIdColumn) {
        return 1;
    }
    const int size = ListSize(kGroupList);
    // Stepping starts from what is in the editor, even if it has not been stored yet. An empty
    // text or the language's "none" text starts from the no-group value.
    const std::string typed = GetItemText(kPersistentGidEdit);
    int value = kNoPersistentGid;
    if (!typed.empty() && typed != CLanguage::Instance().GetText(kNoneText)) {
        value = std::atoi(typed.c_str());
    }
    // Steps on over the groups without an ID, once round the list at most.
    for (int step = 0; step < size; ++step) {
        // With IDs only in groups 1 and 4 of five, a step up from 1 passes over 2 and 3 and stores
        // 4. The no-group value also ends the search, so the user can step to an empty slot. Group
        // numbers start at 1, hence the minus 1 for the record index.
        value = CCommon::SpinValueWithSpecial(value, size, 1, 1, kNoPersistentGid, delta);
        if (value == kNoPersistentGid || CZoneManage::Instance().IsGroupIdSet(value - 1)) {
            SetPersistentGidText(value == kNoPersistentGid ? "0" : std::to_string(value), slot,
                                 kIdColumn);
            break;
        }
    }
    // The text is read back from the rule, so the editor shows the stored value whether or not the
    // loop found a group.
    std::string text;
    GetPersistentGidText(slot, kIdColumn, text);
    SetItemText(kPersistentGidEdit, text);
    if (auto* edit = GetItem<QLineEdit>(kPersistentGidEdit)) {
        edit->selectAll();
    }
    return 1;
}

void CDFCView::EnsurePersistentGid() {
    std::string text;
    // Nothing happens while GID Scan is off or a slot is already set, so existing choices are
    // never overwritten.
    if (GetPage2ItemText(text, kGidScanItem) != 1 || CountPersistentGids() != 0) {
        return;
    }
    for (int index = 0; index < ListSize(kGroupList); ++index) {
        if (IsGroupIdRowSet(index)) {
            // The slot takes the group's number, not its index: if the first group with an ID is
            // at index 2, slot 0 gets "3". When no group has an ID the slots stay empty.
            SetPersistentGidText(std::to_string(index + 1), 0, kIdColumn);
            LoadPersistentGidGrid();
            return;
        }
    }
}

// After the group list changed: the totals, the persistent GIDs and GID Scan follow.
void CDFCView::AfterGroupListChange() {
    // Called after group rows are edited, stepped, pasted or deleted, because the slots refer to
    // groups by number and GID Scan is loaded and enabled from the same rules.
    ShowListTotal(kGroupList);
    LoadPersistentGidGrid();
    LoadItem(kGroupPage, kGidScanItem);
    EnableItem(kGroupPage, kGidScanItem);
}

// ---- In-cell editing.

QWidget* CDFCView::PrepareCellEditor(int gridId, int column) {
    // The list needs no set-up per column, since it serves this column only.
    if (column == kInhibitColumn) {
        return GetDlgItem(ComboOfGrid(gridId));
    }
    auto* edit = GetItem<CInputChar>(EditorOfGrid(gridId));
    CInitCtrl& init = CInitCtrl::Instance();
    if (column == kNameColumn) {
        // One edit serves both the name and the ID column, so its input type, byte limit and font
        // are set each time it opens. Without that it would keep the settings of the column edited
        // last. Names get no spin.
        init.InitEdit(edit, CInputChar::kTypeDoubleByte,
                      gridId == kStatusGrid ? kStatusTextLength : kIdNameLength, nullptr,
                      CInitCtrl::kFontJapaneseGothic);
        return edit;
    }
    switch (gridId) {
        case kUnitGrid:
            init.InitEdit(edit, CInputChar::kTypeDigits, kUnitIdLength,
                          GetItem<CMySpin>(SpinOfGrid(gridId)), 0);
            break;
        case kGroupGrid: {
            init.InitEdit(edit, CInputChar::kTypeAllowedLetterOrDigits, kUnitIdLength,
                          GetItem<CMySpin>(SpinOfGrid(gridId)), 0);
            // The group ID edit also has to accept the text shown for ID zero, which its
            // digits-and-letter type alone does not cover.
            const std::array zeroText{CLanguage::Instance().GetText(kGroupIdZeroText)};
            edit->SetAllowedStrings(zeroText);
            break;
        }
        default:
            // Reached for the status list, whose number has no spin.
            init.InitEdit(edit, CInputChar::kTypeDigits, kStatusNumberLength, nullptr, 0);
            break;
    }
    // The edit keeps the font the name column gave it otherwise.
    edit->setFont(font());
    return edit;
}

// The column a cell edit opens in: a record not in use is given its ID first.
int CDFCView::EditColumn(int gridId, int row, int column) const {
    const int list = ListOfGrid(gridId);
    // Clicking the name of an unused row therefore opens its ID cell; once the row has an ID, the
    // clicked column itself opens.
    return IsRowSet(list, row - 1) ? column : kIdColumn;
}

bool CDFCView::BeginListCellEdit(int gridId, int trigger) {
    CMyFlexGrid& grid = *Grid(gridId);
    if (trigger == kMouseTrigger) {
        const bool rowTitle = grid.GetMouseCol() == 0;
        // A click on a row title switches to row selection, which OnGridDelete requires; a click
        // on any other cell switches it off again.
        grid.SetRowSelectMode(rowTitle);
        if (rowTitle || grid.GetMouseRow() == 0) {
            // A title only takes the focus: no record's cell was clicked. A current row the view
            // was scrolled past gives way to the first row shown.
            grid.SetFocus();
            grid.BringCurRowDownIntoView();
            return false;
        }
        // A click below the title row moves the current row; if the grid reports no row, the
        // current one is kept.
        if (grid.GetMouseRow() > 0) {
            grid.SetCurRow(grid.GetMouseRow());
        }
        grid.SetCurCol(grid.GetMouseCol());
    }
    const int list = ListOfGrid(gridId);
    const int row = grid.GetCurRow();
    // Refuses the placeholder row of an empty list and the title cells, so that every editor
    // opened here has a record behind it.
    if (ListSize(list) == 0 || row < 1 || grid.GetCurCol() < 1) {
        return false;
    }
    const int column = EditColumn(gridId, row, grid.GetCurCol());
    // The grid must stand on the edited column before the editor opens, because the commit takes
    // the record and column from the grid's current cell.
    grid.SetCurCol(column);
    QWidget* editor = PrepareCellEditor(gridId, column);
    std::string text;
    GetListText(list, text, row - 1, column);
    if (column == kInhibitColumn) {
        grid.EditCellWithList(qobject_cast<QComboBox*>(editor), text, true);
    } else if (column == kIdColumn && gridId != kStatusGrid) {
        grid.EditCellWithSpin(qobject_cast<QLineEdit*>(editor), GetDlgItem(SpinOfGrid(gridId)),
                              text, true, true);
    } else {
        grid.EditCellEx(qobject_cast<QLineEdit*>(editor), text, true, true);
    }
    activeEditGrid_ = &grid;
    return true;
}

bool CDFCView::BeginPersistentGidCellEdit() {
    CMyFlexGrid& grid = *Grid(kPersistentGidGrid);
    // Checked against the rule as well as the cursor, because this can be called without a click
    // that has just placed the cursor.
    if (CDFCViewRules::IsItemEnabled(kGroupPage, kPersistentGidItem) != 1 || grid.GetCurRow() < 1 ||
        grid.GetCurCol() != kIdColumn) {
        return false;
    }
    auto* edit = GetItem<CInputChar>(kPersistentGidEdit);
    CInitCtrl::Instance().InitEdit(edit, CInputChar::kTypeDigits, kPersistentGidLength,
                                   GetItem<CMySpin>(kPersistentGidSpin), 0);
    std::string text;
    GetPersistentGidText(grid.GetCurRow() - 1, kIdColumn, text);
    grid.EditCellWithSpin(edit, GetDlgItem(kPersistentGidSpin), text, true, true);
    activeEditGrid_ = &grid;
    return true;
}

void CDFCView::CommitListEdit(int gridId) {
    auto* edit = GetItem<QLineEdit>(EditorOfGrid(gridId));
    // Closing the overlay moves the focus, which can lead back here: the flag stops that second
    // call, and a hidden edit means there is nothing to commit.
    if (committingList_ || edit == nullptr || !edit->isVisible()) {
        return;
    }
    committingList_ = true;
    CMyFlexGrid& grid = *Grid(gridId);
    const int list = ListOfGrid(gridId);
    // Row and column are read before the overlay closes and the focus moves.
    const int index = grid.GetCurRow() - 1;
    const int column = grid.GetCurCol();
    int stored = 1;
    if (index >= 0 && column > 0) {
        std::string text = GetItemText(EditorOfGrid(gridId));
        switch (list) {
            case kUnitList:
                SetUnitIdText(text, index, column);
                break;
            case kGroupList:
                SetGroupIdText(text, index, column);
                break;
            default:
                // The status rule is the only one whose result is kept: a 0 means it refused the
                // text.
                stored = SetStatusText(text, index, column, this);
                break;
        }
    }
    grid.EndOverlayEdit(true);
    // The whole row is loaded from the stored record after the overlay has closed, so the cells
    // show what the rule kept and not what was typed.
    LoadListRow(list, index);
    ShowListTotal(list);
    if (list == kGroupList) {
        AfterGroupListChange();
    }
    // After a refusal the edit must not move on to the next cell, so the user stays at the one to
    // be corrected.
    if (stored == 0) {
        advanceAfterEdit_ = false;
    }
    committingList_ = false;
}

void CDFCView::CommitListCombo(int gridId) {
    CMyFlexGrid& grid = *Grid(gridId);
    auto* combo = GetItem<QComboBox>(ComboOfGrid(gridId));
    const int index = grid.GetCurRow() - 1;
    const int column = grid.GetCurCol();
    // No choice in the list, or a cursor on a title, stores nothing.
    if (combo == nullptr || combo->currentIndex() < 0 || index < 0 || column <= 0) {
        return;
    }
    // The rules take code page 932 text, while the list holds Unicode.
    std::string text = Cp932::FromUnicode(combo->currentText());
    const int list = ListOfGrid(gridId);
    switch (list) {
        case kUnitList:
            SetUnitIdText(text, index, column);
            break;
        case kGroupList:
            SetGroupIdText(text, index, column);
            break;
        default:
            SetStatusText(text, index, column, this);
            break;
    }
    LoadListCell(list, index, column);
}

void CDFCView::CommitPersistentGidEdit() {
    CMyFlexGrid& grid = *Grid(kPersistentGidGrid);
    // The message below and the closing overlay both move the focus and can call this again; the
    // flag keeps the same text from being stored or reported twice.
    if (committingPersistentGid_ || !GetDlgItem(kPersistentGidEdit)->isVisible()) {
        return;
    }
    committingPersistentGid_ = true;
    const int slot = grid.GetCurRow() - 1;
    // When the grid's page is no longer showing, the typed text is dropped and only the overlay is
    // closed.
    if (slot >= 0 && grid.GetCurCol() > 0 && grid.isVisible()) {
        if (grid.GetCurCol() == kIdColumn) {
            if (SetPersistentGidText(GetItemText(kPersistentGidEdit), slot, kIdColumn) == 1) {
                // Emptying the last set slot while GID Scan is on makes slot 0 take the first
                // group with an ID again.
                EnsurePersistentGid();
            } else {
                CZoneManage::ShowInvalidGroupIdMessage(this);
            }
        }
        // Brings back the stored value, which also removes a refused number from the cell.
        LoadPersistentGidCell(slot);
    }
    grid.EndOverlayEdit(true);
    committingPersistentGid_ = false;
}

// The list must be the unit or the group list: the branches below treat anything but the unit list
// as the group list, and the status list has no spin.
int CDFCView::SpinListRow(int list, int delta) {
    const int gridId = GridOfList(list);
    CMyFlexGrid& grid = *Grid(gridId);
    const int index = grid.GetCurRow() - 1;
    if (grid.GetCurCol() != kIdColumn || index < 0) {
        return 1;
    }
    // The typed text counts first.
    std::string typed = GetItemText(EditorOfGrid(gridId));
    std::string current;
    int id = 0;
    if (list == kUnitList) {
        SetUnitIdText(typed, index, kIdColumn);
        id = GetUnitIdText(current, index, kIdColumn);
    } else {
        SetGroupIdText(typed, index, kIdColumn);
        id = GetGroupIdText(current, index, kIdColumn);
    }
    // Asked after the typed text is stored, so an ID just typed into an unused row makes it count
    // as in use and is stepped from.
    const bool inUse = IsRowSet(list, index);
    if (list == kUnitList) {
        // An unused row starts at an end of the range: up gives 1 and down gives kMaxId.
        id = inUse ? CCommon::SpinValue(id, kMaxId, 1, 1, delta) : (delta > 0 ? 1 : kMaxId);
        std::string text = std::to_string(id);
        SetUnitIdText(text, index, kIdColumn);
    } else {
        // Group IDs have 0 as a special value besides 1 to kMaxId, and an unused row starts there
        // in both directions.
        id = inUse ? CCommon::SpinValueWithSpecial(id, kMaxId, 1, 1, 0, delta) : 0;
        std::string text = std::to_string(id);
        SetGroupIdText(text, index, kIdColumn);
    }
    LoadListRow(list, index);
    std::string shown;
    // The editor stays open while stepping, so it gets the rule's text for the new ID, selected so
    // that typing replaces it.
    GetListText(list, shown, index, kIdColumn);
    SetItemText(EditorOfGrid(gridId), shown);
    if (auto* edit = GetItem<QLineEdit>(EditorOfGrid(gridId))) {
        edit->selectAll();
    }
    ShowListTotal(list);
    if (list == kGroupList) {
        AfterGroupListChange();
    }
    return 1;
}

bool CDFCView::IsListCellEditable(int gridId, int row, int column) const {
    if (column != kNameColumn) {
        return true;
    }
    // A name can be edited only when its record has an ID; the other columns can be edited in an
    // unused row, which is how it comes into use.
    return IsRowSet(ListOfGrid(gridId), row - 1);
}

// ---- Mouse.

void CDFCView::OnListGridMouseDown(int gridId, int button, int shift) {
    CMyFlexGrid& grid = *Grid(gridId);
    if (button == Qt::RightButton) {
        // A right click on a list without the focus opens no menu, as the row commands act on the
        // focused list.
        if (grid.hasFocus()) {
            ShowGridMenu(gridId, kRightButtonTrigger);
        }
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    // The mouse is released before the editor opens over the clicked cell.
    grid.ReleaseMouseOnDataCell();
    grid.UpdateRowSelectOnClick(button, shift);
    BeginListCellEdit(gridId, kMouseTrigger);
}

void CDFCView::OnPersistentGidMouseDown(int button) {
    CMyFlexGrid& grid = *Grid(kPersistentGidGrid);
    if (button != Qt::LeftButton) {
        return;
    }
    grid.ReleaseMouseOnDataCell();
    // Clicks on titles only give the grid the focus; a right click has already been ignored, as
    // this grid has no menu.
    if (grid.GetMouseCol() == 0 || grid.GetMouseRow() < 1) {
        grid.SetFocus();
        return;
    }
    grid.SetCurRow(grid.GetMouseRow());
    grid.SetCurCol(grid.GetMouseCol());
    BeginPersistentGidCellEdit();
}

void CDFCView::ShowGridMenu(int gridId, int trigger) {
    ScreenHost* host = ScreenHost::Instance();
    if (host == nullptr) {
        return;
    }
    // Stays false for the status list, which has no paste: OnGridPaste handles the unit and group
    // lists only.
    bool pasteEnabled = false;
    if (gridId == kUnitGrid) {
        pasteEnabled = CSelcallCopy::Instance().HasData();
    } else if (gridId == kGroupGrid) {
        pasteEnabled = CGrpIdCopy::Instance().HasData();
    }
    host->ShowGridMenu(this, *Grid(gridId), trigger, pasteEnabled, gridId == kStatusGrid);
}

// ---- Row commands.

bool CDFCView::EndCellEdit() {
    QWidget* editor = QApplication::focusWidget();
    // No cell editor has the focus, so there is nothing to commit and the command can go on.
    const int gridId = GridOfEditor(GetControlId(editor));
    if (gridId == 0) {
        return true;
    }
    CMyFlexGrid* grid = Grid(gridId);
    // CommitBeforeLeaving is true when the value was refused, hence the negation. After a
    // successful commit the focus is on the grid, where FocusedListGrid then finds it.
    return !ControlHost::CommitBeforeLeaving(editor, [grid] { grid->SetFocus(); });
}

// The list grid that has the focus; 0 when none.
int CDFCView::FocusedListGrid() const {
    const int focusId = GetControlId(QApplication::focusWidget());
    return ListOfGrid(focusId) != 0 ? focusId : 0;
}

// The commands count as handled even when their method does nothing, for example a copy with the
// status list focused.
bool CDFCView::OnCmdMsg(int command) {
    switch (command) {
        case cmd::kCopy:
            OnGridCopy();
            return true;
        case cmd::kPaste:
            OnGridPaste();
            return true;
        case cmd::kGridDelete:
            OnGridDelete();
            return true;
        default:
            return false;
    }
}

bool CDFCView::OnUpdateCmdUI(CCmdUI& state) {
    switch (state.Id()) {
        case cmd::kCopy:
        case cmd::kPaste:
        case cmd::kGridDelete:
            // The commands stay enabled whatever has the focus; each method checks for itself
            // whether a suitable list is focused.
            state.Enable(true);
            return true;
        default:
            return false;
    }
}

void CDFCView::OnGridCopy() {
    // Comes first for two reasons: the typed value must be stored before the rows are copied, and
    // the focus must be back on the grid for the next step to find it.
    if (!EndCellEdit()) {
        return;
    }
    const int gridId = FocusedListGrid();
    if (gridId != kUnitGrid && gridId != kGroupGrid) {
        return;
    }
    // The buffers get the grid's own row numbers, without the minus 1 used for record indexes.
    const auto [first, last] = Grid(gridId)->GetSelectedRows();
    if (gridId == kUnitGrid) {
        CSelcallCopy::Instance().Copy(first, last);
    } else {
        CGrpIdCopy::Instance().Copy(first, last);
    }
}

void CDFCView::OnGridPaste() {
    if (!EndCellEdit()) {
        return;
    }
    const int gridId = FocusedListGrid();
    if (gridId != kUnitGrid && gridId != kGroupGrid) {
        return;
    }
    const CMyFlexGrid& grid = *Grid(gridId);
    // With rows selected the paste starts at the first of them, otherwise at the current row.
    const int destination =
        grid.GetRowSelectMode() == 1 ? grid.GetSelectedRows().first : grid.GetCurRow();
    if (gridId == kUnitGrid) {
        CSelcallCopy::Instance().Paste(destination, destination);
        LoadUnitIdGrid();
        ShowListTotal(kUnitList);
        CleanUpAfterUnitListChange();
        return;
    }
    CGrpIdCopy::Instance().Paste(destination, destination);
    // The clean-up runs before the page is loaded, so the controls show the values it leaves
    // behind.
    CleanUpAfterGroupListChange();
    LoadPage(kGroupPage);
    AfterGroupListChange();
}

void CDFCView::OnGridDelete() {
    const int gridId = FocusedListGrid();
    // Cells alone are never deleted: rows must have been selected by their titles. An open cell
    // editor holds the focus itself, so FocusedListGrid gives 0 and a delete during typing leaves
    // the records alone.
    if (gridId == 0 || Grid(gridId)->GetRowSelectMode() != 1) {
        return;
    }
    const auto [first, last] = Grid(gridId)->GetSelectedRows();
    switch (gridId) {
        case kUnitGrid:
            CSelcallCopy::Instance().Delete(first, last);
            CleanUpAfterUnitListChange();
            LoadUnitIdGrid();
            ShowListTotal(kUnitList);
            break;
        case kGroupGrid:
            CGrpIdCopy::Instance().Delete(first, last);
            CleanUpAfterGroupListChange();
            LoadPage(kGroupPage);
            EnablePage(kGroupPage);
            AfterGroupListChange();
            break;
        // FocusedListGrid returns list grids only, so this is the status list.
        default:
            CNxdnStatusCopy::Instance().Delete(first, last);
            CleanUpAfterStatusListChange();
            LoadStatusGrid();
            ShowListTotal(kStatusList);
            break;
    }
}
