/*
 * Runs an edit form for one trunking channel, addressed by the zero-based pair zone_ and gid_, and
 * writes changes straight to the zone manager. A table of rows drives it: a control's id is turned
 * into a row index, and that index is also the field number given to the zone manager. Control
 * events come in through OnCommand and OnNotify, go to a commit, step or list method, and end in a
 * redisplay that reads the stored value back. Changes are passed to the Zone Information screen
 * through RefreshZoneInfo, while that screen and the view notifier can move this form to another
 * zone or GID. OnInitialUpdate has to set up the inputs before they are used for typing.
 */
#include "views/zones/GidEditView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "core/ViewNotifier.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "platform/AppMessages.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "ui/MySpin.h"
#include "views/zones/ChGidCopyDlg.h"
#include "views/zones/ZnInfoView.h"

using namespace zone_screen_fields;

namespace {

using K = ItemKind;

constexpr int kChannelCopyCommand = cmd::kChannelCopy;

// These two are row positions in kItemRows, so they must be changed together with any reordering
// of the table.
constexpr int kFieldData = 15;
constexpr int kFieldScramblerGroup = 19;
// The range between the first and last check field also spans the scrambler group box row, which
// is why IsCheckItem has to exclude that row by itself.
constexpr int kFirstCheckField = kGidFieldCallIndicate;
constexpr int kLastCheckField = kGidFieldVoiceScrambler;

// Input set-up: type, characters, font kind.
constexpr int kNumberDigits = 3;
constexpr int kNameCharacters = 14;
constexpr int kIdListDigits = 4;
constexpr int kScramblerDigits = 2;
constexpr int kFieldRefusedKind = 1;

// The grid's GID numbers run 1-250 and zones 1-128.
constexpr int kFirstNumber = 1;

// These fields take their value from the shared list that is laid over the edit, not from typed
// text.
bool IsListItem(int item) {
    return item == kGidFieldTxPower || item == kGidFieldOptSignalling || item == kGidFieldPttId;
}

bool IsCheckItem(int item) {
    return item >= kFirstCheckField && item <= kLastCheckField && item != kFieldScramblerGroup;
}

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

// Takes a zero-based zone. An absent zone counts as usable, so the user can move to it and start a
// trunking zone there.
bool IsTrunkOrEmpty(int zone) {
    return !Zones().IsZonePresent(zone) || Zones().GetZoneKind(zone) == CZoneManage::kKindTrunk;
}

// Gives null when there is no screen host or the Zone Information screen is not found, so callers
// have to check the result.
CZnInfoView* ZoneInfo() {
    ScreenHost* host = ScreenHost::Instance();
    return host != nullptr ? host->FindView<CZnInfoView>() : nullptr;
}


}  // namespace

// The position of a row is its field number: DisplayItem, EnableItem and the commit methods index
// with it and pass it on to the zone manager. Inserting or moving a row therefore shifts the
// meaning of those that follow. An id of 0 means the row has no such control, and check boxes
// repeat one id as both label and input.
const std::array<SettingItemDesc, CGidEditView::kItemCount> CGidEditView::kItemRows{{
    {1043, 1332, 1093, 10036002, K::EditWithSpin},
    {1042, 1330, 1091, 10030030, K::EditWithSpin},
    {1319, 1372, 0, 10036003, K::Edit},
    {1320, 1044, 0, 10036004, K::Edit},
    {1322, 1045, 0, 10030033, K::Edit},
    {1056, 1046, 0, 10031008, K::ComboOrText},
    {1313, 1049, 0, 10036005, K::ComboOrText},
    {1497, 1050, 0, 10031014, K::ComboOrText},
    {2008, 2001, 2002, 10031024, K::EditWithSpin},
    {1094, 1094, 0, 10036006, K::CheckBox},
    {1096, 1096, 0, 10041019, K::CheckBox},
    {1331, 1331, 0, 10031035, K::CheckBox},
    {1087, 1087, 0, 10036007, K::CheckBox},
    {1088, 1088, 0, 10107527, K::CheckBox},
    {1089, 1089, 0, 10031013, K::CheckBox},
    {1067, 1067, 0, 10036008, K::CheckBox},
    {2003, 2003, 0, 10031029, K::CheckBox},
    {2004, 2004, 0, 10031026, K::CheckBox},
    {2006, 2006, 0, 10031032, K::CheckBox},
    {1521, 0, 0, 10031016, K::GroupBox},
    {2005, 2005, 0, 10029005, K::CheckBox},
    {1382, 1383, 1092, 10031017, K::EditWithSpin},
}};

// The controls are built before the notifier is connected, because SelectGid and ReloadGid write
// to them as soon as a signal arrives.
CGidEditView::CGidEditView() {
    BuildForm();
    CViewNotifier& notifier = CViewNotifier::Instance();
    connect(&notifier, &CViewNotifier::GidSelected, this, &CGidEditView::SelectGid);
    connect(&notifier, &CViewNotifier::GidRecordChanged, this, &CGidEditView::ReloadGid);
}

// An index outside the table gives 0, the same value that marks a row without such a control.
int CGidEditView::InputOf(int item) {
    return item >= 0 && item < kItemCount ? kItemRows[static_cast<std::size_t>(item)].inputId : 0;
}

int CGidEditView::SpinOf(int item) {
    return item >= 0 && item < kItemCount ? kItemRows[static_cast<std::size_t>(item)].extraId : 0;
}

// Returns the row that holds the id in the given column. Id 0 is turned away first, since rows
// without a spin or input store 0 there and would otherwise match.
int CGidEditView::ItemOfControl(int id, int field) {
    return id == 0 ? -1 : CInitCtrl::FindSettingItem(kItemRows, id, field);
}

// Leaves the text untouched when the item is outside the table.
void CGidEditView::GetItemLabelText(std::string& text, int item) {
    if (item >= 0 && item < kItemCount) {
        text = Text(kItemRows[static_cast<std::size_t>(item)].textNumber);
    }
}

// ---- The form.

void CGidEditView::BuildForm() {
    FormBuilder builder(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(builder.BuildRows(kItemRows, this));
    // One combo box serves the power, signalling and PTT ID fields. It stays hidden until
    // ShowSharedList places it over the edit that took the focus.
    auto* list = new QComboBox(this);
    list->hide();
    AddControl(kSharedList, list);
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->addStretch(1);
    // Runs last so that the rows, the shared list and the button row are already registered. A
    // control added after this loop would not pass its keys through OnKey.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

// Joins the edits to their character type, length limit and, where the row has one, their spin
// control. The name is the one field that accepts any character and uses the LCD symbol font.
void CGidEditView::SetUpInputs() {
    CInitCtrl& init = CInitCtrl::Instance();
    const auto edit = [this](int item) { return GetItem<CInputChar>(InputOf(item)); };
    const auto spin = [this](int item) { return GetItem<CMySpin>(SpinOf(item)); };
    init.InitEdit(edit(kGidFieldZone), CInputChar::kTypeDigits, kNumberDigits,
                  spin(kGidFieldZone), 0);
    init.InitEdit(edit(kGidFieldNumber), CInputChar::kTypeDigits, kNumberDigits,
                  spin(kGidFieldNumber), 0);
    init.InitEdit(edit(kGidFieldEncodeId), CInputChar::kTypeDigits, kNumberDigits, nullptr, 0);
    init.InitEdit(edit(kGidFieldDecodeId), CInputChar::kTypeDigits, kNumberDigits, nullptr, 0);
    init.InitEdit(edit(kGidFieldName), CInputChar::kTypeAny, kNameCharacters, nullptr,
                  CInitCtrl::kFontLcdSymbol);
    init.InitEdit(edit(kGidFieldPttIdList), CInputChar::kTypeDigits, kIdListDigits,
                  spin(kGidFieldPttIdList), 0);
    init.InitEdit(edit(kGidFieldScramblerCode), CInputChar::kTypeDigits, kScramblerDigits,
                  spin(kGidFieldScramblerCode), 0);
}

void CGidEditView::OnInitialUpdate() {
    // Takes the position from the Zone Information screen before anything is shown. Without that
    // screen, zone_ and gid_ keep the values they already have.
    if (const CZnInfoView* info = ZoneInfo()) {
        zone_ = info->GetCurrentZone();
        gid_ = info->GetCurrentRecord();
    }
    // The form closes before its inputs are set up when the current zone is not a trunking one, as
    // its fields have no meaning there.
    if (Zones().GetCurrentZoneType() != CZoneManage::kTrunkMarker) {
        CloseFrame();
        return;
    }
    setWindowTitle(QString::fromStdString(Text(kCaptionText) + " - " + Text(kCaptionDetailText)));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    SetUpInputs();
    DisplayAndEnableAll(true);
    CFrameFit::FitToForm(this);
}

// ---- Showing.

void CGidEditView::SelectGid(int zone, int gid) {
    zone_ = zone;
    gid_ = gid;
    DisplayAndEnableAll(true);
}

void CGidEditView::ReloadGid() {
    DisplayAndEnableAll(true);
}

void CGidEditView::DisplayItem(int item) {
    if (item == kFieldScramblerGroup) {
        return;
    }
    std::string text;
    const int answer = Zones().GetGidFieldText(zone_, gid_, item, text);
    const int id = InputOf(item);
    // A check box has no text of its own to show, so the field's text is compared with the
    // language's Yes and On words. An answer of -1 or another text leaves the box unchecked.
    if (IsCheckItem(item)) {
        if (auto* box = GetItem<QCheckBox>(id)) {
            const bool on = answer != -1 && (text == Text(text_number::kYes) ||
                                             text == Text(text_number::kOn));
            box->setChecked(on);
        }
        return;
    }
    SetItemText(id, text);
}

// The rows up to the decode ID stay enabled even for an absent channel, because zone and GID
// number are needed to move on and the IDs to fill in the channel. The later fields need a present
// channel and the zone manager's consent for that field.
bool CGidEditView::IsRuleEnabled(int item) const {
    if (item <= kGidFieldDecodeId) {
        return true;
    }
    if (item == kFieldScramblerGroup) {
        return true;
    }
    return Zones().IsChannelPresent(zone_, gid_) && Zones().IsGidFieldEnabled(zone_, gid_, item);
}

void CGidEditView::EnableItem(int item) {
    const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(item)];
    const bool enabled = IsRuleEnabled(item);
    for (const int id : {row.labelId, row.inputId, row.extraId}) {
        // The group box is left out because in Qt disabling a container also disables the widgets
        // inside it.
        if (id != 0 && id != kItemRows[kFieldScramblerGroup].labelId) {
            ControlHost::EnableItem(id, enabled);
        }
    }
}

// Shows and enables the whole table again. With focusReset the cursor goes to the zone edit, which
// suits a jump from outside; steps and commits made in this form pass false so the user stays in
// the field being worked on.
void CGidEditView::DisplayAndEnableAll(bool focusReset) {
    for (int item = 0; item < kItemCount; ++item) {
        DisplayItem(item);
        EnableItem(item);
    }
    if (focusReset) {
        // Focus is moved on a visible form only, so a refresh of a hidden one does not pull it
        // away.
        if (QWidget* zoneEdit = GetDlgItem(InputOf(kGidFieldZone)); zoneEdit != nullptr &&
                                                                     isVisible()) {
            zoneEdit->setFocus();
        }
    }
    // Rewriting a text drops its selection, so the focused edit is selected again and the next
    // typed digit replaces the number. The ancestor check keeps edits of other screens out of it.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        edit != nullptr && isAncestorOf(edit)) {
        edit->selectAll();
    }
}

void CGidEditView::RefreshZoneInfo(int action) const {
    if (CZnInfoView* info = ZoneInfo()) {
        info->RefreshGrid(CZoneManage::kKindTrunk, zone_, gid_, action);
    }
}

// ---- Zone and GID numbers.

void CGidEditView::MoveToZone(int zone) {
    // Only trunking and empty zones can hold the GID.
    int next = zone;
    const int count = CZoneManage::GetMaxZoneCount();
    // Searches upward from the wanted zone until a trunking or empty one is found; the limit on
    // tries ends the search when there is none. Zones are zero-based here but stepped as numbers
    // from 1: index 4 goes in as 5, comes out as 6 and becomes index 5.
    for (int tries = 0; tries < count && !IsTrunkOrEmpty(next); ++tries) {
        next = CCommon::SpinValue(next + 1, count, kFirstNumber, 1, 1) - 1;
    }
    // The zone stays the same, yet the edit may still show what was typed, such as an out-of-range
    // number, so its text is written again.
    if (next == zone_) {
        DisplayItem(kGidFieldZone);
        return;
    }
    zone_ = next;
    DisplayAndEnableAll(false);
    RefreshZoneInfo(CZnInfoView::kSelectZone);
}

void CGidEditView::CommitZoneNumber() {
    auto* edit = GetItem<CInputChar>(InputOf(kGidFieldZone));
    // Losing the focus because the screens are closing must not move the zone or refresh other
    // screens.
    if (edit == nullptr || !edit->isModified() || ScreenHost::IsEveryScreenClosing()) {
        return;
    }
    // Cleared before the move, so a further loss of focus during the redisplay finds nothing to
    // commit.
    edit->setModified(false);
    QString text = edit->text();
    // The typed text is brought into the range from 1 to the zone count, then made zero-based: "5"
    // asks for index 4, and MoveToZone may settle on a later zone.
    const int number =
        CCommon::ClampIntCString(text, CZoneManage::GetMaxZoneCount(), kFirstNumber, 1);
    MoveToZone(number - 1);
}

// Starts from the number in the edit, not from zone_, so a number typed but not yet committed
// counts. Conventional zones are passed over in the direction of the step: from 3 upward, with
// zone 4 conventional and zone 5 empty, the result is 5 and zone_ becomes 4.
void CGidEditView::StepZoneNumber(int delta) {
    const int count = CZoneManage::GetMaxZoneCount();
    QString text = QString::fromStdString(GetItemText(InputOf(kGidFieldZone)));
    int number = CCommon::ClampIntCString(text, count, kFirstNumber, 1);
    for (int tries = 0; tries < count; ++tries) {
        number = CCommon::SpinValue(number, count, kFirstNumber, 1, delta);
        if (IsTrunkOrEmpty(number - 1)) {
            break;
        }
    }
    zone_ = number - 1;
    DisplayAndEnableAll(false);
    RefreshZoneInfo(CZnInfoView::kSelectZone);
}

// The upper limit is the zone manager's record limit for trunking zones. A typed "12" gives gid_
// 11; if that is already shown, just the edit's text is restored.
void CGidEditView::CommitGidNumber() {
    auto* edit = GetItem<CInputChar>(InputOf(kGidFieldNumber));
    if (edit == nullptr || !edit->isModified()) {
        return;
    }
    edit->setModified(false);
    QString text = edit->text();
    const int limit = Zones().GetRecordLimit(CZoneManage::kKindTrunk);
    const int gid = CCommon::ClampIntCString(text, limit, kFirstNumber, 1) - 1;
    if (gid == gid_) {
        DisplayItem(kGidFieldNumber);
        return;
    }
    gid_ = gid;
    DisplayAndEnableAll(false);
    RefreshZoneInfo(CZnInfoView::kShowRow);
}

void CGidEditView::StepGidNumber(int delta) {
    const int limit = Zones().GetRecordLimit(CZoneManage::kKindTrunk);
    // The stepping works on numbers from 1, so gid_ is raised by one before and lowered by one
    // after.
    gid_ = CCommon::SpinValue(gid_ + 1, limit, kFirstNumber, 1, delta) - 1;
    DisplayAndEnableAll(false);
    RefreshZoneInfo(CZnInfoView::kShowRow);
}

// ---- The GID's fields.

void CGidEditView::CommitId(int item) {
    auto* edit = GetItem<CInputChar>(InputOf(item));
    // The encode and decode IDs have separate flags. While one commit runs its flag is false, so a
    // second loss of focus on the same edit, for example when a message box appears, returns at
    // once. The flag must be set back on the way out or that edit would never store again.
    bool& free = idCommitFree_[item == kGidFieldEncodeId ? 0 : 1];
    if (edit == nullptr || !edit->isModified() || !free) {
        return;
    }
    free = false;
    edit->setModified(false);
    Zones().SetGidIdText(GetItemText(InputOf(item)), zone_, gid_, item, true, nullptr);
    DisplayAndEnableAll(false);
    // The ID affects several parts of the Zone Information grid, so the zone, the name and the
    // signalling are refreshed one after the other, and this follows the store so that they read
    // the new data.
    RefreshZoneInfo(CZnInfoView::kZoneChanged);
    RefreshZoneInfo(CZnInfoView::kRedisplayName);
    RefreshZoneInfo(CZnInfoView::kRedisplaySignalling);
    Zones().NotifyZoneListChanged();
    free = true;
}

// Stores the text and then shows the field as the zone manager holds it, so a refused entry is
// replaced by the stored value. List edits reach this on losing focus too and leave through the
// default case, as their value comes from the shared list.
void CGidEditView::CommitOtherEdit(int item) {
    auto* edit = GetItem<CInputChar>(InputOf(item));
    if (edit == nullptr) {
        return;
    }
    const std::string text = GetItemText(InputOf(item));
    switch (item) {
        case kGidFieldName:
            if (edit->isModified()) {
                Zones().SetGidFieldText(text, zone_, gid_, item);
                RefreshZoneInfo(CZnInfoView::kRedrawRow);
            }
            break;
        case kGidFieldPttIdList:
            // The zone manager has no rule that takes a typed list number: it keeps the stored
            // one, and says so.
            if (edit->isModified() && Zones().SetGidFieldText(text, zone_, gid_, item) == 0) {
                CZoneManage::ShowFieldRefusedMessage(this, kFieldRefusedKind);
            }
            break;
        case kGidFieldScramblerCode:
            Zones().SetGidFieldText(text, zone_, gid_, item);
            break;
        default:
            return;
    }
    edit->setModified(false);
    DisplayItem(item);
}

// Zone and GID steps move the form to another record, while the other two spins change a value of
// the current one.
void CGidEditView::OnSpin(int item, int direction) {
    switch (item) {
        case kGidFieldZone:
            StepZoneNumber(direction);
            return;
        case kGidFieldNumber:
            StepGidNumber(direction);
            return;
        case kGidFieldPttIdList:
        case kGidFieldScramblerCode:
            // The typed text goes through the same check as when the edit is left, so a number
            // the edit refuses does not get in by a click.
            CommitOtherEdit(item);
            // Steps the stored value, which the commit just before has brought up to date with the
            // edit.
            Zones().StepGidFieldValue(zone_, gid_, item, direction);
            DisplayItem(item);
            if (auto* edit = GetItem<CInputChar>(InputOf(item))) {
                edit->selectAll();
            }
            return;
        default:
            return;
    }
}

void CGidEditView::OnCheckBox(int item) {
    auto* box = GetItem<QCheckBox>(InputOf(item));
    if (box == nullptr) {
        return;
    }
    // A channel used as a data zone channel has to keep this box on. The field is stored as on
    // whatever the click did, the user is told, and DisplayItem puts the tick back.
    if (item == kFieldData && Zones().IsDataZoneChannel(zone_, gid_)) {
        Zones().SetGidCheckField(zone_, gid_, item, true);
        CZoneManage::ShowDataChannelInUseMessage(this);
        DisplayItem(item);
        return;
    }
    Zones().SetGidCheckField(zone_, gid_, item, box->isChecked());
    // Shows what was stored instead of what was clicked, so the box returns to its old state if
    // the zone manager did not take the change.
    DisplayItem(item);
    // For these four fields the channel's row in the Zone Information grid is redrawn as well.
    if (item == kGidFieldCallIndicate || item == kGidFieldScanAdd ||
        item == kGidFieldTranspond || item == kGidFieldTalkAround) {
        RefreshZoneInfo(CZnInfoView::kRedrawRow);
    }
}

// ---- The shared list over the list edits.

void CGidEditView::ShowSharedList(int item) {
    auto* edit = GetItem<CEditCbDummy>(InputOf(item));
    auto* list = GetItem<QComboBox>(kSharedList);
    if (edit == nullptr || list == nullptr) {
        return;
    }
    // Remembered because the combo box is shared: OnSharedListChosen and HideSharedList find the
    // field to work on through this edit.
    listOwner_ = edit;
    CInitCtrl& init = CInitCtrl::Instance();
    std::vector<int> values;
    // The PTT ID choices come as ready strings, the other lists as language text numbers. In both
    // cases the values travel beside the texts and are what gets stored later.
    if (item == kGidFieldPttId) {
        std::vector<std::string> texts;
        Zones().GetGidFieldChoiceTexts(texts, values, zone_);
        init.FillComboFromStrings(list, texts, values);
    } else {
        std::vector<int> texts;
        Zones().GetGidFieldChoices(item, texts, values, zone_);
        init.FillComboFromTextIds(list, texts, values);
    }
    init.ShowComboOverEdit(edit, list, GetItemText(InputOf(item)), 1, this);
}

void CGidEditView::OnSharedListChosen() {
    const auto* list = GetItem<QComboBox>(kSharedList);
    const int item = listOwner_ != nullptr ? ItemOfControl(GetControlId(listOwner_),
                                                           CInitCtrl::kFieldInputId)
                                           : -1;
    // Without an owner or a selected entry there is no field or value to store.
    if (list == nullptr || item < 0 || list->currentIndex() < 0) {
        return;
    }
    Zones().SetGidFieldValue(zone_, gid_, item, list->currentData().toInt());
    // One choice can change which other fields apply, so the enabled state of the whole table is
    // worked out again.
    for (int other = 0; other < kItemCount; ++other) {
        EnableItem(other);
    }
    DisplayItem(item);
    // The zone manager may answer differently for the transpond box after a new signalling choice,
    // and below for the list number after a new PTT ID choice, so these dependent fields are read
    // again.
    if (item == kGidFieldOptSignalling) {
        DisplayItem(kGidFieldTranspond);
    }
    if (item == kGidFieldPttId) {
        DisplayItem(kGidFieldPttIdList);
    }
    RefreshZoneInfo(CZnInfoView::kRedrawRow);
}

// Brings the edit back in place of the combo box and then shows the stored value, whether or not
// an entry was chosen.
void CGidEditView::HideSharedList() {
    if (listOwner_ == nullptr) {
        return;
    }
    const int item = ItemOfControl(GetControlId(listOwner_), CInitCtrl::kFieldInputId);
    CInitCtrl::Instance().ShowInsteadOf(listOwner_, GetDlgItem(kSharedList), 0);
    if (item >= 0) {
        DisplayItem(item);
    }
}

// ---- Notifications and commands.

bool CGidEditView::OnCommand(int id, int notification) {
    // The shared list is not a row of the table, so it is handled before the id is looked up.
    if (id == kSharedList) {
        if (notification == ctlnotify::kComboSelChange) {
            OnSharedListChosen();
        } else if (notification == ctlnotify::kComboKillFocus) {
            HideSharedList();
        }
        return true;
    }
    // The item is -1 for a control outside the table, such as Help or Close. IsListItem and
    // IsCheckItem answer false for it, and the loss of focus is tested for it explicitly.
    const int item = ItemOfControl(id, CInitCtrl::kFieldInputId);
    if (notification == ctlnotify::kEditKillFocus && item >= 0) {
        switch (item) {
            case kGidFieldZone:
                CommitZoneNumber();
                return true;
            case kGidFieldNumber:
                CommitGidNumber();
                return true;
            case kGidFieldEncodeId:
            case kGidFieldDecodeId:
                CommitId(item);
                return true;
            default:
                CommitOtherEdit(item);
                return true;
        }
    }
    if (notification == ctlnotify::kEditSetFocus && IsListItem(item)) {
        ShowSharedList(item);
        return true;
    }
    if (notification == ctlnotify::kButtonClicked) {
        if (IsCheckItem(item)) {
            OnCheckBox(item);
            return true;
        }
        if (CScreenParts::OnHelpCloseClicked(*this, id)) {
            return true;
        }
    }
    return FormView::OnCommand(id, notification);
}

bool CGidEditView::OnNotify(int id, int code, int value) {
    if (code == ctlnotify::kSpinDeltaPos) {
        // Spins are looked up by the extra id column, so the same item results as for the edit
        // beside them. The value carries the direction of the click.
        const int item = ItemOfControl(id, CInitCtrl::kFieldExtraId);
        if (item >= 0) {
            OnSpin(item, value);
            return true;
        }
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CGidEditView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                         std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        ReloadGid();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

bool CGidEditView::OnCmdMsg(int command) {
    switch (command) {
        case kChannelCopyCommand:
            CopyChannel();
            return true;
        case cmd::kZoneUp:
        case cmd::kZoneDown:
            // The focus goes to the zone edit before the zone changes, so an edit that commits on
            // losing focus still does so for the old zone_ and gid_.
            if (QWidget* edit = GetDlgItem(InputOf(kGidFieldZone))) {
                edit->setFocus();
            }
            StepZoneNumber(command == cmd::kZoneUp ? 1 : -1);
            return true;
        default:
            return false;
    }
}

bool CGidEditView::OnUpdateCmdUI(CCmdUI& state) {
    switch (state.Id()) {
        case kChannelCopyCommand:
        case cmd::kZoneUp:
        case cmd::kZoneDown:
            state.Enable(true);
            return true;
        default:
            return false;
    }
}

void CGidEditView::CopyChannel() {
    const int focused = GetControlId(QApplication::focusWidget());
    // A menu or toolbar command can arrive while an ID edit keeps the focus and its text is not
    // yet stored. Committing first lets the presence check and the dialog work with the typed ID.
    if (focused == InputOf(kGidFieldEncodeId) || focused == InputOf(kGidFieldDecodeId)) {
        CommitId(ItemOfControl(focused, CInitCtrl::kFieldInputId));
    }
    if (!Zones().IsChannelPresent(zone_, gid_)) {
        return;
    }
    CChGidCopyDlg dialog(this);
    dialog.SetZone(zone_);
    dialog.SetSource(gid_);
    dialog.SetKind(CZoneManage::kKindTrunk);
    dialog.DoModal();
}

// ---- Keys and activation.

bool CGidEditView::OnKey(QWidget* control, const QKeyEvent& key) {
    const bool listOpen = GetDlgItem(kSharedList) != nullptr && GetDlgItem(kSharedList)->isVisible();
    const int id = GetControlId(control);
    switch (key.key()) {
        case Qt::Key_Tab:
            if (key.modifiers().testFlag(Qt::ControlModifier)) {
                return true;
            }
            // The fields after the decode ID may be disabled until the channel is present, so the
            // ID is committed before Tab looks for the next control to enter.
            return id == InputOf(kGidFieldDecodeId) &&
                   CommitBeforeLeaving(control, [this] { CommitId(kGidFieldDecodeId); });
        case Qt::Key_Escape:
            if (listOpen) {
                return false;
            }
            CloseFrame();
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (listOpen) {
                return false;
            }
            if (QWidget* edit = GetDlgItem(InputOf(kGidFieldNumber))) {
                edit->setFocus();
            }
            // Page Up raises the GID number and Page Down lowers it. The focus moves to the number
            // edit first, so the field being left can commit to the old GID.
            StepGidNumber(key.key() == Qt::Key_PageUp ? 1 : -1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter moves to the next control like Tab, except on the Help and Close buttons,
            // which need it for themselves.
            if (id == CInitCtrl::kCloseButton || id == CInitCtrl::kHelpButton ||
                (listOpen && id == kSharedList)) {
                return false;
            }
            focusNextChild();
            return true;
        default:
            return false;
    }
}

bool CGidEditView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}

void CGidEditView::OnActivated() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const CZnInfoView* info = ZoneInfo();
    // The Zone Information screen may have moved on while this one was inactive. The same position
    // needs no redisplay, a conventional zone closes this form, and a trunking or empty one is
    // taken over.
    if (info == nullptr || (info->GetCurrentZone() == zone_ && info->GetCurrentRecord() == gid_)) {
        return;
    }
    if (!IsTrunkOrEmpty(info->GetCurrentZone())) {
        CloseFrame();
        return;
    }
    SelectGid(info->GetCurrentZone(), info->GetCurrentRecord());
}

void CGidEditView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    // The form has to be in its window before activation can be watched, so this is done on
    // showing and not in the constructor.
    CScreenParts::WatchActivation(this, [this] { OnActivated(); });
}
