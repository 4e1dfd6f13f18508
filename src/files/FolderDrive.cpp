#include "files/FolderDrive.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// The device of the file system the folder lies on, as the system reports it; none when the
// folder cannot be looked at.
std::optional<dev_t> DeviceOf(const QString& folder) {
    struct stat status {};
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &status) != 0) {
        return std::nullopt;
    }
    return status.st_dev;
}

}  // namespace

void CFolderDrive::Note(const QString& folder) {
    folder_ = QDir::cleanPath(folder);
    device_ = DeviceOf(folder);
}

bool CFolderDrive::IsOnAnotherDrive(const QString& folder) const {
    if (!device_ || QDir::cleanPath(folder) != folder_) {
        return false;
    }
    const std::optional<dev_t> now = DeviceOf(folder);
    return now && *now != *device_;
}
