/*
 * Shows the site names in a two-column grid and writes edits straight back to the network manager.
 * OnInitialUpdate sets up the grid and loads it. A cell edit runs from BeginEdit through the
 * editor laid over the cell to Commit, which stores the text and reloads that row. Copy and paste
 * go through the shared site-name buffer, and paste and delete reload all rows, so the grid
 * follows the model and holds no data of its own.
 */
#include "views/nxdn/NetSiteInfoView.h"

#include <QApplication>
#include <QHBoxLayout>

#include <array>

#include "core/Language.h"
#include "model/Memory.h"
#include "model/NetworkManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "rules/nxdn/NetSiteNameCopy.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"

namespace {

constexpr int kNameLength = 14;
constexpr int kShownRows = 16;
constexpr int kScreenTopic = 0x44000;
constexpr int kNameTopic = 0x44001;

constexpr int kAlignCenter = 4;
constexpr int kAlignLeft = 2;
constexpr std::array<GridColumnDesc, 2> kColumns{{
    {10028001, 40, kAlignCenter, CMyFlexGrid::kFontDefault},
    {10147001, 140, kAlignLeft, CMyFlexGrid::kFontCourier},
}};

// The buffer is one shared object and no part of the view, so whether paste is offered depends on
// its state and not on this screen's.
CNetSiteNameCopy& Buffer() {
    return CNetSiteNameCopy::Instance();
}

}  // namespace

CNetSiteInfoView::CNetSiteInfoView() : CNetGridView(kGrid, kNameEdit, kSiteRows) {
    setObjectName(QStringLiteral("CNetSiteInfoView"));
    BuildLayout(CScreenParts::MakeHelpCloseRow(*this, this));
}

void CNetSiteInfoView::GetColumnLabel(std::string* out, int column) {
    // A null pointer or a column other than 0 and 1 leaves the caller's string untouched.
    if (out != nullptr && column >= 0 && column < static_cast<int>(kColumns.size())) {
        *out = CLanguage::Instance().GetText(kColumns[static_cast<std::size_t>(column)].textNumber);
    }
}

void CNetSiteInfoView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    SetUpGrid(kColumns, kShownRows);
    LoadRows();
    Grid()->SetFocus();
    CFrameFit::FitToForm(this);
}

void CNetSiteInfoView::LoadRow(int site) {
    std::string name;
    CNetworkManage::Instance().GetSiteNameText(site, CNetworkManage::kSiteNameField, name);
    // Row 0 holds the column titles, so site 0 goes to row 1 and site 47 to row 48.
    Grid()->SetCellText(site + 1, kNameColumn, name);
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

int CNetSiteInfoView::HelpTopic() const {
    const int id = GetControlId(QApplication::focusWidget());
    // The editor lies over a cell of the grid, so both follow the current column. A column other
    // than the name column has no topic and gives 0.
    if (id == kGrid || id == kNameEdit) {
        return Grid()->GetCurCol() == kNameColumn ? kNameTopic : 0;
    }
    return kScreenTopic;
}

bool CNetSiteInfoView::OnCommand(int id, int notification) {
    // Every notification of the editor ends here, though losing the focus is the one that stores
    // the text.
    if (id == kNameEdit) {
        if (notification == ctlnotify::kEditKillFocus) {
            Commit();
        }
        return true;
    }
    if (notification == ctlnotify::kButtonClicked && id == CInitCtrl::kHelpButton) {
        ShowHelp(kScreenTopic);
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
            // Copy and delete are offered at all times; DeleteRows checks for itself whether rows
            // are selected.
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
    CMyFlexGrid& grid = *Grid();
    const int row = grid.GetCurRow();
    // Without a site-name area there is nothing to edit.
    const bool hasNames =
        CMemory::Instance().Sections().SiteNameBlock.size() >= CNetworkManage::kSiteNameSectionSize;
    // Row 0 is the title row. Letting it through would ask for site -1 below.
    if (row < 1 || grid.GetCurCol() != kNameColumn || !hasNames) {
        return false;
    }
    PrepareEditor();
    std::string text;
    if (!empty) {
        CNetworkManage::Instance().GetSiteNameText(row - 1, CNetworkManage::kSiteNameField, text);
    }
    grid.EditCell(Editor(), text, true);
    // An editor opened empty starts as modified, because its text may already differ from the
    // stored name.
    Editor()->setModified(empty);
    return true;
}

void CNetSiteInfoView::Commit() {
    // Hiding the editor can take the focus from it, which leads back here through OnCommand. The
    // flag stops that second pass, and the visibility test stops a call that comes when no edit is
    // open.
    if (committing_ || !Editor()->isVisible()) {
        return;
    }
    committing_ = true;
    const int site = Grid()->GetCurRow() - 1;
    if (site >= 0) {
        std::string text = Cp932::FromUnicode(Editor()->text());
        CNetworkManage::Instance().SetSiteNameText(text, site, Grid()->GetCurCol());
    }
    Grid()->HideOverlay(Editor(), true);
    if (site >= 0) {
        // The cell is filled from the model again, so it shows what was stored and not what was
        // typed.
        LoadRow(site);
    }
    committing_ = false;
}

void CNetSiteInfoView::PrepareEditor() {
    CInitCtrl::Instance().InitEdit(Editor(), CInputChar::kTypeAny, kNameLength, nullptr,
                                   CMyFlexGrid::kFontCourier);
}

void CNetSiteInfoView::ShowGridMenu(int trigger) {
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->ShowGridMenu(this, *Grid(), trigger, Buffer().HasData(), false);
    }
}

// ---- Row commands.

void CNetSiteInfoView::CopyRows() {
    // An open editor commits when it loses the focus, so this comes before the names are read into
    // the buffer.
    if (!TakeFocusFromEditor()) {
        return;
    }
    const auto [first, last] = Grid()->GetSelectedRows();
    Buffer().Copy(first, last);
}

void CNetSiteInfoView::PasteRows() {
    if (!TakeFocusFromEditor() || !Buffer().HasData()) {
        return;
    }
    const int first =
        Grid()->GetRowSelectMode() == 1 ? Grid()->GetSelectedRows().first : Grid()->GetCurRow();
    // The target range is as long as the copied one: rows 3 to 5 pasted at row 10 go to 10 through
    // 10 + 5 - 3 = 12.
    Buffer().Paste(first, first + Buffer().LastRow() - Buffer().FirstRow());
    LoadRows();
}

void CNetSiteInfoView::DeleteRows() {
    // Deleting needs whole rows selected and the focus on the grid itself; while the cell editor
    // has the focus, the rows stay as they are.
    if (Grid()->GetRowSelectMode() != 1 || !Grid()->hasFocus()) {
        return;
    }
    const auto [first, last] = Grid()->GetSelectedRows();
    CNetSiteNameCopy::Delete(first, last);
    LoadRows();
}
