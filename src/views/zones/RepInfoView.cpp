/*
 * Lists the repeaters of one trunking zone in a grid, with the zone's area code and home repeater
 * above it. The zone comes from the Zone Information screen, from notifier signals or from the
 * repeater edit screen; FillGrid then reads the fields from the zone manager and may load the edit
 * screen with the current repeater. Edits are stored through the zone manager and shown again from
 * it. zone_ and repeater_ are the shared state, and the drawing methods read zone_, so it is set
 * before them. A zone that is gone or no longer trunking closes the screen.
 */
#include "views/zones/RepInfoView.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "core/Language.h"
#include "core/SettingItemDesc.h"
#include "core/ViewNotifier.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "rules/zones/RepInfoCopy.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/RepInfoChildFrm.h"
#include "ui/ScreenHost.h"
#include "views/zones/GridScreenHelpers.h"
#include "views/zones/RepEditView.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kTitleText = 10033001;
constexpr int kTitleKindText = 10030051;
constexpr int kRepeaterEditText = 10002032;

constexpr std::array<SettingItemDesc, 3> kItems{{
    {1294, CRepInfoView::kAreaCodeEdit, CRepInfoView::kAreaCodeSpin, 10033002,
     ItemKind::EditWithSpin},
    {1295, CRepInfoView::kHomeRepeaterEdit, CRepInfoView::kHomeRepeaterSpin, 10033003,
     ItemKind::EditWithSpin},
    {0, CRepInfoView::kGrid, 0, 0, ItemKind::Grid},
}};

constexpr std::array<GridColumnDesc, 4> kColumns{{
    {10028001, 40, 4, CMyFlexGrid::kFontDefault},
    {10033006, 150, 8, CMyFlexGrid::kFontDefault},
    {10033007, 150, 8, CMyFlexGrid::kFontDefault},
    {10033005, 80, 4, CMyFlexGrid::kFontDefault},
}};

constexpr int kRepeaterCount = CZoneManage::kMaxRepeaters;
// One header row stands above the repeaters, so repeater index 0 is on grid row 1.
constexpr int kRowCount = kRepeaterCount + 1;
constexpr int kColCount = static_cast<int>(kColumns.size());
constexpr int kAreaCodeLength = 1;
constexpr int kHomeRepeaterLength = 2;
constexpr int kFrequencyLength = 10;
constexpr int kGridRoomWidth = 1000;

// Grid column c shows repeater field c + 2.
constexpr int kFieldOfColumn = 2;

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

}  // namespace

CRepInfoView::CRepInfoView() {
    setObjectName(QStringLiteral("CRepInfoView"));
    BuildForm();
    CViewNotifier& notifier = CViewNotifier::Instance();
    // One signal names the zone to show, the other only says that the shown zone has changed. Both
    // end in ShowZone, which closes the screen if the zone is gone.
    connect(&notifier, &CViewNotifier::RepeaterZoneShown, this, &CRepInfoView::ShowZone);
    connect(&notifier, &CViewNotifier::RepeaterZoneChanged, this, &CRepInfoView::RefreshOrClose);
}

CMyFlexGrid* CRepInfoView::Grid() const {
    return grid_.data();
}

// ---- Building the form.

void CRepInfoView::BuildForm() {
    FormBuilder builder(*this);
    QWidget* rows = builder.BuildRows(kItems, this);
    // The grid exists only once BuildRows has made it, so the handlers below are connected after
    // that.
    grid_ = GetItem<CMyFlexGrid>(kGrid);
    grid_->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
    connect(grid_, &CMSFlexGrid::RowColChange, this, &CRepInfoView::OnCurrentCellChanged);
    connect(grid_, &CMSFlexGrid::MouseDown, this,
            [this](short button, short, int, int) { OnMouseDown(button); });
    connect(grid_, &CMSFlexGrid::DblClick, this, [this] {
        // A double click opens the repeater editor only in row select mode and on the number
        // column of a repeater row. Row 0 is the header and is left out.
        if (grid_->GetRowSelectMode() != 0 && grid_->GetMouseRow() > 0 &&
            grid_->GetMouseCol() == 0) {
            grid_->SetFocus();
            if (ScreenHost* host = ScreenHost::Instance()) {
                host->PostCommand(cmd::kRepeaterEdit);
            }
        }
    });

    // The cell edit and the telephone list belong to no layout: they lie over the grid and stay
    // hidden until a cell is edited.
    cellEdit_ = new CInputChar(this);
    AddControl(kCellEdit, cellEdit_);
    telephoneList_ = new QComboBox(this);
    AddControl(kTelephoneList, telephoneList_);
    for (QWidget* editor : {static_cast<QWidget*>(cellEdit_), static_cast<QWidget*>(telephoneList_)}) {
        editor->hide();
    }

    auto* buttons = new QHBoxLayout;
    for (const int id : {kRepeaterEditButton, kHelpButton, kCloseButton}) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
        // The stretch after the first button keeps it at the left and pushes Help and Close to the
        // right.
        if (id == kRepeaterEditButton) {
            buttons->addStretch(1);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rows);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (const int id : ControlIds()) {
        // The grid already has its own key handler from above, so the event filter is for the
        // other controls.
        if (id != kGrid) {
            GetDlgItem(id)->installEventFilter(this);
        }
    }
}

void CRepInfoView::SetUpGrid() {
    CMyFlexGrid& grid = *grid_;
    grid.SetRowCount(kRowCount);
    grid.SetColCount(kColCount);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(&grid, kColumns, 0);
    grid.FillRowNumbers(1);
    grid.SetRowSelectMode(false);
    // The height holds the frame, the header and every repeater row, so the list needs no vertical
    // scrolling. With a frame of 1, a header of 20 pixels and rows of 18, it is 2 + 20 + 18 for
    // each repeater.
    const int height = 2 * grid.frameWidth() + grid.TwipsToPixelsY(grid.GetRowHeight(0)) +
                       kRepeaterCount * grid.TwipsToPixelsY(grid.GetRowHeight(1));
    grid.MoveWindow(0, 0, kGridRoomWidth, height, false);
    grid.UpdatePageRows(0);
    grid.FitWindow();
    grid.SetDefaultGridLineColor();
    grid.SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
}

// Starts the screen: the zone first, then texts and edits, then the grid and its contents. The
// order matters, as FillGrid needs a grid with its rows and columns set and a valid zone_.
void CRepInfoView::OnInitialUpdate() {
    if (const auto* zoneInfo = ScreenHost::Instance() != nullptr
                                   ? ScreenHost::Instance()->FindView<CZnInfoView>()
                                   : nullptr) {
        zone_ = zoneInfo->GetCurrentZone();
    }
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(Cp932::ToUnicode(language.GetText(kTitleText) + " - " +
                                    language.GetText(kTitleKindText)));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetGridFont(grid_);
    init.SetHelpCloseTexts(*this);
    SetItemText(kRepeaterEditButton, language.GetText(kRepeaterEditText));
    init.InitEdit(GetItem<CInputChar>(kAreaCodeEdit), CInputChar::kTypeDigits, kAreaCodeLength,
                  GetItem<CMySpin>(kAreaCodeSpin), CMyFlexGrid::kFontDefault);
    init.InitEdit(GetItem<CInputChar>(kHomeRepeaterEdit), CInputChar::kTypeDigits,
                  kHomeRepeaterLength, GetItem<CMySpin>(kHomeRepeaterSpin),
                  CMyFlexGrid::kFontDefault);
    init.InitEdit(cellEdit_, CInputChar::kTypeDecimal, kFrequencyLength, nullptr,
                  CMyFlexGrid::kFontDefault);
    SetUpGrid();
    // The current cell starts on the first repeater, in the column next to its number.
    grid_->SetCurRow(1);
    grid_->SetCurCol(1);
    FillGrid(zone_, 1);
    if (ScreenHost* host = ScreenHost::Instance()) {
        // An edit screen that was open before this list is tied to it now, so that it closes when
        // the list is destroyed.
        if (auto* editView = host->FindView<CRepEditView>()) {
            editView->FollowList(*this);
        }
    }
    CFrameFit::FitToForm(this);
}

// ---- Showing.

std::string CRepInfoView::FieldText(int index, int field) const {
    std::string text;
    Zones().GetRepeaterFieldText(zone_, index, field, text);
    return text;
}

void CRepInfoView::ShowZoneField(int editId, int field) {
    std::string text;
    // On -1 the edit keeps the text it has.
    if (Zones().GetRepeaterFieldText(zone_, 0, field, text) != -1) {
        SetItemText(editId, text);
    }
}

// Shows a zone in full: the two zone fields, then each repeater row. Only a reloadEdit of 1 also
// loads the edit screen; callers that act for the edit screen pass 0, which keeps the two from
// reloading each other in a circle.
void CRepInfoView::FillGrid(int zone, int reloadEdit) {
    zone_ = zone;
    ShowZoneField(kAreaCodeEdit, zone_screen_fields::kRepeaterFieldZoneFlag);
    ShowZoneField(kHomeRepeaterEdit, zone_screen_fields::kRepeaterFieldZoneNumber);
    for (int index = 0; index < kRepeaterCount; ++index) {
        DrawRow(index);
    }
    if (reloadEdit == 1) {
        LoadEditScreen();
    }
}

void CRepInfoView::DrawRow(int index) {
    for (int column = kRxColumn; column <= kTelephoneColumn; ++column) {
        // Row and field are both shifted: index 4 in column 1 writes field 3 on grid row 5.
        grid_->SetCellText(index + 1, column, FieldText(index, column + kFieldOfColumn));
    }
}

void CRepInfoView::LoadEditScreen() const {
    const ScreenHost* host = ScreenHost::Instance();
    // With the edit screen closed there is nothing to load.
    if (auto* editView = host != nullptr ? host->FindView<CRepEditView>() : nullptr) {
        editView->LoadRepeater(zone_, repeater_);
    }
}

void CRepInfoView::CloseScreen() {
    auto* frame = qobject_cast<CRepInfoChildFrm*>(Frame());
    if (frame == nullptr) {
        return;
    }
    // The list closes itself: there is nothing to ask about the home repeater.
    frame->SetSkipCheck(true);
    // The close is queued, so the method that asked for it can still finish on a living screen.
    QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
}

// Answers true when the zone no longer exists and the close has been asked for; the caller must
// then stop using the zone.
bool CRepInfoView::CloseIfZoneGone() {
    if (Zones().GetZoneOffset(zone_) != CZoneManage::kAbsentZoneOffset) {
        return false;
    }
    CloseScreen();
    return true;
}

void CRepInfoView::ShowZone(int zone, int reloadEdit) {
    // zone_ is set before the test, because CloseIfZoneGone looks at zone_ and not at an argument.
    zone_ = zone;
    if (!CloseIfZoneGone()) {
        FillGrid(zone_, reloadEdit);
    }
}

void CRepInfoView::RefreshOrClose(int reloadEdit) {
    ShowZone(zone_, reloadEdit);
}

// Makes a repeater current on behalf of another screen, then refills the grid, since the zone may
// differ from the one shown. The cell is scrolled into view even if the repeater was current
// already.
void CRepInfoView::SelectRepeater(int zone, int index, int reloadEdit) {
    zone_ = zone;
    if (CloseIfZoneGone()) {
        return;
    }
    if (index != repeater_) {
        // repeater_ changes before the grid row does, so that OnCurrentCellChanged, which is
        // connected to the grid's RowColChange, meets the new value.
        repeater_ = index;
        grid_->SetCurRow(index + 1);
    }
    grid_->ScrollToCurCell();
    FillGrid(zone_, reloadEdit);
}

// Redraws a single row after a change to one repeater. The other rows and the zone fields keep
// their text, so it suits a change within the zone already shown; for a different zone
// SelectRepeater refills everything.
void CRepInfoView::RefreshRepeaterRow(int zone, int index, int reloadEdit) {
    zone_ = zone;
    if (index != repeater_) {
        repeater_ = index;
        grid_->SetCurRow(index + 1);
    }
    DrawRow(index);
    if (reloadEdit == 1 && index == repeater_) {
        LoadEditScreen();
    }
}

// Needs no list of its own, only an open Zone Information screen, which is how the repeater edit
// screen can call it too.
void CRepInfoView::UpdateZoneInfoFreeArea() {
    const ScreenHost* host = ScreenHost::Instance();
    if (auto* zoneInfo = host != nullptr ? host->FindView<CZnInfoView>() : nullptr) {
        zoneInfo->UpdateFreeArea();
    }
}

// Turns the zone manager's answer on the zone's repeater number into a plain yes or no: anything
// but 0 counts as valid.
bool CRepInfoView::IsRepeaterReferenceSound() const {
    return Zones().IsZoneRepeaterNumberValid(zone_) != 0;
}

// ---- Activation.

void CRepInfoView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    grid_screen::WatchFrameActivation(*this, activationWatched_, [this] { OnActivateView(); });
}

// Follows the Zone Information screen when the frame is activated. A different trunking zone is
// loaded here and in the edit screen; a zone of another kind closes the list, and the focus is
// then left alone.
void CRepInfoView::OnActivateView() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const ScreenHost* host = ScreenHost::Instance();
    // Without the Zone Information screen the list stays on its zone.
    if (auto* zoneInfo = host != nullptr ? host->FindView<CZnInfoView>() : nullptr) {
        const int shown = zoneInfo->GetCurrentZone();
        if (shown != zone_) {
            if (Zones().GetZoneKind(shown) != CZoneManage::kKindTrunk) {
                CloseScreen();
                return;
            }
            FillGrid(shown, 1);
        }
    }
    const QWidget* focus = QApplication::focusWidget();
    // The focus goes to the grid only from the grid, its cell edit or the bare form. A user who
    // was in the area code, for instance, stays there.
    if (focus == grid_.data() || focus == cellEdit_.data() || focus == this) {
        grid_->SetFocus();
    }
}

std::intptr_t CRepInfoView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                         std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        // The edit screen answers the same message for itself, so it is not reloaded from here.
        FillGrid(zone_, 0);
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

// ---- Commands.

bool CRepInfoView::OnCmdMsg(int command) {
    switch (command) {
        case cmd::kChannelEditKey:
            if (ScreenHost* host = ScreenHost::Instance()) {
                // The command is posted to the host, which opens the editor outside this handler;
                // the button and the double click take the same way.
                host->PostCommand(cmd::kRepeaterEdit);
            }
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
        case kClipCommand:
            // The flag decides whether the title row goes to the clipboard with the rows.
            CopyRowsToClipboard(false);
            return true;
        case kClipWithTitleCommand:
            CopyRowsToClipboard(true);
            return true;
        case cmd::kShiftF11:
            return true;
        default:
            return false;
    }
}

bool CRepInfoView::OnUpdateCmdUI(CCmdUI& state) {
    // These are the same commands that OnCmdMsg handles. A command added to one switch belongs in
    // the other, or it would be handled without being enabled here, or the reverse.
    switch (state.Id()) {
        case cmd::kChannelEditKey:
        case cmd::kCopy:
        case cmd::kPaste:
        case cmd::kGridDelete:
        case kClipCommand:
        case kClipWithTitleCommand:
        case cmd::kShiftF11:
            state.Enable(true);
            return true;
        default:
            return false;
    }
}

bool CRepInfoView::OnCommand(int id, int notification) {
    if (id == kCellEdit) {
        // Leaving the cell edit is what commits it. Its other notifications are answered with true
        // and go no further.
        if (notification == ctlnotify::kEditKillFocus) {
            CommitCellEdit();
        }
        return true;
    }
    if (id == kTelephoneList) {
        // Choosing an entry stores it at once, so losing the focus only has to hide the list.
        if (notification == ctlnotify::kComboSelChange) {
            CommitTelephone();
        } else if (notification == ctlnotify::kComboKillFocus) {
            grid_->HideOverlay(telephoneList_, true);
        }
        return true;
    }
    if ((id == kAreaCodeEdit || id == kHomeRepeaterEdit) &&
        notification == ctlnotify::kEditKillFocus) {
        CommitZoneField(id);
        return true;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    switch (id) {
        case kRepeaterEditButton:
            if (ScreenHost* host = ScreenHost::Instance()) {
                host->PostCommand(cmd::kRepeaterEdit);
            }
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

bool CRepInfoView::OnNotify(int id, int code, int value) {
    if (code == ctlnotify::kSpinDeltaPos && id == kAreaCodeSpin) {
        StepZoneField(kAreaCodeEdit, value);
        return true;
    }
    if (code == ctlnotify::kSpinDeltaPos && id == kHomeRepeaterSpin) {
        StepZoneField(kHomeRepeaterEdit, value);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}

// ---- Area code and home repeater.

namespace {

// Only the area code edit is tested for; any other id gives the home repeater's field, so callers
// pass one of these two edits.
int ZoneFieldOfEdit(int editId) {
    return editId == CRepInfoView::kAreaCodeEdit ? zone_screen_fields::kRepeaterFieldZoneFlag
                                                 : zone_screen_fields::kRepeaterFieldZoneNumber;
}

}  // namespace

void CRepInfoView::CommitZoneField(int editId) {
    auto* edit = GetItem<CInputChar>(editId);
    // Passing through the edit leaves the setting as it is (a home repeater of none included).
    if (edit == nullptr || !edit->isModified()) {
        return;
    }
    // The manager takes the text as typed, and the edit is then filled from what it holds, so the
    // user sees the stored value and not the typed one.
    Zones().SetRepeaterZoneFieldText(GetItemText(editId), zone_, ZoneFieldOfEdit(editId));
    edit->setModified(false);
    ShowZoneField(editId, ZoneFieldOfEdit(editId));
}

// Steps the value held by the zone manager, not the digits in the edit, and stores the result at
// once. The edit is only refreshed afterwards.
void CRepInfoView::StepZoneField(int editId, int delta) {
    Zones().StepRepeaterZoneField(zone_, ZoneFieldOfEdit(editId), delta);
    ShowZoneField(editId, ZoneFieldOfEdit(editId));
    if (auto* edit = GetItem<CInputChar>(editId)) {
        // The new value is stored already, so clearing the mark keeps the next focus loss from
        // storing it again.
        edit->setModified(false);
        edit->selectAll();
    }
}
