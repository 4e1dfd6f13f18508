#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/MessageBoxStyle.h"
#include "platform/QtModalPresenter.h"

namespace {

// Clicks the named standard button of the message box as soon as it is shown.
void ClickWhenShown(QMessageBox::StandardButton button, QString* caption) {
    QTimer::singleShot(0, [button, caption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *caption = box->windowTitle();
        box->button(button)->click();
    });
}

TEST(QtModalPresenter, AnswersTheIdOfTheClickedButton) {
    const struct {
        unsigned style;
        QMessageBox::StandardButton click;
        int answer;
    } cases[] = {
        {msgbox::kOk, QMessageBox::Ok, msgbox::kIdOk},
        {msgbox::kOkCancel | msgbox::kIconWarning, QMessageBox::Cancel, msgbox::kIdCancel},
        {msgbox::kYesNoCancel | msgbox::kIconQuestion, QMessageBox::No, msgbox::kIdNo},
        {msgbox::kYesNo, QMessageBox::Yes, msgbox::kIdYes},
        {msgbox::kRetryCancel | msgbox::kIconError, QMessageBox::Retry, msgbox::kIdRetry},
    };
    QtModalPresenter presenter;
    for (const auto& test : cases) {
        QString caption;
        ClickWhenShown(test.click, &caption);
        EXPECT_EQ(presenter.ShowMessageBox(nullptr, QStringLiteral("text"), QStringLiteral("title"),
                                           test.style),
                  test.answer);
        EXPECT_EQ(caption, QStringLiteral("title"));
    }
}

}  // namespace
