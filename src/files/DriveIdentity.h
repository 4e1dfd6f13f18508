#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

#include "files/FileOwnTime.h"

// What tells the drive a folder lies on from another one mounted at the same place. The device
// number alone cannot: the next stick put in the same slot (the same block device, the same loop
// device, or the number a FUSE file system had, given out again) gets it again. So the identity
// holds, besides the device, what the medium itself carries:
// - the file system's type, and the identity the system reports for it, which many file systems
//   (ext4, Btrfs, NTFS) take from the name given the medium when it was formatted; where that
//   identity is the medium's own, it decides, whatever device the medium is on now;
// - elsewhere (FAT, exFAT, most FUSE file systems), where the system makes that identity up from
//   the device number or gives none, the device number and the time the folder was made (on a
//   folder below the mount point), or else the own time of a file known to be in the folder, the
//   file last opened or saved there: another stick's folder or file of the same name was made at
//   another moment. Where that time is the file's last change (FAT through FUSE makes it up from
//   the modification time, to two seconds), the file's content is compared too.
// Anything of it that was read when noted and is not there to read now counts as changed.
class CDriveIdentity {
public:
    // The folder's drive as it is now, with the file of that name in the folder as its witness
    // (none when the name is empty or no such file is there); none when the folder cannot be
    // looked at.
    static std::optional<CDriveIdentity> Of(const QString& folder, const QString& witnessName);

    // Whether the folder, read again now with the same witness, lies on another drive.
    bool IsAnotherDrive(const std::optional<CDriveIdentity>& now) const;

    const QString& WitnessName() const { return witnessName_; }

    // A line of text that gives the same identity back; none for text of another form.
    QString ToText() const;
    static std::optional<CDriveIdentity> FromText(const QString& text);

private:
    // The system's identity of the file system is the device number over again, or none.
    bool IsMadeUpFromTheDevice() const;

    quint64 device_ = 0;
    qint64 fileSystemType_ = 0;
    quint64 fileSystemId_ = 0;
    std::optional<qint64> folderBirth_;
    QString witnessName_;
    std::optional<CFileOwnTime> witnessTime_;
    // A digest of the witness's content, taken where its own time is its last change.
    QByteArray witnessDigest_;
};
