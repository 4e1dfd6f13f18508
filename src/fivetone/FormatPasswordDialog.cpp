/*
 * Lets the user set the format password or give the stored one, using the same edit for both.
 * OnInitDialog chooses between the two, and OnOK follows that choice: it either stores the text or
 * has CMemoryFormat verify it. Both successful paths refresh the frame bars before the dialog is
 * accepted.
 */
#include "fivetone/FormatPasswordDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Language.h"
#include "core/Message.h"
#include "core/SharedTextNumbers.h"
#include "fivetone/MemoryFormat.h"
#include "model/ZoneManage.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"

namespace Transceiver::Fivetone {

namespace {
constexpr int kSetCaption = 10150088;
constexpr int kAskCaption = 10150089;
constexpr int kLabelText = 10150087;
constexpr int kWrongPasswordText = 10150090;
constexpr int kFixedPitchFont = 1;
}  // namespace

CFormatPasswordDialog::CFormatPasswordDialog(CMemoryFormat& formats, QWidget* parent)
    : FormDialog(parent), formats_(formats) {
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    passwordEdit_ = new CInputChar(this);
    AddControl(kLabel, label);
    AddControl(kPasswordEdit, passwordEdit_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(passwordEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(MakeButtonRow({kIdOk, kIdCancel}, ButtonRowAlign::kRight));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CFormatPasswordDialog::OnInitDialog() {
    // The mode is decided here from the state of the formats, so a value given earlier through
    // SetMode is overwritten.
    mode_ = formats_.IsPasswordFree() ? kSetMode : kAskMode;
    setWindowTitle(CLanguage::Instance().GetUiText(mode_ == kSetMode ? kSetCaption : kAskCaption));
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, Text(text_number::kOk));
    SetItemText(kIdCancel, Text(text_number::kCancel));
    SetItemText(kLabel, Text(kLabelText));
    CInitCtrl::Instance().InitEdit(passwordEdit_, CInputChar::kTypeDigits, kMaxLength, nullptr, kFixedPitchFont);
    passwordEdit_->setMaxLength(kMaxLength);
    passwordEdit_->setEchoMode(QLineEdit::Password);
    // Only set mode starts with the current password; in ask mode a filled edit would let OK
    // succeed without the user knowing it.
    SetItemText(kPasswordEdit, mode_ == kSetMode ? formats_.GetFormatPassword() : std::string());
    passwordEdit_->setFocus();
}

void CFormatPasswordDialog::OnOK() {
    std::string text = GetItemText(kPasswordEdit);
    // An entry of blanks alone becomes empty, since npos + 1 wraps to 0.
    text.erase(text.find_last_not_of(' ') + 1);
    if (mode_ == kSetMode) {
        formats_.SetFormatPassword(text);
        CZoneManage::Instance().RefreshFrameBars();
        accept();
        return;
    }
    // An empty answer is turned down without asking VerifyPassword and counts as a wrong try.
    if (!text.empty() && formats_.VerifyPassword(text)) {
        CZoneManage::Instance().RefreshFrameBars();
        accept();
        return;
    }
    SetItemText(kPasswordEdit, "");
    passwordEdit_->setFocus();
    CMessage::Instance().ShowErrorText(this, Text(kWrongPasswordText));
    // With a limit of 2, the first two wrong answers bring the counter to 1 and 2 and leave the
    // dialog open; the third makes it 3 and cancels, after its error was shown.
    if (++wrongTries_ > kMaxWrongTries) {
        OnCancel();
    }
}

}  // namespace Transceiver::Fivetone
