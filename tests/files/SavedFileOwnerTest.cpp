#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <grp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DataFileFixture.h"
#include "EditedDataHelpers.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace files_test {
namespace {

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

CDataFile& DataFile() {
    return CDataFile::Instance();
}

QByteArray NativePath(const QString& path) {
    return QFile::encodeName(path);
}

// A file's owner, group and mode, as "ls -ln" shows them.
struct Identity {
    uid_t owner = 0;
    gid_t group = 0;
    unsigned mode = 0;
    bool operator==(const Identity&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Identity& identity) {
    return out << identity.owner << ':' << identity.group << " 0" << std::oct << identity.mode
               << std::dec;
}

struct stat StatusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(NativePath(path).constData(), &status), 0) << path.toStdString();
    return status;
}

Identity IdentityOf(const QString& path) {
    const struct stat status = StatusOf(path);
    return {status.st_uid, status.st_gid, status.st_mode & 07777U};
}

void GiveIdentity(const QString& path, const Identity& identity) {
    ASSERT_EQ(::chown(NativePath(path).constData(), identity.owner, identity.group), 0);
    ASSERT_EQ(::chmod(NativePath(path).constData(), identity.mode), 0);
}

int ErrorBoxes() {
    int count = 0;
    for (const ShownMessageBox& box : test_objects::Modal().Shown()) {
        count += (box.style & msgbox::kIconMask) == msgbox::kIconError ? 1 : 0;
    }
    return count;
}

// The language text with each "%s" filled in turn.
QString Filled(QString text, const QStringList& arguments) {
    for (const QString& argument : arguments) {
        text.replace(text.indexOf(QStringLiteral("%s")), 2, argument);
    }
    return text;
}

QString NoSpaceText() {
    return QString::fromLocal8Bit(std::system_category().message(ENOSPC));
}

QStringList FilesIn(const QDir& folder) {
    return folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The process runs as another user, with one supplementary group, for the life of the object.
// The super-user stays the saved user and group, so that the process can come back.
class ScopedUser {
public:
    ScopedUser(uid_t user, gid_t group, gid_t supplementary) {
        saved_.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
        saved_.resize(static_cast<std::size_t>(
            ::getgroups(static_cast<int>(saved_.size()), saved_.data())));
        changed_ = ::setgroups(1, &supplementary) == 0 &&
                   ::setresgid(group, group, kRoot) == 0 && ::setresuid(user, user, kRoot) == 0;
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
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~ScopedSmallDisk() {
        if (mounted_) {
            EXPECT_EQ(::umount2(folder_.constData(), MNT_DETACH), 0);
        }
    }
    ScopedSmallDisk(const ScopedSmallDisk&) = delete;
    ScopedSmallDisk& operator=(const ScopedSmallDisk&) = delete;
    bool Mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

enum class Command { kSave, kSaveAs };

// Saves the edited data over the existing file with the command, as the user does: Save with the
// file as the current one, its replace question answered OK; Save As with the file chosen in the
// dialog, which asked about replacing it itself.
void SaveOver(Command command, const QString& path) {
    if (command == Command::kSave) {
        const QFileInfo file(path);
        CDataFileNames::Instance().SetDataFolder(file.path() + '/');
        CDataFileNames::Instance().SetDataFileName(file.fileName());
        test_objects::Modal().AnswerNext(msgbox::kIdOk);
        EXPECT_EQ(DataFile().Save(nullptr), 1);
    } else {
        test_objects::FileDialogs().AnswerNext(path);
        EXPECT_EQ(DataFile().SaveAs(nullptr, CDataFile::kSaveData), 1);
    }
}

const char* NameOf(Command command) {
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

// Each file is saved over by the super-user or by a user of its group, with Save and with Save
// As; it keeps its owner, group and mode, holds the new data, and nothing is left beside it. The
// last file is one the saver may write but not give away: it is written into.
TEST_F(SavedFileOwner, SaveAndSaveAsKeepTheOwnerGroupAndMode) {
    struct Case {
        const char* what;
        Identity file;
        uid_t saver;
    };
    const std::vector<Case> cases{
        {"nobody's private file", {kNobody, kNoGroup, 0600}, kRoot},
        {"the super-user's file its group reads", {kRoot, kNoGroup, 0640}, kRoot},
        {"an owner and group without names", {kUnnamedUser, kUnnamedGroup, 0604}, kRoot},
        {"a read-only file", {kNobody, kNoGroup, 0444}, kRoot},
        {"a user's file in another group of theirs", {kGroupMember, kUnnamedGroup, 0640},
         kGroupMember},
        {"another user's file its group writes", {kUnnamedUser, kUnnamedGroup, 0660},
         kGroupMember},
    };
    int index = 0;
    for (const Case& c : cases) {
        for (const Command command : {Command::kSave, Command::kSaveAs}) {
            SCOPED_TRACE(std::string(c.what) + ", " + NameOf(command));
            const QDir folder = SharedFolder(QStringLiteral("owner%1").arg(index++));
            const QString path = folder.filePath(QStringLiteral("own.dat"));
            WriteData(path);
            GiveIdentity(path, c.file);
            EditSomething();
            const std::uint8_t changed = EditedByte();
            const int errorsBefore = ErrorBoxes();
            {
                std::optional<ScopedUser> user;
                if (c.saver != kRoot) {
                    user.emplace(c.saver, kMembersOwnGroup, c.file.group);
                    ASSERT_TRUE(user->Changed());
                }
                SaveOver(command, path);
            }
            EXPECT_EQ(ErrorBoxes(), errorsBefore) << LastBoxText().toStdString();
            EXPECT_EQ(IdentityOf(path), c.file);
            EXPECT_EQ(SavedByte(path), changed);
            EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("own.dat")});
        }
    }
}

// Saving over the file that the system has no room for keeps the file as it was when the save
// replaces it, and names the copy of the new data when the save writes into it; either way the
// box gives the system's reason.
TEST_F(SavedFileOwner, ASaveOntoAFullDiskGivesTheSystemsReason) {
    WriteData(PathOf("sized.dat"));
    const qint64 dataPages = (QFileInfo(PathOf("sized.dat")).size() + kPage - 1) / kPage;
    ASSERT_GT(dataPages, 2);
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a file with two names" : "a file of one name");
        const QDir folder = SharedFolder(QStringLiteral("full%1").arg(linked ? 1 : 0));
        // Room for the old file and half the new one. The linked file is written into: it is
        // small, and the whole copy of the new data fits beside it first.
        const qint64 oldPages = linked ? 1 : dataPages;
        const qint64 copyPages = linked ? dataPages : 0;
        const ScopedSmallDisk disk(folder.path(),
                                   (oldPages + copyPages + dataPages / 2) * kPage);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "no file system of its own could be mounted";
        }
        const QString path = folder.filePath(QStringLiteral("a.dat"));
        if (linked) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old", 3) == 3);
            old.close();
            ASSERT_EQ(::link(NativePath(path).constData(),
                             NativePath(folder.filePath(QStringLiteral("b.dat"))).constData()),
                      0);
        } else {
            WriteData(path);
        }
        const Bytes before = ReadBytes(path);
        const QStringList filesBefore = FilesIn(folder);
        EditSomething();
        const std::uint8_t changed = EditedByte();

        SaveOver(Command::kSave, path);
        const QString lead = Filled(Text(10026208), {path}) + "\n\n" + NoSpaceText();
        if (!linked) {
            EXPECT_EQ(LastBoxText().toStdString(), lead.toStdString());
            EXPECT_EQ(ReadBytes(path), before);
            EXPECT_EQ(FilesIn(folder), filesBefore);
            continue;
        }
        QStringList kept = FilesIn(folder);
        for (const QString& name : filesBefore) {
            kept.removeOne(name);
        }
        ASSERT_EQ(kept.size(), 1);
        const QString copy = folder.filePath(kept.front());
        EXPECT_EQ(LastBoxText().toStdString(),
                  (lead + "\n\n" + Filled(Text(10026210), {path, copy})).toStdString());
        EXPECT_EQ(SavedByte(copy), changed);
    }
}

using SavedFileLinks = DataFileTest;

// A file with a second name (a hard link) in another folder shows the saved data under both
// names, whichever name is saved, and stays one file with the mode it had.
TEST_F(SavedFileLinks, SaveAndSaveAsShowTheNewDataUnderEveryName) {
    const QDir folder(PathOf("site"));
    const QDir other(PathOf("elsewhere"));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")) && other.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("site.dat"));
    const QString alias = other.filePath(QStringLiteral("alias.dat"));
    QString error;
    ASSERT_EQ(DataFile().WriteDataFile(path, error), CDataFile::kResultOk);
    ASSERT_EQ(::chmod(NativePath(path).constData(), 0640), 0);
    ASSERT_EQ(::link(NativePath(path).constData(), NativePath(alias).constData()), 0);
    const ino_t file = StatusOf(path).st_ino;
    struct Case {
        Command command;
        QString saved;
    };
    for (const Case& c : {Case{Command::kSave, path}, Case{Command::kSaveAs, path},
                          Case{Command::kSave, alias}, Case{Command::kSaveAs, alias}}) {
        SCOPED_TRACE(std::string(NameOf(c.command)) + " " + c.saved.toStdString());
        EditSomething();
        const std::uint8_t changed = EditedByte();
        SaveOver(c.command, c.saved);
        EXPECT_EQ(SavedByte(path), changed);
        EXPECT_EQ(SavedByte(alias), changed);
        EXPECT_EQ(StatusOf(path).st_ino, file);
        EXPECT_EQ(StatusOf(alias).st_ino, file);
        EXPECT_EQ(IdentityOf(path).mode, 0640U);
        EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("site.dat")});
        EXPECT_EQ(FilesIn(other), QStringList{QStringLiteral("alias.dat")});
    }
}

}  // namespace
}  // namespace files_test
