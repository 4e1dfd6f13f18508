#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppTestSupport.h"
#include "StickSlot.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "files/SavedFileFixture.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

// A run starts in the data folder the last run left, on a stick mounted on a folder that stays
// (a folder of the user's own, an fstab entry). The stick may have been taken out since, or
// another one put in its slot: the first save of the run, of new data into that folder, is asked
// about as any save is.
namespace {

using app_test::StickSlot;
using files_test::Filled;
using files_test::Text;

constexpr int kDriveGoneText = 10026220;
constexpr int kDriveGoneQuestionText = 10026221;

SettingsStore& Settings() {
    return ProcessObjects::Current().Settings();
}

// The names in the folder, hidden ones too.
std::string Listed(const QString& folder) {
    return files_test::FilesIn(QDir(folder)).join(QLatin1Char(' ')).toStdString();
}

std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const ShownMessageBox& box : test_objects::Modal().Shown()) {
        texts.push_back(box.text.toStdString());
    }
    return texts;
}

// Ends the run as File > Exit does and starts the next one on the settings it left.
void StartTheNextRun(const std::function<void(SettingsStore&)>& changeSettings = {}) {
    CQPXApp::Instance().ExitInstance();
    std::map<QString, QString> kept;
    for (const QString& key : Settings().Keys(SettingsStore::kBackupGroup)) {
        kept[key] = Settings().ReadString(key);
    }
    test_objects::Restart({QStringLiteral("ztr5k")});
    for (const auto& [key, value] : kept) {
        Settings().WriteString(key, value);
    }
    if (changeSettings) {
        changeSettings(Settings());
    }
    app_test::StartFrame();
}

class FirstSaveOfARun : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != files_test::kRoot) {
            GTEST_SKIP() << "only the super-user mounts and unmounts drives here";
        }
    }

    static QString Folder(const QString& name) {
        const QString path = QDir(test_objects::TemporaryFolder()).filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
};

// Run 1 opens site.dat from the stick and ends. Between the runs the stick is taken out, another
// one put in the slot, or the same one put back. Run 2 (sometimes after a run that neither opened
// nor saved anything) starts in the stick's folder with new data, and File > Save of ztr5k.dat
// there says that the folder is not as it was and writes nothing before the answer, Cancel here;
// on the same stick it saves with no question. Settings of an earlier version, which kept the
// folder without its drive, ask nothing and save as before.
TEST_F(FirstSaveOfARun, IsAskedAboutWhenTheDriveTheLastRunLeftIsNotThere) {
    using Format = StickSlot::Format;
    enum class Between { kTakenOut, kAnotherStick, kSameStickBack };
    enum class Stored { kAsWritten, kNoDrive, kDamagedDrive };
    struct Case {
        const char* what;
        Format format;
        Between between;
        Stored stored;
        bool idleRunBetween;
        bool asks;
    };
    const std::vector<Case> cases{
        {"ext4, taken out", Format::kExt4, Between::kTakenOut, Stored::kAsWritten, false, true},
        {"ext4, another stick", Format::kExt4, Between::kAnotherStick, Stored::kAsWritten, false,
         true},
        {"ext4, another stick after an idle run", Format::kExt4, Between::kAnotherStick,
         Stored::kAsWritten, true, true},
        {"ext4, the same stick back", Format::kExt4, Between::kSameStickBack, Stored::kAsWritten,
         false, false},
        {"FAT, taken out", Format::kFat, Between::kTakenOut, Stored::kAsWritten, false, true},
        {"FAT, another stick", Format::kFat, Between::kAnotherStick, Stored::kAsWritten, false,
         true},
        {"FAT, the same stick back after an idle run", Format::kFat, Between::kSameStickBack,
         Stored::kAsWritten, true, false},
        {"ext4, another stick, settings without the drive", Format::kExt4, Between::kAnotherStick,
         Stored::kNoDrive, false, false},
        {"ext4, another stick, a damaged drive setting", Format::kExt4, Between::kAnotherStick,
         Stored::kDamagedDrive, false, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_objects::Restart({QStringLiteral("ztr5k")});
        app_test::StartFrame();
        app_test::SlotWithTwoSticks sticks(Folder(QString::number(index++)), c.format);
        if (const std::string unavailable = sticks.Unavailable(); !unavailable.empty()) {
            GTEST_SKIP() << unavailable;
        }
        StickSlot& slot = sticks.slot;
        const QString& mountPoint = sticks.mountPoint;
        if (!slot.PutIn(sticks.ours, c.format)) {
            GTEST_SKIP() << "no stick could be mounted (ext4, fusefat)";
        }
        const QString opened = QDir(mountPoint).filePath(QStringLiteral("site.dat"));
        QString error;
        ASSERT_EQ(CDataFile::Instance().WriteDataFile(opened, error), CDataFile::kResultOk);
        test_objects::FileDialogs().AnswerNext(opened);
        CQPXApp::Instance().MainFrame()->RouteCommand(cmd::kFileOpen);
        ASSERT_EQ(QDir::cleanPath(CDataFileNames::Instance().DataFolder()), mountPoint);

        if (c.idleRunBetween) {
            StartTheNextRun();
        }
        ASSERT_TRUE(slot.TakeOut());
        if (c.between == Between::kAnotherStick) {
            ASSERT_TRUE(slot.PutIn(sticks.theirs, c.format));
        } else if (c.between == Between::kSameStickBack) {
            ASSERT_TRUE(slot.PutIn(sticks.ours, c.format));
        }
        StartTheNextRun([&c](SettingsStore& settings) {
            if (c.stored == Stored::kNoDrive) {
                settings.Remove(CQPXApp::kLastFileDriveKey);
            } else if (c.stored == Stored::kDamagedDrive) {
                settings.WriteString(CQPXApp::kLastFileDriveKey, QStringLiteral("2f6d6e74 7 x"));
            }
        });
        ASSERT_EQ(QDir::cleanPath(CDataFileNames::Instance().DataFolder()), mountPoint);
        ASSERT_EQ(CDataFileNames::Instance().DataFileName(), QStringLiteral("ztr5k.dat"));
        const QString path = QDir(mountPoint).filePath(QStringLiteral("ztr5k.dat"));
        const std::string shown = Listed(mountPoint);
        test_objects::Modal().AnswerNext(msgbox::kIdCancel);
        CQPXApp::Instance().MainFrame()->RouteCommand(cmd::kFileSave);

        if (c.asks) {
            const QString question =
                Filled(Text(kDriveGoneText), {path}) + "\n\n" + Text(kDriveGoneQuestionText);
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{question.toStdString()});
            EXPECT_EQ(Listed(mountPoint), shown);
        } else {
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
            EXPECT_TRUE(QFile::exists(path));
        }
    }
}

}  // namespace
