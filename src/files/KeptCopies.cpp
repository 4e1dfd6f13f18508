#include "files/KeptCopies.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>

#include "files/FileOwnTime.h"
#include "platform/SettingsStore.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <ctime>
#endif

namespace {

// The settings group of the records, one value for each file, named by where the file is.
const QString kGroup = QStringLiteral("KeptCopies");

// A record's fields in this order, parted by spaces; names and digests are hex of their bytes, so
// that any name the system allows survives the settings file unchanged. A record of another
// number of fields, such as one of an earlier version without the system's own times, is none
// of this program's: its copy is left to the user.
enum Field {
    kFileDevice,
    kFileInode,
    kFileSize,
    kFileTime,
    kFileDigest,
    kFileLasting,
    kFileOwnTimeKind,
    kFileOwnTime,
    kFileName,
    kCopyDevice,
    kCopyInode,
    kCopySize,
    kCopyTime,
    kCopyDigest,
    kCopyLasting,
    kCopyOwnTimeKind,
    kCopyOwnTime,
    kCopyName,
    kFields
};

using Stamp = CKeptCopies::Stamp;
using KeptCopy = CKeptCopies::KeptCopy;

#ifdef Q_OS_LINUX
// File systems that give a file its inode number when it is made and keep it until it is
// removed, across mounts too. Any other may number files as it pleases (FUSE without its own
// numbers hands them out as names are looked up; FAT has no inodes at all), so a number there
// tells nothing for sure.
constexpr std::array<std::int64_t, 5> kLastingInodeFileSystems{
    EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, F2FS_SUPER_MAGIC, TMPFS_MAGIC};

// What the system tells of a file besides its type, number, size and times; the birth time only
// where the file system keeps one.
constexpr unsigned kStatusAsked = STATX_BASIC_STATS | STATX_BTIME;

// A moment the copy's modification time is set to for a moment (see OwnTimeFollowsModification):
// the start of 2000, which FAT, exFAT and NTFS can all hold.
constexpr std::time_t kProbeSeconds = 946684800;

// The time the system gave the file itself: its birth where the file system tells it, else its
// last change.
std::pair<Stamp::OwnTime, qint64> OwnTimeOf(const struct statx& status) {
    const std::optional<CFileOwnTime> own = CFileOwnTime::OfStatus(status);
    if (!own) {
        return {Stamp::OwnTime::kNone, 0};
    }
    return {
        own->kind == CFileOwnTime::Kind::kBirth ? Stamp::OwnTime::kBirth : Stamp::OwnTime::kChange,
        own->nanoseconds};
}

bool StatusOfOpen(int handle, struct statx& status) {
    return CFileOwnTime::StatusOf(handle, "", AT_EMPTY_PATH, kStatusAsked, status);
}

timespec TimespecOf(const struct statx_timestamp& time) {
    return timespec{static_cast<std::time_t>(time.tv_sec), static_cast<long>(time.tv_nsec)};
}

// Sets the open file's modification time, its access time kept as the status has it.
bool SetModified(int handle, const struct statx& status, const timespec& modified) {
    const std::array<timespec, 2> times{TimespecOf(status.stx_atime), modified};
    return ::futimens(handle, times.data()) == 0;
}

// Whether the system's own time of the files in the copy's file system follows their modification
// time, as where the change time is made up from it: a copy that keeps the modification time
// would then carry that time over too. Where it cannot be found out, it is taken to follow. The
// copy is the program's own file; its modification time is set to another moment and back, and
// only its change time stays changed.
bool OwnTimeFollowsModification(const QString& copy) {
    const int handle = ::open(QFile::encodeName(copy).constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        return true;
    }
    struct statx before {};
    struct statx moved {};
    const bool found = StatusOfOpen(handle, before) && S_ISREG(before.stx_mode);
    const bool set = found && SetModified(handle, before, timespec{kProbeSeconds, 0});
    const bool seen = set && StatusOfOpen(handle, moved);
    const bool putBack = set && SetModified(handle, before, TimespecOf(before.stx_mtime));
    ::close(handle);
    if (!seen || !putBack) {
        return true;
    }
    const auto [kind, time] = OwnTimeOf(moved);
    return kind == Stamp::OwnTime::kNone || time == CFileOwnTime::NanosecondsOf(moved.stx_mtime);
}

bool KeepsInodeNumbers(const QByteArray& path) {
    struct statfs system {};
    if (::statfs(path.constData(), &system) != 0) {
        return false;
    }
    for (const std::int64_t type : kLastingInodeFileSystems) {
        if (static_cast<std::int64_t>(system.f_type) == type) {
            return true;
        }
    }
    return false;
}

// The digest of the content of the regular file that the path names now, the file of the device
// and inode; empty where it cannot be read. It is opened without waiting and without following a
// link, so a pipe or a link put in its place since is not read.
QByteArray DigestOf(const QByteArray& path, dev_t device, ino_t inode) {
    const int handle =
        ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        return {};
    }
    QFile file;
    struct stat opened {};
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return {};
    }
    if (::fstat(handle, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != device ||
        opened.st_ino != inode) {
        return {};
    }
    QCryptographicHash digest(QCryptographicHash::Sha256);
    return digest.addData(&file) ? digest.result() : QByteArray();
}
#else
bool OwnTimeFollowsModification(const QString&) {
    return true;
}
#endif

// Where the file was saved: its folder with every link followed, and its own name.
QString WhereSaved(const QString& path) {
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

// Whether the file still has the time the system gave that very file when the record was made.
// A copy of it has a time of its own, whatever number, name, times and content it was given: one
// made with "cp -p" onto another stick of the same device number has the file's inode number too.
bool HasItsOwnTime(const Stamp& recorded, const Stamp& now) {
    return recorded.ownTime != Stamp::OwnTime::kNone && now.ownTime == recorded.ownTime &&
           now.ownTimeNs == recorded.ownTimeNs;
}

// Whether the file now on the disk is the one recorded: the same content, the same time the system
// gave it, and the same inode where the file system keeps inode numbers. Elsewhere the caller has
// found it at the recorded path, and only a content that could be read tells it for sure.
bool Agrees(const Stamp& recorded, const std::optional<Stamp>& now) {
    if (!now || now->size != recorded.size || now->modifiedNs != recorded.modifiedNs ||
        now->digest != recorded.digest || now->lastingInode != recorded.lastingInode ||
        !HasItsOwnTime(recorded, *now)) {
        return false;
    }
    if (now->lastingInode) {
        return now->device == recorded.device && now->inode == recorded.inode;
    }
    return !now->digest.isEmpty();
}

QString KeyOf(const Stamp& file, const QString& filePath) {
    if (file.lastingInode) {
        return QStringLiteral("inode-%1-%2").arg(file.device).arg(file.inode);
    }
    return QStringLiteral("path-") +
           QString::fromLatin1(
               QCryptographicHash::hash(QFile::encodeName(filePath), QCryptographicHash::Sha256)
                   .toHex());
}

QStringList Encoded(const Stamp& stamp, const QString& path) {
    return {QString::number(stamp.device),
            QString::number(stamp.inode),
            QString::number(stamp.size),
            QString::number(stamp.modifiedNs),
            QString::fromLatin1(stamp.digest.toHex()),
            QString::number(stamp.lastingInode ? 1 : 0),
            QString::number(static_cast<int>(stamp.ownTime)),
            QString::number(stamp.ownTimeNs),
            QString::fromLatin1(QFile::encodeName(path).toHex())};
}

// One file of a record, from the fields that begin at the first; false when they are not ones
// this program wrote.
bool ReadStamp(const QStringList& fields, int first, Stamp& stamp, QString& path) {
    bool ok = true;
    const auto unsignedAt = [&](int field) {
        bool fine = false;
        const quint64 number = fields[first + field].toULongLong(&fine);
        ok = ok && fine;
        return number;
    };
    const auto signedAt = [&](int field) {
        bool fine = false;
        const qint64 number = fields[first + field].toLongLong(&fine);
        ok = ok && fine;
        return number;
    };
    stamp.device = unsignedAt(kFileDevice);
    stamp.inode = unsignedAt(kFileInode);
    stamp.size = signedAt(kFileSize);
    stamp.modifiedNs = signedAt(kFileTime);
    stamp.digest = QByteArray::fromHex(fields[first + kFileDigest].toLatin1());
    stamp.lastingInode = unsignedAt(kFileLasting) != 0;
    const quint64 ownTime = unsignedAt(kFileOwnTimeKind);
    ok = ok && ownTime <= static_cast<quint64>(Stamp::OwnTime::kChange);
    stamp.ownTime = static_cast<Stamp::OwnTime>(ownTime);
    stamp.ownTimeNs = signedAt(kFileOwnTime);
    const QByteArray name = QByteArray::fromHex(fields[first + kFileName].toLatin1());
    path = QFile::decodeName(name);
    return ok && !name.isEmpty();
}

// The record kept under the key; none when it is missing, not one this program wrote, or filed
// under another key.
std::optional<KeptCopy> Recorded(const SettingsStore& store, const QString& key) {
    const QStringList fields = store.ReadString(key, QString(), kGroup).split(QLatin1Char(' '));
    if (fields.size() != kFields) {
        return std::nullopt;
    }
    KeptCopy kept;
    if (!ReadStamp(fields, kFileDevice, kept.file, kept.filePath) ||
        !ReadStamp(fields, kCopyDevice, kept.copy, kept.copyPath) ||
        KeyOf(kept.file, kept.filePath) != key) {
        return std::nullopt;
    }
    return kept;
}

}  // namespace

std::optional<Stamp> CKeptCopies::StampOf([[maybe_unused]] const QString& path) {
#ifdef Q_OS_LINUX
    const QByteArray native = QFile::encodeName(path);
    struct statx status {};
    if (path.isEmpty() ||
        !CFileOwnTime::StatusOf(AT_FDCWD, native.constData(), AT_SYMLINK_NOFOLLOW, kStatusAsked,
                                status) ||
        !S_ISREG(status.stx_mode)) {
        return std::nullopt;
    }
    const dev_t device = makedev(status.stx_dev_major, status.stx_dev_minor);
    const auto [ownTime, ownTimeNs] = OwnTimeOf(status);
    return Stamp{static_cast<quint64>(device),
                 static_cast<quint64>(status.stx_ino),
                 static_cast<qint64>(status.stx_size),
                 CFileOwnTime::NanosecondsOf(status.stx_mtime),
                 DigestOf(native, device, static_cast<ino_t>(status.stx_ino)),
                 KeepsInodeNumbers(native),
                 ownTime,
                 ownTimeNs};
#else
    return std::nullopt;
#endif
}

bool CKeptCopies::IsUnchanged(const Stamp& then, const QString& path) {
    return Agrees(then, StampOf(path));
}

bool CKeptCopies::IsOnDisk(const KeptCopy& kept) {
    return IsUnchanged(kept.copy, kept.copyPath);
}

std::optional<KeptCopy> CKeptCopies::Of(const QString& file) {
    const std::optional<Stamp> now = StampOf(file);
    if (!now) {
        return std::nullopt;
    }
    SettingsStore store;
    const QString where = WhereSaved(file);
    const QString key = KeyOf(*now, where);
    if (!store.Contains(key, kGroup)) {
        return std::nullopt;
    }
    std::optional<KeptCopy> kept = Recorded(store, key);
    if (kept && Agrees(kept->file, now) && (now->lastingInode || kept->filePath == where) &&
        IsOnDisk(*kept)) {
        return kept;
    }
    // The file was written since, or is another file on the same inode or at the same path, or
    // the copy was changed or removed: none of it is this program's to touch any more.
    store.Remove(key, kGroup);
    return std::nullopt;
}

void CKeptCopies::Remember(const QString& file, const QString& copy) {
    const std::optional<Stamp> fileStamp = StampOf(file);
    if (!fileStamp) {
        return;
    }
    SettingsStore store;
    const QString where = WhereSaved(file);
    const QString key = KeyOf(*fileStamp, where);
    // The time the system gave the file itself tells it from a copy, unless that time follows the
    // modification time. Found before the copy's stamp is taken, as finding it out changes the
    // copy's change time.
    const bool told = !OwnTimeFollowsModification(copy);
    const std::optional<Stamp> copyStamp = StampOf(copy);
    if (!told || !copyStamp) {
        // Nothing would tell the file from a copy of it: the copy is the user's, as is an
        // earlier one.
        if (store.Contains(key, kGroup)) {
            store.Remove(key, kGroup);
        }
        return;
    }
    store.WriteString(
        key, (Encoded(*fileStamp, where) + Encoded(*copyStamp, copy)).join(QLatin1Char(' ')),
        kGroup);
}

void CKeptCopies::Forget(const KeptCopy& kept) {
    SettingsStore store;
    const QString key = KeyOf(kept.file, kept.filePath);
    if (store.Contains(key, kGroup)) {
        store.Remove(key, kGroup);
    }
}

void CKeptCopies::DropStale() {
    SettingsStore store;
    for (const QString& key : store.Keys(kGroup)) {
        const std::optional<KeptCopy> kept = Recorded(store, key);
        if (!kept || !IsOnDisk(*kept)) {
            store.Remove(key, kGroup);
        }
    }
}
