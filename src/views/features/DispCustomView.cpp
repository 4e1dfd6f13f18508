/*
 * Builds a page of three grids behind a tab bar and lets the user edit one column of them in
 * place. OpenEditor lays the table's edit over the current cell, Commit stores the typed text once
 * the edit loses the focus, and DrawCurrentText reads the stored text back into the cell. Enter,
 * Escape, a click or a tab change therefore finish an edit just by moving the focus. Row numbers
 * come in two kinds: grid rows count the heading as row 0, table rows do not, so a table row is
 * the grid row less one.
 */
#include "views/features/DispCustomView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/Language.h"
#include "model/Memory.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "rules/features/DispCustomDataFile.h"
#include "ui/CommonWindow.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/GridScreenHelpers.h"

namespace {

// Indexed by table number, so the order has to match the tables and kGrids.
constexpr std::array<int, CDispCustomViewRules::kTableCount> kTabTexts{10140001, 10140002,
                                                                       10140003};
constexpr int kDefaultText = 10002028;
constexpr int kOpenText = 10002031;

// In grid order: number, label, length, default text, current text. The two text columns use the
// symbol font, which OpenEditor also gives the edit, so a text keeps its look while it is typed.
constexpr std::array<GridColumnDesc, 5> kColumns{{
    {10028001, 40, 4, CMyFlexGrid::kFontDefault},
    {10140101, 300, 2, CMyFlexGrid::kFontDefault},
    {10140102, 60, 4, CMyFlexGrid::kFontDefault},
    {10140103, 125, 0, CMyFlexGrid::kFontSymbol},
    {10140104, 125, 0, CMyFlexGrid::kFontSymbol},
}};

// The rows each grid shows at once.
constexpr std::array<int, CDispCustomViewRules::kTableCount> kPageRows{16, 15, 16};
// A provisional width: SetUpGrid works out only the height itself and calls FitWindow afterwards.
constexpr int kGridRoomWidth = 2000;

// Qt reports the main Enter key and the one on the keypad as two different keys.
bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// Only creates the controls; texts, rows and sizes follow in OnInitialUpdate.
CDispCustomView::CDispCustomView() {
    setObjectName(QStringLiteral("CDispCustomView"));
    BuildForm();
}

// All grids share one page and only the first starts visible; OnNotify swaps them later. The cell
// edits start hidden and belong to the form rather than to the page.
void CDispCustomView::BuildForm() {
    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    for (int table = 0; table < kTableCount; ++table) {
        // The tabs start without captions, but their number must be right from here on;
        // OnInitialUpdate writes the captions.
        tabs_->addTab(QString());
    }
    AddControl(kTabControl, tabs_);

    auto* page = new QFrame(this);
    page->setFrameShape(QFrame::StyledPanel);
    auto* pageLayout = new QVBoxLayout(page);
    for (int table = 0; table < kTableCount; ++table) {
        const auto index = static_cast<std::size_t>(table);
        auto* grid = new CMyFlexGrid(page);
        grids_[index] = grid;
        AddControl(kGrids[index], grid);
        pageLayout->addWidget(grid, 0, Qt::AlignLeft | Qt::AlignTop);
        // The table number is captured by value, because the loop variable is gone by the time a
        // key or a click arrives.
        grid->SetKeyHandler([this, table](QKeyEvent& key) { return OnGridKey(table, key); });
        connect(grid, &CMSFlexGrid::MouseDown, this, [this, table](short button, short shift, int, int) {
            OnMouseDown(table, button, shift);
        });
        auto* edit = new CInputChar(this);
        edits_[index] = edit;
        AddControl(kCellEdits[index], edit);
        edit->hide();
        // The filter hands the keys to OnEditorKey before the edit sees them. Without it Enter
        // would not move to the next row and Escape would not restore the text.
        edit->installEventFilter(this);
        grid->setVisible(table == 0);
    }

    auto* buttons = new QHBoxLayout;
    // The 0 is no control but the place of the stretch, which keeps Default and Open on the left
    // and moves Help and Close to the right.
    for (const int id : {kDefaultButton, kOpenButton, 0, kHelpButton, kCloseButton}) {
        if (id == 0) {
            buttons->addStretch(1);
            continue;
        }
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
        button->installEventFilter(this);
    }
    // The tab bar and the buttons need the filter for Ctrl+Tab. The grids have none, since their
    // key handler passes that key to OnFormKey itself.
    tabs_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(page);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The form keeps the size its contents ask for, so it follows the grids when SetUpGrid resizes
    // them.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Null for a table number outside 0 to 2, and also once the grid is destroyed, because the
// QPointer then clears itself.
CMyFlexGrid* CDispCustomView::Grid(int table) const {
    return table >= 0 && table < kTableCount ? grids_[static_cast<std::size_t>(table)].data()
                                             : nullptr;
}

CInputChar* CDispCustomView::CellEdit(int table) const {
    return table >= 0 && table < kTableCount ? edits_[static_cast<std::size_t>(table)].data()
                                             : nullptr;
}

// QTabBar gives -1 when no tab is current; that counts as table 0, so the result can be used as an
// index.
int CDispCustomView::CurrentTable() const {
    return tabs_->currentIndex() < 0 ? 0 : tabs_->currentIndex();
}

// Moves only the tab and ignores numbers outside the tables; showing the matching grid is left to
// OnNotify.
void CDispCustomView::SelectTable(int table) {
    if (table >= 0 && table < kTableCount) {
        tabs_->setCurrentIndex(table);
    }
}

// ---- Set-up.

void CDispCustomView::OnInitialUpdate() {
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    SetItemText(kDefaultButton, language.GetText(kDefaultText));
    SetItemText(kOpenButton, language.GetText(kOpenText));
    for (int table = 0; table < kTableCount; ++table) {
        tabs_->setTabText(table, language.GetUiText(kTabTexts[static_cast<std::size_t>(table)]));
        SetUpGrid(table);
    }
    // The cells exist only after SetUpGrid has set the row counts, so the current texts are drawn
    // after the loop.
    DrawCurrentTexts();
    grids_[0]->SetFocus();
    // Comes last because the grids have their final size only now.
    CFrameFit::FitToForm(this);
}

// Writes everything that stays fixed while the screen is open; the current texts come from
// DrawCurrentTexts. The heading takes grid row 0 and the row number column 0, hence one row more
// than the table has.
void CDispCustomView::SetUpGrid(int table) {
    CMyFlexGrid& grid = *Grid(table);
    CInitCtrl::Instance().SetGridFont(&grid);
    const int rows = GetRowCount(table);
    grid.SetRowCount(rows + 1);
    grid.SetColCount(static_cast<int>(kColumns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(&grid, kColumns, 0);
    grid.FillRowNumbers(1);
    for (int row = 0; row < rows; ++row) {
        std::string text;
        for (const int column : {kLabelColumn, kLengthColumn}) {
            GetRowInfoText(text, table, GetRowIndex(table, row), column);
            grid.SetCellText(row + 1, column, text);
        }
        grid.SetCellText(row + 1, kDefaultColumn,
                         std::string(GetDefaultText(table, GetRowIndex(table, row))));
    }
    const int pageRows = kPageRows[static_cast<std::size_t>(table)];
    // The frame on both sides, the heading and the visible rows, so that no row is cut off. Row
    // heights are kept in twips and converted first. With a 1 pixel frame and 20 pixel rows, 16
    // visible rows give 2 + 20 + 320 = 342 pixels.
    const int height = 2 * grid.frameWidth() + grid.TwipsToPixelsY(grid.GetRowHeight(0)) +
                       pageRows * grid.TwipsToPixelsY(grid.GetRowHeight(1));
    grid.MoveWindow(0, 0, kGridRoomWidth, height, false);
    grid.UpdatePageRows(pageRows);
    grid.SetRowSelectMode(false);
    grid.FitWindow();
    grid.SetCurRow(1);
    // The cursor must start in this column: in another one OpenEditor returns at once and
    // OnGridKey swallows the keys.
    grid.SetCurCol(kCurrentColumn);
    grid.SetArrowWrap(false);
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
}

// Takes a grid row, so row 1 shows table row 0.
void CDispCustomView::DrawCurrentText(int table, int gridRow) {
    std::string text;
    GetRowValueText(text, table, gridRow - 1);
    Grid(table)->SetCellText(gridRow, kCurrentColumn, text);
}

void CDispCustomView::DrawCurrentTexts() {
    for (int table = 0; table < kTableCount; ++table) {
        for (int row = 1; row <= GetRowCount(table); ++row) {
            DrawCurrentText(table, row);
        }
    }
}

// Used after all texts were replaced. The hidden grids are reset as well, so each tab starts at
// its top when it is opened next.
void CDispCustomView::MakeFirstRowsCurrent() {
    for (int table = 0; table < kTableCount; ++table) {
        CMyFlexGrid& grid = *Grid(table);
        grid.SetCurRow(1);
        grid.SetCurCol(kCurrentColumn);
        grid.ScrollRowIntoView(1);
    }
}

// ---- Editing.

void CDispCustomView::OpenEditor(int table, bool empty) {
    CMyFlexGrid& grid = *Grid(table);
    CInputChar* edit = CellEdit(table);
    const int row = grid.GetCurRow();
    // The heading row and the columns other than the current text cannot be edited.
    if (row < 1 || grid.GetCurCol() != kCurrentColumn) {
        return;
    }
    // Limits typing to the length the default table gives this row.
    const int length = GetDefaultTable(table)[static_cast<std::size_t>(row - 1)].length;
    CInitCtrl::Instance().InitEdit(edit, CInputChar::kTypeAny, length, nullptr,
                                   CMyFlexGrid::kFontSymbol);
    const std::string text = GetRowEditText(table, row - 1);
    // Commit relies on the kept row because the grid's current row may have moved on by then, and
    // Escape relies on the kept text. Both are set before the edit is shown.
    keptTexts_[static_cast<std::size_t>(table)] = text;
    editRows_[static_cast<std::size_t>(table)] = row;
    if (!grid.EditCellEx(edit, text, true, true)) {
        return;
    }
    activeGrid_ = table;
    // Clearing waits until EditCellEx has been given the stored text. The kept text is not
    // touched, so Escape still brings the old text back.
    if (empty) {
        edit->clear();
    }
}

void CDispCustomView::Commit(int table) {
    CInputChar* edit = CellEdit(table);
    // Hiding the edit below can take the focus from it and so lead back here through OnCommand;
    // committing_ stops that inner call. An edit that is already hidden has nothing left to store.
    if (committing_ || edit == nullptr || !edit->isVisible()) {
        return;
    }
    committing_ = true;
    const int row = editRows_[static_cast<std::size_t>(table)];
    // The edit holds Unicode, while the display texts are CP932 bytes.
    StoreRowText(table, row - 1, Cp932::FromUnicode(edit->text()));
    Grid(table)->HideOverlay(edit, true);
    // Drawn from the stored data and not from the edit, so the cell shows what the row really
    // holds now.
    DrawCurrentText(table, row);
    committing_ = false;
}

void CDispCustomView::CommitOpenEditor() {
    for (int table = 0; table < kTableCount; ++table) {
        if (CellEdit(table)->isVisible()) {
            // Moving the focus normally commits already. The call after it covers an edit that did
            // not have the focus and otherwise finds the edit hidden and returns.
            Grid(table)->SetFocus();
            Commit(table);
        }
    }
}

void CDispCustomView::OnMouseDown(int table, int button, int shift) {
    if (button != Qt::LeftButton) {
        return;
    }
    CMyFlexGrid& grid = *Grid(table);
    // Taking the focus first commits an edit that is open in another row, before the current row
    // changes.
    grid.SetFocus();
    const int mouseRow = grid.GetMouseRow();
    // A click in the current text column selects its row, and with Shift a click in another column
    // does too. Row 0 is the heading and is not selected.
    if (mouseRow > 0 && ((shift & Qt::ShiftModifier) != 0 || grid.GetMouseCol() == kCurrentColumn)) {
        grid.SetCurRow(mouseRow);
    }
    // Only the current text is ever edited, so its column stays the current one.
    grid.SetCurCol(kCurrentColumn);
    // A current row scrolled out above the view is replaced by the first visible one: with current
    // row 3 and top row 8, row 8 becomes current.
    if (grid.GetCurRow() < grid.GetTopRow()) {
        grid.SetCurRow(grid.GetTopRow());
    }
    if (grid.GetMouseCol() == kCurrentColumn && grid.GetCurRow() > 0) {
        OpenEditor(table, false);
    }
}

// ---- Buttons.

void CDispCustomView::OnDefault() {
    // An edit left open would commit later and write its old text over the new default.
    CommitOpenEditor();
    CMemory::Instance().InitDisplayCustomDefaults(0);
    DrawCurrentTexts();
    MakeFirstRowsCurrent();
}

void CDispCustomView::OnOpen() {
    CommitOpenEditor();
    CDispCustomDataFile file;
    CDispCustomDataFile::Header header{};
    // Any result but kOk leaves the grids as they are, though the edit committed above stays
    // stored.
    if (file.ImportDisplayTexts(this, header) != CDispCustomDataFile::kOk) {
        return;
    }
    // Needs the header from the import, so it runs after it, and before the redraw so that the
    // grids show the completed texts.
    CMemory::Instance().FillMissingDisplayTexts(header);
    DrawCurrentTexts();
    MakeFirstRowsCurrent();
}

bool CDispCustomView::OnCommand(int id, int notification) {
    // Of the cell edits' notifications only the loss of focus has an effect; the others end here
    // and do not reach the base class.
    for (int table = 0; table < kTableCount; ++table) {
        if (id == kCellEdits[static_cast<std::size_t>(table)]) {
            if (notification == ctlnotify::kEditKillFocus) {
                Commit(table);
            }
            return true;
        }
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    switch (id) {
        case kDefaultButton:
            OnDefault();
            return true;
        case kOpenButton:
            OnOpen();
            return true;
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

// For the changing notification the value is the table being left, for the change notification the
// one being entered.
bool CDispCustomView::OnNotify(int id, int code, int value) {
    if (id == kTabControl && code == ctlnotify::kTabSelChanging) {
        // The tab control takes the focus, which commits an open editor, before the page goes.
        tabs_->setFocus();
        if (CMyFlexGrid* grid = Grid(value)) {
            grid->hide();
        }
        // Otherwise OnActivateView could give the focus to a grid that is now hidden.
        activeGrid_ = -1;
        return true;
    }
    if (id == kTabControl && code == ctlnotify::kTabSelChange) {
        for (int table = 0; table < kTableCount; ++table) {
            Grid(table)->setVisible(table == value);
        }
        return true;
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CDispCustomView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                            std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        // Only the texts are redrawn; unlike after Default and Open, the current rows and the
        // scroll positions stay.
        DrawCurrentTexts();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

// ---- Keys and activation.

bool CDispCustomView::OnGridKey(int table, QKeyEvent& key) {
    // True means the key is used up, false leaves it to the grid.
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *Grid(table);
    // Tested before the switch, which would leave Tab to the grid instead of changing the table.
    if (key.modifiers().testFlag(Qt::ControlModifier) &&
        (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)) {
        return OnFormKey(&grid, key);
    }
    if (grid.GetCurCol() != kCurrentColumn) {
        return true;
    }
    const int lastRow = grid.GetRowCount() - 1;
    switch (key.key()) {
        // Opens the edit empty, so leaving it stores an empty text unless Escape is pressed.
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            OpenEditor(table, true);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OpenEditor(table, false);
            return true;
        case Qt::Key_PageUp:
            grid.PageUp();
            return true;
        case Qt::Key_PageDown:
            grid.PageDown();
            return true;
        case Qt::Key_End:
        case Qt::Key_Home:
            grid.SetCurRow(key.key() == Qt::Key_End ? lastRow : 1);
            grid.ScrollRowIntoView(grid.GetCurRow());
            return true;
        // Only one column can be current, so Left and Right step through the rows instead. With 16
        // rows, Left on row 1 stays on 1 and Right on row 16 stays on 16.
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int step = key.key() == Qt::Key_Left ? -1 : 1;
            grid.SetCurRow(std::clamp(grid.GetCurRow() + step, 1, lastRow));
            grid.ScrollRowIntoView(grid.GetCurRow());
            return true;
        }
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        default:
            break;
    }
    CInputChar* edit = CellEdit(table);
    // Keys that produce no text, such as Shift alone, and characters the edit would not take do
    // not open it.
    if (key.text().isEmpty() || edit->IsKeyAccepted(key) == 0) {
        return true;
    }
    OpenEditor(table, false);
    // The edit is still hidden when OpenEditor refused; the key is then dropped. Otherwise the
    // typed character replaces the old text.
    if (edit->isVisible()) {
        edit->clear();
        // Posted and not sent, so the edit handles the key only after this key press is finished.
        // Qt's event queue takes ownership of the event and deletes it, which is why it is created
        // with new.
        QCoreApplication::postEvent(
            edit, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    }
    return true;
}

bool CDispCustomView::OnEditorKey(int table, QKeyEvent& key) {
    CMyFlexGrid& grid = *Grid(table);
    CInputChar* edit = CellEdit(table);
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            focusNextPrevChild(key.key() == Qt::Key_Tab);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The focus goes first, so that the edited row is committed before the next one
            // becomes current. On the last row the cursor stays where it is.
            grid.SetFocus();
            if (grid.GetCurRow() < grid.GetRowCount() - 1) {
                grid.SetCurRow(grid.GetCurRow() + 1);
                grid.ScrollRowIntoView(grid.GetCurRow());
            }
            return true;
        }
        case Qt::Key_Escape:
            // Escape ends in a commit as well. It undoes the typing by putting back the text kept
            // at opening, which is then stored again.
            edit->setText(Cp932::ToUnicode(keptTexts_[static_cast<std::size_t>(table)]));
            grid.SetFocus();
            return true;
        case Qt::Key_F1:
            grid.SetFocus();
            return true;
        default:
            return false;
    }
}

bool CDispCustomView::OnFormKey(QWidget* control, QKeyEvent& key) {
    const bool controlHeld = key.modifiers().testFlag(Qt::ControlModifier);
    if ((key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) && controlHeld) {
        // Qt usually reports Shift+Tab as Key_Backtab, so either that key or a held Shift counts
        // as backwards.
        const bool backwards =
            key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
        // The tab bar takes the focus before the index changes, so an open edit is committed while
        // its page is still shown.
        tabs_->setFocus();
        tabs_->setCurrentIndex(
            CInitCtrl::CycleIndex(CurrentTable(), kTableCount, backwards ? 1 : 0));
        return true;
    }
    if (!IsEnter(key.key())) {
        return false;
    }
    const int id = GetControlId(control);
    // Enter on a button is left to the button; on the tab bar it moves to the next control, as Tab
    // does.
    if (id == kCloseButton || id == kHelpButton || id == kOpenButton || id == kDefaultButton) {
        return false;
    }
    focusNextChild();
    return true;
}

bool CDispCustomView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        // Ctrl+Tab skips OnEditorKey, which would treat it as a plain Tab, and reaches OnFormKey
        // from an open edit too.
        const bool controlTab = (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
                                key.modifiers().testFlag(Qt::ControlModifier);
        for (int table = 0; table < kTableCount && !controlTab; ++table) {
            if (watched == CellEdit(table)) {
                return OnEditorKey(table, key);
            }
        }
        if (OnFormKey(qobject_cast<QWidget*>(watched), key)) {
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

void CDispCustomView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    grid_screen::WatchFrameActivation(*this, activationWatched_, [this] { OnActivateView(); });
}

void CDispCustomView::OnActivateView() {
    CCommonWindow::ResetMessageBoxFlag(this);
    // The focus on the form itself means that none of its controls has it; the grid last edited
    // then gets it back. activeGrid_ is -1 before the first edit and after a tab change.
    if (QApplication::focusWidget() == this && activeGrid_ >= 0) {
        Grid(activeGrid_)->SetFocus();
    }
}
