/*
 * Runs the grid screen for the network frequency table on top of CNetGridView, which turns keys
 * and clicks into calls such as BeginEdit and DeleteRows. BeginEdit lays the edit over a cell,
 * Commit stores its text when the edit loses the focus, and LoadRow reads the entry back into the
 * grid. current_ is a zero-based entry number, while grid rows start at 1 below the header, so the
 * code keeps converting between n and n + 1. An open channel edit screen follows current_ through
 * TellChannelEdit. The flags committing_ and followingRow_ stop focus and row changes caused by
 * the code itself from running the handlers again.
 */
#include "views/nxdn/NetFreqTblView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include <array>
#include <string>

#include "core/Language.h"
#include "core/RowCopyBuffer.h"
#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/ScreenHost.h"
#include "views/nxdn/NetAutoSettingDlg.h"
#include "views/nxdn/NetChEditView.h"

namespace {

constexpr int kAutoSettingText = 10002030;
constexpr int kFrequencyEditText = 10002042;
constexpr int kFrequencyLength = 10;
constexpr int kShownRows = 16;

constexpr int kScreenTopic = 0x3A000;
constexpr int kAutoSettingTopic = 0x3A004;
constexpr int kFrequencyEditTopic = 0x3A005;
// Indexed by grid column - 1, since column 0 holds the row numbers and has no topic of its own.
constexpr std::array<int, 3> kColumnTopics{0x3A001, 0x3A002, 0x3A003};

constexpr int kAlignCenter = 4;
constexpr int kAlignRight = 8;
constexpr std::array<GridColumnDesc, 4> kColumns{{
    {10134008, 55, kAlignCenter, CMyFlexGrid::kFontDefault},
    {10033006, 150, kAlignRight, CMyFlexGrid::kFontDefault},
    {10033007, 150, kAlignRight, CMyFlexGrid::kFontDefault},
    {10134007, 120, kAlignCenter, CMyFlexGrid::kFontDefault},
}};

// Row 0 is the header, so the last entry, 1022, sits in row 1023 and the entry count is also the
// last row's number.
constexpr int kLastRow = CNetFreqTblViewRules::kEntryCount;
constexpr int kLastColumn = CNetFreqTblViewRules::kSpacingColumn;

CNetChEditView* OpenChannelEditView() {
    const ScreenHost* host = ScreenHost::Instance();
    return host != nullptr ? host->FindView<CNetChEditView>() : nullptr;
}

}  // namespace

// The buttons must be added before BuildLayout runs, because it installs the key filter on the
// controls registered by then.
CNetFreqTblView::CNetFreqTblView() : CNetGridView(kGrid, kFrequencyEdit, kEntryCount) {
    setObjectName(QStringLiteral("CNetFreqTblView"));
    connect(Grid(), &CMSFlexGrid::RowColChange, this, [this] { OnRowColChange(); });
    connect(Grid(), &CMSFlexGrid::DblClick, this, [this] { OnDblClick(); });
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
    BuildLayout(buttons);
}

// Closing the table takes the channel edit screen with it, once the frame's close is over.
CNetFreqTblView::~CNetFreqTblView() {
    // The called function is static and the context is the application object, so the queued call
    // can still run after this view is gone.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &CNetFreqTblView::CloseChannelEdit,
                              Qt::QueuedConnection);
}

void CNetFreqTblView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    SetItemText(kAutoSettingButton, CLanguage::Instance().GetText(kAutoSettingText));
    SetItemText(kFrequencyEditButton, CLanguage::Instance().GetText(kFrequencyEditText));
    // Without a table there is nothing to fill.
    EnableItem(kAutoSettingButton, HasTable());
    SetUpGrid(kColumns, kShownRows);
    LoadGrid();
    Grid()->SetFocus();
    CFrameFit::FitToForm(this);
}

// Fills columns 1 to 3 of the entry's row; entry 0 goes to row 1. Column 0 keeps the row number
// that SetUpGrid put there.
void CNetFreqTblView::LoadRow(int n) {
    for (int column = kReceiveColumn; column <= kSpacingColumn; ++column) {
        std::string text;
        GetEntryText(n, column, &text);
        Grid()->SetCellText(n + 1, column, text);
    }
}

void CNetFreqTblView::LoadGrid() {
    for (int n = 0; n < kEntryCount; ++n) {
        LoadRow(n);
    }
}

// An entry outside 0 to 1022 is ignored and the selection stays. followingRow_ is set around
// SetCurRow so that a RowColChange it raises returns early from OnRowColChange instead of telling
// the channel edit.
void CNetFreqTblView::SelectEntry(int n) {
    if (n < 0 || n >= kEntryCount) {
        return;
    }
    current_ = n;
    followingRow_ = true;
    Grid()->SetCurRow(n + 1);
    followingRow_ = false;
    Grid()->ScrollRowIntoView(n + 1);
    LoadGrid();
}

// ---- Messages, activation, help.

std::intptr_t CNetFreqTblView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                            std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        // A wParam of 5 selects entry 5 in row 6. Zero, a negative value or 1023 and above keeps
        // the current entry, and SelectEntry then just shows the grid again.
        SelectEntry(wParam > 0 && wParam < kEntryCount ? static_cast<int>(wParam) : current_);
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

int CNetFreqTblView::HelpTopic() const {
    const int id = GetControlId(QApplication::focusWidget());
    if (id == kAutoSettingButton) {
        return kAutoSettingTopic;
    }
    if (id == kFrequencyEditButton) {
        return kFrequencyEditTopic;
    }
    // With the focus on the grid or its edit, the topic follows the current column: column 2 gives
    // kColumnTopics[1], which is 0x3A002. Other columns fall back to the screen's topic.
    const int column = Grid()->GetCurCol();
    if ((id == kGrid || id == kFrequencyEdit) && column >= kReceiveColumn &&
        column <= kSpacingColumn) {
        return kColumnTopics[static_cast<std::size_t>(column - 1)];
    }
    return kScreenTopic;
}

bool CNetFreqTblView::OnCommand(int id, int notification) {
    // Losing the focus is what stores the edit; its other notifications are swallowed here.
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
            // The command can arrive without the button, so the table is checked here as well as
            // in OnInitialUpdate.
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
    CMyFlexGrid& grid = *Grid();
    const int row = grid.GetCurRow();
    // Without a table there is nothing to edit.
    if (row < 1 || !HasTable()) {
        return false;
    }
    // Row selection ends and the current column moves to the receive frequency, whichever column
    // was clicked or reached by keys.
    grid.SetRowSelectMode(false);
    current_ = row - 1;
    grid.SetCurCol(kReceiveColumn);
    PrepareEditor();
    std::string text;
    if (!empty) {
        GetEntryText(current_, kReceiveColumn, &text);
    }
    grid.EditCell(Editor(), text, true);
    // An edit opened with the cell's text starts unmodified, so leaving it untouched stores
    // nothing. Set after EditCell so that this value is the one Commit sees.
    Editor()->setModified(empty);
    return true;
}

void CNetFreqTblView::Commit() {
    // Hiding the edit below can take its focus and bring another kEditKillFocus; committing_ makes
    // that nested call return at once.
    if (committing_ || !Editor()->isVisible()) {
        return;
    }
    committing_ = true;
    // The text goes to the grid's current row, so the edit must lose the focus before the row
    // moves, as CNetGridView::OnEditorKey arranges.
    const int row = Grid()->GetCurRow();
    if (row >= 1 && (Editor()->isModified() || Editor()->text().isEmpty())) {
        std::string text = Cp932::FromUnicode(Editor()->text());
        SetEntryText(&text, row - 1, kReceiveColumn, this);
        CleanFrequencyReferences();
    }
    Grid()->HideOverlay(Editor(), true);
    if (row >= 1) {
        // Reads the entry back from the table, so the cell shows what is stored rather than what
        // was typed.
        LoadRow(row - 1);
    }
    TellChannelEdit();
    committing_ = false;
}

void CNetFreqTblView::OnRowColChange() {
    // Row 0 is the header and names no entry.
    if (followingRow_ || Grid()->GetCurRow() < 1) {
        return;
    }
    followingRow_ = true;
    current_ = Grid()->GetCurRow() - 1;
    TellChannelEdit();
    followingRow_ = false;
}

void CNetFreqTblView::OnDblClick() {
    if (Grid()->GetMouseCol() == 0 && Grid()->GetRowSelectMode() == 1) {
        Grid()->SetFocus();
        OpenChannelEdit();
    }
}

// ---- Keys.

void CNetFreqTblView::PrepareEditor() {
    CInitCtrl::Instance().InitEdit(Editor(), CInputChar::kTypeDecimal, kFrequencyLength, nullptr,
                                   CMyFlexGrid::kFontDefault);
}

bool CNetFreqTblView::TakesEnter(int id) const {
    return id == kAutoSettingButton || id == kFrequencyEditButton || CNetGridView::TakesEnter(id);
}

bool CNetFreqTblView::BackspaceEmpties(int column) const {
    // On the spacing column Backspace therefore opens the edit with its text kept, and BeginEdit
    // still places it on the receive frequency.
    return column == kReceiveColumn || column == kTransmitColumn;
}

// Left and Right go on over the rows' ends; nothing moves beyond the first or last row.
bool CNetFreqTblView::OnArrowKey(int key) {
    return Grid()->WrapArrowKey(key, kLastRow, kLastColumn);
}

void CNetFreqTblView::ShowGridMenu(int trigger) {
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->ShowGridMenu(this, *Grid(), trigger, false, true);
    }
}

// ---- Commands.

// The selected entries become unused (as the auto setting finds an unused entry), and the zones
// drop what named them.
void CNetFreqTblView::DeleteRows() {
    // Works only on whole selected rows with the focus on the grid, so a delete command sent while
    // the edit is open leaves the entries alone.
    if (Grid()->GetRowSelectMode() != 1 || !Grid()->hasFocus()) {
        return;
    }
    const auto [first, last] = Grid()->GetSelectedRows();
    // The table is checked first because taking the first 1023 * 16 = 16368 bytes needs a block at
    // least that long.
    if (HasTable()) {
        CRowCopyBuffer::EmptyRows(
            CMemory::Instance().Sections().FrequencyTableBlock.first(kEntryCount * kEntrySize),
            kEntrySize, first, last);
    }
    // Must follow the emptying, since it is the entries now unused whose references have to go.
    CleanFrequencyReferences();
    TellChannelEdit();
    LoadGrid();
}

void CNetFreqTblView::RunAutoSetting() {
    // The channel edit is closed before the modal dialog starts, so it does not stay open on an
    // entry the dialog may change.
    CloseChannelEdit();
    CNetAutoSettingDlg dialog(this);
    if (dialog.DoModal() == CNetAutoSettingDlg::kIdOk) {
        LoadGrid();
    }
}

void CNetFreqTblView::OpenChannelEdit() {
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->PostCommand(cmd::kNetChannelEdit);
    }
}

// Does nothing when no channel edit is open, so callers need not check.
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
