/*
 * Turns a click on one of two buttons into a stored answer and closes the dialog with accept. The
 * constructor builds the controls, OnInitDialog gives them their texts in the current language and
 * resets the answer, and OnCommand records the choice. Leaving the dialog any other way keeps
 * kNoAnswer, so a caller can tell a choice from a dismissal.
 */
#include "files/dialogs/SaveTypeDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

#include "core/Common.h"
#include "core/Language.h"
#include "core/ProductName.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"

CSaveTypeDlg::CSaveTypeDlg(QWidget* parent) : FormDialog(parent) {
    auto* question = new QLabel(this);
    question->setAlignment(Qt::AlignCenter);
    QHBoxLayout* buttons =
        MakeButtonRow({kDataFileButton, kSourceFileButton}, ButtonRowAlign::kLeft);
    AddControl(kQuestionText, question);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addLayout(buttons);
    // The window stays at its size hint, so it adapts to the length of the texts set later in
    // OnInitDialog and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CSaveTypeDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    setWindowTitle(
        QString::fromLatin1(kProductName.data(), static_cast<qsizetype>(kProductName.size())));
    SetItemText(kQuestionText, language.GetText(kQuestionTextNumber));
    SetItemText(kDataFileButton, language.GetText(kDataFileTextNumber));
    SetItemText(kSourceFileButton, language.GetText(kSourceFileTextNumber));
    answer_ = kNoAnswer;
}

bool CSaveTypeDlg::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kButtonClicked &&
        (id == kDataFileButton || id == kSourceFileButton)) {
        answer_ = id == kDataFileButton ? kDataFile : kSourceFile;
        accept();
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

void CSaveTypeDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        event->accept();
        return;
    }
    FormDialog::keyPressEvent(event);
}
