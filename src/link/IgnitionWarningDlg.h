#pragma once

#include "platform/FormDialog.h"

class QCheckBox;

// Warns before a mobile radio is written that its ignition sense settings need care: one or two
// warnings, each with a "do not show again" box. The caller takes the two box states when the
// dialog has closed.
class CIgnitionWarningDlg : public FormDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIcon = 1544;
    static constexpr int kFirstText = 1545;
    static constexpr int kSecondText = 1546;
    static constexpr int kFirstCheck = 1094;
    static constexpr int kSecondCheck = 1095;
    static constexpr int kSeparator = 1409;

    // Texts.
    static constexpr int kCaptionText = 10025003;
    static constexpr int kFirstWarningText = 10026082;
    static constexpr int kSecondWarningText = 10026092;
    static constexpr int kDoNotShowText = 10026083;
    static constexpr int kOkText = 10002501;

    // Which warnings are due, and the states the two boxes start with.
    CIgnitionWarningDlg(QWidget* parent, bool firstDue, bool secondDue, bool firstChecked,
                        bool secondChecked);

    bool FirstChecked() const { return firstChecked_; }
    bool SecondChecked() const { return secondChecked_; }

    void done(int result) override;

protected:
    void OnInitDialog() override;

private:
    void BuildControls();
    void ShowWarning(int textId, int checkId, bool due);

    QCheckBox* firstCheck_ = nullptr;
    QCheckBox* secondCheck_ = nullptr;
    bool firstDue_;
    bool secondDue_;
    bool firstChecked_;
    bool secondChecked_;
};
