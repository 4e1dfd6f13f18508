/*
 * Shows up to two warnings with a check box under each and hides what is not due. The constructor
 * stores the four flags and creates and lays out the controls; texts, font, box states and
 * visibility follow in OnInitDialog. The two checked flags carry values both ways: OnInitDialog
 * copies them into the boxes and done() copies the boxes back, so the getters give the starting
 * states until the dialog ends.
 */
#include "link/IgnitionWarningDlg.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/Language.h"
#include "ui/InitCtrl.h"

namespace {

constexpr int kIconSize = 32;

}  // namespace

CIgnitionWarningDlg::CIgnitionWarningDlg(QWidget* parent, bool firstDue, bool secondDue,
                                         bool firstChecked, bool secondChecked)
    : FormDialog(parent),
      firstDue_(firstDue),
      secondDue_(secondDue),
      firstChecked_(firstChecked),
      secondChecked_(secondChecked) {
    BuildControls();
}

void CIgnitionWarningDlg::BuildControls() {
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kIconSize));
    auto* firstText = new QLabel(this);
    auto* secondText = new QLabel(this);
    firstCheck_ = new QCheckBox(this);
    secondCheck_ = new QCheckBox(this);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    auto* ok = new QPushButton(this);
    ok->setDefault(true);
    AddControl(kIcon, icon);
    AddControl(kFirstText, firstText);
    AddControl(kSecondText, secondText);
    AddControl(kFirstCheck, firstCheck_);
    AddControl(kSecondCheck, secondCheck_);
    AddControl(kSeparator, separator);
    AddControl(kIdOk, ok);

    // The warnings stand one under the other beside the icon; a hidden one takes no room, so
    // the due warning moves to the top and the dialog fits the warnings shown.
    auto* warnings = new QVBoxLayout;
    warnings->addWidget(firstText);
    warnings->addWidget(firstCheck_);
    warnings->addWidget(separator);
    warnings->addWidget(secondText);
    warnings->addWidget(secondCheck_);
    auto* body = new QHBoxLayout;
    body->addWidget(icon, 0, Qt::AlignTop);
    body->addLayout(warnings);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CIgnitionWarningDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kCaptionText));
    // The warning is to be read and confirmed, not closed away.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, language.GetText(kOkText));
    SetItemText(kFirstText, language.GetText(kFirstWarningText));
    SetItemText(kSecondText, language.GetText(kSecondWarningText));
    SetItemText(kFirstCheck, language.GetText(kDoNotShowText));
    SetItemText(kSecondCheck, language.GetText(kDoNotShowText));
    firstCheck_->setChecked(firstChecked_);
    secondCheck_->setChecked(secondChecked_);
    ShowWarning(kFirstText, kFirstCheck, firstDue_);
    ShowWarning(kSecondText, kSecondCheck, secondDue_);
    // The line is a divider, so it needs a warning on both sides: with the first due and the
    // second not, it is hidden too.
    ShowItem(kSeparator, firstDue_ && secondDue_);
}

// Text and box go together, so no box is left without its warning. Hiding a box keeps its check
// state, so done() hands back the starting value for a warning that was not due.
void CIgnitionWarningDlg::ShowWarning(int textId, int checkId, bool due) {
    ShowItem(textId, due);
    ShowItem(checkId, due);
}

// QDialog's accept and reject both end in done(), so the box states are kept whichever way the
// dialog closes. OnInitDialog must have run first, as the boxes are created unchecked and would
// otherwise overwrite the starting states.
void CIgnitionWarningDlg::done(int result) {
    firstChecked_ = firstCheck_->isChecked();
    secondChecked_ = secondCheck_->isChecked();
    FormDialog::done(result);
}
