#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "core/NetFrequency.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "link/protocol/RadioCom.h"
#include "model/Memory.h"
#include "platform/ProcessObjects.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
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

struct PlacementCase {
    const char* name;
    const char* stored;  // "LastWinPos" as the settings file holds it
};

class StoredPlacementTest : public testing::TestWithParam<PlacementCase> {};

// Whatever placement the settings keep, from a larger monitor or edited by hand, the main window
// comes up with its frame inside the screen's available area, and so does a maximised one when
// it is restored.
TEST_P(StoredPlacementTest, GivesAMainWindowInsideTheScreen) {
    Settings().WriteString(QStringLiteral("LastWinPos"), QString::fromLatin1(GetParam().stored));
    Settings().WriteInt(CQPXApp::kMenuLaunchStartupKey, 0);
    CQPXApp& app = CQPXApp::Instance();
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.MainFrame();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto inside = [&area](const QRect& window) {
        return testing::AssertionResult(area.contains(window))
               << "window " << window.x() << "," << window.y() << " " << window.width() << "x"
               << window.height() << " on " << area.width() << "x" << area.height();
    };
    // As the program asks for it; a window far larger than the screen is not drawn.
    ASSERT_TRUE(inside(frame.frameGeometry()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(inside(frame.frameGeometry())) << "shown";
    frame.showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(inside(frame.frameGeometry())) << "restored";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, StoredPlacementTest,
    testing::Values(
        PlacementCase{"ordinary", "0:1:-1:-1:-1:-1:40:30:680:510"},
        PlacementCase{"ordinaryMaximised", "2:3:-1:-1:-1:-1:40:30:680:510"},
        PlacementCase{"offBelowRight", "0:1:-1:-1:-1:-1:5000:4000:5640:4480"},
        PlacementCase{"offAboveLeft", "0:1:-1:-1:-1:-1:-3000:-2000:-2360:-1520"},
        PlacementCase{"partlyOff", "0:1:-1:-1:-1:-1:500:400:1140:880"},
        PlacementCase{"fromALargerMonitor", "0:1:-1:-1:-1:-1:0:0:4000:3000"},
        PlacementCase{"hugeNormal", "0:1:-1:-1:-1:-1:0:0:40000:30000"},
        PlacementCase{"hugeMaximised", "2:3:-1:-1:-1:-1:0:0:40000:30000"},
        PlacementCase{"absurdEdges", "0:1:-1:-1:-1:-1:-99999999:-99999999:99999999:99999999"},
        PlacementCase{"absurdEverywhere",
                      "99999999:99999999:99999999:99999999:99999999:99999999:99999999:"
                      "99999999:99999999:99999999"},
        PlacementCase{"oneAbsurdNumber", "99999999"},
        PlacementCase{"negativeSize", "0:1:-1:-1:-1:-1:0:0:-1:-1"},
        PlacementCase{"widestInts",
                      "0:1:-1:-1:-1:-1:-2147483648:-2147483648:2147483647:2147483647"},
        PlacementCase{"mostNegativeEdges", "0:1:-1:-1:-1:-1:0:0:-2147483648:-2147483648"}),
    [](const testing::TestParamInfo<PlacementCase>& param) { return param.param.name; });

}  // namespace
