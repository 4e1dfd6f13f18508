#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QtEndian>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <grp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "DataFileFixture.h"
#include "EditedDataHelpers.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

// Saving over files of other users and groups, with ACLs and attributes, on file systems of the
// test's own that it fills up or makes read-only: the users, disks and commands these tests share.
namespace files_test {

constexpr uid_t kRoot = 0;
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
// Numbers that no user or group of the system is named for.
constexpr uid_t kUnnamedUser = 54321;
constexpr gid_t kUnnamedGroup = 54322;
// A user who belongs to kUnnamedGroup besides a group of their own.
constexpr uid_t kGroupMember = 54323;
constexpr gid_t kMembersOwnGroup = 54324;

constexpr unsigned kEveryoneMayMakeFiles = 0777;
constexpr unsigned kEveryoneMayPass = 0711;
constexpr qint64 kPage = 4096;
// A file system of its own with room for every file of a test.
constexpr qint64 kRoomyDisk = 1024 * kPage;
// A data file of this model: the header, the image with its key byte, and the areas after it.
constexpr qint64 kDataFileBytes = 72769;

// Linux keeps a file's access ACL, and a folder's default ACL, as these extended attributes.
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";

inline CDataFile& DataFile() {
    return CDataFile::Instance();
}

inline QByteArray NativePath(const QString& path) {
    return QFile::encodeName(path);
}

// A file's owner, group and mode, as "ls -ln" shows them.
struct Identity {
    uid_t owner = 0;
    gid_t group = 0;
    unsigned mode = 0;
    bool operator==(const Identity&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Identity& identity) {
    return out << identity.owner << ':' << identity.group << " 0" << std::oct << identity.mode
               << std::dec;
}

inline struct stat StatusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(NativePath(path).constData(), &status), 0) << path.toStdString();
    return status;
}

inline Identity IdentityOf(const QString& path) {
    const struct stat status = StatusOf(path);
    return {status.st_uid, status.st_gid, status.st_mode & 07777U};
}

inline void GiveIdentity(const QString& path, const Identity& identity) {
    ASSERT_EQ(::chown(NativePath(path).constData(), identity.owner, identity.group), 0);
    ASSERT_EQ(::chmod(NativePath(path).constData(), identity.mode), 0);
}

inline int ErrorBoxes() {
    int count = 0;
    for (const ShownMessageBox& box : test_objects::Modal().Shown()) {
        count += (box.style & msgbox::kIconMask) == msgbox::kIconError ? 1 : 0;
    }
    return count;
}

// The language text with each "%s" filled in turn.
inline QString Filled(QString text, const QStringList& arguments) {
    for (const QString& argument : arguments) {
        text.replace(text.indexOf(QStringLiteral("%s")), 2, argument);
    }
    return text;
}

// The system's reason as the program words it, in the words of QFile's reasons: Qt words a few
// errors itself, in English whatever the locale, and takes the others from the C library.
inline QString SystemText(int error) {
    return qt_error_string(error);
}

inline QString NoSpaceText() {
    return SystemText(ENOSPC);
}

// The box of a save that failed: the lead names the file, the reason follows it, and then what
// became of the data where the file may be incomplete.
inline std::string NotSavedText(const QString& path, const QString& reason,
                                const QString& where = {}) {
    const QString text = Filled(Text(10026208), {path}) + "\n\n" + reason;
    return (where.isEmpty() ? text : text + "\n\n" + where).toStdString();
}

// One entry of an ACL as the attribute holds it: its tag, its read, write and execute bits, and
// the user or group it names.
struct AclEntry {
    std::uint16_t tag = 0;
    std::uint16_t permissions = 0;
    std::uint32_t id = 0;
};

constexpr std::uint16_t kAclOwner = 0x01;
constexpr std::uint16_t kAclUser = 0x02;
constexpr std::uint16_t kAclOwningGroup = 0x04;
constexpr std::uint16_t kAclMask = 0x10;
constexpr std::uint16_t kAclOthers = 0x20;
constexpr std::uint32_t kAclNoId = 0xFFFFFFFF;
constexpr std::uint32_t kAclVersion = 2;
constexpr std::uint16_t kRead = 4;
constexpr std::uint16_t kReadWrite = 6;

// The attribute's bytes for the entries, given in the order the system sorts them.
inline QByteArray AclBytes(std::initializer_list<AclEntry> entries) {
    QByteArray bytes;
    const auto append = [&bytes](auto value) {
        const auto little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
    };
    append(kAclVersion);
    for (const AclEntry& entry : entries) {
        append(entry.tag);
        append(entry.permissions);
        append(entry.id);
    }
    return bytes;
}

// The ACL of a file its owner reads and writes and its group only reads, which a named user may
// write as well: "stat" shows its mode as 0660, the ACL mask in the group bits.
inline QByteArray UserWritesGroupReadsAcl(uid_t user) {
    return AclBytes({{kAclOwner, kReadWrite, kAclNoId},
                     {kAclUser, kReadWrite, user},
                     {kAclOwningGroup, kRead, kAclNoId},
                     {kAclMask, kReadWrite, kAclNoId},
                     {kAclOthers, 0, kAclNoId}});
}

inline std::optional<QByteArray> AttributeOf(const QString& path, const char* name) {
    const QByteArray native = NativePath(path);
    const ssize_t size = ::getxattr(native.constData(), name, nullptr, 0);
    if (size < 0) {
        return std::nullopt;
    }
    QByteArray value(size, '\0');
    if (::getxattr(native.constData(), name, value.data(), value.size()) != size) {
        return std::nullopt;
    }
    return value;
}

inline bool SetAttribute(const QString& path, const char* name, const QByteArray& value) {
    return ::setxattr(NativePath(path).constData(), name, value.constData(), value.size(), 0) == 0;
}

inline std::filesystem::file_type TypeOf(const QString& path) {
    return std::filesystem::symlink_status(QFile(path).filesystemFileName()).type();
}

inline QStringList FilesIn(const QDir& folder) {
    return folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The process runs as another user, with one supplementary group, for the life of the object.
// The super-user stays the saved user and group, so that the process can come back.
class ScopedUser {
public:
    ScopedUser(uid_t user, gid_t group, gid_t supplementary) {
        saved_.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
        saved_.resize(
            static_cast<std::size_t>(::getgroups(static_cast<int>(saved_.size()), saved_.data())));
        changed_ = ::setgroups(1, &supplementary) == 0 && ::setresgid(group, group, kRoot) == 0 &&
                   ::setresuid(user, user, kRoot) == 0;
    }
    ~ScopedUser() {
        // The user first: only the super-user may set the groups.
        EXPECT_EQ(::setresuid(kRoot, kRoot, kRoot), 0);
        EXPECT_EQ(::setresgid(kRoot, kRoot, kRoot), 0);
        EXPECT_EQ(::setgroups(saved_.size(), saved_.data()), 0);
        // A change of user left the process undumpable, which the leak check at exit minds.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    ScopedUser(const ScopedUser&) = delete;
    ScopedUser& operator=(const ScopedUser&) = delete;
    bool Changed() const { return changed_; }

private:
    std::vector<gid_t> saved_;
    bool changed_ = false;
};

// A file system of the given size of its own on the folder, for the life of the object.
class ScopedSmallDisk {
public:
    ScopedSmallDisk(const QString& folder, qint64 bytes) : folder_(NativePath(folder)) {
        mounted_ = Mount(bytes);
    }
    ~ScopedSmallDisk() {
        if (mounted_) {
            EXPECT_EQ(::umount2(folder_.constData(), MNT_DETACH), 0);
        }
    }
    ScopedSmallDisk(const ScopedSmallDisk&) = delete;
    ScopedSmallDisk& operator=(const ScopedSmallDisk&) = delete;
    bool Mounted() const { return mounted_; }
    // The user frees room on the disk: it grows to the size.
    bool Resize(qint64 bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        return ::mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT, options.c_str()) == 0;
    }
    bool MakeReadOnly() {
        return ::mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // The stick is taken out: the folder is empty.
    bool TakeOut() {
        mounted_ = mounted_ && ::umount2(folder_.constData(), 0) != 0;
        return !mounted_;
    }
    // Another stick, empty, of the size, is put in: mounted on the folder while none is.
    bool PutAnotherIn(qint64 bytes) {
        if (mounted_) {
            return false;
        }
        mounted_ = Mount(bytes);
        return mounted_;
    }

private:
    bool Mount(qint64 bytes) const {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        return ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.c_str()) == 0;
    }

    QByteArray folder_;
    bool mounted_ = false;
};

// Runs the program to its end, its output dropped; whether it succeeded.
inline bool RunQuietly(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A FUSE file system that the program mounts on the folder with the arguments, for the life of
// the object. The disk it shows, a ScopedSmallDisk of the test's own or an image, outlives it.
class ScopedFuseMount {
public:
    ScopedFuseMount(const QString& folder, QString program, QStringList arguments)
        : folder_(NativePath(folder)),
          program_(std::move(program)),
          arguments_(std::move(arguments)) {
        mounted_ = Mount();
    }
    ~ScopedFuseMount() {
        if (mounted_) {
            EXPECT_EQ(::umount2(folder_.constData(), MNT_DETACH), 0);
        }
    }
    ScopedFuseMount(const ScopedFuseMount&) = delete;
    ScopedFuseMount& operator=(const ScopedFuseMount&) = delete;
    bool Mounted() const { return mounted_; }
    // Unmounts and mounts again, as when a stick is taken out and put back: a file system that
    // numbers its files as their names are looked up starts its numbers afresh.
    bool Remount() {
        mounted_ = ::umount2(folder_.constData(), 0) == 0 && Mount();
        return mounted_;
    }

private:
    bool Mount() const { return RunQuietly(program_, arguments_); }

    QByteArray folder_;
    QString program_;
    QStringList arguments_;
    bool mounted_ = false;
};

enum class Command { kSave, kSaveAs };

// Saves the edited data over the existing file with the command, as the user does: Save with the
// file as the current one, its replace question answered OK; Save As with the file chosen in the
// dialog, which asked about replacing it itself. Save As answers whether the data was saved.
inline void SaveOver(Command command, const QString& path, bool saves = true) {
    if (command == Command::kSave) {
        const QFileInfo file(path);
        CDataFileNames::Instance().SetDataFolder(file.path() + '/');
        CDataFileNames::Instance().SetDataFileName(file.fileName());
        test_objects::Modal().AnswerNext(msgbox::kIdOk);
        EXPECT_EQ(DataFile().Save(nullptr), 1);
    } else {
        test_objects::FileDialogs().AnswerNext(path);
        EXPECT_EQ(DataFile().SaveAs(nullptr, CDataFile::kSaveData), saves ? 1 : 0);
    }
}

// Saves as SaveOver does, as the saver: the super-user, or a user of kMembersOwnGroup who also
// belongs to the other group.
inline void SaveOverBy(uid_t saver, gid_t otherGroup, Command command, const QString& path,
                       bool saves = true) {
    std::optional<ScopedUser> user;
    if (saver != kRoot) {
        user.emplace(saver, kMembersOwnGroup, otherGroup);
        ASSERT_TRUE(user->Changed());
    }
    SaveOver(command, path, saves);
}

inline const char* NameOf(Command command) {
    return command == Command::kSave ? "Save" : "Save As";
}

class SavedFileOwner : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        if (::geteuid() != kRoot) {
            GTEST_SKIP() << "only the super-user gives files to other users";
        }
        // Other users reach the folders made inside.
        ASSERT_EQ(::chmod(NativePath(Folder()).constData(), kEveryoneMayPass), 0);
    }

    // A new folder of the test in which anyone may make files.
    static QDir SharedFolder(const QString& name) {
        const QDir folder(PathOf(name));
        EXPECT_TRUE(folder.mkpath(QStringLiteral(".")));
        EXPECT_EQ(::chmod(NativePath(folder.path()).constData(), kEveryoneMayMakeFiles), 0);
        return folder;
    }

    static void WriteData(const QString& path) {
        QString error;
        ASSERT_EQ(DataFile().WriteDataFile(path, error), CDataFile::kResultOk);
    }
};

}  // namespace files_test
