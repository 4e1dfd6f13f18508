// The DTMF screen's two grids: the code rows with their in-cell editors, and the read-only
// memory rows with their row commands.

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

#include <vector>

#include "platform/Cp932.h"
#include "rules/signalling/DtmfMemCopy.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/GridMenu.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "views/signalling/DtmfView.h"
#include "views/zones/GridScreenHelpers.h"

namespace {

using Rules = CDtmfViewRules;

// The code grid's digit cell takes up to ten DTMF digits, its number cell one digit.
constexpr int kNumberDigits = 1;
// How many memory rows the grid shows at once; it scrolls through the rest.
constexpr int kMemoryPageRows = 12;

// Puts one fixed title row and one fixed number column around the data, so the data cells run from
// row 1 and column 1. dataRows must be at least 1, because the height of row 1 is measured and the
// cursor is left there. The counts are set first, as the column set-up, the numbering and the
// measuring work on rows and columns that must exist.
void SetUpGrid(CMyFlexGrid& grid, int dataRows, int columns,
               std::span<const GridColumnDesc> columnDescs, int pageRows) {
    grid.SetRowCount(dataRows + 1);
    grid.SetColCount(columns);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(&grid, columnDescs, 0);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);
    grid.SetDefaultGridLineColor();
    const int rowPixels = grid.TwipsToPixelsY(grid.GetRowHeight(1));
    const int titlePixels = grid.TwipsToPixelsY(grid.GetRowHeight(0));
    // The window height is both frame edges, the title row and pageRows data rows. With a 1 pixel
    // frame, a 24 pixel title and 20 pixel rows, twelve rows give 2 + 24 + 240 = 266. Row heights
    // come in twips, so they are turned into pixels before they are added up.
    grid.MoveWindow(0, 0, grid.width(), 2 * grid.frameWidth() + titlePixels + pageRows * rowPixels,
                    false);
    grid.UpdatePageRows(pageRows);
    grid.FitWindow();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
    grid.SetCurRow(1);
    grid.SetCurCol(1);
}

}  // namespace

void CDtmfView::SetUpGrids() {
    // The code grid gets a page as long as its row count, so all its rows are on show without
    // scrolling.
    SetUpGrid(*CodeGrid(), kCodeRowCount, kCodeColumnCount, kCodeColumns, kCodeRowCount);
    CMyFlexGrid& memory = *MemoryGrid();
    SetUpGrid(memory, kMemoryRowCount, kMemoryColumnCount, kMemoryColumns, kMemoryPageRows);
    // The memory rows have no place in the radio's memory: their cells look read-only.
    for (int row = 1; row <= kMemoryRowCount; ++row) {
        for (int col = 1; col < kMemoryColumnCount; ++col) {
            // The colour call takes no row or column and acts on the current cell, so the cursor
            // is walked over the data cells.
            memory.SetCurRow(row);
            memory.SetCurCol(col);
            memory.SetCellBackColor(CMSFlexGrid::SysButtonFace());
        }
    }
    // The walk leaves the cursor on the last cell; the grid should start on its first data cell.
    memory.SetCurRow(1);
    memory.SetCurCol(1);
}

void CDtmfView::WatchGrids() {
    CMyFlexGrid* code = CodeGrid();
    CMyFlexGrid* memory = MemoryGrid();
    // The key handlers return true for a key they have dealt with and false for one the grid
    // should still handle itself.
    code->SetKeyHandler([this](QKeyEvent& key) { return OnCodeGridKey(key); });
    memory->SetKeyHandler([this](QKeyEvent& key) { return OnMemoryGridKey(key); });
    connect(code, &CMSFlexGrid::MouseDown, this,
            [this](short button, short, int, int) { OnCodeGridMouseDown(button); });
    connect(memory, &CMSFlexGrid::MouseDown, this,
            [this](short button, short, int, int) { OnMemoryGridMouseDown(button); });
}

void CDtmfView::LoadCodeGrid() {
    CMyFlexGrid* grid = CodeGrid();
    for (int codeRow = 0; codeRow < kCodeRowCount; ++codeRow) {
        for (int col = kDigitsColumn; col <= kNumberColumn; ++col) {
            std::string text;
            // The grid counts from 1 because of its fixed row and column, while the rules count
            // text cells from 0, so both indexes drop by one here. StoreCodeCellText differs: it
            // takes the row from 0 but the column as the grid counts it.
            GetCodeGridText(text, codeRow, col - 1);
            grid->SetCellText(codeRow + 1, col, text);
        }
    }
}

void CDtmfView::LoadMemoryGrid() {
    CMyFlexGrid* grid = MemoryGrid();
    for (int row = 1; row <= kMemoryRowCount; ++row) {
        for (int col = 1; col < kMemoryColumnCount; ++col) {
            grid->SetCellText(row, col, {});
        }
    }
}

// ---- Mouse.

void CDtmfView::OnCodeGridMouseDown(int button) {
    CMyFlexGrid& grid = *CodeGrid();
    if (button != Qt::LeftButton) {
        return;
    }
    grid.ReleaseMouseOnDataCell();
    // A press on the title row or the number column gives 0 for that direction, and the cursor
    // keeps its old place there. A press on the title of a column with row 2 current therefore
    // goes to row 2 of that column.
    if (grid.GetMouseRow() > 0) {
        grid.SetCurRow(grid.GetMouseRow());
    }
    if (grid.GetMouseCol() > 0) {
        grid.SetCurCol(grid.GetMouseCol());
    }
    // One click is enough to open the cell; BeginCellEdit itself turns down a cursor outside the
    // code cells.
    BeginCellEdit(grid);
}

void CDtmfView::OnMemoryGridMouseDown(int button) {
    CMyFlexGrid& grid = *MemoryGrid();
    if (button == Qt::RightButton) {
        // A right click does not bring the focus here. The menu opens only when the grid already
        // has it, which is also what OnCmdMsg asks for before it runs a row command.
        if (grid.hasFocus()) {
            ShowMemoryGridMenu(CGridMenu::kTriggerRightButton);
        }
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    // The focus is what lets Copy, Paste and Delete reach this grid through OnCmdMsg.
    grid.SetFocus();
    grid.UpdateRowSelectOnClick(CMyFlexGrid::kLeftButton, 0);
    // Only the row follows the mouse; the current column stays. Presses on the title row or number
    // column are left to the row selection above.
    if (grid.GetMouseRow() > 0 && grid.GetMouseCol() > 0) {
        grid.SetCurRow(grid.GetMouseRow());
    }
}

// ---- Cell editing on the code grid.

void CDtmfView::PrepareCellEditor(int column) {
    // One edit serves both the digits and the number column, so its character type and length must
    // be set again for each cell before it opens. The number column also ties the spin to it.
    auto* edit = GetItem<CInputChar>(kCellEdit);
    CInitCtrl& init = CInitCtrl::Instance();
    if (column == kDigitsColumn) {
        init.InitEdit(edit, CInputChar::kTypeDtmf, kMaxDigits, nullptr, 0);
    } else if (column == kNumberColumn) {
        init.InitEdit(edit, CInputChar::kTypeDigits, kNumberDigits, GetItem<CMySpin>(kCellSpin), 0);
    } else if (column == kChoiceColumn) {
        auto* pick = GetItem<QComboBox>(kPickCombo);
        std::vector<int> shown;
        std::vector<int> stored;
        GetChoices(kCodePage, kCodeGridItem, shown, stored);
        // Filling a combo box can change its current entry. With its signals on, that would look
        // like a choice made by the user.
        const QSignalBlocker quiet(pick);
        init.FillComboFromTextIds(pick, shown, stored);
    }
}

// The memory rows are never edited: no image area would keep what is typed.
int CDtmfView::BeginCellEdit(CMyFlexGrid& grid) {
    if (&grid != CodeGrid()) {
        return 0;
    }
    const int row = grid.GetCurRow();
    const int col = grid.GetCurCol();
    // The 0 tells the caller that no editor was opened; on Enter, OnCodeGridKey then moves to the
    // next cell instead.
    if (row < 1 || row > kCodeRowCount || col < kDigitsColumn || col > kNumberColumn) {
        return 0;
    }
    // OnEditorKey and EndCellEdit find the grid through this pointer, so it is set before the
    // editor comes up.
    pickTarget_ = &grid;
    PrepareCellEditor(col);
    std::string text;
    GetCodeGridText(text, row - 1, col - 1);
    if (col == kChoiceColumn) {
        grid.EditCellWithList(GetItem<QComboBox>(kPickCombo), text, true);
    } else if (col == kNumberColumn) {
        grid.EditCellWithSpin(GetItem<CInputChar>(kCellEdit), GetDlgItem(kCellSpin), text, true,
                              true);
    } else {
        grid.EditCell(GetItem<CInputChar>(kCellEdit), text, true);
    }
    return 1;
}

// Only the code grid opens the cell edit.
void CDtmfView::CommitCell() {
    auto* edit = GetItem<CInputChar>(kCellEdit);
    // The flag stops a second commit from running inside the first, for instance when closing the
    // editor takes its focus away. A hidden edit has nothing to store, which also covers the
    // choice column, where the list is open instead.
    if (committing_ || edit == nullptr || !edit->isVisible()) {
        return;
    }
    committing_ = true;
    CMyFlexGrid& grid = *CodeGrid();
    // The text is stored while the editor is still open and the cursor still names the edited
    // cell.
    StoreCodeCellText(grid.GetCurRow() - 1, grid.GetCurCol(), GetItemText(kCellEdit));
    grid.EndOverlayEdit(true);
    // All code cells are read back, so the grid shows what the rules now hold and not simply what
    // was typed.
    LoadCodeGrid();
    committing_ = false;
}

void CDtmfView::OnCellSpin(int direction) {
    CMyFlexGrid& grid = *CodeGrid();
    // The spin belongs to the number column alone; a click that arrives with another page or
    // column current is dropped.
    if (currentTab_ != kCodePage || grid.GetCurCol() != kNumberColumn) {
        return;
    }
    const int codeRow = grid.GetCurRow() - 1;
    // What is typed is stored before the step, so the step starts from the digit on the screen:
    // with 3 stored and 5 typed, it starts from 5.
    StoreCodeCellText(codeRow, kNumberColumn, GetItemText(kCellEdit));
    SpinCodeNumber(codeRow, direction);
    std::string text;
    GetCodeGridText(text, codeRow, kNumberColumn - 1);
    if (auto* edit = GetItem<CInputChar>(kCellEdit)) {
        // Without the blocker the new text would be reported as a change, as if it had been typed.
        const QSignalBlocker quiet(edit);
        edit->setText(Cp932::ToUnicode(text));
        edit->selectAll();
    }
    // The edit stays open after a step, so the cell beneath it is brought up to date separately.
    grid.SetCellText(grid.GetCurRow(), kNumberColumn, text);
}

void CDtmfView::EndCellEdit() {
    // Nothing is stored here: the focus goes to the grid, and the editor finishes because it loses
    // it. A null target, or one that is a plain edit, fails the cast and nothing happens.
    if (CMyFlexGrid* grid = qobject_cast<CMyFlexGrid*>(pickTarget_);
        grid != nullptr && grid->GetOverlayKind() != CMyFlexGrid::kOverlayNone) {
        grid->SetFocus();
    }
}

// ---- Keys.

bool CDtmfView::OnCodeGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *CodeGrid();
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter opens the current cell; where no editor fits, it moves on by one cell.
            if (BeginCellEdit(grid) == 0) {
                grid.AdvanceCell(1);
            }
            return true;
        case Qt::Key_Delete:
            // With whole rows selected, Delete is taken without effect. Otherwise it falls through
            // and acts like Backspace.
            if (grid.GetRowSelectMode() == 1) {
                return true;
            }
            [[fallthrough]];
        case Qt::Key_Backspace:
            // The cell opens and its text is cleared for new typing. The choice column just opens
            // its list, as there is no text to clear.
            if (BeginCellEdit(grid) == 1 && grid.GetCurCol() != kChoiceColumn) {
                GetItem<CInputChar>(kCellEdit)->clear();
            }
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        default:
            break;
    }
    const int col = grid.GetCurCol();
    // Keys that carry no text, such as the arrows, go back to the grid, which moves the cursor
    // with them.
    if (key.text().isEmpty() || col < kDigitsColumn || col > kNumberColumn) {
        return false;
    }
    // The editor must be set up for this column before it is asked about the key, because the
    // accepted characters and the list entries differ by column.
    PrepareCellEditor(col);
    QWidget* editor = nullptr;
    if (col == kChoiceColumn) {
        auto* pick = GetItem<QComboBox>(kPickCombo);
        editor = CMyFlexGrid::IsKeyInCombo(*pick, key) ? pick : nullptr;
    } else {
        auto* edit = GetItem<CInputChar>(kCellEdit);
        editor = edit->IsKeyAccepted(key) != 0 ? edit : nullptr;
    }
    if (editor == nullptr) {
        return false;
    }
    if (BeginCellEdit(grid) == 1 && editor->isVisible()) {
        // The key that opened the cell is also its first input: typing 5 on a number cell opens
        // the edit and then enters the 5. Posting delivers it after this handler has returned, and
        // the event queue owns and deletes the new event.
        QCoreApplication::postEvent(
            editor, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    }
    return true;
}

bool CDtmfView::OnMemoryGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *MemoryGrid();
    const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
    switch (key.key()) {
        case Qt::Key_Delete:
            // Delete needs whole rows to be selected; on a single cell it is taken without effect.
            if (grid.GetRowSelectMode() == 1) {
                DeleteRows();
            }
            return true;
        case Qt::Key_Backspace:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            grid.AdvanceCell(1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // A plain sideways move ends the row selection, while Shift keeps it. The false lets
            // the grid do the move itself.
            if (!shift) {
                grid.SetRowSelectMode(false);
            }
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The selection mode is settled before the grid gets the key and moves the row.
            grid.UpdateRowSelectOnKey(key.key());
            return false;
        case Qt::Key_Home:
        case Qt::Key_End: {
            const bool home = key.key() == Qt::Key_Home;
            // Home and End count as Up and Down for the row selection. With Shift the end of the
            // selection goes to the first or last row across the full width; without it only the
            // cursor moves. Shift+End on row 5 thus selects down to the last row.
            grid.UpdateRowSelectOnKey(home ? Qt::Key_Up : Qt::Key_Down);
            const int target = home ? 1 : kMemoryRowCount;
            if (shift) {
                grid.SetSelEndRow(target);
                grid.SetSelEndCol(kMemoryColumnCount - 1);
            } else {
                grid.SetCurRow(target);
            }
            grid.ScrollRowIntoView(target);
            return true;
        }
        case Qt::Key_Menu:
            ShowMemoryGridMenu(CGridMenu::kTriggerMenuKey);
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        default:
            // Nothing is typed into the memory rows.
            return !key.text().isEmpty();
    }
}

bool CDtmfView::OnEditorKey(QKeyEvent& key) {
    auto* grid = qobject_cast<CMyFlexGrid*>(pickTarget_);
    // A plain edit under the pick list is no grid, so its keys are left to the other handlers.
    if (grid == nullptr) {
        return false;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        grid->SetRowSelectMode(false);
        // The focus leaves the editor before the cursor moves. CommitCell stores into the current
        // cell, so moving first would put the text into the next one.
        grid->SetFocus();
        grid->AdvanceCell(1);
        return true;
    }
    // The helper gets the edit only when the edit is what lies over the cell; for the pick list it
    // gets null.
    QLineEdit* edit =
        grid->GetOverlay() == GetDlgItem(kCellEdit) ? GetItem<CInputChar>(kCellEdit) : nullptr;
    return grid_screen::HandleEditorKey(*grid, edit, key);
}

// ---- Row commands on the memory grid.

void CDtmfView::ShowMemoryGridMenu(int trigger) {
    // Without a screen host no menu appears. The HasData test is the one that also enables Paste
    // in OnUpdateCmdUI.
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->ShowGridMenu(this, *MemoryGrid(), trigger, CDtmfMemCopy::Instance().HasData(), false);
    }
}

void CDtmfView::CopyRows() {
    // An edit still open on the code grid is finished first.
    EndCellEdit();
    const auto [first, last] = MemoryGrid()->GetSelectedRows();
    CDtmfMemCopy::Instance().Copy(first, last);
}

// The buffer never holds memory rows, so a paste or delete changes no data and the references
// to other lists need no clean-up afterwards.
void CDtmfView::PasteRows() {
    EndCellEdit();
    CMyFlexGrid& grid = *MemoryGrid();
    // Paste starts at the first selected row, or at the cursor row when no whole rows are
    // selected: with rows 3 to 5 selected it starts at 3.
    const int row = grid.GetRowSelectMode() == 1 ? grid.GetSelectedRows().first : grid.GetCurRow();
    CDtmfMemCopy::Instance().Paste(row, row);
    LoadMemoryGrid();
}

void CDtmfView::DeleteRows() {
    CMyFlexGrid& grid = *MemoryGrid();
    // The command can also come from the menu, so the row selection is tested here as well as in
    // the key handler.
    if (grid.GetRowSelectMode() != 1) {
        return;
    }
    const auto [first, last] = grid.GetSelectedRows();
    CDtmfMemCopy::Instance().Delete(first, last);
    LoadMemoryGrid();
}

bool CDtmfView::OnCmdMsg(int command) {
    if (command != cmd::kCopy && command != cmd::kPaste && command != cmd::kGridDelete) {
        return false;
    }
    // Only the memory grid has row commands; elsewhere they do nothing.
    if (!MemoryGrid()->hasFocus()) {
        return true;
    }
    if (command == cmd::kCopy) {
        CopyRows();
    } else if (command == cmd::kPaste) {
        PasteRows();
    } else {
        DeleteRows();
    }
    return true;
}

bool CDtmfView::OnUpdateCmdUI(CCmdUI& state) {
    switch (state.Id()) {
        case cmd::kCopy:
        case cmd::kGridDelete:
            // Copy and Delete stay enabled wherever the focus is; OnCmdMsg makes the focus test
            // when they are chosen.
            state.Enable(true);
            return true;
        case cmd::kPaste:
            state.Enable(CDtmfMemCopy::Instance().HasData());
            return true;
        default:
            return false;
    }
}
