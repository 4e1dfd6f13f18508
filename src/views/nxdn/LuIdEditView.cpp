/*
 * Shows one ID record as a form and writes each change through the zone manager, keeping just the
 * zone and record numbers itself. Fields are addressed by number, which is also the row in
 * kItemRows, so one set of methods loads, enables, commits and steps them. Zone and record edits
 * only select what is shown, while the other fields change the record. After a change EnableFields
 * reads the fields back, and RefreshZoneInfo brings the Zone Information screen into line. The
 * modified flag of an edit tells typed text from loaded text, so LoadField clears it. Fields with
 * a fixed set of choices share one hidden combo box that is laid over the edit in use.
 */
#include "views/nxdn/LuIdEditView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <optional>
#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "model/LuZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/EditCbDummy.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "views/nxdn/LuScreenLinks.h"
#include "views/zones/LuZoneFieldInput.h"
#include "views/zones/ZnInfoView.h"

namespace {

using K = ItemKind;
using L = CLuZoneManage;

constexpr int kKeyRefusedText = 10026134;
constexpr int kUnitListRefused = 4;
constexpr int kGroupListRefused = 5;
// Compared with the number GetIdFieldText returns for the list kind, which is a character code, so
// this is '0' and not 0.
constexpr char kUnitListKind = '0';

// Input set-up.
constexpr int kNumberDigits = 3;
constexpr int kIdDigits = 5;
constexpr int kNameCharacters = 14;
constexpr int kListDigits = 4;
constexpr int kKeyDigits = 2;

// Zone and record numbers are shown from 1 but kept from 0 in zone_ and record_.
constexpr int kFirstNumber = 1;

L& Lu() {
    return CLuZoneManage::Instance();
}

bool IsLuOrFree(int zone) {
    const int kind = Lu().GetZoneKind(zone);
    return kind == CZoneManage::kKindLu || kind == CZoneManage::kKindNone;
}

// From the zone number (1-based), the first zone a Lumarion record may go into, stepping in the
// direction with wrap-around; none when every zone is of another kind.
std::optional<int> NextLuOrFreeZone(int number, int direction, bool stepFirst) {
    // With stepFirst off the given number is tried itself: for 3, when zones 3 and 4 are of
    // another kind and 5 is free, direction 1 tries 3, 4 and 5 and returns index 4. With stepFirst
    // on the search starts at the neighbour and reaches the starting number last, after a full
    // round. The bound of one round ends the loop when nothing fits.
    const int count = CZoneManage::GetMaxZoneCount();
    for (int tries = 0; tries < count; ++tries) {
        if (stepFirst || tries > 0) {
            number = CCommon::SpinValue(number, count, kFirstNumber, 1, direction);
        }
        if (IsLuOrFree(number - 1)) {
            return number - 1;
        }
    }
    return std::nullopt;
}

}  // namespace

// The position of a row is its field number, and the kIdField constants are used as indexes here,
// so rows must not be reordered or inserted without changing those. A control id of 0 means that
// the field has no such control.
const std::array<SettingItemDesc, CLuIdEditView::kItemCount> CLuIdEditView::kItemRows{{
    {1370, 1372, 1373, 10039202, K::EditWithSpin},
    {1371, 1374, 1375, 10030030, K::EditWithSpin},
    {1377, 1376, 0, 10039204, K::Edit},
    {1382, 1383, 0, 10039206, K::ComboOrText},
    {1380, 1381, 0, 10039207, K::Edit},
    {2231, 2232, 0, 10039208, K::ComboOrText},
    {2233, 2234, 2235, 10039209, K::EditWithSpin},
    {1387, 1387, 0, 10031035, K::CheckBox},
    {1388, 1388, 0, 10031032, K::CheckBox},
    {2244, 0, 0, 10031034, K::GroupBox},
    {2245, 2245, 0, 10031045, K::CheckBox},
    {2248, 2246, 2247, 10143001, K::EditWithSpin},
}};

CLuIdEditView::CLuIdEditView() {
    BuildForm();
    CViewNotifier& notifier = CViewNotifier::Instance();
    connect(&notifier, &CViewNotifier::LuIdSelected, this, &CLuIdEditView::SelectId);
    connect(&notifier, &CViewNotifier::LuIdRecordChanged, this, &CLuIdEditView::Reload);
}

// An unknown field gives 0, which LoadField takes as nothing to load.
int CLuIdEditView::InputOf(int field) {
    return field >= 0 && field < kItemCount ? kItemRows[static_cast<std::size_t>(field)].inputId
                                            : 0;
}

int CLuIdEditView::SpinOf(int field) {
    return field >= 0 && field < kItemCount ? kItemRows[static_cast<std::size_t>(field)].extraId
                                            : 0;
}

void CLuIdEditView::GetFieldLabel(std::string& text, int field) {
    const bool known = field >= 0 && field < kItemCount;
    text = Text(known ? kItemRows[static_cast<std::size_t>(field)].textNumber : 0);
}

// ---- The form.

void CLuIdEditView::BuildForm() {
    FormBuilder builder(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(builder.BuildRows(kItemRows, this));
    // One combo serves all the fields with choices. It starts hidden and is placed over an edit by
    // ShowChoiceCombo.
    auto* choice = new QComboBox(this);
    choice->hide();
    AddControl(kChoiceCombo, choice);
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));
    layout->addStretch(1);
    // Comes last, when the rows, the choice combo and the button row exist, so that all registered
    // controls get the form as event filter.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CLuIdEditView::SetUpInputs() {
    CInitCtrl& init = CInitCtrl::Instance();
    // The field numbers are turned into controls here; the ID and name fields have no spin button
    // and pass nullptr.
    const auto edit = [this](int field) { return GetItem<CInputChar>(InputOf(field)); };
    const auto spin = [this](int field) { return GetItem<CMySpin>(SpinOf(field)); };
    init.InitEdit(edit(L::kIdFieldZone), CInputChar::kTypeDigits, kNumberDigits,
                  spin(L::kIdFieldZone), 0);
    init.InitEdit(edit(L::kIdFieldRecord), CInputChar::kTypeDigits, kNumberDigits,
                  spin(L::kIdFieldRecord), 0);
    init.InitEdit(edit(L::kIdFieldNumber), CInputChar::kTypeAllowedLetterOrDigits, kIdDigits,
                  nullptr, 0);
    CLuZoneFieldInput::SetIdNameAllowedStrings(*edit(L::kIdFieldNumber));
    init.InitEdit(edit(L::kIdFieldName), CInputChar::kTypeAny, kNameCharacters, nullptr,
                  CInitCtrl::kFontLcdSymbol);
    init.InitEdit(edit(L::kIdFieldListIndex), CInputChar::kTypeDigits, kListDigits,
                  spin(L::kIdFieldListIndex), 0);
    init.InitEdit(edit(L::kIdFieldKeyNumber), CInputChar::kTypeDigits, kKeyDigits,
                  spin(L::kIdFieldKeyNumber), 0);
}

void CLuIdEditView::OnInitialUpdate() {
    // Without a Zone Information screen both numbers keep their starting value of 0.
    if (const CZnInfoView* info = lu_screens::ZoneInfo()) {
        zone_ = info->GetCurrentZone();
        record_ = info->GetCurrentRecord();
    }
    // The form closes before its inputs are set up when the current zone is not a Lumarion one.
    if (Lu().GetCurrentZoneType() != CZoneManage::kLuMarker) {
        CloseFrame();
        return;
    }
    UpdateTitle();
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    // The inputs are set up before EnableFields loads them, and the frame is fitted last, when
    // fonts and texts are final.
    SetUpInputs();
    init.SetItemTexts(*this, kItemRows);
    EnableFields(true);
    CFrameFit::FitToForm(this);
}

void CLuIdEditView::UpdateTitle() {
    setWindowTitle(Cp932::ToUnicode(Text(kCaptionText) + " - " + Text(kCaptionDetailText)));
}

// ---- Showing.

void CLuIdEditView::SelectId(int zone, int record) {
    zone_ = zone;
    record_ = record;
    EnableFields(true);
}

void CLuIdEditView::Reload() {
    EnableFields(true);
}

// A missing record shows its fields empty and its check boxes clear.
void CLuIdEditView::LoadField(int field) {
    const int id = InputOf(field);
    if (id == 0) {
        return;
    }
    std::string text;
    // The answer is -1 for a missing record, and is then treated as value 0 with no text.
    int value = Lu().GetIdFieldText(zone_, record_, field, text);
    if (value == -1) {
        value = 0;
        text.clear();
    }
    if (auto* box = GetItem<QCheckBox>(id)) {
        // The scan-add box goes by the text the zone manager gives, the other boxes by the value
        // 1.
        box->setChecked(field == L::kIdFieldScanAdd ? text == Text(CZoneManage::kInListText)
                                                    : value == 1);
        return;
    }
    SetItemText(id, text);
    if (auto* edit = GetItem<QLineEdit>(id)) {
        // CommitAndRefresh and CommitId act on modified edits alone, so text loaded by the program
        // must not count as typed.
        edit->setModified(false);
    }
}

bool CLuIdEditView::IsFieldEnabled(int field) const {
    // The fields up to the ID stay usable when the record is missing: zone and number select
    // another record, and typing an ID creates this one. The later fields need an existing record.
    if (field <= L::kIdFieldNumber) {
        return true;
    }
    return Lu().IsChannelPresent(zone_, record_) && Lu().IsIdFieldEnabled(zone_, record_, field);
}

// Reloads all fields as well as enabling them, because one change can alter the text or state of
// others. An edit and its spin button get the same state.
void CLuIdEditView::EnableFields(bool focusFirst) {
    for (int field = 0; field < kItemCount; ++field) {
        LoadField(field);
        const SettingItemDesc& row = kItemRows[static_cast<std::size_t>(field)];
        if (row.inputId == 0) {
            continue;
        }
        const bool enabled = IsFieldEnabled(field);
        for (const int id : {row.inputId, row.extraId}) {
            if (id != 0) {
                EnableItem(id, enabled);
            }
        }
    }
    // An edit of this form that has the focus gets its new text selected, so that typing replaces
    // it. Otherwise the zone edit takes the focus, but only if the caller asks for it, the form is
    // visible and no other widget holds it; focus in another screen is left alone.
    QWidget* focus = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(focus); edit != nullptr && isAncestorOf(edit)) {
        edit->selectAll();
    } else if ((focus == nullptr || focus == this) && focusFirst && isVisible()) {
        GetDlgItem(InputOf(L::kIdFieldZone))->setFocus();
    }
}

void CLuIdEditView::RefreshZoneInfo(int action) const {
    // Does nothing when the Zone Information screen is not open.
    if (CZnInfoView* info = lu_screens::ZoneInfo()) {
        info->RefreshGrid(CZoneManage::kKindLu, zone_, record_, action);
    }
}

// ---- Committing and stepping.

int CLuIdEditView::CommitField(int field) {
    // GetItem gives null for a control of another class, which is how check boxes are told from
    // edits; a field that is neither stores nothing and returns 0.
    auto* edit = GetItem<CInputChar>(InputOf(field));
    if (const auto* box = GetItem<QCheckBox>(InputOf(field))) {
        return Lu().SetIdCheckField(zone_, record_, field, box->isChecked());
    }
    if (edit == nullptr) {
        return 0;
    }
    QString typed = edit->text();
    switch (field) {
        case L::kIdFieldZone: {
            const int number =
                CCommon::ClampIntCString(typed, CZoneManage::GetMaxZoneCount(), kFirstNumber, 1);
            // A number that names no zone a Lumarion record may go into keeps the current zone.
            const std::optional<int> zone = NextLuOrFreeZone(number, 1, false);
            // The search goes upward from the typed number: 7, when zone 7 is of another kind and
            // 8 is free, sets zone_ to 7, shown as 8. An unchanged zone returns 0, and
            // CommitAndRefresh then puts the shown number back.
            if (!zone || *zone == zone_) {
                return 0;
            }
            zone_ = *zone;
            return 1;
        }
        case L::kIdFieldRecord: {
            // The record need not exist: typing 5 selects record_ 4, and if that is missing the
            // form shows it empty, ready for an ID.
            const int record = CCommon::ClampIntCString(
                                   typed, Lu().GetRecordLimit(CZoneManage::kKindLu), kFirstNumber,
                                   1) -
                               1;
            if (record == record_) {
                return 0;
            }
            record_ = record;
            return 1;
        }
        case L::kIdFieldName:
            return CLuZoneFieldInput::SetIdFieldFromEdit(*edit, zone_, record_, field);
        case L::kIdFieldListIndex: {
            const int stored = CLuZoneFieldInput::SetIdFieldFromEdit(*edit, zone_, record_, field);
            // A result of 0 means the number was refused. The list kind, asked again here, picks
            // the message for a unit list or a group list.
            if (stored == 0) {
                std::string kind;
                const bool unitList =
                    Lu().GetIdFieldText(zone_, record_, L::kIdFieldListKind, kind) ==
                    kUnitListKind;
                L::ShowFieldRefusedMessage(this, unitList ? kUnitListRefused : kGroupListRefused);
            }
            return stored;
        }
        case L::kIdFieldKeyNumber: {
            const int stored = CLuZoneFieldInput::SetIdFieldFromEdit(*edit, zone_, record_, field);
            if (stored == 0) {
                CMessage::Instance().ShowErrorId(this, kKeyRefusedText);
            }
            return stored;
        }
        default:
            return 0;
    }
}

// The zone and ID number edits: a changed number shows that record and moves the Zone
// Information screen along.
void CLuIdEditView::CommitAndRefresh(int field, int action) {
    auto* edit = GetItem<CInputChar>(InputOf(field));
    if (!edit->isModified()) {
        return;
    }
    // An answer other than 1 reloads this field alone, which replaces the typed text with the
    // current value.
    if (CommitField(field) == 1) {
        EnableFields(false);
        RefreshZoneInfo(action);
    } else {
        LoadField(field);
    }
}

void CLuIdEditView::StepField(int field, int delta) {
    auto* edit = GetItem<CInputChar>(InputOf(field));
    // Stepping starts from the text in the edit, so a number typed but not yet committed counts.
    QString typed = edit->text();
    switch (field) {
        case L::kIdFieldZone: {
            const int number =
                CCommon::ClampIntCString(typed, CZoneManage::GetMaxZoneCount(), kFirstNumber, 1);
            // The starting zone is passed over and zones of other kinds are skipped; if none is
            // found, zone_ stays as it was.
            if (const std::optional<int> zone = NextLuOrFreeZone(number, delta, true)) {
                zone_ = *zone;
            }
            break;
        }
        case L::kIdFieldRecord: {
            const int limit = Lu().GetRecordLimit(CZoneManage::kKindLu);
            const int number = CCommon::ClampIntCString(typed, limit, kFirstNumber, 1);
            // SpinValue works on the shown number, hence the -1 afterwards: 5 stepped up by one
            // gives 6 and record_ 5.
            record_ = CCommon::SpinValue(number, limit, kFirstNumber, 1, delta) - 1;
            break;
        }
        case L::kIdFieldListIndex:
            // The typed number is stored before the step, since StepIdFieldValue works on the
            // stored value; otherwise the step would start from the number that was there before
            // the typing.
            Lu().SetIdFieldValue(zone_, record_, field, typed.toInt());
            Lu().StepIdFieldValue(zone_, record_, field, delta);
            break;
        case L::kIdFieldKeyNumber:
            CLuZoneFieldInput::SetIdFieldFromEdit(*edit, zone_, record_, field);
            Lu().StepIdFieldValue(zone_, record_, field, delta);
            break;
        default:
            return;
    }
    // Loading also clears the modified flag, so the stepped number is not committed a second time
    // as typed text.
    LoadField(field);
    edit->selectAll();
}

// Typing an ID creates the record (and, in a free zone, the zone); the Zone Information screen
// shows the zone's rows again and the other screens' pickers refill.
void CLuIdEditView::CommitId() {
    auto* edit = GetItem<CInputChar>(InputOf(L::kIdFieldNumber));
    // The flag stops a second store when the focus moves during the first one, for instance to a
    // message box.
    if (!idCommitFree_ || !edit->isModified()) {
        return;
    }
    idCommitFree_ = false;
    // Cleared before storing, so this text is taken as dealt with whatever the store answers.
    edit->setModified(false);
    CLuZoneFieldInput::SetIdNumberFromEdit(*edit, zone_, record_, L::kIdFieldNumber, true);
    // Read back at once, because a newly created record makes the later fields usable.
    EnableFields(false);
    RefreshZoneInfo(CZnInfoView::kZoneChanged);
    RefreshZoneInfo(CZnInfoView::kRedisplayName);
    // Sent after the store, so that pickers refilling now find the new zone or record.
    Lu().NotifyZoneListChanged();
    // Set free only after the refreshes, since they can move the focus too.
    idCommitFree_ = true;
}

// ---- The choice list over the mode and Selcall edits.

int CLuIdEditView::ChoiceTargetField() const {
    // Finds the field from the control id of the edit under the combo. With no edit chosen yet, or
    // one already destroyed, the QPointer is null and the answer is -1, which the callers test
    // for.
    return choiceTarget_ == nullptr ? -1
                                    : CInitCtrl::FindSettingItem(kItemRows,
                                                                 GetControlId(choiceTarget_),
                                                                 CInitCtrl::kFieldInputId);
}

void CLuIdEditView::ShowChoiceCombo(int field) {
    auto* edit = GetItem<CEditCbDummy>(InputOf(field));
    auto* combo = GetItem<QComboBox>(kChoiceCombo);
    // Remembered because OnChoiceChosen and HideChoiceCombo learn the field from this edit, not
    // from a parameter.
    choiceTarget_ = edit;
    std::vector<int> texts;
    std::vector<int> values;
    Lu().GetIdFieldChoices(field, texts, values);
    CInitCtrl& init = CInitCtrl::Instance();
    // The list is filled before the combo is placed, so that the current text handed to
    // ShowComboOverEdit can be matched to an item.
    init.FillComboFromTextIds(combo, texts, values);
    std::string text;
    Lu().GetIdFieldText(zone_, record_, field, text);
    init.ShowComboOverEdit(edit, combo, text, 1, this);
}

void CLuIdEditView::OnChoiceChosen() {
    const int field = ChoiceTargetField();
    if (field < 0) {
        return;
    }
    CLuZoneFieldInput::SetIdFieldFromCombo(*GetItem<QComboBox>(kChoiceCombo), zone_, record_,
                                           field);
    // A choice can change which other fields apply, so the whole form is read back, while the Zone
    // Information grid needs just this row redrawn.
    EnableFields(false);
    RefreshZoneInfo(CZnInfoView::kRedrawRow);
}

void CLuIdEditView::HideChoiceCombo() {
    const int field = ChoiceTargetField();
    if (field < 0) {
        return;
    }
    // The edit is loaded before it comes back in place of the combo, so it reappears with the
    // stored value. The target stays set until another edit is chosen.
    LoadField(field);
    CInitCtrl::Instance().ShowInsteadOf(choiceTarget_, GetDlgItem(kChoiceCombo), 1);
}
