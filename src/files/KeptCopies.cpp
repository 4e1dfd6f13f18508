#include "files/KeptCopies.h"

#include <QFile>
#include <QStringList>

#include "platform/SettingsStore.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The settings group of the records, one value for each file, named by its device and inode.
const QString kGroup = QStringLiteral("KeptCopies");

constexpr qint64 kNanosecondsPerSecond = 1000000000;

// A record's fields in this order, parted by spaces; the copy's name is hex of its bytes, so that
// any name the system allows survives the settings file unchanged.
enum Field {
    kFileSize,
    kFileTime,
    kCopyDevice,
    kCopyInode,
    kCopySize,
    kCopyTime,
    kCopyName,
    kFields
};

QString KeyOf(const CKeptCopies::Stamp& file) {
    return QStringLiteral("%1-%2").arg(file.device).arg(file.inode);
}

QString Encoded(const CKeptCopies::Stamp& file, const CKeptCopies::Stamp& copy,
                const QString& copyPath) {
    return QStringList{QString::number(file.size),
                       QString::number(file.modifiedNs),
                       QString::number(copy.device),
                       QString::number(copy.inode),
                       QString::number(copy.size),
                       QString::number(copy.modifiedNs),
                       QString::fromLatin1(QFile::encodeName(copyPath).toHex())}
        .join(QLatin1Char(' '));
}

// The record kept under the key, for the file of that device and inode; none when it is missing
// or not one this program wrote.
std::optional<CKeptCopies::KeptCopy> Decoded(const QString& key, const QString& value) {
    const QStringList keys = key.split(QLatin1Char('-'));
    const QStringList fields = value.split(QLatin1Char(' '));
    if (keys.size() != 2 || fields.size() != kFields) {
        return std::nullopt;
    }
    bool ok = true;
    const auto unsignedOf = [&ok](const QString& text) {
        bool fine = false;
        const quint64 number = text.toULongLong(&fine);
        ok = ok && fine;
        return number;
    };
    const auto signedOf = [&ok](const QString& text) {
        bool fine = false;
        const qint64 number = text.toLongLong(&fine);
        ok = ok && fine;
        return number;
    };
    CKeptCopies::KeptCopy kept;
    kept.file = {unsignedOf(keys[0]), unsignedOf(keys[1]), signedOf(fields[kFileSize]),
                 signedOf(fields[kFileTime])};
    kept.copy = {unsignedOf(fields[kCopyDevice]), unsignedOf(fields[kCopyInode]),
                 signedOf(fields[kCopySize]), signedOf(fields[kCopyTime])};
    const QByteArray name = QByteArray::fromHex(fields[kCopyName].toLatin1());
    kept.copyPath = QFile::decodeName(name);
    if (!ok || name.isEmpty()) {
        return std::nullopt;
    }
    return kept;
}

std::optional<CKeptCopies::KeptCopy> Recorded(const SettingsStore& store, const QString& key) {
    return Decoded(key, store.ReadString(key, QString(), kGroup));
}

}  // namespace

std::optional<CKeptCopies::Stamp> CKeptCopies::StampOf([[maybe_unused]] const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &status) != 0 ||
        !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return Stamp{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino),
                 static_cast<qint64>(status.st_size),
                 static_cast<qint64>(status.st_mtim.tv_sec) * kNanosecondsPerSecond +
                     static_cast<qint64>(status.st_mtim.tv_nsec)};
#else
    return std::nullopt;
#endif
}

bool CKeptCopies::IsOnDisk(const KeptCopy& kept) {
    return StampOf(kept.copyPath) == kept.copy;
}

std::optional<CKeptCopies::KeptCopy> CKeptCopies::Of(const Stamp& file) {
    SettingsStore store;
    const QString key = KeyOf(file);
    if (!store.Contains(key, kGroup)) {
        return std::nullopt;
    }
    std::optional<KeptCopy> kept = Recorded(store, key);
    if (kept && kept->file == file && IsOnDisk(*kept)) {
        return kept;
    }
    // The file was written since, or is another file on the same inode, or the copy was changed
    // or removed: none of it is this program's to touch any more.
    store.Remove(key, kGroup);
    return std::nullopt;
}

void CKeptCopies::Remember(const QString& file, const QString& copy) {
    const std::optional<Stamp> fileStamp = StampOf(file);
    const std::optional<Stamp> copyStamp = StampOf(copy);
    if (fileStamp && copyStamp) {
        SettingsStore().WriteString(KeyOf(*fileStamp), Encoded(*fileStamp, *copyStamp, copy),
                                    kGroup);
    }
}

void CKeptCopies::Forget(const Stamp& file) {
    SettingsStore store;
    if (store.Contains(KeyOf(file), kGroup)) {
        store.Remove(KeyOf(file), kGroup);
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
