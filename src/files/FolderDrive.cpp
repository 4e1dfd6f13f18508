/*
 * Remembers which drive a folder was on, and turns that record into one line of text and back.
 */
#include "files/FolderDrive.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

// The record's text: the folder as hex of its bytes, a space, then the drive's identity.
constexpr char kFolderEnd = ' ';

}  // namespace

void CFolderDrive::Note(const QString& folder, const QString& fileName) {
    // The identity is taken first, so that folder_ and drive_ change together or not at all.
    std::optional<CDriveIdentity> drive = CDriveIdentity::Of(folder, fileName);
    if (drive) {
        folder_ = QDir::cleanPath(folder);
        drive_ = std::move(drive);
    }
}

bool CFolderDrive::IsOnAnotherDrive(const QString& folder) const {
    // Both names are cleaned, so "/mnt/" and "/mnt" compare equal.
    if (!drive_ || QDir::cleanPath(folder) != folder_) {
        return false;
    }
    return drive_->IsAnotherDrive(CDriveIdentity::Of(folder, drive_->WitnessName()));
}

QString CFolderDrive::ToText() const {
    if (!drive_) {
        return {};
    }
    return QString::fromLatin1(QFile::encodeName(folder_).toHex()) + QLatin1Char(kFolderEnd) +
           drive_->ToText();
}

void CFolderDrive::FromText(const QString& text) {
    folder_.clear();
    drive_.reset();
    // Hex digits hold no space, so the first space ends the folder ("/mnt" is "2f6d6e74") whatever
    // the identity's text contains.
    const qsizetype end = text.indexOf(QLatin1Char(kFolderEnd));
    if (end <= 0) {
        return;
    }
    std::optional<CDriveIdentity> drive = CDriveIdentity::FromText(text.mid(end + 1));
    if (drive) {
        folder_ = QFile::decodeName(QByteArray::fromHex(text.left(end).toLatin1()));
        drive_ = std::move(drive);
    }
}
