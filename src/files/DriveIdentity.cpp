#include "files/DriveIdentity.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>

#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#endif

#include "files/RegularFileReader.h"

namespace {

// The fields of the text form in this order, parted by spaces; "-" stands for a value that was
// not read. The witness's name is hex of its bytes, so that any name survives a settings file.
enum Field {
    kDevice,
    kFileSystemType,
    kFileSystemId,
    kFolderBirth,
    kWitnessName,
    kWitnessTimeKind,
    kWitnessTime,
    kWitnessDigest,
    kFields
};

const QString kNone = QStringLiteral("-");

#ifdef Q_OS_LINUX
// The system's identity of the file system, as one number.
quint64 IdentityNumber(const __fsid_t& id) {
    constexpr int kBitsPerHalf = 32;
    return static_cast<quint64>(static_cast<quint32>(id.__val[0])) |
           static_cast<quint64>(static_cast<quint32>(id.__val[1])) << kBitsPerHalf;
}

// The device number in the form the system's identity of FAT, exFAT, XFS and others is made of.
quint64 EncodedDevice(quint64 device) {
    constexpr unsigned kLowMinorMask = 0xFF;
    constexpr int kMajorShift = 8;
    constexpr int kHighMinorShift = 12;
    const quint64 major = gnu_dev_major(device);
    const quint64 minor = gnu_dev_minor(device);
    return (minor & kLowMinorMask) | (major << kMajorShift) |
           ((minor & ~quint64{kLowMinorMask}) << kHighMinorShift);
}
#endif

// A digest of the content of the ordinary file at the path; empty where none can be read.
QByteArray DigestOf(const QString& path) {
    CRegularFileReader reader(path);
    if (!reader.Open()) {
        return {};
    }
    QCryptographicHash digest(QCryptographicHash::Sha256);
    return digest.addData(&reader.Device()) ? digest.result() : QByteArray();
}

QString OptionalText(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : kNone;
}

std::optional<qint64> OptionalNumber(const QString& text, bool& valid) {
    if (text == kNone) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    valid = valid && ok;
    return value;
}

}  // namespace

std::optional<CDriveIdentity> CDriveIdentity::Of(const QString& folder,
                                                 const QString& witnessName) {
    struct stat status {};
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &status) != 0) {
        return std::nullopt;
    }
    CDriveIdentity identity;
    identity.device_ = static_cast<quint64>(status.st_dev);
#ifdef Q_OS_LINUX
    struct statfs system {};
    if (::statfs(QFile::encodeName(folder).constData(), &system) == 0) {
        identity.fileSystemType_ = static_cast<qint64>(system.f_type);
        identity.fileSystemId_ = IdentityNumber(system.f_fsid);
    }
#endif
    identity.folderBirth_ = CFileOwnTime::BirthOfFolder(folder);
    if (!witnessName.isEmpty()) {
        const QString witness = QDir(folder).filePath(witnessName);
        identity.witnessTime_ = CFileOwnTime::Of(witness);
        if (identity.witnessTime_) {
            identity.witnessName_ = witnessName;
        }
        if (identity.witnessTime_ && identity.witnessTime_->kind == CFileOwnTime::Kind::kChange) {
            identity.witnessDigest_ = DigestOf(witness);
        }
    }
    return identity;
}

bool CDriveIdentity::IsMadeUpFromTheDevice() const {
#ifdef Q_OS_LINUX
    return fileSystemId_ == 0 || fileSystemId_ == EncodedDevice(device_);
#else
    return fileSystemId_ == 0;
#endif
}

bool CDriveIdentity::IsAnotherDrive(const std::optional<CDriveIdentity>& now) const {
    // A folder that is not there at all lies on no drive: a save into it fails with the
    // system's own reason.
    if (!now) {
        return false;
    }
    if (now->fileSystemType_ != fileSystemType_ || now->fileSystemId_ != fileSystemId_) {
        return true;
    }
    // The medium's own identity tells it on whatever device the system gives it: in another
    // slot, or after a restart, which may number devices (Btrfs subvolumes, encrypted disks)
    // otherwise.
    if (!IsMadeUpFromTheDevice()) {
        return false;
    }
    if (now->device_ != device_) {
        return true;
    }
    if (folderBirth_) {
        return now->folderBirth_ != folderBirth_;
    }
    if (witnessTime_) {
        return now->witnessTime_ != witnessTime_ || now->witnessDigest_ != witnessDigest_;
    }
    return false;
}

QString CDriveIdentity::ToText() const {
    QStringList fields(kFields, kNone);
    fields[kDevice] = QString::number(device_);
    fields[kFileSystemType] = QString::number(fileSystemType_);
    fields[kFileSystemId] = QString::number(fileSystemId_);
    fields[kFolderBirth] = OptionalText(folderBirth_);
    if (witnessTime_) {
        fields[kWitnessName] = QString::fromLatin1(QFile::encodeName(witnessName_).toHex());
        fields[kWitnessTimeKind] = QString::number(static_cast<int>(witnessTime_->kind));
        fields[kWitnessTime] = QString::number(witnessTime_->nanoseconds);
    }
    if (!witnessDigest_.isEmpty()) {
        fields[kWitnessDigest] = QString::fromLatin1(witnessDigest_.toHex());
    }
    return fields.join(QLatin1Char(' '));
}

std::optional<CDriveIdentity> CDriveIdentity::FromText(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(' '));
    if (fields.size() != kFields) {
        return std::nullopt;
    }
    bool valid = true;
    bool ok = false;
    CDriveIdentity identity;
    identity.device_ = fields[kDevice].toULongLong(&ok);
    valid = valid && ok;
    identity.fileSystemType_ = fields[kFileSystemType].toLongLong(&ok);
    valid = valid && ok;
    identity.fileSystemId_ = fields[kFileSystemId].toULongLong(&ok);
    valid = valid && ok;
    identity.folderBirth_ = OptionalNumber(fields[kFolderBirth], valid);
    if (fields[kWitnessName] != kNone) {
        const QByteArray name = QByteArray::fromHex(fields[kWitnessName].toLatin1());
        const std::optional<qint64> kind = OptionalNumber(fields[kWitnessTimeKind], valid);
        const std::optional<qint64> time = OptionalNumber(fields[kWitnessTime], valid);
        valid = valid && !name.isEmpty() && kind && time &&
                (*kind == static_cast<int>(CFileOwnTime::Kind::kBirth) ||
                 *kind == static_cast<int>(CFileOwnTime::Kind::kChange));
        if (valid) {
            identity.witnessName_ = QFile::decodeName(name);
            identity.witnessTime_ = CFileOwnTime{static_cast<CFileOwnTime::Kind>(*kind), *time};
        }
    }
    if (fields[kWitnessDigest] != kNone) {
        identity.witnessDigest_ = QByteArray::fromHex(fields[kWitnessDigest].toLatin1());
    }
    return valid ? std::optional<CDriveIdentity>(identity) : std::nullopt;
}
