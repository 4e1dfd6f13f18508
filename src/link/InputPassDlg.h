#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/SharedTextNumbers.h"
#include "platform/FormDialog.h"

class CInputChar;

// Asks for a radio password of up to six digits, echoed as dots. In read mode it also shows the
// radio's two embedded-message lines, so the user sees whose radio asks; write mode is the bare
// question with its own pair of buttons.
class CInputPassDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kReadMode = 1;
    static constexpr int kWriteMode = 0;
    static constexpr std::size_t kPasswordSize = 6;
    static constexpr std::uint8_t kEmptyFill = 0xFF;

    // Control ids.
    static constexpr int kPromptLabel = 1243;
    static constexpr int kPasswordEdit = 1903;
    static constexpr int kMessageGroup = 1138;
    static constexpr int kMessageLine1 = 1139;
    static constexpr int kMessageLine2 = 1140;
    static constexpr int kWriteOkButton = 112;
    static constexpr int kWriteCancelButton = 113;

    // Texts.
    static constexpr int kCaptionText = 10015001;
    static constexpr int kMessageGroupText = 10015002;
    static constexpr int kDefaultPromptText = 10015003;
    static constexpr int kOkText = text_number::kOk;
    static constexpr int kCancelText = text_number::kCancel;

    using Password = std::array<std::uint8_t, kPasswordSize>;

    explicit CInputPassDlg(QWidget* parent = nullptr);

    void SetMode(int mode) { mode_ = mode; }
    // 0 asks with the default prompt.
    void SetPromptText(int textNumber) { promptText_ = textNumber; }
    // The typed digits zero-padded to six bytes; six 0xFF for an empty entry.
    const Password& GetPassword() const { return password_; }

    CInputChar* PasswordEdit() const { return passwordEdit_; }

    // The bytes a typed text goes on the line as.
    static Password MakePassword(const std::string& digits);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notification) override;

private:
    void BuildControls();
    void ShowMessageLines();
    void SwitchToWriteButtons();

    CInputChar* passwordEdit_ = nullptr;
    int mode_ = kReadMode;
    int promptText_ = 0;
    Password password_{};
};
