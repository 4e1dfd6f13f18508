#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/SharedTextNumbers.h"
#include "platform/FormDialog.h"

class CDataFilePassword;
class CInputChar;
class QKeyEvent;
class QPushButton;

// The password dialog. In set mode it edits the application's password settings: the two
// protection flags and the password with its confirmation. In verify mode it asks for a password
// and compares it with the expected one, three tries at most; opening a protected data file uses
// it that way. Both edits take up to six digits and echo them as dots.
class CSecurityDlg : public FormDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kProgramCheck = 2101;
    static constexpr int kDataFileCheck = 2102;
    static constexpr int kPasswordEdit = 2103;
    static constexpr int kPasswordLabel = 2104;
    static constexpr int kConfirmLabel = 1468;
    static constexpr int kConfirmEdit = 1470;
    static constexpr int kHelpButton = 111;

    // Modes.
    static constexpr int kVerifyMode = 0;
    static constexpr int kSetMode = 1;
    // Comparison sources of verify mode: below 0 the application's password, else the expected
    // text.
    static constexpr int kCompareApplication = -1;
    static constexpr int kCompareExpected = 1;

    static constexpr int kMaxTries = 3;

    // Texts.
    static constexpr int kDataFileCaptionText = text_number::kDataFile;
    static constexpr int kSecurityCaptionText = 10146001;
    static constexpr int kProgramCheckText = 10146002;
    static constexpr int kDataFileCheckText = text_number::kDataFile;
    static constexpr int kPasswordText = 10146003;
    static constexpr int kConfirmText = 10146004;
    static constexpr int kOkText = text_number::kOk;
    static constexpr int kCancelText = text_number::kCancel;
    static constexpr int kWrongPasswordText = 10026074;
    static constexpr int kEmptyPasswordText = 10026144;
    static constexpr int kConfirmMismatchText = 10026145;

    // Help topics.
    static constexpr int kHelpTopic = 475136;
    static constexpr int kConfirmHelpTopic = 475396;
    static constexpr int kProgramCheckHelpTopic = 475393;
    static constexpr int kDataFileCheckHelpTopic = 475394;
    static constexpr int kPasswordHelpTopic = 475395;
    static constexpr int kHelpCommand = 15;

    explicit CSecurityDlg(QWidget* parent = nullptr);

    // The data file reader's password question, over the main window: a CDataFile::kResult...
    // code (the password fields are the plain digits, 0xFF after the end).
    static int VerifyFilePassword(std::span<const std::uint8_t> expected);

    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    void SetCompareSource(int source) { compareSource_ = source; }
    // The password settings that set mode edits and that verify mode compares with when the
    // source is the application's; the data-file object's set unless told otherwise.
    void SetPasswordSettings(CDataFilePassword& settings) { settings_ = &settings; }
    // The expected password: the bytes up to the first 0xFF.
    void SetExpectedPassword(std::span<const std::uint8_t> bytes);
    const std::string& GetExpectedPassword() const { return expected_; }
    // False after three wrong tries.
    bool IsConfirmed() const { return confirmed_; }
    int GetTryCount() const { return tryCount_; }

    CInputChar* PasswordEdit() const { return passwordEdit_; }
    CInputChar* ConfirmEdit() const { return confirmEdit_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notification) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void InitEdit(CInputChar* edit);
    void HideSetModeControls();
    void LoadSettings();
    void OnPasswordChanged();
    void OnOkSetMode();
    void OnOkVerifyMode();
    // Enter on these controls does what it always does; elsewhere it moves on like Tab.
    bool KeepsEnter(const QWidget* widget) const;
    int HelpTopicOf(const QWidget* widget) const;
    CDataFilePassword& Settings() const;
    std::string EditText(int id) const;

    CInputChar* passwordEdit_ = nullptr;
    CInputChar* confirmEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    CDataFilePassword* settings_ = nullptr;
    int mode_ = kSetMode;
    bool confirmed_ = true;
    int tryCount_ = 0;
    int compareSource_ = kCompareApplication;
    std::string expected_;
};
