#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "KeptCopyFixture.h"

// The copy a save keeps beside a file it could not finish writing into: which copy the program
// makes and names, what the messages say of it, and that it opens.
namespace files_test {
namespace {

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

}  // namespace
}  // namespace files_test
