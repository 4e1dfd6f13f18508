#pragma once

#include <string>

#include "platform/FormDialog.h"

class CInputChar;

namespace Transceiver::Fivetone {

class CMemoryFormat;

// Sets or changes the 5-tone format password (mode 1, while no password is stored or it was
// given), or asks for it (mode 2; the third wrong answer ends the dialog cancelled). The edit
// takes up to six digits and shows dots: a password never shows in clear.
class CFormatPasswordDialog : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kSetMode = 1;
    static constexpr int kAskMode = 2;
    static constexpr int kLabel = 2214;
    static constexpr int kPasswordEdit = 2215;
    static constexpr int kMaxLength = 6;
    static constexpr int kMaxWrongTries = 2;

    CFormatPasswordDialog(CMemoryFormat& formats, QWidget* parent = nullptr);

    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    CInputChar* PasswordEdit() const { return passwordEdit_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    CMemoryFormat& formats_;
    CInputChar* passwordEdit_ = nullptr;
    int mode_ = 0;
    int wrongTries_ = 0;
};

}  // namespace Transceiver::Fivetone
