/*
 * Checks the windows a main frame makes besides its screens: the docked tree bar, the splash and
 * the memory-map dialogs. The fixture registers screens for the tree before each test body runs,
 * and the list it hands over then shows which ones a tree item opened. Most tests start the frame
 * in one call; the splash test takes the start-up steps itself, because the splash has to be
 * enabled between them. The memory-map tests work on the edit image in CMemory and drive the modal
 * dialogs through a handler queued before the dialog runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenuBar>
#include <QToolBar>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidgetItem>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/MemMapDlg.h"
#include "app/MyTreeBar.h"
#include "app/MyTreeView.h"
#include "app/SplashWnd.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/InputChar.h"

namespace {

// What the main frame makes around its screens besides the bars of every frame: the navigation
// tree bar, the splash and the memory-map windows.
class FramePeripheryTest : public testing::Test {
protected:
    void SetUp() override { app_test::RegisterTreeScreens(&made_); }

    // Receives each screen that a tree item opens. The pointers are only looked at and dropped
    // here, never deleted.
    std::vector<TestScreen*> made_;
};

TEST_F(FramePeripheryTest, TreeBarIsDockedHiddenAndItsItemsOpenTheirScreens) {
    CMainFrame& frame = app_test::StartFrame();
    CMyTreeBar* bar = frame.TreeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(frame.dockWidgetArea(bar), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame.GetTreeView(), bar->Tree());
    EXPECT_EQ(bar->Tree()->topLevelItemCount(), 0) << "a hidden bar is not filled";

    // Ctrl+0 only keeps the check mark; Alt+0 finds nothing to focus.
    frame.RouteCommand(cmd::kTreeView);
    frame.RouteCommand(cmd::kTreeFocus);
    EXPECT_FALSE(bar->isVisible());
    // The fallback is the failing value: a command with no check state at all would fail here, as
    // it would with the opposite fallback once the bar is shown.
    EXPECT_FALSE(frame.QueryCommandState(cmd::kTreeView).Checked().value_or(true));
    EXPECT_FALSE(frame.IsTreeVisible());

    // Were the bar shown, its items would open their screens through the frame.
    bar->show();
    ASSERT_EQ(bar->Rebuild(), 1);
    EXPECT_TRUE(frame.QueryCommandState(cmd::kTreeView).Checked().value_or(false));
    EXPECT_TRUE(frame.IsTreeVisible());
    struct Case {
        int row;
        const char* screen;
    };
    for (const Case& test : {Case{0, "CZnInfoView"}, Case{2, "CKeyView"}, Case{5, "CEncryptionView"},
                             Case{7, "CAlertToneView"}}) {
        // Emptied for each row so that a size of 1 means this item opened exactly one screen;
        // without it the third row tried, 5, would find three.
        made_.clear();
        bar->Tree()->ActivateItem(bar->Tree()->ItemAt(test.row));
        app_test::Pump();
        ASSERT_EQ(made_.size(), 1U) << test.row;
        EXPECT_EQ(made_.back()->windowTitle().toStdString(), test.screen);
    }
    frame.RouteCommand(cmd::kTreeFocus);
    // Qt gives a widget the keyboard focus only in the active window, so the focus is required
    // only when the frame is active.
    EXPECT_TRUE(bar->Tree()->hasFocus() || !frame.isActiveWindow());

    // Closing every screen hides the bar again.
    frame.RouteCommand(cmd::kCloseAllWindows);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(frame.IsTreeVisible());
}

// Nothing shows the tree bar: a right click on the tool bar or the menu bar offers no menu of the
// frame's bars.
TEST_F(FramePeripheryTest, TheBarsOfferNoMenuOnARightClick) {
    CMainFrame& frame = app_test::StartFrame();
    for (QWidget* bar : {static_cast<QWidget*>(frame.ToolBar()),
                         static_cast<QWidget*>(frame.menuBar())}) {
        const QPoint inside(bar->width() - 4, bar->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, inside, bar->mapToGlobal(inside));
        // Qt passes a context menu event that the bar ignores on to its parent, where a
        // QMainWindow would by default pop up its list of bars.
        QCoreApplication::sendEvent(bar, &click);
        app_test::Pump();
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, nullptr) << bar->metaObject()->className();
        if (popup != nullptr) {
            // A popup left open would still be the active one when the next bar is checked.
            popup->close();
        }
    }
    EXPECT_FALSE(frame.TreeBar()->isVisible());
}

TEST_F(FramePeripheryTest, TheFrameShowsTheSplashOnlyWhenTheStartUpEnabledIt) {
    CQPXApp& app = CQPXApp::Instance();
    // The start-up steps are taken one by one here because CreateMainFrame is the point where the
    // splash is made or left out.
    ASSERT_TRUE(app.InitStartupCore());
    ASSERT_TRUE(app.CreateMainFrame());
    EXPECT_EQ(app.MainFrame()->findChild<CSplashWnd*>(), nullptr);

    test_objects::Restart({QStringLiteral("ztr5k")});
    CQPXApp& again = CQPXApp::Instance();
    ASSERT_TRUE(again.InitStartupCore());
    CSplashWnd::EnableSplashScreen(true);
    ASSERT_TRUE(again.CreateMainFrame());
    // The QPointer turns null when the splash is destroyed, so the last check proves deletion, not
    // mere hiding, without touching a dead object.
    QPointer<CSplashWnd> splash = again.MainFrame()->findChild<CSplashWnd*>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    // The click goes to the main frame, not to the splash itself.
    QTest::mouseClick(again.MainFrame(), Qt::LeftButton);
    app_test::Pump();
    EXPECT_TRUE(splash.isNull()) << "a click takes the splash away";
}

TEST_F(FramePeripheryTest, MemoryMapWindowsAreBoundToTheirAreas) {
    app_test::StartFrame();
    CMemory& memory = CMemory::Instance();
    const CLanguage& language = CLanguage::Instance();
    struct Case {
        int window;
        const std::uint8_t* image;
        int lines;
        std::uint32_t firstAddress;
        bool characters;
        int caption;  // 0: the default caption
    };
    const Case cases[] = {
        {CMemMapDlg::kMainImageWindow, memory.Edit().main.data(), 4096, 0, true, 0},
        {CMemMapDlg::kCommonAreaWindow, memory.Edit().common.data(), 304, 0, true, 10018002},
        {CMemMapDlg::kRadioReadOnlyWindow, memory.Edit().radioReadOnly.data(), 80, 0x3400, false,
         10018004},
        {CMemMapDlg::kOptionSummaryWindow, memory.Edit().optionSummary.data(), 16, 0x3A00, false,
         10018006},
        {CMemMapDlg::kChannelSideWindow, memory.Edit().channelSide.data(), 48, 0x2B00, true,
         10018005},
    };
    for (const Case& test : cases) {
        const CMemMapDlg& window = CMemMapDlg::Window(test.window);
        ASSERT_TRUE(window.IsBound()) << test.window;
        EXPECT_EQ(window.LineCount(), test.lines) << test.window;
        EXPECT_EQ(window.FirstAddress(), test.firstAddress) << test.window;
        EXPECT_EQ(window.IsCharacterViewAvailable(), test.characters) << test.window;
        // Caption id 0 is not looked up as a text: the window must then return an empty caption.
        EXPECT_EQ(window.Caption(), test.caption == 0 ? "" : language.GetText(test.caption))
            << test.window;
        // Only the option summary writes straight to the image; the other windows must report that
        // they do not.
        EXPECT_EQ(window.EditsInPlace(), test.window == CMemMapDlg::kOptionSummaryWindow)
            << test.window;
        EXPECT_EQ(window.IsHelpEnabled(), test.window == CMemMapDlg::kRadioReadOnlyWindow);
    }
    EXPECT_EQ(CMemMapDlg::Window(CMemMapDlg::kRadioReadOnlyWindow).HelpContext(), 0xFFFFF);
}

// An edit in the channel side window reaches the edit image only when the window closes.
TEST_F(FramePeripheryTest, MemoryMapEditsReachTheImageBytes) {
    app_test::StartFrame();
    CMemory& memory = CMemory::Instance();
    memory.Edit().channelSide[0x21] = 0x00;
    CMemMapDlg& window = CMemMapDlg::Window(CMemMapDlg::kChannelSideWindow);
    // Queued before DoModal, which returns only once the dialog has ended.
    test_objects::Modal().HandleNextDialog([&memory](QDialog& dialog) {
        auto& map = dynamic_cast<CMemMapDlg&>(dialog);
        // The address is absolute: this window starts at 0x2B00, so 2B21 is byte 0x21 of the
        // channel side area.
        map.JumpToAddress("2B21");
        map.BeginEdit();
        map.CellEditor().setText(QStringLiteral("5a"));
        map.Grid().setFocus();
        map.SendCommand(&map.CellEditor(), ctlnotify::kEditKillFocus);
        EXPECT_EQ(memory.Edit().channelSide[0x21], 0x00) << "not before Close";
        map.SendCommand(map.GetDlgItem(CMemMapDlg::kCloseButton), ctlnotify::kButtonClicked);
        return map.result();
    });
    // Closing with a held edit ends in kIdOk, and by then the byte has been written.
    EXPECT_EQ(window.DoModal(), FormDialog::kIdOk);
    EXPECT_EQ(memory.Edit().channelSide[0x21], 0x5A);

    // The option summary is edited in place: the byte changes at once and Close reports nothing.
    memory.Edit().optionSummary[0] = 0x00;
    test_objects::Modal().HandleNextDialog([&memory](QDialog& dialog) {
        auto& map = dynamic_cast<CMemMapDlg&>(dialog);
        // The last row holds the lowest address: with 16 lines, row 16, column 1 is byte 0. The
        // single digit 7 is stored as 0x07.
        map.CommitCellText(map.LineCount(), 1, "7");
        EXPECT_EQ(memory.Edit().optionSummary[0], 0x07);
        map.SendCommand(map.GetDlgItem(CMemMapDlg::kCloseButton), ctlnotify::kButtonClicked);
        return map.result();
    });
    // kIdCancel does not mean that nothing changed: the byte was already written while the dialog
    // was open.
    EXPECT_EQ(CMemMapDlg::Window(CMemMapDlg::kOptionSummaryWindow).DoModal(),
              FormDialog::kIdCancel);
}

}  // namespace
