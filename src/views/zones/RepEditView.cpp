/*
 * Edits one LTR repeater through a table of eight rows, each tied to a control and a repeater
 * field. Loading runs from the zone manager into the rows, and LoadAll also decides which rows are
 * enabled. A change goes the other way: a focus loss, click, spin or key reaches a commit method,
 * which stores it or picks another repeater, reloads the rows where needed and tells the list. The
 * pair zone_ and index_ names the repeater for all of this, so it must be right before a load or a
 * store.
 */
#include "views/zones/RepEditView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "core/Common.h"
#include "core/Language.h"
#include "core/SettingItemDesc.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "views/zones/GridScreenHelpers.h"
#include "views/zones/RepInfoView.h"

namespace {

namespace fields = zone_screen_fields;

constexpr int kTitleText = 10033501;
constexpr int kTitleKindText = 10030051;

constexpr int kNumberRow = 0;
constexpr int kRxRow = 1;
constexpr int kTxRow = 2;
constexpr int kTelephoneRow = 3;
constexpr int kBeatShiftGroupRow = 4;

// The order of the rows must match the row constants above and the field table below, because one
// row number indexes them all. The group box row has input id 0, as it holds no value.
constexpr std::array<SettingItemDesc, CRepEditView::kRowCount> kItems{{
    {1902, CRepEditView::kNumberEdit, CRepEditView::kNumberSpin, 10033502,
     ItemKind::EditWithSpin},
    {1903, CRepEditView::kRxEdit, 0, 10031003, ItemKind::Edit},
    {1904, CRepEditView::kTxEdit, 0, 10031004, ItemKind::Edit},
    {CRepEditView::kTelephoneBox, CRepEditView::kTelephoneBox, 0, 10033005, ItemKind::CheckBox},
    {1905, 0, 0, 10031012, ItemKind::GroupBox},
    {CRepEditView::kTransceiverBox, CRepEditView::kTransceiverBox, 0, 10031059,
     ItemKind::CheckBox},
    {CRepEditView::kTvuBox, CRepEditView::kTvuBox, 0, 10031060, ItemKind::CheckBox},
    {CRepEditView::kKrmBox, CRepEditView::kKrmBox, 0, 10031073, ItemKind::CheckBox},
}};

// The repeater field each row shows.
constexpr std::array<int, CRepEditView::kRowCount> kRowFields{
    fields::kRepeaterFieldNumber, fields::kRepeaterFieldRx,         fields::kRepeaterFieldTx,
    fields::kRepeaterFieldTelephone, 6,                              fields::kRepeaterFieldTransceiver,
    fields::kRepeaterFieldTvu,       fields::kRepeaterFieldKrm};

constexpr int kNumberLength = 2;
constexpr int kFrequencyLength = 10;
constexpr int kFirstNumber = 1;
constexpr int kLastNumber = CZoneManage::kMaxRepeaters;
constexpr int kNumberStep = 1;
constexpr int kChecked = 1;

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

CRepInfoView* FindList() {
    const ScreenHost* host = ScreenHost::Instance();
    return host != nullptr ? host->FindView<CRepInfoView>() : nullptr;
}

// Finds the table row whose input control has the id, or -1. The test for 0 keeps a control
// without an id from matching the group box row. Spins and the Help and Close buttons give -1 too,
// which the callers rely on to tell them from the rows.
int RowOfControl(int id) {
    for (int row = 0; row < CRepEditView::kRowCount; ++row) {
        if (id != 0 && kItems[static_cast<std::size_t>(row)].inputId == id) {
            return row;
        }
    }
    return -1;
}

}  // namespace

CRepEditView::CRepEditView() {
    setObjectName(QStringLiteral("CRepEditView"));
    FormBuilder builder(*this);
    QWidget* rows = builder.BuildRows(kItems, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const int id : {kHelpButton, kCloseButton}) {
        auto* button = new QPushButton(this);
        AddControl(id, button);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rows);
    layout->addLayout(buttons);
    // The form keeps the size its layout asks for and cannot be stretched.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The filter goes on after the last control is added, so that ControlIds covers the buttons as
    // well. Through it OnKey sees a key press before the control does.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CRepEditView::OnInitialUpdate() {
    // With no list open the screen stays on zone 0 and repeater 0, and there is nothing for it to
    // follow.
    if (const CRepInfoView* list = FindList()) {
        zone_ = list->CurrentZone();
        index_ = list->CurrentRepeater();
        FollowList(*list);
    }
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(Cp932::ToUnicode(language.GetText(kTitleText) + " - " +
                                    language.GetText(kTitleKindText)));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    init.InitEdit(GetItem<CInputChar>(kNumberEdit), CInputChar::kTypeDigits, kNumberLength,
                  GetItem<CMySpin>(kNumberSpin), CMyFlexGrid::kFontDefault);
    for (const int id : {kRxEdit, kTxEdit}) {
        init.InitEdit(GetItem<CInputChar>(id), CInputChar::kTypeDecimal, kFrequencyLength, nullptr,
                      CMyFlexGrid::kFontDefault);
    }
    // The rows are loaded after InitEdit has set the edits' types and lengths.
    LoadAll();
    CFrameFit::FitToForm(this);
}

void CRepEditView::FollowList(const CRepInfoView& list) {
    // Both this screen and the list call this when they start, so the same pair can arrive twice;
    // the unique connection keeps CloseScreen from being called twice for one list.
    connect(&list, &QObject::destroyed, this, &CRepEditView::CloseScreen, Qt::UniqueConnection);
}

void CRepEditView::CloseScreen() {
    if (QWidget* frame = Frame()) {
        // The call can come from the list's destruction or from an activation, so the close is
        // queued and runs once control is back in the event loop.
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
    }
}

// ---- Loading.

void CRepEditView::LoadRepeater(int zone, int index) {
    zone_ = zone;
    index_ = index;
    LoadAll();
}

// Reloading enables as well as fills, since whether the repeater exists may have changed along
// with its values.
void CRepEditView::LoadAll() {
    for (int row = 0; row < kRowCount; ++row) {
        LoadRow(row);
        EnableRow(row);
    }
}

void CRepEditView::LoadRow(int row) {
    if (row == kBeatShiftGroupRow) {
        return;
    }
    const SettingItemDesc& item = kItems[static_cast<std::size_t>(row)];
    std::string text;
    const int answer =
        Zones().GetRepeaterFieldText(zone_, index_, kRowFields[static_cast<std::size_t>(row)], text);
    // For a check box the answer itself is the value, and 1 means checked; the text is used by the
    // edit rows only.
    if (auto* box = GetItem<QCheckBox>(item.inputId)) {
        box->setChecked(answer == kChecked);
        return;
    }
    SetItemText(item.inputId, text);
    if (auto* edit = GetItem<CInputChar>(item.inputId)) {
        // Clearing the mark makes CommitNumber and CommitFrequency pass over the edit until the
        // user types in it.
        edit->setModified(false);
    }
}

// The number and receive frequency rows stay enabled for an absent repeater, because they are the
// way to choose another one or to make this one. Other rows need both an existing repeater and a
// field the zone manager calls available. A spin follows its edit.
void CRepEditView::EnableRow(int row) {
    const SettingItemDesc& item = kItems[static_cast<std::size_t>(row)];
    if (item.inputId == 0) {
        return;
    }
    // A repeater is made by its receive frequency; the rest waits for it.
    const bool enabled =
        row == kNumberRow || row == kRxRow ||
        (Zones().HasRepeater(zone_, index_) &&
         CZoneManage::IsRepeaterFieldAvailable(kRowFields[static_cast<std::size_t>(row)]));
    EnableItem(item.inputId, enabled);
    if (item.extraId != 0) {
        EnableItem(item.extraId, enabled);
    }
}

// ---- Activation and messages.

void CRepEditView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    grid_screen::WatchFrameActivation(*this, activationWatched_, [this] { OnActivateView(); });
}

// Catches up with the list when the frame is activated. If the list is on the same zone and
// repeater, nothing is reloaded. If its zone is no longer a trunking zone, there is no repeater to
// show and the screen closes.
void CRepEditView::OnActivateView() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const CRepInfoView* list = FindList();
    if (list == nullptr ||
        (list->CurrentZone() == zone_ && list->CurrentRepeater() == index_)) {
        return;
    }
    if (Zones().GetZoneKind(list->CurrentZone()) != CZoneManage::kKindTrunk) {
        CloseScreen();
        return;
    }
    LoadRepeater(list->CurrentZone(), list->CurrentRepeater());
}

std::intptr_t CRepEditView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                         std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        LoadAll();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

bool CRepEditView::OnCmdMsg(int command) {
    return command == cmd::kShiftF11;
}

bool CRepEditView::OnUpdateCmdUI(CCmdUI& state) {
    if (state.Id() != cmd::kShiftF11) {
        return false;
    }
    state.Enable(true);
    return true;
}

// ---- Storing.

void CRepEditView::TellList(bool selected) const {
    CRepInfoView* list = FindList();
    if (list == nullptr) {
        return;
    }
    if (selected) {
        // The last argument is 0 so that the list does not load this screen again in return.
        list->SelectRepeater(zone_, index_, 0);
    } else {
        list->RefreshRepeaterRow(zone_, index_, 0);
    }
    CRepInfoView::UpdateZoneInfoFreeArea();
}

bool CRepEditView::OnCommand(int id, int notification) {
    const int row = RowOfControl(id);
    // A focus loss is answered here whatever edit it comes from; rows other than the number and
    // the frequencies have nothing to commit.
    if (notification == ctlnotify::kEditKillFocus) {
        if (row == kNumberRow) {
            CommitNumber();
        } else if (row == kRxRow || row == kTxRow) {
            CommitFrequency(row);
        }
        return true;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    // Rows 0 to 2 are edits and other controls give -1, so a click that passes this test comes
    // from a check box.
    if (row >= kTelephoneRow) {
        OnCheckBox(row);
        return true;
    }
    switch (id) {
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

bool CRepEditView::OnNotify(int id, int code, int value) {
    if (id == kNumberSpin && code == ctlnotify::kSpinDeltaPos) {
        StepNumber(value);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}

// Takes the typed number when the edit is left. The text is clamped and made zero-based, so 12
// selects index 11.
void CRepEditView::CommitNumber() {
    auto* edit = GetItem<CInputChar>(kNumberEdit);
    if (edit == nullptr || !edit->isModified()) {
        return;
    }
    std::string text = GetItemText(kNumberEdit);
    const int index = CCommon::ClampIntText(text, kLastNumber, kFirstNumber, kNumberStep) - 1;
    // The number may have been clamped back to the repeater already shown, as when 0 is typed at
    // repeater 1. The row is then reloaded to replace the typed text, and the list need not move.
    if (index == index_) {
        LoadRow(kNumberRow);
        return;
    }
    index_ = index;
    LoadAll();
    TellList(true);
}

// Steps from the number in the edit, typed digits included, and not from index_. With 7 typed over
// repeater 3, a step up goes to 8. Page Up and Page Down come here as well as the spin.
void CRepEditView::StepNumber(int delta) {
    std::string text = GetItemText(kNumberEdit);
    const int number = CCommon::ClampIntText(text, kLastNumber, kFirstNumber, kNumberStep);
    index_ = CCommon::SpinValue(number, kLastNumber, kFirstNumber, kNumberStep, delta) - 1;
    LoadAll();
    if (auto* edit = GetItem<CInputChar>(kNumberEdit)) {
        // The number is left selected, so the next digit typed replaces it.
        edit->selectAll();
    }
    TellList(true);
}

// Stores a changed frequency, with one guard flag for each of the two edits. The edit still counts
// as modified while the zone manager works, so a focus loss during the store would commit the same
// text again; the flag turns that nested call away.
void CRepEditView::CommitFrequency(int row) {
    bool& committing = row == kRxRow ? rxCommitting_ : txCommitting_;
    auto* edit = GetItem<CInputChar>(kItems[static_cast<std::size_t>(row)].inputId);
    if (committing || edit == nullptr || !edit->isModified()) {
        return;
    }
    committing = true;
    // An empty receive frequency deletes the repeater; one for an absent repeater makes it.
    Zones().SetRepeaterFrequencyText(Cp932::FromUnicode(edit->text()), zone_, index_,
                                     kRowFields[static_cast<std::size_t>(row)], true, nullptr);
    // All rows are reloaded, not just this one: making or deleting the repeater changes which of
    // the others are enabled.
    LoadAll();
    TellList(false);
    committing = false;
}

void CRepEditView::OnCheckBox(int row) {
    const SettingItemDesc& item = kItems[static_cast<std::size_t>(row)];
    auto* box = GetItem<QCheckBox>(item.inputId);
    if (box == nullptr) {
        return;
    }
    Zones().SetRepeaterCheckField(zone_, index_, kRowFields[static_cast<std::size_t>(row)],
                                  box->isChecked());
    // Of the check boxes only the telephone flag has a column in the list, so the others need no
    // redraw there.
    if (row == kTelephoneRow) {
        TellList(false);
    }
}

// ---- Keys.

bool CRepEditView::eventFilter(QObject* watched, QEvent* event) {
    // A key that OnKey answers with true stops here and does not reach the control.
    if (event->type() == QEvent::KeyPress &&
        OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}

bool CRepEditView::OnKey(QWidget* control, QKeyEvent& key) {
    const int code = key.key();
    // Ctrl+Tab is swallowed before the Tab test below, which would otherwise take it for a plain
    // Tab and commit a frequency.
    if (code == Qt::Key_Tab && key.modifiers().testFlag(Qt::ControlModifier)) {
        return true;
    }
    // A frequency is stored before Tab moves on: a new repeater enables the fields Tab goes to.
    if (const int row = RowOfControl(GetControlId(control));
        code == Qt::Key_Tab && !key.modifiers().testFlag(Qt::ShiftModifier) &&
        (row == kRxRow || row == kTxRow)) {
        return CommitBeforeLeaving(control, [this, row] { CommitFrequency(row); });
    }
    if (code == Qt::Key_Escape) {
        CloseFrame();
        return true;
    }
    if (code == Qt::Key_PageUp || code == Qt::Key_PageDown) {
        // The focus moves to the number before the step, so a frequency being typed is left, and
        // thereby committed, while index_ still names its own repeater.
        if (QWidget* number = GetDlgItem(kNumberEdit)) {
            number->setFocus();
        }
        StepNumber(code == Qt::Key_PageUp ? CMySpin::kUp : CMySpin::kDown);
        return true;
    }
    const int id = GetControlId(control);
    // Enter moves on to the next control as Tab does. On Close and Help it is passed through, so
    // that the button can handle it.
    if ((code == Qt::Key_Return || code == Qt::Key_Enter) && id != kCloseButton &&
        id != kHelpButton) {
        focusNextChild();
        return true;
    }
    return false;
}
