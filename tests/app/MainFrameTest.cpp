/*
 * Drives a started main frame and compares what its menus, tool bar, caption and port pane show
 * with the expected texts, then checks the window placement text and the closing sequence. The
 * frame tests take their frame from the fixture's SetUp, and the helpers above it turn menus into
 * string lists so that one comparison covers texts, order and grouping. Answers to the questions
 * asked on closing have to be queued before the close starts, because they are used up while the
 * close is running. Checks that follow a click or a close come after a Pump, so that pending
 * events are worked off first.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "AppTestSupport.h"
#include "app/WindowPlacement.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "link/protocol/RadioCom.h"
#include "model/Memory.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

namespace {

// Hidden actions are skipped, so a menu that is on the bar but invisible counts the same as one
// that is not there.
QStringList VisibleMenuTitles(const CMainFrame& frame) {
    QStringList titles;
    for (const QAction* action : frame.menuBar()->actions()) {
        if (action->isVisible()) {
            titles << action->text();
        }
    }
    return titles;
}

// A separator becomes "-", which lets the expected lists pin down the grouping of the items too.
QStringList ItemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Compares the whole text, ampersand included, and looks at hidden actions too. The result is null
// when nothing matches, so callers pass a title that the bar holds.
const QMenu* PopupTitled(const CMainFrame& frame, const QString& title) {
    for (const QAction* action : frame.menuBar()->actions()) {
        if (action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

class MainFrameTest : public testing::Test {
protected:
    void SetUp() override { frame_ = &app_test::StartFrame(); }
    CMainFrame& Frame() { return *frame_; }

    // Set afresh by SetUp for each test; the fixture does not delete it.
    CMainFrame* frame_ = nullptr;
};

TEST_F(MainFrameTest, MenusCarryTheLanguageTextsAndTheWindowMenuOnlyWithScreens) {
    const QStringList withoutScreens{"&File",  "&Edit", "&Program", "&Tool",
                                     "&Setup", "&View", "&Help"};
    EXPECT_EQ(VisibleMenuTitles(Frame()), withoutScreens);
    EXPECT_EQ(ItemTexts(*PopupTitled(Frame(), "&File")),
              (QStringList{"&New", "&Open...", "&Save", "Save &As...", "-", "E&xit"}));
    EXPECT_EQ(ItemTexts(*PopupTitled(Frame(), "&Edit")),
              (QStringList{"&Zone Information", "-", "&Optional Features", "&Key Assignment", "-",
                           "&NXDN", "&Encryption"}));
    EXPECT_EQ(ItemTexts(*PopupTitled(Frame(), "&Help")),
              (QStringList{"User's Guide", "-", "About ZTR-5K..."}));

    std::vector<TestScreen*> made;
    // The test screen is registered before the command is routed, so that opening Zone Information
    // adds it to made.
    app_test::RegisterScreen("CZnInfoView", &made, FrameKind::ZnInfo);
    Frame().RouteCommand(cmd::kZoneInformation);
    ASSERT_EQ(made.size(), 1u);
    QStringList withScreens = withoutScreens;
    // Index 6 lies just behind "&View" at 5, which pushes "&Help" to 7.
    withScreens.insert(6, "&Window");
    EXPECT_EQ(VisibleMenuTitles(Frame()), withScreens);
    EXPECT_EQ(ItemTexts(*PopupTitled(Frame(), "&Window")),
              (QStringList{"&Cascade", "Tile &Horizontally", "Tile &Vertically", "&Arrange Icons",
                           "-", "C&lose All Windows"}));

    // A maximised screen leaves every caption on its own popup.
    Frame().Client()->subWindowList().front()->showMaximized();
    Frame().RebuildMenus(true);
    EXPECT_EQ(VisibleMenuTitles(Frame()), withScreens);
    // The titles alone would not show a popup hanging under the wrong caption, so the first
    // command under "&Program" is checked as well.
    EXPECT_EQ(PopupTitled(Frame(), "&Program")->actions().front()->data().toInt(),
              cmd::kProgramRead);

    // Closing the only screen has to take the Window menu away again.
    Frame().Client()->subWindowList().front()->close();
    app_test::Pump();
    EXPECT_EQ(VisibleMenuTitles(Frame()), withoutScreens);
}

TEST_F(MainFrameTest, ToolBarHasItsButtonsInOrderWithTheirTips) {
    std::vector<int> commands;
    for (const QAction* action : Frame().ToolBar()->actions()) {
        // Each button carries its command number as action data and 0 marks a separator, so the
        // expected list reads as groups of three, two and one buttons.
        commands.push_back(action->isSeparator() ? 0 : action->data().toInt());
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
        }
    }
    EXPECT_EQ(commands, (std::vector<int>{200, 201, 202, 0, 40060, 40061, 0, 40096}));
    EXPECT_EQ(Frame().CommandAction(cmd::kFileNew)->toolTip(), "New");
    EXPECT_EQ(Frame().CommandAction(cmd::kProgramWrite)->toolTip(), "Write to the radio");
    EXPECT_EQ(Frame().CommandAction(cmd::kAppAbout)->toolTip(), "About ZTR-5K");
}

TEST_F(MainFrameTest, CaptionNamesTheModelAndTheDataFile) {
    // Only the two ends of the caption are compared; the text between the first brackets is left
    // open.
    const QString caption = Frame().windowTitle();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("ZTR-5K  [ "))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" ] [ Data File : ztr5k.dat ]")))
        << caption.toStdString();
    // The new name is set first, because UpdateCaption is what brings it into the title.
    CDataFileNames::Instance().SetDataFileName(QStringLiteral("site 4.dat"));
    Frame().UpdateCaption();
    EXPECT_TRUE(Frame().windowTitle().endsWith(QStringLiteral("[ Data File : site 4.dat ]")));
}

TEST_F(MainFrameTest, ComPaneShowsThePortAndOpensThePortDialogOnADoubleClick) {
    int portDialogs = 0;
    // The runner acts like a user who picks port 9 and confirms. It also counts its calls, which
    // tells a single click from a double click.
    CQPXApp::Instance().SetCommandRunner(cmd::kCommunicationPort, [&portDialogs](QWidget*) {
        ++portDialogs;
        CRadioCom::Instance().SetPortNumber(9);
        return msgbox::kIdOk;
    });
    EXPECT_EQ(Frame().ComPortPane()->text(), "COM1");
    QTest::mouseClick(Frame().ComPortPane(), Qt::LeftButton);
    app_test::Pump();
    EXPECT_EQ(portDialogs, 0);
    QTest::mouseDClick(Frame().ComPortPane(), Qt::LeftButton);
    app_test::Pump();
    EXPECT_EQ(portDialogs, 1);
    // The test does not refresh the pane itself, so the new text shows that confirming the dialog
    // updates it.
    EXPECT_EQ(Frame().ComPortPane()->text(), "COM9");
}

struct PlacementCase {
    const char* text;
    bool valid;
};

TEST(WindowPlacementText, OnlyExactlyTenNumbersAreAPlacement) {
    // Two texts with ten numbers pass; nine numbers, eleven numbers, a letter in the last place
    // and an empty text are refused.
    const std::vector<PlacementCase> cases{
        {"0:1:-1:-1:-1:-1:10:20:810:620", true}, {"2:3:-1:-1:-1:-1:0:0:100:100", true},
        {"0:1:-1:-1:-1:-1:10:20:810", false},    {"0:1:-1:-1:-1:-1:10:20:810:620:5", false},
        {"0:1:-1:-1:-1:-1:10:20:810:x", false},  {"", false}};
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(WindowPlacement::Parse(QString::fromLatin1(c.text)).has_value(), c.valid)
            << c.text;
    }
    const auto placement = WindowPlacement::Parse(QStringLiteral("0:1:-1:-1:-1:-1:10:20:810:620"));
    ASSERT_TRUE(placement);
    // The last four numbers are left, top, right and bottom: 10:20:810:620 gives a width of 810 -
    // 10 = 800 and a height of 620 - 20 = 600.
    EXPECT_EQ(placement->normal, QRect(10, 20, 800, 600));
    EXPECT_EQ(placement->Format(), QStringLiteral("0:1:-1:-1:-1:-1:10:20:810:620"));
}

// The close question and the save question, answered in turn.
class CloseQuestionTest : public MainFrameTest {
protected:
    void MakeUnsavedChange() {
        // Flipping a bit changes the byte whatever it held before; a second call would put the old
        // value back.
        CMemory::Instance().Sections().FeatureBlock[0] ^= 0x01;
        ASSERT_TRUE(CDataFile::Instance().IsModified());
    }
    // Returns what QWidget::close reports, which is false when the frame refused the close event.
    bool CloseFrame() {
        const bool closed = Frame().close();
        app_test::Pump();
        return closed;
    }
    // The tests take this entry as the sign that a close went through, since a refused close must
    // not store a placement.
    static bool HasPlacement() {
        return ProcessObjects::Current().Settings().Contains(QStringLiteral("LastWinPos"));
    }
};

TEST_F(CloseQuestionTest, CancelKeepsTheProgramOpen) {
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    EXPECT_FALSE(CloseFrame());
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown()[0].text, "Do you want to exit the program?");
    EXPECT_EQ(test_objects::Modal().Shown()[0].caption, "Exit");
    EXPECT_FALSE(HasPlacement());
}

TEST_F(CloseQuestionTest, WithoutChangesOneQuestionAndThePlacementIsKept) {
    Frame().showNormal();
    // The frame is put into its normal state first, so this geometry is the one expected back as
    // the normal rectangle.
    Frame().setGeometry(40, 50, 640, 480);
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    EXPECT_TRUE(CloseFrame());
    EXPECT_EQ(test_objects::Modal().Shown().size(), 1u);
    const auto placement = CMainFrame::LoadWindowPlacement();
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->showCommand, WindowPlacement::kShowNormal);
    // Only the size is compared, as a window system may move the window.
    EXPECT_EQ(placement->normal.size(), QSize(640, 480));
}

TEST_F(CloseQuestionTest, UnsavedChangesAskTwiceAndEachAnswerDoesItsPart) {
    MakeUnsavedChange();
    struct Case {
        int saveAnswer;
        bool closes;
    };
    // Cancel stays; Yes with the save dialog cancelled stays too, so nothing is lost.
    for (const Case& c : {Case{msgbox::kIdCancel, false}, Case{msgbox::kIdYes, false}}) {
        // The shown questions add up over the rounds: the first goes from 0 to 2 and the second
        // from 2 to 4, hence the relative count.
        const std::size_t before = test_objects::Modal().Shown().size();
        test_objects::Modal().AnswerNext(msgbox::kIdOk);
        // The exit question takes the first answer and the save question the second, so the order
        // of these calls matters.
        test_objects::Modal().AnswerNext(c.saveAnswer);
        EXPECT_EQ(CloseFrame(), c.closes) << c.saveAnswer;
        ASSERT_EQ(test_objects::Modal().Shown().size(), before + 2);
        EXPECT_TRUE(test_objects::Modal().Shown().back().text.contains("ztr5k.dat"));
        EXPECT_FALSE(HasPlacement());
    }
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    // No closes without saving, and only now is a placement stored.
    test_objects::Modal().AnswerNext(msgbox::kIdNo);
    EXPECT_TRUE(CloseFrame());
    EXPECT_TRUE(HasPlacement());
}

TEST_F(CloseQuestionTest, YesSavesTheDataBeforeClosing) {
    MakeUnsavedChange();
    const QString path = QDir(test_objects::TemporaryFolder()).filePath("kept.dat");
    // The file dialog has its own queue of answers. With a path in it, the Yes that kept the
    // program open in the test before now saves and closes.
    test_objects::FileDialogs().AnswerNext(path);
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    test_objects::Modal().AnswerNext(msgbox::kIdYes);
    EXPECT_TRUE(CloseFrame());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(CDataFile::Instance().IsModified());
}

}  // namespace
