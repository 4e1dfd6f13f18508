#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "AppTestSupport.h"
#include "StickSlot.h"
#include "files/BirthReportedAsZero.h"
#include "files/DataFile.h"
#include "files/SavedFileFixture.h"
#include "model/Memory.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

// File > Save of a file whose drive went from under its folder: a stick taken out leaves the
// folder it was mounted on behind, empty, on the machine's own disk, and another drive may be
// mounted there instead. The drives here are FUSE views (bindfs) of folders of the test's disk,
// and sticks put in turn in one slot (a loop device) mounted on one folder.
namespace {

using app_test::StickSlot;
using files_test::Filled;
using files_test::NotSavedText;
using files_test::ScopedFuseMount;
using files_test::SystemText;
using files_test::Text;

// "The folder of "%s" is not as it was ..." and the question that follows it.
constexpr int kDriveGoneText = 10026220;
constexpr int kDriveGoneQuestionText = 10026221;
constexpr int kSaveQuestionText = 10026010;

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names in the folder, hidden ones too.
std::string Listed(const QString& folder) {
    return files_test::FilesIn(QDir(folder)).join(QLatin1Char(' ')).toStdString();
}

QString DriveGoneQuestion(const QString& path) {
    return Filled(Text(kDriveGoneText), {path}) + "\n\n" + Text(kDriveGoneQuestionText);
}

QString ReplaceQuestion(const QString& fileName) {
    return Text(10026011) + "\n\n" + Text(10026012) + " : " + fileName;
}

class SaveWithTheDriveGone : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != files_test::kRoot) {
            GTEST_SKIP() << "only the super-user mounts and unmounts drives here";
        }
        frame_ = &app_test::StartFrame();
    }

    static QString Folder(const QString& name) {
        const QString path = QDir(test_objects::TemporaryFolder()).filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }

    // The disk's folder shown on the mount point as a drive of its own, over whatever the mount
    // point holds.
    static void MountDrive(std::optional<ScopedFuseMount>& drive, const QString& disk,
                           const QString& mountPoint) {
        drive.emplace(
            mountPoint, QStringLiteral("bindfs"),
            QStringList{QStringLiteral("-o"), QStringLiteral("nonempty"), disk, mountPoint});
    }

    void Route(int command) { frame_->RouteCommand(command); }
    QString Title() const { return frame_->windowTitle(); }
    static const ShownMessageBox& LastBox() { return test_objects::Modal().Shown().back(); }
    static int BoxesShown() { return static_cast<int>(test_objects::Modal().Shown().size()); }

    static void WriteData(const QString& path) {
        QString error;
        ASSERT_EQ(CDataFile::Instance().WriteDataFile(path, error), CDataFile::kResultOk);
    }

    CMainFrame* frame_ = nullptr;
};

// The file came to the folder by File > Open or by Save As of new data; then its drive is taken
// out, leaving the empty mount point, or another drive is mounted over the folder that held it.
// File > Save writes nothing into the folder as it is now and says, naming the file, that the
// folder is not as it was. Yes saves the data whole elsewhere with Save As; Cancel keeps it unsaved in
// the program under its name; No saves it in the folder all the same, and the next Save asks no
// more. The file under the other drive is never touched.
TEST_F(SaveWithTheDriveGone, NothingIsWrittenWhereTheDriveWasUnlessTheUserSaysSo) {
    enum class Came { kOpened, kSavedAs };
    enum class Change { kTakenOut, kAnotherInItsPlace };
    struct Case {
        const char* what;
        Came came;
        Change change;
        int answer;
    };
    const std::vector<Case> cases{
        {"opened, taken out, Cancel", Came::kOpened, Change::kTakenOut, msgbox::kIdCancel},
        {"opened, taken out, Save As", Came::kOpened, Change::kTakenOut, msgbox::kIdYes},
        {"opened, taken out, saved there", Came::kOpened, Change::kTakenOut, msgbox::kIdNo},
        {"saved as, taken out, Save As", Came::kSavedAs, Change::kTakenOut, msgbox::kIdYes},
        {"opened, another drive over it, Cancel", Came::kOpened, Change::kAnotherInItsPlace,
         msgbox::kIdCancel},
        {"opened, another drive over it, saved there", Came::kOpened, Change::kAnotherInItsPlace,
         msgbox::kIdNo},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from data with nothing unsaved.
        CDataFile::Instance().TakeSnapshot();
        const QString name = QString::number(index++);
        const QString mountPoint = Folder(QStringLiteral("stick") + name);
        const QString path = QDir(mountPoint).filePath(QStringLiteral("site.dat"));
        std::optional<ScopedFuseMount> stick;
        if (c.change == Change::kTakenOut) {
            MountDrive(stick, Folder(QStringLiteral("stick-disk") + name), mountPoint);
            if (!stick->Mounted()) {
                GTEST_SKIP() << "no FUSE file system could be mounted (bindfs)";
            }
        }
        if (c.came == Came::kOpened) {
            WriteData(path);
            test_objects::FileDialogs().AnswerNext(path);
            Route(cmd::kFileOpen);
        } else {
            Route(cmd::kFileNew);
            files_test::EditSomething();
            test_objects::FileDialogs().AnswerNext(path);
            Route(cmd::kFileSaveAs);
        }
        ASSERT_TRUE(Title().endsWith(QStringLiteral(": site.dat ]"))) << Title().toStdString();
        const QByteArray left = Content(path);
        files_test::EditSomething();
        const QString reference =
            QDir(Folder(QStringLiteral("reference") + name)).filePath(QStringLiteral("site.dat"));
        WriteData(reference);
        const QByteArray whole = Content(reference);

        std::optional<ScopedFuseMount> other;
        if (c.change == Change::kTakenOut) {
            stick.reset();
        } else {
            const QString disk = Folder(QStringLiteral("other-disk") + name);
            test_objects::WriteTemporaryFile(QDir(disk).filePath(QStringLiteral("theirs.txt")),
                                             "theirs");
            MountDrive(other, disk, mountPoint);
            if (!other->Mounted()) {
                GTEST_SKIP() << "no FUSE file system could be mounted (bindfs)";
            }
        }
        const std::string shown = Listed(mountPoint);
        const QString elsewhere =
            QDir(Folder(QStringLiteral("elsewhere") + name)).filePath(QStringLiteral("kept.dat"));
        const int boxesBefore = BoxesShown();
        test_objects::Modal().AnswerNext(c.answer);
        if (c.answer == msgbox::kIdYes) {
            test_objects::FileDialogs().AnswerNext(elsewhere);
        }
        Route(cmd::kFileSave);

        ASSERT_EQ(BoxesShown(), boxesBefore + 1);
        EXPECT_EQ(LastBox().text.toStdString(), DriveGoneQuestion(path).toStdString());
        EXPECT_EQ(LastBox().style & msgbox::kButtonMask, msgbox::kYesNoCancel);
        if (c.answer == msgbox::kIdNo) {
            EXPECT_EQ(Content(path), whole);
            test_objects::Modal().AnswerNext(msgbox::kIdOk);
            Route(cmd::kFileSave);
            EXPECT_EQ(BoxesShown(), boxesBefore + 2);
            EXPECT_EQ(LastBox().text, ReplaceQuestion(QStringLiteral("site.dat")));
        } else {
            EXPECT_EQ(Listed(mountPoint), shown);
        }
        if (c.answer == msgbox::kIdYes) {
            EXPECT_EQ(Content(elsewhere), whole);
            EXPECT_TRUE(Title().endsWith(QStringLiteral(": kept.dat ]"))) << Title().toStdString();
        }
        if (c.answer == msgbox::kIdCancel) {
            EXPECT_TRUE(Title().endsWith(QStringLiteral(": site.dat ]"))) << Title().toStdString();
            // The data is still unsaved: the next Open asks first.
            test_objects::Modal().AnswerNext(msgbox::kIdCancel);
            Route(cmd::kFileOpen);
            EXPECT_EQ(LastBox().text, Text(kSaveQuestionText) + QStringLiteral(" \"site.dat\" ?"));
        }
        if (c.change == Change::kAnotherInItsPlace) {
            EXPECT_EQ(Content(QDir(mountPoint).filePath(QStringLiteral("theirs.txt"))), "theirs");
            other.reset();
            EXPECT_EQ(Listed(mountPoint), "site.dat");
            EXPECT_EQ(Content(path), left);
        }
    }
}

// Only another drive in the folder's place is asked about: Save into the folder of a drive that
// is still there asks only about replacing the file, and a folder that is no longer there at all
// gives the system's reason.
TEST_F(SaveWithTheDriveGone, ADriveStillThereOrAFolderGoneSavesOrFailsAsBefore) {
    const QString mountPoint = Folder(QStringLiteral("stick"));
    const QString path = QDir(mountPoint).filePath(QStringLiteral("site.dat"));
    std::optional<ScopedFuseMount> stick;
    MountDrive(stick, Folder(QStringLiteral("stick-disk")), mountPoint);
    if (!stick->Mounted()) {
        GTEST_SKIP() << "no FUSE file system could be mounted (bindfs)";
    }
    WriteData(path);
    test_objects::FileDialogs().AnswerNext(path);
    Route(cmd::kFileOpen);
    files_test::EditSomething();
    const int boxesBefore = BoxesShown();
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    Route(cmd::kFileSave);
    EXPECT_EQ(BoxesShown(), boxesBefore + 1);
    EXPECT_EQ(LastBox().text, ReplaceQuestion(QStringLiteral("site.dat")));
    EXPECT_EQ(files_test::SavedByte(path), files_test::EditedByte());

    stick.reset();
    ASSERT_TRUE(QDir(mountPoint).removeRecursively());
    files_test::EditSomething();
    Route(cmd::kFileSave);
    EXPECT_EQ(LastBox().text.toStdString(), NotSavedText(path, SystemText(ENOENT)));
}

// Another stick put in the slot the file's stick was taken out of gets the same device and is
// mounted on the same folder, but it is not the file's drive: File > Save asks as for a drive that
// is gone, whether that stick holds a file of the same name or none, and writes nothing on it
// before the answer; each answer does as for a drive that is gone. The other stick's file was
// saved at another moment, as another stick's file mostly is, or with other data in the same
// moment (FAT keeps its times to two seconds). The file's own stick put back is saved on as
// before, and so is an ext4 one in another slot, which its file system's identity tells; a FAT
// one there is asked about, and No saves on it.
// FAT through FUSE and XFS have no identity of their own: the system makes it up from the device
// number, which the other stick gets too. There the folder tells the stick, where it lies below
// the stick's top and the system tells when it was made; else the file opened there does, so
// that the file changed or replaced by another program on the stick put back is asked about too.
// A birth time of 0, as some file systems report, tells nothing: the file's last change and its
// content tell the other stick's file.
TEST_F(SaveWithTheDriveGone, AnotherStickInTheSameSlotIsNotTakenForTheFilesOwn) {
    using Format = StickSlot::Format;
    enum class Next {
        kOtherWithItsOwnFile,
        kOtherSavedAtTheSameMoment,
        kOtherWithout,
        kSameBack,
        kSameInAnotherSlot
    };
    enum class Where { kTop, kBelow };
    // What another program did to the file on the stick put back.
    enum class Meanwhile { kNothing, kTouched, kReplaced };
    struct Case {
        const char* what;
        Format format;
        Next next;
        bool asks;
        int answer;
        Where where = Where::kTop;
        Meanwhile meanwhile = Meanwhile::kNothing;
        bool birthReportedAsZero = false;
    };
    const std::vector<Case> cases{
        {"ext4, another stick with its own file, Cancel", Format::kExt4, Next::kOtherWithItsOwnFile,
         true, msgbox::kIdCancel},
        {"ext4, another stick with its own file, Save As", Format::kExt4,
         Next::kOtherWithItsOwnFile, true, msgbox::kIdYes},
        {"ext4, another stick without one, saved there", Format::kExt4, Next::kOtherWithout, true,
         msgbox::kIdNo},
        {"ext4, the same stick back", Format::kExt4, Next::kSameBack, false, msgbox::kIdOk},
        {"ext4, the same stick in another slot", Format::kExt4, Next::kSameInAnotherSlot, false,
         msgbox::kIdOk},
        {"FAT, another stick with its own file, Cancel", Format::kFat, Next::kOtherWithItsOwnFile,
         true, msgbox::kIdCancel},
        {"FAT, another stick with its own file, saved there", Format::kFat,
         Next::kOtherWithItsOwnFile, true, msgbox::kIdNo},
        {"FAT, another stick with its own file saved at the same moment, Cancel", Format::kFat,
         Next::kOtherSavedAtTheSameMoment, true, msgbox::kIdCancel},
        {"FAT, another stick without one, Cancel", Format::kFat, Next::kOtherWithout, true,
         msgbox::kIdCancel},
        {"FAT, the same stick back", Format::kFat, Next::kSameBack, false, msgbox::kIdOk},
        {"FAT, the same stick in another slot, saved there", Format::kFat, Next::kSameInAnotherSlot,
         true, msgbox::kIdNo},
        {"FAT, the same stick back, its file touched by another program, Cancel", Format::kFat,
         Next::kSameBack, true, msgbox::kIdCancel, Where::kTop, Meanwhile::kTouched},
        {"FAT, the same stick back, its file replaced by another program, saved there",
         Format::kFat, Next::kSameBack, true, msgbox::kIdNo, Where::kTop, Meanwhile::kReplaced},
        {"FAT reporting a birth time of 0, another stick with its own file, Cancel", Format::kFat,
         Next::kOtherWithItsOwnFile, true, msgbox::kIdCancel, Where::kTop, Meanwhile::kNothing,
         true},
        {"XFS, another stick with its own file, Cancel", Format::kXfs, Next::kOtherWithItsOwnFile,
         true, msgbox::kIdCancel},
        {"XFS, another stick without one, saved there", Format::kXfs, Next::kOtherWithout, true,
         msgbox::kIdNo},
        {"XFS, the same stick back", Format::kXfs, Next::kSameBack, false, msgbox::kIdOk},
        {"XFS, the same stick back, its file replaced by another program, Cancel", Format::kXfs,
         Next::kSameBack, true, msgbox::kIdCancel, Where::kTop, Meanwhile::kReplaced},
        {"XFS, below the top, another stick with its own file, Save As", Format::kXfs,
         Next::kOtherWithItsOwnFile, true, msgbox::kIdYes, Where::kBelow},
        {"XFS, below the top, another stick without one, Cancel", Format::kXfs, Next::kOtherWithout,
         true, msgbox::kIdCancel, Where::kBelow},
        {"XFS, below the top, the same stick back", Format::kXfs, Next::kSameBack, false,
         msgbox::kIdOk, Where::kBelow},
        {"XFS, below the top, the same stick back, its file replaced by another program",
         Format::kXfs, Next::kSameBack, false, msgbox::kIdOk, Where::kBelow, Meanwhile::kReplaced},
        {"XFS reporting a birth time of 0, below the top, another stick with its own file, Cancel",
         Format::kXfs, Next::kOtherWithItsOwnFile, true, msgbox::kIdCancel, Where::kBelow,
         Meanwhile::kNothing, true},
        {"XFS reporting a birth time of 0, below the top, the same stick back", Format::kXfs,
         Next::kSameBack, false, msgbox::kIdOk, Where::kBelow, Meanwhile::kNothing, true},
    };
    // When the other stick's file was saved: a day before the test's own.
    constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
    const qint64 theirTime = QDateTime::currentSecsSinceEpoch() - kSecondsPerDay;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDataFile::Instance().TakeSnapshot();
        const QString name = QString::number(index++);
        app_test::SlotWithTwoSticks sticks(Folder(QStringLiteral("sticks") + name), c.format);
        if (const std::string unavailable = sticks.Unavailable(); !unavailable.empty()) {
            GTEST_SKIP() << unavailable;
        }
        std::optional<files_test::BirthReportedAsZero> birthZero;
        if (c.birthReportedAsZero) {
            birthZero.emplace();
        }
        StickSlot& slot = sticks.slot;
        const QString& mountPoint = sticks.mountPoint;
        const QString folder =
            c.where == Where::kTop ? mountPoint : QDir(mountPoint).filePath(QStringLiteral("data"));
        const QString path = QDir(folder).filePath(QStringLiteral("site.dat"));
        if (!slot.PutIn(sticks.theirs, c.format)) {
            GTEST_SKIP() << "no stick could be mounted (ext4, fusefat, xfs)";
        }
        // Their stick has the folder too, with or without a file in it.
        ASSERT_TRUE(QDir().mkpath(folder));
        const bool theirsHasOne =
            c.next == Next::kOtherWithItsOwnFile || c.next == Next::kOtherSavedAtTheSameMoment;
        const bool oursAgain = c.next == Next::kSameBack || c.next == Next::kSameInAnotherSlot;
        // Their data is other than ours.
        files_test::EditSomething();
        if (theirsHasOne) {
            WriteData(path);
            ASSERT_TRUE(StickSlot::SetModified(path, theirTime));
        }
        ASSERT_TRUE(slot.TakeOut());

        ASSERT_TRUE(slot.PutIn(sticks.ours, c.format));
        ASSERT_TRUE(QDir().mkpath(folder));
        files_test::EditSomething();
        WriteData(path);
        if (c.next == Next::kOtherSavedAtTheSameMoment) {
            ASSERT_TRUE(StickSlot::SetModified(path, theirTime));
        }
        test_objects::FileDialogs().AnswerNext(path);
        // Nothing is unsaved: Open asks nothing first.
        CDataFile::Instance().TakeSnapshot();
        const int boxesBeforeOpen = BoxesShown();
        Route(cmd::kFileOpen);
        ASSERT_EQ(BoxesShown(), boxesBeforeOpen);
        ASSERT_TRUE(Title().endsWith(QStringLiteral(": site.dat ]"))) << Title().toStdString();
        files_test::EditSomething();
        const QString reference =
            QDir(Folder(QStringLiteral("reference") + name)).filePath(QStringLiteral("site.dat"));
        WriteData(reference);
        const QByteArray whole = Content(reference);
        ASSERT_TRUE(slot.TakeOut());
        std::optional<StickSlot> anotherSlot;
        StickSlot* into = &slot;
        if (c.next == Next::kSameInAnotherSlot) {
            anotherSlot.emplace(mountPoint, QDir(sticks.folder).filePath(QStringLiteral("b.img")));
            if (!anotherSlot->Usable()) {
                GTEST_SKIP() << "no second loop device could be set up";
            }
            into = &*anotherSlot;
        }
        ASSERT_TRUE(into->PutIn(oursAgain ? sticks.ours : sticks.theirs, c.format));
        if (c.meanwhile == Meanwhile::kTouched) {
            ASSERT_TRUE(StickSlot::SetModified(path, theirTime));
        } else if (c.meanwhile == Meanwhile::kReplaced) {
            // Written whole beside it and renamed over it, as a careful program saves.
            const QString beside = QDir(folder).filePath(QStringLiteral("site.new"));
            test_objects::WriteTemporaryFile(beside, "theirs");
            ASSERT_EQ(::rename(files_test::NativePath(beside).constData(),
                               files_test::NativePath(path).constData()),
                      0);
        }

        const QByteArray left = Content(path);
        const std::string shown = Listed(folder);
        const QString elsewhere =
            QDir(Folder(QStringLiteral("elsewhere") + name)).filePath(QStringLiteral("kept.dat"));
        const bool fileThere = theirsHasOne || oursAgain;
        const int boxesBefore = BoxesShown();
        test_objects::Modal().AnswerNext(c.answer);
        if (c.answer == msgbox::kIdYes) {
            test_objects::FileDialogs().AnswerNext(elsewhere);
        }
        if (c.answer == msgbox::kIdNo && fileThere) {
            test_objects::Modal().AnswerNext(msgbox::kIdOk);
        }
        Route(cmd::kFileSave);

        ASSERT_GT(BoxesShown(), boxesBefore);
        const ShownMessageBox& first = test_objects::Modal().Shown()[boxesBefore];
        if (!c.asks) {
            EXPECT_EQ(BoxesShown(), boxesBefore + 1);
            EXPECT_EQ(first.text.toStdString(),
                      ReplaceQuestion(QStringLiteral("site.dat")).toStdString());
            EXPECT_EQ(Content(path), whole);
            continue;
        }
        EXPECT_EQ(first.text.toStdString(), DriveGoneQuestion(path).toStdString());
        EXPECT_EQ(first.style & msgbox::kButtonMask, msgbox::kYesNoCancel);
        if (c.answer == msgbox::kIdNo) {
            EXPECT_EQ(BoxesShown(), boxesBefore + (fileThere ? 2 : 1));
            EXPECT_EQ(Content(path), whole);
            test_objects::Modal().AnswerNext(msgbox::kIdOk);
            Route(cmd::kFileSave);
            EXPECT_EQ(LastBox().text, ReplaceQuestion(QStringLiteral("site.dat")));
            continue;
        }
        EXPECT_EQ(BoxesShown(), boxesBefore + 1);
        EXPECT_EQ(Listed(folder), shown);
        EXPECT_EQ(Content(path), left);
        if (c.answer == msgbox::kIdYes) {
            EXPECT_EQ(Content(elsewhere), whole);
        } else {
            EXPECT_TRUE(CDataFile::Instance().IsModified());
        }
    }
}

}  // namespace
