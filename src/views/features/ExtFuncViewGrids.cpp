// The grids of the extended function screen: the AUX port grid, the external-control channel list
// and the input-logic flags, each editing a cell with a list laid over it, and the diagram of the
// flag grid's current row.

#include <QComboBox>
#include <QKeyEvent>

#include <functional>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/Message.h"
#include "platform/Cp932.h"
#include "rules/features/ExtFuncViewRulesLayout.h"
#include "ui/ComboGrCh.h"
#include "ui/InitCtrl.h"
#include "ui/MyFlexGrid.h"
#include "views/features/ExtFuncView.h"
#include "views/features/InputLogicDiagram.h"
#include "views/zones/ZonePickerSource.h"

namespace xb = ext_function_block;

namespace {

using Rules = CExtFuncViewRules;

// One title row on top of the list entries.
constexpr int kChannelRows = Rules::kChannelListEntries + 1;
constexpr int kChannelColumns = 3;
constexpr int kFlagRows = 6;
constexpr int kFlagColumns = 6;
// Row 0 carries the group title and row 1 the column titles, which leaves 6 - 2 = 4 flag rows, one
// for each entry of kFlagRowNames.
constexpr int kFlagTitleRows = 2;
constexpr int kFlagGroupTitle = 10124021;
constexpr int kLastMergedFlagColumn = 3;
constexpr int kFixedRows = 3;
constexpr std::array<GridColumnDesc, 2> kFixedColumns{{{10121543, 150, 4, 1}, {10000001, 160, 4, 1}}};
constexpr std::array<int, 2> kFixedRowTitles{10123001, 10123002};
constexpr int kFirstFlagRow = xb::kFirstFlagRow;
constexpr int kFlagRowNames[] = {10124011, 10124013, 10124014, 10124015};
// The channel picker: the channels of zone 1, or OFF alone without it.
constexpr int kChannelsOfZone = 15;
constexpr int kOffOnly = 18;
constexpr int kZonesList = 3;
constexpr int kChannelDigits = 3;

// Disabled changes both background and text color; ReadOnly changes the background alone, so its
// text looks like that of a normal cell.
enum class CellLook { Normal, Disabled, ReadOnly };

// The colors apply to the grid's current cell, so painting moves the current row and column. A
// caller that needs the old position has to restore it, as FillGridRows does.
void PaintCell(CMyFlexGrid& grid, int row, int col, CellLook look) {
    grid.SetCurRow(row);
    grid.SetCurCol(col);
    grid.SetCellBackColor(look == CellLook::Normal ? 0 : CMSFlexGrid::SysButtonFace());
    grid.SetCellForeColor(look == CellLook::Disabled ? CMSFlexGrid::SysGrayText() : 0);
}

// A state that is neither editable nor read-only is drawn as disabled.
CellLook PortLook(int state) {
    switch (state) {
        case Rules::kCellEditable:
            return CellLook::Normal;
        case Rules::kCellReadOnly:
            return CellLook::ReadOnly;
        default:
            return CellLook::Disabled;
    }
}

CellLook FromEnabled(int enabled) {
    return enabled == 1 ? CellLook::Normal : CellLook::Disabled;
}

// Sets a grid's size, titles and columns; a column of width 0 is set up and then hidden.
void SetUpGridColumns(CMyFlexGrid& grid, int rows, std::span<const GridColumnDesc> columns,
                      int fixedRows) {
    grid.SetRowCount(rows);
    grid.SetColCount(static_cast<int>(columns.size()));
    grid.SetFixedRowCount(fixedRows);
    grid.SetFixedColCount(1);
    std::vector<GridColumnDesc> shown(columns.begin(), columns.end());
    std::vector<int> hidden;
    // Widths of 60, 0 and 80 are handed over as 60, 1 and 80; column 1 is noted in hidden and set
    // back to 0 once the columns are made.
    for (std::size_t col = 0; col < shown.size(); ++col) {
        if (shown[col].width == 0) {
            shown[col].width = 1;
            hidden.push_back(static_cast<int>(col));
        }
    }
    // Column titles belong in the lowest fixed row: row 0 with one fixed row, row 1 with the two
    // of the flag grid.
    CInitCtrl::Instance().SetGridColumns(&grid, shown, fixedRows - 1);
    for (const int col : hidden) {
        grid.SetColWidth(col, 0);
    }
    grid.SetRowSelectMode(false);
    grid.SetArrowWrap(false);
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
    grid.SetHighlightMode(CMSFlexGrid::kHighlightNever);
    grid.SetDefaultGridLineColor();
    grid.FitToDataRows(rows - fixedRows);
}

// Collects the descriptions that the rules give for columns 0 to count - 1. A refused column is
// left out and the later ones move up, so the size of the result, not count, becomes the grid's
// column count.
std::vector<GridColumnDesc> ColumnsOf(int gridKind, int count) {
    std::vector<GridColumnDesc> columns;
    for (int col = 0; col < count; ++col) {
        GridColumnDesc column;
        if (Rules::GetColumnDesc(column, gridKind, 0, col) == 1) {
            columns.push_back(column);
        }
    }
    return columns;
}

// Each entry shows its text but carries the value as item data, which the commit methods read
// back. Signals are blocked because clearing and adding change the current entry, and that would
// pass for a choice.
void FillList(QComboBox& list, std::span<const ComboVocabularyEntry> choices) {
    const QSignalBlocker quiet(&list);
    list.clear();
    for (const ComboVocabularyEntry& entry : choices) {
        list.addItem(Cp932::ToUnicode(Text(entry.textNumber)), entry.value);
    }
}

}  // namespace

// Creates the three cell editors, hidden until an edit lays one over a cell. They are registered
// as controls, which lets OnCommand tell their notifications apart by id.
void CExtFuncView::BuildGridEditors() {
    portList_ = new QComboBox(this);
    AddControl(kPortList, portList_);
    flagList_ = new QComboBox(this);
    AddControl(kFlagList, flagList_);
    channelPicker_ = new CComboGrCh(this);
    // BeginChannelEdit asks the same source whether a zone is present, so the picker and that test
    // agree on the zones.
    channelPicker_->SetZoneQueries(&CZonePickerSource::Instance());
    AddControl(kChannelPicker, channelPicker_);
    for (QWidget* editor : {static_cast<QWidget*>(portList_.data()),
                            static_cast<QWidget*>(flagList_.data()),
                            static_cast<QWidget*>(channelPicker_.data())}) {
        editor->hide();
    }
}

void CExtFuncView::SetUpGrids() {
    if (CMyFlexGrid* ports = Grid(UsesEightPortLayout() ? kEightPortGrid : kPortGrid)) {
        // One row more than the ports shown, for the titles; grid row 1 therefore takes row title
        // 0.
        const int rows = PortsShown() + 1;
        SetUpGridColumns(*ports, rows, ColumnsOf(kPortGridKind, kPortColumnCount), 1);
        for (int row = 1; row < rows; ++row) {
            std::string title;
            GetRowTitle(title, kPortGridKind, 0, row - 1);
            ports->SetCellText(row, 0, title);
        }
        ConnectGrid(UsesEightPortLayout() ? kEightPortGrid : kPortGrid);
    }
    if (CMyFlexGrid* channels = Grid(kChannelGrid)) {
        SetUpGridColumns(*channels, kChannelRows, ColumnsOf(kChannelGridKind, kChannelColumns), 1);
        channels->FillRowNumbers(1);
        ConnectGrid(kChannelGrid);
    }
    if (CMyFlexGrid* flags = Grid(kFlagGrid)) {
        SetUpGridColumns(*flags, kFlagRows, ColumnsOf(kFlagGridKind, kFlagColumns), kFlagTitleRows);
        // Merging joins neighbouring cells with equal contents, so the same title goes into
        // columns 1 to 3; a different text in one of them would break the title apart.
        for (int col = 1; col <= kLastMergedFlagColumn; ++col) {
            flags->SetCellText(0, col, Text(kFlagGroupTitle));
        }
        flags->SetMergeCells(CMSFlexGrid::kMergeRestrictAll);
        flags->SetMergeRow(0, true);
        for (int row = kFlagTitleRows; row < kFlagRows; ++row) {
            // Row 2 takes name 0 and row 5 takes name 3.
            flags->SetCellText(row, 0, Text(kFlagRowNames[row - kFlagTitleRows]));
        }
        ConnectGrid(kFlagGrid);
        // The arrow keys move the current row without a click, so the diagram has to follow this
        // signal and not just the mouse.
        connect(flags, &CMSFlexGrid::RowColChange, this, [this] { UpdateDiagram(); });
    }
    if (CMyFlexGrid* fixed = Grid(kFixedGrid)) {
        SetUpGridColumns(*fixed, kFixedRows, kFixedColumns, 1);
        for (int row = 1; row < kFixedRows; ++row) {
            fixed->SetCellText(row, 0, Text(kFixedRowTitles[static_cast<std::size_t>(row - 1)]));
        }
    }
    Grid(kEightPortGrid)->setVisible(UsesEightPortLayout());
}

void CExtFuncView::ConnectGrid(int id) {
    CMyFlexGrid* grid = Grid(id);
    grid->SetKeyHandler([this, id](QKeyEvent& key) { return OnGridKey(id, key); });
    connect(grid, &CMSFlexGrid::MouseDown, this, [this, id](short button, short, int, int) {
        CMyFlexGrid& clicked = *Grid(id);
        clicked.ReleaseMouseOnDataCell();
        // Title rows and column 0 hold captions, so only a left click on a data cell goes on to an
        // edit.
        if (button != Qt::LeftButton || clicked.GetMouseRow() < clicked.GetFixedRowCount() ||
            clicked.GetMouseCol() <= 0) {
            return;
        }
        // The Begin methods read the grid's current cell, so it has to be the clicked one before
        // BeginCellEdit runs.
        clicked.SetCurRow(clicked.GetMouseRow());
        clicked.SetCurCol(clicked.GetMouseCol());
        if (id == kFlagGrid) {
            UpdateDiagram();
        }
        BeginCellEdit(id);
    });
}

// ---- Filling.

// Fills the data rows from the first one on, keeping the current cell where it was.
void CExtFuncView::FillGridRows(CMyFlexGrid* grid, int firstRow,
                                const std::function<void(int)>& fillRow) {
    // Covers a missing grid and one with nothing below its titles: with firstRow 1, a row count of
    // 1 leaves nothing to fill.
    if (grid == nullptr || grid->GetRowCount() <= firstRow) {
        return;
    }
    // Painting moves the current cell through the whole grid. Redrawing stays off until the
    // position is restored, so that this wandering is not seen.
    grid->SetRedraw(false);
    const int row = grid->GetCurRow();
    const int col = grid->GetCurCol();
    for (int r = firstRow; r < grid->GetRowCount(); ++r) {
        fillRow(r);
    }
    grid->SetCurRow(row);
    grid->SetCurCol(col);
    grid->SetRedraw(true);
}

void CExtFuncView::FillPortGrid() {
    FillGridRows(Grid(UsesEightPortLayout() ? kEightPortGrid : kPortGrid), 1,
                 [this](int row) { FillPortRow(row); });
}

void CExtFuncView::FillPortRow(int row) {
    CMyFlexGrid* grid = Grid(UsesEightPortLayout() ? kEightPortGrid : kPortGrid);
    // Grid rows count from 1 below the title, GetPortOfRow counts from 0. The port is looked up
    // instead of being taken from the row number.
    const int port = GetPortOfRow(row - 1);
    for (int col = kDirectionColumn; col <= kSwitchColumn; ++col) {
        std::string text;
        GetPortCellText(text, port, col);
        // The text of a cell under an open list is left alone, while its colors are still brought
        // up to date.
        if (!(editGrid_ == kPortGrid && editRow_ == row && editCol_ == col)) {
            grid->SetCellText(row, col, text);
        }
        PaintCell(*grid, row, col, PortLook(IsPortCellEnabled(row, col)));
    }
}

void CExtFuncView::FillChannelGrid() {
    FillGridRows(Grid(kChannelGrid), 1, [this](int row) { FillChannelRow(row); });
}

void CExtFuncView::FillChannelRow(int row) {
    CMyFlexGrid* grid = Grid(kChannelGrid);
    for (int col = kZoneColumn; col <= kChannelColumn; ++col) {
        std::string text;
        // The text is asked for by list entry, counted from 0, but the enable state by grid row,
        // counted from 1.
        GetZoneChannelCellText(text, row - 1, col);
        grid->SetCellText(row, col, text);
        PaintCell(*grid, row, col, FromEnabled(IsZoneChannelCellEnabled(row, col)));
    }
}

void CExtFuncView::FillFlagGrid() {
    FillGridRows(Grid(kFlagGrid), kFlagTitleRows, [this](int row) { FillFlagRow(row); });
}

// Grid row r shows flag row r (rows 2-5).
void CExtFuncView::FillFlagRow(int row) {
    CMyFlexGrid* grid = Grid(kFlagGrid);
    for (int col = 1; col < kFlagColumns; ++col) {
        std::string text;
        // The text goes by flag index and the enable state by grid row: grid row 3 reads the text
        // of flag 1 but asks whether row 3 is enabled.
        GetFlagCellText(text, row - kFirstFlagRow, col);
        grid->SetCellText(row, col, text);
        PaintCell(*grid, row, col, FromEnabled(IsFlagCellEnabled(row, col)));
    }
}

void CExtFuncView::UpdateDiagram() {
    CMyFlexGrid* grid = Grid(kFlagGrid);
    // While reloading_ is set the current cell is being moved by the filling and says nothing
    // about the user's row.
    if (reloading_ || diagram_ == nullptr || grid == nullptr) {
        return;
    }
    int row = grid->GetCurRow();
    const bool dataRow = row >= kFirstFlagRow && row < kFlagRows;
    // Off the flag rows there are two cases. A diagram without a name yet gets the first flag row,
    // so that it is not empty; otherwise -1 keeps the picture already drawn and only its switches
    // are turned off below.
    if (!dataRow) {
        row = diagram_->CurrentRow().nameText == 0 ? kFirstFlagRow : -1;
    }
    // Starts from the row already drawn, so what is not set below stays as it was.
    CInputLogicDiagram::Row picture = diagram_->CurrentRow();
    if (row >= kFirstFlagRow) {
        picture.nameText = kFlagRowNames[row - kFirstFlagRow];
        picture.active = IsFlagRowActive(row);
        for (int line = 0; line < CInputLogicDiagram::kSwitchCount; ++line) {
            std::string text;
            picture.switchesOn[static_cast<std::size_t>(line)] =
                GetFlagCellText(text, row - kFirstFlagRow, line + 1) == 1;
        }
    }
    picture.showSwitches = dataRow;
    diagram_->SetRow(picture);
}

// ---- Editing.

bool CExtFuncView::BeginCellEdit(int gridId) {
    // True means that an editor was opened. OnGridKey relies on the answer: after false, Enter
    // moves to another cell instead.
    switch (gridId) {
        case kPortGrid:
            return BeginPortEdit();
        case kChannelGrid:
            return BeginChannelEdit();
        case kFlagGrid:
            return BeginFlagEdit();
        default:
            return false;
    }
}

bool CExtFuncView::BeginPortEdit() {
    CMyFlexGrid* grid = Grid(kPortGrid);
    const int row = grid->GetCurRow();
    const int col = grid->GetCurCol();
    if (row <= 0 || col <= 0 || IsPortCellEnabled(row, col) != kCellEditable) {
        return false;
    }
    FillList(*portList_, GetPortCellChoices(GetPortOfRow(row - 1), col));
    // The commit works from this stored position, not from the grid's current cell, because
    // painting moves the current cell while the list is still open.
    editGrid_ = kPortGrid;
    editRow_ = row;
    editCol_ = col;
    return grid->EditCellWithList(portList_, grid->GetCurCellText(), true);
}

void CExtFuncView::CommitPortChoice() {
    // Runs on a selection in the list, which stays open afterwards. An index below 0 means nothing
    // is selected, and committing_ turns away selection changes that arise while a commit is under
    // way.
    if (editGrid_ != kPortGrid || portList_->currentIndex() < 0 || committing_) {
        return;
    }
    committing_ = true;
    const int row = editRow_;
    const int col = editCol_;
    // Storing a choice may clear another port; clearedPort names it, and a negative value means
    // that none was cleared.
    const PortCommit commit =
        CommitPortCell(GetPortOfRow(row - 1), col, portList_->currentData().toInt());
    FillPortRow(row);
    if (commit.clearedPort >= 0) {
        FillPortRow(commit.clearedPort + 1);
        // The list of the cell being edited may now offer what the cleared port gave up.
        FillList(*portList_, GetPortCellChoices(GetPortOfRow(row - 1), col));
        // Refilling the list lost its selection, so the entry with the stored text is selected
        // again, without reporting it as a new choice.
        const QSignalBlocker quiet(portList_.data());
        std::string text;
        GetPortCellText(text, GetPortOfRow(row - 1), col);
        portList_->setCurrentIndex(portList_->findText(Cp932::ToUnicode(text)));
        Grid(kPortGrid)->PlaceOverlay();
    }
    FillFlagGrid();
    // Direction and function reach beyond their own row: the other ports, the items of the port
    // page and the channel list are brought up to date as well. After a change in another column,
    // the row and the flags are enough.
    if (col == kDirectionColumn || col == kFunctionColumn) {
        FillPortGrid();
        UpdatePageItems(kPortPage);
        FillChannelGrid();
        UpdatePageItems(kChannelListPage);
    }
    committing_ = false;
}

bool CExtFuncView::BeginChannelEdit() {
    CMyFlexGrid* grid = Grid(kChannelGrid);
    int row = grid->GetCurRow();
    // Only entries inside the port code run can be edited: a run of 3 admits rows 1 to 3, a run of
    // 0 admits none.
    if (row <= 0 || row > GetPortCodeRun()) {
        return false;
    }
    int col = HasZoneColumn() ? grid->GetCurCol() : kChannelColumn;
    std::string zoneText;
    // The picker needs a zone before it can offer channels, so an entry with an unset zone is
    // edited in the zone column first, whichever column was current.
    if (HasZoneColumn() && GetZoneChannelCellText(zoneText, row - 1, kZoneColumn) == xb::kUnset) {
        col = kZoneColumn;
    }
    if (IsZoneChannelCellEnabled(row, col) != 1) {
        return false;
    }
    // Moves the current cell to the column that was settled on, since the text handed to the
    // editor below is read from the current cell.
    grid->SetCurCol(col);
    if (col == kZoneColumn) {
        channelPicker_->Fill(kZonesList, kChannelDigits, 0);
    } else {
        // The zone cell answers with a number counted from 1, while the picker counts zones from
        // 0: an answer of 3 selects zone 2. Without a zone column it is always zone 0.
        const int zone = HasZoneColumn()
                             ? GetZoneChannelCellText(zoneText, row - 1, kZoneColumn) - 1
                             : 0;
        const bool zonePresent = CZonePickerSource::Instance().IsZonePresent(zone);
        channelPicker_->Fill(zonePresent ? kChannelsOfZone : kOffOnly, kChannelDigits,
                             zonePresent ? zone : 0);
    }
    editGrid_ = kChannelGrid;
    editRow_ = row;
    editCol_ = col;
    return grid->EditCellWithCombo(channelPicker_, grid->GetCurCellText(), true);
}

void CExtFuncView::CommitChannelEdit() {
    CMyFlexGrid* grid = Grid(kChannelGrid);
    // Ending the overlay can take the focus from the picker and lead here again; committing_ turns
    // that call away, and afterwards the cleared editGrid_ does.
    if (editGrid_ != kChannelGrid || committing_ ||
        grid->GetOverlayKind() == CMyFlexGrid::kOverlayNone) {
        return;
    }
    committing_ = true;
    const int entry = editRow_ - 1;
    // Both texts are read before the overlay ends: the typed one to store, the saved one to put
    // back if the entry proves to be a duplicate.
    const std::string typed = Cp932::FromUnicode(channelPicker_->currentText());
    const std::string saved = grid->GetSavedCellText();
    grid->EndOverlayEdit(false);
    editGrid_ = 0;
    if (StoreZoneChannelCell(entry, editCol_, typed) == 0) {
        CMessage::Instance().ShowErrorId(this, RefusedEntryText());
    } else if (HasDuplicateZoneChannels(0, GetPortCodeRun()) == 1) {
        CMessage::Instance().ShowErrorId(this, DuplicateEntryText());
        StoreZoneChannelCell(entry, editCol_, saved);
    } else {
        // Copies of the entry beyond the run raise no message; the rules clear them, and each
        // cleared row is filled again.
        for (const int cleared : ClearCopiesBeyondRun(entry)) {
            FillChannelRow(cleared + 1);
        }
    }
    // Needed whether the text was kept, refused or put back: the row then shows what is stored,
    // not what was typed.
    FillChannelRow(editRow_);
    committing_ = false;
}

bool CExtFuncView::BeginFlagEdit() {
    CMyFlexGrid* grid = Grid(kFlagGrid);
    const int row = grid->GetCurRow();
    int col = grid->GetCurCol();
    if (row < kFirstFlagRow || col <= 0 || !IsFlagRowActive(row)) {
        return false;
    }
    // The rules may send the edit to another column of the row, so the enable test, the list and
    // the stored position all use the column returned here.
    col = GetFlagEditColumn(row, col);
    if (IsFlagCellEnabled(row, col) != 1) {
        return false;
    }
    grid->SetCurCol(col);
    FillList(*flagList_, GetFlagCellChoices(col));
    editGrid_ = kFlagGrid;
    editRow_ = row;
    editCol_ = col;
    return grid->EditCellWithList(flagList_, grid->GetCurCellText(), true);
}

void CExtFuncView::CommitFlagChoice() {
    if (editGrid_ != kFlagGrid || flagList_->currentIndex() < 0) {
        return;
    }
    SetFlagCell(editRow_, editCol_, flagList_->currentData().toInt());
    // A change in columns 1 to 3 refills all flag rows and draws the diagram once at the end, with
    // reloading_ holding back the draws in between. Later columns need just their own row.
    if (editCol_ <= kLastMergedFlagColumn) {
        reloading_ = true;
        FillFlagGrid();
        reloading_ = false;
        UpdateDiagram();
    } else {
        FillFlagRow(editRow_);
    }
}

void CExtFuncView::EndCellEdit(int gridId) {
    CMyFlexGrid* grid = Grid(gridId);
    // A late focus loss of one list must not end an edit that has since begun in another grid.
    if (grid == nullptr || editGrid_ != gridId) {
        return;
    }
    grid->EndOverlayEdit(false);
    // Cleared before the row is filled, because FillPortRow skips the text of a cell that still
    // counts as being edited.
    editGrid_ = 0;
    if (gridId == kPortGrid) {
        FillPortRow(editRow_);
    } else if (gridId == kFlagGrid) {
        FillFlagRow(editRow_);
    }
}

bool CExtFuncView::OnGridKey(int gridId, QKeyEvent& key) {
    CMyFlexGrid* grid = Grid(gridId);
    if (grid == nullptr || key.type() != QEvent::KeyPress) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter opens the editor where the cell allows one and otherwise moves on, so it can
            // also be used to step through the grid.
            if (!BeginCellEdit(gridId)) {
                grid->AdvanceCell(1);
            }
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // In the function column of the port grid this key picks the first choice at once. In
            // other port columns and in the flag grid it just opens the list.
            if (BeginCellEdit(gridId) && gridId == kPortGrid && editCol_ == kFunctionColumn &&
                portList_->count() > 0) {
                portList_->setCurrentIndex(0);
                // Called directly because setCurrentIndex reports nothing when entry 0 is already
                // the current one.
                CommitPortChoice();
            } else if (gridId == kChannelGrid && editGrid_ == kChannelGrid) {
                // Empties the picker's text only; the empty text is stored when the picker loses
                // the focus and CommitChannelEdit runs.
                channelPicker_->setEditText(QString());
            }
            return true;
        default:
            return false;
    }
}
