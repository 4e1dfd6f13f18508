#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "BirthReportedAsZero.h"
#include "KeptCopyFixture.h"
#include "platform/SettingsStore.h"

// The records of the copies a save kept beside files it could not finish writing into: which
// file and which copy the program takes for the ones it left, after the user removed, replaced,
// copied or changed them, or after a file system gave their numbers to other files.
namespace files_test {
namespace {

using KeptCopyRecord = SavedFileOwner;

// How often the device number of a stick taken out is asked for again, and how long another
// mount that holds it meanwhile is waited for each time.
constexpr int kDeviceAttempts = 500;
constexpr auto kDeviceWait = std::chrono::milliseconds(10);

// The stick on the folder is taken out and another, empty one put in its place with the device
// number the first one had, as a stick put in the same slot gets it. The system gives a new file
// system the lowest free number: a lower one freed meanwhile is held by a stick of its own, on a
// folder under the holders' folder, until the wanted one is given. False where another mount
// kept the number all the while.
bool PutAnotherStickIn(ScopedSmallDisk& disk, const QString& folder, const QDir& holders) {
    const dev_t wanted = StatusOf(folder).st_dev;
    std::vector<std::unique_ptr<ScopedSmallDisk>> held;
    for (int attempt = 0; attempt < kDeviceAttempts; ++attempt) {
        if (!disk.TakeOut() || !disk.PutAnotherIn(kRoomyDisk)) {
            return false;
        }
        const dev_t given = StatusOf(folder).st_dev;
        if (given == wanted) {
            return true;
        }
        if (given > wanted) {
            std::this_thread::sleep_for(kDeviceWait);
            continue;
        }
        const QString holder = holders.filePath(QString::number(held.size()));
        if (!disk.TakeOut() || !QDir(holder).mkpath(QStringLiteral("."))) {
            return false;
        }
        held.push_back(std::make_unique<ScopedSmallDisk>(holder, kPage));
    }
    return false;
}

// Copies the file with "cp -p" to the path, and again while the copy gets a lower inode number
// than the one asked for: tmpfs numbers its files in the order they are made. False when it gave
// a higher one.
bool CopiedWithNumber(const QString& from, const QString& to, ino_t number) {
    while (RunQuietly(QStringLiteral("cp"), {QStringLiteral("-p"), from, to})) {
        const ino_t given = StatusOf(to).st_ino;
        if (given == number) {
            return true;
        }
        if (given > number || !QFile::remove(to)) {
            return false;
        }
    }
    return false;
}

// Whether the file at the path has everything of the file of the status that "cp -p" and the
// numbers of a fresh stick in the same slot carry: the device, the inode, the size and the
// modification time.
bool CarriesAllButItsBirth(const QString& path, const struct stat& then) {
    const struct stat now = StatusOf(path);
    return now.st_dev == then.st_dev && now.st_ino == then.st_ino && now.st_size == then.st_size &&
           now.st_mtim.tv_sec == then.st_mtim.tv_sec && now.st_mtim.tv_nsec == then.st_mtim.tv_nsec;
}

// The user removes a file that a failed write left incomplete, and keeps its copy; or puts a data
// file of their own in its place; or puts other content into it where it is ("cp backup.dat
// X.dat": the same inode); or renames it and puts a copy of it back under its name ("mv X.dat
// Y.dat; cp -p Y.dat X.dat": the same name, size, time and content), also on file systems that
// know files only by name: one that shows the change times of the disk under it, and one that
// makes them up from the modification times, and one that reports a birth time of 0 for every
// file, which is none; or copies it and its copy with "cp -p" onto another
// stick that comes in the slot of the first one, where they have the same device and inode
// numbers besides. The file now is another file: a save of it that fails gives the system's
// reason only, and no save of it, failed or not, touches the copy, nor writes into the user's
// file.
TEST_F(KeptCopyRecord, ACopyWhoseFileWasRemovedIsNotNamedAndStaysAsItIs) {
    enum class Change {
        kRemoved,
        kReplaced,
        kRewrittenInPlace,
        kRenamedAndCopiedBack,
        kCopiedOntoAnotherStick
    };
    struct Case {
        Change change;
        // The FUSE file system that shows the test's small disk, with its arguments before the
        // disk's folder and the folder shown; none where the folder is the disk itself.
        QString program;
        QStringList options;
        bool birthReportedAsZero = false;
    };
    const QStringList allowOthers{QStringLiteral("-o"), QStringLiteral("allow_other")};
    const std::vector<Case> cases{
        {Change::kRemoved, {}, {}},
        {Change::kReplaced, {}, {}},
        {Change::kRewrittenInPlace, {}, {}},
        {Change::kRenamedAndCopiedBack, {}, {}},
        {Change::kRenamedAndCopiedBack, QStringLiteral("unionfs"), allowOthers},
        {Change::kRenamedAndCopiedBack, QStringLiteral("bindfs"),
         allowOthers + QStringList{QStringLiteral("--ctime-from-mtime")}},
        {Change::kRenamedAndCopiedBack, QStringLiteral("bindfs"), allowOthers, true},
        {Change::kCopiedOntoAnotherStick, {}, {}},
    };
    constexpr std::array<const char*, 5> kChanges{
        "removed", "a user's file in its place", "other content put into it",
        "renamed and copied back", "copied onto another stick in the same slot"};
    int index = 0;
    for (const Case& c : cases) {
        for (const Outcome outcome : {Outcome::kSaved, Outcome::kNoRoom, Outcome::kReadOnly}) {
            SCOPED_TRACE(std::string(kChanges.at(static_cast<std::size_t>(c.change))) + ", " +
                         (c.program.isEmpty() ? "on the disk" : c.program.toStdString()) +
                         (c.birthReportedAsZero ? " reporting a birth time of 0" : "") +
                         ", outcome " + std::to_string(static_cast<int>(outcome)));
            std::optional<BirthReportedAsZero> birthZero;
            if (c.birthReportedAsZero) {
                birthZero.emplace();
            }
            const QString name = QString::number(index++);
            const QDir folder = SharedFolder(QStringLiteral("removed") + name);
            const QString diskFolder =
                c.program.isEmpty() ? folder.path()
                                    : SharedFolder(QStringLiteral("removed-disk") + name).path();
            ScopedSmallDisk disk(diskFolder, kRoomyDisk);
            if (!disk.Mounted()) {
                GTEST_SKIP() << "no file system of its own could be mounted";
            }
            std::optional<ScopedFuseMount> shown;
            if (!c.program.isEmpty()) {
                const QString branch =
                    diskFolder +
                    (c.program == QStringLiteral("unionfs") ? QStringLiteral("=RW") : QString());
                shown.emplace(folder.path(), c.program,
                              c.options + QStringList{branch, folder.path()});
                if (!shown->Mounted()) {
                    GTEST_SKIP() << "no file system that knows files only by name could be "
                                    "mounted ("
                                 << c.program.toStdString() << ")";
                }
            }
            const QString path = folder.filePath(QStringLiteral("X.dat"));
            const QString other = folder.filePath(QStringLiteral("other"));
            const QString copy = folder.filePath(QStringLiteral("X.kept-copy.dat"));
            const QString backup = PathOf(QStringLiteral("backup%1.dat").arg(index));
            WriteData(backup);
            ASSERT_NO_FATAL_FAILURE(LeaveIncomplete(disk, diskFolder, path, copy));
            const Bytes kept = ReadBytes(copy);
            ASSERT_TRUE(disk.Resize(kRoomyDisk));
            switch (c.change) {
                case Change::kRemoved:
                    ASSERT_TRUE(QFile::remove(path) && QFile::remove(other));
                    break;
                case Change::kReplaced:
                    ASSERT_TRUE(QFile::remove(path) && QFile::remove(other));
                    ASSERT_TRUE(QFile::copy(copy, path));
                    break;
                case Change::kRewrittenInPlace: {
                    const ino_t inode = StatusOf(path).st_ino;
                    QFile file(path);
                    const Bytes content = ReadBytes(backup);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    ASSERT_EQ(file.write(reinterpret_cast<const char*>(content.data()),
                                         static_cast<qint64>(content.size())),
                              static_cast<qint64>(content.size()));
                    file.close();
                    ASSERT_EQ(StatusOf(path).st_ino, inode);
                    break;
                }
                case Change::kRenamedAndCopiedBack: {
                    const QString renamed = folder.filePath(QStringLiteral("Y.dat"));
                    ASSERT_TRUE(QFile::rename(path, renamed));
                    ASSERT_TRUE(
                        RunQuietly(QStringLiteral("cp"), {QStringLiteral("-p"), renamed, path}));
                    break;
                }
                case Change::kCopiedOntoAnotherStick: {
                    const struct stat fileThen = StatusOf(path);
                    const struct stat copyThen = StatusOf(copy);
                    const QDir away = SharedFolder(QStringLiteral("away") + name);
                    for (const QString& file : {path, copy}) {
                        ASSERT_TRUE(RunQuietly(QStringLiteral("cp"),
                                               {QStringLiteral("-p"), file, away.path()}));
                    }
                    if (!PutAnotherStickIn(disk, diskFolder,
                                           SharedFolder(QStringLiteral("holders") + name))) {
                        GTEST_SKIP() << "another mount kept the first stick's device number";
                    }
                    // Made in the order the first stick's were, so they get its numbers.
                    ASSERT_TRUE(CopiedWithNumber(away.filePath(QStringLiteral("X.dat")), path,
                                                 fileThen.st_ino));
                    ASSERT_TRUE(CopiedWithNumber(away.filePath(QStringLiteral("X.kept-copy.dat")),
                                                 copy, copyThen.st_ino));
                    ASSERT_TRUE(CarriesAllButItsBirth(path, fileThen));
                    ASSERT_TRUE(CarriesAllButItsBirth(copy, copyThen));
                    break;
                }
            }
            const Bytes users = ReadBytes(path);

            PrepareFor(outcome, disk, diskFolder);
            EditSomething();
            const int errorsBefore = ErrorBoxes();
            SaveOver(Command::kSaveAs, path, outcome == Outcome::kSaved);
            if (outcome == Outcome::kSaved) {
                EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
            } else {
                EXPECT_EQ(
                    LastBoxText().toStdString(),
                    NotSavedText(path, SystemText(outcome == Outcome::kNoRoom ? ENOSPC : EROFS)));
                EXPECT_EQ(ReadBytes(path), users);
            }
            EXPECT_EQ(ReadBytes(copy), kept);
        }
    }
}

// Turns every record of a kept copy into the layout an earlier version of the program wrote: each
// of the file and the copy without the two fields of the time the system gave it.
void AsAnEarlierVersionWroteThem() {
    const QString group = QStringLiteral("KeptCopies");
    constexpr qsizetype kStampFields = 9;
    constexpr qsizetype kOwnTimeField = 6;
    SettingsStore store;
    for (const QString& key : store.Keys(group)) {
        QStringList fields = store.ReadString(key, QString(), group).split(' ');
        ASSERT_EQ(fields.size(), 2 * kStampFields);
        fields.remove(kStampFields + kOwnTimeField, 2);
        fields.remove(kOwnTimeField, 2);
        store.WriteString(key, fields.join(' '), group);
    }
}

// A copy whose record an earlier version of the program wrote, before records held the time the
// system gives a file itself, is left to the user: a save of its file that fails names no copy,
// and one that succeeds leaves the copy as it is.
TEST_F(KeptCopyRecord, ACopyAnEarlierVersionRecordedIsTheUsers) {
    const QDir folder = SharedFolder(QStringLiteral("earlier"));
    ScopedSmallDisk disk(folder.path(), kRoomyDisk);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no file system of its own could be mounted";
    }
    const QString path = folder.filePath(QStringLiteral("X.dat"));
    const QString copy = folder.filePath(QStringLiteral("X.kept-copy.dat"));
    ASSERT_NO_FATAL_FAILURE(LeaveIncomplete(disk, folder.path(), path, copy));
    const Bytes kept = ReadBytes(copy);
    AsAnEarlierVersionWroteThem();

    PrepareFor(Outcome::kNoRoom, disk, folder.path());
    EditSomething();
    SaveOver(Command::kSave, path);
    EXPECT_EQ(LastBoxText().toStdString(), NotSavedText(path, NoSpaceText()));
    PrepareFor(Outcome::kSaved, disk, folder.path());
    EditSomething();
    const int errorsBefore = ErrorBoxes();
    SaveOver(Command::kSave, path);
    EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
    EXPECT_EQ(ReadBytes(copy), kept);
}

// The user changes the data of the kept copy and saves it under the copy's own name: it is the
// user's file now. The next save of the incomplete file then succeeds, fails while written into,
// fails for lack of room or on a read-only disk: the user's file stays as they saved it, a new copy
// takes the next free name, and no message calls the user's file the data of an earlier save.
TEST_F(KeptCopyRecord, ACopyTheUserSavedUnderItsOwnNameIsTheirs) {
    enum class Ending { kSaved, kWrittenIntoFails, kNoRoom, kReadOnly };
    int index = 0;
    for (const Ending ending :
         {Ending::kSaved, Ending::kWrittenIntoFails, Ending::kNoRoom, Ending::kReadOnly}) {
        SCOPED_TRACE("ending " + std::to_string(static_cast<int>(ending)));
        const QDir folder = SharedFolder(QStringLiteral("edited%1").arg(index++));
        ScopedSmallDisk disk(folder.path(), kRoomyDisk);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "no file system of its own could be mounted";
        }
        const QString path = folder.filePath(QStringLiteral("site.dat"));
        const QString copy = folder.filePath(QStringLiteral("site.kept-copy.dat"));
        ASSERT_NO_FATAL_FAILURE(LeaveIncomplete(disk, folder.path(), path, copy));
        ASSERT_TRUE(disk.Resize(kRoomyDisk));
        EditSomething();
        SaveOver(Command::kSave, copy);
        ASSERT_EQ(SavedByte(copy), EditedByte());
        const Bytes users = ReadBytes(copy);
        const Bytes file = ReadBytes(path);

        switch (ending) {
            case Ending::kSaved:
                break;
            case Ending::kWrittenIntoFails:
                RoomForACopyOnly(disk, folder.path());
                break;
            case Ending::kNoRoom:
                PrepareFor(Outcome::kNoRoom, disk, folder.path());
                break;
            case Ending::kReadOnly:
                PrepareFor(Outcome::kReadOnly, disk, folder.path());
                break;
        }
        EditSomething();
        const std::uint8_t changed = EditedByte();
        const int errorsBefore = ErrorBoxes();
        SaveOver(Command::kSave, path);
        switch (ending) {
            case Ending::kSaved:
                EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
                EXPECT_EQ(SavedByte(path), changed);
                break;
            case Ending::kWrittenIntoFails: {
                const QString next = folder.filePath(QStringLiteral("site.kept-copy-2.dat"));
                EXPECT_EQ(LastBoxText().toStdString(),
                          NotSavedText(path, NoSpaceText(),
                                       Filled(Text(kNewDataKeptText), {path, next})));
                EXPECT_EQ(SavedByte(next), changed);
                break;
            }
            case Ending::kNoRoom:
            case Ending::kReadOnly:
                EXPECT_EQ(
                    LastBoxText().toStdString(),
                    NotSavedText(path, SystemText(ending == Ending::kNoRoom ? ENOSPC : EROFS)));
                EXPECT_EQ(ReadBytes(path), file);
                break;
        }
        EXPECT_EQ(ReadBytes(copy), users);
    }
}

// The files of a folder on a file system that numbers them as their names are looked up, so
// that the numbers change when it is mounted again (unionfs-fuse here; fusefat does the same).
class RenumberingDisk {
public:
    RenumberingDisk(const QDir& backing, const QDir& folder)
        : disk_(backing.path(), kRoomyDisk),
          mount_(folder.path(), QStringLiteral("unionfs"),
                 {QStringLiteral("-o"), QStringLiteral("allow_other"),
                  backing.path() + QStringLiteral("=RW"), folder.path()}),
          backing_(backing.path()) {}
    bool Mounted() const { return disk_.Mounted() && mount_.Mounted(); }
    ScopedSmallDisk& Disk() { return disk_; }
    const QString& Backing() const { return backing_; }
    // Mounts the file system again and looks the names up in the order that gives each path the
    // number it asks for, the other files filling the numbers between; false when the system
    // gave other numbers, or another device where the device must be the same.
    bool RemountGiving(const std::vector<std::pair<QString, struct stat>>& wanted,
                       QStringList fillers, bool sameDevice) {
        if (!mount_.Remount()) {
            return false;
        }
        ino_t highest = 0;
        for (const auto& [path, status] : wanted) {
            highest = std::max(highest, status.st_ino);
        }
        for (ino_t number = kFirstNumber; number <= highest; ++number) {
            const auto asked = std::find_if(wanted.begin(), wanted.end(), [number](const auto& w) {
                return w.second.st_ino == number;
            });
            if (asked != wanted.end()) {
                StatusOf(asked->first);
            } else if (!fillers.isEmpty()) {
                StatusOf(fillers.takeFirst());
            }
        }
        return std::all_of(wanted.begin(), wanted.end(), [sameDevice](const auto& w) {
            const struct stat now = StatusOf(w.first);
            return now.st_ino == w.second.st_ino && (!sameDevice || now.st_dev == w.second.st_dev);
        });
    }

private:
    // The number the first name looked up gets; the root folder has 1.
    static constexpr ino_t kFirstNumber = 2;

    ScopedSmallDisk disk_;
    ScopedFuseMount mount_;
    QString backing_;
};

// A file, written into for its second name, is left incomplete by a save that failed, and its
// copy holds the data. Beside it the user makes another file that looks the same to the system:
// a backup ("cp -p", the same size, time and content), or another file of the same size and
// time (as this model's one size and a FAT stick's two-second times give). The file system is
// mounted again, and the other file now has the number the incomplete file had, the copy its own
// number again. Saving the other file then succeeds, fails for lack of room, fails on a read-only
// disk, or fails while written into: the incomplete file and its copy stay as they were, and no
// message takes the other file for the incomplete one. The incomplete file, at its own path, is
// still known as such.
TEST_F(KeptCopyRecord, AnotherFileGivenTheIncompleteFilesNumberNeverTakesItsCopy) {
    constexpr int kRemountAttempts = 100;
    enum class Other { kBackup, kSameSizeAndTime };
    enum class Ending { kSaved, kNoRoom, kReadOnly, kWrittenIntoFails };
    int index = 0;
    for (const Other other : {Other::kBackup, Other::kSameSizeAndTime}) {
        for (const Ending ending :
             {Ending::kSaved, Ending::kNoRoom, Ending::kReadOnly, Ending::kWrittenIntoFails}) {
            SCOPED_TRACE(std::string(other == Other::kBackup ? "a backup" : "another file") +
                         ", ending " + std::to_string(static_cast<int>(ending)));
            const QString name = QString::number(index++);
            const QDir folder = SharedFolder(QStringLiteral("renumbered") + name);
            RenumberingDisk disk(SharedFolder(QStringLiteral("renumbered-backing") + name), folder);
            if (!disk.Mounted()) {
                GTEST_SKIP() << "no file system that numbers files as they are looked up could "
                                "be mounted (unionfs-fuse)";
            }
            const QString file = folder.filePath(QStringLiteral("f.dat"));
            const QString copy = folder.filePath(QStringLiteral("f.kept-copy.dat"));
            const QString look = folder.filePath(QStringLiteral("b.dat"));
            test_objects::WriteTemporaryFile(file, "old");
            HardLink(file, folder.filePath(QStringLiteral("f-other")));
            RoomForACopyOnly(disk.Disk(), disk.Backing());
            EditSomething();
            SaveOver(Command::kSave, file);
            ASSERT_EQ(
                LastBoxText().toStdString(),
                NotSavedText(file, NoSpaceText(), Filled(Text(kNewDataKeptText), {file, copy})));
            const std::vector<std::pair<QString, struct stat>> wanted{{look, StatusOf(file)},
                                                                      {copy, StatusOf(copy)}};
            ASSERT_TRUE(disk.Disk().Resize(kRoomyDisk));
            if (other == Other::kBackup) {
                ASSERT_TRUE(RunQuietly(QStringLiteral("cp"), {QStringLiteral("-p"), file, look}));
            } else {
                test_objects::WriteTemporaryFile(
                    look, std::string(static_cast<std::size_t>(QFileInfo(file).size()), 'z'));
                ASSERT_TRUE(
                    RunQuietly(QStringLiteral("touch"), {QStringLiteral("-r"), file, look}));
            }
            HardLink(look, folder.filePath(QStringLiteral("b-other")));
            const Bytes fileBytes = ReadBytes(file);
            const Bytes copyBytes = ReadBytes(copy);
            const Bytes lookBytes = ReadBytes(look);
            // The device number is the lowest free one, so another mount made meanwhile on a busy
            // machine can take it; mounting again gives it back once that mount has gone. Should
            // it stay taken, the numbers alone are given again.
            const QStringList fillers{file, folder.filePath(QStringLiteral("f-other")),
                                      folder.filePath(QStringLiteral("b-other"))};
            bool renumbered = false;
            for (int attempt = 0; attempt < kRemountAttempts && !renumbered; ++attempt) {
                renumbered = disk.RemountGiving(wanted, fillers, true);
            }
            if (!renumbered) {
                std::cerr << "another mount kept the device number; only the numbers are alike\n";
                renumbered = disk.RemountGiving(wanted, fillers, false);
            }
            ASSERT_TRUE(renumbered) << "the file system did not give the numbers again";
            const bool sameDevice = StatusOf(look).st_dev == wanted.front().second.st_dev;

            if (ending == Ending::kReadOnly) {
                ASSERT_TRUE(disk.Disk().MakeReadOnly());
            } else if (ending == Ending::kNoRoom) {
                PrepareFor(Outcome::kNoRoom, disk.Disk(), disk.Backing());
            } else if (ending == Ending::kWrittenIntoFails) {
                RoomForACopyOnly(disk.Disk(), disk.Backing());
            }
            EditSomething();
            const std::uint8_t changed = EditedByte();
            const int errorsBefore = ErrorBoxes();
            if (!sameDevice) {
                // On another device the folder seems to lie on another drive: the user saves
                // into it all the same.
                test_objects::Modal().AnswerNext(msgbox::kIdNo);
            }
            SaveOver(Command::kSave, look);
            switch (ending) {
                case Ending::kSaved:
                    EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
                    EXPECT_EQ(SavedByte(look), changed);
                    break;
                case Ending::kNoRoom:
                case Ending::kReadOnly:
                    EXPECT_EQ(
                        LastBoxText().toStdString(),
                        NotSavedText(look, SystemText(ending == Ending::kNoRoom ? ENOSPC : EROFS)));
                    EXPECT_EQ(ReadBytes(look), lookBytes);
                    break;
                case Ending::kWrittenIntoFails: {
                    const QString own = folder.filePath(QStringLiteral("b.kept-copy.dat"));
                    EXPECT_EQ(LastBoxText().toStdString(),
                              NotSavedText(look, NoSpaceText(),
                                           Filled(Text(kNewDataKeptText), {look, own})));
                    EXPECT_EQ(SavedByte(own), changed);
                    break;
                }
            }
            EXPECT_EQ(ReadBytes(file), fileBytes);
            EXPECT_EQ(ReadBytes(copy), copyBytes);

            // The incomplete file is known at its path: with no room for the new data, the
            // message names its copy, which stays.
            PrepareFor(Outcome::kNoRoom, disk.Disk(), disk.Backing());
            EditSomething();
            SaveOver(Command::kSave, file);
            EXPECT_EQ(LastBoxText().toStdString(),
                      NotSavedText(file, NoSpaceText(),
                                   Filled(Text(kStillIncompleteText), {file, copy})));
            EXPECT_EQ(ReadBytes(copy), copyBytes);
        }
    }
}

}  // namespace
}  // namespace files_test
