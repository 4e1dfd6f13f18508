#pragma once

#include <QPixmap>

#include <string>

#include "core/SharedTextNumbers.h"
#include "platform/FormDialog.h"

// The About box: product, model and version lines beside the program's icon, on white.
class CAboutDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kProductLine = 2690;
    static constexpr int kModelLine = 1009;
    static constexpr int kModelText = 1012;
    static constexpr int kVersionLine = 1010;
    static constexpr int kReleaseLine = 1011;
    static constexpr int kNoticeLine = 2696;
    static constexpr int kFooterLine1 = 2693;
    static constexpr int kFooterLine2 = 2694;
    static constexpr int kFooterLine3 = 2695;
    static constexpr int kSeparator = 1409;
    static constexpr int kIcon = 2299;

    static constexpr int kOkTextNumber = text_number::kOk;
    static constexpr int kCaptionTextNumber = 10001008;
    static constexpr int kProductTextNumber = text_number::kProductLine;
    static constexpr int kModelTextNumber = 10001002;
    static constexpr int kVersionTextNumber = text_number::kVersion;
    static constexpr int kReleaseTextNumber = 10001004;
    static constexpr int kNoticeTextNumber = 10001009;
    static constexpr int kFooter1TextNumber = 10001005;
    static constexpr int kFooter2TextNumber = 10001006;
    static constexpr int kFooter3TextNumber = 10001007;

    static constexpr int kIconSize = 128;
    static constexpr int kTextLeft = 50;
    static constexpr int kIconRightMargin = 50;
    static constexpr int kIconTop = 25;

    explicit CAboutDlg(QWidget* parent = nullptr);

    // The About command; answers the dialog's result.
    static int RunCommand(QWidget* owner);

    // The program's icon, drawn at the given size (the radio in front of a blue disc).
    static QPixmap ProgramIcon(int size);
    // The text's "%s" filled with the product name.
    static std::string WithProductName(int textNumber);

protected:
    void OnInitDialog() override;
};
