// The in-place editing of the repeater list: the editors laid over the cells, the keys on the grid
// and in the editors, and the row commands (copy, paste, delete, clipboard).

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <vector>

#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "platform/Cp932.h"
#include "rules/zones/RepInfoCopy.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/ScreenHost.h"
#include "views/zones/GridScreenHelpers.h"
#include "views/zones/RepInfoView.h"

namespace {

constexpr int kRepeaterCount = CZoneManage::kMaxRepeaters;
// Added to a grid column, this gives the zone manager's field number: the receive column 1 is
// field 3, the transmit column 2 is field 4 and the telephone column 3 is field 5.
constexpr int kFieldOfColumn = 2;
constexpr int kRightButtonTrigger = 2;
constexpr int kMenuKeyTrigger = 93;
constexpr int kTelephoneField = zone_screen_fields::kRepeaterFieldTelephone;
// Enter steps from an empty row's receive cell to the next row's, and from its transmit cell
// too.
constexpr int kStepToNextRowFromRx = 3;
constexpr int kStepToNextRowFromTx = 2;

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// ---- Opening the editors.

void CRepInfoView::BeginCellEdit() {
    CMyFlexGrid& grid = *grid_;
    int column = grid.GetCurCol();
    const int row = grid.GetCurRow();
    // Row 0 holds the titles and column 0 the row numbers, so neither has a field to edit. Nothing
    // opens then, and callers must not assume that an editor is showing afterwards.
    if (column == 0 || row == 0) {
        return;
    }
    const int index = row - 1;
    // A repeater is made only by its receive frequency.
    if (!Zones().HasRepeater(zone_, index) && column != kRxColumn) {
        grid.SetCurCol(kRxColumn);
        grid.ScrollToCurCell();
        column = kRxColumn;
    }
    // The commit methods work on this remembered cell, not on the current one, which may have
    // moved by the time they run. It is recorded after the column was corrected, so an edit sent
    // to the receive column is also stored there.
    editRow_ = row;
    editColumn_ = column;
    const std::string text = FieldText(index, column + kFieldOfColumn);
    if (column != kTelephoneColumn) {
        grid.EditCell(cellEdit_, text, true);
        return;
    }
    // The list is filled anew at each opening, each entry carrying its value, because
    // CommitTelephone stores the data of the chosen entry and not its text.
    std::vector<int> numbers;
    std::vector<int> values;
    CZoneManage::GetRepeaterFieldChoices(kTelephoneField, numbers, values);
    CInitCtrl::Instance().FillComboFromTextIds(telephoneList_, numbers, values);
    grid.EditCellWithList(telephoneList_, text, true);
}

// ---- Storing.

void CRepInfoView::CommitCellEdit() {
    // The guard stops a nested call from storing the same edit twice while the steps below run.
    // With the editor hidden no edit is open, and the remembered cell is out of date.
    if (commitGuard_ || !cellEdit_->isVisible()) {
        return;
    }
    commitGuard_ = true;
    const int index = editRow_ - 1;
    // Unchanged text is not stored, but empty text is, even when the editor does not count as
    // modified. An edit in row 5, column 2 goes to repeater 4, field 4.
    if (cellEdit_->isModified() || cellEdit_->text().isEmpty()) {
        // An empty receive frequency deletes the repeater, one on an empty row makes it.
        Zones().SetRepeaterFrequencyText(Cp932::FromUnicode(cellEdit_->text()), zone_, index,
                                         editColumn_ + kFieldOfColumn, true, nullptr);
    }
    // The row is drawn whether or not something was stored, so the cell shows the zone's value and
    // not the typed text.
    DrawRow(index);
    // The edit screen shows the current repeater, which may no longer be the one just edited.
    if (index == repeater_) {
        LoadEditScreen();
    }
    // Storing a receive frequency can make or delete a repeater, which changes the size of the
    // zone.
    UpdateZoneInfoFreeArea();
    grid_->HideOverlay(cellEdit_, true);
    commitGuard_ = false;
}

void CRepInfoView::CommitTelephone() {
    // An index of -1 means that no entry is chosen. Its data would convert to 0, and that would be
    // stored as if it had been picked.
    if (!telephoneList_->isVisible() || telephoneList_->currentIndex() < 0) {
        return;
    }
    const int index = editRow_ - 1;
    Zones().SetRepeaterFieldValue(zone_, index, kTelephoneField,
                                  telephoneList_->currentData().toInt());
    DrawRow(index);
    LoadEditScreen();
}

// ---- Grid events.

void CRepInfoView::OnMouseDown(int button) {
    CMyFlexGrid& grid = *grid_;
    grid.ReleaseMouseOnDataCell();
    if (button == Qt::RightButton) {
        if (grid.hasFocus() && ScreenHost::Instance() != nullptr) {
            ScreenHost::NoGridMenu(this, grid, kRightButtonTrigger);
        }
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    // A click on a row number selects rows instead of editing. The grid takes the focus because
    // deleting rows and copying them to the clipboard need both row selection and a focused grid.
    if (grid.GetMouseCol() == 0) {
        grid.SetRowSelectMode(true);
        grid.SetFocus();
        return;
    }
    grid.SetRowSelectMode(false);
    // A click on the title row edits the top visible row.
    grid.SetCurRow(grid.GetMouseRow() > 0 ? grid.GetMouseRow() : grid.GetTopRow());
    // Row and column must be set before BeginCellEdit, which reads the current cell to decide what
    // to open.
    grid.SetCurCol(grid.GetMouseCol());
    BeginCellEdit();
}

void CRepInfoView::OnCurrentCellChanged() {
    const int row = grid_->GetCurRow();
    // Grid rows count from 1 and repeaters from 0, so row 5 is repeater 4. A move along the same
    // row leaves the repeater as it is and does not reload the edit screen.
    if (row < 1 || row - 1 == repeater_) {
        return;
    }
    repeater_ = row - 1;
    LoadEditScreen();
}

// ---- Keys.

bool CRepInfoView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* control = qobject_cast<QWidget*>(watched);
        auto& key = *static_cast<QKeyEvent*>(event);
        if (control == cellEdit_.data() || control == telephoneList_.data()) {
            return OnEditorKey(control, key);
        }
        if (GetControlId(control) != 0) {
            return OnOtherKey(control, key);
        }
    }
    return FormView::eventFilter(watched, event);
}

// True means that the key has been dealt with, false leaves it to the caller. The arrows therefore
// update the row selection and still answer false, so that the current cell can move.
bool CRepInfoView::OnGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *grid_;
    const int code = key.key();
    if (code == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
        return true;
    }
    const int column = grid.GetCurCol();
    if (column == 0) {
        return true;
    }
    if (IsEnter(code)) {
        BeginCellEdit();
        return true;
    }
    switch (code) {
        case Qt::Key_Escape:
            CloseFrame();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            grid.UpdateRowSelectOnKey(code);
            return false;
        case Qt::Key_Delete:
            if (grid.GetRowSelectMode() == 1) {
                DeleteRows();
                grid.SetFocus();
                return true;
            }
            [[fallthrough]];
        case Qt::Key_Backspace:
            BeginCellEdit();
            // In the telephone column the list opens instead and nothing is cleared. Cleared text
            // is stored at the commit because CommitCellEdit accepts empty text; in the receive
            // column that deletes the repeater.
            if (grid.GetOverlay() == cellEdit_.data()) {
                cellEdit_->clear();
            }
            return true;
        case Qt::Key_Menu:
            if (ScreenHost::Instance() != nullptr) {
                ScreenHost::NoGridMenu(this, grid, kMenuKeyTrigger);
            }
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        default:
            break;
    }
    if (key.text().isEmpty()) {
        return false;
    }
    bool accepted = false;
    // The key is tested against the current column's own control before anything opens, so a key
    // it cannot take leaves the grid as it was. The list must be filled first to have entries to
    // compare with.
    if (column == kTelephoneColumn) {
        std::vector<int> numbers;
        std::vector<int> values;
        CZoneManage::GetRepeaterFieldChoices(kTelephoneField, numbers, values);
        CInitCtrl::Instance().FillComboFromTextIds(telephoneList_, numbers, values);
        accepted = CMyFlexGrid::IsKeyInCombo(*telephoneList_, key);
    } else {
        accepted = cellEdit_->IsKeyAccepted(key) != 0;
    }
    if (!accepted) {
        return false;
    }
    BeginCellEdit();
    // The editor that opened (the receive edit, when the row has no repeater) takes the key.
    if (QWidget* editor = grid.GetOverlay(); editor != nullptr && editor->isVisible()) {
        // The key is sent as a new event because the one at hand belongs to the current dispatch.
        // Qt owns a posted event and deletes it after delivery, so it has to be made with new.
        QCoreApplication::postEvent(
            editor, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    }
    return true;
}

bool CRepInfoView::OnEditorKey(QWidget* editor, QKeyEvent& key) {
    CMyFlexGrid& grid = *grid_;
    const int code = key.key();
    if (IsEnter(code)) {
        // The focus leaves the editor before HasRepeater is asked, so that a commit set off by the
        // loss of focus already counts.
        const int column = editColumn_;
        grid.SetFocus();
        const bool exists = Zones().HasRepeater(zone_, editRow_ - 1);
        // Clearing the receive cell of row 5 removes its repeater, so three steps skip transmit
        // and telephone and reach the receive cell of row 6. With a repeater there, one step goes
        // to the next cell.
        int step = 1;
        if (!exists && column == kRxColumn) {
            step = kStepToNextRowFromRx;
        } else if (!exists && column == kTxColumn) {
            step = kStepToNextRowFromTx;
        }
        grid.AdvanceCell(step);
        return true;
    }
    // The helper gets the text edit only when the key came from it, and null for the telephone
    // list.
    return grid_screen::HandleEditorKey(grid, editor == cellEdit_.data() ? cellEdit_ : nullptr,
                                        key);
}

bool CRepInfoView::OnOtherKey(QWidget* control, QKeyEvent& key) {
    const int id = GetControlId(control);
    if (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        CloseFrame();
        return true;
    }
    // Enter moves on only from the two zone edits; on other controls, such as the buttons, false
    // leaves the key to them.
    if (IsEnter(key.key()) && (id == kAreaCodeEdit || id == kHomeRepeaterEdit)) {
        focusNextChild();
        return true;
    }
    return false;
}

// ---- Row commands.

bool CRepInfoView::TakeFocusFromEditors() {
    // An open editor gives up the focus before a row command runs. The answer is false when some
    // other control has it, such as the area code edit, and the command then does nothing.
    const QWidget* focus = QApplication::focusWidget();
    if (focus == cellEdit_.data() || focus == telephoneList_.data()) {
        grid_->SetFocus();
    }
    return grid_->hasFocus();
}

void CRepInfoView::CopyRows() {
    if (!TakeFocusFromEditors()) {
        return;
    }
    const auto [first, last] = grid_->GetSelectedRows();
    CRepInfoCopy::Instance().Copy(zone_, first, last);
}

void CRepInfoView::PasteRows() {
    if (!TakeFocusFromEditors() || !CRepInfoCopy::Instance().IsValid()) {
        return;
    }
    // With rows selected the paste starts at the first of them, otherwise at the current row. The
    // number passed on is a grid row, counted from 1, not a repeater index.
    const int destination = grid_->GetRowSelectMode() == 1 ? grid_->GetSelectedRows().first
                                                            : grid_->GetCurRow();
    if (CRepInfoCopy::Instance().Paste(zone_, destination) == 0) {
        CZoneManage::ShowNoSpaceMessage(nullptr);
    }
    // The grid is filled again whatever Paste answered, so it shows what the zone now holds.
    FillGrid(zone_, 1);
    UpdateZoneInfoFreeArea();
}

void CRepInfoView::DeleteRows() {
    if (grid_->GetRowSelectMode() != 1 || !grid_->hasFocus()) {
        return;
    }
    const auto [first, last] = grid_->GetSelectedRows();
    if (CRepInfoCopy::DeleteRows(zone_, first, last) != 0) {
        FillGrid(zone_, 1);
        UpdateZoneInfoFreeArea();
    }
}

std::string CRepInfoView::SelectedRowsText(bool withTitle) const {
    std::string text;
    if (withTitle) {
        std::string title;
        // The title line has the row-number title, asked for with -1, and then those of fields 3,
        // 4 and 5, with tabs between them and a line break at the end.
        for (const int index : {-1, 3, 4, 5}) {
            GetColumnTitle(title, index);
            text += title + (index == 5 ? "\n" : "\t");
        }
    }
    const auto [first, last] = grid_->GetSelectedRows();
    // The selection is cut to the repeater rows: a selection from 0 to 3 gives rows 1 to 3. Line
    // breaks go between rows, so the text does not end with one.
    for (int row = std::max(first, 1); row <= std::min(last, kRepeaterCount); ++row) {
        if (row != std::max(first, 1)) {
            text += "\n";
        }
        const int index = row - 1;
        text += std::to_string(row) + "\t" +
                FieldText(index, zone_screen_fields::kRepeaterFieldRx) + "\t" +
                FieldText(index, zone_screen_fields::kRepeaterFieldTx) + "\t" +
                FieldText(index, kTelephoneField);
    }
    return text;
}

void CRepInfoView::CopyRowsToClipboard(bool withTitle) {
    if (grid_->GetRowSelectMode() != 1 || !grid_->hasFocus()) {
        return;
    }
    grid_->CopyTextToClipboard(SelectedRowsText(withTitle));
    // The selection is dropped only after the text is built, since SelectedRowsText reads it.
    grid_->SetRowSelectMode(false);
    grid_->SetSelEndRow(grid_->GetCurRow());
}
