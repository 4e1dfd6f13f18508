#include "files/FileOwnTime.h"

#include <QFile>

#include "platform/ProcessObjects.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#endif

#ifdef Q_OS_LINUX
namespace {

constexpr qint64 kNanosecondsPerSecond = 1000000000;

bool StatusAt(const QString& path, unsigned asked, struct statx& status) {
    return !path.isEmpty() &&
           CFileOwnTime::StatusOf(AT_FDCWD, QFile::encodeName(path).constData(), 0, asked, status);
}

// A birth time of 0 is what some file systems give a file made without one (a root folder made
// by mkfs, for one): no time of the file's own.
std::optional<qint64> BirthOf(const struct statx& status) {
    if ((status.stx_mask & STATX_BTIME) == 0) {
        return std::nullopt;
    }
    const qint64 birth = CFileOwnTime::NanosecondsOf(status.stx_btime);
    return birth != 0 ? std::optional<qint64>(birth) : std::nullopt;
}

// Whether the folder is the root of a mount, where the system says; taken to be one where it
// does not say.
bool IsMountRoot(const struct statx& status) {
    return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) == 0 ||
           (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

}  // namespace

bool CFileOwnTime::StatusOf(int folderHandle, const char* path, int flags, unsigned asked,
                            struct statx& status) {
    if (::statx(folderHandle, path, flags, asked, &status) != 0) {
        return false;
    }
    if (ProcessObjects::Exists() && ProcessObjects::Current().ReportedFileStatus()) {
        ProcessObjects::Current().ReportedFileStatus()(status);
    }
    return true;
}

qint64 CFileOwnTime::NanosecondsOf(const struct statx_timestamp& time) {
    return static_cast<qint64>(time.tv_sec) * kNanosecondsPerSecond +
           static_cast<qint64>(time.tv_nsec);
}

std::optional<CFileOwnTime> CFileOwnTime::Of(const QString& path) {
    struct statx status {};
    if (!StatusAt(path, STATX_CTIME | STATX_BTIME, status)) {
        return std::nullopt;
    }
    return OfStatus(status);
}

std::optional<CFileOwnTime> CFileOwnTime::OfStatus(const struct statx& status) {
    if (const std::optional<qint64> birth = BirthOf(status)) {
        return CFileOwnTime{Kind::kBirth, *birth};
    }
    if ((status.stx_mask & STATX_CTIME) != 0) {
        return CFileOwnTime{Kind::kChange, NanosecondsOf(status.stx_ctime)};
    }
    return std::nullopt;
}

std::optional<qint64> CFileOwnTime::BirthOfFolder(const QString& folder) {
    struct statx status {};
    if (!StatusAt(folder, STATX_TYPE | STATX_BTIME, status) || !S_ISDIR(status.stx_mode) ||
        IsMountRoot(status)) {
        return std::nullopt;
    }
    return BirthOf(status);
}
#else
std::optional<CFileOwnTime> CFileOwnTime::Of(const QString&) {
    return std::nullopt;
}

std::optional<qint64> CFileOwnTime::BirthOfFolder(const QString&) {
    return std::nullopt;
}
#endif
