/*
 * Shows one channel of one zone as a form and stores what the user changes there. The members
 * zone_ and channel_ name the channel on show, and after they change EnableItems must run so that
 * the controls follow. The constructor only builds controls; texts, limits and lists come in
 * OnInitialUpdate. Keys pass through eventFilter first, while control notices arrive in OnCommand
 * and OnNotify, which hand them to the store and commit methods. The Zone Information screen is
 * told of zone and channel steps, and OnActivate takes over its channel when this screen comes to
 * the front.
 */
#include "views/zones/ChEditView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <span>

#include "core/Language.h"
#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "fivetone/SystemParameterList.h"
#include "model/ZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/ChildFrame.h"
#include "ui/CmdUI.h"
#include "ui/ComboGrCh.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "ui/PickerChange.h"
#include "ui/Ran.h"
#include "ui/ScreenHost.h"
#include "ui/Xtdxt.h"
#include "views/zones/ZnInfoControls.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 0;

// Commands of the Zone Information screen's keys that this screen takes and ignores.
constexpr std::array kIgnoredCommands{zninfo::kJumpCommand, cmd::kShiftF8, cmd::kShiftF9,
                                      cmd::kShiftF10, cmd::kShiftF11};

// Input set-up: digits of the zone and channel numbers, frequencies, name, list numbers,
// addresses.
constexpr int kNumberDigits = 3;
constexpr int kFrequencyLength = 10;
constexpr int kNameLength = 8;
constexpr int kListNumberDigits = 4;
constexpr int kCodeDigits = 2;
constexpr int kAddressDigits = 8;

// The list edits: they show a choice as text and open the shared list over them.
constexpr std::array kListEditItems{4, 15, 20, 21, 22, 23, 25};
// The combo boxes that fill their list again when they get the focus.
constexpr std::array kRefilledComboItems{5, 6, 7, 8, 14, 16, 17, 18};
// The lists filled at set-up, in their order.
constexpr std::array kListsAtSetUp{8, 18, 16, 17, 14, 5, 7, 6, 9, 10, 11, 12};

// Pages of the hidden tab control: page 0 holds items 2 to 51, page 1 item 52.
constexpr std::array kPageStarts{2, 52, 53};
// kPageStarts needs one entry more than this, because the end of a page is the start of the next.
constexpr int kPageCount = 2;

// Emergency zone and channel picker lists and their text limit.
constexpr int kEmergencyZoneList = 3;
constexpr int kEmergencyChannelList = 13;
constexpr int kEmergencyTextLimit = 3;

// Zone types that this screen does not edit.
constexpr std::array<std::uint8_t, 3> kOtherZoneTypes{0xAA, 0xCC, 0xDD};

template <std::size_t N>
bool Contains(const std::array<int, N>& items, int item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

CChEditView::CChEditView() {
    BuildForm();
    ConnectNotifier();
}

const SettingItemDesc& CChEditView::Row(int item) {
    return kItemRows[static_cast<std::size_t>(item)];
}

int CChEditView::ItemOfControl(int id) {
    // Item rows use 0 for a control they do not have, so looking up 0 would match a row that
    // merely lacks one.
    if (id == 0) {
        return -1;
    }
    // The three kinds of id are tried in turn. Check boxes are found by the label id, since that
    // is where their control is kept.
    for (const int field :
         {CInitCtrl::kFieldInputId, CInitCtrl::kFieldExtraId, CInitCtrl::kFieldLabelId}) {
        const int item = CInitCtrl::FindSettingItem(kItemRows, id, field);
        if (item >= 0) {
            return item;
        }
    }
    return -1;
}

// ---- The form.

void CChEditView::BuildForm() {
    FormBuilder builder(*this);
    for (const int item : kListEditItems) {
        // The special controls are handed over before BuildRows, which places them in their rows.
        // One provided afterwards would come too late.
        builder.Provide(Row(item).inputId, new CEditCbDummy(this));
    }
    for (const int item : {kDecodeToneItem, kEncodeToneItem}) {
        builder.Provide(Row(item).inputId, new CXtdxt(this));
    }
    for (const int item : {kRanDecodeItem, kRanEncodeItem}) {
        builder.Provide(Row(item).inputId, new CRan(this));
    }
    for (const int item : {kEmergencyZoneItem, kEmergencyChannelItem}) {
        builder.Provide(Row(item).inputId, new CComboGrCh(this));
    }
    builder.SetGroupExtent(kEmergencyGroupItem, kEmergencyChannelItem);

    tabs_ = new QTabBar(this);
    tabs_->addTab(QString());
    tabs_->addTab(QString());
    AddControl(kTabControl, tabs_);
    QWidget* rows = builder.BuildRows(kItemRows, this);

    sharedList_ = new QComboBox(this);
    // This one list serves the edits in kListEditItems. It stays hidden until one of them gets the
    // focus.
    sharedList_->hide();
    AddControl(kSharedList, sharedList_);

    auto* help = new QPushButton(this);
    auto* close = new QPushButton(this);
    AddControl(kHelpButton, help);
    AddControl(kCloseButton, close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(rows);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // The tab control is made for its pages but never shown: page 0 is the one the user sees.
    tabs_->hide();

    // The loop runs after the last control is added, so the buttons and the shared list are
    // filtered too. That is why OnKey has to let Enter through for the two buttons.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CChEditView::ConnectNotifier() {
    CViewNotifier& notifier = CViewNotifier::Instance();
    // The view is the receiver of these connections, so Qt drops them when it is destroyed.
    connect(&notifier, &CViewNotifier::ChannelSelected, this, &CChEditView::SelectChannel);
    connect(&notifier, &CViewNotifier::ChEditViewForcedClose, this,
            [this] { SetForcedClose(true); });
    connect(&notifier, &CViewNotifier::ChannelEnablesChanged, this, &CChEditView::RefreshEnables);
}

void CChEditView::OnInitialUpdate() {
    // Without a Zone Information screen, the zone and channel keep the values they had. They must
    // be settled before the lists are filled, as the choices depend on them.
    if (const CZnInfoView* zoneInfo = ZoneInfo()) {
        zone_ = zoneInfo->GetCurrentZone();
        channel_ = zoneInfo->GetCurrentRecord();
    }
    const std::uint8_t zoneType = CZoneManage::Instance().GetCurrentZoneType();
    // Zones of these types close the frame at once, before any text or list is set up.
    if (std::find(kOtherZoneTypes.begin(), kOtherZoneTypes.end(), zoneType) !=
        kOtherZoneTypes.end()) {
        CloseFrame();
        return;
    }
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));

    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    tabs_->setTabText(0, CLanguage::Instance().GetUiText(kFirstPageText));
    tabs_->setTabText(1, CLanguage::Instance().GetUiText(kSecondPageText));
    init.SetItemTexts(*this, kItemRows);
    SetUpInputs();
    for (const int item : kListsAtSetUp) {
        // Items without a combo box and items this model or plan does not offer are passed over.
        if (auto* combo = GetItem<QComboBox>(Row(item).inputId); combo && IsItemAvailable(item)) {
            FillList(item, *combo);
        }
    }
    // Showing a page brings up its whole range of items, so HideUnavailableItems has to come after
    // it. The same pair of steps is needed on each tab change.
    ShowPage(0, true);
    for (int page = 1; page < kPageCount; ++page) {
        ShowPage(page, false);
    }
    HideUnavailableItems();
    EnableItems(true);

    // The frame is fitted last, when it is settled which controls are on show.
    CFrameFit::FitToForm(this);
}

void CChEditView::SetUpInputs() {
    CInitCtrl& init = CInitCtrl::Instance();
    const auto edit = [this](int item) { return GetItem<CInputChar>(Row(item).inputId); };
    const auto spin = [this](int item) { return GetItem<CMySpin>(Row(item).extraId); };
    for (const int item : {kZoneItem, kChannelItem}) {
        // The edit is tied to its spin here, so both work with the same number of digits.
        init.InitEdit(edit(item), CInputChar::kTypeDigits, kNumberDigits, spin(item), 0);
    }
    for (const int item : {kRxItem, kTxItem}) {
        init.InitEdit(edit(item), CInputChar::kTypeDecimal, kFrequencyLength, nullptr, 0);
    }
    init.InitEdit(edit(kNameItem), CInputChar::kTypeDoubleByte, kNameLength, nullptr,
                  CInitCtrl::kFontJapaneseGothic);
    for (const int item : {kSelcallListItem, kPttIdListItem}) {
        init.InitEdit(edit(item), CInputChar::kTypeDigits, kListNumberDigits, spin(item), 0);
    }
    for (const int item : {kScramblerCodeItem, kMultiKeyItem}) {
        init.InitEdit(edit(item), CInputChar::kTypeDigits, kCodeDigits, spin(item), 0);
    }
    for (const int item : {kRxAddressItem, kTxAddressItem}) {
        init.InitEdit(edit(item), CInputChar::kTypeHexNoF, kAddressDigits, nullptr,
                      CInitCtrl::kFontFixedPitch);
    }
    // This frequency can be selected and read but not typed over.
    edit(kRxItem)->setReadOnly(true);
}

void CChEditView::ShowPage(int page, bool show) {
    // Page 0 runs from 2 up to but not including 52, so the span starts at 2 and holds 50 rows.
    const auto first = static_cast<std::size_t>(kPageStarts[static_cast<std::size_t>(page)]);
    const auto last = static_cast<std::size_t>(kPageStarts[static_cast<std::size_t>(page) + 1]);
    CInitCtrl::Instance().ShowItemControls(*this, std::span(kItemRows).subspan(first, last - first),
                                           show ? CInitCtrl::kShow : CInitCtrl::kHide);
}

void CChEditView::HideUnavailableItems() {
    for (int item = 0; item < kItemCount; ++item) {
        if (IsItemAvailable(item)) {
            continue;
        }
        const SettingItemDesc& row = Row(item);
        for (const int id : {row.labelId, row.inputId, row.extraId}) {
            ShowItem(id, false);
            // A hidden control is disabled as well, so it is ruled out wherever the code tests for
            // an enabled control.
            ControlHost::EnableItem(id, false);
        }
    }
}

// ---- Display and enabling.

void CChEditView::SelectChannel(int zone, int channel) {
    // Both numbers are replaced before the display runs, as each item is read with the pair.
    zone_ = zone;
    channel_ = channel;
    EnableItems(true);
}

void CChEditView::EnableItems(bool resetFocus) {
    // Signals can arrive before the first set-up, when the controls have neither texts nor lists.
    if (!IsInitialized()) {
        return;
    }
    for (int item = 0; item < kItemCount; ++item) {
        if (IsItemAvailable(item)) {
            // The value is shown first and the enabling follows, item by item, for the channel now
            // in zone_ and channel_.
            DisplayItem(item);
            EnableItem(item);
        }
    }
    QWidget* focus = QApplication::focusWidget();
    // A focus already inside the form stays where it is. Its text has just been replaced, so it is
    // selected again for typing over.
    if (focus != nullptr && focus != this && isAncestorOf(focus)) {
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
            edit->selectAll();
        }
    } else if (resetFocus) {
        QWidget* first = GetDlgItem(Row(kZoneItem).inputId);
        // The zone number may be hidden or disabled, and then the focus is not moved at all.
        if (first != nullptr && first->isVisible() && first->isEnabled()) {
            first->setFocus();
        }
    }
}

// Leaves the shown values alone, so text that is still being typed is not overwritten.
void CChEditView::EnableItemsOnly() {
    for (int item = 0; item < kItemCount; ++item) {
        if (IsItemAvailable(item)) {
            EnableItem(item);
        }
    }
}

void CChEditView::EnableItem(int item) {
    const SettingItemDesc& row = Row(item);
    // Rows without an input control have nothing to switch here.
    if (row.inputId == 0) {
        return;
    }
    const bool enabled = IsItemEnabled(zone_, channel_, item);
    ControlHost::EnableItem(row.inputId, enabled);
    // The spin follows its edit; otherwise it could still change a value whose edit is disabled.
    if (row.kind == ItemKind::EditWithSpin) {
        ControlHost::EnableItem(row.extraId, enabled);
    }
}

void CChEditView::DisplayItem(int item) {
    std::string text;
    // One call gives both forms of the value: check boxes use the number, the other kinds the
    // text.
    const int value = GetItemValueText(zone_, channel_, item, text);
    const SettingItemDesc& row = Row(item);
    switch (row.kind) {
        case ItemKind::Edit:
        case ItemKind::EditWithSpin:
            SetItemText(row.inputId, text);
            break;
        case ItemKind::Combo:
            DisplayCombo(item, text);
            break;
        case ItemKind::CheckBox:
            if (auto* box = GetItem<QCheckBox>(row.labelId)) {
                box->setChecked(value == 1);
            }
            break;
        case ItemKind::ComboOrText:
            if (auto* box = GetItem<QComboBox>(row.inputId)) {
                // A text found in the list is selected there. Any other text is written into the
                // edit part, so a value outside the list still shows.
                const int index = box->findText(Cp932::ToUnicode(text), Qt::MatchExactly);
                if (index >= 0) {
                    box->setCurrentIndex(index);
                } else {
                    box->setEditText(Cp932::ToUnicode(text));
                }
            }
            break;
        default:
            break;
    }
}

// Selects the entry for the text in up to three tries: in the list as it stands, in the list
// filled anew for this channel, and last by the stored value kept as item data. A full refill is
// thus saved when the first try succeeds.
void CChEditView::DisplayCombo(int item, const std::string& text) {
    auto* combo = GetItem<QComboBox>(Row(item).inputId);
    if (combo == nullptr) {
        return;
    }
    CPickerChange::MarkStored(*combo);
    const QString shown = Cp932::ToUnicode(text);
    // The choice of the channel shown before is cleared first, so it cannot remain if nothing
    // matches.
    combo->setCurrentIndex(-1);
    // The transmit list holds the channel's own frequency: the list of the channel shown before
    // must not stay because the text happens to be in it too (a channel that sends on none).
    int index = item == kTxListItem ? -1 : combo->findText(shown, Qt::MatchExactly);
    if (index < 0) {
        FillList(item, *combo);
        index = combo->findText(shown, Qt::MatchExactly);
    }
    if (index < 0) {
        // A negative value means there is no choice to look for, so the search by item data is
        // skipped.
        const int value = GetItemChoiceValue(zone_, channel_, item);
        index = value < 0 ? -1 : CInitCtrl::FindComboItemData(combo, value);
    }
    if (index >= 0) {
        combo->setCurrentIndex(index);
    } else if (combo->isEditable()) {
        combo->setEditText(shown);
    } else {
        combo->setCurrentIndex(-1);
    }
}

void CChEditView::FillList(int item, QComboBox& combo) {
    // Controls that fill their own lists are recognised by their class and dealt with first; only
    // the remaining ones ask the rules for choices.
    if (auto* tones = qobject_cast<CXtdxt*>(&combo)) {
        tones->FillTones();
        return;
    }
    if (auto* ran = qobject_cast<CRan*>(&combo)) {
        // The list for this control depends on whether the fixed channel plan is in use.
        if (HasFixedPlan()) {
            ran->FillRan16();
        } else {
            ran->FillRan8();
        }
        return;
    }
    if (item == kSystemReferenceItem) {
        Transceiver::Fivetone::SystemParameterList::FillComboBox(&combo);
        return;
    }
    // The choices belong to the channel on show. Each text is passed with its value, which
    // DisplayCombo later searches for as item data.
    const Choices choices = GetItemChoices(zone_, channel_, item);
    CInitCtrl::Instance().FillComboFromStrings(&combo, choices.texts, choices.values);
}

// ---- The Zone Information screen.

bool CChEditView::IsLeaving() const {
    const QMdiSubWindow* frame = Frame();
    // A frame that still exists but no longer lies in an MDI area is on its way out. A view
    // without a frame does not count as leaving.
    return frame != nullptr && frame->mdiArea() == nullptr;
}

CZnInfoView* CChEditView::ZoneInfo() {
    const ScreenHost* host = ScreenHost::Instance();
    // The result is null when there is no host or that screen is not open, so callers test it
    // before use.
    return host == nullptr ? nullptr : host->FindView<CZnInfoView>();
}

void CChEditView::RefreshZoneInfo(int action) const {
    if (CZnInfoView* zoneInfo = ZoneInfo()) {
        zoneInfo->RefreshGrid(CZoneManage::kKindConv, zone_, channel_, action);
    }
}

void CChEditView::RefreshRows(const std::vector<int>& channels) const {
    if (CZnInfoView* zoneInfo = ZoneInfo()) {
        // Serves changes that touch more than one channel of the zone; each row is redrawn on its
        // own.
        for (const int channel : channels) {
            zoneInfo->RefreshGrid(CZoneManage::kKindConv, zone_, channel, CZnInfoView::kRedrawRow);
        }
    }
}

// ---- Notifications.

bool CChEditView::OnCommand(int id, int notification) {
    if (id == kCloseButton && notification == ctlnotify::kButtonClicked) {
        CloseFrame();
        return true;
    }
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        return true;
    }
    if (id == kSharedList) {
        // The shared list has no item of its own, so the item is found through the edit it lies
        // over. Without an owner the change is ignored. A new selection for kBeatShiftItem is not
        // stored at this point.
        if (notification == ctlnotify::kComboSelChange && listOwner_ != nullptr) {
            const int item = ItemOfControl(GetControlId(listOwner_));
            if (item >= 0 && item != kBeatShiftItem) {
                StoreComboItem(item, *sharedList_);
            }
        } else if (notification == ctlnotify::kComboKillFocus) {
            CloseSharedList();
        }
        return true;
    }
    const int item = ItemOfControl(id);
    if (item < 0) {
        return FormView::OnCommand(id, notification);
    }
    // A frame being destroyed takes the focus from its controls; nothing is left to store into
    // or to redraw by then.
    const bool killFocus =
        notification == ctlnotify::kEditKillFocus || notification == ctlnotify::kComboKillFocus;
    // Kill-focus notices lead to the commit methods below, so they must be stopped before the
    // switch.
    if (killFocus && IsLeaving()) {
        return true;
    }
    const ItemKind kind = Row(item).kind;
    // This is a range test, so the picker items must keep neighbouring numbers, with no other kind
    // of item between them.
    const bool picker = item >= kDecodeToneItem && item <= kRanEncodeItem;
    switch (notification) {
        case ctlnotify::kButtonClicked:
            if (kind == ItemKind::CheckBox) {
                StoreCheckBox(item);
            }
            return true;
        case ctlnotify::kEditSetFocus:
            if (Contains(kListEditItems, item)) {
                // These edits do not take typing for their choice; getting the focus is what
                // brings up the list.
                OpenSharedList(item);
            }
            return true;
        case ctlnotify::kEditKillFocus:
            CommitEdit(item);
            return true;
        case ctlnotify::kComboSetFocus:
            if (item == kEmergencyZoneItem || item == kEmergencyChannelItem) {
                const bool zoneBox = item == kEmergencyZoneItem;
                std::string zoneText;
                // The stored zone number counts from 1 and the channel list wants it from 0, so
                // zone 5 is passed as 4. The zone list gets the zone of the channel on show
                // instead.
                const int zoneNumber = CZoneManage::Instance().GetChannelFieldText(
                    zone_, channel_, kEmergencyZoneItem, zoneText);
                GetItem<CComboGrCh>(id)->Fill(zoneBox ? kEmergencyZoneList : kEmergencyChannelList,
                                              kEmergencyTextLimit,
                                              zoneBox ? zone_ : zoneNumber - 1);
                // Filling replaces the entries, so the stored choice has to be put back into the
                // box.
                DisplayItem(item);
                if (zoneBox) {
                    RememberEmergencyPair();
                }
            } else if (Contains(kRefilledComboItems, item)) {
                // The list is filled on each focus because its choices may have changed with other
                // items; the stored value is then shown again.
                FillList(item, *GetItem<QComboBox>(id));
                DisplayItem(item);
            }
            return true;
        case ctlnotify::kComboSelChange:
            // The special cases come before the test for an ordinary combo box, as each has its
            // own way of storing a selection.
            if (picker) {
                StorePickerSelection(item, *GetItem<QComboBox>(id));
            } else if (item == kEmergencyZoneItem) {
                StoreEmergencyZone();
            } else if (kind == ItemKind::Combo) {
                StoreComboItem(item, *GetItem<QComboBox>(id));
            }
            return true;
        case ctlnotify::kComboKillFocus:
            // Pickers and the emergency boxes can hold typed text that no selection notice
            // reports, so it is stored when the focus leaves. Plain combo boxes are already stored
            // by then.
            if (picker) {
                StorePickerText(item);
            } else if (item == kEmergencyZoneItem) {
                CommitEmergencyZone();
            } else if (item == kEmergencyChannelItem) {
                CommitEmergencyChannel();
            }
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

bool CChEditView::OnNotify(int id, int code, int value) {
    if (id == kTabControl && code == ctlnotify::kTabSelChanging) {
        // The focus moves to the tabs before the page is hidden, so the control being left commits
        // its value while it is still on show.
        tabs_->setFocus();
        if (value >= 0 && value < kPageCount) {
            // At this point the value is the page being left; the page being opened comes with
            // kTabSelChange.
            ShowPage(value, false);
        }
        // The edit under the shared list belongs to the page that goes away, so it no longer
        // counts as the list's owner.
        listOwner_ = nullptr;
        return true;
    }
    if (id == kTabControl && code == ctlnotify::kTabSelChange) {
        // The value is forced into the valid pages: -1 becomes page 0, and 2 becomes page 1.
        page_ = std::clamp(value, 0, kPageCount - 1);
        ShowPage(page_, true);
        listOwner_ = nullptr;
        // ShowPage has just brought up the full range of the page, with the items that are not
        // available here.
        HideUnavailableItems();
        return true;
    }
    if (code == ctlnotify::kSpinDeltaPos) {
        // The spin's own id leads to its item through the extra field. A spin of no item goes on
        // to the base class.
        const int item = ItemOfControl(id);
        if (item >= 0) {
            StepSpin(item, value);
            return true;
        }
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CChEditView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                        std::intptr_t lParam) {
    switch (message) {
        case appmsg::kRefreshView:
            EnableItems(true);
            return 0;
        case appmsg::kEditSetFocus:
            // The message counts as handled, though there is nothing to do for it.
            return 0;
        case appmsg::kCloseRequest:
            // Any other answer than kKeepFrameOpen lets the frame close.
            return IsCloseRefused() ? CChildFrame::kKeepFrameOpen : 0;
        default:
            return FormView::OnAppMessage(message, wParam, lParam);
    }
}

// ---- Commands.

bool CChEditView::OnCmdMsg(int command) {
    switch (command) {
        case kChannelCopyCommand:
            CopyChannel();
            return true;
        case kFrequencyCopyCommand:
            CopyFrequency();
            return true;
        case kToneCopyCommand:
            CopyTone();
            return true;
        case kZoneUpCommand:
            StepZoneCommand(1);
            return true;
        case kZoneDownCommand:
            StepZoneCommand(-1);
            return true;
        default:
            // Answering true for the ignored commands marks them as handled; other commands are
            // reported as not handled.
            return std::find(kIgnoredCommands.begin(), kIgnoredCommands.end(), command) !=
                   kIgnoredCommands.end();
    }
}

bool CChEditView::OnUpdateCmdUI(CCmdUI& state) {
    const int command = state.Id();
    // This list must match the commands that OnCmdMsg takes, or a command would be enabled and
    // then do nothing, or stay without an answer here.
    const bool handled = command == kChannelCopyCommand || command == kFrequencyCopyCommand ||
                         command == kToneCopyCommand || command == kZoneUpCommand ||
                         command == kZoneDownCommand ||
                         std::find(kIgnoredCommands.begin(), kIgnoredCommands.end(), command) !=
                             kIgnoredCommands.end();
    if (handled) {
        state.Enable(true);
    }
    return handled;
}

void CChEditView::StepZoneCommand(int delta) {
    // With the fixed channel plan the zone keys have no effect.
    if (HasFixedPlan()) {
        return;
    }
    if (QWidget* edit = GetDlgItem(Row(kZoneItem).inputId)) {
        // Moving the focus makes the control being left commit its value, which must happen while
        // zone_ still names the old zone.
        edit->setFocus();
    }
    // The step starts from the text in the zone edit and not from zone_, so a number just typed
    // there is the one that is stepped.
    zone_ = StepZone(GetItemText(Row(kZoneItem).inputId), delta);
    EnableItems(true);
    RefreshZoneInfo(CZnInfoView::kSelectZone);
}

// ---- Keys, activation and closing.

bool CChEditView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // A true from OnKey ends the key here and the control never sees it.
        if (OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

// An open drop-down list needs Escape and the Page keys for itself, so OnKey asks here first. The
// shared list is tested apart, as it belongs to no item row.
bool CChEditView::IsListOpen() const {
    for (int item = 0; item < kItemCount; ++item) {
        const auto* combo = GetItem<QComboBox>(Row(item).inputId);
        if (combo != nullptr && combo->view() != nullptr && combo->view()->isVisible()) {
            return true;
        }
    }
    return sharedList_->view() != nullptr && sharedList_->view()->isVisible();
}

bool CChEditView::OnKey(QWidget* control, const QKeyEvent& key) {
    const bool controlHeld = key.modifiers().testFlag(Qt::ControlModifier);
    const bool shiftHeld = key.modifiers().testFlag(Qt::ShiftModifier);
    const int id = GetControlId(control);
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Ctrl+Tab is taken even while the tabs are hidden, so it does not move the focus.
            // With the tabs on show it wraps round: from page 1 forwards to page 0.
            if (controlHeld) {
                if (tabs_->isVisible()) {
                    // Qt reports Shift+Tab as Key_Backtab on most systems, so both forms count as
                    // backwards.
                    const bool backwards = key.key() == Qt::Key_Backtab || shiftHeld;
                    tabs_->setCurrentIndex(
                        CInitCtrl::CycleIndex(tabs_->currentIndex(), kPageCount, backwards));
                }
                return true;
            }
            // The conditions are tested from left to right, so the transmit frequency is committed
            // only for a plain Tab out of its own edit. For any other Tab the result is false and
            // the focus moves as usual.
            return key.key() == Qt::Key_Tab && !shiftHeld && id == Row(kTxItem).inputId &&
                   CommitBeforeLeaving(control, [this] { CommitTransmitFrequency(); });
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (id == kCloseButton || id == kHelpButton) {
                return false;
            }
            // Enter works like Tab here; the focus loss that follows commits the value.
            focusNextChild();
            return true;
        case Qt::Key_Escape:
            if (IsListOpen()) {
                return false;
            }
            CloseFrame();
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (IsListOpen()) {
                return false;
            }
            // Page Up passes 1 and Page Down -1.
            StepChannelByKey(key.key() == Qt::Key_PageUp ? 1 : -1);
            return true;
        default:
            return false;
    }
}

// Page Up and Page Down move this screen to the next channel as the channel spin does, so that
// what it shows and what it edits stay the same channel whether or not the Zone Information
// screen is open to move it.
void CChEditView::StepChannelByKey(int delta) {
    if (QWidget* edit = GetDlgItem(Row(kChannelItem).inputId)) {
        // The control that loses the focus commits its value into the old channel, so this has to
        // come before channel_ changes.
        edit->setFocus();
    }
    channel_ = StepChannel(channel_, delta);
    // The focus has just been placed on the channel number, so it is not reset.
    EnableItems(false);
    RefreshZoneInfo(CZnInfoView::kShowRow);
}

// A close request does not take the focus away first, so the value being typed would still be
// unsaved. This sends the kill-focus notice by hand and so goes through the same storing code as a
// real focus loss.
void CChEditView::CommitFocusedControl() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || !isAncestorOf(focus)) {
        return;
    }
    // The edit inside a picker is the picker's.
    QWidget* control = GetControlId(focus) != 0 ? focus : focus->parentWidget();
    const int id = GetControlId(control);
    // The notice depends on the control's class; a focus on a button or check box has nothing to
    // commit.
    if (qobject_cast<QLineEdit*>(control) != nullptr) {
        OnCommand(id, ctlnotify::kEditKillFocus);
    } else if (qobject_cast<QComboBox*>(control) != nullptr) {
        OnCommand(id, ctlnotify::kComboKillFocus);
    }
}

bool CChEditView::IsCloseRefused() {
    // The check below works on stored data, so what is still being typed must be stored first.
    CommitFocusedControl();
    const bool closingAll = ScreenHost::IsEveryScreenClosing();
    // The check stands first in the condition, so it is made even when the close is forced or all
    // screens are closing. A result other than 0, or either of those two cases, lets the screen
    // close.
    if (CZoneManage::Instance().CheckEmergencyZoneChannels(zone_, channel_, true) != 0 ||
        closingAll || forcedClose_) {
        return false;
    }
    const CZnInfoView* zoneInfo = ZoneInfo();
    if (zoneInfo == nullptr) {
        return false;
    }
    const int zone = zoneInfo->GetCurrentZone();
    const int row = zoneInfo->GetCurrentRecord();
    // Closing is refused only while the Zone Information screen stands on a channel that exists in
    // a zone of this kind. Anywhere else an invalid emergency pair does not hold the user here.
    if (CZoneManage::Instance().GetZoneKind(zone) != CZoneManage::kKindConv ||
        !CZoneManage::Instance().IsChannelPresent(zone, row)) {
        return false;
    }
    CMessage::Instance().ShowErrorId(this, kEmergencyInvalidText);
    return true;
}

void CChEditView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    QMdiSubWindow* frame = Frame();
    QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
    // A view can be shown many times, and the flag keeps it to one connection. It is set only once
    // the frame lies in an area, so an earlier show does not use up the chance.
    if (area != nullptr && !activationWatched_) {
        activationWatched_ = true;
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activated) {
            // Qt also sends this signal with a null window when no window is active any more.
            if (activated != nullptr && activated == Frame()) {
                OnActivate();
            }
        });
        // Once the frame has come up, the keyboard works on the screen at once.
        QMetaObject::invokeMethod(this, &CChEditView::FocusFirstItem, Qt::QueuedConnection);
    }
}

// A screen just opened has none of its controls focused: as a dialog does, it gives the focus to
// its first item that takes it (the zone number, or the channel number on the fixed channel plan).
void CChEditView::FocusFirstItem() {
    const QWidget* focus = QApplication::focusWidget();
    // A control the user or other code has already focused is left alone.
    if (focus != nullptr && isAncestorOf(focus)) {
        return;
    }
    for (int item = 0; item < kItemCount; ++item) {
        const SettingItemDesc& row = Row(item);
        // Items without an input, such as check boxes, are reached through their label control.
        QWidget* control = GetDlgItem(row.inputId != 0 ? row.inputId : row.labelId);
        // isVisibleTo asks whether the control would show along with this view, so it also holds
        // while the frame itself is not up yet. Controls that Tab cannot reach are passed over.
        if (control != nullptr && control->isVisibleTo(this) && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus) != 0) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CChEditView::OnActivate() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const QWidget* focus = QApplication::focusWidget();
    // If the shared list was in use, the focus goes back to the edit beneath it and not to the
    // list or the bare form.
    if (listOwner_ != nullptr && (focus == this || focus == sharedList_)) {
        listOwner_->setFocus();
    }
    const CZnInfoView* zoneInfo = ZoneInfo();
    // Once closing has begun, or when both screens already show the same channel, there is nothing
    // to follow.
    if (zoneInfo == nullptr || closing_ ||
        (zoneInfo->GetCurrentZone() == zone_ && zoneInfo->GetCurrentRecord() == channel_)) {
        return;
    }
    const int kind = CZoneManage::Instance().GetZoneKind(zoneInfo->GetCurrentZone());
    // A zone of another kind cannot be shown here, so the screen closes; kKindNone is let through.
    // The flag is set before the close, so an activation during it does not start a second one.
    if (kind != CZoneManage::kKindConv && kind != CZoneManage::kKindNone) {
        closing_ = true;
        CloseFrame();
        return;
    }
    // From here on this screen shows and edits the channel selected in the Zone Information
    // screen.
    zone_ = zoneInfo->GetCurrentZone();
    channel_ = zoneInfo->GetCurrentRecord();
    EnableItems(true);
}
