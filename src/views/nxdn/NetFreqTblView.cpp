#include "views/nxdn/NetFreqTblView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <string>

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "core/Language.h"
#include "core/RowCopyBuffer.h"
#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "views/nxdn/NetAutoSettingDlg.h"
#include "views/nxdn/NetChEditView.h"
#include "views/zones/FitFrameToForm.h"
#include "views/zones/GridScreenHelpers.h"

namespace {

constexpr int kAutoSettingText = 10002030;
constexpr int kFrequencyEditText = 10002042;
constexpr int kFrequencyLength = 10;
constexpr int kShownRows = 16;
constexpr int kRightButtonTrigger = 2;
constexpr int kMenuKeyTrigger = 93;
constexpr int kHelpCommand = 15;

constexpr int kScreenTopic = 0x3A000;
constexpr int kAutoSettingTopic = 0x3A004;
constexpr int kFrequencyEditTopic = 0x3A005;
constexpr std::array<int, 3> kColumnTopics{0x3A001, 0x3A002, 0x3A003};

constexpr int kAlignCenter = 4;
constexpr int kAlignRight = 8;
constexpr std::array<GridColumnDesc, 4> kColumns{{
    {10134008, 55, kAlignCenter, CMyFlexGrid::kFontDefault},
    {10033006, 150, kAlignRight, CMyFlexGrid::kFontDefault},
    {10033007, 150, kAlignRight, CMyFlexGrid::kFontDefault},
    {10134007, 120, kAlignCenter, CMyFlexGrid::kFontDefault},
}};

constexpr int kLastRow = CNetFreqTblViewRules::kEntryCount;
constexpr int kLastColumn = CNetFreqTblViewRules::kSpacingColumn;

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

CNetChEditView* OpenChannelEditView() {
    const CMainFrame* frame = CMainFrame::Instance();
    return frame != nullptr ? frame->FindView<CNetChEditView>() : nullptr;
}

}  // namespace

CNetFreqTblView::CNetFreqTblView() {
    setObjectName(QStringLiteral("CNetFreqTblView"));
    grid_ = new CMyFlexGrid(this);
    AddControl(kGrid, grid_);
    grid_->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
    connect(grid_, &CMSFlexGrid::MouseDown, this,
            [this](short button, short, int, int) { OnMouseDown(button); });
    connect(grid_, &CMSFlexGrid::RowColChange, this, [this] { OnRowColChange(); });
    connect(grid_, &CMSFlexGrid::DblClick, this, [this] { OnDblClick(); });
    edit_ = new CInputChar(this);
    AddControl(kFrequencyEdit, edit_);
    edit_->hide();
    edit_->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    for (const int id : {kAutoSettingButton, kFrequencyEditButton}) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    for (const int id : {kHelpButton, kCloseButton}) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
    }
    for (const int id : {kAutoSettingButton, kFrequencyEditButton, kHelpButton, kCloseButton}) {
        GetDlgItem(id)->installEventFilter(this);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Closing the table takes the channel edit screen with it, once the frame's close is over.
CNetFreqTblView::~CNetFreqTblView() {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &CNetFreqTblView::CloseChannelEdit,
                              Qt::QueuedConnection);
}

CMyFlexGrid* CNetFreqTblView::Grid() const {
    return grid_.data();
}

void CNetFreqTblView::SetUpGrid() {
    CMyFlexGrid& grid = *grid_;
    grid.SetRowCount(kEntryCount + 1);
    grid.SetColCount(static_cast<int>(kColumns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(&grid, kColumns, 0);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);
    grid.UpdatePageRows(kShownRows);
    grid.FitWindow();
    grid.SetDefaultGridLineColor();
    grid.SetArrowWrap(false);
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
    grid.SetCurRow(1);
    grid.SetCurCol(kReceiveColumn);
}

void CNetFreqTblView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetGridFont(grid_);
    init.SetHelpCloseTexts(*this);
    SetItemText(kAutoSettingButton, CLanguage::Instance().GetText(kAutoSettingText));
    SetItemText(kFrequencyEditButton, CLanguage::Instance().GetText(kFrequencyEditText));
    // Without a table there is nothing to fill.
    EnableItem(kAutoSettingButton, HasTable());
    SetUpGrid();
    LoadGrid();
    grid_->SetFocus();
    FitFrameToForm(*this);
}

void CNetFreqTblView::LoadRow(int n) {
    for (int column = kReceiveColumn; column <= kSpacingColumn; ++column) {
        std::string text;
        GetEntryText(n, column, &text);
        grid_->SetCellText(n + 1, column, text);
    }
}

void CNetFreqTblView::LoadGrid() {
    for (int n = 0; n < kEntryCount; ++n) {
        LoadRow(n);
    }
}

void CNetFreqTblView::SelectEntry(int n) {
    if (n < 0 || n >= kEntryCount) {
        return;
    }
    current_ = n;
    followingRow_ = true;
    grid_->SetCurRow(n + 1);
    followingRow_ = false;
    grid_->ScrollRowIntoView(n + 1);
    LoadGrid();
}

// ---- Messages, activation, help.

std::intptr_t CNetFreqTblView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                            std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        SelectEntry(wParam > 0 && wParam < kEntryCount ? static_cast<int>(wParam) : current_);
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

void CNetFreqTblView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    grid_screen::WatchFrameActivation(*this, activationWatched_, [this] { OnActivateView(); });
}

void CNetFreqTblView::OnActivateView() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const QWidget* focus = QApplication::focusWidget();
    if (focus == this || focus == edit_.data()) {
        grid_->SetFocus();
    }
}

int CNetFreqTblView::GetHelpTopic() const {
    const int id = GetControlId(QApplication::focusWidget());
    if (id == kAutoSettingButton) {
        return kAutoSettingTopic;
    }
    if (id == kFrequencyEditButton) {
        return kFrequencyEditTopic;
    }
    const int column = grid_->GetCurCol();
    if ((id == kGrid || id == kFrequencyEdit) && column >= kReceiveColumn &&
        column <= kSpacingColumn) {
        return kColumnTopics[static_cast<std::size_t>(column - 1)];
    }
    return kScreenTopic;
}

void CNetFreqTblView::ShowHelp(int topic) {
    CCommonWindow::HtmlHelp(this, topic, kHelpCommand);
}

bool CNetFreqTblView::OnCommand(int id, int notification) {
    if (id == kFrequencyEdit) {
        if (notification == ctlnotify::kEditKillFocus) {
            Commit();
        }
        return true;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    switch (id) {
        case kAutoSettingButton:
            RunAutoSetting();
            return true;
        case kFrequencyEditButton:
            OpenChannelEdit();
            return true;
        case kHelpButton:
            ShowHelp(kScreenTopic);
            return true;
        case kCloseButton:
            CloseFrame();
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

bool CNetFreqTblView::OnCmdMsg(int command) {
    switch (command) {
        case cmd::kGridDelete:
            DeleteRows();
            return true;
        case kAutoSettingCommand:
            if (HasTable()) {
                RunAutoSetting();
            }
            return true;
        case kFrequencyEditCommand:
            OpenChannelEdit();
            return true;
        default:
            return false;
    }
}

bool CNetFreqTblView::OnUpdateCmdUI(CCmdUI& state) {
    switch (state.Id()) {
        case cmd::kGridDelete:
        case kFrequencyEditCommand:
            state.Enable(true);
            return true;
        case kAutoSettingCommand:
            state.Enable(HasTable());
            return true;
        case cmd::kCopy:
        case cmd::kPaste:
            state.Enable(false);
            return true;
        default:
            return false;
    }
}

// ---- Editing: the grid edits the receive frequency only.

bool CNetFreqTblView::BeginEdit(bool empty) {
    CMyFlexGrid& grid = *grid_;
    const int row = grid.GetCurRow();
    // Without a table there is nothing to edit.
    if (row < 1 || !HasTable()) {
        return false;
    }
    grid.SetRowSelectMode(false);
    current_ = row - 1;
    grid.SetCurCol(kReceiveColumn);
    CInitCtrl::Instance().InitEdit(edit_, CInputChar::kTypeDecimal, kFrequencyLength, nullptr,
                                   CMyFlexGrid::kFontDefault);
    std::string text;
    if (!empty) {
        GetEntryText(current_, kReceiveColumn, &text);
    }
    grid.EditCell(edit_, text, true);
    edit_->setModified(empty);
    return true;
}

void CNetFreqTblView::Commit() {
    if (committing_ || !edit_->isVisible()) {
        return;
    }
    committing_ = true;
    const int row = grid_->GetCurRow();
    if (row >= 1 && (edit_->isModified() || edit_->text().isEmpty())) {
        std::string text = Cp932::FromUnicode(edit_->text());
        SetEntryText(&text, row - 1, kReceiveColumn, this);
        CleanFrequencyReferences();
    }
    grid_->HideOverlay(edit_, true);
    if (row >= 1) {
        LoadRow(row - 1);
    }
    TellChannelEdit();
    committing_ = false;
}

void CNetFreqTblView::OnMouseDown(int button) {
    CMyFlexGrid& grid = *grid_;
    if (button == Qt::RightButton) {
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
    if (grid.GetMouseCol() == 0) {
        grid.SetFocus();
        grid.SetRowSelectMode(true);
        return;
    }
    if (grid.GetMouseRow() > 0) {
        grid.SetCurRow(grid.GetMouseRow());
    }
    BeginEdit(false);
}

void CNetFreqTblView::OnRowColChange() {
    if (followingRow_ || grid_->GetCurRow() < 1) {
        return;
    }
    followingRow_ = true;
    current_ = grid_->GetCurRow() - 1;
    TellChannelEdit();
    followingRow_ = false;
}

void CNetFreqTblView::OnDblClick() {
    if (grid_->GetMouseCol() == 0 && grid_->GetRowSelectMode() == 1) {
        grid_->SetFocus();
        OpenChannelEdit();
    }
}

// ---- Keys.

bool CNetFreqTblView::OnGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    CMyFlexGrid& grid = *grid_;
    const int code = key.key();
    switch (code) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return key.modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (grid.GetCurCol() >= kReceiveColumn) {
                BeginEdit(false);
            }
            return true;
        case Qt::Key_PageUp:
            grid.PageUp();
            return true;
        case Qt::Key_PageDown:
            grid.PageDown();
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            grid.SetCurRow(code == Qt::Key_Home ? 1 : kLastRow);
            grid.ScrollToCurCell();
            return true;
        case Qt::Key_Delete:
            if (grid.GetRowSelectMode() == 1) {
                DeleteRows();
                return true;
            }
            [[fallthrough]];
        case Qt::Key_Backspace:
            BeginEdit(grid.GetCurCol() == kReceiveColumn || grid.GetCurCol() == kTransmitColumn);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            grid.UpdateRowSelectOnKey(code);
            return grid.WrapArrowKey(code, kLastRow, kLastColumn);
        case Qt::Key_Menu:
            ShowGridMenu(kMenuKeyTrigger);
            return true;
        case Qt::Key_F1:
            ShowHelp(GetHelpTopic());
            return true;
        default:
            break;
    }
    CInitCtrl::Instance().InitEdit(edit_, CInputChar::kTypeDecimal, kFrequencyLength, nullptr,
                                   CMyFlexGrid::kFontDefault);
    return grid_screen::PassTypedKeyToEditor(*edit_, key, [this] { return BeginEdit(true); });
}

bool CNetFreqTblView::OnEditorKey(QKeyEvent& key) {
    if (IsEnter(key.key())) {
        const int row = grid_->GetCurRow();
        grid_->SetFocus();
        if (row < kLastRow) {
            grid_->SetCurRow(row + 1);
            grid_->SetCurCol(kReceiveColumn);
            grid_->ScrollToCurCell();
        }
        return true;
    }
    if (key.key() == Qt::Key_F1) {
        ShowHelp(GetHelpTopic());
    }
    return grid_screen::HandleEditorKey(*grid_, edit_, key);
}

bool CNetFreqTblView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == edit_.data()) {
            return OnEditorKey(key);
        }
        const int id = GetControlId(qobject_cast<QWidget*>(watched));
        if (key.key() == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
            return true;
        }
        if (IsEnter(key.key()) && id != kCloseButton && id != kHelpButton &&
            id != kAutoSettingButton && id != kFrequencyEditButton) {
            focusNextChild();
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

void CNetFreqTblView::ShowGridMenu(int trigger) {
    if (CMainFrame* frame = CMainFrame::Instance()) {
        frame->ShowGridMenu(this, *grid_, trigger, false, true);
    }
}

// ---- Commands.

// The selected entries become unused (as the auto setting finds an unused entry), and the zones
// drop what named them.
void CNetFreqTblView::DeleteRows() {
    if (grid_->GetRowSelectMode() != 1 || !grid_->hasFocus()) {
        return;
    }
    const auto [first, last] = grid_->GetSelectedRows();
    if (HasTable()) {
        CRowCopyBuffer::EmptyRows(
            CMemory::Instance().Sections().FrequencyTableBlock.first(kEntryCount * kEntrySize),
            kEntrySize, first, last);
    }
    CleanFrequencyReferences();
    TellChannelEdit();
    LoadGrid();
}

void CNetFreqTblView::RunAutoSetting() {
    CloseChannelEdit();
    CNetAutoSettingDlg dialog(this);
    if (dialog.DoModal() == CNetAutoSettingDlg::kIdOk) {
        LoadGrid();
    }
}

void CNetFreqTblView::OpenChannelEdit() {
    if (CMainFrame* frame = CMainFrame::Instance()) {
        frame->PostCommand(cmd::kNetChannelEdit);
    }
}

void CNetFreqTblView::TellChannelEdit() {
    if (CNetChEditView* channel = OpenChannelEditView()) {
        channel->ShowEntry(current_);
    }
}

void CNetFreqTblView::CloseChannelEdit() {
    if (CNetChEditView* channel = OpenChannelEditView()) {
        channel->CloseFrame();
    }
}
