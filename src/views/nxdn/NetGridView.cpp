/*
 * Drives a grid whose cells are edited through a single edit control laid over them. Keys on the
 * grid arrive through its key handler in OnGridKey, while keys on the edit and the buttons come
 * through eventFilter. Both paths, and the mouse, end in the virtual methods a screen supplies,
 * above all BeginEdit and PrepareEditor. A screen's constructor adds its own buttons and then
 * calls BuildLayout; SetUpGrid follows before rows are filled.
 */
#include "views/nxdn/NetGridView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/ScreenParts.h"
#include "views/zones/GridScreenHelpers.h"

namespace {

constexpr int kHelpCommand = 15;

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CNetGridView::CNetGridView(int gridId, int editId, int lastRow) : lastRow_(lastRow) {
    grid_ = new CMyFlexGrid(this);
    AddControl(gridId, grid_);
    grid_->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
    connect(grid_, &CMSFlexGrid::MouseDown, this,
            [this](short button, short, int, int) { OnMouseDown(button); });
    edit_ = new CInputChar(this);
    AddControl(editId, edit_);
    edit_->hide();
}

void CNetGridView::BuildLayout(QLayout* buttons) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Only controls registered so far get the filter, so a control added later would miss the
    // Enter and Ctrl+Tab handling.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

CMyFlexGrid* CNetGridView::Grid() const {
    return grid_.data();
}

CInputChar* CNetGridView::Editor() const {
    return edit_.data();
}

void CNetGridView::SetUpGrid(std::span<const GridColumnDesc> columns, int shownRows) {
    CMyFlexGrid& grid = *grid_;
    // One row more than the entries, for the header: a lastRow_ of 1023 gives 1024 rows, numbered
    // 0 to 1023.
    grid.SetRowCount(lastRow_ + 1);
    grid.SetColCount(static_cast<int>(columns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl& init = CInitCtrl::Instance();
    init.SetGridFont(grid_);
    init.SetGridColumns(&grid, columns, 0);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);
    grid.UpdatePageRows(shownRows);
    grid.FitWindow();
    grid.SetDefaultGridLineColor();
    grid.SetArrowWrap(false);
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
    grid.SetCurRow(1);
    grid.SetCurCol(kEditColumn);
}

bool CNetGridView::TakesEnter(int id) const {
    return id == CInitCtrl::kCloseButton || id == CInitCtrl::kHelpButton;
}

void CNetGridView::ShowHelp(int topic) {
    CCommonWindow::HtmlHelp(this, topic, kHelpCommand);
}

bool CNetGridView::TakeFocusFromEditor() {
    if (edit_->hasFocus()) {
        grid_->SetFocus();
    }
    return grid_->hasFocus();
}

// ---- Mouse and keys.

void CNetGridView::OnMouseDown(int button) {
    CMyFlexGrid& grid = *grid_;
    if (button == Qt::RightButton) {
        // The menu opens only when the grid already has the focus; a right click does not move the
        // current row.
        if (grid.hasFocus()) {
            ShowGridMenu(kRightButtonTrigger);
        }
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    grid.ReleaseMouseOnDataCell();
    grid.UpdateRowSelectOnClick(button, 0);
    // A click in the row number column selects whole rows and opens no edit.
    if (grid.GetMouseCol() == 0) {
        grid.SetFocus();
        grid.SetRowSelectMode(true);
        return;
    }
    // A click on the header keeps the current row: with row 5 current, clicking the header of
    // column 2 still calls BeginEdit for row 5.
    if (grid.GetMouseRow() > 0) {
        grid.SetCurRow(grid.GetMouseRow());
    }
    grid.SetCurCol(grid.GetMouseCol());
    BeginEdit(false);
}

bool CNetGridView::OnGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *grid_;
    const int code = key.key();
    switch (code) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Ctrl+Tab is swallowed; plain Tab is left to the normal focus handling.
            return key.modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            BeginEdit(false);
            return true;
        case Qt::Key_PageUp:
            grid.PageUp();
            return true;
        case Qt::Key_PageDown:
            grid.PageDown();
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            grid.SetCurRow(code == Qt::Key_Home ? 1 : lastRow_);
            grid.ScrollToCurCell();
            return true;
        case Qt::Key_Delete:
            // Delete removes entries only in row selection. On a single cell it falls through and
            // acts like Backspace.
            if (grid.GetRowSelectMode() == 1) {
                DeleteRows();
                return true;
            }
            [[fallthrough]];
        case Qt::Key_Backspace:
            BeginEdit(BackspaceEmpties(grid.GetCurCol()));
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The row selection is updated before the screen's OnArrowKey, whose result decides
            // whether the grid still handles the key.
            grid.UpdateRowSelectOnKey(code);
            return OnArrowKey(code);
        case Qt::Key_Menu:
            ShowGridMenu(kMenuKeyTrigger);
            return true;
        case Qt::Key_F1:
            ShowHelp(HelpTopic());
            return true;
        default:
            break;
    }
    // The input type and length must be in place before the edit is given the key. The callback
    // opens the edit empty, so a typed character replaces the cell's text instead of adding to it.
    PrepareEditor();
    return grid_screen::PassTypedKeyToEditor(*edit_, key, [this] { return BeginEdit(true); });
}

// Enter stores the edit and goes on to the next row's cell.
bool CNetGridView::OnEditorKey(QKeyEvent& key) {
    if (IsEnter(key.key())) {
        const int row = grid_->GetCurRow();
        // The focus moves first so that the edit's focus loss is handled while the old row is
        // still current; moving the row earlier would store the text in the next entry. On the
        // last row the selection stays where it is.
        grid_->SetFocus();
        if (row < lastRow_) {
            grid_->SetCurRow(row + 1);
            grid_->SetCurCol(kEditColumn);
            grid_->ScrollToCurCell();
        }
        return true;
    }
    if (key.key() == Qt::Key_F1) {
        ShowHelp(HelpTopic());
    }
    return grid_screen::HandleEditorKey(*grid_, edit_, key);
}

bool CNetGridView::eventFilter(QObject* watched, QEvent* event) {
    // The grid is left out because OnGridKey already handles its keys.
    if (event->type() == QEvent::KeyPress && watched != grid_.data()) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == edit_.data()) {
            return OnEditorKey(key);
        }
        if (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
            return true;
        }
        // Enter moves on like Tab, except on controls that TakesEnter names, which receive the key
        // themselves.
        if (IsEnter(key.key()) && !TakesEnter(GetControlId(qobject_cast<QWidget*>(watched)))) {
            focusNextChild();
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

// ---- Activation.

void CNetGridView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    CScreenParts::WatchActivation(this, [this] { OnActivateView(); });
}

void CNetGridView::OnActivateView() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const QWidget* focus = QApplication::focusWidget();
    // On activation the focus returns to the grid from the view or the edit, but a focused button
    // keeps it.
    if (focus == this || focus == edit_.data()) {
        grid_->SetFocus();
    }
}
