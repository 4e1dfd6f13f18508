#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "SavedFileFixture.h"
#include "platform/SettingsStore.h"

// The copy a save keeps beside a file it could not finish writing into: which file the program
// takes for its own copy, what the messages say of it, and that it opens.
namespace files_test {
namespace {

// "... may now be incomplete. The new data is complete in ..." and "... is still incomplete from
// an earlier save that failed. The data of that save is complete in ...".
constexpr int kNewDataKeptText = 10026210;
constexpr int kStillIncompleteText = 10026214;

qint64 UsedPages(const QString& folder) {
    struct statvfs disk {};
    EXPECT_EQ(::statvfs(NativePath(folder).constData(), &disk), 0);
    return static_cast<qint64>((disk.f_blocks - disk.f_bfree) * disk.f_frsize) / kPage;
}

qint64 DataPages() {
    return (kDataFileBytes + kPage - 1) / kPage;
}

// Opens the file with File > Open, as the user does, and gives the byte the tests edit as it
// came from the file; none when the file does not open.
std::optional<std::uint8_t> OpenedByte(const QString& path) {
    test_objects::Modal().AnswerNext(msgbox::kIdNo);
    test_objects::FileDialogs().AnswerNext(path);
    if (DataFile().Open(nullptr) != CDataFile::kResultOk) {
        return std::nullopt;
    }
    return CMemory::Instance().AsRead().main[kSomeMainByte];
}

void HardLink(const QString& from, const QString& to) {
    ASSERT_EQ(::link(NativePath(from).constData(), NativePath(to).constData()), 0);
}

// How the next save ends, and the disk made ready for it.
enum class Outcome { kSaved, kNoRoom, kReadOnly };

void PrepareFor(Outcome outcome, ScopedSmallDisk& disk, const QString& folder) {
    switch (outcome) {
        case Outcome::kSaved:
            ASSERT_TRUE(disk.Resize(kRoomyDisk));
            break;
        case Outcome::kNoRoom:
            // Not even half a data file fits beside what is there.
            ASSERT_TRUE(disk.Resize((UsedPages(folder) + 2) * kPage));
            break;
        case Outcome::kReadOnly:
            ASSERT_TRUE(disk.MakeReadOnly());
            break;
    }
}

// A folder of the test holds a file and its other names: a second hard name, or a link of the
// data extension to a file named without it.
struct Layout {
    const char* what;
    const char* file;
    // The name the save goes through, and how it leads to the file: the file's own name, a
    // second hard name, or a symbolic link.
    const char* through;
    enum { kSame, kHardLink, kSymbolicLink } kind;
    // A second hard name besides, so that the file is written into and may become incomplete.
    bool linked;
    // The copy the program keeps of it, and the name it takes when a user's file has that one.
    const char* copy;
    const char* numberedCopy;
};

// What the folder holds besides, who saves, and how the save ends.
struct Situation {
    const Layout* layout;
    // A data file of the user's own that has the name of the kept copy.
    bool usersFile;
    // Left incomplete by a save that failed while writing into it.
    bool incomplete;
    uid_t saver;
    Outcome outcome;
};

std::string Described(const Situation& s) {
    return std::string(s.layout->what) + (s.usersFile ? ", a user's file of the copy's name" : "") +
           (s.incomplete ? ", left incomplete" : ", whole") +
           (s.saver == kRoot ? ", by the super-user" : ", by its owner") + ", outcome " +
           std::to_string(static_cast<int>(s.outcome));
}

class KeptCopy : public SavedFileOwner {
protected:
    static void SaveAsBy(uid_t saver, const QString& path, bool saves) {
        SaveOverBy(saver, kMembersOwnGroup, Command::kSaveAs, path, saves);
    }

    // Lays the folder out, saves, and checks what became of every file and what the box said.
    static void SaveIn(const QDir& folder, const Situation& s) {
        const Layout& layout = *s.layout;
        const QString file = folder.filePath(QString::fromLatin1(layout.file));
        const QString through = folder.filePath(QString::fromLatin1(layout.through));
        const QString users = folder.filePath(QString::fromLatin1(layout.copy));
        const QString own =
            folder.filePath(QString::fromLatin1(s.usersFile ? layout.numberedCopy : layout.copy));
        // Room for the user's file, the small incomplete file, a whole copy of the new data and
        // half of the file: the write into the file fails half-way.
        ScopedSmallDisk disk(
            folder.path(),
            s.incomplete
                ? ((s.usersFile ? DataPages() : 0) + 1 + DataPages() + DataPages() / 2) * kPage
                : kRoomyDisk);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "no file system of its own could be mounted";
        }
        const Identity owners{kGroupMember, kMembersOwnGroup, 0640};
        if (s.incomplete) {
            test_objects::WriteTemporaryFile(file, "old");
        } else {
            WriteData(file);
        }
        GiveIdentity(file, owners);
        if (layout.linked) {
            HardLink(file, folder.filePath(QStringLiteral("other")));
        }
        if (layout.kind == Layout::kHardLink) {
            HardLink(file, through);
        } else if (layout.kind == Layout::kSymbolicLink) {
            ASSERT_TRUE(QFile::link(QString::fromLatin1(layout.file), through));
        }
        if (s.usersFile) {
            EditSomething();
            WriteData(users);
            GiveIdentity(users, owners);
        }
        std::optional<std::uint8_t> earlier;
        if (s.incomplete) {
            // Made incomplete through its first name.
            const QString first = layout.kind == Layout::kSymbolicLink ? through : file;
            EditSomething();
            earlier = EditedByte();
            SaveAsBy(s.saver, first, false);
            ASSERT_EQ(
                LastBoxText().toStdString(),
                NotSavedText(first, NoSpaceText(), Filled(Text(kNewDataKeptText), {file, own})));
        }
        const Bytes usersBytes = s.usersFile ? ReadBytes(users) : Bytes{};
        const Bytes fileBytes = ReadBytes(file);
        QStringList expected = FilesIn(folder);

        PrepareFor(s.outcome, disk, folder.path());
        EditSomething();
        const std::uint8_t changed = EditedByte();
        const int errorsBefore = ErrorBoxes();
        SaveAsBy(s.saver, through, s.outcome == Outcome::kSaved);

        if (s.usersFile) {
            EXPECT_EQ(ReadBytes(users), usersBytes);
        }
        if (s.outcome == Outcome::kSaved) {
            EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
            EXPECT_EQ(SavedByte(through), changed);
            // The program's copy goes with the incomplete file; nothing else does.
            expected.removeOne(own.section('/', -1));
            EXPECT_EQ(FilesIn(folder).join(" ").toStdString(), expected.join(" ").toStdString());
            return;
        }
        // The message names the file by the name saved, a link followed to its end.
        const QString named = layout.kind == Layout::kSymbolicLink ? file : through;
        const QString still =
            s.incomplete ? Filled(Text(kStillIncompleteText), {named, own}) : QString();
        EXPECT_EQ(LastBoxText().toStdString(),
                  NotSavedText(through, SystemText(s.outcome == Outcome::kNoRoom ? ENOSPC : EROFS),
                               still));
        EXPECT_EQ(FilesIn(folder).join(" ").toStdString(), expected.join(" ").toStdString());
        if (!s.incomplete) {
            EXPECT_EQ(ReadBytes(file), fileBytes);
        } else {
            EXPECT_EQ(OpenedByte(own), earlier);
        }
    }
};

// The folder holds a file, its other names, and perhaps a data file of the user's own that has
// the name of a kept copy. The file is whole, or was left incomplete by a save that failed while
// writing into it. Save As by the super-user or by the file's owner, through one of the names,
// then succeeds, fails for lack of room, or fails on a read-only file system. The user's file is
// never touched; the message names the incomplete file, and the copy with the data, only when
// the file is incomplete; a successful save removes only the program's own copy; and the
// program's copy opens with File > Open.
TEST_F(KeptCopy, OnlyTheProgramsOwnCopyIsTouchedAndNamedAndItOpens) {
    const std::vector<Layout> layouts{
        {"a file of one name", "X.dat", "X.dat", Layout::kSame, false, "X.kept-copy.dat",
         "X.kept-copy-2.dat"},
        {"a file of two names, saved through the first", "X.dat", "X.dat", Layout::kSame, true,
         "X.kept-copy.dat", "X.kept-copy-2.dat"},
        {"a file of two names, saved through the second", "X.dat", "X2.dat", Layout::kHardLink,
         true, "X.kept-copy.dat", "X.kept-copy-2.dat"},
        {"a file without extension, saved through a link", "Yfile", "Y.dat", Layout::kSymbolicLink,
         true, "Yfile.kept-copy.dat", "Yfile.kept-copy-2.dat"},
    };
    std::vector<Situation> situations;
    for (const Layout& layout : layouts) {
        for (const bool usersFile : {false, true}) {
            for (const bool incomplete : {false, true}) {
                for (const uid_t saver : {kRoot, kGroupMember}) {
                    for (const Outcome outcome :
                         {Outcome::kSaved, Outcome::kNoRoom, Outcome::kReadOnly}) {
                        if (!incomplete || layout.linked) {
                            situations.push_back({&layout, usersFile, incomplete, saver, outcome});
                        }
                    }
                }
            }
        }
    }
    int index = 0;
    for (const Situation& s : situations) {
        SCOPED_TRACE(Described(s));
        SaveIn(SharedFolder(QStringLiteral("case%1").arg(index++)), s);
    }
}

// Gives the disk room for a whole copy of the new data beside what is there, and for two pages
// more: a write into a small file then fails half-way, and the copy is kept.
void RoomForACopyOnly(ScopedSmallDisk& disk, const QString& folder) {
    ASSERT_TRUE(disk.Resize((UsedPages(folder) + DataPages() + 2) * kPage));
}

// Leaves the file at the path, made with a second name "other" beside it, incomplete: a save that
// writes into it fails for lack of room on the disk, and the copy holds the data of that save.
void LeaveIncomplete(ScopedSmallDisk& disk, const QString& diskFolder, const QString& path,
                     const QString& copy) {
    test_objects::WriteTemporaryFile(path, "old");
    HardLink(path, QFileInfo(path).dir().filePath(QStringLiteral("other")));
    RoomForACopyOnly(disk, diskFolder);
    EditSomething();
    SaveOver(Command::kSave, path);
    ASSERT_EQ(LastBoxText().toStdString(),
              NotSavedText(path, NoSpaceText(), Filled(Text(kNewDataKeptText), {path, copy})));
}

// Two files whose names begin alike and reach the file system's limit of 255 bytes, each with a
// second name, fail to be written into in turn: each keeps a copy of its own, named as long as
// the limit lets with the data extension, and each copy opens with its own data. A second failed
// write into the first file (its copy open in another program, so that replacing the copy frees
// no room) replaces its own copy and leaves the other file's alone.
TEST_F(KeptCopy, TwoLongNamesThatBeginAlikeNeverShareACopy) {
    const QDir folder = SharedFolder(QStringLiteral("long"));
    ScopedSmallDisk disk(folder.path(), kRoomyDisk);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no file system of its own could be mounted";
    }
    // 83 Japanese letters of three bytes each, one letter more and ".dat": 255 bytes.
    const QString common(83, QChar(0x306E));
    const std::vector<QString> names{common + QStringLiteral("A1.dat"),
                                     common + QStringLiteral("B1.dat")};
    ASSERT_EQ(NativePath(names[0]).size(), 255);
    std::vector<QString> copies;
    std::vector<std::uint8_t> data;
    const auto failToWriteInto = [&](const QString& path) {
        RoomForACopyOnly(disk, folder.path());
        const QStringList before = FilesIn(folder);
        EditSomething();
        data.push_back(EditedByte());
        SaveOver(Command::kSave, path);
        QStringList kept = FilesIn(folder);
        for (const QString& name : before) {
            kept.removeOne(name);
        }
        return kept;
    };
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        test_objects::WriteTemporaryFile(path, "old");
        HardLink(path, folder.filePath(QStringLiteral("other") + name.right(6)));
        const QStringList kept = failToWriteInto(path);
        ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
        copies.push_back(folder.filePath(kept.front()));
        EXPECT_LE(NativePath(kept.front()).size(), 255);
        EXPECT_TRUE(kept.front().startsWith(common.left(40)) &&
                    kept.front().endsWith(QStringLiteral(".kept-copy.dat")))
            << kept.front().toStdString();
        EXPECT_EQ(LastBoxText().toStdString(),
                  NotSavedText(path, NoSpaceText(),
                               Filled(Text(kNewDataKeptText), {path, copies.back()})));
    }
    ASSERT_NE(copies[0], copies[1]);
    EXPECT_EQ(OpenedByte(copies[0]), data[0]);
    EXPECT_EQ(OpenedByte(copies[1]), data[1]);

    // The first file's own copy takes the data of its next failed write.
    const QString first = folder.filePath(names[0]);
    QFile opened(copies[0]);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(failToWriteInto(first), QStringList());
    opened.close();
    EXPECT_EQ(
        LastBoxText().toStdString(),
        NotSavedText(first, NoSpaceText(), Filled(Text(kNewDataKeptText), {first, copies[0]})));
    EXPECT_EQ(OpenedByte(copies[0]), data[2]);
    EXPECT_EQ(OpenedByte(copies[1]), data[1]);
}

// The file bound onto itself for the life of the object: the system then renames nothing over it
// and removes it under no name, as a full NTFS stick refuses to rename a new copy over an
// earlier one.
class ScopedPinnedFile {
public:
    explicit ScopedPinnedFile(const QString& path) : path_(NativePath(path)) {
        pinned_ = ::mount(path_.constData(), path_.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~ScopedPinnedFile() {
        if (pinned_) {
            EXPECT_EQ(::umount2(path_.constData(), MNT_DETACH), 0);
        }
    }
    ScopedPinnedFile(const ScopedPinnedFile&) = delete;
    ScopedPinnedFile& operator=(const ScopedPinnedFile&) = delete;
    bool Pinned() const { return pinned_; }

private:
    QByteArray path_;
    bool pinned_ = false;
};

// A file, written into for its second name, was left incomplete by a failed save, and its copy
// holds that save's data. The copy cannot be replaced when the next save of the file fails too.
// The new data then takes the next free copy name: the message names that file, and it opens with
// the data of the save. Where every other copy name is a file of the user's, no copy can be made:
// the new data goes straight into the incomplete file, in the room the unnamed copy leaves, and
// makes it whole. No data is ever left under a name that File > Open does not list, the user's
// files stay as they were, and the earlier copy is never removed before a new one is in place.
TEST_F(KeptCopy, TheDataOfAFailedSaveAlwaysLiesUnderANameThatOpens) {
    // Every copy name the save tries, and what the user's files of those names hold.
    constexpr int kCopyNames = 16;
    constexpr std::string_view kUsers = "the user's";
    struct Case {
        const char* what;
        bool everyNameTaken;
    };
    const std::vector<Case> cases{
        {"the earlier copy cannot be replaced", false},
        {"the earlier copy cannot be replaced and every other copy name is taken", true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDir folder = SharedFolder(QStringLiteral("pinned%1").arg(index++));
        ScopedSmallDisk disk(folder.path(), kRoomyDisk);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "no file system of its own could be mounted";
        }
        const QString path = folder.filePath(QStringLiteral("X.dat"));
        const QString copy = folder.filePath(QStringLiteral("X.kept-copy.dat"));
        const QString next = folder.filePath(QStringLiteral("X.kept-copy-2.dat"));
        ASSERT_NO_FATAL_FAILURE(LeaveIncomplete(disk, folder.path(), path, copy));
        const Bytes earlier = ReadBytes(copy);
        if (c.everyNameTaken) {
            ASSERT_TRUE(disk.Resize(kRoomyDisk));
            for (int number = 2; number <= kCopyNames; ++number) {
                test_objects::WriteTemporaryFile(
                    folder.filePath(QStringLiteral("X.kept-copy-%1.dat").arg(number)), kUsers);
            }
        }
        const QStringList files = FilesIn(folder);
        const ScopedPinnedFile pinned(copy);
        if (!pinned.Pinned()) {
            GTEST_SKIP() << "the copy could not be bound onto itself";
        }

        RoomForACopyOnly(disk, folder.path());
        EditSomething();
        const std::uint8_t changed = EditedByte();
        const int errorsBefore = ErrorBoxes();
        SaveOver(Command::kSave, path);
        EXPECT_EQ(ReadBytes(copy), earlier);
        if (c.everyNameTaken) {
            EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
            EXPECT_EQ(SavedByte(path), changed);
            EXPECT_EQ(FilesIn(folder).join(' ').toStdString(), files.join(' ').toStdString());
            for (int number = 2; number <= kCopyNames; ++number) {
                const Bytes users =
                    ReadBytes(folder.filePath(QStringLiteral("X.kept-copy-%1.dat").arg(number)));
                EXPECT_EQ(std::string(users.begin(), users.end()), kUsers);
            }
            continue;
        }
        EXPECT_EQ(LastBoxText().toStdString(),
                  NotSavedText(path, NoSpaceText(), Filled(Text(kNewDataKeptText), {path, next})));
        QStringList withNext = files + QStringList{next.section('/', -1)};
        withNext.sort();
        EXPECT_EQ(FilesIn(folder).join(' ').toStdString(), withNext.join(' ').toStdString());
        const CMemory::ImageAreas saved = CMemory::Instance().Edit();
        EXPECT_EQ(OpenedByte(next), changed);
        // Every area the file holds; the option summary is made anew for each write, never read.
        const CMemory::ImageAreas& opened = CMemory::Instance().AsRead();
        EXPECT_TRUE(opened.main == saved.main);
        EXPECT_TRUE(opened.common == saved.common);
        EXPECT_TRUE(opened.radioReadOnly == saved.radioReadOnly);
        EXPECT_TRUE(opened.channelSide == saved.channelSide);
    }
}

// Users the tests ask about besides those of the fixture: a member of the file's group, a user
// who shares the saver's own group, and a user named in the file's ACL.
constexpr uid_t kOtherMember = 54325;
constexpr uid_t kSaversGroupMate = 54326;
constexpr uid_t kNamedUser = 54327;

// Whether the user, in the group and the other group, may read or write the file (R_OK, W_OK).
bool MayAccess(const QString& path, uid_t user, gid_t group, gid_t otherGroup, int access) {
    const ScopedUser as(user, group, otherGroup);
    EXPECT_TRUE(as.Changed());
    return ::access(NativePath(path).constData(), access) == 0;
}

// A file with an ACL that a user may write and its group only read is written into by a user
// whose save could not give the copy that ACL: one outside the file's group; one inside it where
// an attribute only the super-user may give stops the copying; and one inside it on a file system
// that shows the file's ACL but takes none on a new file (bindfs with read-only attributes, over
// a disk that keeps ACLs). Whoever else asks, the copy lets them read or write only where the
// file does, as the disk that holds both decides.
TEST_F(KeptCopy, ACopyWhoseAclCouldNotComeAlongIsNeverMoreOpenThanTheFile) {
    struct Case {
        const char* what;
        gid_t saversOtherGroup;
        // Named in the ACL with read and write, besides the saver.
        uid_t named;
        std::optional<const char*> attribute;
        bool attributesReadOnly;
    };
    const std::vector<Case> cases{
        {"a saver outside the file's group", kNoGroup, kNamedUser, std::nullopt, false},
        {"a member, with a system attribute", kUnnamedGroup, kNamedUser, "security.ztr5k", false},
        {"a member, where a new file takes no ACL", kUnnamedGroup, kNamedUser, std::nullopt, true},
    };
    struct Asker {
        const char* who;
        uid_t user;
        gid_t group;
        gid_t otherGroup;
    };
    const std::vector<Asker> askers{
        {"a member of the file's group", kOtherMember, kNoGroup, kUnnamedGroup},
        {"a user of the saver's own group", kSaversGroupMate, kMembersOwnGroup, kNoGroup},
        {"the user the ACL names", kNamedUser, kNoGroup, kNoGroup},
        {"anyone else", kNobody, kNoGroup, kNoGroup},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::number(index++);
        const QDir disk = SharedFolder(QStringLiteral("acl") + name);
        ScopedSmallDisk small(disk.path(), kRoomyDisk);
        if (!small.Mounted()) {
            GTEST_SKIP() << "no file system of its own could be mounted";
        }
        // Where the user saves: the disk, or bindfs showing it.
        const QDir folder =
            c.attributesReadOnly ? SharedFolder(QStringLiteral("acl-shown") + name) : disk;
        std::optional<ScopedFuseMount> shown;
        if (c.attributesReadOnly) {
            shown.emplace(folder.path(), QStringLiteral("bindfs"),
                          QStringList{QStringLiteral("--xattr-ro"), QStringLiteral("-o"),
                                      QStringLiteral("allow_other"), disk.path(), folder.path()});
            if (!shown->Mounted()) {
                GTEST_SKIP() << "no file system with read-only attributes could be mounted "
                                "(bindfs)";
            }
        }
        const QString path = disk.filePath(QStringLiteral("own.dat"));
        test_objects::WriteTemporaryFile(path, "old");
        GiveIdentity(path, {kRoot, kUnnamedGroup, 0660});
        const QByteArray acl = AclBytes({{kAclOwner, kReadWrite, kAclNoId},
                                         {kAclUser, kReadWrite, kGroupMember},
                                         {kAclUser, kReadWrite, c.named},
                                         {kAclOwningGroup, kRead, kAclNoId},
                                         {kAclMask, kReadWrite, kAclNoId},
                                         {kAclOthers, 0, kAclNoId}});
        if (!SetAttribute(path, kAccessAcl, acl) ||
            (c.attribute && !SetAttribute(path, *c.attribute, "site"))) {
            GTEST_SKIP() << "the file system keeps no ACLs: " << SystemText(errno).toStdString();
        }
        RoomForACopyOnly(small, disk.path());
        const QStringList before = FilesIn(disk);
        EditSomething();
        SaveOverBy(kGroupMember, c.saversOtherGroup, Command::kSave,
                   folder.filePath(QStringLiteral("own.dat")));
        QStringList kept = FilesIn(disk);
        for (const QString& file : before) {
            kept.removeOne(file);
        }
        ASSERT_EQ(kept.size(), 1) << LastBoxText().toStdString();
        const QString copy = disk.filePath(kept.front());
        for (const Asker& asker : askers) {
            for (const int access : {R_OK, W_OK}) {
                SCOPED_TRACE(std::string(asker.who) + (access == R_OK ? " reads" : " writes"));
                if (MayAccess(copy, asker.user, asker.group, asker.otherGroup, access)) {
                    EXPECT_TRUE(MayAccess(path, asker.user, asker.group, asker.otherGroup, access));
                }
            }
        }
    }
}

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
    return now.st_dev == then.st_dev && now.st_ino == then.st_ino &&
           now.st_size == then.st_size && now.st_mtim.tv_sec == then.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == then.st_mtim.tv_nsec;
}

// The user removes a file that a failed write left incomplete, and keeps its copy; or puts a data
// file of their own in its place; or puts other content into it where it is ("cp backup.dat
// X.dat": the same inode); or renames it and puts a copy of it back under its name ("mv X.dat
// Y.dat; cp -p Y.dat X.dat": the same name, size, time and content), also on file systems that
// know files only by name: one that shows the change times of the disk under it, and one that
// makes them up from the modification times; or copies it and its copy with "cp -p" onto another
// stick that comes in the slot of the first one, where they have the same device and inode
// numbers besides. The file now is another file: a save of it that fails gives the system's
// reason only, and no save of it, failed or not, touches the copy, nor writes into the user's
// file.
TEST_F(KeptCopy, ACopyWhoseFileWasRemovedIsNotNamedAndStaysAsItIs) {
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
                         ", outcome " + std::to_string(static_cast<int>(outcome)));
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
TEST_F(KeptCopy, ACopyAnEarlierVersionRecordedIsTheUsers) {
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
TEST_F(KeptCopy, ACopyTheUserSavedUnderItsOwnNameIsTheirs) {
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
TEST_F(KeptCopy, AnotherFileGivenTheIncompleteFilesNumberNeverTakesItsCopy) {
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
