#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <QAbstractItemView>
#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>

#include <memory>
#include <vector>

#include "platform/QtFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "support/X11Rerun.h"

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

// A typed name is completed with the extension before the chooser asks whether to replace the
// file: "site" over "site.dat" asks.
void CheckCompletesATypedNameBeforeAskingToReplaceIt() {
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
                                            QStringLiteral("Data (*.dat)"), QStringLiteral("dat"),
                                            QStringLiteral("no quotes")),
                  folder.filePath(QString::fromLatin1(c.answered)));
        QCoreApplication::processEvents();
        EXPECT_EQ(*asked, c.asked);
    }
}

TEST(QtFileDialogPresenter, CompletesATypedNameBeforeAskingToReplaceIt) {
    CheckCompletesATypedNameBeforeAskingToReplaceIt();
}

// What the user does in a save chooser: types a name, or picks a file from its list, then presses
// Save; and what the chooser then shows.
struct SaveChoice {
    const char* what;
    QString typed;    // typed into the name field
    QString picked;   // or picked from the list
    bool refused;     // the chooser says the name cannot be taken, and stays open
};

// Does what the choice says as soon as the chooser shows, and notes the messages shown over it.
// A refused name is followed, in the open chooser, by a plain one, which it then answers.
void ChooseWhenShown(const SaveChoice& choice, const QString& plain, std::vector<QString>& shown) {
    QTimer::singleShot(0, [choice, plain, &shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* edit = dialog != nullptr
                         ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                         : nullptr;
        if (edit == nullptr) {
            ADD_FAILURE() << "no file chooser with a name field showed";
            CloseEveryDialog();
            return;
        }
        const auto boxes = test_objects::Modal().Shown().size();
        if (choice.picked.isEmpty()) {
            edit->setText(choice.typed);
        } else {
            // A click on the file in the list: the list has the focus and the file is selected.
            auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            auto* files = dialog->findChild<QFileSystemModel*>();
            list->setFocus();
            list->selectionModel()->select(
                files->index(choice.picked),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        // Picking an existing file asks before replacing it: Yes.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Yes)->click();
            }
        });
        static_cast<QDialog*>(dialog)->accept();
        for (auto box = boxes; box < test_objects::Modal().Shown().size(); ++box) {
            shown.push_back(test_objects::Modal().Shown()[box].text);
        }
        if (dialog->isVisible()) {
            edit->setText(plain);
            static_cast<QDialog*>(dialog)->accept();
        }
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the chooser took no name";
            CloseEveryDialog();
        }
    });
}

// Qt's chooser takes a double quote as the start or end of one of several names and would save
// another file than the one named; such a name is refused in the open chooser, with the caller's
// message. Wildcards, and a quote in the name of a file picked from the list, are taken as they
// are.
void CheckSavesOnlyUnderTheNameTyped() {
    test_objects::LoadShippedLanguage();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Q")));
    const QString quoted = folder.filePath(QStringLiteral("q\"uote.dat"));
    QFile existing(quoted);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QString refusal = QStringLiteral("no quotes here");
    const QString q = folder.filePath(QStringLiteral("Q")) + QLatin1Char('/');
    const std::vector<SaveChoice> choices{
        {"a quote in a path", q + QStringLiteral("dq\"x.dat"), {}, true},
        {"a quote in a name", QStringLiteral("dq\"x.dat"), {}, true},
        {"a name in quotes", QStringLiteral("\"quoted.dat\""), {}, true},
        {"two names in quotes", QStringLiteral("\"a.dat\" \"b.dat\""), {}, true},
        {"a question mark", q + QStringLiteral("a?b.dat"), {}, false},
        {"an asterisk", q + QStringLiteral("a*b.dat"), {}, false},
        {"a file with a quote picked from the list", {}, quoted, false},
    };
    QtFileDialogPresenter presenter;
    const QString plain = folder.filePath(QStringLiteral("plain.dat"));
    for (const SaveChoice& choice : choices) {
        SCOPED_TRACE(choice.what);
        std::vector<QString> shown;
        ChooseWhenShown(choice, plain, shown);
        const QString answered = presenter.GetSaveFileName(
            nullptr, QString(), folder.filePath(QStringLiteral("ztr5k.dat")),
            QStringLiteral("Data (*.dat)"), QStringLiteral("dat"), refusal);
        QCoreApplication::processEvents();
        if (choice.refused) {
            EXPECT_EQ(shown, std::vector<QString>{refusal});
            EXPECT_EQ(answered, plain);
        } else {
            EXPECT_EQ(shown, std::vector<QString>{});
            EXPECT_EQ(answered, choice.picked.isEmpty() ? choice.typed : choice.picked);
        }
    }
}

TEST(QtFileDialogPresenter, SavesOnlyUnderTheNameTyped) {
    CheckSavesOnlyUnderTheNameTyped();
}

// Whether a file chooser that leaves the choice to Qt comes up as the desktop's own: Qt then lays
// out none of its widgets, so the name field it would type into is not there.
bool ComesUpAsTheDesktopsOwn(QFileDialog& dialog) {
    dialog.show();
    QCoreApplication::processEvents();
    const bool desktops = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) == nullptr;
    dialog.reject();
    QCoreApplication::processEvents();
    return desktops;
}

// Under a theme that offers the desktop's own file chooser (the GTK desktops', through Qt's gtk3
// theme), Save As still shows Qt's: the desktop's would ask about replacing the name as typed and
// add the extension after it, and would take a quote apart unseen. So the two checks above hold
// there too.
TEST(QtFileDialogPresenter, StaysTheProgramsOwnUnderADesktopsTheme) {
    if (!x11_rerun::HasDesktopTheme()) {
        const std::string failure =
            x11_rerun::RunCurrentTestOnX11UnderTheme(QStringLiteral("gtk3"));
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    QFileDialog plain(nullptr, QString(), QDir::tempPath());
    plain.setAcceptMode(QFileDialog::AcceptSave);
    ASSERT_TRUE(ComesUpAsTheDesktopsOwn(plain))
        << "the gtk3 theme (qt6-gtk-platformtheme, which scripts/setup.sh installs) did not hand "
           "a file chooser to the desktop";
    CheckCompletesATypedNameBeforeAskingToReplaceIt();
    CheckSavesOnlyUnderTheNameTyped();
}

}  // namespace
