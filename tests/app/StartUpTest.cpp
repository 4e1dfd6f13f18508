#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "WindowManagerWays.h"
#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "app/WindowPlacement.h"
#include "core/NetFrequency.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "link/protocol/RadioCom.h"
#include "model/Memory.h"
#include "platform/ProcessObjects.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "support/X11Rerun.h"
#include "ui/FontTypeface.h"
#include "ui/InitCtrl.h"

namespace {

SettingsStore& Settings() {
    return ProcessObjects::Current().Settings();
}

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    int stepFlag;
    QString dataFile;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, TakesStepAndTheFirstUsableFileWord) {
    const CommandLineCase& c = GetParam();
    QStringList arguments{QStringLiteral("ztr5k")};
    arguments << c.arguments;
    CQPXApp::Instance().ScanCommandLine(arguments);
    EXPECT_EQ(CNetFrequency::Instance().GetStepFlag(), c.stepFlag);
    EXPECT_EQ(CQPXApp::Instance().StartupDataFile(), c.dataFile);
}

const QString kLongName = QString(261, QLatin1Char('x'));
const QString kLongestName = QString(260, QLatin1Char('y'));

INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineTest,
    testing::Values(CommandLineCase{"none", {}, 0, {}}, CommandLineCase{"step", {"step"}, 1, {}},
                    CommandLineCase{"stepInCapitals", {"STEP"}, 1, {}},
                    CommandLineCase{"firstFileWins", {"file=a.dat", "file=b.dat"}, 0, "a.dat"},
                    CommandLineCase{"fileInCapitals", {"FILE=c:/d/x.dat", "Step"}, 1, "c:/d/x.dat"},
                    CommandLineCase{"tooLongIsIgnored", {"file=" + kLongName}, 0, {}},
                    CommandLineCase{
                        "laterFileAfterTooLong", {"file=" + kLongName, "file=ok.dat"}, 0, "ok.dat"},
                    CommandLineCase{"longestTaken", {"file=" + kLongestName}, 0, kLongestName},
                    CommandLineCase{"otherWordsIgnored", {"steps", "_db", "files=a.dat"}, 0, {}}),
    [](const testing::TestParamInfo<CommandLineCase>& param) { return param.param.name; });

TEST(StartUpSettings, ComPortOutsideItsRangeIsTheFirstPort) {
    const std::vector<std::pair<std::optional<int>, int>> cases{
        {std::nullopt, 1}, {5, 5}, {256, 256}, {257, 1}, {0, 1}, {-3, 1}, {-65535, 1}};
    for (const auto& [stored, expected] : cases) {
        Settings().Clear();
        if (stored) {
            Settings().WriteInt(CQPXApp::kComPortKey, *stored);
        }
        EXPECT_EQ(CQPXApp::ReadComPort(), expected) << (stored ? *stored : 0);
    }
}

TEST(StartUpSettings, FreshUserGetsTheProductFolderInsideDocuments) {
    const QString documents = QDir::homePath() + QStringLiteral("/Documents");
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    const QString expected = documents + QStringLiteral("/Vorlane/ZTR-5K/");
    EXPECT_EQ(CQPXApp::GetDefaultDataFolder(), expected);
    EXPECT_TRUE(QDir(expected).exists());
    EXPECT_EQ(CQPXApp::LoadDataFolder(), expected);
}

// A user whose home has no documents folder yet: the start-up makes it and the two folders below
// it, and Open and Save As start in the product folder.
TEST(StartUpSettings, MissingDocumentsFolderIsMadeWithTheProductFolder) {
    class OtherHome {
    public:
        OtherHome() : previous_(qgetenv("HOME")) { qputenv("HOME", home_.path().toLocal8Bit()); }
        ~OtherHome() { qputenv("HOME", previous_); }
        OtherHome(const OtherHome&) = delete;
        OtherHome& operator=(const OtherHome&) = delete;
        QString Path() const { return home_.path(); }

    private:
        QTemporaryDir home_;
        QByteArray previous_;
    };
    const OtherHome home;
    const QString documents = home.Path() + QStringLiteral("/Documents");
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    ASSERT_FALSE(QFileInfo::exists(documents));

    ASSERT_TRUE(CQPXApp::Instance().InitStartupCore());
    const QString expected = documents + QStringLiteral("/Vorlane/ZTR-5K/");
    EXPECT_EQ(CDataFileNames::Instance().DataFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());

    CDataFile& file = CDataFile::Instance();
    file.Open(nullptr);
    file.SaveAs(nullptr, CDataFile::kSaveData);
    const auto& requests = test_objects::FileDialogs().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].start, expected);
    EXPECT_EQ(requests[1].start, expected + QStringLiteral("ztr5k.dat"));
}

TEST(StartUpSettings, StoredDataFolderIsKeptOnlyWhileItExists) {
    Settings().WriteString(CQPXApp::kLastFilePathKey, test_objects::TemporaryFolder());
    EXPECT_EQ(CQPXApp::LoadDataFolder(), test_objects::TemporaryFolder());
    Settings().WriteString(CQPXApp::kLastFilePathKey,
                           test_objects::TemporaryFolder() + QStringLiteral("/gone/"));
    EXPECT_EQ(CQPXApp::LoadDataFolder(), CQPXApp::GetDefaultDataFolder());
}

class StartUpCoreTest : public testing::Test {
protected:
    // The sample picture beside the program, and a bitmap folder of the test's own.
    void SetUp() override {
        programFolder_ = QDir(test_objects::TemporaryFolder()).filePath(QStringLiteral("program"));
        bitmapFolder_ = QDir(test_objects::TemporaryFolder()).filePath(QStringLiteral("bitmaps"));
        QDir().mkpath(programFolder_);
        QDir().mkpath(bitmapFolder_);
        QFile::copy(QStringLiteral(ZTR5K_SOURCE_DIR "/data/ztr5k.lng"),
                    QDir(programFolder_).filePath(QStringLiteral("ztr5k.lng")));
        WriteFile(QDir(programFolder_).filePath(CQPXApp::kSampleBitmapFile), "sample");
        ProcessObjects::Current().SetProgramFolder(programFolder_);
        Settings().WriteString(CQPXApp::kLastBmpFilePathKey, bitmapFolder_);
    }

    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString programFolder_;
    QString bitmapFolder_;
};

TEST_F(StartUpCoreTest, CopiesTheSamplePictureButNeverOverAUsersOwn) {
    ASSERT_TRUE(CQPXApp::Instance().InitStartupCore());
    const QString copy = QDir(bitmapFolder_).filePath(CQPXApp::kSampleBitmapFile);
    EXPECT_EQ(ReadFile(copy), "sample");
    EXPECT_EQ(CDataFileNames::Instance().BitmapFolder(), bitmapFolder_);

    WriteFile(copy, "the user's own picture");
    ASSERT_TRUE(CQPXApp::Instance().InitStartupCore());
    EXPECT_EQ(ReadFile(copy), "the user's own picture");
}

TEST_F(StartUpCoreTest, PreparesANewDataSetAndTheRunsSettings) {
    Settings().WriteInt(CQPXApp::kComPortKey, 7);
    Settings().WriteString(CDataFilePassword::kProtectKey,
                           CDataFilePassword::EncodeProtectValue("1234", true));
    Settings().WriteInt(CDataFilePassword::kDataFileKey, 1);
    Settings().WriteInt(CQPXApp::kMenuLaunchStartupKey, 0);
    CDataFileNames::Instance().SetDataFileName(QStringLiteral("old.dat"));

    CQPXApp& app = CQPXApp::Instance();
    ASSERT_TRUE(app.InitStartupCore());
    EXPECT_EQ(CRadioCom::Instance().GetPortNumber(), 7);
    EXPECT_EQ(CDataFileNames::Instance().DataFileName(), QStringLiteral("ztr5k.dat"));
    EXPECT_EQ(CDataFileNames::Instance().ExportFileName(), QStringLiteral("ztr5k.itm"));
    const CDataFilePassword& password = CDataFileNames::Instance().PasswordSettings();
    EXPECT_EQ(password.GetPassword(), "1234");
    EXPECT_TRUE(password.IsDataFileProtected());
    // Program protection is asked for only within the run that set it.
    EXPECT_FALSE(password.IsProgramProtected());
    EXPECT_FALSE(app.MenuLaunchStartup());
    // The new data set is there and is the state the save question compares against.
    EXPECT_EQ(CQPXApp::LastModelText().left(8), QStringLiteral("50:48:56"));
    EXPECT_TRUE(CMemory::Instance().Sections().FeatureBlock.size() > 0);
    EXPECT_FALSE(CDataFile::Instance().IsModified());
}

TEST_F(StartUpCoreTest, EnglishOnlyFileMakesNoLanguageFont) {
    ASSERT_TRUE(CQPXApp::Instance().InitStartupCore());
    const CInitCtrl& fonts = CInitCtrl::Instance();
    for (const int role :
         {util::CFontTypeface::kRoleDefault, util::CFontTypeface::kRoleFixedPitch,
          util::CFontTypeface::kRoleLcdSymbol, util::CFontTypeface::kRoleJapaneseGothic,
          util::CFontTypeface::kRoleJapaneseMincho}) {
        EXPECT_TRUE(fonts.Font(role).has_value()) << role;
    }
    EXPECT_FALSE(fonts.Font(util::CFontTypeface::kRoleLanguage).has_value());
}

TEST(StartUpFailure, WithoutALanguageFileNothingIsWritten) {
    ProcessObjects::Current().SetProgramFolder(test_objects::TemporaryFolder());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(test_objects::TemporaryFolder());
    CQPXApp& app = CQPXApp::Instance();
    EXPECT_FALSE(app.InitInstance());
    QDir::setCurrent(previous);
    EXPECT_EQ(app.MainFrame(), nullptr);
    EXPECT_FALSE(app.SaveSettingsFlag());
    app.ExitInstance();
    EXPECT_FALSE(Settings().Contains(CQPXApp::kComPortKey));
    EXPECT_FALSE(Settings().Contains(CQPXApp::kLastModelKey));
}

TEST(StartUpExit, WritesEverySettingTheNextStartReads) {
    CQPXApp& app = CQPXApp::Instance();
    ASSERT_TRUE(app.InitStartupCore());
    CRadioCom::Instance().SetPortNumber(12);
    CDataFileNames::Instance().SetDataFolder(test_objects::TemporaryFolder());
    app.SetMenuLaunchStartup(false);
    app.ExitInstance();

    EXPECT_EQ(Settings().ReadInt(CQPXApp::kComPortKey, 0), 12);
    EXPECT_EQ(Settings().ReadString(CQPXApp::kLastFilePathKey), test_objects::TemporaryFolder());
    EXPECT_EQ(Settings().ReadInt(CQPXApp::kMenuLaunchStartupKey, 1), 0);
    EXPECT_EQ(Settings().ReadString(CQPXApp::kLastBmpFilePathKey),
              CDataFileNames::Instance().BitmapFolder());
    const QString lastModel = Settings().ReadString(CQPXApp::kLastModelKey);
    EXPECT_EQ(lastModel.split(QLatin1Char(':')).size(), 16);
    EXPECT_TRUE(lastModel.startsWith(QStringLiteral("50:48:56:4E")));

    CRadioCom::Instance().SetPortNumber(1);
    ASSERT_TRUE(app.InitStartupCore());
    EXPECT_EQ(CRadioCom::Instance().GetPortNumber(), 12);
    EXPECT_EQ(CDataFileNames::Instance().DataFolder(), test_objects::TemporaryFolder());
    EXPECT_FALSE(app.MenuLaunchStartup());
}

// The screen a placement is tried on, with a window manager that frames the window.
struct ScreenSize {
    int width;
    int height;
};

// Wider than tall, as most are: a window cut to the screen's width would still be too tall.
constexpr ScreenSize kWideScreen{1024, 768};

enum class ComesUp { kNormal, kMaximized };

struct PlacementCase {
    const char* name;
    const char* stored;  // "LastWinPos" as the settings file holds it
    ScreenSize screen;
    ComesUp comesUp;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.stored << " on " << c.screen.width << "x" << c.screen.height;
}

// Generous: the window manager answers late on a loaded machine; a window that never gets there
// fails only after it.
constexpr int kWindowManagerMs = 30'000;

testing::AssertionResult Inside(const QRect& area, const QRect& window) {
    return testing::AssertionResult(area.contains(window))
           << "window with frame " << window.x() << "," << window.y() << " " << window.width()
           << "x" << window.height() << " on " << area.x() << "," << area.y() << " " << area.width()
           << "x" << area.height();
}

// Once the window manager has framed the window and done with it, its frame is inside the area.
testing::AssertionResult SettlesInside(const QWidget& window, const QRect& area) {
    if (QTest::qWaitFor([&] { return area.contains(window.frameGeometry()); }, kWindowManagerMs)) {
        return testing::AssertionSuccess();
    }
    return Inside(area, window.frameGeometry());
}

// Once the window manager says it draws a frame around the window. Qt renews the widget's own
// record of the frame only when the window moves or is resized, and a window manager may frame the
// window where it is (fluxbox keeps a window it places where the program asked for it).
bool IsFramed(const QWidget& window) {
    return !window.windowHandle()->frameMargins().isNull();
}

// Fitting moves the window and cuts it to the screen; it never grows it past the kept size.
testing::AssertionResult NoLargerThanKept(const QWidget& window, const char* stored) {
    const std::optional<WindowPlacement> placement =
        WindowPlacement::Parse(QString::fromLatin1(stored));
    if (!placement || !placement->normal.isValid() || window.isMaximized()) {
        return testing::AssertionSuccess();
    }
    const QSize kept = placement->normal.size();
    return testing::AssertionResult(window.width() <= kept.width() &&
                                    window.height() <= kept.height())
           << "window " << window.width() << "x" << window.height() << ", kept " << kept.width()
           << "x" << kept.height();
}

// Once the window manager has given all of a restored window's size, the window is no larger than
// kept: a window manager may give it in steps (fluxbox the width first and the height after it,
// far apart on a busy machine).
testing::AssertionResult SettlesNoLargerThanKept(const QWidget& window, const char* stored) {
    static_cast<void>(
        QTest::qWaitFor([&] { return bool(NoLargerThanKept(window, stored)); }, kWindowManagerMs));
    return NoLargerThanKept(window, stored);
}

using window_manager_ways::Way;
using x11_rerun::WindowManager;

// xfwm4 maximises a normal window that fills all of the available area, of its own accord.
bool MaximisesAFillingWindow(WindowManager manager, const char* stored, const QRect& area) {
    const std::optional<WindowPlacement> placement =
        WindowPlacement::Parse(QString::fromLatin1(stored));
    return manager == WindowManager::kXfwm4 && placement && placement->normal.isValid() &&
           !placement->ComesBackMaximized() && placement->normal.width() >= area.width() &&
           placement->normal.height() >= area.height();
}

class StoredPlacementTest
    : public testing::TestWithParam<std::tuple<PlacementCase, WindowManager>> {};

// Whatever placement the settings keep, from a larger monitor, edited by hand or left by a
// maximised first start, the main window comes up maximised or normal with its frame inside the
// screen's available area, and so it does each time it is restored from maximised or minimised.
// Only a window manager draws the title bar that must stay in sight, so the test runs under one.
TEST_P(StoredPlacementTest, GivesAMainWindowInsideTheScreen) {
    const auto& [c, manager] = GetParam();
    if (!x11_rerun::HasWindowManager()) {
        const std::string failure =
            x11_rerun::RunCurrentTestUnderWindowManager(c.screen.width, c.screen.height, manager);
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    Settings().WriteString(QStringLiteral("LastWinPos"), QString::fromLatin1(c.stored));
    Settings().WriteInt(CQPXApp::kMenuLaunchStartupKey, 0);
    CQPXApp& app = CQPXApp::Instance();
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.MainFrame();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // As the program asks for it; a window far larger than the screen is not drawn.
    ASSERT_TRUE(Inside(area, frame.frameGeometry()));

    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame, kWindowManagerMs)) << "on the screen";
    ASSERT_TRUE(QTest::qWaitFor([&] { return IsFramed(frame); }, kWindowManagerMs));
    if (!MaximisesAFillingWindow(manager, c.stored, area)) {
        EXPECT_EQ(frame.isMaximized(), c.comesUp == ComesUp::kMaximized);
    }
    EXPECT_TRUE(SettlesInside(frame, area)) << "shown";
    EXPECT_TRUE(NoLargerThanKept(frame, c.stored));
    // fluxbox shows a window it is to maximise at its normal rectangle first, inside the area, and
    // maximises it a moment later, which the program may see apart on a busy machine. The restore
    // starts from the maximised window: from that first step it would end at the same size, and
    // a restore told all at once would leave no change to wait for.
    if (c.comesUp == ComesUp::kMaximized) {
        ASSERT_TRUE(window_manager_ways::ComesMaximised(frame, area)) << "shown";
    }

    const QSize shownSize = frame.size();
    frame.showNormal();
    if (c.comesUp == ComesUp::kMaximized) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.size() != shownSize; }, kWindowManagerMs));
    }
    EXPECT_TRUE(SettlesNoLargerThanKept(frame, c.stored)) << "restored from maximised";
    EXPECT_TRUE(SettlesInside(frame, area)) << "restored from maximised";

    frame.showMinimized();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !frame.windowHandle()->isExposed(); }, kWindowManagerMs));
    frame.showNormal();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame, kWindowManagerMs));
    EXPECT_TRUE(SettlesInside(frame, area)) << "restored from minimised";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, StoredPlacementTest,
    testing::Combine(
        testing::Values(
            PlacementCase{"ordinary", "0:1:-1:-1:-1:-1:40:30:680:510", kWideScreen,
                          ComesUp::kNormal},
            PlacementCase{"ordinaryMaximised", "2:3:-1:-1:-1:-1:40:30:680:510", kWideScreen,
                          ComesUp::kMaximized},
            // The rectangle a first start, maximised, leaves: the client area at the screen's
            // corner.
            PlacementCase{"firstStartMaximised",
                          "2:3:-1:-1:-1:-1:0:0:1066:666",
                          {1600, 1000},
                          ComesUp::kMaximized},
            PlacementCase{"firstStartMaximisedSmall",
                          "2:3:-1:-1:-1:-1:0:0:533:400",
                          {800, 600},
                          ComesUp::kMaximized},
            PlacementCase{"normalAtTheCorner",
                          "0:1:-1:-1:-1:-1:0:0:1066:666",
                          {1600, 1000},
                          ComesUp::kNormal},
            // Only a hand-edited file holds a minimised show command.
            PlacementCase{
                "minimised", "0:2:-1:-1:-1:-1:40:30:680:510", {640, 480}, ComesUp::kNormal},
            PlacementCase{"minimisedFromMaximised",
                          "2:2:-1:-1:-1:-1:40:30:680:510",
                          {640, 480},
                          ComesUp::kMaximized},
            PlacementCase{"offBelowRight", "0:1:-1:-1:-1:-1:5000:4000:5640:4480", kWideScreen,
                          ComesUp::kNormal},
            PlacementCase{"offAboveLeft", "0:1:-1:-1:-1:-1:-3000:-2000:-2360:-1520", kWideScreen,
                          ComesUp::kNormal},
            PlacementCase{"partlyOff", "0:1:-1:-1:-1:-1:500:400:1140:880", kWideScreen,
                          ComesUp::kNormal},
            PlacementCase{"fromALargerMonitor", "0:1:-1:-1:-1:-1:0:0:4000:3000", kWideScreen,
                          ComesUp::kNormal},
            PlacementCase{"hugeNormal", "0:1:-1:-1:-1:-1:0:0:40000:30000", kWideScreen,
                          ComesUp::kNormal},
            PlacementCase{"hugeMaximised", "2:3:-1:-1:-1:-1:0:0:40000:30000", kWideScreen,
                          ComesUp::kMaximized},
            PlacementCase{"absurdEdges", "0:1:-1:-1:-1:-1:-99999999:-99999999:99999999:99999999",
                          kWideScreen, ComesUp::kNormal},
            PlacementCase{"absurdEverywhere",
                          "99999999:99999999:99999999:99999999:99999999:99999999:99999999:"
                          "99999999:99999999:99999999",
                          kWideScreen, ComesUp::kMaximized},
            PlacementCase{"oneAbsurdNumber", "99999999", kWideScreen, ComesUp::kMaximized},
            PlacementCase{"negativeSize", "0:1:-1:-1:-1:-1:0:0:-1:-1", kWideScreen,
                          ComesUp::kMaximized},
            PlacementCase{"widestInts",
                          "0:1:-1:-1:-1:-1:-2147483648:-2147483648:2147483647:2147483647",
                          kWideScreen, ComesUp::kNormal},
            PlacementCase{"mostNegativeEdges", "0:1:-1:-1:-1:-1:0:0:-2147483648:-2147483648",
                          kWideScreen, ComesUp::kMaximized}),
        testing::Values(WindowManager::kOpenbox, WindowManager::kFluxbox, WindowManager::kXfwm4)),
    [](const testing::TestParamInfo<std::tuple<PlacementCase, WindowManager>>& param) {
        return std::string(std::get<0>(param.param).name) + "Under" +
               window_manager_ways::NameOf(std::get<1>(param.param));
    });

// The rectangle a first start, maximised, leaves: the client area at the screen's corner, so the
// title bar of the restored window lies above the screen until it is fitted.
constexpr char kFirstStartMaximised[] = "2:3:-1:-1:-1:-1:0:0:1066:666";

struct RestoreCase {
    const char* name;
    WindowManager manager;
    ScreenSize screen;
    Way by;  // the way the window is maximised and restored
    // "LastWinPos", maximised
    const char* stored = kFirstStartMaximised;
};

void PrintTo(const RestoreCase& c, std::ostream* out) {
    *out << c.name;
}

// The user's window, left maximised, away from the corner and inside the screen with its frame.
constexpr char kMaximisedAwayFromTheCorner[] = "2:3:-1:-1:-1:-1:100:80:700:500";
// Longer than a window manager takes to tell all of a restore.
constexpr int kLaterMs = 2'000;

QRect StoredNormal(const char* stored) {
    return WindowPlacement::Parse(QString::fromLatin1(stored))->normal;
}

// The frame inside the area, the window at the kept size, cut to what the area holds.
testing::AssertionResult InsideAtKeptSize(const QWidget& window, const QRect& area,
                                          const char* stored) {
    const QSize room = area.marginsRemoved(window.windowHandle()->frameMargins()).size();
    const QSize wanted = StoredNormal(stored).size().boundedTo(room);
    if (window.size() == wanted) {
        return Inside(area, window.frameGeometry());
    }
    return testing::AssertionFailure() << "window " << window.width() << "x" << window.height()
                                       << ", wanted " << wanted.width() << "x" << wanted.height();
}

// Inside at the kept size, and where the kept rectangle lies inside the area with its frame, at
// that very place.
testing::AssertionResult AtTheKeptPlace(const QWidget& window, const QRect& area,
                                        const char* stored) {
    const QRect kept = StoredNormal(stored);
    if (!area.contains(kept.marginsAdded(window.windowHandle()->frameMargins())) ||
        window.geometry() == kept) {
        return InsideAtKeptSize(window, area, stored);
    }
    return testing::AssertionFailure()
           << "window at " << window.geometry().x() << "," << window.geometry().y() << ", kept at "
           << kept.x() << "," << kept.y();
}

// Restores the maximised window the case's way and waits until the window manager has said it is
// normal and the window has settled as it should.
template <class Settled>
void RestoreAndSettle(CMainFrame& frame, Way by, const Settled& settled) {
    ASSERT_NO_FATAL_FAILURE(window_manager_ways::Restore(frame, by));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isMaximized(); }, kWindowManagerMs))
        << "said normal";
    // The program checks a restore once the window system has been quiet a moment; a window the
    // user moves before that may still be taken for part of the restore.
    QTest::qWait(kLaterMs);
    static_cast<void>(QTest::qWaitFor([&] { return bool(settled()); }, kWindowManagerMs));
}

class RestoredWindowTest : public testing::TestWithParam<RestoreCase> {};

// Each window manager tells a restore in its own order: openbox the normal state first and the
// rectangle after it, fluxbox the rectangle first when the user restores the window through it,
// icewm the state alone. Under each, the window restored from maximised ends at its kept normal
// rectangle where that lies inside the screen with its frame, else with its frame inside the
// screen at its kept size, cut where that does not fit; then it is the user's: moved partly off
// the screen once the restore has settled, it is not pulled back.
TEST_P(RestoredWindowTest, ComesInsideThenStaysWhereItIsPut) {
    const RestoreCase& c = GetParam();
    if (!x11_rerun::HasWindowManager()) {
        const std::string failure =
            x11_rerun::RunCurrentTestUnderWindowManager(c.screen.width, c.screen.height, c.manager);
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    Settings().WriteString(QStringLiteral("LastWinPos"), QString::fromLatin1(c.stored));
    Settings().WriteInt(CQPXApp::kMenuLaunchStartupKey, 0);
    CQPXApp& app = CQPXApp::Instance();
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, kWindowManagerMs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return IsFramed(frame) && frame.isMaximized(); }, kWindowManagerMs));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    const auto atTheKeptPlace = [&] { return AtTheKeptPlace(frame, area, c.stored); };
    ASSERT_NO_FATAL_FAILURE(RestoreAndSettle(frame, c.by, atTheKeptPlace));
    ASSERT_TRUE(atTheKeptPlace()) << "restored";

    const QPoint movedByUser(area.right() - frame.width() / 2, area.top() + area.height() / 4);
    x11_rerun::MoveThroughWindowManager(frame, movedByUser);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !area.contains(frame.frameGeometry()); }, kWindowManagerMs))
        << "moved partly off the screen";
    const QRect moved = frame.geometry();
    QTest::qWait(kLaterMs);
    EXPECT_EQ(frame.geometry(), moved) << "left where the user put it";

    // Maximised and restored again the same way: the window manager brings it back where the user
    // put it, and it comes inside again.
    ASSERT_NO_FATAL_FAILURE(window_manager_ways::Maximise(frame, c.by));
    ASSERT_TRUE(window_manager_ways::ComesMaximised(frame, area)) << "maximised again";
    const auto insideAtKeptSize = [&] { return InsideAtKeptSize(frame, area, c.stored); };
    ASSERT_NO_FATAL_FAILURE(RestoreAndSettle(frame, c.by, insideAtKeptSize));
    EXPECT_TRUE(insideAtKeptSize()) << "restored again";
}

INSTANTIATE_TEST_SUITE_P(
    Managers, RestoredWindowTest,
    testing::Values(
        RestoreCase{"openboxToggle", WindowManager::kOpenbox, {800, 600}, Way::kTheWindowManager},
        RestoreCase{"fluxbox", WindowManager::kFluxbox, {800, 600}, Way::kTheProgram},
        // The rectangle first, as large as the work area.
        RestoreCase{"fluxboxToggle", WindowManager::kFluxbox, {800, 600}, Way::kTheWindowManager},
        // The rectangle alone: the state is taken away in a way Qt does not pass on.
        RestoreCase{"fluxboxKey", WindowManager::kFluxbox, {800, 600}, Way::kTheWindowManagersKey},
        RestoreCase{"fluxboxToggleLargeScreen",
                    WindowManager::kFluxbox,
                    {1600, 1200},
                    Way::kTheWindowManager},
        RestoreCase{"icewm", WindowManager::kIcewm, {800, 600}, Way::kTheProgram},
        RestoreCase{
            "icewmToggleLargeScreen", WindowManager::kIcewm, {1600, 1200}, Way::kTheWindowManager},
        RestoreCase{"openboxToggleLargeScreen",
                    WindowManager::kOpenbox,
                    {1600, 1200},
                    Way::kTheWindowManager},
        RestoreCase{
            "openboxDoubleClick", WindowManager::kOpenbox, {800, 600}, Way::kDoubleClickOnTheTitle},
        // The new rectangle first, then the state, both ways.
        RestoreCase{"xfwm4", WindowManager::kXfwm4, {800, 600}, Way::kTheProgram},
        RestoreCase{"xfwm4Toggle", WindowManager::kXfwm4, {800, 600}, Way::kTheWindowManager},
        RestoreCase{"xfwm4Key", WindowManager::kXfwm4, {800, 600}, Way::kTheWindowManagersKey},
        RestoreCase{"xfwm4DoubleClickLargeScreen",
                    WindowManager::kXfwm4,
                    {1600, 1200},
                    Way::kDoubleClickOnTheTitle},
        // Started maximised away from the corner: the state alone, with no rectangle of the
        // window manager's own, on the restore.
        RestoreCase{"icewmToggleAwayFromTheCorner",
                    WindowManager::kIcewm,
                    {1024, 768},
                    Way::kTheWindowManager,
                    kMaximisedAwayFromTheCorner}),
    [](const testing::TestParamInfo<RestoreCase>& param) { return param.param.name; });

}  // namespace
