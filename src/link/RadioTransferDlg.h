#pragma once

#include "platform/FormDialog.h"

class QCloseEvent;
class QKeyEvent;

// What the read and the write dialog share: while the radio is busy no way out of the dialog
// is taken (Escape, Cancel, the close box), and F1 or the Help button opens the user's guide.
class CRadioTransferDlg : public FormDialog {
public:
    static constexpr int kHelpButton = 9;
    static constexpr int kHelpContext = 0;

    explicit CRadioTransferDlg(QWidget* parent = nullptr) : FormDialog(parent) {}

    bool IsBusy() const { return busy_; }

    void reject() override;

protected:
    void SetBusyFlag(bool busy) { busy_ = busy; }

    void OnCancel() override;
    bool OnCommand(int id, int notification) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool busy_ = false;
};
