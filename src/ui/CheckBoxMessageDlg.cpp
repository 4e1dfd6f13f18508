/*
 * Builds a small modal dialog with an icon, a message, a check box and one OK button. ShowModal
 * and DoModal both end in Run, which applies the kind and caption, fills in the texts and hands
 * the dialog to the process's modal runner. Closing passes through done, which records the box's
 * state for the caller to read afterwards.
 */
#include "ui/CheckBoxMessageDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "core/Language.h"
#include "core/Message.h"
#include "core/ProductName.h"
#include "platform/Cp932.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr int kIconSize = 32;

}  // namespace

CCheckBoxMessageDlg::CCheckBoxMessageDlg(QWidget* parent)
    : QDialog(parent),
      icon_(new QLabel(this)),
      message_(new QLabel(this)),
      checkBox_(new QCheckBox(this)),
      okButton_(new QPushButton(this)) {
    icon_->setObjectName(QString::number(kIconControl));
    message_->setObjectName(QString::number(kMessageControl));
    checkBox_->setObjectName(QString::number(kCheckBoxControl));
    // The message keeps its own line breaks; the dialog grows to fit its widest line.
    message_->setWordWrap(false);
    // Plain text keeps characters such as < in a message from being taken as markup.
    message_->setTextFormat(Qt::PlainText);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon_, 0, 0, Qt::AlignTop);
    layout->addWidget(message_, 0, 1);
    layout->addWidget(checkBox_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addStretch();
    layout->addLayout(buttons, 2, 0, 1, 2);
    // The layout holds the dialog at its size hint, so it follows the length of each message and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    okButton_->setDefault(true);
}

// The kind and caption set here stay in the object and also apply to a later DoModal, unless the
// setters change them.
int CCheckBoxMessageDlg::ShowModal(const std::string& text, int captionNumber) {
    kind_ = kKindWarning;
    captionNumber_ = captionNumber;
    return Run(text);
}

int CCheckBoxMessageDlg::DoModal() {
    return Run(WithProductName(CLanguage::Instance().GetText(kProductLineText)));
}

// Texts are set on each run, not in the constructor, so they follow the language in use at that
// moment. The message arrives as code page 932 bytes and is converted for Qt. The check box is not
// reset, so a reused dialog opens with its last state.
int CCheckBoxMessageDlg::Run(const std::string& text) {
    const CLanguage& language = CLanguage::Instance();
    ApplyKind();
    message_->setText(Cp932::ToUnicode(text));
    checkBox_->setText(language.GetUiText(kCheckBoxText));
    okButton_->setText(language.GetUiText(kOkButtonText));
    return ProcessObjects::Current().Modal().RunModal(*this);
}

void CCheckBoxMessageDlg::ApplyKind() {
    const CLanguage& language = CLanguage::Instance();
    // SP_CustomBase serves as the mark for no icon; an unknown kind keeps it and gets an empty
    // caption.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    QString caption;
    switch (kind_) {
        case kKindWarning:
            icon = QStyle::SP_MessageBoxWarning;
            caption = language.GetUiText(CMessage::kWarningCaption);
            break;
        case kKindWarningQuestion:
            icon = QStyle::SP_MessageBoxWarning;
            caption = language.GetUiText(CMessage::kWarningQuestionCaption);
            break;
        case kKindInformation:
            icon = QStyle::SP_MessageBoxInformation;
            caption = QString::fromLatin1(kProductName.data(),
                                          static_cast<qsizetype>(kProductName.size()));
            break;
        case kKindError:
            icon = QStyle::SP_MessageBoxCritical;
            caption = language.GetUiText(CMessage::kErrorCaption);
            break;
        default:
            break;
    }
    // A caption number other than 0 wins over the caption of the kind, while the icon still
    // follows the kind.
    if (captionNumber_ != 0) {
        caption = language.GetUiText(captionNumber_);
    }
    setWindowTitle(caption);
    if (icon == QStyle::SP_CustomBase) {
        icon_->clear();
    } else {
        icon_->setPixmap(style()->standardIcon(icon).pixmap(kIconSize, kIconSize));
    }
}

// QDialog sends both accept and reject through here, so the state is also recorded when the user
// leaves with Escape.
void CCheckBoxMessageDlg::done(int result) {
    checkState_ = checkBox_->isChecked() ? 1 : 0;
    QDialog::done(result);
}
