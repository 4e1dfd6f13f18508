#pragma once

#include <QDialog>

#include <string>

#include "core/SharedTextNumbers.h"

class QCheckBox;
class QLabel;
class QPushButton;

// A warning with a check box that the user can tick (for example "do not show again"). The caller
// reads the check state after the modal run.
class CCheckBoxMessageDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kIconControl = 2224;
    static constexpr int kMessageControl = 2225;
    static constexpr int kCheckBoxControl = 2226;

    static constexpr int kKindWarning = 0;
    static constexpr int kKindWarningQuestion = 1;
    static constexpr int kKindInformation = 2;
    static constexpr int kKindError = 3;

    static constexpr int kProductLineText = text_number::kProductLine;
    static constexpr int kCheckBoxText = 10026083;
    static constexpr int kOkButtonText = 10002501;

    explicit CCheckBoxMessageDlg(QWidget* parent = nullptr);

    // Shows the text as a warning with the caption of that number (0: the warning caption).
    int ShowModal(const std::string& text, int captionNumber);
    // Shows the product line with the kind and caption set before.
    int DoModal();

    void SetKind(int kind) { kind_ = kind; }
    void SetCaptionNumber(int captionNumber) { captionNumber_ = captionNumber; }
    // 1 when the box was ticked as the dialog closed.
    int CheckState() const { return checkState_; }

    // The controls, for tests and screenshots.
    QLabel* MessageLabel() const { return message_; }
    QCheckBox* CheckBox() const { return checkBox_; }
    QPushButton* OkButton() const { return okButton_; }

    void done(int result) override;

private:
    int Run(const std::string& text);
    void ApplyKind();

    QLabel* icon_;
    QLabel* message_;
    QCheckBox* checkBox_;
    QPushButton* okButton_;
    int kind_ = kKindWarning;
    int captionNumber_ = 0;
    int checkState_ = 0;
};
