/*
 * Asks for a password and has the connected radio verify it before the dialog may end with
 * success. OnOK does the whole exchange, so the link to the radio must already be open when the
 * dialog runs. A refused password costs one attempt, a communication error does not.
 */
#include "views/features/EmbPassInputDlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include <string>

#include "core/Language.h"
#include "core/Message.h"
#include "core/SharedTextNumbers.h"
#include "link/InputPassDlg.h"
#include "link/protocol/RadioCom.h"
#include "rules/features/EmbPassViewRules.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"

CEmbPassInputDlg::CEmbPassInputDlg(QWidget* parent) : FormDialog(parent) {
    auto* prompt = new QLabel(this);
    passwordEdit_ = new CInputChar(this);
    AddControl(kPromptLabel, prompt);
    AddControl(kPasswordEdit, passwordEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(passwordEdit_);
    layout->addLayout(MakeButtonRow({kIdOk, kIdCancel, kHelpButton}, ButtonRowAlign::kRight));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CEmbPassInputDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    CInitCtrl& init = CInitCtrl::Instance();
    setWindowTitle(language.GetUiText(kCaptionText));
    init.ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, language.GetText(text_number::kOk));
    SetItemText(kIdCancel, language.GetText(text_number::kCancel));
    ShowItem(kHelpButton, false);
    SetItemText(kPromptLabel, language.GetText(kPromptText));
    init.InitEdit(passwordEdit_, CInputChar::kTypeDigits,
                  static_cast<int>(CEmbPassViewRules::kPasswordSize), nullptr, 0);
    passwordEdit_->setMaxLength(static_cast<int>(CEmbPassViewRules::kPasswordSize));
    // A password is never shown on the screen.
    passwordEdit_->setEchoMode(QLineEdit::Password);
    passwordEdit_->setFocus();
    // Starts the count anew each time the dialog is initialised.
    attempts_ = 0;
}

void CEmbPassInputDlg::OnOK() {
    // Keeps OK and Cancel from being pressed again while the radio is answering.
    EnableButtons(false);
    const std::string digits = GetItemText(kPasswordEdit);
    const CInputPassDlg::Password password = CInputPassDlg::MakePassword(digits);
    CRadioCom& com = CRadioCom::Instance();
    int answer = com.VerifyPassword(password);
    // kFailed means that the exchange broke down, not that the password is wrong. The same
    // password is sent again until the radio answers or the user declines another try.
    while (answer == CRadioCom::kFailed && com.ReportCommError(this) != CRadioCom::kRefused) {
        answer = com.VerifyPassword(password);
    }
    EnableButtons(true);
    if (answer == CRadioCom::kOk) {
        // Only a password the radio took is the radio's password.
        CEmbPassViewRules::StoreRadioPassword(digits);
        accept();
        return;
    }
    // Reached only after the user declined to try again.
    if (answer == CRadioCom::kFailed) {
        reject();
        return;
    }
    CMessage::Instance().ShowErrorId(this, kRefusedText);
    // With three attempts, the first two refusals leave the dialog open and the third closes it as
    // rejected.
    if (++attempts_ >= kMaxAttempts) {
        reject();
    }
}

void CEmbPassInputDlg::EnableButtons(bool enable) {
    for (const int id : {kIdOk, kIdCancel, kHelpButton}) {
        EnableItem(id, enable);
    }
}
