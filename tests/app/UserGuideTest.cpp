#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AppTestSupport.h"
#include "app/OfferedScreens.h"
#include "platform/DesktopOpener.h"
#include "platform/FormView.h"
#include "platform/ProcessObjects.h"
#include "platform/QtDocumentOpener.h"
#include "support/RecordingDocumentOpener.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "support/X11Rerun.h"
#include "ui/CommandIds.h"

namespace {

// The program on a new data set with the user's guide beside it, in a folder of the test's own.
class UserGuideTest : public testing::Test {
protected:
    void SetUp() override {
        frame_ = &app_test::StartFrame();
        ProcessObjects::Current().SetProgramFolder(test_objects::TemporaryFolder());
    }

    static QString GuideName() { return test_objects::UserGuideName(); }
    static QString PutGuideBesideProgram() { return test_objects::PutUserGuideBesideProgram(); }
    static const QStringList& Opened() { return test_objects::Documents().Opened(); }

    QAction* HelpMenuItem(int command) const {
        const QList<QAction*> popups = frame_->menuBar()->actions();
        if (popups.isEmpty() || popups.last()->menu() == nullptr) {
            return nullptr;
        }
        for (QAction* item : popups.last()->menu()->actions()) {
            if (item == frame_->CommandAction(command)) {
                return item;
            }
        }
        return nullptr;
    }

    // Opens the screen by its command and presses F1 in it: where its focus landed, else in its
    // first control that takes the focus, as a user clicking into the screen would.
    void PressF1On(int command, std::string_view viewClass) {
        frame_->RouteCommand(command);
        app_test::Pump();
        FormView* view = frame_->FindOpenView(viewClass);
        ASSERT_NE(view, nullptr) << viewClass;
        QWidget* frame = view->Frame();
        ASSERT_NE(frame, nullptr) << viewClass;
        if (!frame->isAncestorOf(QApplication::focusWidget())) {
            // A picture without controls: the click leaves the focus on its frame.
            frame->setFocus(Qt::MouseFocusReason);
            for (QWidget* control : view->findChildren<QWidget*>()) {
                if (control->isVisible() && control->isEnabled() &&
                    control->focusPolicy() != Qt::NoFocus) {
                    control->setFocus(Qt::MouseFocusReason);
                    break;
                }
            }
        }
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == frame || frame->isAncestorOf(focus)) << viewClass;
        QTest::keyClick(focus, Qt::Key_F1);
        app_test::Pump();
    }

    CMainFrame* frame_ = nullptr;
};

TEST_F(UserGuideTest, HelpMenuUsersGuideHandsTheGuideBesideTheProgramToTheDesktop) {
    const QString guide = PutGuideBesideProgram();
    QAction* item = HelpMenuItem(cmd::kHelpTopics);
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(Opened(), QStringList{guide});
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

TEST_F(UserGuideTest, TheUsersGuideFolderServesWhenNothingIsBesideTheProgram) {
    ASSERT_TRUE(QDir(test_objects::TemporaryFolder()).mkdir(QStringLiteral("Users Guide")));
    const QString guide =
        test_objects::WriteTemporaryFile(QStringLiteral("Users Guide/") + GuideName(), "%PDF");
    frame_->CommandAction(cmd::kHelpTopics)->trigger();
    EXPECT_EQ(Opened(), QStringList{guide});
}

// Every screen this model offers opens the guide on F1, wherever the focus is inside it.
TEST_F(UserGuideTest, F1OnEveryOfferedScreenOpensTheGuide) {
    const QString guide = PutGuideBesideProgram();
    for (const OfferedScreen& screen : kOfferedScreens) {
        const qsizetype before = Opened().size();
        PressF1On(screen.command, screen.viewClass);
        ASSERT_EQ(Opened().size(), before + 1) << screen.viewClass;
        EXPECT_EQ(Opened().last(), guide) << screen.viewClass;
    }
}

TEST_F(UserGuideTest, AGuideNoViewerOpensIsNamedInAnErrorBox) {
    const QString guide = PutGuideBesideProgram();
    test_objects::Documents().SetHasViewer(false);
    PressF1On(cmd::kZoneInformation, "CZnInfoView");
    EXPECT_EQ(Opened(), QStringList{guide});
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_TRUE(test_objects::Modal().Shown()[0].text.contains(guide));
    EXPECT_TRUE(test_objects::Modal().Shown()[0].text.contains(QStringLiteral("PDF viewer")));
}

// The program's own opener, with a stand-in for the desktop's xdg-open first on the PATH (or no
// opener at all on it). Only X11 has a desktop's services (the offscreen platform opens
// nothing), so each test runs there.
class DesktopOpenerTest : public UserGuideTest {
protected:
    // However busy the machine, a shell script has run and ended well within this.
    static constexpr int kDesktopAnswerBoundMs = 60'000;

    void SetUp() override {
        UserGuideTest::SetUp();
        DesktopOpener::Instance().SetOpener(std::make_unique<QtDocumentOpener>());
        ASSERT_TRUE(QDir(test_objects::TemporaryFolder()).mkdir(QStringLiteral("desktop")));
        folder_ = QDir(test_objects::TemporaryFolder()).filePath(QStringLiteral("desktop"));
    }

    void TearDown() override { qputenv("PATH", path_); }

    // Puts a script under the opener's name first on the PATH, before the machine's own folders.
    void PutOpener(std::string_view script) {
        const QString opener =
            test_objects::WriteTemporaryFile(QStringLiteral("desktop/xdg-open"), script);
        ASSERT_TRUE(
            QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(folder_) + ':' + path_);
    }

    // Leaves the PATH with no opener of any kind on it.
    void TakeEveryOpenerAway() const { qputenv("PATH", QFile::encodeName(folder_)); }

    // Off X11, runs the test again on X11 and answers true: the test is then done here.
    static bool RanOnX11() {
        if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
            return false;
        }
        const std::string failure = x11_rerun::RunCurrentTestOnX11();
        EXPECT_TRUE(failure.empty()) << failure;
        return true;
    }

    static bool AwaitBox() {
        return QTest::qWaitFor([] { return !test_objects::Modal().Shown().empty(); },
                               kDesktopAnswerBoundMs);
    }

    QString InFolder(const QString& name) const { return QDir(folder_).filePath(name); }

    QString folder_;
    const QByteArray path_ = qgetenv("PATH");
};

// A desktop on which nothing opens the guide.
struct DesktopWithoutViewer {
    const char* name;
    const char* opener;  // none: nothing on the PATH opens files
};

class GuideNotOpenedTest : public DesktopOpenerTest,
                           public testing::WithParamInterface<DesktopWithoutViewer> {};

// The box names the file, so the user can open it another way.
TEST_P(GuideNotOpenedTest, TheGuideIsNamedInAnErrorBox) {
    if (RanOnX11()) {
        return;
    }
    const QString guide = PutGuideBesideProgram();
    if (GetParam().opener != nullptr) {
        PutOpener(GetParam().opener);
    } else {
        TakeEveryOpenerAway();
    }
    PressF1On(cmd::kZoneInformation, "CZnInfoView");
    ASSERT_TRUE(AwaitBox());
    EXPECT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_TRUE(test_objects::Modal().Shown()[0].text.contains(guide));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, GuideNotOpenedTest,
    testing::Values(
        // xdg-open starts, finds no program for PDF files and says so by its status.
        DesktopWithoutViewer{"OpenerFindsNoProgram", "#!/bin/sh\nexit 3\n"},
        DesktopWithoutViewer{"NoOpener", nullptr}),
    [](const testing::TestParamInfo<DesktopWithoutViewer>& row) {
        return std::string(row.param.name);
    });

// xdg-open may stay until the viewer it started closes: Help goes on meanwhile, and the guide's
// viewer closing without fault brings no box.
TEST_F(DesktopOpenerTest, AGuideTheDesktopOpensHoldsNothingUpAndShowsNoBox) {
    if (RanOnX11()) {
        return;
    }
    const QString guide = PutGuideBesideProgram();
    // The first run opens the guide and stays until the test closes the viewer. A later run fails,
    // but only once the program has taken the first one's end (its process is gone), so that a
    // box for the first run would come first.
    PutOpener(R"(#!/bin/sh
folder=$(dirname "$0")
if [ ! -e "$folder/first" ]; then
    printf '%s' "$1" > "$folder/handed"
    echo $$ > "$folder/first.part" && mv "$folder/first.part" "$folder/first"
    tries=0
    while [ ! -e "$folder/closed" ] && [ $tries -lt 1200 ]; do sleep 0.05; tries=$((tries + 1)); done
    touch "$folder/ended"
    exit 0
fi
first=$(cat "$folder/first")
while kill -0 "$first" 2>/dev/null; do sleep 0.05; done
exit 3
)");
    frame_->CommandAction(cmd::kHelpTopics)->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return QFileInfo::exists(InFolder(QStringLiteral("first"))); },
                        kDesktopAnswerBoundMs));
    EXPECT_FALSE(QFileInfo::exists(InFolder(QStringLiteral("ended"))))
        << "Help waited for the viewer";
    QFile closed(InFolder(QStringLiteral("closed")));
    ASSERT_TRUE(closed.open(QIODevice::WriteOnly));
    closed.close();

    PressF1On(cmd::kZoneInformation, "CZnInfoView");
    // The failing run's box belongs to the screen F1 was pressed in.
    const QWidget* screen = frame_->FindOpenView("CZnInfoView");
    ASSERT_TRUE(QTest::qWaitFor(
        [screen] {
            const std::vector<ShownMessageBox>& shown = test_objects::Modal().Shown();
            return std::ranges::any_of(
                shown, [screen](const ShownMessageBox& box) { return box.owner == screen; });
        },
        kDesktopAnswerBoundMs));
    EXPECT_EQ(test_objects::Modal().Shown().size(), 1u) << "a box for the guide that opened";
    QFile handed(InFolder(QStringLiteral("handed")));
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(handed.readAll()), guide);
}

TEST_F(UserGuideTest, AMissingGuideShowsNothing) {
    PressF1On(cmd::kZoneInformation, "CZnInfoView");
    frame_->CommandAction(cmd::kHelpTopics)->trigger();
    EXPECT_TRUE(Opened().isEmpty());
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

}  // namespace
