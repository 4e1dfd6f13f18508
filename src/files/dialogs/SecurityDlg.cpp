/*
 * Runs one set of controls in two modes: editing the protection settings, or checking a typed
 * password. The mode and the compare source must be set before the dialog opens, because
 * OnInitDialog reads them to choose the caption, hide controls and load values. OnOK then branches
 * on the mode: set mode validates and writes the settings back, verify mode compares and counts
 * the tries. Verify mode ends with accept both on the right password and on the last wrong try, so
 * a caller has to look at IsConfirmed as well.
 */
#include "files/dialogs/SecurityDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/SettingItemDesc.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "files/DataFilePassword.h"
#include "platform/ProcessObjects.h"
#include "ui/CommonWindow.h"
#include "ui/FontTypeface.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"

namespace {

// The edit rows name the label first and the edit second. OK and Cancel are not in the table;
// OnInitDialog sets their texts by id.
constexpr std::array kItemRows{
    SettingItemDesc{CSecurityDlg::kProgramCheck, 0, 0, CSecurityDlg::kProgramCheckText,
                    ItemKind::CheckBox},
    SettingItemDesc{CSecurityDlg::kDataFileCheck, 0, 0, CSecurityDlg::kDataFileCheckText,
                    ItemKind::CheckBox},
    SettingItemDesc{CSecurityDlg::kPasswordLabel, CSecurityDlg::kPasswordEdit, 0,
                    CSecurityDlg::kPasswordText, ItemKind::Edit},
    SettingItemDesc{CSecurityDlg::kConfirmLabel, CSecurityDlg::kConfirmEdit, 0,
                    CSecurityDlg::kConfirmText, ItemKind::Edit},
};

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are tested.
bool IsEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

CSecurityDlg::CSecurityDlg(QWidget* parent) : FormDialog(parent) {
    BuildControls();
}

void CSecurityDlg::BuildControls() {
    auto* programCheck = new QCheckBox(this);
    auto* dataFileCheck = new QCheckBox(this);
    auto* passwordLabel = new QLabel(this);
    auto* confirmLabel = new QLabel(this);
    passwordEdit_ = new CInputChar(this);
    confirmEdit_ = new CInputChar(this);
    QHBoxLayout* buttons =
        MakeButtonRow({kIdOk, kIdCancel, kHelpButton}, ButtonRowAlign::kRight);
    // MakeButtonRow creates the buttons, so they are fetched back by id; KeepsEnter later compares
    // the focused widget with these pointers.
    okButton_ = GetItem<QPushButton>(kIdOk);
    cancelButton_ = GetItem<QPushButton>(kIdCancel);
    helpButton_ = GetItem<QPushButton>(kHelpButton);

    AddControl(kProgramCheck, programCheck);
    AddControl(kDataFileCheck, dataFileCheck);
    AddControl(kPasswordLabel, passwordLabel);
    AddControl(kPasswordEdit, passwordEdit_);
    AddControl(kConfirmLabel, confirmLabel);
    AddControl(kConfirmEdit, confirmEdit_);

    auto* fields = new QGridLayout;
    fields->addWidget(passwordLabel, 0, 0);
    fields->addWidget(passwordEdit_, 0, 1);
    fields->addWidget(confirmLabel, 1, 0);
    fields->addWidget(confirmEdit_, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(programCheck);
    layout->addWidget(dataFileCheck);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Copies bytes up to the first unused position or zero, so the bytes '1' '2' '3' '4' 0xFF 0xFF
// give "1234". A field without either end mark is taken whole. Clearing first means a second call
// replaces the text instead of extending it.
void CSecurityDlg::SetExpectedPassword(std::span<const std::uint8_t> bytes) {
    expected_.clear();
    for (std::uint8_t byte : bytes) {
        if (byte == CDataFilePassword::kUnusedPosition || byte == 0) {
            break;
        }
        expected_.push_back(static_cast<char>(byte));
    }
}

void CSecurityDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    CInitCtrl& initCtrl = CInitCtrl::Instance();
    // The caption depends on the compare source, not on the mode: verifying against the
    // application's password shows the security caption.
    setWindowTitle(language.GetUiText(compareSource_ == kCompareExpected ? kDataFileCaptionText
                                                                         : kSecurityCaptionText));
    if (mode_ == kVerifyMode) {
        HideSetModeControls();
    }
    initCtrl.ApplyLanguageFont(this, 0);
    initCtrl.SetHelpCloseTexts(*this);
    SetItemText(kIdOk, language.GetText(kOkText));
    SetItemText(kIdCancel, language.GetText(kCancelText));
    initCtrl.SetItemTexts(*this, kItemRows);
    InitEdit(passwordEdit_);
    InitEdit(confirmEdit_);
    // Loading follows InitEdit, so the stored password goes into an edit that already has its
    // length limit and hidden echo. In verify mode no stored value is loaded.
    if (mode_ == kSetMode) {
        LoadSettings();
    }
    passwordEdit_->setFocus();
}

void CSecurityDlg::InitEdit(CInputChar* edit) {
    CInitCtrl& initCtrl = CInitCtrl::Instance();
    initCtrl.InitEdit(edit, CInputChar::kTypeDigits,
                      static_cast<int>(CDataFilePassword::kMaxLength), nullptr, 0);
    edit->setMaxLength(static_cast<int>(CDataFilePassword::kMaxLength));
    // A password is never shown on the screen.
    edit->setEchoMode(QLineEdit::Password);
    if (const auto font = initCtrl.Font(util::CFontTypeface::kRoleDefault)) {
        edit->setFont(*font);
    }
}

// What stays visible for verify mode is the password edit with its label, OK and Cancel.
void CSecurityDlg::HideSetModeControls() {
    for (int id : {kProgramCheck, kDataFileCheck, kConfirmEdit, kConfirmLabel, kHelpButton}) {
        ShowItem(id, false);
    }
}

void CSecurityDlg::LoadSettings() {
    const CDataFilePassword& settings = Settings();
    GetItem<QCheckBox>(kProgramCheck)->setChecked(settings.IsProgramProtected());
    GetItem<QCheckBox>(kDataFileCheck)->setChecked(settings.IsDataFileProtected());
    SetItemText(kPasswordEdit, settings.GetPassword());
    // The confirmation is not filled from the settings, so it has to be typed again before OK
    // accepts a protected state. Its enabled state follows the same rule as in OnPasswordChanged.
    EnableItem(kConfirmEdit, !settings.GetPassword().empty());
}

bool CSecurityDlg::OnCommand(int id, int notification) {
    if (id == kPasswordEdit && notification == ctlnotify::kEditChange) {
        OnPasswordChanged();
        return true;
    }
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

void CSecurityDlg::OnPasswordChanged() {
    // A confirmation only makes sense for a password.
    if (EditText(kPasswordEdit).empty()) {
        // Clearing keeps an old confirmation from being compared with a password typed later.
        confirmEdit_->clear();
        EnableItem(kConfirmEdit, false);
    } else {
        EnableItem(kConfirmEdit, true);
    }
}

void CSecurityDlg::OnOK() {
    if (mode_ == kSetMode) {
        OnOkSetMode();
    } else {
        OnOkVerifyMode();
    }
}

void CSecurityDlg::OnOkSetMode() {
    const std::string password = EditText(kPasswordEdit);
    const std::string confirmation = EditText(kConfirmEdit);
    const bool programProtected = GetItem<QCheckBox>(kProgramCheck)->isChecked();
    const bool dataFileProtected = GetItem<QCheckBox>(kDataFileCheck)->isChecked();
    // An empty password is refused only when a protection flag needs one; with both boxes off it
    // is accepted, so protection and password can be removed together.
    if (programProtected || dataFileProtected) {
        if (password.empty()) {
            CMessage::Instance().ShowWarningId(this, kEmptyPasswordText);
            passwordEdit_->setFocus();
            return;
        }
        if (confirmation != password) {
            CMessage::Instance().ShowWarningId(this, kConfirmMismatchText);
            confirmEdit_->setFocus();
            return;
        }
    }
    // Nothing is written before the checks have passed, so a refused OK or a Cancel leaves the
    // settings as they were.
    CDataFilePassword& settings = Settings();
    settings.SetProgramProtected(programProtected);
    settings.SetDataFileProtected(dataFileProtected);
    settings.SetPassword(password);
    accept();
}

void CSecurityDlg::OnOkVerifyMode() {
    const std::string typed = EditText(kPasswordEdit);
    // The try is counted before the comparison, so a right first answer leaves the count at 1.
    // Wrong tries 1 and 2 put the focus back in the edit; the third meets kMaxTries and closes the
    // dialog.
    ++tryCount_;
    const std::string& wanted = compareSource_ < 0 ? Settings().GetPassword() : expected_;
    if (typed == wanted) {
        accept();
        return;
    }
    CMessage::Instance().ShowWarningId(this, kWrongPasswordText);
    if (tryCount_ >= kMaxTries) {
        // Closing with accept and a cleared flag, not as a cancel, lets VerifyFilePassword return
        // different codes for used-up tries and for Cancel.
        confirmed_ = false;
        accept();
        return;
    }
    passwordEdit_->setFocus();
}

bool CSecurityDlg::KeepsEnter(const QWidget* widget) const {
    return widget == okButton_ || widget == cancelButton_ || widget == helpButton_ ||
           widget == confirmEdit_;
}

// F1 falls back to the dialog's general topic, the one the Help button opens, on controls without
// a topic of their own, such as the buttons.
int CSecurityDlg::HelpTopicOf(const QWidget* widget) const {
    switch (GetControlId(widget)) {
        case kConfirmEdit:
            return kConfirmHelpTopic;
        case kProgramCheck:
            return kProgramCheckHelpTopic;
        case kDataFileCheck:
            return kDataFileCheckHelpTopic;
        case kPasswordEdit:
            return kPasswordHelpTopic;
        default:
            return kHelpTopic;
    }
}

void CSecurityDlg::keyPressEvent(QKeyEvent* event) {
    QWidget* focus = focusWidget();
    // In the password edit Enter therefore moves to the next control instead of confirming. The
    // key is accepted here and does not reach the base class.
    if (IsEnterKey(*event) && focus != nullptr && !KeepsEnter(focus)) {
        focusNextChild();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        CCommonWindow::HtmlHelp(this, HelpTopicOf(focus), kHelpCommand);
        event->accept();
        return;
    }
    FormDialog::keyPressEvent(event);
}

// Resolved on each call, so a set given through SetPasswordSettings is used from then on. The
// dialog only keeps a pointer to it, so that object must outlive the dialog's use of it.
CDataFilePassword& CSecurityDlg::Settings() const {
    return settings_ != nullptr ? *settings_ : CDataFileNames::Instance().PasswordSettings();
}

std::string CSecurityDlg::EditText(int id) const {
    return GetItemText(id);
}

// Cancel gives kResultPasswordCancelled, the right password kResultOk and three wrong tries
// kResultFileError. The three setters must come before DoModal, which runs the whole question.
int CSecurityDlg::VerifyFilePassword(std::span<const std::uint8_t> expected) {
    CSecurityDlg dialog(ProcessObjects::Current().MainWindow());
    dialog.SetMode(kVerifyMode);
    dialog.SetCompareSource(kCompareExpected);
    dialog.SetExpectedPassword(expected);
    if (dialog.DoModal() != FormDialog::Accepted) {
        return CDataFile::kResultPasswordCancelled;
    }
    return dialog.IsConfirmed() ? CDataFile::kResultOk : CDataFile::kResultFileError;
}
