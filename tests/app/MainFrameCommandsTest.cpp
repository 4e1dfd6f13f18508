/*
 * Tests how the main frame enables, routes and carries out commands, and how its caption, windows
 * and memory image follow. Each test starts a frame through the fixture, queues answers for
 * message boxes and file dialogs, and may register runners that stand in for command dialogs. It
 * then sends commands by RouteCommand, a key press or an action, and checks the singletons and the
 * frame. Answers have to be queued before the command that asks for them. Action states are
 * refreshed by UpdateCommandStates, whereas QueryCommandState is asked directly. Work the frame
 * defers, such as reopening a screen, is seen after Pump.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMdiSubWindow>
#include <QTest>

#include <algorithm>

#include "AppTestSupport.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "model/Memory.h"
#include "platform/MessageBoxStyle.h"
#include "support/FilePasswordAnswers.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

namespace {

// First byte past the model information block: the block's offset plus its size.
constexpr std::size_t kWriteMarkOffset = CMemory::kModelInfoOffset + CMemory::kModelInfoSize;
// A byte of the data a file keeps, changed to make the data unsaved.
constexpr std::size_t kSomeDataByte = 0x2DB0;

// Shared base of the tests here. SetUp fetches the frame anew for each test, so frame_ is null
// until it has run, and a derived fixture must call this SetUp before it uses Frame().
class CommandsTest : public testing::Test {
protected:
    void SetUp() override { frame_ = &app_test::StartFrame(); }
    CMainFrame& Frame() { return *frame_; }
    bool Enabled(int command) { return Frame().QueryCommandState(command).IsEnabled(); }
    // Registers a runner that counts its runs and answers the result.
    int* CountRuns(int command, int result = msgbox::kIdOk) {
        // The count has two owners. The runner's share keeps it valid for as long as the runner
        // stays registered, and the share in runs_ keeps the returned raw pointer valid until the
        // fixture goes, even if another runner replaces this one.
        auto runs = std::make_shared<int>(0);
        runs_.push_back(runs);
        CQPXApp::Instance().SetCommandRunner(command, [runs, result](QWidget*) {
            ++*runs;
            return result;
        });
        return runs.get();
    }

    CMainFrame* frame_ = nullptr;
    std::vector<std::shared_ptr<int>> runs_;
};

TEST_F(CommandsTest, CommandsWithoutTheirDialogOrScreenAreDisabled) {
    // A screen that cannot be made: its command has no screen.
    CQPXApp::Instance().Templates().SetFactory("CFeatureView", nullptr, FrameKind::Special);
    for (const int command :
         {cmd::kOptionalFeatures, cmd::kCopy, cmd::kZoneUp, cmd::kWindowCascade}) {
        EXPECT_FALSE(Enabled(command)) << command;
    }
    for (const int command :
         {cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, cmd::kFileSaveAs, cmd::kAppExit,
          cmd::kHelpTopics, cmd::kViewToolBar, cmd::kCloseAllWindows, cmd::kCtrlM, cmd::kKeypad,
          // Dialogs and screens that are there.
          cmd::kRadioInformation, cmd::kCommunicationPort, cmd::kAppAbout,
          cmd::kSimpleOperation, cmd::kProgramRead, cmd::kImport, cmd::kExport,
          cmd::kZoneInformation}) {
        EXPECT_TRUE(Enabled(command)) << command;
    }
    // The actions hold their own enabled flag, so it is brought up to date before it is compared
    // with what the queries above answered.
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Frame().CommandAction(cmd::kOptionalFeatures)->isEnabled());
    EXPECT_TRUE(Frame().CommandAction(cmd::kFileNew)->isEnabled());
}

TEST_F(CommandsTest, ModelRulesHoldEvenWhenTheScreenExists) {
    // With these screens registered, a missing screen cannot be why a command is disabled, so the
    // two refusals below must come from the model.
    for (const char* screen :
         {"CDtmfView", "CExtFuncView", "COptBoardView", "CDFCView", "CEncryptionView"}) {
        app_test::RegisterScreen(screen);
    }
    EXPECT_FALSE(Enabled(cmd::kDtmf));
    EXPECT_FALSE(Enabled(cmd::kExtendedFunction));  // a portable radio
    EXPECT_TRUE(Enabled(cmd::kNxdn));
    EXPECT_TRUE(Enabled(cmd::kEncryption));
}

TEST_F(CommandsTest, WriteIsOfferedOnlyWhileTheByteAfterTheModelInformationIsEmpty) {
    int* writes = CountRuns(cmd::kProgramWrite);
    // Must be a reference: the marks written through it have to land in the edit image the frame
    // looks at, which a copy would not do.
    auto& image = CMemory::Instance().Edit().main;
    image[kWriteMarkOffset] = 0x00;
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Frame().CommandAction(cmd::kProgramWrite)->isEnabled());
    // A disabled action already swallows its shortcut, so the direct RouteCommand that follows
    // tests separately that the frame itself refuses. The count must stay 0 after both.
    QTest::keyClick(&Frame(), Qt::Key_W, Qt::ControlModifier);
    Frame().RouteCommand(cmd::kProgramWrite);
    EXPECT_EQ(*writes, 0);

    image[kWriteMarkOffset] = 0xFF;
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Frame().CommandAction(cmd::kProgramWrite)->isEnabled());
    Frame().CommandAction(cmd::kProgramWrite)->trigger();
    EXPECT_EQ(*writes, 1);
}

TEST_F(CommandsTest, KeysWithoutAnEffectChangeNothing) {
    // Plain auto makes a copy here, so the comparison at the end sets the earlier bytes against
    // the current ones and not the image against itself.
    const auto image = CMemory::Instance().Edit();
    for (const int command : {cmd::kCtrlP, cmd::kCtrlM, cmd::kCtrlT, cmd::kCtrlE, cmd::kTreeView,
                              cmd::kTreeFocus, 32817, 32818, 32787, 32788, 32819}) {
        // A true answer means the command counts as handled, although the checks below find no
        // box, no window and no changed byte.
        EXPECT_TRUE(Frame().RouteCommand(command)) << command;
    }
    app_test::Pump();
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
    EXPECT_TRUE(Frame().Client()->subWindowList().isEmpty());
    EXPECT_EQ(CMemory::Instance().Edit().main, image.main);
    // Comparing with an engaged optional asks for two things: the command has a check state, and
    // that state is off. An empty optional would fail.
    EXPECT_EQ(Frame().QueryCommandState(cmd::kTreeView).Checked(), std::optional<bool>(false));
}

TEST_F(CommandsTest, TheActiveScreenGetsACommandBeforeTheFrame) {
    std::vector<TestScreen*> made;
    app_test::RegisterScreen("CZnInfoView", &made, FrameKind::ZnInfo);
    Frame().RouteCommand(cmd::kZoneInformation);
    // Stops the test here if no screen was made, since front() on an empty vector is undefined.
    ASSERT_EQ(made.size(), 1u);
    TestScreen& screen = *made.front();
    screen.handles = {cmd::kCopy, cmd::kFileNew};

    EXPECT_TRUE(Enabled(cmd::kCopy));
    // The key press works through the Copy action, which has to be enabled first. Its state can
    // change only now that the screen handles the command.
    Frame().UpdateCommandStates();
    QTest::keyClick(&Frame(), Qt::Key_C, Qt::ControlModifier);
    Frame().RouteCommand(cmd::kFileNew);
    EXPECT_EQ(screen.received, (std::vector<int>{cmd::kCopy, cmd::kFileNew}));
    // New never reached the frame: no question about a new data set.
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

TEST_F(CommandsTest, HelpOnAMenuItemOnlyForTheItemsThatHaveIt) {
    for (const int command :
         {200, 207, 32824, 32871, 40060, 32816, 40011, 59392, 59393, 57650, 40012}) {
        EXPECT_TRUE(CMainFrame::HasHelpTopic(command)) << command;
    }
    for (const int command : {cmd::kSimpleOperation, cmd::kHelpTopics, cmd::kAppAbout}) {
        EXPECT_FALSE(CMainFrame::HasHelpTopic(command)) << command;
        EXPECT_FALSE(Frame().OnHelpInfo(command));
    }
}

TEST_F(CommandsTest, ToolAndStatusBarsToggleWithTheirCheckMarks) {
    for (const int command : {cmd::kViewToolBar, cmd::kViewStatusBar}) {
        EXPECT_EQ(Frame().QueryCommandState(command).Checked(), std::optional<bool>(true));
        Frame().RouteCommand(command);
        EXPECT_EQ(Frame().QueryCommandState(command).Checked(), std::optional<bool>(false));
        // The second toggle proves the way back and leaves the bar shown, as it was at the start.
        Frame().RouteCommand(command);
        EXPECT_EQ(Frame().QueryCommandState(command).Checked(), std::optional<bool>(true));
    }
}

// The caption names the file that Save writes, also when the question of another command saved
// the data under a new name and that command then did not happen.
TEST_F(CommandsTest, TheCaptionFollowsANameTheSaveQuestionGave) {
    // The trailing slash is needed because file names are appended to this string directly.
    const QString folder = test_objects::TemporaryFolder() + QLatin1Char('/');
    CDataFileNames::Instance().SetDataFolder(folder);
    QString captionWhileReading;
    CQPXApp::Instance().SetCommandRunner(cmd::kProgramRead, [this, &captionWhileReading](QWidget*) {
        captionWhileReading = Frame().windowTitle();
        return msgbox::kIdCancel;
    });
    struct Case {
        const char* what;
        int command;
        QString savedAs;
    };
    const std::vector<Case> cases{
        {"Open, its dialog cancelled", cmd::kFileOpen, QStringLiteral("prot-open.dat")},
        {"Read, its dialog cancelled", cmd::kProgramRead, QStringLiteral("prot-read.dat")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round first saves under the same name, so both cases start with saved data and a
        // known caption.
        test_objects::FileDialogs().AnswerNext(folder + "prot-sa.dat");
        Frame().RouteCommand(cmd::kFileSaveAs);
        ASSERT_TRUE(Frame().windowTitle().endsWith(QStringLiteral(": prot-sa.dat ]")));
        // Flipping one bit changes the byte whatever it held: 0x00 becomes 0x01 and 0xFF becomes
        // 0xFE. The data is therefore unsaved in both rounds, and the command has to ask.
        CMemory::Instance().Edit().main[kSomeDataByte] ^= 0x01;
        test_objects::Modal().AnswerNext(msgbox::kIdYes);
        // This name answers the save that the Yes sets off. No further name is queued, so the Open
        // case gets none for its own dialog.
        test_objects::FileDialogs().AnswerNext(folder + c.savedAs);
        Frame().RouteCommand(c.command);

        const QString named = QStringLiteral(": ") + c.savedAs + QStringLiteral(" ]");
        EXPECT_TRUE(Frame().windowTitle().endsWith(named)) << Frame().windowTitle().toStdString();
        if (c.command == cmd::kProgramRead) {
            EXPECT_TRUE(captionWhileReading.endsWith(named)) << captionWhileReading.toStdString();
        }
        // Save writes the file the caption names: its question names it.
        test_objects::Modal().AnswerNext(msgbox::kIdCancel);
        // The Cancel queued above ends this command at its question, which is then the last box
        // shown and carries the file name.
        Frame().RouteCommand(cmd::kFileSave);
        EXPECT_TRUE(
            test_objects::Modal().Shown().back().text.endsWith(QStringLiteral(" : ") + c.savedAs));
    }
}

// The read road: the radio's data becomes the edit image, every screen closes and the Zone
// Information screen opens again.
class ReadRoadTest : public CommandsTest {
protected:
    // The order matters: the base sets the frame, the factories must be known before the command
    // can open a screen, and that open screen gives each test a window to see closed or kept. The
    // file name is set so that a later change of name shows.
    void SetUp() override {
        CommandsTest::SetUp();
        app_test::RegisterScreen("CZnInfoView", &zoneScreens_, FrameKind::ZnInfo);
        app_test::RegisterScreen("CFeatureView", &otherScreens_, FrameKind::Special);
        Frame().RouteCommand(cmd::kOptionalFeatures);
        CDataFileNames::Instance().SetDataFileName(QStringLiteral("before.dat"));
    }
    // A read dialog that leaves the radio's image in the as-read copies.
    void ReadDialogAnswers(int result) {
        CQPXApp::Instance().SetCommandRunner(cmd::kProgramRead, [result](QWidget*) {
            if (result == msgbox::kIdOk) {
                CMemory& memory = CMemory::Instance();
                // Starting from the edit image makes the simulated radio data differ from it in no
                // more than the two bytes set next. On any result but OK the as-read copy is left
                // alone.
                memory.AsRead() = memory.Edit();
                memory.AsRead().main[kRadioByte] = 0x5A;
                // FeatureBlock points into the edit image, so the pointer difference is its index
                // there. The same index finds the block in the as-read image: a block starting
                // 0x20 bytes in gives 0x20.
                const auto featureOffset = static_cast<std::size_t>(
                    memory.Sections().FeatureBlock.data() - memory.Edit().main.data());
                memory.AsRead().main[featureOffset + CMainFrame::kZeroizeByte] = 0x00;
            }
            return result;
        });
    }

    static constexpr std::size_t kRadioByte = 0x100;
    std::vector<TestScreen*> zoneScreens_;
    std::vector<TestScreen*> otherScreens_;
};

TEST_F(ReadRoadTest, ARadioReadReplacesTheDataAndReopensZoneInformation) {
    ReadDialogAnswers(msgbox::kIdOk);
    ASSERT_TRUE(Enabled(cmd::kProgramRead));
    Frame().RouteCommand(cmd::kProgramRead);
    const auto& edit = CMemory::Instance().Edit().main;
    EXPECT_EQ(edit[kRadioByte], 0x5A);
    // The simulated radio delivered 0x00 in this byte, so 0xFF shows that the read road resets it
    // and does not merely copy the image.
    EXPECT_EQ(CMemory::Instance().Sections().FeatureBlock[CMainFrame::kZeroizeByte], 0xFF);
    EXPECT_FALSE(CDataFile::Instance().IsModified());
    EXPECT_EQ(CDataFileNames::Instance().DataFileName(), QStringLiteral("ztr5k.dat"));
    EXPECT_TRUE(Frame().windowTitle().endsWith(QStringLiteral("ztr5k.dat ]")));
    // The old screen is gone as soon as RouteCommand returns, but Zone Information opens only when
    // Pump runs the deferred work. That is why the windows are counted on both sides of it.
    EXPECT_TRUE(Frame().Client()->subWindowList().isEmpty());
    EXPECT_FALSE(Frame().HasScreenMenus());
    app_test::Pump();
    EXPECT_EQ(zoneScreens_.size(), 1u);
    EXPECT_EQ(Frame().Client()->subWindowList().size(), 1);
}

TEST_F(ReadRoadTest, ACancelledQuestionOrDialogLeavesEverythingAsItWas) {
    CMemory::Instance().Sections().FeatureBlock[0] ^= 0x01;  // unsaved
    // Copied after the flip, so the unsaved change itself must survive both rounds.
    const auto before = CMemory::Instance().Edit().main;
    ReadDialogAnswers(msgbox::kIdOk);
    // Cancel at the save question must keep the dialog from running. This runner would answer OK
    // and replace the data, so a wrong path would show in the image.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    Frame().RouteCommand(cmd::kProgramRead);

    ReadDialogAnswers(msgbox::kIdCancel);
    // No lets the command go on to its dialog, which cancels this time. Declining to save must not
    // discard the change either.
    test_objects::Modal().AnswerNext(msgbox::kIdNo);
    Frame().RouteCommand(cmd::kProgramRead);

    EXPECT_EQ(CMemory::Instance().Edit().main, before);
    EXPECT_EQ(Frame().Client()->subWindowList().size(), 1);
    EXPECT_EQ(CDataFileNames::Instance().DataFileName(), QStringLiteral("before.dat"));
}

TEST_F(ReadRoadTest, DataReadFromTheRadioIsSavedWithoutThePasswordOfTheFileBefore) {
    const QString folder = test_objects::TemporaryFolder() + QLatin1Char('/');
    CDataFileNames& names = CDataFileNames::Instance();
    names.SetDataFolder(folder);
    CDataFilePassword& settings = names.PasswordSettings();
    settings.SetPassword("4711");
    // Protection is on just while locked.dat is written, so the file carries the password and the
    // setting is off again before the file is opened through the frame.
    settings.SetDataFileProtected(true);
    QString error;
    ASSERT_EQ(CDataFile::Instance().WriteDataFile(folder + "locked.dat", error),
              CDataFile::kResultOk);
    settings.SetDataFileProtected(false);
    test_objects::FileDialogs().AnswerNext(folder + "locked.dat");
    test_objects::AnswerFilePassword({"4711"});
    Frame().RouteCommand(cmd::kFileOpen);
    // Makes sure the protected file really was opened; otherwise the check on the saved bytes
    // would prove nothing.
    ASSERT_EQ(names.DataFileName(), QStringLiteral("locked.dat"));

    ReadDialogAnswers(msgbox::kIdOk);
    Frame().RouteCommand(cmd::kProgramRead);
    Frame().RouteCommand(cmd::kFileSave);

    QFile saved(folder + "ztr5k.dat");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // A password field filled with 0xFF holds no password, so nothing of 4711 was carried over to
    // the radio's data.
    EXPECT_EQ(saved.readAll().mid(CDataFile::kPasswordOffset, CDataFile::kPasswordSize),
              QByteArray(CDataFile::kPasswordSize, '\xFF'));
    // Lets the reopening of Zone Information happen while zoneScreens_, which its factory fills,
    // still exists.
    app_test::Pump();
}

}  // namespace
