#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/FormDialog.h"

class CInputChar;

// Changes the radio's own password directly in the radio: the old password (when the radio has
// one), the new one and its confirmation, each up to six digits shown as dots.
class CPassChangeDlg : public FormDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kOldLabel = 1467;
    static constexpr int kNewLabel = 1468;
    static constexpr int kConfirmLabel = 1120;
    static constexpr int kOldEdit = 1469;
    static constexpr int kNewEdit = 1470;
    static constexpr int kConfirmEdit = 1121;
    static constexpr int kWriteButton = 1464;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;

    // Texts.
    static constexpr int kCaptionText = 10016001;
    static constexpr int kOldText = 10016002;
    static constexpr int kNewText = 10016003;
    static constexpr int kConfirmText = 10016005;
    static constexpr int kChangedText = 10026076;
    static constexpr int kRefusedText = 10026079;
    static constexpr int kMismatchText = 10026080;

    static constexpr int kMaxRefusals = 3;
    static constexpr std::size_t kPasswordSize = 6;
    using Password = std::array<std::uint8_t, kPasswordSize>;

    explicit CPassChangeDlg(QWidget* parent = nullptr);

    // Asks the radio whether it has a password, then shows the dialog; the dialog does not show
    // when the radio cannot be asked (the reason was shown).
    int Run();

    bool NeedsOldPassword() const { return !noOldPassword_; }

protected:
    void OnInitDialog() override;
    bool OnCommand(int id, int notification) override;

private:
    enum class Change { Done, Refused, Failed };

    void BuildControls();
    void InitEdit(CInputChar* edit);
    // False when the dialog must close.
    bool ProbeRadio();
    bool OpenAndIdentify();
    void FillOldPassword();
    void OnNewPasswordChanged();
    void OnWrite();
    Change RunChange(const Password& newPassword);
    void StorePassword(const Password& password, const std::string& digits);
    void EnableControls(bool enable);
    std::string EditText(int id) const;

    CInputChar* oldEdit_ = nullptr;
    CInputChar* newEdit_ = nullptr;
    CInputChar* confirmEdit_ = nullptr;
    bool noOldPassword_ = false;
    int refusals_ = 0;
};
