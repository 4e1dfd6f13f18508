/*
 * Shows the test frequencies in a grid, one entry per row with its receive and transmit value, and
 * lets them be edited in place. A click or key on the grid goes through BeginEdit, which lays the
 * one cell editor over a cell and records that cell in editRow_ and editColumn_. When the editor
 * loses the focus, Commit stores the text and draws the row again from the stored values. Copy,
 * paste and delete work on grid rows and first need the focus on the grid.
 */
#include "views/zones/TestFreqView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <string>

#include "core/Frequency.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/NetFrequency.h"
#include "core/SettingItemDesc.h"
#include "model/RadioModel.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "rules/zones/TestFreqCopy.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/ScreenHost.h"
#include "views/zones/GridScreenHelpers.h"

namespace {

constexpr int kTitleText = 10027010;
constexpr int kClosingText = 10026021;

// One entry per grid column, the row-number column first. SetUpGrid takes the column count from
// the size of this array.
constexpr std::array<GridColumnDesc, 3> kColumns{{
    {10028001, 60, 4, CMyFlexGrid::kFontDefault},
    {10028002, 115, 8, CMyFlexGrid::kFontDefault},
    {10028003, 115, 8, CMyFlexGrid::kFontDefault},
}};

constexpr int kEntryCount = CFrequency::kTestFrequencyCount;
constexpr int kFrequencyLength = 10;
constexpr int kGridRoomWidth = 1000;
constexpr int kRightButtonTrigger = 2;
constexpr int kMenuKeyTrigger = 93;

CFrequency& Frequencies() {
    return CNetFrequency::Instance();
}

// Grid column 1 is the receive, column 2 the transmit frequency.
int DirectionOf(int column) {
    return column == CTestFreqView::kTxColumn ? CFrequency::kTransmit : CFrequency::kReceive;
}

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CTestFreqView::CTestFreqView() {
    setObjectName(QStringLiteral("CTestFreqView"));
    grid_ = new CMyFlexGrid(this);
    AddControl(kGrid, grid_);
    // Keys pressed on the grid arrive through this handler, while those of the editor and the
    // buttons come through eventFilter.
    grid_->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
    connect(grid_, &CMSFlexGrid::MouseDown, this,
            [this](short button, short, int, int) { OnMouseDown(button); });
    cellEdit_ = new CInputChar(this);
    AddControl(kCellEdit, cellEdit_);
    cellEdit_->hide();
    cellEdit_->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const int id : {kHelpButton, kCloseButton}) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
        button->installEventFilter(this);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    // The view is held at the size its layout asks for, so it follows the size SetUpGrid gives the
    // grid.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CMyFlexGrid* CTestFreqView::Grid() const {
    return grid_.data();
}

void CTestFreqView::SetUpGrid() {
    CMyFlexGrid& grid = *grid_;
    grid.SetRowCount(kEntryCount + 1);
    grid.SetColCount(static_cast<int>(kColumns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(&grid, kColumns, 0);
    grid.FillRowNumbers(1);
    // The height is the frame at top and bottom, the title row and all entry rows. Twips are
    // turned into pixels for one row and then multiplied, so that rounding counts once per row, as
    // it does when rows are drawn one by one.
    const int height = 2 * grid.frameWidth() + grid.TwipsToPixelsY(grid.GetRowHeight(0)) +
                       kEntryCount * grid.TwipsToPixelsY(grid.GetRowHeight(1));
    grid.MoveWindow(0, 0, kGridRoomWidth, height, false);
    grid.UpdatePageRows(0);
    grid.FitWindow();
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
}

void CTestFreqView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kTitleText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetGridFont(grid_);
    init.SetHelpCloseTexts(*this);
    init.InitEdit(cellEdit_, CInputChar::kTypeDecimal, kFrequencyLength, nullptr,
                  CMyFlexGrid::kFontDefault);
    SetUpGrid();
    grid_->SetCurRow(1);
    grid_->SetCurCol(kRxColumn);
    grid_->SetFocus();
    DrawAllRows();
    // The frame is fitted last, when the grid has its final size.
    CFrameFit::FitToForm(this);
}

// Entries count from 0 and grid rows from 1 below the title, so entry 0 is drawn in row 1. Both
// cells are formatted from the stored values, which also replaces text left from an earlier state.
void CTestFreqView::DrawRow(int entry) {
    for (const int column : {kRxColumn, kTxColumn}) {
        std::string text;
        Frequencies().FormatTestFrequency(entry, DirectionOf(column), text);
        grid_->SetCellText(entry + 1, column, text);
    }
}

void CTestFreqView::DrawAllRows() {
    for (int entry = 0; entry < kEntryCount; ++entry) {
        DrawRow(entry);
    }
}

// ---- Activation, messages, closing.

void CTestFreqView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    // Qt sends a show event each time the view is shown, so the helper is given a flag that lasts
    // between the calls.
    grid_screen::WatchFrameActivation(*this, activationWatched_, [this] { OnActivateView(); });
}

void CTestFreqView::OnActivateView() {
    const QWidget* focus = QApplication::focusWidget();
    // The grid takes the focus only from the editor, from itself or from the bare view; a focused
    // button keeps it.
    if (focus == cellEdit_.data() || focus == grid_.data() || focus == this) {
        grid_->SetFocus();
    }
    CCommonWindow::ResetMessageBoxFlag(this);
}

std::intptr_t CTestFreqView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                          std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        DrawAllRows();
        return 0;
    }
    // A close request does not close the view here. The user gets a message instead, which is left
    // out while every screen is closing.
    if (message == appmsg::kCloseRequest) {
        if (!ScreenHost::IsEveryScreenClosing()) {
            CMessage::Instance().ShowWithProductCaption(this, kClosingText, kTitleText,
                                                        msgbox::kIconInformation);
        }
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

bool CTestFreqView::OnCommand(int id, int notification) {
    if (id == kCellEdit) {
        // This is the one place that commits an edit, so whatever moves the focus out of the
        // editor also stores its text. The editor's other notifications end here without effect.
        if (notification == ctlnotify::kEditKillFocus) {
            Commit();
        }
        return true;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    switch (id) {
        case kHelpButton:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        case kCloseButton:
            CloseFrame();
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

bool CTestFreqView::OnCmdMsg(int command) {
    switch (command) {
        case cmd::kCopy:
            CopyRows();
            return true;
        case cmd::kPaste:
            PasteRows();
            return true;
        case cmd::kGridDelete:
            DeleteRows();
            return true;
        default:
            return false;
    }
}

bool CTestFreqView::OnUpdateCmdUI(CCmdUI& state) {
    switch (state.Id()) {
        case cmd::kCopy:
        case cmd::kPaste:
        case cmd::kGridDelete:
            // The commands stay enabled in every state; CopyRows, PasteRows and DeleteRows check
            // focus and selection themselves and do nothing when these do not fit.
            state.Enable(true);
            return true;
        default:
            return false;
    }
}

// ---- Editing.

bool CTestFreqView::BeginEdit(bool fromEnter) {
    // The helper fills editRow_ and editColumn_, which Commit needs later. The function passed to
    // it tells whether an entry has a receive frequency. Callers use the answer to learn whether
    // an editor opened.
    return grid_screen::BeginFrequencyEdit(
        *grid_, cellEdit_, fromEnter,
        [](int entry) { return Frequencies().IsTestFrequencySet(entry, CFrequency::kReceive) != 0; },
        editRow_, editColumn_);
}

void CTestFreqView::Commit() {
    // Showing the warning or hiding the editor can take the focus away and lead back here, so
    // committing_ lets only the outer call store. A hidden editor means that there is no edit to
    // store.
    if (committing_ || !cellEdit_->isVisible()) {
        return;
    }
    committing_ = true;
    const int entry = editRow_ - 1;
    const bool dataColumn = editColumn_ == kRxColumn || editColumn_ == kTxColumn;
    // Empty text counts as an entry even when the editor is not marked as modified. Unchanged text
    // is not stored again. An edit in row 3 of the transmit column goes to entry 2, direction
    // transmit.
    if (dataColumn && (cellEdit_->isModified() || cellEdit_->text().isEmpty())) {
        std::string text = Cp932::FromUnicode(cellEdit_->text());
        const int direction = DirectionOf(editColumn_);
        // An answer of -1 brings the out-of-range warning for the direction that was edited; the
        // steps below still run and close the editor.
        if (Frequencies().SetTestFrequency(entry, direction, text,
                                           CRadioModel::Instance().GetBand()) == -1) {
            CFrequency::ShowOutOfRangeWarning(this, direction);
        }
        // The last receive frequency gone brings the band's defaults back: every row changed.
        if (Frequencies().EnsureTestFrequencies() == 0) {
            DrawAllRows();
        }
    }
    grid_->HideOverlay(cellEdit_, true);
    // The cell shows the stored value again, edited or not.
    DrawRow(entry);
    committing_ = false;
}

void CTestFreqView::OnMouseDown(int button) {
    CMyFlexGrid& grid = *grid_;
    if (button == Qt::RightButton) {
        // The menu opens only while the grid itself has the focus, so not during a cell edit.
        if (grid.hasFocus() && ScreenHost::Instance() != nullptr) {
            ScreenHost::Instance()->ShowGridMenu(this, grid, kRightButtonTrigger,
                                                 CTestFreqCopy::Instance().IsValid(), false);
        }
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    grid.ReleaseMouseOnDataCell();
    // A click on a row number starts row selection and opens no editor. Any other left click ends
    // row selection.
    if (grid.GetMouseCol() == 0) {
        grid.SetRowSelectMode(true);
        return;
    }
    grid.SetRowSelectMode(false);
    // A click on the title row keeps the current row, so the edit opens there in the clicked
    // column.
    if (grid.GetMouseRow() > 0) {
        grid.SetCurRow(grid.GetMouseRow());
    }
    grid.SetCurCol(grid.GetMouseCol());
    BeginEdit(false);
}

// ---- Keys.

bool CTestFreqView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == cellEdit_.data()) {
            return OnEditorKey(key);
        }
        const int id = GetControlId(qobject_cast<QWidget*>(watched));
        // Ctrl+Tab is consumed without any effect on the watched controls other than the editor,
        // whose keys have already gone to OnEditorKey.
        if (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
            return true;
        }
        // Enter on Help or Close is left to the base class and does not move the focus.
        if (IsEnter(key.key()) && id != kCloseButton && id != kHelpButton) {
            focusNextChild();
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

bool CTestFreqView::OnGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *grid_;
    const int code = key.key();
    if (code == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
        return true;
    }
    switch (code) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            // With rows selected both keys delete the rows. Otherwise they open the cell with
            // empty text, which Commit will store; the editor is cleared only if BeginEdit really
            // opened it.
            if (grid.GetRowSelectMode() == 1) {
                DeleteRows();
            } else if (BeginEdit(false)) {
                cellEdit_->clear();
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter opens the current cell, and where BeginEdit declines, it moves one cell on
            // instead.
            if (!BeginEdit(true)) {
                grid.AdvanceCell(1);
            }
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            grid.UpdateRowSelectOnKey(code);
            // False leaves the arrow key to the grid, which still has to move the current cell.
            return false;
        case Qt::Key_Menu:
            if (ScreenHost* host = ScreenHost::Instance()) {
                host->ShowGridMenu(this, grid, kMenuKeyTrigger, CTestFreqCopy::Instance().IsValid(),
                                   false);
            }
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        default:
            break;
    }
    // The helper gets BeginEdit as a function, so it can decide about the key before an editor is
    // opened.
    return grid_screen::PassTypedKeyToEditor(*cellEdit_, key, [this] { return BeginEdit(false); });
}

bool CTestFreqView::OnEditorKey(QKeyEvent& key) {
    return grid_screen::HandleEditorKeyAdvancing(*grid_, cellEdit_, key);
}

// ---- Row commands.

bool CTestFreqView::TakeFocusFromEditor() {
    // Taking the focus from the editor commits the open edit first, so a copy includes the text
    // just typed. The answer is false when a button has the focus, and the command then stops.
    if (cellEdit_->hasFocus()) {
        grid_->SetFocus();
    }
    return grid_->hasFocus();
}

void CTestFreqView::CopyRows() {
    if (!TakeFocusFromEditor()) {
        return;
    }
    const auto [first, last] = grid_->GetSelectedRows();
    CTestFreqCopy::Instance().Copy(first, last);
    DrawAllRows();
}

void CTestFreqView::PasteRows() {
    if (!TakeFocusFromEditor()) {
        return;
    }
    // The paste starts at the first selected row in row selection, otherwise at the current row;
    // both are grid rows, counted from 1.
    const int destination = grid_->GetRowSelectMode() == 1 ? grid_->GetSelectedRows().first
                                                            : grid_->GetCurRow();
    CTestFreqCopy::Instance().Paste(destination);
    DrawAllRows();
}

void CTestFreqView::DeleteRows() {
    // Unlike copy and paste, this does not take the focus from an open editor: during a cell edit,
    // or without row selection, no entry is deleted.
    if (grid_->GetRowSelectMode() != 1 || !grid_->hasFocus()) {
        return;
    }
    const auto [first, last] = grid_->GetSelectedRows();
    CTestFreqCopy::DeleteRows(first, last);
    // All rows are drawn, not only the selected ones, so the grid matches the stored entries
    // wherever the deletion changed them.
    DrawAllRows();
}
