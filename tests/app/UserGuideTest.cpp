#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string_view>

#include "AppTestSupport.h"
#include "app/OfferedScreens.h"
#include "platform/FormView.h"
#include "platform/ProcessObjects.h"
#include "support/RecordingDocumentOpener.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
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

TEST_F(UserGuideTest, AMissingGuideShowsNothing) {
    PressF1On(cmd::kZoneInformation, "CZnInfoView");
    frame_->CommandAction(cmd::kHelpTopics)->trigger();
    EXPECT_TRUE(Opened().isEmpty());
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

}  // namespace
