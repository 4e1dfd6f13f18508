#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "SavedFileFixture.h"
#include "files/ExportData.h"

namespace files_test {
namespace {

// A file with an ACL or attributes of its own, saved over by its owner and by the super-user with
// Save and with Save As, keeps each of them byte for byte, with its owner, group and mode: the
// group, which the ACL lets only read, never gains the write access of the mask, and the user it
// names keeps theirs. An attribute that only the super-user may give a new file is kept by
// writing into the file. A file without an ACL gains none from its folder's default ACL.
TEST_F(SavedFileOwner, ASavedFileKeepsItsAclAndExtendedAttributes) {
    const QDir disk = SharedFolder(QStringLiteral("attributes"));
    const ScopedSmallDisk mounted(disk.path(), kRoomyDisk);
    if (!mounted.Mounted()) {
        GTEST_SKIP() << "no file system of its own could be mounted";
    }
    const QByteArray acl = UserWritesGroupReadsAcl(kUnnamedUser);
    struct Attribute {
        const char* name;
        QByteArray value;
    };
    struct Case {
        const char* what;
        std::vector<Attribute> attributes;
        bool folderDefaultAcl;
        uid_t saver;
    };
    const std::vector<Case> cases{
        {"an ACL, saved by the owner", {{kAccessAcl, acl}}, false, kGroupMember},
        {"an ACL, saved by the super-user", {{kAccessAcl, acl}}, false, kRoot},
        {"an ACL and a user attribute, saved by the owner",
         {{kAccessAcl, acl}, {"user.bench", "rack 3"}},
         false,
         kGroupMember},
        {"a user attribute, saved by the super-user", {{"user.bench", "rack 3"}}, false, kRoot},
        {"a system attribute, saved by the owner",
         {{"security.ztr5k", "site"}},
         false,
         kGroupMember},
        {"a system attribute, saved by the super-user", {{"security.ztr5k", "site"}}, false, kRoot},
        {"no ACL in a folder whose default ACL names a user, saved by the owner",
         {},
         true,
         kGroupMember},
        {"no ACL in a folder whose default ACL names a user, saved by the super-user",
         {},
         true,
         kRoot},
    };
    int index = 0;
    for (const Case& c : cases) {
        for (const Command command : {Command::kSave, Command::kSaveAs}) {
            SCOPED_TRACE(std::string(c.what) + ", " + NameOf(command));
            const QDir folder(disk.filePath(QStringLiteral("case%1").arg(index++)));
            ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
            ASSERT_EQ(::chmod(NativePath(folder.path()).constData(), kEveryoneMayMakeFiles), 0);
            const QString path = folder.filePath(QStringLiteral("own.dat"));
            if (c.folderDefaultAcl && !SetAttribute(folder.path(), kDefaultAcl, acl)) {
                GTEST_SKIP() << "the file system keeps no ACLs: "
                             << SystemText(errno).toStdString();
            }
            WriteData(path);
            // The file made in the folder took the default ACL; this one has none of its own.
            ::removexattr(NativePath(path).constData(), kAccessAcl);
            GiveIdentity(path, {kGroupMember, kMembersOwnGroup, 0640});
            for (const Attribute& attribute : c.attributes) {
                if (!SetAttribute(path, attribute.name, attribute.value)) {
                    GTEST_SKIP() << "the file system keeps no " << attribute.name << ": "
                                 << SystemText(errno).toStdString();
                }
            }
            const Identity identity = IdentityOf(path);
            EditSomething();
            const std::uint8_t changed = EditedByte();
            const int errorsBefore = ErrorBoxes();
            SaveOverBy(c.saver, kUnnamedGroup, command, path);
            EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
            EXPECT_EQ(SavedByte(path), changed);
            EXPECT_EQ(IdentityOf(path), identity);
            for (const Attribute& attribute : c.attributes) {
                EXPECT_EQ(AttributeOf(path, attribute.name), attribute.value) << attribute.name;
            }
            if (c.attributes.empty()) {
                EXPECT_EQ(AttributeOf(path, kAccessAcl), std::nullopt);
            }
            EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("own.dat")});
        }
    }
}

// The numbers of the user and group a FAT stick is mounted for, and the mode its mask gives
// every file, as "-o uid=...,gid=...,umask=0002" does.
const QString kStickOwner = QString::number(kUnnamedUser);
const QString kStickGroup = QString::number(kUnnamedGroup);

// A file on a file system that keeps no extended attributes is replaced like any other, by the
// super-user and by a member of the group a stick is mounted for. To that member every file shows
// as the mount owner's, the new one too, so the system refuses them even the removal of an ACL
// the new file does not have. A program that has the old file open goes on reading the old data,
// the name gives the new data, and the file keeps its owner, group and mode. On a disk with room
// for the old file and only half of the new one the save fails with the system's reason (a FAT
// image through fusefat gives its own) and the old file stays whole.
TEST_F(SavedFileOwner, AFileSystemWithoutExtendedAttributesStillGetsAReplacedFile) {
    const qint64 dataPages = (kDataFileBytes + kPage - 1) / kPage;
    struct Case {
        const char* what;
        // The FUSE file system of every call for an attribute failing with ENOTSUP, over a small
        // disk of the test's own, or over a FAT image made there.
        QString program;
        QStringList options;
        bool fatImage;
        uid_t saver;
        // The reason the file system gives when it is full.
        int fullReason;
    };
    const QString stickOptions =
        QStringLiteral("rw+,allow_other,umask=0002,uid=%1,gid=%2").arg(kStickOwner, kStickGroup);
    const std::vector<Case> cases{
        {"bindfs, saved by the super-user",
         QStringLiteral("bindfs"),
         {QStringLiteral("--xattr-none")},
         false,
         kRoot,
         ENOSPC},
        {"bindfs showing every file as another user's, saved by a member of its group",
         QStringLiteral("bindfs"),
         {QStringLiteral("--xattr-none"), QStringLiteral("--force-user=") + kStickOwner,
          QStringLiteral("--force-group=") + kStickGroup, QStringLiteral("--perms=0775"),
          QStringLiteral("-o"), QStringLiteral("allow_other")},
         false,
         kGroupMember,
         ENOSPC},
        {"a FAT image through fusefat for a group, saved by a member",
         QStringLiteral("fusefat"),
         {QStringLiteral("-o"), stickOptions},
         true,
         kGroupMember,
         EPERM},
    };
    int index = 0;
    for (const Case& c : cases) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (full ? ", a full disk" : ", a disk with room"));
            const QString name = QString::number(index++);
            const QDir backing = SharedFolder(QStringLiteral("backing") + name);
            const QDir folder = SharedFolder(QStringLiteral("plain") + name);
            ScopedSmallDisk disk(backing.path(), kRoomyDisk);
            if (!disk.Mounted()) {
                GTEST_SKIP() << "no file system of its own could be mounted";
            }
            QStringList arguments = c.options;
            if (c.fatImage) {
                const QString image = backing.filePath(QStringLiteral("stick.img"));
                // Found in the system's own folders too, which a user's PATH may leave out. The
                // smaller image holds one data file and not quite another.
                QString makeFat = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"));
                if (makeFat.isEmpty()) {
                    makeFat = QStandardPaths::findExecutable(
                        QStringLiteral("mkfs.vfat"),
                        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
                }
                if (makeFat.isEmpty() ||
                    !RunQuietly(makeFat, {QStringLiteral("-C"), image,
                                          full ? QStringLiteral("160") : QStringLiteral("1024")})) {
                    GTEST_SKIP() << "no FAT image could be made (mkfs.vfat)";
                }
                arguments << image;
            } else {
                arguments << backing.path();
            }
            const ScopedFuseMount mount(folder.path(), c.program, arguments << folder.path());
            if (!mount.Mounted()) {
                GTEST_SKIP() << "no file system without extended attributes could be mounted ("
                             << c.program.toStdString() << ")";
            }
            const QString path = folder.filePath(QStringLiteral("own.dat"));
            WriteData(path);
            if (c.saver == kRoot) {
                ASSERT_EQ(::chmod(NativePath(path).constData(), 0640), 0);
            }
            const Identity identity = IdentityOf(path);
            ASSERT_EQ(AttributeOf(path, "user.any"), std::nullopt);
            ASSERT_EQ(errno, ENOTSUP);
            if (full && !c.fatImage) {
                ASSERT_TRUE(disk.Resize((dataPages + dataPages / 2) * kPage));
            }
            const Bytes before = ReadBytes(path);
            QFile opened(path);
            ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
            EditSomething();
            const std::uint8_t changed = EditedByte();
            const int errorsBefore = ErrorBoxes();
            SaveOverBy(c.saver, kUnnamedGroup, Command::kSaveAs, path, !full);
            const QByteArray seenByTheOpenFile = opened.readAll();
            opened.close();
            EXPECT_EQ(Bytes(seenByTheOpenFile.begin(), seenByTheOpenFile.end()), before);
            if (full) {
                EXPECT_EQ(LastBoxText().toStdString(),
                          NotSavedText(path, SystemText(c.fullReason)));
                EXPECT_EQ(ReadBytes(path), before);
            } else {
                EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
                EXPECT_EQ(SavedByte(path), changed);
            }
            EXPECT_EQ(IdentityOf(path), identity);
            // FUSE keeps a replaced file that is still open under a hidden name of its own until
            // the file is closed.
            QStringList files = FilesIn(folder);
            files.removeIf([](const QString& file) { return file.startsWith(".fuse_hidden"); });
            EXPECT_EQ(files, QStringList{QStringLiteral("own.dat")});
        }
    }
}

// Save and Save As onto a file system mounted read-only give the system's reason, whether the
// name is taken or new, and leave the file system as it was.
TEST_F(SavedFileOwner, ASaveOnAReadOnlyFileSystemGivesTheSystemsReason) {
    const QDir folder = SharedFolder(QStringLiteral("readonly"));
    ScopedSmallDisk disk(folder.path(), kRoomyDisk);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no file system of its own could be mounted";
    }
    const QString existing = folder.filePath(QStringLiteral("kept.dat"));
    WriteData(existing);
    ASSERT_TRUE(disk.MakeReadOnly());
    const Bytes before = ReadBytes(existing);
    struct Case {
        Command command;
        QString path;
    };
    for (const Case& c : {Case{Command::kSave, existing}, Case{Command::kSaveAs, existing},
                          Case{Command::kSaveAs, folder.filePath(QStringLiteral("new.dat"))}}) {
        SCOPED_TRACE(std::string(NameOf(c.command)) + " " + c.path.toStdString());
        EditSomething();
        SaveOver(c.command, c.path, false);
        EXPECT_EQ(LastBoxText().toStdString(), NotSavedText(c.path, SystemText(EROFS)));
        EXPECT_EQ(ReadBytes(existing), before);
        EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("kept.dat")});
    }
}

using SavedFileKinds = DataFileTest;

// A name that is not a regular file, or a link to one, is refused with Save, Save As and Export
// before anything is written, as a folder is: the message says what it is, and the pipe, device
// or socket stays as it was.
TEST_F(SavedFileKinds, ANameThatIsNotARegularFileIsRefused) {
    enum class Kind { kPipe, kSocket, kCharacterDevice, kBlockDevice };
    struct Case {
        const char* what;
        Kind kind;
        bool throughLink;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"a named pipe", Kind::kPipe, false, "It is a named pipe (FIFO), not a file."},
        {"a link to a named pipe", Kind::kPipe, true, "It is a named pipe (FIFO), not a file."},
        {"a socket", Kind::kSocket, false, "It is a socket, not a file."},
        {"a character device", Kind::kCharacterDevice, false, "It is a device, not a file."},
        {"a link to a character device", Kind::kCharacterDevice, true,
         "It is a device, not a file."},
        {"a block device", Kind::kBlockDevice, false, "It is a device, not a file."},
    };
    // Made as the kind asks; false where this user may not make it.
    const auto make = [](const QString& path, Kind kind) {
        const QByteArray native = NativePath(path);
        switch (kind) {
            case Kind::kPipe:
                return ::mkfifo(native.constData(), 0666) == 0;
            case Kind::kCharacterDevice:
                // The numbers of the system's null device, in the test's own folder.
                return ::mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            case Kind::kBlockDevice:
                // A block device that no driver answers.
                return ::mknod(native.constData(), S_IFBLK | 0666, makedev(0, 0)) == 0;
            case Kind::kSocket: {
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                if (static_cast<std::size_t>(native.size()) >= sizeof address.sun_path) {
                    return false;
                }
                std::copy(native.begin(), native.end(), address.sun_path);
                const int handle = ::socket(AF_UNIX, SOCK_STREAM, 0);
                const bool bound = ::bind(handle, reinterpret_cast<const sockaddr*>(&address),
                                          sizeof address) == 0;
                ::close(handle);
                return bound;
            }
        }
        return false;
    };
    enum class Saving { kSave, kSaveAs, kExport };
    int index = 0;
    for (const Case& c : cases) {
        for (const Saving saving : {Saving::kSave, Saving::kSaveAs, Saving::kExport}) {
            const bool exported = saving == Saving::kExport;
            SCOPED_TRACE(
                std::string(c.what) + ", " +
                (exported ? "Export"
                          : NameOf(saving == Saving::kSave ? Command::kSave : Command::kSaveAs)));
            const QDir folder(PathOf(QStringLiteral("kind%1").arg(index++)));
            ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
            const QString name = exported ? QStringLiteral("f.itm") : QStringLiteral("f.dat");
            const QString special =
                folder.filePath(c.throughLink ? QStringLiteral("special") : name);
            const QString path = folder.filePath(name);
            if (!make(special, c.kind)) {
                // Only the super-user makes devices, and a container may not let even them.
                const bool device =
                    c.kind == Kind::kCharacterDevice || c.kind == Kind::kBlockDevice;
                ASSERT_TRUE(device) << "cannot make it: " << SystemText(errno).toStdString();
                continue;
            }
            if (c.throughLink) {
                ASSERT_TRUE(QFile::link(special, path));
            }
            const std::filesystem::file_type type = TypeOf(special);
            const QStringList files = FilesIn(folder);
            EditSomething();
            if (exported) {
                test_objects::FileDialogs().AnswerNext(path);
                EXPECT_EQ(CExportData::Instance().Export(nullptr),
                          CExportData::kResultCannotCreate);
                EXPECT_EQ(LastBoxText().toStdString(), c.reason);
            } else {
                SaveOver(saving == Saving::kSave ? Command::kSave : Command::kSaveAs, path, false);
                EXPECT_EQ(LastBoxText().toStdString(),
                          NotSavedText(path, QString::fromLatin1(c.reason)));
            }
            EXPECT_EQ(TypeOf(special), type);
            EXPECT_EQ(FilesIn(folder), files);
        }
    }
}
}  // namespace
}  // namespace files_test
