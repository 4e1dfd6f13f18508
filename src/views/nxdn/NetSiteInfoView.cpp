#include "views/nxdn/NetSiteInfoView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <array>

#include "app/CmdUI.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "model/NetworkManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/ScreenParts.h"
#include "views/nxdn/NetSiteNameCopy.h"
#include "views/zones/FitFrameToForm.h"
#include "views/zones/GridScreenHelpers.h"

namespace {

constexpr int kNameLength = 14;
constexpr int kShownRows = 16;
constexpr int kRightButtonTrigger = 2;
constexpr int kMenuKeyTrigger = 93;
constexpr int kHelpCommand = 15;
constexpr int kScreenTopic = 0x44000;
constexpr int kNameTopic = 0x44001;

constexpr int kAlignCenter = 4;
constexpr int kAlignLeft = 2;
constexpr std::array<GridColumnDesc, 2> kColumns{{
    {10028001, 40, kAlignCenter, CMyFlexGrid::kFontDefault},
    {10147001, 140, kAlignLeft, CMyFlexGrid::kFontCourier},
}};

CNetSiteNameCopy& Buffer() {
    return CNetSiteNameCopy::Instance();
}

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CNetSiteInfoView::CNetSiteInfoView() {
    setObjectName(QStringLiteral("CNetSiteInfoView"));
    grid_ = new CMyFlexGrid(this);
    AddControl(kGrid, grid_);
    grid_->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
    connect(grid_, &CMSFlexGrid::MouseDown, this,
            [this](short button, short, int, int) { OnMouseDown(button); });
    edit_ = new CInputChar(this);
    AddControl(kNameEdit, edit_);
    edit_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CNetSiteInfoView::GetColumnLabel(std::string* out, int column) {
    if (out != nullptr && column >= 0 && column < static_cast<int>(kColumns.size())) {
        *out = CLanguage::Instance().GetText(kColumns[static_cast<std::size_t>(column)].textNumber);
    }
}

CMyFlexGrid* CNetSiteInfoView::Grid() const {
    return grid_.data();
}

void CNetSiteInfoView::SetUpGrid() {
    CMyFlexGrid& grid = *grid_;
    grid.SetRowCount(kSiteRows + 1);
    grid.SetColCount(static_cast<int>(kColumns.size()));
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(&grid, kColumns, 0);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);
    grid.UpdatePageRows(kShownRows);
    grid.FitWindow();
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
    grid.SetCurRow(1);
    grid.SetCurCol(kNameColumn);
}

void CNetSiteInfoView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetGridFont(grid_);
    init.SetHelpCloseTexts(*this);
    SetUpGrid();
    LoadRows();
    grid_->SetFocus();
    FitFrameToForm(*this);
}

void CNetSiteInfoView::LoadRow(int site) {
    std::string name;
    CNetworkManage::Instance().GetSiteNameText(site, CNetworkManage::kSiteNameField, name);
    grid_->SetCellText(site + 1, kNameColumn, name);
}

void CNetSiteInfoView::LoadRows() {
    for (int site = 0; site < kSiteRows; ++site) {
        LoadRow(site);
    }
}

// ---- Messages, activation, help.

std::intptr_t CNetSiteInfoView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                             std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        LoadRows();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

void CNetSiteInfoView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    CScreenParts::WatchActivation(this, [this] { OnActivateView(); });
}

void CNetSiteInfoView::OnActivateView() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const QWidget* focus = QApplication::focusWidget();
    if (focus == this || focus == edit_.data()) {
        grid_->SetFocus();
    }
}

int CNetSiteInfoView::HelpTopic() const {
    const int id = GetControlId(QApplication::focusWidget());
    if (id == kGrid || id == kNameEdit) {
        return grid_->GetCurCol() == kNameColumn ? kNameTopic : 0;
    }
    return kScreenTopic;
}

bool CNetSiteInfoView::OnCommand(int id, int notification) {
    if (id == kNameEdit) {
        if (notification == ctlnotify::kEditKillFocus) {
            Commit();
        }
        return true;
    }
    if (notification == ctlnotify::kButtonClicked && id == CInitCtrl::kHelpButton) {
        CCommonWindow::HtmlHelp(this, kScreenTopic, kHelpCommand);
        return true;
    }
    return CScreenParts::OnHelpCloseClicked(*this, id) || FormView::OnCommand(id, notification);
}

bool CNetSiteInfoView::OnCmdMsg(int command) {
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

bool CNetSiteInfoView::OnUpdateCmdUI(CCmdUI& state) {
    switch (state.Id()) {
        case cmd::kCopy:
        case cmd::kGridDelete:
            state.Enable(true);
            return true;
        case cmd::kPaste:
            state.Enable(Buffer().HasData());
            return true;
        default:
            return false;
    }
}

// ---- Editing.

bool CNetSiteInfoView::BeginEdit(bool empty) {
    CMyFlexGrid& grid = *grid_;
    const int row = grid.GetCurRow();
    // Without a site-name area there is nothing to edit.
    const bool hasNames =
        CMemory::Instance().Sections().SiteNameBlock.size() >= CNetworkManage::kSiteNameSectionSize;
    if (row < 1 || grid.GetCurCol() != kNameColumn || !hasNames) {
        return false;
    }
    CInitCtrl::Instance().InitEdit(edit_, CInputChar::kTypeAny, kNameLength, nullptr,
                                   CMyFlexGrid::kFontCourier);
    std::string text;
    if (!empty) {
        CNetworkManage::Instance().GetSiteNameText(row - 1, CNetworkManage::kSiteNameField, text);
    }
    grid.EditCell(edit_, text, true);
    edit_->setModified(empty);
    return true;
}

void CNetSiteInfoView::Commit() {
    if (committing_ || !edit_->isVisible()) {
        return;
    }
    committing_ = true;
    const int site = grid_->GetCurRow() - 1;
    if (site >= 0) {
        std::string text = Cp932::FromUnicode(edit_->text());
        CNetworkManage::Instance().SetSiteNameText(text, site, grid_->GetCurCol());
    }
    grid_->HideOverlay(edit_, true);
    if (site >= 0) {
        LoadRow(site);
    }
    committing_ = false;
}

void CNetSiteInfoView::OnMouseDown(int button) {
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
    if (grid.GetMouseCol() == 0) {
        grid.SetFocus();
        grid.SetRowSelectMode(true);
        return;
    }
    if (grid.GetMouseRow() > 0) {
        grid.SetCurRow(grid.GetMouseRow());
    }
    grid.SetCurCol(grid.GetMouseCol());
    BeginEdit(false);
}

// ---- Keys.

bool CNetSiteInfoView::OnGridKey(QKeyEvent& key) {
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
            grid.SetCurRow(code == Qt::Key_Home ? 1 : kSiteRows);
            grid.ScrollToCurCell();
            return true;
        case Qt::Key_Delete:
            if (grid.GetRowSelectMode() == 1) {
                DeleteRows();
                return true;
            }
            [[fallthrough]];
        case Qt::Key_Backspace:
            BeginEdit(true);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            grid.UpdateRowSelectOnKey(code);
            return false;
        case Qt::Key_Menu:
            ShowGridMenu(kMenuKeyTrigger);
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, HelpTopic(), kHelpCommand);
            return true;
        default:
            break;
    }
    if (grid.GetCurCol() != kNameColumn) {
        return false;
    }
    CInitCtrl::Instance().InitEdit(edit_, CInputChar::kTypeAny, kNameLength, nullptr,
                                   CMyFlexGrid::kFontCourier);
    return grid_screen::PassTypedKeyToEditor(*edit_, key, [this] { return BeginEdit(true); });
}

bool CNetSiteInfoView::OnEditorKey(QKeyEvent& key) {
    if (IsEnter(key.key())) {
        const int row = grid_->GetCurRow();
        grid_->SetFocus();
        if (row < kSiteRows) {
            grid_->SetCurRow(row + 1);
            grid_->ScrollToCurCell();
        }
        return true;
    }
    return grid_screen::HandleEditorKey(*grid_, edit_, key);
}

bool CNetSiteInfoView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched != grid_.data()) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == edit_.data()) {
            return OnEditorKey(key);
        }
        const int id = GetControlId(qobject_cast<QWidget*>(watched));
        if (IsEnter(key.key()) && id != CInitCtrl::kCloseButton && id != CInitCtrl::kHelpButton) {
            focusNextChild();
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

void CNetSiteInfoView::ShowGridMenu(int trigger) {
    if (CMainFrame* frame = CMainFrame::Instance()) {
        frame->ShowGridMenu(this, *grid_, trigger, Buffer().HasData(), false);
    }
}

// ---- Row commands.

bool CNetSiteInfoView::TakeFocusFromEditor() {
    if (edit_->hasFocus()) {
        grid_->SetFocus();
    }
    return grid_->hasFocus();
}

void CNetSiteInfoView::CopyRows() {
    if (!TakeFocusFromEditor()) {
        return;
    }
    const auto [first, last] = grid_->GetSelectedRows();
    Buffer().Copy(first, last);
}

void CNetSiteInfoView::PasteRows() {
    if (!TakeFocusFromEditor() || !Buffer().HasData()) {
        return;
    }
    const int first =
        grid_->GetRowSelectMode() == 1 ? grid_->GetSelectedRows().first : grid_->GetCurRow();
    Buffer().Paste(first, first + Buffer().LastRow() - Buffer().FirstRow());
    LoadRows();
}

void CNetSiteInfoView::DeleteRows() {
    if (grid_->GetRowSelectMode() != 1 || !grid_->hasFocus()) {
        return;
    }
    const auto [first, last] = grid_->GetSelectedRows();
    CNetSiteNameCopy::Delete(first, last);
    LoadRows();
}
