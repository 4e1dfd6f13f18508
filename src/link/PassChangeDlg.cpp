/*
 * Changes the password stored in the radio and keeps the program's own copy in step. Run first
 * opens a session to learn whether an old password is needed, closes it and then shows the dialog.
 * A press of Write opens a second session that verifies the old password and writes the new
 * record. Both sessions start with OpenAndIdentify, and noOldPassword_, set by the first, decides
 * what the second sends and whether the old field can be edited.
 */
#include "link/PassChangeDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/SharedTextNumbers.h"
#include "link/InputPassDlg.h"
#include "link/protocol/RadioCom.h"
#include "model/Memory.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"

namespace {

constexpr int kWriteText = 10002006;
constexpr int kCloseText = text_number::kCancel;
constexpr int kHelpText = text_number::kHelp;
constexpr int kHelpContext = 0;
constexpr std::chrono::milliseconds kOpenPause{50};

constexpr std::size_t kRecordOffset = CMemory::kRadioPasswordRecordOffset;
constexpr std::size_t kRecordSize = CMemory::kRadioPasswordRecordSize;
// The offset finds the record in the program's common data, while this address is what WriteArea
// is given for the radio; the two must go on naming the same record.
constexpr auto kRecordAddress = static_cast<std::uint16_t>(CMemory::kRadioPasswordRecordAddress);
constexpr std::uint8_t kEmpty = 0xFF;

// Six 0xFF bytes, the same value MakePassword gives for an empty text.
const CPassChangeDlg::Password kNoPassword{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};

}  // namespace

CPassChangeDlg::CPassChangeDlg(QWidget* parent) : FormDialog(parent) {
    BuildControls();
}

void CPassChangeDlg::BuildControls() {
    auto* oldLabel = new QLabel(this);
    auto* newLabel = new QLabel(this);
    auto* confirmLabel = new QLabel(this);
    oldEdit_ = new CInputChar(this);
    newEdit_ = new CInputChar(this);
    confirmEdit_ = new CInputChar(this);
    auto* write = new QPushButton(this);
    auto* close = new QPushButton(this);
    auto* help = new QPushButton(this);
    AddControl(kOldLabel, oldLabel);
    AddControl(kNewLabel, newLabel);
    AddControl(kConfirmLabel, confirmLabel);
    AddControl(kOldEdit, oldEdit_);
    AddControl(kNewEdit, newEdit_);
    AddControl(kConfirmEdit, confirmEdit_);
    AddControl(kWriteButton, write);
    AddControl(kCloseButton, close);
    AddControl(kHelpButton, help);

    auto* fields = new QGridLayout;
    fields->addWidget(oldLabel, 0, 0);
    fields->addWidget(oldEdit_, 0, 1);
    fields->addWidget(newLabel, 1, 0);
    fields->addWidget(newEdit_, 1, 1);
    fields->addWidget(confirmLabel, 2, 0);
    fields->addWidget(confirmEdit_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(write);
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CPassChangeDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kCaptionText));
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    SetItemText(kOldLabel, language.GetText(kOldText));
    SetItemText(kNewLabel, language.GetText(kNewText));
    SetItemText(kConfirmLabel, language.GetText(kConfirmText));
    SetItemText(kWriteButton, language.GetText(kWriteText));
    SetItemText(kCloseButton, language.GetText(kCloseText));
    SetItemText(kHelpButton, language.GetText(kHelpText));
    for (CInputChar* edit : {oldEdit_, newEdit_, confirmEdit_}) {
        InitEdit(edit);
    }
    confirmEdit_->clear();
    // There is nothing to confirm until a new password is typed; OnNewPasswordChanged opens the
    // field.
    EnableItem(kConfirmEdit, false);
    refusals_ = 0;
}

void CPassChangeDlg::InitEdit(CInputChar* edit) {
    CInitCtrl::Instance().InitEdit(edit, CInputChar::kTypeDigits, static_cast<int>(kPasswordSize),
                                   nullptr, 0);
    edit->setMaxLength(static_cast<int>(kPasswordSize));
    // A password is never shown on the screen.
    edit->setEchoMode(QLineEdit::Password);
}

// The controls are initialised before the radio is asked, because the probe may disable the old
// field and FillOldPassword writes into it.
int CPassChangeDlg::Run() {
    InitDialog();
    if (!ProbeRadio()) {
        return QDialog::Rejected;
    }
    if (NeedsOldPassword()) {
        FillOldPassword();
    }
    return DoModal();
}

// Steps that must succeed in this order before a password can be verified: open the port, pause 50
// ms, connect, identify and check the model. On success the port stays open and the caller has to
// end the session.
bool CPassChangeDlg::OpenAndIdentify() {
    CRadioCom& com = CRadioCom::Instance();
    if (!com.OpenPortOrReport(this)) {
        return false;
    }
    ProcessObjects::Current().TheClock().Sleep(kOpenPause);
    if (com.ConnectOrReport(this) != CRadioCom::kOk) {
        return false;
    }
    std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
    return com.IdentifyAndCheckModel(this, modelInfo) == CRadioCom::kOk;
}

// Offers the radio the empty password and reads the answer: acceptance means it has none, refusal
// means the user must supply one. Either way the session is closed again, so the port is not held
// while the user types.
bool CPassChangeDlg::ProbeRadio() {
    if (!OpenAndIdentify()) {
        return false;
    }
    CRadioCom& com = CRadioCom::Instance();
    const int answer = com.VerifyPassword(kNoPassword);
    if (answer == CRadioCom::kOk) {
        noOldPassword_ = true;
        EnableItem(kOldEdit, false);
        // A session that does not end properly counts as a failed probe, so Run returns without
        // showing the dialog even though the password was accepted.
        const bool ended = com.EndProgramming() == CRadioCom::kOk;
        com.SetPortOpen(false);
        return ended;
    }
    if (answer == CRadioCom::kRefused) {
        noOldPassword_ = false;
        com.EndAndClose();
        return true;
    }
    com.ReportCommError(this);
    com.EndAndClose();
    return false;
}

// Pre-fills the old field from the program's data, not from the radio, so the two can differ and
// the user can type over it. The record starts with a length byte followed by the digits: 4 and
// then "1234" gives "1234", while a length of 0xFF leaves the field empty.
void CPassChangeDlg::FillOldPassword() {
    const auto& common = CMemory::Instance().Edit().common;
    const std::uint8_t length = common[kRecordOffset];
    std::string digits;
    if (length != kEmpty) {
        const auto* first = common.data() + kRecordOffset + 1;
        // The stored length is capped at six so that a larger value cannot read past the digits.
        digits.assign(first, first + std::min<std::size_t>(length, kPasswordSize));
    }
    SetItemText(kOldEdit, digits);
}

bool CPassChangeDlg::OnCommand(int id, int notification) {
    // An edit change is not a button click, so it is handled before the test that passes all other
    // notifications to the base class.
    if (id == kNewEdit && notification == ctlnotify::kEditChange) {
        OnNewPasswordChanged();
        return true;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormDialog::OnCommand(id, notification);
    }
    switch (id) {
        case kWriteButton:
            OnWrite();
            return true;
        case kCloseButton:
            reject();
            return true;
        case kHelpButton:
            CCommonWindow::HtmlHelp(this, kHelpContext, 0);
            return true;
        default:
            return FormDialog::OnCommand(id, notification);
    }
}

// Emptying the new password also clears the confirmation. Both then convert to six 0xFF bytes and
// match in OnWrite, so an empty entry can be written as no password.
void CPassChangeDlg::OnNewPasswordChanged() {
    const bool typed = !EditText(kNewEdit).empty();
    if (!typed) {
        confirmEdit_->clear();
    }
    EnableItem(kConfirmEdit, typed);
}

std::string CPassChangeDlg::EditText(int id) const {
    return GetItemText(id);
}

void CPassChangeDlg::OnWrite() {
    const std::string digits = EditText(kNewEdit);
    const Password newPassword = CInputPassDlg::MakePassword(digits);
    if (CInputPassDlg::MakePassword(EditText(kConfirmEdit)) != newPassword) {
        CMessage::Instance().ShowErrorId(this, kMismatchText);
        return;
    }
    // RunChange reads the old and new fields again while it works, so they must not change after
    // the comparison above; disabling the buttons also keeps a second write from starting.
    EnableControls(false);
    const Change result = RunChange(newPassword);
    if (result == Change::Done) {
        CMessage::Instance().ShowWithProductCaption(this, kChangedText, kCaptionText,
                                                    msgbox::kIconInformation);
        StorePassword(newPassword, digits);
        accept();
        return;
    }
    if (result == Change::Refused) {
        CMessage::Instance().ShowErrorId(this, kRefusedText);
        // The third refusal closes the dialog. Communication failures are not counted and do not
        // reset the count; they were reported on the way, so they just make the controls usable
        // again.
        if (++refusals_ >= kMaxRefusals) {
            reject();
            return;
        }
    }
    EnableControls(true);
}

// Runs one complete session. Nothing is written unless the radio accepts the old password, and a
// refusal is told apart from a communication failure because only a refusal counts towards the
// limit.
CPassChangeDlg::Change CPassChangeDlg::RunChange(const Password& newPassword) {
    if (!OpenAndIdentify()) {
        return Change::Failed;
    }
    CRadioCom& com = CRadioCom::Instance();
    const Password oldPassword =
        noOldPassword_ ? kNoPassword : CInputPassDlg::MakePassword(EditText(kOldEdit));
    const int answer = com.VerifyPassword(oldPassword);
    if (answer == CRadioCom::kRefused) {
        com.EndAndClose();
        return Change::Refused;
    }
    if (answer != CRadioCom::kOk) {
        com.EndAndClose();
        com.ReportCommError(this);
        return Change::Failed;
    }
    auto& common = CMemory::Instance().Edit().common;
    const std::span<std::uint8_t> record = std::span(common).subspan(kRecordOffset, kRecordSize);
    // The old record is saved first because the next call overwrites it in place.
    std::array<std::uint8_t, kRecordSize> before{};
    std::ranges::copy(record, before.begin());
    // WriteArea sends from the span over the common data, so the new password has to be stored
    // there before the write.
    StorePassword(newPassword, EditText(kNewEdit));
    if (com.WriteArea(record, kRecordAddress, kRecordSize) != CRadioCom::kOk) {
        // The data keeps the password the radio still has.
        std::ranges::copy(before, record.begin());
        com.EndAndClose();
        com.ReportCommError(this);
        return Change::Failed;
    }
    com.EndAndClose();
    return Change::Done;
}

// Writes the length byte and the six password bytes; both arguments must come from the same text.
// "1234" is stored as 4, 0x31 0x32 0x33 0x34 0 0, and an empty text as seven 0xFF bytes, which
// FillOldPassword reads back as no password.
void CPassChangeDlg::StorePassword(const Password& password, const std::string& digits) {
    auto& common = CMemory::Instance().Edit().common;
    common[kRecordOffset] =
        digits.empty() ? kEmpty : static_cast<std::uint8_t>(std::min(digits.size(), kPasswordSize));
    std::ranges::copy(password, common.begin() + kRecordOffset + 1);
}

void CPassChangeDlg::EnableControls(bool enable) {
    for (int id : {kWriteButton, kCloseButton, kHelpButton, kNewEdit}) {
        EnableItem(id, enable);
    }
    // Enabling does not open everything: the old field stays closed for a radio without a
    // password, and the confirmation stays closed while the new password is empty.
    EnableItem(kOldEdit, enable && !noOldPassword_);
    EnableItem(kConfirmEdit, enable && !EditText(kNewEdit).empty());
}
