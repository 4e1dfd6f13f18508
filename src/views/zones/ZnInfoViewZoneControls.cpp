// The zone-level controls of the Zone Information screen (zone number with its spin and the Zone
// Up and Down buttons, zone type, signalling type, zone name), the editor screens that follow the
// zone, activation and Enter on the controls outside the grids. With the fixed channel plan the
// zone controls are hidden and the screen stays on its zone.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>

#include <vector>

#include "core/Common.h"
#include "model/LuZoneManage.h"
#include "model/ZoneManage.h"
#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "ui/ChildFrame.h"
#include "ui/CommonWindow.h"
#include "ui/EditCbDummy.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/RepInfoChildFrm.h"
#include "ui/ScreenHost.h"
#include "views/nxdn/LuIdEditView.h"
#include "views/nxdn/LuZoneEditView.h"
#include "views/zones/ChEditView.h"
#include "views/zones/ConvEditView.h"
#include "views/zones/GidEditView.h"
#include "views/zones/LuZoneFieldInput.h"
#include "views/zones/RepInfoView.h"
#include "views/zones/TrunkEditView.h"
#include "views/zones/ZnInfoControls.h"
#include "views/zones/ZnInfoView.h"
#include "views/zones/ZoneFieldInput.h"

using namespace zninfo;

namespace {

// Layout of the zone row, in pixels.
constexpr int kMargin = 10;
constexpr int kRowHeight = 26;

// Zone type values: the kind marker in the low byte, the subtype in the high byte.
constexpr int kMarkerMask = 0xFF;
constexpr int kSubtypeShift = 8;
constexpr std::uint8_t kConvMarker = 0x31;
constexpr std::uint8_t kTrunkMarker = 0xAA;
constexpr std::uint8_t kLuMarker = 0xDD;
// OnZoneTypeChosen compares the old subtype with this value, and leaving it for another subtype
// makes it drop the references other settings hold to the zone.
constexpr std::uint8_t kNoSubtype = 0x0F;

using ClosedByOwnerSignal = void (CViewNotifier::*)();

// Closes the open screen through its frame, after telling it (through the notifier) that it is
// closed by its owner; a posted close lets the frame go after this event.
void CloseScreen(QWidget* view, ClosedByOwnerSignal closedByOwner, bool posted = false) {
    // A null view means the screen is not open, so callers can ask for any screen to be closed
    // without checking first.
    if (view == nullptr) {
        return;
    }
    // The notice has to go out before the close, while the view still exists to receive it.
    // Screens that have no such signal pass nullptr and are closed without one.
    if (closedByOwner != nullptr) {
        (CViewNotifier::Instance().*closedByOwner)();
    }
    QWidget* frame = FormView::FrameOf(view);
    if (frame == nullptr) {
        return;
    }
    // The flag is set ahead of both kinds of close, because the frame gets its close event inside
    // close() or later from the event loop, and either way must find it set.
    if (auto* repeaterFrame = qobject_cast<CRepInfoChildFrm*>(frame)) {
        repeaterFrame->SetSkipCheck(true);
    }
    // The queued call has the frame as its context object, so Qt drops it if the frame is
    // destroyed before the event loop gets to it.
    if (posted) {
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
    } else {
        frame->close();
    }
}

// Looks the screen up by its view class. With no host, or no open view of that class, the overload
// above gets nullptr and does nothing.
template <class View>
void CloseScreen(ClosedByOwnerSignal closedByOwner, bool posted = false) {
    const ScreenHost* host = ScreenHost::Instance();
    CloseScreen(host != nullptr ? host->FindView<View>() : nullptr, closedByOwner, posted);
}

}  // namespace

// Places the row by hand from left to right and registers each control under its id, which is how
// the other methods find it again. The x values depend on each other: the number edit starts at 70
// and is 40 wide, so the spin sits at 110. Changing one width means moving everything to its
// right.
void CZnInfoView::BuildZoneControls() {
    auto addLabel = [this](int id, int x, int width) {
        auto* label = new QLabel(this);
        label->setGeometry(x, kMargin, width, kRowHeight);
        AddControl(id, label);
    };
    addLabel(kZoneNumberLabel, kMargin, 60);
    auto* zoneNumber = new CInputChar(this);
    zoneNumber->setGeometry(70, kMargin, 40, kRowHeight);
    AddControl(kZoneNumberEdit, zoneNumber);
    auto* zoneSpin = new CMySpin(this);
    zoneSpin->SetBuddy(zoneNumber);
    zoneSpin->move(110, kMargin);
    AddControl(kZoneNumberSpin, zoneSpin);
    addLabel(kZoneTypeLabel, 140, 80);
    auto* zoneType = new QComboBox(this);
    zoneType->setGeometry(220, kMargin, 120, kRowHeight);
    AddControl(kZoneTypeCombo, zoneType);
    addLabel(kSignallingLabel, 350, 90);
    auto* signalling = new CEditCbDummy(this);
    signalling->setGeometry(440, kMargin, 100, kRowHeight);
    AddControl(kSignallingEdit, signalling);
    // The list gets no geometry and starts hidden, as ShowSignallingList lays it over the
    // signalling edit when that edit takes the focus.
    auto* signallingList = new QComboBox(this);
    signallingList->hide();
    AddControl(kSignallingList, signallingList);
    addLabel(kZoneNameLabel, 550, 80);
    auto* zoneName = new CInputChar(this);
    zoneName->setGeometry(630, kMargin, 150, kRowHeight);
    AddControl(kZoneNameEdit, zoneName);
    addLabel(kFreeAreaText, 790, 200);
}

// Refills the type list and then refreshes the item. The refresh must come second, since the entry
// for the zone's type can be selected only once the list holds it.
void CZnInfoView::FillZoneTypeList() {
    std::vector<int> texts;
    std::vector<int> values;
    CZoneManage::GetZoneTypeChoices(texts, values);
    CInitCtrl::Instance().FillComboFromTextIds(GetItem<QComboBox>(kZoneTypeCombo), texts, values);
    RefreshItem(kItemZoneType);
}

// Returns true for each id of the zone row even when the notification is of no interest, so the
// caller does not look further, and false for ids that are not handled here. The two text edits
// commit when they lose the focus, not on each keystroke.
bool CZnInfoView::OnZoneControlCommand(int id, int notification) {
    switch (id) {
        case kZoneNumberEdit:
            if (notification == ctlnotify::kEditKillFocus) {
                CommitZoneNumber();
            }
            return true;
        case kZoneNameEdit:
            if (notification == ctlnotify::kEditKillFocus) {
                CommitZoneName();
            }
            return true;
        case kZoneTypeCombo:
            if (notification == ctlnotify::kComboSelChange) {
                OnZoneTypeChosen();
            }
            return true;
        case kSignallingEdit:
            if (notification == ctlnotify::kEditSetFocus) {
                ShowSignallingList();
            }
            return true;
        case kSignallingList:
            if (notification == ctlnotify::kComboSelChange) {
                OnSignallingChosen();
            } else if (notification == ctlnotify::kComboKillFocus) {
                HideSignallingList();
            }
            return true;
        default:
            return false;
    }
}

// ---- The zone shown.

void CZnInfoView::SelectZone(int zone) {
    // Zones count from 0 here. With a maximum of 100, zones 0 to 99 are accepted and anything else
    // leaves the screen as it was.
    if (zone < 0 || zone >= CZoneManage::GetMaxZoneCount()) {
        return;
    }
    // The members are set before anything is redrawn, because the item refreshes and the row
    // reload below work on the zone and grid held in them.
    zone_ = zone;
    const int index = GetGridIndex(zone);
    gridIndex_ = index;
    // The current type follows the marker of the new zone before the type list and the rows are
    // rebuilt, so that they are not drawn with the type of the zone just left.
    CLuZoneManage::Instance().ChangeCurrentZoneType(
        static_cast<std::uint8_t>(Zones().GetZoneMarker(zone)), false);
    FillZoneTypeList();
    ShowGrid(index);
    ReloadRows(index, true);
    UpdateTitle(index);
    CloseOtherEditors(index);
}

// Runs when the number edit loses the focus and also from StepZone. The modified flag makes it act
// once per typed number and skip a mere pass through the edit.
void CZnInfoView::CommitZoneNumber() {
    auto* edit = GetItem<CInputChar>(kZoneNumberEdit);
    if (edit == nullptr || !edit->isModified()) {
        return;
    }
    edit->setModified(false);
    QString text = edit->text();
    // The user types numbers from 1 while zone_ counts from 0, so a typed 5 becomes zone 4.
    const int zone = CCommon::ClampIntCString(text, CZoneManage::GetMaxZoneCount(), 1, 1) - 1;
    if (zone != zone_) {
        SelectZone(zone);
    } else {
        // The edit still holds the raw text, for example a number beyond the maximum that was
        // clamped back to this very zone, so it is redrawn even though the zone stays.
        RefreshItem(kItemZoneNumber);
    }
}

// Steps from the number in the edit and not from zone_, so a number typed but not yet committed
// counts. A typed 12 that steps to 13 selects zone 12, counted from 0.
void CZnInfoView::StepZoneNumber(int delta) {
    auto* edit = GetItem<CInputChar>(kZoneNumberEdit);
    if (edit == nullptr) {
        return;
    }
    QString text = edit->text();
    const int typed = CCommon::ClampIntCString(text, CZoneManage::GetMaxZoneCount(), 1, 1);
    SelectZone(CCommon::SpinValue(typed, CZoneManage::GetMaxZoneCount(), 1, 1, delta) - 1);
    // With the whole number selected, the next digit typed replaces it.
    edit->selectAll();
}

void CZnInfoView::StepZone(int delta) {
    if (HasFixedPlan()) {
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    // Pending input has to be finished while zone_ still names the zone it was typed for.
    // CommitZoneNumber may itself change the zone, and the step below then starts from the typed
    // one.
    if (IsCellEditor(focus)) {
        CurrentGrid()->SetFocus();  // ends the edit
    } else if (focus == GetDlgItem(kZoneNumberEdit)) {
        CommitZoneNumber();
    }
    const int zones = CZoneManage::GetMaxZoneCount();
    // The step wraps at both ends. With 100 zones, going up from 99 gives 100 % 100 = 0, and going
    // down from 0 gives 99 % 100 = 99. Adding zones - 1 instead of subtracting 1 keeps the left
    // side of % from being negative.
    SelectZone((zone_ + (delta > 0 ? 1 : zones - 1)) % zones);

    // The focus is read again because ending the edit or switching the grid may have moved it.
    focus = QApplication::focusWidget();
    const bool onGrid = qobject_cast<const CMyFlexGrid*>(focus) != nullptr;
    if (focus == nullptr || focus == this || onGrid) {
        CurrentGrid()->SetFocus();
    } else if (focus == GetDlgItem(kSignallingList) && signallingOwner_ != nullptr) {
        const int owner = GetControlId(signallingOwner_);
        // The new zone may not allow a signalling choice, and then the open list must give way to
        // the grid. The owner is cleared after the focus has moved, because HideSignallingList
        // refreshes the edit only while the owner is set.
        if (owner == kSignallingEdit && !IsItemRuleEnabled(kItemSignalling)) {
            CurrentGrid()->SetFocus();
            signallingOwner_ = nullptr;
        } else if (auto* list = GetItem<QComboBox>(kSignallingList)) {
            // Selects the entry by its displayed text. If the list has no such text, findText
            // gives -1 and nothing is selected.
            list->setCurrentIndex(list->findText(Cp932::ToUnicode(ItemText(kItemSignalling))));
        }
    }
}

// ---- Zone type.

void CZnInfoView::OnZoneTypeChosen() {
    const auto* list = GetItem<QComboBox>(kZoneTypeCombo);
    if (list == nullptr || list->currentIndex() < 0) {
        return;
    }
    // The list entry packs both parts into one number: 0x0F31 splits into marker 0x31 and subtype
    // 0x0F.
    const int value = list->currentData().toInt();
    const auto marker = static_cast<std::uint8_t>(value & kMarkerMask);
    const auto subtype = static_cast<std::uint8_t>(value >> kSubtypeShift);
    // A marker that matches none of the three leaves the kind at none and the grid as it is.
    int kind = CZoneManage::kKindNone;
    int index = gridIndex_;
    if (marker == kConvMarker) {
        kind = CZoneManage::kKindConv;
        index = HasFixedPlan() ? kGridFixed : kGridPlain;
    } else if (marker == kTrunkMarker) {
        kind = CZoneManage::kKindTrunk;
        index = kGridGid;
    } else if (marker == kLuMarker) {
        kind = CZoneManage::kKindLu;
        index = kGridId;
    }

    CZoneManage& zones = Zones();
    // Read before the setters below overwrite it, as both the recreate test and the reference
    // clearing need the previous subtype.
    const std::uint8_t oldSubtype = zones.GetCurrentZoneSubtype();
    if (zones.IsZonePresent(zone_)) {
        // An existing zone is given up when its kind changes, or when a conventional zone changes
        // its subtype. Other changes are written into the zone in place and its records stay. A
        // zone that is not present skips both branches and only the current type is set.
        const bool otherKind = kind != zones.GetZoneKind(zone_);
        if (otherKind || (kind == CZoneManage::kKindConv && subtype != oldSubtype)) {
            // The zone goes (after the user agrees) and comes back with the new type when its
            // first record is typed.
            const CZoneManage::OwnerScope owner(zones, this);
            // Any result but 1 counts as no change. The list already shows the new choice by then,
            // so it is put back to the zone's type and nothing further runs.
            if (zones.ChangeZoneKind(zone_, CZoneManage::kKindNone, false) != 1) {
                RefreshItem(kItemZoneType);
                return;
            }
        } else {
            zones.SetZoneMarker(zone_, marker);
            zones.SetZoneSubtype(zone_, subtype);
        }
    }
    // Set whether or not the zone exists, so a zone that has no records yet also keeps the chosen
    // type for its first one.
    zones.SetCurrentZoneType(marker);
    zones.SetCurrentZoneSubtype(subtype, marker);

    // A type on another grid needs the full switch, including closing the editors that belong to
    // the old grid. A new subtype on the same grid needs only its rows reloaded.
    if (index != gridIndex_) {
        ShowGrid(index);
        gridIndex_ = index;
        ReloadRows(index, true);
        CloseOtherEditors(index);
        UpdateTitle(index);
        zones.NotifyZoneListChanged();
    } else if (subtype != oldSubtype && (index == kGridPlain || index == kGridFixed)) {
        ReloadRows(index, true);
        if (oldSubtype == kNoSubtype) {
            // A zone that gets a subtype can no longer be named by other zones and settings.
            zones.ClearDataZoneReferences(zone_, false);
            zones.ClearScanZoneChannelRefs(zone_);
            zones.ClearEmergencyZoneRef(zone_);
            zones.ClearKeyChannelRefs(zone_);
        }
        zones.NotifyZoneListChanged();
    }
}

// ---- Signalling type.

void CZnInfoView::ShowSignallingList() {
    auto* edit = GetItem<CEditCbDummy>(kSignallingEdit);
    auto* list = GetItem<QComboBox>(kSignallingList);
    if (edit == nullptr || list == nullptr) {
        return;
    }
    // Remembers which control the list stands over. OnSignallingChosen, HideSignallingList,
    // StepZone and OnActivateView all test it before acting on the signalling edit.
    signallingOwner_ = edit;
    std::vector<int> texts;
    std::vector<int> values;
    // Every kind except trunk gets the conventional choices. OnSignallingChosen splits the same
    // way when it stores the entry, and the two must stay in step because the values come from
    // different lists.
    if (Zones().GetZoneKind(zone_) == CZoneManage::kKindTrunk) {
        CZoneManage::GetTrunkSignallingChoices(texts, values);
    } else {
        CZoneManage::GetConvSignallingChoices(texts, values);
    }
    CInitCtrl& init = CInitCtrl::Instance();
    init.FillComboFromTextIds(list, texts, values);
    init.ShowComboOverEdit(edit, list, ItemText(kItemSignalling), 1, this);
}

void CZnInfoView::OnSignallingChosen() {
    const auto* list = GetItem<QComboBox>(kSignallingList);
    if (list == nullptr) {
        return;
    }
    if (signallingOwner_ != nullptr && GetControlId(signallingOwner_) == kSignallingEdit) {
        if (Zones().GetZoneKind(zone_) == CZoneManage::kKindTrunk) {
            CZoneFieldInput::SetTrunkZoneSignallingFromCombo(*list, zone_);
        } else {
            CZoneFieldInput::SetConvZoneSignallingFromCombo(*list, zone_);
        }
    }
    // The editor screens are told first. The trunk grid is then redrawn as a whole, while the
    // other grids bring the record editor for the current row up to date.
    ReloadZoneScreen(gridIndex_);
    if (gridIndex_ == kGridGid) {
        RefreshGrid(CZoneManage::kKindTrunk, zone_, 0, kRedrawAll);
    } else {
        SyncRecordEditor(gridIndex_, row_);
    }
}

void CZnInfoView::HideSignallingList() {
    // The edit is refreshed before it takes the list's place again, so it comes back with the
    // stored signalling text.
    if (signallingOwner_ != nullptr && GetControlId(signallingOwner_) == kSignallingEdit) {
        RefreshItem(kItemSignalling);
    }
    CInitCtrl::Instance().ShowInsteadOf(GetDlgItem(kSignallingEdit), GetDlgItem(kSignallingList),
                                        0);
}

// ---- Zone name.

void CZnInfoView::CommitZoneName() {
    const auto* edit = GetItem<CInputChar>(kZoneNameEdit);
    if (edit == nullptr) {
        return;
    }
    // Each kind keeps its name in its own kind of record, as field 0 in all three. A zone of no
    // kind has nowhere to store a name, and the typed text is dropped.
    switch (Zones().GetZoneKind(zone_)) {
        case CZoneManage::kKindConv:
            CZoneFieldInput::SetConvZoneFieldFromEdit(*edit, zone_, 0);
            break;
        case CZoneManage::kKindTrunk:
            CZoneFieldInput::SetTrunkZoneFieldFromEdit(*edit, zone_, 0);
            break;
        case CZoneManage::kKindLu:
            CLuZoneFieldInput::SetZoneFieldFromEdit(*edit, zone_, 0);
            break;
        default:
            break;
    }
    // Redraws the edit from the stored name, so text that the setter refused or altered does not
    // stay on the screen.
    RefreshItem(kItemZoneName);
    ReloadZoneScreen(gridIndex_);
    PostRefreshToMerge();
}

// ---- The other screens.

void CZnInfoView::ReloadZoneScreen(int index) {
    (CViewNotifier::Instance().*kGridScreens[index].selectZone)(zone_);
}

// Keeps the editors of the shown grid and closes the rest: kGridGid keeps the trunk screens,
// kGridId keeps the LU screens, and the plain and fixed grids keep the channel and conventional
// zone screens.
void CZnInfoView::CloseOtherEditors(int index) {
    CloseEditors(index != kGridGid, index == kGridGid || index == kGridId, index != kGridId);
}

void CZnInfoView::CloseEditors(bool trunkScreens, bool convScreens, bool luScreens) {
    if (trunkScreens) {
        CloseScreen<CGidEditView>(nullptr);
        CloseScreen<CTrunkEditView>(&CViewNotifier::TrunkEditViewForcedClose);
        // Closed through the queue, unlike the others, so this view may still exist when
        // CloseEditors returns.
        CloseScreen<CRepInfoView>(nullptr, true);
    }
    if (convScreens) {
        CloseScreen<CChEditView>(&CViewNotifier::ChEditViewForcedClose);
        CloseScreen<CConvEditView>(&CViewNotifier::ConvEditViewForcedClose);
    }
    if (luScreens) {
        CloseScreen<CLuIdEditView>(nullptr);
        CloseScreen<CLuZoneEditView>(&CViewNotifier::LuZoneEditViewClosingByOwner);
    }
}

// ---- Activation and keys.

void CZnInfoView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    QMdiSubWindow* frame = Frame();
    QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
    // The frame and its area are known only once the view sits in one, hence the wiring here and
    // not at construction. The flag keeps later show events from connecting a second time.
    if (area != nullptr && !activationWatched_) {
        activationWatched_ = true;
        frame->installEventFilter(this);
        // The area reports every window that becomes active, and nullptr when none is, so the
        // handler compares with its own frame.
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activated) {
            if (activated != nullptr && activated == Frame()) {
                OnActivateView();
            }
        });
    }
}

bool CZnInfoView::OnFrameEvent(const QEvent& event) {
    // The editor screens follow this screen's zone; when it goes they go too (they go anyway
    // when the main frame closes every screen).
    if (event.type() == QEvent::Close) {
        const ScreenHost* host = ScreenHost::Instance();
        if (host != nullptr && !host->IsClosingAll()) {
            CloseEditors(true, true, true);
        }
    }
    // False lets the frame go on with the event, so the close is not held up here.
    return false;
}

void CZnInfoView::OnActivateView() {
    const QWidget* focus = QApplication::focusWidget();
    const bool onViewOrList = focus == this || focus == GetDlgItem(kSignallingList);
    // Giving the focus back to the signalling edit makes it open its list again through
    // ShowSignallingList.
    if (onViewOrList && signallingOwner_ != nullptr) {
        signallingOwner_->setFocus();
    } else {
        // A focused cell editor leads to the grid it belongs to, and a negative index, meaning no
        // editor, leads to the grid on show.
        const int editing = GridOfEditor(focus);
        CMyFlexGrid* grid = editing >= 0 ? Grid(editing) : CurrentGrid();
        grid->SetFocus();
    }
    CCommonWindow::ResetMessageBoxFlag(this);
}

bool CZnInfoView::IsCellEditor(const QWidget* widget) const {
    // Null counts as no editor, so StepZone can pass QApplication::focusWidget() unchecked.
    if (widget == nullptr) {
        return false;
    }
    // The tone picker's edit part stands for its picker.
    return GridOfEditor(widget) >= 0 || GridOfEditor(widget->parentWidget()) >= 0;
}

bool CZnInfoView::OnOtherControlKey(QWidget* control, QKeyEvent& key) {
    // Enter works like Tab on the plain controls. Grids and cell editors are left out because
    // Enter has its own meaning there.
    if (!IsEnterKey(key.key()) || qobject_cast<CMyFlexGrid*>(control) != nullptr ||
        IsCellEditor(control)) {
        return false;
    }
    // Moving on takes the focus from the control, and that loss is what commits a typed zone
    // number or name.
    focusNextChild();
    return true;
}
