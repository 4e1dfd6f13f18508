#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

#ifdef Q_OS_LINUX
struct statx;
struct statx_timestamp;
#endif

// The time the system gave a file itself, which a copy of the file does not carry over ("cp -p"
// keeps the modification time): when the file was made, where the file system keeps that, or
// else when it last changed (its content, name, links or permissions).
class CFileOwnTime {
public:
    enum class Kind { kBirth, kChange };

    Kind kind = Kind::kBirth;
    qint64 nanoseconds = 0;

    bool operator==(const CFileOwnTime&) const = default;

    // Of what the path names, a link followed; none where it cannot be looked at or the system
    // tells neither time.
    static std::optional<CFileOwnTime> Of(const QString& path);
#ifdef Q_OS_LINUX
    // The same, from what the system told of the file (its change and birth times asked).
    static std::optional<CFileOwnTime> OfStatus(const struct statx& status);
    // A time the system told, in nanoseconds since the epoch.
    static qint64 NanosecondsOf(const struct statx_timestamp& time);
    // What the system tells of a file (statx with these arguments), the one way the own times
    // and the kept copies' stamps ask it; false where it tells nothing.
    static bool StatusOf(int folderHandle, const char* path, int flags, unsigned asked,
                         struct statx& status);
#endif
    // The birth time alone, and only where it is the file's own: a mount point's root folder
    // may be given the moment it was mounted (exFAT) or none at all (FAT), so it has none here.
    static std::optional<qint64> BirthOfFolder(const QString& folder);
};
