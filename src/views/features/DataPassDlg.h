#pragma once

#include <array>
#include <string>

#include "platform/FormDialog.h"
#include "rules/features/DataPassDlgRules.h"

// Sets the passwords the radio asks for before its memory is read or overwritten. Every edit
// echoes dots; OK reads all three edits, refuses an overwrite password that differs from its
// confirmation and stores both passwords.
class CDataPassDlg final : public FormDialog, public CDataPassDlgRules {
    Q_OBJECT

public:
    static constexpr int kHelpButton = 9;
    static constexpr int kCaptionText = 10046001;
    static constexpr int kMismatchText = 10026042;

    explicit CDataPassDlg(QWidget* parent = nullptr);

    using CDataPassDlgRules::GetItemText;
    using ControlHost::GetItemText;

    static int InputOf(int item);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notification) override;

private:
    void EnableItems();
};
