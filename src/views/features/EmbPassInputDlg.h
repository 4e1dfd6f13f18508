#pragma once

#include "platform/FormDialog.h"

class CInputChar;

// Asks for the radio's password while the protected message is written, and lets the radio check
// it: OK ends the dialog once the radio accepted the password; a refused one may be typed again
// twice more. A password the radio accepted becomes the radio's password in the data.
class CEmbPassInputDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kPromptLabel = 1465;
    static constexpr int kPasswordEdit = 1466;
    static constexpr int kHelpButton = 111;
    static constexpr int kCaptionText = 10027011;
    static constexpr int kPromptText = 10016004;
    static constexpr int kRefusedText = 10026009;
    static constexpr int kMaxAttempts = 3;

    explicit CEmbPassInputDlg(QWidget* parent = nullptr);

    CInputChar* PasswordEdit() const { return passwordEdit_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void EnableButtons(bool enable);

    CInputChar* passwordEdit_ = nullptr;
    int attempts_ = 0;
};
