/*
 * Copies zones between the radio image, shown in the data grid, and the slots held by CMerge,
 * shown in the source grid. The map grid between them takes the numbers that steer the copy: put
 * mode has a row per image zone and writes into the image, take mode has a row per slot and fills
 * the slots. Typed numbers go to CMerge and are drawn back from there, so an open edit must be
 * committed before the mode changes or a copy starts. Rows can also be copied, pasted and deleted
 * in whichever zone grid has the focus.
 */
#include "views/zones/ZnMergeView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <string>

#include "core/Language.h"
#include "core/Message.h"
#include "core/SettingItemDesc.h"
#include "core/ViewNotifier.h"
#include "files/Merge.h"
#include "model/LuZoneManage.h"
#include "model/RadioModel.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "rules/zones/ZnMergeCopy.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/ScreenHost.h"
#include "views/zones/GridScreenHelpers.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kTitleText = 10027019;
constexpr int kChangeText = 10002025;
constexpr int kCopyText = 10002024;
constexpr int kDataLabelText = 10038001;
constexpr int kSourceLabelText = 10038002;
constexpr int kMapTitleText = 10038511;
constexpr int kPutTitleText = 10038004;
constexpr int kTakeTitleText = 10038003;

constexpr int kNoZoneText = 10038501;
constexpr int kTrunkZoneText = 10038502;
constexpr int kConvZoneText = 10038509;
constexpr int kLuZoneText = 10038507;

// Column 0 holds the fixed row numbers, so the type and name columns are 1 and 2.
constexpr std::array<GridColumnDesc, 3> kZoneColumns{{
    {10038510, 63, 4, CMyFlexGrid::kFontDefault},
    {10030002, 80, 2, CMyFlexGrid::kFontDefault},
    {10032002, 125, 2, CMyFlexGrid::kFontGothic},
}};
constexpr std::array<GridColumnDesc, 2> kMapColumns{{
    {kMapTitleText, 120, 4, CMyFlexGrid::kFontDefault},
    {kPutTitleText, 110, 4, CMyFlexGrid::kFontDefault},
}};

constexpr int kZoneCount = CMerge::kZoneCount;
constexpr int kSlotCount = CMerge::kSlotCount;
constexpr int kTypeColumn = 1;
constexpr int kNameColumn = 2;
constexpr int kMapColumn = 1;
constexpr int kZoneNameField = 0;
// The grids show this many data rows at a time.
constexpr int kShownRows = 20;
// Width offered to a grid before FitWindow settles its size.
constexpr int kGridRoomWidth = 1000;
// Digits the map editor takes: up to 99 in put mode and up to 999 in take mode.
constexpr int kPutNumberLength = 2;
constexpr int kTakeNumberLength = 3;
// These tell ShowGridMenu whether the mouse or the menu key opened the menu.
constexpr int kRightButtonTrigger = 2;
constexpr int kMenuKeyTrigger = 93;

// This one instance serves all zone kinds here, trunk and conventional zones included.
CLuZoneManage& Zones() {
    return CLuZoneManage::Instance();
}

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CZnMergeView::CZnMergeView() {
    setObjectName(QStringLiteral("CZnMergeView"));
    BuildForm();
    // Whoever emits this signal gets the data grid redrawn. Qt ends the connection when the view
    // is destroyed.
    connect(&CViewNotifier::Instance(), &CViewNotifier::ZnMergeViewRefresh, this,
            &CZnMergeView::DrawDataGrid);
}

CZnMergeView::~CZnMergeView() {
    // AfterImageZonesChanged sets the flag when it closes the Zone Information screen. Asking for
    // it here brings that screen back only when this one goes, not while zones are still being
    // changed.
    if (reopenZoneInfo_) {
        CRadioModel::PostOpenZoneInformation();
    }
}

CMyFlexGrid* CZnMergeView::Grid(int id) const {
    return GetItem<CMyFlexGrid>(id);
}

// ---- Building the form.

CMyFlexGrid* CZnMergeView::MakeGrid(int id) {
    auto* grid = new CMyFlexGrid(this);
    AddControl(id, grid);
    return grid;
}

void CZnMergeView::BuildForm() {
    // The grids have to exist before the handlers below are attached to them.
    dataGrid_ = MakeGrid(kDataGrid);
    mapGrid_ = MakeGrid(kMapGrid);
    sourceGrid_ = MakeGrid(kSourceGrid);
    // Both zone grids share the same handlers, which are told the grid they act for.
    for (CMyFlexGrid* grid : {dataGrid_.data(), sourceGrid_.data()}) {
        grid->SetKeyHandler([this, grid](QKeyEvent& key) { return OnZoneGridKey(*grid, key); });
        connect(grid, &CMSFlexGrid::MouseDown, this,
                [this, grid](short button, short, int, int) { OnZoneGridMouseDown(*grid, button); });
    }
    mapGrid_->SetKeyHandler([this](QKeyEvent& key) { return OnMapGridKey(key); });
    connect(mapGrid_, &CMSFlexGrid::MouseDown, this, [this](short button, short, int, int) {
        // Only a left click on a data row of the number column opens the editor; row 0 is the
        // title row.
        if (button == Qt::LeftButton && mapGrid_->GetMouseRow() > 0 &&
            mapGrid_->GetMouseCol() == kMapColumn) {
            // BeginMapEdit works on the current cell, so the clicked cell is made current first.
            mapGrid_->SetCurRow(mapGrid_->GetMouseRow());
            mapGrid_->SetCurCol(kMapColumn);
            BeginMapEdit();
        }
    });
    mapEdit_ = new CInputChar(this);
    AddControl(kMapEdit, mapEdit_);
    mapEdit_->hide();
    // Lets eventFilter pass the editor's keys to OnMapEditKey before the editor itself sees them.
    mapEdit_->installEventFilter(this);

    auto* grids = new QGridLayout;
    const auto addLabel = [this, grids](int id, int column) {
        auto* label = new QLabel(this);
        AddControl(id, label);
        grids->addWidget(label, 0, column);
    };
    addLabel(kDataLabel, 0);
    addLabel(kSourceLabel, 2);
    grids->addWidget(dataGrid_, 1, 0, Qt::AlignTop);
    grids->addWidget(mapGrid_, 1, 1, Qt::AlignTop);
    grids->addWidget(sourceGrid_, 1, 2, Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    for (const int id : {kChangeButton, kCopyButton, kHelpButton, kCloseButton}) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
        // The buttons are watched too, so that F1 and Ctrl+Tab are handled while one of them has
        // the focus.
        button->installEventFilter(this);
        // The stretch keeps Change and Copy at the left and pushes Help and Close to the right.
        if (id == kCopyButton) {
            buttons->addStretch(1);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids);
    layout->addLayout(buttons);
    // The form takes the size its contents ask for, so a grid that changes size changes the form,
    // and FitToForm then adapts the frame.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Expects the font and the columns to be set already, since it measures row heights and fits the
// width to the columns. The row count includes the title row.
void CZnMergeView::SetUpZoneGrid(CMyFlexGrid& grid, int rows) {
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);
    // Room for the border on both sides, the title row and 20 data rows. With a border of 1 pixel
    // and rows of 20 pixels that is 2 + 20 + 400 = 422. Rows beyond that are reached by scrolling.
    const int height = 2 * grid.frameWidth() + grid.TwipsToPixelsY(grid.GetRowHeight(0)) +
                       kShownRows * grid.TwipsToPixelsY(grid.GetRowHeight(1));
    grid.MoveWindow(0, 0, kGridRoomWidth, height, false);
    grid.UpdatePageRows(0);
    grid.FitWindow();
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
    grid.SetCurRow(1);
    grid.SetCurCol(1);
}

// The order matters: fonts first, then columns, then the grid setup that measures both, and the
// frame fitted last when all sizes are final.
void CZnMergeView::OnInitialUpdate() {
    mode_ = kPutMode;
    setWindowTitle(CLanguage::Instance().GetUiText(kTitleText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    for (CMyFlexGrid* grid : {dataGrid_.data(), mapGrid_.data(), sourceGrid_.data()}) {
        init.SetGridFont(grid);
    }
    init.SetHelpCloseTexts(*this);
    SetItemText(kChangeButton, Text(kChangeText));
    SetItemText(kCopyButton, Text(kCopyText));
    SetItemText(kDataLabel, Text(kDataLabelText));
    SetItemText(kSourceLabel, Text(kSourceLabelText));
    for (CMyFlexGrid* grid : {dataGrid_.data(), sourceGrid_.data()}) {
        grid->SetColCount(static_cast<int>(kZoneColumns.size()));
        init.SetGridColumns(grid, kZoneColumns, 0);
    }
    SetUpZoneGrid(*dataGrid_, kZoneCount + 1);
    SetUpZoneGrid(*sourceGrid_, kSlotCount + 1);
    SetMapMode(mode_);
    mapGrid_->SetFocus();
    DrawDataGrid();
    DrawSourceGrid();
    CFrameFit::FitToForm(this);
}

// ---- Drawing.

void CZnMergeView::DrawDataRow(int zone) {
    // Both texts start empty and both cells are always written, so a zone that has gone loses its
    // old name on the screen.
    std::string type;
    std::string name;
    CLuZoneManage& zones = Zones();
    // Each kind has its own getter for the name, which is field 0 in all three.
    switch (zones.GetZoneKind(zone)) {
        case CZoneManage::kKindTrunk:
            type = Text(kTrunkZoneText);
            zones.GetTrunkZoneFieldText(zone, kZoneNameField, name);
            break;
        case CZoneManage::kKindConv:
            type = Text(kConvZoneText);
            zones.GetConvZoneFieldText(zone, kZoneNameField, name);
            break;
        case CZoneManage::kKindLu:
            type = Text(kLuZoneText);
            zones.GetZoneFieldText(zone, kZoneNameField, name);
            break;
        default:
            type = Text(kNoZoneText);
            break;
    }
    // Row 0 is the title row, so zone 0 is drawn in row 1.
    dataGrid_->SetCellText(zone + 1, kTypeColumn, type);
    dataGrid_->SetCellText(zone + 1, kNameColumn, name);
}

void CZnMergeView::DrawDataGrid() {
    for (int zone = 0; zone < kZoneCount; ++zone) {
        DrawDataRow(zone);
    }
}

void CZnMergeView::RefreshZoneName(int zone) {
    // A zone outside the grid is ignored, so callers need not check the number.
    if (zone >= 0 && zone < kZoneCount) {
        DrawDataRow(zone);
    }
}

void CZnMergeView::DrawSourceGrid() {
    const CMerge& merge = CMerge::Instance();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (const int column : {kTypeColumn, kNameColumn}) {
            std::string text;
            // CMerge counts a slot's texts from 0: column 1 asks for text 0, the type, and column
            // 2 for text 1, the name.
            merge.GetSlotText(slot, column - 1, text);
            sourceGrid_->SetCellText(slot + 1, column, text);
        }
    }
}

void CZnMergeView::DrawMapRow(int row) {
    std::string text;
    // The text comes from CMerge and not from the editor, so the cell shows the number as it was
    // stored. Row 1 is entry 0 of the map for the current mode.
    CMerge::Instance().GetZoneNumberText(row - 1, mode_, text);
    mapGrid_->SetCellText(row, kMapColumn, text);
}

// Rebuilds the map grid for one direction of copying. An open edit must be committed before this
// is called, because CommitMapEdit stores into the map that mode_ names.
void CZnMergeView::SetMapMode(int mode) {
    mode_ = mode;
    CMyFlexGrid& grid = *mapGrid_;
    // Take mode needs a row for each slot and put mode a row for each zone, with one more for the
    // titles.
    const int rows = (mode_ == kTakeMode ? kSlotCount : kZoneCount) + 1;
    grid.SetColCount(static_cast<int>(kMapColumns.size()));
    // The columns before the fit: a later width change refits the grid to where it was set up.
    CInitCtrl::Instance().SetGridColumns(&grid, kMapColumns, 0);
    SetUpZoneGrid(grid, rows);
    // Overwrites the put title that kMapColumns gave this column, since it depends on the mode.
    grid.SetCellText(0, kMapColumn, Text(mode_ == kTakeMode ? kTakeTitleText : kPutTitleText));
    CInitCtrl::Instance().InitEdit(mapEdit_, CInputChar::kTypeDigits,
                                   mode_ == kTakeMode ? kTakeNumberLength : kPutNumberLength,
                                   nullptr, CMyFlexGrid::kFontDefault);
    // All rows are redrawn because the cells would otherwise keep the numbers of the other mode.
    for (int row = 1; row < rows; ++row) {
        DrawMapRow(row);
    }
    grid.SetCurRow(1);
    grid.SetTopRow(1);
}

// ---- Activation and messages.

void CZnMergeView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    // The control that had the focus gets it back when the screen is active again.
    grid_screen::WatchFrameActivation(
        *this, activationWatched_, [this] { OnActivateView(); },
        [this] {
            // The focus is remembered only while it is inside this view, so a focus that has
            // already moved to another screen does not replace it.
            if (isAncestorOf(QApplication::focusWidget())) {
                lastFocus_ = QApplication::focusWidget();
            }
        });
}

void CZnMergeView::OnActivateView() {
    // Zones may have been edited on other screens in the meantime, so the data grid is redrawn at
    // each activation.
    DrawDataGrid();
    QWidget* focus = lastFocus_.data();
    // The map editor is an overlay that belongs to a cell, so the focus goes to its grid instead.
    // The same grid is the default when nothing was remembered.
    if (focus == mapEdit_.data() || focus == nullptr) {
        mapGrid_->SetFocus();
    } else if (auto* grid = qobject_cast<CMyFlexGrid*>(focus)) {
        grid->SetFocus();
    }
    CCommonWindow::ResetMessageBoxFlag(this);
}

std::intptr_t CZnMergeView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                         std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        DrawDataGrid();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

// ---- Commands.

bool CZnMergeView::OnCmdMsg(int command) {
    // On this screen kZoneUp starts the copy by map numbers, the same as the copy button.
    switch (command) {
        case cmd::kZoneUp:
            CopyByMaps();
            return true;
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

bool CZnMergeView::OnUpdateCmdUI(CCmdUI& state) {
    switch (state.Id()) {
        case cmd::kZoneUp:
        case cmd::kCopy:
        case cmd::kPaste:
        case cmd::kGridDelete:
            // The commands stay enabled throughout, and the handlers do nothing by themselves when
            // no zone grid has the focus, the paste buffer is not valid or no rows are selected.
            state.Enable(true);
            return true;
        default:
            return false;
    }
}

bool CZnMergeView::OnCommand(int id, int notification) {
    if (id == kMapEdit) {
        // Leaving the editor by any route, a click elsewhere included, stores the number.
        if (notification == ctlnotify::kEditKillFocus) {
            CommitMapEdit();
        }
        return true;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    switch (id) {
        case kChangeButton:
            // Must come before the mode changes, or the typed number would be stored in the map of
            // the other mode.
            CommitPendingMapEdit();
            SetMapMode(mode_ == kPutMode ? kTakeMode : kPutMode);
            CFrameFit::FitToForm(this);
            return true;
        case kCopyButton:
            CopyByMaps();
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

// ---- The map editor.

bool CZnMergeView::BeginMapEdit() {
    // Refuses the title row and any column but the number column. Callers use the result to decide
    // whether the key or click still needs other handling.
    const int row = mapGrid_->GetCurRow();
    if (row < 1 || mapGrid_->GetCurCol() != kMapColumn) {
        return false;
    }
    // The row is kept apart from the grid's current row, which can move to another cell before the
    // edit is committed.
    editRow_ = row;
    std::string text;
    CMerge::Instance().GetZoneNumberText(row - 1, mode_, text);
    mapGrid_->EditCell(mapEdit_, text, true);
    return true;
}

void CZnMergeView::CommitMapEdit() {
    // Hiding the editor takes its focus away, which reports a focus loss and leads back here;
    // committing_ stops that second pass. The visibility test makes a call without an open edit do
    // nothing.
    if (committing_ || !mapEdit_->isVisible() || editRow_ < 1) {
        return;
    }
    committing_ = true;
    // An edit in row 5 is stored as entry 4.
    CMerge::Instance().SetZoneNumberText(Cp932::FromUnicode(mapEdit_->text()), editRow_ - 1, mode_);
    mapGrid_->HideOverlay(mapEdit_, true);
    DrawMapRow(editRow_);
    committing_ = false;
}

void CZnMergeView::CommitPendingMapEdit() {
    // Moving the focus normally commits through the focus loss. The direct call after it covers an
    // editor that is still open, for example one that was visible without the focus.
    if (mapEdit_->hasFocus()) {
        mapGrid_->SetFocus();
    }
    CommitMapEdit();
}

bool CZnMergeView::OnMapGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    const int code = key.key();
    // Ctrl+Tab is swallowed here so that the grid does not act on it.
    if (code == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
        return true;
    }
    if (code == Qt::Key_F1) {
        CCommonWindow::HtmlHelp(this, 0, 0);
        return true;
    }
    if (IsEnter(code)) {
        if (!BeginMapEdit()) {
            mapGrid_->AdvanceCell(1);
        }
        return true;
    }
    if (code == Qt::Key_Backspace || code == Qt::Key_Delete) {
        // Opens the cell with an empty editor. The stored number changes only when the edit is
        // committed.
        if (BeginMapEdit()) {
            mapEdit_->clear();
        }
        return true;
    }
    // Keys without text, such as the arrows, and characters the editor would not accept stay with
    // the grid.
    if (key.text().isEmpty() || mapEdit_->IsKeyAccepted(key) == 0) {
        return false;
    }
    if (BeginMapEdit()) {
        // The key that opened the editor is also its first character, so a copy is sent on to it.
        // Qt deletes a posted event itself, which is why a new one is made and the original is not
        // passed.
        QCoreApplication::postEvent(
            mapEdit_, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    }
    return true;
}

bool CZnMergeView::OnMapEditKey(QKeyEvent& key) {
    if (!IsEnter(key.key())) {
        return grid_screen::HandleEditorKey(*mapGrid_, mapEdit_, key);
    }
    // The focus moves first, so the number is committed before the grid advances to the next cell.
    mapGrid_->SetFocus();
    mapGrid_->AdvanceCell(1);
    return true;
}

bool CZnMergeView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == mapEdit_.data()) {
            return OnMapEditKey(key);
        }
        // Reached for the watched buttons, as the map editor's keys have already been dealt with
        // above.
        if (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
            return true;
        }
        if (key.key() == Qt::Key_F1) {
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

// ---- Zone rows.

void CZnMergeView::OnZoneGridMouseDown(CMyFlexGrid& grid, int button) {
    if (button == Qt::RightButton) {
        if (ScreenHost* host = ScreenHost::Instance()) {
            // The grid needs the focus before the menu opens, because copy, paste and delete act
            // on the grid that has it.
            grid.SetFocus();
            host->ShowGridMenu(this, grid, kRightButtonTrigger, CZnMergeCopy::Instance().IsValid(),
                               false);
        }
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    grid.ReleaseMouseOnDataCell();
    // A click on the row numbers in column 0 selects whole rows, and a click anywhere else ends
    // that. DeleteRows works only in row selection.
    grid.SetRowSelectMode(grid.GetMouseCol() == 0);
    // A click on the title row leaves the current row where it was.
    if (grid.GetMouseRow() > 0) {
        grid.SetCurRow(grid.GetMouseRow());
    }
    grid.SetFocus();
}

bool CZnMergeView::OnZoneGridKey(CMyFlexGrid& grid, QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    const int code = key.key();
    switch (code) {
        case Qt::Key_Tab:
            return key.modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            // The selection mode is updated first, and false then lets the grid make the move
            // itself.
            grid.UpdateRowSelectOnKey(code);
            return false;
        case Qt::Key_Delete:
            // Delete is consumed in either case but clears zones only when whole rows are
            // selected, so a stray press on a single cell changes nothing.
            if (grid.GetRowSelectMode() == 1) {
                DeleteRows();
                grid.SetFocus();
            }
            return true;
        case Qt::Key_Menu:
            if (ScreenHost* host = ScreenHost::Instance()) {
                host->ShowGridMenu(this, grid, kMenuKeyTrigger, CZnMergeCopy::Instance().IsValid(),
                                   false);
            }
            return true;
        default:
            return false;
    }
}

// Gives nullptr while the map grid, its editor or a button has the focus, and the row commands
// then do nothing.
CMyFlexGrid* CZnMergeView::FocusedZoneGrid() const {
    for (CMyFlexGrid* grid : {dataGrid_.data(), sourceGrid_.data()}) {
        if (grid->hasFocus()) {
            return grid;
        }
    }
    return nullptr;
}

bool CZnMergeView::ConfirmMerge() {
    // The second button, Cancel, is the default, so pressing Enter at once does not go ahead with
    // the merge.
    return CMessage::Instance().ShowWarningText(this, Text(kMergeWarningText), 0,
                                                msgbox::kOkCancel | msgbox::kDefaultButton2) ==
           msgbox::kIdOk;
}

// Runs after each change to the image's zones. An open Zone Information screen is closed, as its
// rows may no longer match the image, and the flag makes the destructor ask for it again. The list
// notice goes out last, when that screen has been told to close.
void CZnMergeView::AfterImageZonesChanged() {
    DrawDataGrid();
    const ScreenHost* host = ScreenHost::Instance();
    if (auto* zoneInfo = host != nullptr ? host->FindView<CZnInfoView>() : nullptr) {
        if (QWidget* zoneInfoFrame = zoneInfo->Frame()) {
            zoneInfoFrame->close();
            reopenZoneInfo_ = true;
        }
    }
    Zones().NotifyZoneListChanged();
}

namespace {

// Only the two limits bring up a message; any other result passes in silence.
void ShowMergeResult(int result) {
    if (result == CMerge::kCopyTotalLimit) {
        CZoneManage::ShowTotalLimitMessage(nullptr);
    } else if (result == CMerge::kCopyNoRoom) {
        CZoneManage::ShowNoSpaceMessage(nullptr);
    }
}

}  // namespace

void CZnMergeView::CopyByMaps() {
    // A number still being typed is stored first, so it takes part in this copy.
    CommitPendingMapEdit();
    CMerge& merge = CMerge::Instance();
    // Taking zones only reads the image, so there is no question to ask and just the source grid
    // is redrawn.
    if (mode_ == kTakeMode) {
        merge.CopyFromImage();
        DrawSourceGrid();
        return;
    }
    // The warning is shown only if conventional or trunk zones are among those assigned. Cancel
    // leaves the image untouched.
    if (merge.HasConvOrTrunkAssigned() && !ConfirmMerge()) {
        return;
    }
    ShowMergeResult(merge.CopyToImage());
    AfterImageZonesChanged();
}

void CZnMergeView::CopyRows() {
    CMyFlexGrid* grid = FocusedZoneGrid();
    if (grid == nullptr) {
        return;
    }
    // The rows go on as grid rows, where the first data row is 1, and are not turned into zone
    // indexes as the map methods do.
    const auto [first, last] = grid->GetSelectedRows();
    if (grid == dataGrid_.data()) {
        CZnMergeCopy::Instance().CopyZones(first, last);
    } else {
        CZnMergeCopy::Instance().CopyStoreZones(first, last);
    }
}

void CZnMergeView::PasteRows() {
    CMyFlexGrid* grid = FocusedZoneGrid();
    CZnMergeCopy& buffer = CZnMergeCopy::Instance();
    if (grid == nullptr || !buffer.IsValid()) {
        return;
    }
    // With whole rows selected the paste starts at the first of them, otherwise at the current
    // row.
    const int destination =
        grid->GetRowSelectMode() == 1 ? grid->GetSelectedRows().first : grid->GetCurRow();
    if (grid == sourceGrid_.data()) {
        // A result of 0 means there was no room. The grid is redrawn in either case, so it shows
        // what the slots hold now.
        if (buffer.PasteStoreZones(destination) == 0) {
            CZoneManage::ShowNoSpaceMessage(nullptr);
        }
        DrawSourceGrid();
        return;
    }
    if (buffer.HasConvOrTrunkZones() && !ConfirmMerge()) {
        return;
    }
    // The result is reported first, and the screens are then brought up to date whatever it was.
    ShowMergeResult(buffer.PasteZones(destination));
    AfterImageZonesChanged();
}

void CZnMergeView::DeleteRows() {
    CMyFlexGrid* grid = FocusedZoneGrid();
    // Checked again here because the delete command can arrive without going through
    // OnZoneGridKey.
    if (grid == nullptr || grid->GetRowSelectMode() != 1) {
        return;
    }
    const auto [first, last] = grid->GetSelectedRows();
    // Deleting slots changes only what CMerge holds, so the Zone Information screen can stay open.
    // Deleting image zones needs the full update below.
    if (grid == sourceGrid_.data()) {
        CMerge::Instance().DeleteZones(first, last);
        DrawSourceGrid();
        return;
    }
    CZnMergeCopy::ResetZones(first, last);
    AfterImageZonesChanged();
}
