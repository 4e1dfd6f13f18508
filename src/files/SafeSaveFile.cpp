#include "files/SafeSaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/Language.h"
#include "platform/Cp932.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// "\"%s\" may now be incomplete. The new data is complete in \"%s\"."
constexpr int kNewDataKeptText = 10026210;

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

// Puts what was written to the file on the disk; the system's reason when it cannot, empty when
// the data is there or the file system has no such step.
QString SyncToDisk([[maybe_unused]] QFile& file) {
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        return QString::fromLocal8Bit(std::system_category().message(errno));
    }
#endif
    return {};
}

// Writes the bytes into the open (unbuffered) file, puts them on the disk and closes it; the
// system's reason when any of that fails. QFile answers a write that the system stopped
// part-way, as on a disk that fills up, with a short count and no reason; the write of the rest
// then fails with the system's own reason.
QString WriteWhole(QFile& file, const QByteArray& bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return file.errorString();
        }
        done += written;
    }
    if (QString reason = SyncToDisk(file); !reason.isEmpty()) {
        return reason;
    }
    file.close();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

#ifdef Q_OS_UNIX
// Gives the open new file the existing file's owner and group; false when the system does not
// let this user do that (only the super-user gives a file away).
bool TakeOwner(int handle, const struct stat& existing) {
    struct stat own {};
    if (::fstat(handle, &own) != 0) {
        return false;
    }
    if (own.st_uid == existing.st_uid && own.st_gid == existing.st_gid) {
        return true;
    }
    return ::fchown(handle, existing.st_uid, existing.st_gid) == 0;
}
#endif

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
    // The owner first: giving a file away clears its set-id bits, which the mode then restores.
    TakeOwnerOfTarget();
    TakeModeOfTarget();
    content_.open(QIODevice::WriteOnly);
    return true;
}

void CSafeSaveFile::TakeOwnerOfTarget() {
#ifdef Q_OS_UNIX
    struct stat existing {};
    if (::stat(QFile::encodeName(target_).constData(), &existing) != 0 ||
        !S_ISREG(existing.st_mode)) {
        return;
    }
    // A file with other names keeps them only when its own content changes: a new file in its
    // place would take this name alone, and the other names would go on showing the old data.
    writeInPlace_ = existing.st_nlink > 1 || !TakeOwner(temporary_.handle(), existing);
#endif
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
        // Unbuffered, so that every write that fails says why (see WriteWhole).
        if (temporary_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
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
    if (!temporary_.isOpen()) {
        return false;
    }
    // On the disk before it takes the old file's place, so that a power cut right after the
    // save leaves the old file or the new one, never an empty one.
    errorText_ = WriteWhole(temporary_, content_.data());
    return errorText_.isEmpty();
}

bool CSafeSaveFile::Commit() {
    if (!CompleteTemporary() || !(writeInPlace_ ? WriteIntoTarget() : MoveOverTarget())) {
        Cancel();
        return false;
    }
    committed_ = true;
    return true;
}

bool CSafeSaveFile::MoveOverTarget() {
    std::error_code error;
    std::filesystem::rename(temporary_.filesystemFileName(), FileSystemPath(target_), error);
    if (error) {
        errorText_ = QString::fromLocal8Bit(error.message());
        return false;
    }
    temporary_.setFileName(QString());
    return true;
}

bool CSafeSaveFile::WriteIntoTarget() {
    QFile target(target_);
    // Emptied first, so that on a nearly full disk its old blocks are free for the new data.
    // When it cannot be opened it is untouched, and the temporary file goes as usual.
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly |
                     QIODevice::Unbuffered)) {
        errorText_ = target.errorString();
        return false;
    }
    if (const QString reason = WriteWhole(target, content_.data()); !reason.isEmpty()) {
        KeepTemporary(reason);
        return false;
    }
    temporary_.remove();
    temporary_.setFileName(QString());
    return true;
}

void CSafeSaveFile::KeepTemporary(const QString& reason) {
    const QString kept = QFileInfo(temporary_.fileName()).absoluteFilePath();
    temporary_.setFileName(QString());
    const std::string note =
        FillText(Text(kNewDataKeptText),
                 {Cp932::FromUnicode(QDir::toNativeSeparators(QFileInfo(target_).absoluteFilePath())),
                  Cp932::FromUnicode(QDir::toNativeSeparators(kept))});
    errorText_ = reason + QStringLiteral("\n\n") + Cp932::ToUnicode(note);
}

void CSafeSaveFile::Cancel() {
    temporary_.close();
    content_.close();
    content_.setData(QByteArray());
    if (!temporary_.fileName().isEmpty()) {
        temporary_.remove();
        temporary_.setFileName(QString());
    }
}

QString CSafeSaveFile::ErrorString() const {
    return errorText_.isEmpty() ? temporary_.errorString() : errorText_;
}
