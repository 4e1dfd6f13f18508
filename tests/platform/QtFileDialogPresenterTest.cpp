#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "platform/QtFileDialogPresenter.h"

namespace {

// Closes every dialog still up, so that the exec() the test waits in returns even when the
// step that should have answered it could not.
void CloseEveryDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog != nullptr && dialog->isVisible()) {
            dialog->reject();
        }
    }
}

// Types the name into the save chooser as soon as it shows and presses its OK; answers Yes to
// its question before replacing a file, noting that it was asked. A chooser that cannot be found
// or typed into fails the test and is closed: an assertion would only leave this timer's lambda
// and leave the test waiting in the chooser for ever.
std::shared_ptr<bool> TypeWhenShown(const QString& name) {
    auto asked = std::make_shared<bool>(false);
    QTimer::singleShot(0, [name, asked] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* edit = dialog != nullptr
                         ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                         : nullptr;
        if (edit == nullptr) {
            ADD_FAILURE() << (dialog == nullptr ? "no file chooser showed"
                                                : "the chooser has no file name field");
            CloseEveryDialog();
            return;
        }
        edit->setText(name);
        QTimer::singleShot(0, [asked] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                *asked = true;
                box->button(QMessageBox::Yes)->click();
            }
        });
        // OK, as its button would: QFileDialog hides accept() behind QDialog's.
        static_cast<QDialog*>(dialog)->accept();
    });
    return asked;
}

TEST(QtFileDialogPresenter, CompletesATypedNameBeforeAskingToReplaceIt) {
    QTemporaryDir folder;
    QFile existing(folder.filePath(QStringLiteral("site.dat")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const struct {
        const char* typed;
        const char* answered;
        bool asked;
    } cases[] = {
        {"site", "site.dat", true},
        {"site.dat", "site.dat", true},
        {"new", "new.dat", false},
        // Another extension is the caller's to change, and then to ask about.
        {"site.txt", "site.txt", false},
    };
    QtFileDialogPresenter presenter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::shared_ptr<bool> asked = TypeWhenShown(QString::fromLatin1(c.typed));
        EXPECT_EQ(presenter.GetSaveFileName(nullptr, QString(),
                                            folder.filePath(QStringLiteral("ztr5k.dat")),
                                            QStringLiteral("Data (*.dat)"), QStringLiteral("dat")),
                  folder.filePath(QString::fromLatin1(c.answered)));
        QCoreApplication::processEvents();
        EXPECT_EQ(*asked, c.asked);
    }
}

}  // namespace
