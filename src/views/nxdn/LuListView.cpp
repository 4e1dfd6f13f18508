/*
 * Runs a screen with one editable grid of zone entries, whose columns, cell texts and editor come
 * from the derived class. OnInitialUpdate takes the zone number from the Zone Information screen,
 * sets up the grid and calls LoadList; SelectZone, the refresh message and a followed zone on
 * activation load it again. Clicks and grid keys settle the current cell and then call the virtual
 * BeginEdit, whose 0 means that no editor opened.
 */
#include "views/nxdn/LuListView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/Language.h"
#include "model/ZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/MyFlexGrid.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "views/nxdn/LuScreenLinks.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kHelpCommand = 15;
// The rows the grid shows at once; the others scroll into view.
constexpr int kShownRows = 16;

}  // namespace

// Only the controls are made here. The grid's columns wait for OnInitialUpdate, since Columns() is
// pure virtual and the derived part does not exist yet while this constructor runs.
CLuListView::CLuListView(int gridId, int titleText, int helpTopic)
    : titleText_(titleText), helpTopic_(helpTopic) {
    grid_ = new CMyFlexGrid(this);
    AddControl(gridId, grid_);
    grid_->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
    connect(grid_, &CMSFlexGrid::MouseDown, this,
            [this](short button, short, int, int) { OnMouseDown(button); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CMyFlexGrid* CLuListView::Grid() const {
    return grid_.data();
}

void CLuListView::SetUpGrid() {
    CMyFlexGrid& grid = *grid_;
    const std::span<const GridColumnDesc> columns = Columns();
    // One row more than the list for the headings: 48 entries give 49 rows, with entry 0 in row 1.
    // Column 0 holds the row numbers, so the first editable cell is (1, 1).
    grid.SetRowCount(kListRows + 1);
    grid.SetColCount(static_cast<int>(columns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl& init = CInitCtrl::Instance();
    init.SetGridFont(grid_);
    init.SetGridColumns(grid_, columns, 0);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);
    grid.UpdatePageRows(kShownRows);
    grid.FitWindow();
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
    grid.SetCurRow(1);
    grid.SetCurCol(1);
}

void CLuListView::OnInitialUpdate() {
    // Without an open Zone Information screen zone_ keeps its initial 0.
    if (const CZnInfoView* info = lu_screens::ZoneInfo()) {
        zone_ = info->GetCurrentZone();
    }
    setWindowTitle(CLanguage::Instance().GetUiText(titleText_));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
    // The rows must exist before LoadList writes to them, and the frame is fitted last, when the
    // grid has its final size.
    SetUpGrid();
    LoadList();
    CFrameFit::FitToForm(this);
}

void CLuListView::SelectZone(int zone) {
    zone_ = zone;
    // An absent zone closes the screen before LoadList could read from it.
    if (!CZoneManage::Instance().IsZonePresent(zone)) {
        CloseFrame();
        return;
    }
    LoadList();
}

std::intptr_t CLuListView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                        std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        // Selecting the same zone again also covers a zone that was deleted in the meantime: the
        // screen then closes instead of reloading.
        SelectZone(zone_);
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

bool CLuListView::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kButtonClicked && id == CInitCtrl::kHelpButton) {
        ShowHelp();
        return true;
    }
    return CScreenParts::OnHelpCloseClicked(*this, id) || FormView::OnCommand(id, notification);
}

void CLuListView::ShowHelp() const {
    CCommonWindow::HtmlHelp(const_cast<CLuListView*>(this), helpTopic_, kHelpCommand);
}

void CLuListView::ForwardKey(QWidget* target, const QKeyEvent& key) {
    // The key is copied because the original belongs to the event now being handled. The posted
    // copy arrives after the current handler has returned, and Qt deletes it after delivery.
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
}

// ---- Mouse and keys.

void CLuListView::OnMouseDown(int button) {
    CMyFlexGrid& grid = *grid_;
    if (button == Qt::RightButton) {
        OnRightButton();
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    grid.ReleaseMouseOnDataCell();
    grid.UpdateRowSelectOnClick(button, 0);
    // A click on the row numbers just gives the grid the focus; the current cell stays and no
    // editor opens.
    if (grid.GetMouseCol() == 0) {
        grid.SetFocus();
        return;
    }
    // A click on a heading has mouse row 0 and is taken as the top shown row: with GetTopRow() at
    // 20, clicking the second heading edits column 2 of row 20.
    grid.SetCurRow(grid.GetMouseRow() > 0 ? grid.GetMouseRow() : grid.GetTopRow());
    grid.SetCurCol(grid.GetMouseCol());
    BeginEdit(false);
}

bool CLuListView::OnGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Ctrl+Tab is swallowed, while plain Tab and Shift+Tab go on to the grid's own
            // handling.
            return key.modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_Backspace:
            BeginEdit(true);
            return true;
        case Qt::Key_Delete:
            return OnDeleteKey();
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter opens the cell; where no editor can open it moves on by one cell, so the key
            // does not get stuck there.
            if (BeginEdit(false) == 0) {
                grid_->AdvanceCell(1);
            }
            return true;
        case Qt::Key_Escape:
            CloseFrame();
            return true;
        case Qt::Key_F1:
            ShowHelp();
            return true;
        default:
            return OnOtherGridKey(key);
    }
}

bool CLuListView::eventFilter(QObject* watched, QEvent* event) {
    // The grid is left out because OnGridKey already handles its keys, and the open editor because
    // its keys are its own. For the other controls Ctrl+Tab is swallowed and Escape closes the
    // screen.
    if (event->type() == QEvent::KeyPress && watched != grid_.data() &&
        watched != Editor()) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
            return true;
        }
        if (key.key() == Qt::Key_Escape) {
            CloseFrame();
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

// ---- Following the Zone Information screen.

void CLuListView::OnActivated() {
    CCommonWindow::ResetMessageBoxFlag(this);
    // FollowZoneInfo changes zone_ through the reference. It answers false both when nothing
    // changed and when it closed the screen, so neither case reloads.
    if (lu_screens::FollowZoneInfo(*this, zone_)) {
        LoadList();
    }
    const QWidget* focus = QApplication::focusWidget();
    // The null test matters: with no focus widget and no open editor both pointers are null and
    // would compare equal.
    if (focus == this || focus == grid_.data() || (focus != nullptr && focus == Editor())) {
        grid_->SetFocus();
    }
}

void CLuListView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    CScreenParts::WatchActivation(this, [this] { OnActivated(); });
}
