#include "files/SafeSaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Links followed from the given name to the file that is saved; a longer chain is a loop.
constexpr int kMaxLinkDepth = 128;
// Names tried for the temporary file before giving up; each is taken only when no file has it.
constexpr int kNameAttempts = 16;
constexpr int kRandomDigits = 8;
constexpr int kHexBase = 16;

// The file a save of the path writes: the end of its chain of symbolic links.
QString SavedFile(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < kMaxLinkDepth && info.isSymLink(); ++depth) {
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

// A hidden name of 20 bytes, whatever the length of the saved file's name.
QString TemporaryName() {
    return QStringLiteral(".ztr5k-%1.tmp")
        .arg(QRandomGenerator::global()->generate(), kRandomDigits, kHexBase, QLatin1Char('0'));
}

std::filesystem::path FileSystemPath(const QString& path) {
    return QFile(path).filesystemFileName();
}

}  // namespace

CSafeSaveFile::CSafeSaveFile(const QString& path) : target_(path) {}

CSafeSaveFile::~CSafeSaveFile() {
    if (!committed_) {
        Cancel();
    }
}

bool CSafeSaveFile::Open() {
    target_ = SavedFile(target_);
    if (RefusesTarget() || !CreateTemporary()) {
        return false;
    }
    TakeModeOfTarget();
    return true;
}

void CSafeSaveFile::TakeModeOfTarget() {
    // The mode bits themselves, not what QFileInfo reports: for the super-user that includes the
    // write access the super-user has, which would quietly make a read-only file writable.
    std::error_code error;
    const std::filesystem::file_status existing =
        std::filesystem::status(FileSystemPath(target_), error);
    if (error || !std::filesystem::exists(existing)) {
        return;
    }
    // Where the file system keeps no permissions the new file simply has the folder's.
    std::filesystem::permissions(temporary_.filesystemFileName(),
                                 existing.permissions() & std::filesystem::perms::all, error);
}

bool CSafeSaveFile::RefusesTarget() {
    const QFileInfo existing(target_);
    if (existing.exists() && !existing.isDir() && !existing.isWritable()) {
        // A file the user made read-only is not replaced behind that protection.
        errorText_ =
            QString::fromLocal8Bit(std::make_error_code(std::errc::permission_denied).message());
        return true;
    }
    return false;
}

bool CSafeSaveFile::CreateTemporary() {
    const QDir folder = QFileInfo(target_).dir();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary_.setFileName(folder.filePath(TemporaryName()));
        if (temporary_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return true;
        }
        if (!temporary_.exists()) {
            break;
        }
    }
    errorText_ = temporary_.errorString();
    temporary_.setFileName(QString());
    return false;
}

bool CSafeSaveFile::CompleteTemporary() {
    if (!temporary_.isOpen() || !temporary_.flush()) {
        return false;
    }
#ifdef Q_OS_UNIX
    // On the disk before it takes the old file's place, so that a power cut right after the
    // save leaves the old file or the new one, never an empty one. Not every file system can.
    ::fsync(temporary_.handle());
#endif
    temporary_.close();
    return temporary_.error() == QFileDevice::NoError;
}

bool CSafeSaveFile::Commit() {
    if (!CompleteTemporary()) {
        errorText_ = temporary_.errorString();
        Cancel();
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary_.filesystemFileName(), FileSystemPath(target_), error);
    if (error) {
        errorText_ = QString::fromLocal8Bit(error.message());
        Cancel();
        return false;
    }
    committed_ = true;
    return true;
}

void CSafeSaveFile::Cancel() {
    temporary_.close();
    if (!temporary_.fileName().isEmpty()) {
        temporary_.remove();
        temporary_.setFileName(QString());
    }
}

QString CSafeSaveFile::ErrorString() const {
    return errorText_.isEmpty() ? temporary_.errorString() : errorText_;
}
