/*
 * Takes a typed password and turns it into a fixed block of bytes. SetMode and SetPromptText have
 * to be called before OnInitDialog, which reads both and then either fills the message lines or
 * swaps in the second pair of buttons. Either OK button ends in OnOK, which converts the text with
 * MakePassword and keeps the result for GetPassword.
 */
#include "link/InputPassDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/Language.h"
#include "model/Memory.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"

namespace {

// Where the two embedded-message lines sit in the main image, and their length.
constexpr std::size_t kMessageLine1Offset = 0x2DB0;
// The lines are adjacent: 0x2DB0 plus 32 (0x20) gives 0x2DD0, and the second line ends at 0x2DEF.
constexpr std::size_t kMessageLine2Offset = 0x2DD0;
constexpr std::size_t kMessageLineSize = 32;

// A message line ends at its first zero byte; a line without one fills all its bytes.
std::string ImageText(std::size_t offset) {
    const auto& image = CMemory::Instance().AsRead().main;
    const auto* first = image.data() + offset;
    const auto* last = std::find(first, first + kMessageLineSize, std::uint8_t{0});
    return {first, last};
}

}  // namespace

CInputPassDlg::CInputPassDlg(QWidget* parent) : FormDialog(parent) {
    BuildControls();
}

// The bytes are the characters themselves, not their numeric values: "12" becomes 0x31 0x32 0 0 0
// 0. Text beyond six characters is cut off. Empty text gets its own fill, so it differs from any
// zero-padded entry.
CInputPassDlg::Password CInputPassDlg::MakePassword(const std::string& digits) {
    Password password{};
    if (digits.empty()) {
        password.fill(kEmptyFill);
        return password;
    }
    const std::size_t count = std::min(digits.size(), kPasswordSize);
    std::copy_n(digits.begin(), count, password.begin());
    return password;
}

void CInputPassDlg::BuildControls() {
    auto* prompt = new QLabel(this);
    passwordEdit_ = new CInputChar(this);
    auto* group = new QGroupBox(this);
    auto* line1 = new QLabel(group);
    auto* line2 = new QLabel(group);
    QHBoxLayout* buttons = MakeButtonRow(
        {kIdOk, kIdCancel, kWriteOkButton, kWriteCancelButton}, ButtonRowAlign::kRight);

    AddControl(kPromptLabel, prompt);
    AddControl(kPasswordEdit, passwordEdit_);
    AddControl(kMessageGroup, group);
    AddControl(kMessageLine1, line1);
    AddControl(kMessageLine2, line2);

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(line1);
    groupLayout->addWidget(line2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(passwordEdit_);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Both pairs of buttons sit in one row. The write pair starts hidden and takes the place of OK
    // and Cancel when the mode is not kReadMode.
    ShowItem(kWriteOkButton, false);
    ShowItem(kWriteCancelButton, false);
}

void CInputPassDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    CInitCtrl& initCtrl = CInitCtrl::Instance();
    setWindowTitle(language.GetUiText(kCaptionText));
    initCtrl.ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, language.GetText(kOkText));
    SetItemText(kIdCancel, language.GetText(kCancelText));
    SetItemText(kPromptLabel,
                language.GetText(promptText_ != 0 ? promptText_ : kDefaultPromptText));
    initCtrl.InitEdit(passwordEdit_, CInputChar::kTypeDigits, static_cast<int>(kPasswordSize),
                      nullptr, 0);
    passwordEdit_->setMaxLength(static_cast<int>(kPasswordSize));
    // A password is never shown on the screen.
    passwordEdit_->setEchoMode(QLineEdit::Password);
    if (mode_ == kReadMode) {
        ShowMessageLines();
    } else {
        SwitchToWriteButtons();
    }
    passwordEdit_->setFocus();
}

void CInputPassDlg::ShowMessageLines() {
    SetItemText(kMessageGroup, CLanguage::Instance().GetText(kMessageGroupText));
    SetItemText(kMessageLine1, ImageText(kMessageLine1Offset));
    SetItemText(kMessageLine2, ImageText(kMessageLine2Offset));
}

// Besides the message lines this hides the standard OK and Cancel, so the default has to move to
// the visible write button for Enter to confirm.
void CInputPassDlg::SwitchToWriteButtons() {
    const CLanguage& language = CLanguage::Instance();
    for (int id : {kMessageGroup, kMessageLine1, kMessageLine2, kIdOk, kIdCancel}) {
        ShowItem(id, false);
    }
    ShowItem(kWriteOkButton, true);
    ShowItem(kWriteCancelButton, true);
    SetItemText(kWriteOkButton, language.GetText(kOkText));
    SetItemText(kWriteCancelButton, language.GetText(kCancelText));
    GetItem<QPushButton>(kWriteOkButton)->setDefault(true);
}

// This is where password_ gets its value. Before that it holds six zero bytes, not the 0xFF of an
// empty entry, so the dialog's result must be checked before the password is used.
void CInputPassDlg::OnOK() {
    password_ = MakePassword(GetItemText(kPasswordEdit));
    accept();
}

// The write buttons have ids of their own, so their clicks are passed by hand to the same handlers
// as OK and Cancel.
bool CInputPassDlg::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kButtonClicked && id == kWriteOkButton) {
        OnOK();
        return true;
    }
    if (notification == ctlnotify::kButtonClicked && id == kWriteCancelButton) {
        OnCancel();
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}
