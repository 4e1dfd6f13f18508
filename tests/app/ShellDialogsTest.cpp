/*
 * Runs the shell's dialogs and splash picture without a user and checks their texts, results and
 * effects on the settings. A handler queued with HandleNextDialog receives the next dialog that
 * goes modal, works its controls, and its return value becomes the dialog's result; it therefore
 * has to be queued before the command or DoModal call that opens the dialog. The language, the
 * radio connection and the settings are shared by the whole process, so a test sets up what it
 * relies on first.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "AppTestSupport.h"
#include "app/AboutDlg.h"
#include "app/LangChgDlg.h"
#include "app/PcInfoDlg.h"
#include "app/SplashWnd.h"
#include "core/Common.h"
#include "core/Language.h"
#include "link/ComPortDlg.h"
#include "link/protocol/RadioCom.h"
#include "platform/Cp932.h"
#include "platform/ProcessObjects.h"
#include "platform/QtSerialLine.h"
#include "support/MemoryLine.h"
#include "support/PtyRadio.h"
#include "support/RadioSimulator.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

namespace {

// Saves a picture of the widget where ZTR5K_SCREENSHOTS points, for a look by eye.
void SaveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("ZTR5K_SCREENSHOTS");
    // Drawn even when no folder is set, so a widget that yields no picture fails the test on an
    // ordinary run too.
    const QPixmap picture = widget.grab();
    EXPECT_FALSE(picture.isNull()) << name.toStdString();
    if (!folder.isEmpty()) {
        // The folder has to exist already, since saving a pixmap creates no directories.
        picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

// Counts the keys that reach it.
class KeyCounter final : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        event->accept();
    }
};

class ShellDialogsTest : public testing::Test {
protected:
    // Loaded before each test because the expected captions and language names come from the
    // language data.
    void SetUp() override { test_objects::LoadShippedLanguage(); }
};

TEST_F(ShellDialogsTest, AboutBoxShowsTheProductTextsWithoutReleaseOrNotice) {
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        // A cast to a reference throws when another kind of dialog arrives, so the checks never
        // run against the wrong one.
        auto& about = dynamic_cast<CAboutDlg&>(dialog);
        EXPECT_EQ(about.windowTitle(), "About ZTR-5K");
        EXPECT_EQ(about.GetItemText(CAboutDlg::kProductLine), "ZTR-5K Programming Software");
        EXPECT_EQ(about.GetItemText(CAboutDlg::kVersionLine),
                  CLanguage::Instance().GetText(CAboutDlg::kVersionTextNumber));
        EXPECT_EQ(about.GetItemText(CAboutDlg::kReleaseLine), "");
        for (const int hidden :
             {CAboutDlg::kReleaseLine, CAboutDlg::kNoticeLine, CAboutDlg::kModelText}) {
            EXPECT_FALSE(about.IsItemVisible(hidden)) << hidden;
        }
        EXPECT_FALSE(about.GetItem<QLabel>(CAboutDlg::kIcon)->pixmap().isNull());
        about.show();
        SaveScreenshot(about, QStringLiteral("about"));
        // No button is pressed here; this value is what RunCommand hands back below.
        return FormDialog::kIdOk;
    });
    EXPECT_EQ(CAboutDlg::RunCommand(nullptr), FormDialog::kIdOk);
    // Guards the checks in the handler: had no dialog been run, none of them would have been made.
    EXPECT_EQ(test_objects::Modal().DialogsRun(), 1);
}

TEST_F(ShellDialogsTest, SplashPictureFollowsTheColourDepth) {
    struct Case {
        int depth;
        int bitmap;
    };
    // The switch to the plain bitmap lies somewhere above 8 bits and no higher than 16.
    for (const Case& test : {Case{32, CSplashWnd::kRichBitmap}, Case{16, CSplashWnd::kRichBitmap},
                             Case{8, CSplashWnd::kPlainBitmap}}) {
        const CSplashWnd splash(nullptr, test.depth);
        EXPECT_EQ(splash.BitmapId(), test.bitmap) << test.depth;
    }
}

// The version line and the copyright line below it stand one 14-pixel character cell apart,
// each on the bottom of its cell: the cells touch without overlapping, and nothing of the
// copyright line (its descenders and brackets) is drawn below its cell.
TEST_F(ShellDialogsTest, SplashVersionAndCopyrightLinesDoNotRunIntoEachOther) {
    constexpr int kHeight = CSplashWnd::kHeight;
    const std::vector<CSplashWnd::BottomAlignedLine> lines =
        CSplashWnd::BottomAlignedLines(kHeight);
    const auto boxOf = [&lines](const QString& text) {
        // Finds a line by its text. A missing text is reported here and gives an empty box, whose
        // height of 0 then fails the lower limit below as well.
        const auto found = std::ranges::find(lines, text, &CSplashWnd::BottomAlignedLine::text);
        EXPECT_NE(found, lines.end()) << text.toStdString();
        return found == lines.end() ? QRectF() : found->Box();
    };
    // The version text comes as CP932 bytes and is converted to match the line's text; the UI text
    // needs no conversion.
    const QRectF version = boxOf(
        Cp932::ToUnicode(CLanguage::Instance().GetVersionText(CSplashWnd::kVersionTextNumber)));
    const QRectF copyright = boxOf(CLanguage::Instance().GetUiText(CSplashWnd::kFooter1TextNumber));
    for (const QRectF& box : {version, copyright}) {
        EXPECT_LE(box.height(), 14.0);
        EXPECT_GE(box.height(), 12.0);
    }
    EXPECT_DOUBLE_EQ(version.bottom(), kHeight - 50);
    EXPECT_DOUBLE_EQ(copyright.bottom(), kHeight - 36);
    EXPECT_LE(version.bottom(), copyright.top());

    CSplashWnd splash(nullptr, 24);
    const QImage drawn = splash.grab().toImage();
    // The loop below uses layout positions as pixel positions, which holds only while the grabbed
    // image is not scaled.
    ASSERT_EQ(drawn.height(), kHeight);
    // White text on the dark picture: the pixels below the copyright cell, down to the top of
    // the cell of the last footer line, stay dark.
    for (int y = kHeight - 36; y < kHeight - 15 - 14; ++y) {
        for (int x = static_cast<int>(copyright.left()); x < copyright.right(); ++x) {
            // Red alone is enough, since white text would bring it close to 255. The assertion
            // ends the test at the first bright pixel instead of reporting each one.
            ASSERT_LT(qRed(drawn.pixel(x, y)), 160) << x << "," << y;
        }
    }
    SaveScreenshot(splash, QStringLiteral("splash-lines"));
}

TEST_F(ShellDialogsTest, AKeyPressRemovesTheSplashAndDoesNothingElse) {
    KeyCounter mainWindow;
    mainWindow.show();
    CSplashWnd::EnableSplashScreen(true);
    // Held in a QPointer because the splash is destroyed by the key press, which the null check
    // below relies on.
    QPointer<CSplashWnd> splash = CSplashWnd::ShowSplashScreen(&mainWindow, 24);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(CSplashWnd::ShowSplashScreen(&mainWindow, 24), nullptr) << "one splash at a time";
    SaveScreenshot(*splash, QStringLiteral("splash"));

    // The key goes to the main window, yet its count stays 0: while the splash is up, the key is
    // taken before the window sees it.
    QTest::keyClick(&mainWindow, Qt::Key_A);
    EXPECT_EQ(mainWindow.keys, 0);
    app_test::Pump();
    EXPECT_TRUE(splash.isNull());

    QTest::keyClick(&mainWindow, Qt::Key_A);
    EXPECT_EQ(mainWindow.keys, 1) << "later keys are the main window's again";
}

// The Communication Port command: the port chosen in the dialog shows in the status bar.
TEST_F(ShellDialogsTest, ChosenPortShowsInTheStatusBar) {
    RadioSimulator radio;
    CRadioCom::Instance().SetSerialLine(std::make_unique<MemoryLine>(radio));
    // Maps the device path to a port name. The scan below finds that path and lists it as COM7,
    // from which the port number 7 is taken.
    ProcessObjects::Current().Settings().WriteString("COM7", "/dev/radio-cable", CCom::kPortsGroup);
    CMainFrame& frame = app_test::StartFrame();
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        auto& chooser = dynamic_cast<CComPortDlg&>(dialog);
        // Replaces the search for real devices, so the result does not depend on what is plugged
        // into the PC.
        chooser.SetDeviceSource([] {
            return std::vector<CComPortDlg::FoundDevice>{{"/dev/radio-cable", "Radio Cable"}};
        });
        chooser.OnScanPorts();
        EXPECT_EQ(chooser.GetItemText(CComPortDlg::kPortList), "COM7");
        // Presses OK through the dialog's own command handling, so the result returned next is the
        // one the dialog set itself.
        chooser.SendCommand(chooser.GetDlgItem(FormDialog::kIdOk), ctlnotify::kButtonClicked);
        return chooser.result();
    });
    frame.RouteCommand(cmd::kCommunicationPort);
    EXPECT_EQ(CRadioCom::Instance().GetPortNumber(), 7);
    EXPECT_EQ(frame.ComPortPane()->text(), "COM7");
    // The radio connection outlives this test, so a real serial line goes back in for whatever
    // runs next.
    CRadioCom::Instance().SetSerialLine(std::make_unique<QtSerialLine>());
}

// The chooser as the user meets it: the system's devices, a pseudo-terminal mapped to COM7 in
// the settings among them, probed through the real serial port.
TEST_F(ShellDialogsTest, AMappedPseudoTerminalIsListedAndTheChoiceIsKept) {
    // Declared before the pseudo-terminal built on it, so that it is destroyed after it.
    RadioSimulator radio;
    PtyRadio pty(radio);
    if (!pty.IsValid()) {
        GTEST_SKIP() << "no pseudo-terminal on this system";
    }
    ProcessObjects::Current().Settings().WriteString("COM7", pty.DeviceName(), CCom::kPortsGroup);
    CMainFrame& frame = app_test::StartFrame();
    // If port 7 were already selected, the checks after the dialog would prove nothing.
    ASSERT_NE(CRadioCom::Instance().GetPortNumber(), 7);
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        auto& chooser = dynamic_cast<CComPortDlg&>(dialog);
        chooser.OnScanPorts();
        auto* list = chooser.GetItem<QComboBox>(CComPortDlg::kPortList);
        // findText gives -1 when the name is not listed, and the check below reports that.
        const int index = list->findText(QStringLiteral("COM7"));
        EXPECT_GE(index, 0) << "the mapped terminal is listed";
        list->setCurrentIndex(index);
        chooser.SendCommand(chooser.GetDlgItem(FormDialog::kIdOk), ctlnotify::kButtonClicked);
        return chooser.result();
    });
    frame.RouteCommand(cmd::kCommunicationPort);
    EXPECT_EQ(CRadioCom::Instance().GetPortNumber(), 7);
    EXPECT_EQ(frame.ComPortPane()->text(), "COM7");
    // Leaving the program is what writes the port to the settings. The default of 0 in the read
    // below keeps a missing entry from passing for 7.
    CQPXApp::Instance().ExitInstance();
    EXPECT_EQ(ProcessObjects::Current().Settings().ReadInt(CQPXApp::kComPortKey, 0), 7)
        << "the choice is kept for the next run";
}

TEST_F(ShellDialogsTest, LanguageChoiceOffersTheFileLanguagesAndReportsAChange) {
    EXPECT_EQ(CLangChgDlg::FindLanguageKey("Japanese"), 0x80);
    EXPECT_EQ(CLangChgDlg::FindLanguageKey("English"), 0x01);
    // 0 means that no language has this name.
    EXPECT_EQ(CLangChgDlg::FindLanguageKey("Klingon"), 0);

    CLangChgDlg dialog;
    test_objects::Modal().HandleNextDialog([](QDialog& shown) {
        auto& choice = dynamic_cast<CLangChgDlg&>(shown);
        const auto* list = choice.GetItem<QComboBox>(CLangChgDlg::kLanguageList);
        // One entry, although the lookups above know two names: the list is not simply a copy of
        // that table.
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(list->currentText(), CLanguage::Instance().GetUiText(19000001));
        choice.SendCommand(choice.GetDlgItem(FormDialog::kIdOk), ctlnotify::kButtonClicked);
        return choice.result();
    });
    EXPECT_EQ(dialog.DoModal(), FormDialog::kIdOk);
    EXPECT_FALSE(dialog.IsChanged()) << "OK on the language in use changes nothing";
    // The single entry is the language already in use, 0x01 for English, so the selection is
    // filled in while IsChanged stays false.
    EXPECT_EQ(dialog.SelectedKey(), 0x01);
}

TEST_F(ShellDialogsTest, LanguageRowLookups) {
    // A starting text that no lookup returns shows whether the string was written at all.
    std::string name = "unchanged";
    EXPECT_EQ(CLangChgDlg::CopyLanguageName(name, 0x01), 0x01);
    EXPECT_EQ(name, "English");
    // The return value is the key really used: asking for 0x55 falls back to the Japanese row and
    // returns 0x80.
    EXPECT_EQ(CLangChgDlg::CopyLanguageName(name, 0x55), 0x80) << "unknown keys take the first row";
    EXPECT_EQ(name, "Japanese");

    std::string guide = "unchanged";
    // Unlike the name lookup, the guide lookups have no fallback row, so the caller's string keeps
    // its old content.
    CLangChgDlg::CopyGuideFileName(guide, 0x55);
    EXPECT_EQ(guide, "unchanged") << "nothing is copied for an unknown key";
    CLangChgDlg::CopySecondGuideFileName(guide, 0x55);
    EXPECT_EQ(guide, "unchanged");
    CLangChgDlg::CopyGuideFileName(guide, 0x01);
    EXPECT_TRUE(guide.ends_with(".pdf")) << guide;
}

TEST_F(ShellDialogsTest, PcInformationShowsTheFactsOfThePc) {
    struct Case {
        const char* name;
        CPcInfoDlg::PcFacts facts;
        const char* version;
        const char* servicePack;
        const char* architecture;
        const char* sound;
    };
    // Each row gives the facts and then the four texts made from them, each starting with a blank.
    // Major 10, minor 0 and build 19045 become " 10.0 (Build:19045) Platform:2"; an empty service
    // pack shows as " ----"; both flags set give " x64 (wow64)" and both clear give " x86".
    const Case cases[] = {
        {"64-bit Windows, 32-bit program",
         {10, 0, 19045, CPcInfoDlg::kPlatformNt, "Service Pack 1", true, true, 2},
         " 10.0 (Build:19045) Platform:2", " Service Pack 1", " x64 (wow64)", " 2"},
        {"another system without sound",
         {6, 1, 0, CPcInfoDlg::kPlatformOther, "", false, false, 0},
         " 6.1 (Build:0) Platform:0", " ----", " x86", " 0"},
    };
    for (const Case& test : cases) {
        CPcInfoDlg dialog;
        // Set before DoModal so that the dialog shows these facts and not those of the PC running
        // the test. Capturing by reference is enough, as the dialog ends within the same pass of
        // the loop.
        dialog.SetFactsSource([&test] { return test.facts; });
        test_objects::Modal().HandleNextDialog([&test](QDialog& shown) {
            auto& info = dynamic_cast<CPcInfoDlg&>(shown);
            EXPECT_EQ(info.windowTitle(), "PC Information");
            EXPECT_EQ(info.GetItemText(CPcInfoDlg::kVersionField), test.version) << test.name;
            EXPECT_EQ(info.GetItemText(CPcInfoDlg::kServicePackField), test.servicePack)
                << test.name;
            EXPECT_EQ(info.GetItemText(CPcInfoDlg::kArchitectureField), test.architecture)
                << test.name;
            EXPECT_EQ(info.GetItemText(CPcInfoDlg::kSoundDeviceField), test.sound) << test.name;
            info.show();
            SaveScreenshot(info, QStringLiteral("pc_information"));
            info.SendCommand(info.GetDlgItem(FormDialog::kIdCancel), ctlnotify::kButtonClicked);
            return info.result();
        });
        EXPECT_EQ(dialog.DoModal(), QDialog::Rejected) << "Close ends it";
    }
    // This PC's own facts read in the same shape.
    const CPcInfoDlg::PcFacts facts = CPcInfoDlg::CurrentFacts();
    // The real values differ between machines, so only a lower limit is checked; a PC without
    // sound devices gives 0.
    EXPECT_GE(facts.soundDevices, 0);
    EXPECT_EQ(facts.native64Bit, CCommon::IsNative64Bit() == 1);
}

}  // namespace
