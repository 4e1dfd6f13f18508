#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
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

// What a message box showed: its place, the screen's, and its text with the room it had and
// the room the text needed.
struct ShownBox {
    QRect box;
    QRect available;
    QString text;
    QSize labelSize;
    QSize labelNeeds;
};

ShownBox ShowAndMeasure(const QString& text) {
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto* messageBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(messageBox, nullptr);
        shown.box = messageBox->frameGeometry();
        shown.available = messageBox->screen()->availableGeometry();
        // The message is the label with the longest text (the icon's label has none).
        for (const QLabel* label : messageBox->findChildren<QLabel*>()) {
            if (label->text().size() > shown.text.size()) {
                shown.text = label->text();
                shown.labelSize = label->size();
                shown.labelNeeds =
                    QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()));
            }
        }
        messageBox->button(QMessageBox::Ok)->click();
    });
    QtModalPresenter presenter;
    presenter.ShowMessageBox(nullptr, text, QStringLiteral("title"),
                             msgbox::kOk | msgbox::kIconError);
    return shown;
}

// A message naming a file whose name is as long as the system allows, with no space to break a
// line at, as a failed save shows it: the box stays on the screen and its text wraps inside the
// name, so the whole name shows. A usual message shows exactly as it is.
TEST(QtModalPresenter, ALongNameWrapsInsideABoxThatFitsTheScreen) {
    const QString name = QString(251, QLatin1Char('n')) + QStringLiteral(".dat");
    const QString longText = QStringLiteral("The data was not saved to \"/home/user/Radio/") +
                             name + QStringLiteral("\".\n\nFile name too long");
    // A Japanese sentence has no spaces, but may break between its characters already.
    const QStringList usualTexts{
        QStringLiteral("A file of this name already exists.\n\nFile name : ztr5k.dat"),
        QStringLiteral("\u30c7\u30fc\u30bf\u3092\u4fdd\u5b58\u3067\u304d\u307e\u305b\u3093"
                       "\u3067\u3057\u305f\u3002\u4fdd\u5b58\u5148\u306e\u30d5\u30a9\u30eb"
                       "\u30c0\u30fc\u306b\u66f8\u304d\u8fbc\u3081\u308b\u304b\u3069\u3046"
                       "\u304b\u3092\u78ba\u304b\u3081\u3066\u304f\u3060\u3055\u3044\u3002")};
    for (const QString& text : QStringList{longText} + usualTexts) {
        SCOPED_TRACE(text.left(40).toStdString());
        ShownBox shown = ShowAndMeasure(text);
        EXPECT_LE(shown.box.width(), shown.available.width());
        EXPECT_LE(shown.labelNeeds.width(), shown.labelSize.width());
        EXPECT_LE(shown.labelNeeds.height(), shown.labelSize.height());
        if (usualTexts.contains(text)) {
            EXPECT_EQ(shown.text, text);
        }
        // Only invisible break opportunities may have been added to the text.
        EXPECT_EQ(shown.text.remove(QChar(0x200B)), text);
    }
}

}  // namespace
