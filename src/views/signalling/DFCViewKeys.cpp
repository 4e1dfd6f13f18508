// The signalling screen's keys: the list grids, the persistent GID grid, their cell editors and
// the rest of the form.

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>

#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "views/signalling/DFCView.h"
#include "views/zones/GridScreenHelpers.h"

namespace {

// Passed to BeginListCellEdit for any key that opens a list cell here: Delete, Backspace and typed
// characters as well as Enter.
constexpr int kKeyTrigger = 13;
constexpr int kMenuKeyTrigger = 93;

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsCtrlTab(const QKeyEvent& key) {
    return key.modifiers().testFlag(Qt::ControlModifier) &&
           (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab);
}

// The row command of the main window's Copy and Paste keys; 0 for any other key.
int RowCommandOfKey(const QKeyEvent& key) {
    const QKeyCombination keys = key.keyCombination();
    if (keys == (Qt::CTRL | Qt::Key_C)) {
        return cmd::kCopy;
    }
    if (keys == (Qt::CTRL | Qt::Key_V)) {
        return cmd::kPaste;
    }
    return 0;
}

// The key being handled is valid only during its own dispatch, so a heap copy is queued. Qt
// deletes a posted event after delivery, and delivery waits until the current handler has
// returned.
void PostKeyTo(QWidget* target, const QKeyEvent& key) {
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
}

}  // namespace

// Ctrl+Tab is tested first so that it changes tabs from any watched control. After that the
// control's id decides who sees the key, and a handler that answers false passes it on to
// FormView.
bool CDFCView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return FormView::eventFilter(watched, event);
    }
    auto& key = *static_cast<QKeyEvent*>(event);
    if (IsCtrlTab(key)) {
        // Qt may report Shift+Tab as Key_Backtab or as Key_Tab with the Shift modifier, so either
        // one means backwards.
        const bool backwards =
            key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
        tabs_->setCurrentIndex(CInitCtrl::CycleIndex(currentTab_, kTabCount, backwards ? 1 : 0));
        return true;
    }
    auto* control = qobject_cast<QWidget*>(watched);
    const int id = GetControlId(control);
    if (GridOfEditor(id) != 0) {
        return HandleEditorKey(id, key) || FormView::eventFilter(watched, event);
    }
    // Grids are let through here because HandleFormKey would turn their Enter into a move to the
    // next control.
    if (ListOfGrid(id) != 0 || id == kPersistentGidGrid) {
        return FormView::eventFilter(watched, event);
    }
    return HandleFormKey(id, key) || FormView::eventFilter(watched, event);
}

// Enter in any other control goes on to the next one, as Tab does; the buttons take it.
bool CDFCView::HandleFormKey(int id, const QKeyEvent& key) {
    if (!IsEnter(key.key()) || id == kCloseButton || id == kHelpButton ||
        id == kListPartitionButton) {
        return false;
    }
    focusNextChild();
    return true;
}

bool CDFCView::HandleEditorKey(int editorId, const QKeyEvent& key) {
    // Copy and Paste act on the rows here as on the focused grid: they end the editor, storing
    // its value, before the edit could take the keys for its own text.
    if (const int command = RowCommandOfKey(key); command != 0) {
        OnCmdMsg(command);
        return true;
    }
    const int gridId = GridOfEditor(editorId);
    CMyFlexGrid& grid = *Grid(gridId);
    if (!IsEnter(key.key())) {
        return grid_screen::HandleEditorKey(grid, GetItem<QLineEdit>(editorId), key);
    }
    // The editor commits as it loses the focus; a refused value keeps the cell where it is.
    advanceAfterEdit_ = true;
    grid.SetFocus();
    if (advanceAfterEdit_) {
        // The persistent grid accepts any cell as the next stop, while the list grids ask
        // IsListCellEditable for each candidate.
        grid.MoveToNextEditableCell(
            [this, gridId](CMyFlexGrid&, int row, int column) {
                return gridId == kPersistentGidGrid || IsListCellEditable(gridId, row, column);
            },
            true);
    }
    return true;
}

// Opens the current cell and then replays the key into its editor, so the character that started
// the edit becomes its first input. If the cell does not open, the key is dropped.
void CDFCView::StartEditWithKey(int gridId, const QKeyEvent& key) {
    const bool opened = gridId == kPersistentGidGrid ? BeginPersistentGidCellEdit()
                                                     : BeginListCellEdit(gridId, kKeyTrigger);
    if (!opened) {
        return;
    }
    const int column = Grid(gridId)->GetCurCol();
    // HandlePersistentGidKey calls this for kIdColumn alone, so the persistent grid takes the edit
    // and never the combo.
    const int editor = column == kInhibitColumn ? ComboOfGrid(gridId) : EditorOfGrid(gridId);
    PostKeyTo(GetDlgItem(editor), key);
}

// True means the key is used up; false leaves it to its ordinary handling. The order of the tests
// matters, since Delete and the arrows are dealt with before column 0 swallows the rest.
bool CDFCView::HandleGridKey(int gridId, QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *Grid(gridId);
    const int code = key.key();
    // In row select mode Delete goes to OnGridDelete; otherwise the same key reaches the switch
    // below and empties just the current cell.
    if (code == Qt::Key_Delete && grid.GetRowSelectMode() == 1) {
        grid.SetFocus();
        OnGridDelete();
        return true;
    }
    // The selection is brought up to date first, and false then lets the arrow key go on to its
    // normal effect.
    if (code == Qt::Key_Up || code == Qt::Key_Down) {
        grid.UpdateRowSelectOnKey(code);
        return false;
    }
    // Nothing on column 0 can be edited, so keys stop here before one of them could open an
    // editor.
    if (grid.GetCurCol() == 0) {
        return true;
    }
    switch (code) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            BeginListCellEdit(gridId, kKeyTrigger);
            return true;
        case Qt::Key_PageUp:
            grid.PageUp();
            return true;
        case Qt::Key_PageDown:
            grid.PageDown();
            return true;
        case Qt::Key_Home:
            // Row 0 is left out: in a grid of 11 rows, Home goes to row 1 and End to row 10.
            grid.SetCurRow(1);
            return true;
        case Qt::Key_End:
            grid.SetCurRow(grid.GetRowCount() - 1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // The status grid keeps Left and Right even when there is no cell to move to; the
            // other lists then hand the key back.
            return grid.MoveToVisibleCell(code) || gridId == kStatusGrid;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // The editor opens for any column, but the inhibit column has a combo with no text to
            // empty, so its choice stays.
            if (BeginListCellEdit(gridId, kKeyTrigger) && grid.GetCurCol() != kInhibitColumn) {
                SetItemText(EditorOfGrid(gridId), std::string());
            }
            return true;
        case Qt::Key_Menu:
            ShowGridMenu(gridId, kMenuKeyTrigger);
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
            return true;
        default:
            break;
    }
    // Keys that carry no text, such as Shift alone, must not open an editor.
    if (key.text().isEmpty()) {
        return false;
    }
    const int column = EditColumn(gridId, grid.GetCurRow(), grid.GetCurCol());
    // The editor is set up for this cell before it is asked about the key, because it judges by
    // its current input rules. The casts rely on getting a combo for kInhibitColumn and a
    // CInputChar for other columns.
    QWidget* editor = PrepareCellEditor(gridId, column);
    const bool accepted = column == kInhibitColumn
                              ? CMyFlexGrid::IsKeyInCombo(*qobject_cast<QComboBox*>(editor), key)
                              : qobject_cast<CInputChar*>(editor)->IsKeyAccepted(key) != 0;
    if (!accepted) {
        return false;
    }
    StartEditWithKey(gridId, key);
    return true;
}

bool CDFCView::HandlePersistentGidKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *Grid(kPersistentGidGrid);
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter edits the cell if it can be opened and otherwise moves on, so repeated Enter
            // walks through the grid.
            if (!BeginPersistentGidCellEdit()) {
                grid.MoveToNextEditableCell([](CMyFlexGrid&, int, int) { return true; }, true);
            }
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            if (BeginPersistentGidCellEdit()) {
                SetItemText(kPersistentGidEdit, std::string());
            }
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
            return true;
        default:
            break;
    }
    auto* edit = GetItem<CInputChar>(kPersistentGidEdit);
    // Typed text starts an edit in kIdColumn alone, and only if the edit would accept that
    // character.
    if (key.text().isEmpty() || grid.GetCurCol() != kIdColumn || edit->IsKeyAccepted(key) == 0) {
        return false;
    }
    StartEditWithKey(kPersistentGidGrid, key);
    return true;
}
