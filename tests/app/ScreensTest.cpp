/*
 * Opens, closes and refreshes child screens through the main frame and checks the frames, the
 * shared document and the message boxes that follow. The fixture registers test screens under the
 * class names the frame asks for, and the screens that get built are collected in its two vectors.
 * A test then acts by class name, command or message and looks at the frame again. Several effects
 * wait in the event queue, so app_test::Pump() stands between such a step and its check; where a
 * check comes before the pump, the delay itself, or its absence, is what is tested.
 */
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include "AppTestSupport.h"
#include "app/QPXDoc.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "platform/AppMessageEvent.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/RepInfoChildFrm.h"

namespace {

class ScreensTest : public testing::Test {
protected:
    void SetUp() override {
        frame_ = &app_test::StartFrame();
        app_test::RegisterScreen("CZnInfoView", &made_, FrameKind::ZnInfo);
        app_test::RegisterScreen("CFeatureView", &made_, FrameKind::Special);
        app_test::RegisterScreen("CKeyView", &made_, FrameKind::Special);
        app_test::RegisterScreen("COptBoardView", &made_);
        app_test::RegisterScreen("CZnMergeView", &made_, FrameKind::ZnMerge);
        app_test::RegisterScreen<RepeaterTestScreen>("CRepInfoView", &repeaterScreens_,
                                                     FrameKind::RepInfo);
    }
    CMainFrame& Frame() { return *frame_; }
    QList<QMdiSubWindow*> Frames() { return Frame().Client()->subWindowList(); }
    // Gives null when the view's frame is not a CChildFrame, so it is meant for views that
    // OpenView has just returned.
    static CChildFrame* FrameOf(FormView* view) {
        return qobject_cast<CChildFrame*>(view->Frame());
    }

    CMainFrame* frame_ = nullptr;
    // Raw pointers that do not tell whether a screen still lives; a test that needs to know holds
    // a QPointer of its own.
    std::vector<TestScreen*> made_;
    // Kept apart from made_ so that a test can set the repeater screen's sound member without a
    // cast.
    std::vector<RepeaterTestScreen*> repeaterScreens_;
};

TEST_F(ScreensTest, OpeningAnOpenScreenActivatesAndRestoresIt) {
    FormView* features = Frame().OpenView("CFeatureView");
    FormView* zones = Frame().OpenView("CZnInfoView");
    ASSERT_NE(features, nullptr);
    // Minimized, and behind the zone screen opened after it, so the next OpenView has to restore
    // the frame as well as activate it.
    FrameOf(features)->showMinimized();
    EXPECT_EQ(Frame().OpenView("CFeatureView"), features);
    // Two screens, not three: the repeated request built nothing new.
    EXPECT_EQ(made_.size(), 2u);
    EXPECT_EQ(Frames().size(), 2);
    EXPECT_FALSE(FrameOf(features)->isMinimized());
    EXPECT_EQ(Frame().ActiveChildFrame(), FrameOf(features));
    EXPECT_EQ(Frame().FindOpenView("CZnInfoView"), zones);
    EXPECT_EQ(Frame().FindOpenView("CFeatureView"), features);
    EXPECT_EQ(Frame().FindOpenView("CKeyView"), nullptr);
}

TEST_F(ScreensTest, AScreenWithoutAFactoryIsNotOpened) {
    // Neither name is registered in SetUp. The null result must also leave no empty child frame
    // behind.
    EXPECT_EQ(Frame().OpenView("CDecodeConfigurationView"), nullptr);
    EXPECT_EQ(Frame().OpenView("CNoSuchView"), nullptr);
    EXPECT_TRUE(Frames().isEmpty());
}

TEST_F(ScreensTest, AfterEveryScreenClosedTheNextGetsANewDocument) {
    Frame().OpenView("CZnInfoView");
    Frame().OpenView("CKeyView");
    // The QPointer turns null when the document is destroyed, which tells a deleted document from
    // one the frame has merely let go of.
    QPointer<CQPXDoc> first = Frame().SharedDocument();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->Views().size(), 2u);

    Frame().RouteCommand(cmd::kCloseAllWindows);
    app_test::Pump();
    EXPECT_TRUE(Frames().isEmpty());
    EXPECT_EQ(Frame().SharedDocument(), nullptr);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(Frame().FindOpenView("CZnInfoView"), nullptr);
    EXPECT_EQ(Frame().FindOpenView("CKeyView"), nullptr);

    Frame().OpenView("CKeyView");
    EXPECT_NE(Frame().SharedDocument(), nullptr);
    // One view, not three: the two screens closed above do not carry over into the new document.
    EXPECT_EQ(Frame().SharedDocument()->Views().size(), 1u);
}

TEST_F(ScreensTest, FindersTellTheExtendedFunctionAndOptionBoardScreensApart) {
    Frame().OpenView("COptBoardView");
    EXPECT_NE(Frame().FindOpenView("COptBoardView"), nullptr);
    EXPECT_EQ(Frame().FindOpenView("CExtFuncView"), nullptr);
}

TEST_F(ScreensTest, FramesArePlacedByTheirKind) {
    // The expected place depends on the frame kind given in SetUp: Special at (10, 10), ZnInfo and
    // ZnMerge at the origin. The frames stay open through the loop, so the later two also show
    // that the place does not shift with the number of open windows.
    const std::vector<std::pair<const char*, QPoint>> cases{{"CFeatureView", QPoint(10, 10)},
                                                            {"CZnInfoView", QPoint(0, 0)},
                                                            {"CZnMergeView", QPoint(0, 0)}};
    for (const auto& [screen, position] : cases) {
        FormView* view = Frame().OpenView(screen);
        ASSERT_NE(view, nullptr) << screen;
        EXPECT_EQ(FrameOf(view)->pos(), position) << screen;
        EXPECT_EQ(FrameOf(view)->windowTitle(), QString::fromLatin1(screen));
    }
}

TEST_F(ScreensTest, TheFrameTakesTheScreensWindowText) {
    FormView* view = Frame().OpenView("CKeyView");
    // The title changes after the frame exists, so the frame has to follow the screen and not just
    // copy the title on opening.
    view->setWindowTitle(QStringLiteral("Key Assignment"));
    EXPECT_EQ(FrameOf(view)->windowTitle(), QStringLiteral("Key Assignment"));
}

TEST_F(ScreensTest, AScreenMayKeepItsFrameOpenOnItsCloseBox) {
    auto* view = static_cast<TestScreen*>(Frame().OpenView("CKeyView"));
    // The frame asks its screen before closing; keepOpen makes the screen refuse, and
    // closeRequests counts how often it was asked.
    view->keepOpen = true;
    FrameOf(view)->close();
    app_test::Pump();
    EXPECT_EQ(view->closeRequests, 1);
    EXPECT_EQ(Frames().size(), 1);

    view->keepOpen = false;
    FrameOf(view)->close();
    app_test::Pump();
    EXPECT_TRUE(Frames().isEmpty());
}

TEST_F(ScreensTest, ZoneInformationClosesWithoutAskingItsScreen) {
    auto* view = static_cast<TestScreen*>(Frame().OpenView("CZnInfoView"));
    // Asked, this screen would keep its frame open.
    view->keepOpen = true;
    // Taken before the close, because the view itself must not be touched once its frame is gone.
    const QPointer<TestScreen> screen = view;
    FrameOf(view)->close();
    app_test::Pump();
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(Frames().isEmpty());
}

TEST_F(ScreensTest, ClosingEveryFrameAsksNoScreenAndShowsNoWarning) {
    // Both screens would hold up a single close: the key screen refuses, and the repeater screen
    // without sound brings up a question. Closing all frames at once must pass over both.
    auto* keys = static_cast<TestScreen*>(Frame().OpenView("CKeyView"));
    keys->keepOpen = true;
    Frame().OpenView("CRepInfoView");
    repeaterScreens_.front()->sound = false;
    Frame().CloseAllChildFrames();
    app_test::Pump();
    EXPECT_TRUE(Frames().isEmpty());
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

TEST_F(ScreensTest, AScreenAskedForBeforeEveryFrameClosedStaysClosed) {
    Frame().OpenView("CZnInfoView");
    // As the key screen asks for its picture, and the picture for the key screen.
    Frame().PostCommand(cmd::kKeyAssignment);
    // The position in the sequence decides. The key assignment command was posted before the close
    // and is dropped; the optional features command is posted after it and still runs in the pump.
    Frame().CloseAllChildFrames();
    Frame().PostCommand(cmd::kOptionalFeatures);
    app_test::Pump();
    EXPECT_EQ(Frame().FindOpenView("CKeyView"), nullptr);
    EXPECT_NE(Frame().FindOpenView("CFeatureView"), nullptr);
}

TEST_F(ScreensTest, AMissingHomeRepeaterIsAskedAboutBeforeTheWindowGoes) {
    Frame().OpenView("CRepInfoView");
    RepeaterTestScreen& screen = *repeaterScreens_.front();
    screen.sound = false;
    auto* frame = qobject_cast<CRepInfoChildFrm*>(FrameOf(&screen));
    ASSERT_NE(frame, nullptr);

    // The answer is queued before the close because the question comes up while the close is being
    // handled. Cancel keeps the frame open.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    frame->close();
    app_test::Pump();
    ASSERT_EQ(Frames().size(), 1);
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown()[0].text,
              "The home repeater of this zone does not exist. Close the window anyway?");

    // The repeater is still missing, so a count that stays at 1 shows that the skipped check asked
    // no second question.
    frame->SetSkipCheck(true);
    frame->close();
    app_test::Pump();
    EXPECT_TRUE(Frames().isEmpty());
    EXPECT_EQ(test_objects::Modal().Shown().size(), 1u);
}

TEST_F(ScreensTest, EveryScreenReloadsOnRefreshAll) {
    Frame().OpenView("CZnInfoView");
    Frame().OpenView("CKeyView");
    // Sent and not posted: the screens have reloaded by the time Send returns, so no pump is
    // needed before the counts are read.
    AppMessageEvent::Send(&Frame(), appmsg::kRefreshAllViews);
    ASSERT_EQ(made_.size(), 2u);
    EXPECT_EQ(made_[0]->refreshes, 1);
    EXPECT_EQ(made_[1]->refreshes, 1);
}

TEST_F(ScreensTest, TheTreesOpenMessageOpensTheScreenAfterwards) {
    // The message only queues the opening. No frame exists when Send returns, and the screen
    // appears once the queue runs.
    EXPECT_EQ(AppMessageEvent::Send(&Frame(), appmsg::kOpenView, cmd::kKeyAssignment), 0);
    EXPECT_TRUE(Frames().isEmpty());
    app_test::Pump();
    EXPECT_NE(Frame().FindOpenView("CKeyView"), nullptr);
}

TEST_F(ScreensTest, AFileForAnotherModelKeepsTheDataAndTheScreens) {
    Frame().OpenView("CKeyView");
    CMemory& memory = CMemory::Instance();
    const auto edit = memory.Edit().main;
    // The read image starts as a copy of the edited data and differs in one byte of the model
    // information, so nothing else can be the cause of the refusal.
    memory.AsRead() = memory.Edit();
    memory.AsRead().main[CMemory::kModelInfoOffset] = 'X';
    Frame().RefreshAfterLoad();
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown()[0].text,
              "This file does not hold data for this radio model.");
    // The refused image is filled with 0xFF, while the data being edited keeps the bytes saved
    // above.
    EXPECT_TRUE(std::ranges::all_of(memory.AsRead().main, [](auto b) { return b == 0xFF; }));
    EXPECT_EQ(memory.Edit().main, edit);
    EXPECT_EQ(Frames().size(), 1);
}

TEST_F(ScreensTest, ALoadedFileReplacesTheDataAndReopensZoneInformation) {
    Frame().OpenView("CKeyView");
    CMemory& memory = CMemory::Instance();
    memory.AsRead() = memory.Edit();
    memory.AsRead().main[0x100] = 0x3C;
    Frame().RefreshAfterLoad();
    EXPECT_EQ(memory.Edit().main[0x100], 0x3C);
    EXPECT_FALSE(CDataFile::Instance().IsModified());
    // Checked before the pump: the old screens are gone as soon as the load is taken over, but
    // zone information opens only when the queue runs.
    EXPECT_TRUE(Frames().isEmpty());
    app_test::Pump();
    EXPECT_NE(Frame().FindOpenView("CZnInfoView"), nullptr);
    EXPECT_EQ(Frame().FindOpenView("CKeyView"), nullptr);
}

}  // namespace
