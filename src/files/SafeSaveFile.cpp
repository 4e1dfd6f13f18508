#include "files/SafeSaveFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/Language.h"
#include "files/FileAttributes.h"
#include "files/FileTypeRefusal.h"
#include "files/KeptCopies.h"
#include "platform/Cp932.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace {

// "\"%s\" may now be incomplete. The new data is complete in \"%s\"."
constexpr int kNewDataKeptText = 10026210;
// "\"%s\" is still incomplete from an earlier save that failed. The data of that save is
// complete in \"%s\"."
constexpr int kStillIncompleteText = 10026214;

// Links followed from the given name to the file that is saved; a longer chain is a loop.
constexpr int kMaxLinkDepth = 128;
// Names tried for the temporary file, and for a kept copy, before giving up; each is taken only
// when no file has it.
constexpr int kNameAttempts = 16;
constexpr int kRandomDigits = 8;
constexpr int kHexBase = 16;

// The longest file name, in bytes, that the file systems take.
constexpr qsizetype kMaxNameBytes = 255;
// What marks the kept copy, before the extension File > Open goes by; a copy that cannot take the
// first name, which a file of the user's holds, is numbered from 2 on ("-2").
constexpr QLatin1String kKeptCopyMark(".kept-copy");
constexpr int kFirstNumberedCopy = 2;
// The hex digits of the digest that tells a cut name's copy from another's.
constexpr qsizetype kDigestDigits = 8;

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

// In the words of QFile's own reasons, so that an error reads the same whichever step met it: Qt
// words a few errors itself, in English, and takes the others from the C library, in the
// language of the locale.
QString SystemText(int error) {
    return qt_error_string(error);
}

qsizetype NameBytes(const QString& name) {
    return QFile::encodeName(name).size();
}

// Cuts whole characters off the end of the text until text and tail fit in a file name.
QString CutToFit(QString text, const QString& tail) {
    while (!text.isEmpty() && NameBytes(text + tail) > kMaxNameBytes) {
        text.chop(text.back().isLowSurrogate() && text.size() > 1 ? 2 : 1);
    }
    return text;
}

// Puts what was written to the file on the disk; the system's reason when it cannot, empty when
// the data is there or the file system has no such step.
QString SyncToDisk([[maybe_unused]] QFile& file) {
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        return SystemText(errno);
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
// Why a file opened without waiting is not to be written: it is no regular file, or its writes
// could not be made to wait again; empty when it is to be written.
QString RefusalOfOpened(int handle) {
    struct stat opened {};
    if (::fstat(handle, &opened) != 0) {
        return SystemText(errno);
    }
    if (QString refusal = CFileTypeRefusal::OfMode(opened.st_mode); !refusal.isEmpty()) {
        return refusal;
    }
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags < 0 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return SystemText(errno);
    }
    return {};
}
#endif

// Opens the existing file to be written, leaving its content as it is until the caller empties it;
// the system's reason when it cannot be opened, and then it is untouched. It is opened without
// waiting, so that a named pipe put in its place since is refused rather than waited on.
QString OpenUnemptied(QFile& file, const QString& path) {
#ifdef Q_OS_UNIX
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        return SystemText(errno);
    }
    QString refusal = RefusalOfOpened(handle);
    if (refusal.isEmpty() && !file.open(handle, QIODevice::WriteOnly | QIODevice::Unbuffered,
                                        QFileDevice::AutoCloseHandle)) {
        refusal = file.errorString();
    }
    if (!refusal.isEmpty()) {
        ::close(handle);
    }
    return refusal;
#else
    file.setFileName(path);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)
               ? QString()
               : file.errorString();
#endif
}

// Empties the open file and writes the bytes into it, as WriteWhole does. It is emptied first, so
// that on a nearly full disk its old blocks are free for the new data, and so that a shorter
// content leaves nothing of the old one after it.
QString RewriteWhole(QFile& file, const QByteArray& bytes) {
    return file.resize(0) ? WriteWhole(file, bytes) : file.errorString();
}

// The message line that tells the user which file may be incomplete and where the data is.
QString DataIsInText(int number, const QString& file, const QString& copy) {
    const auto native = [](const QString& path) {
        return Cp932::FromUnicode(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    };
    return Cp932::ToUnicode(FillText(Text(number), {native(file), native(copy)}));
}

// The system's reason why this user may not write the existing file, empty when they may. The
// system asks as the process's effective user, the super-user included, and names a read-only
// file system as such.
QString WriteRefusal([[maybe_unused]] const QString& path) {
#ifdef Q_OS_UNIX
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) != 0) {
        return SystemText(errno);
    }
#endif
    return {};
}

#ifdef Q_OS_UNIX
// The owner, group and other bits; set-id and sticky bits are never carried to the new file. A
// data file or an export has no use for them, and the system clears set-id bits anyway when a
// file is given to another owner or written by another user.
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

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

// Gives the open new file the existing file's group; a user may do that for a group of theirs.
bool TakeGroup(int handle, const struct stat& existing) {
    return ::fchown(handle, static_cast<uid_t>(-1), existing.st_gid) == 0;
}

// The mode of a new file that may become the kept copy of a file written into: no more open than
// the file. Its group and others keep their access only where it has the file's group, and the
// group's bits only where the ACL that narrows them came along (with an ACL they are its mask).
// Its owner, where it could not be given the file's owner, is the saver, who may read and write it.
mode_t KeptCopyMode(const struct stat& existing, bool owned, bool ownGroup, bool groupBitsHold) {
    const mode_t owner = owned ? existing.st_mode & S_IRWXU : S_IRUSR | S_IWUSR;
    if (!ownGroup) {
        return owner;
    }
    return owner | (groupBitsHold ? existing.st_mode & S_IRWXG : 0) | (existing.st_mode & S_IRWXO);
}
#endif

}  // namespace

CSafeSaveFile::CSafeSaveFile(const QString& path) : target_(path) {}

CSafeSaveFile::~CSafeSaveFile() {
    if (!committed_) {
        Cancel();
    }
}

QString CSafeSaveFile::KeptCopyName(const QString& stem, const QString& extension, int number) {
    const QString mark = number < kFirstNumberedCopy
                             ? QString(kKeptCopyMark)
                             : kKeptCopyMark + QLatin1Char('-') + QString::number(number);
    QString tail = mark + extension;
    if (NameBytes(stem + tail) <= kMaxNameBytes) {
        return stem + tail;
    }
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(stem + extension), QCryptographicHash::Sha256)
            .toHex()
            .left(kDigestDigits));
    tail = QLatin1Char('~') + digest + tail;
    if (NameBytes(tail) > kMaxNameBytes) {
        // An extension of nearly the whole name: no program's extension, so it goes.
        tail = QLatin1Char('~') + digest + mark;
    }
    return CutToFit(stem, tail) + tail;
}

void CSafeSaveFile::NameCopiesAfter(const QString& savedThrough) {
    const QString file = QFileInfo(target_).fileName();
    const auto extensionOf = [](const QString& name) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? QString() : name.mid(dot);
    };
    // The extension of the name saved through, which File > Open went by, also where that name
    // is a link to a file named otherwise.
    copyExtension_ = extensionOf(savedThrough);
    if (copyExtension_.isEmpty()) {
        copyExtension_ = extensionOf(file);
    }
    copyStem_ = file.endsWith(copyExtension_) ? file.chopped(copyExtension_.size()) : file;
}

bool CSafeSaveFile::Open() {
    const QString savedThrough = QFileInfo(target_).fileName();
    target_ = SavedFile(target_);
    NameCopiesAfter(savedThrough);
    CKeptCopies::DropStale();
    earlierCopy_ = CKeptCopies::Of(target_);
    if (RefusesTarget() || !CreateTemporary()) {
        return false;
    }
    TakeAttributesOfTarget();
    content_.open(QIODevice::WriteOnly);
    return true;
}

void CSafeSaveFile::TakeAttributesOfTarget() {
#ifdef Q_OS_UNIX
    struct stat existing {};
    if (::stat(QFile::encodeName(target_).constData(), &existing) != 0 ||
        !S_ISREG(existing.st_mode)) {
        return;
    }
    const int handle = temporary_.handle();
    const bool owned = TakeOwner(handle, existing);
    const bool ownGroup = owned || TakeGroup(handle, existing);
    // An ACL names its group and users beside the owner's: copied only onto a file of that group.
    const bool attributes = ownGroup && CFileAttributes::CopyTo(target_, handle);
    // A file with other names keeps them only when its own content changes: a new file in its
    // place would take this name alone, and the other names would go on showing the old data.
    writeInPlace_ = existing.st_nlink > 1 || !owned || !attributes;
    // The mode last: an ACL set on the file sets its mode too. The mode's group bits are then
    // the ACL's mask, as they are the file's.
    const mode_t mode = writeInPlace_
                            ? KeptCopyMode(existing, owned, ownGroup,
                                           attributes || !CFileAttributes::HasAccessAcl(target_))
                            : existing.st_mode & kPermissionBits;
    // Where the file system keeps no permissions the new file simply has the folder's.
    ::fchmod(handle, mode);
#endif
}

bool CSafeSaveFile::RefusesTarget() {
    std::error_code error;
    const std::filesystem::file_status existing =
        std::filesystem::status(FileSystemPath(target_), error);
    if (error || !std::filesystem::exists(existing)) {
        return false;
    }
    // Only a regular file is replaced or written into: a named pipe or a device would take the
    // data somewhere else, and a new file in its place would remove what the system keeps there.
    QString refusal = CFileTypeRefusal::Of(existing.type());
    if (refusal.isEmpty()) {
        // A file the user made read-only is not replaced behind that protection.
        refusal = WriteRefusal(target_);
    }
    if (refusal.isEmpty()) {
        return false;
    }
    Fail(refusal);
    return true;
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
    const QString reason = temporary_.errorString();
    temporary_.setFileName(QString());
    return Fail(reason);
}

bool CSafeSaveFile::CompleteTemporary() {
    // On the disk before it takes the old file's place, so that a power cut right after the
    // save leaves the old file or the new one, never an empty one.
    errorText_ = WriteWhole(temporary_, content_.data());
    return errorText_.isEmpty();
}

bool CSafeSaveFile::Commit() {
    if (!temporary_.isOpen()) {
        // Not opened, or cancelled: there is nothing to save, and the file stays as it is.
        return false;
    }
    const bool saved = CompleteTemporary() ? (writeInPlace_ ? WriteIntoTarget() : MoveOverTarget())
                                           : RewriteIncompleteTarget();
    if (!saved) {
        Cancel();
        return false;
    }
    RemoveKeptCopy();
    committed_ = true;
    return true;
}

bool CSafeSaveFile::MoveOverTarget() {
    std::error_code error;
    std::filesystem::rename(temporary_.filesystemFileName(), FileSystemPath(target_), error);
    if (error) {
        return Fail(QString::fromLocal8Bit(error.message()));
    }
    temporary_.setFileName(QString());
    return true;
}

// The file is opened before anything changes, and emptied only once the complete new data lies
// under a name that File > Open lists and opens: whatever fails on the way leaves the file as it
// was or the new data under that name.
bool CSafeSaveFile::WriteIntoTarget() {
    QFile target;
    if (const QString refusal = OpenUnemptied(target, target_); !refusal.isEmpty()) {
        return Fail(refusal);
    }
    const std::optional<QString> copy = NameNewData();
    if (!copy) {
        target.close();
        return RewriteIncompleteTarget();
    }
    if (const QString reason = RewriteWhole(target, content_.data()); !reason.isEmpty()) {
        target.close();
        KeepNewCopy(*copy, reason);
        return false;
    }
    RemoveNewCopy(*copy);
    return true;
}

// A file that an earlier save of this program left incomplete, as its record of the copy and the
// disk agree, holds nothing that needs protecting. When the complete copy of the new data cannot
// be written or named, the new data goes into that file directly, in the room its own content
// frees; the copy of the earlier save stays until the file is whole. Any other file is left as it
// is, and the error text already holds the reason.
bool CSafeSaveFile::RewriteIncompleteTarget() {
    const std::optional<CKeptCopies::KeptCopy> kept = KnownCopy();
    if (!kept) {
        return Fail(errorText_);
    }
    RemoveTemporary();
    QFile target;
    QString reason = OpenUnemptied(target, target_);
    if (reason.isEmpty()) {
        reason = RewriteWhole(target, content_.data());
    }
    if (reason.isEmpty()) {
        return true;
    }
    // Still incomplete, now from this write; the copy holds the data of the earlier save.
    target.close();
    CKeptCopies::Remember(target_, kept->copyPath);
    return Fail(reason);
}

void CSafeSaveFile::RemoveTemporary() {
    temporary_.close();
    if (!temporary_.fileName().isEmpty()) {
        temporary_.remove();
        temporary_.setFileName(QString());
    }
}

std::optional<QString> CSafeSaveFile::NameNewData() {
    // It takes the place of the copy an earlier failed save kept, while that is still the one the
    // program made: there is one copy of a file. Else, or where that place cannot be taken, it
    // takes a name that no file has.
    std::optional<QString> copy;
    if (earlierCopy_ && CKeptCopies::IsOnDisk(*earlierCopy_) &&
        ReplaceEarlierCopy(earlierCopy_->copyPath)) {
        copy = earlierCopy_->copyPath;
    } else {
        copy = MoveToFreeCopyName();
    }
    if (copy) {
        temporary_.setFileName(QString());
        newCopy_ = CKeptCopies::StampOf(*copy);
    }
    return copy;
}

bool CSafeSaveFile::ReplaceEarlierCopy(const QString& copy) {
    std::error_code error;
    std::filesystem::rename(temporary_.filesystemFileName(), FileSystemPath(copy), error);
    return !error;
}

std::optional<QString> CSafeSaveFile::MoveToFreeCopyName() {
    const QDir folder = QFileInfo(target_).dir();
    for (int number = 1; number <= kNameAttempts; ++number) {
        const QString copy = folder.filePath(KeptCopyName(copyStem_, copyExtension_, number));
        const NewName result = MoveTemporaryToNewName(copy);
        if (result == NewName::kTaken) {
            return copy;
        }
        if (result == NewName::kRefused) {
            return std::nullopt;
        }
    }
    // Every name is a file of the user's, which no copy takes.
    errorText_ = SystemText(EEXIST);
    return std::nullopt;
}

CSafeSaveFile::NewName CSafeSaveFile::MoveTemporaryToNewName(const QString& name) {
    // A link that leads nowhere holds its name too.
    const QFileInfo existing(name);
    if (existing.exists() || existing.isSymLink()) {
        return NewName::kInUse;
    }
#ifdef Q_OS_LINUX
    const QByteArray from = QFile::encodeName(temporary_.fileName());
    const QByteArray to = QFile::encodeName(name);
    // A file made under the name since the look above is not renamed over either.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        return NewName::kTaken;
    }
    if (errno == EEXIST) {
        return NewName::kInUse;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        errorText_ = SystemText(errno);
        return NewName::kRefused;
    }
    // A file system that cannot rename without replacing: the look above has to do.
#endif
    std::error_code error;
    std::filesystem::rename(temporary_.filesystemFileName(), FileSystemPath(name), error);
    if (error) {
        errorText_ = QString::fromLocal8Bit(error.message());
        return NewName::kRefused;
    }
    return NewName::kTaken;
}

void CSafeSaveFile::KeepNewCopy(const QString& copy, const QString& reason) {
    // With the new copy in place, an earlier one that took another name goes while it is still
    // the one the program made: there is one copy of a file.
    if (earlierCopy_ && earlierCopy_->copyPath != copy && CKeptCopies::IsOnDisk(*earlierCopy_)) {
        QFile::remove(earlierCopy_->copyPath);
    }
    CKeptCopies::Remember(target_, copy);
    errorText_ = reason + QStringLiteral("\n\n") + DataIsInText(kNewDataKeptText, target_, copy);
}

void CSafeSaveFile::RemoveNewCopy(const QString& copy) {
    // The file is whole, and the copy named for this save goes, unless it is no longer the file
    // the save left there.
    if (newCopy_ && CKeptCopies::IsUnchanged(*newCopy_, copy)) {
        QFile::remove(copy);
    }
}

std::optional<CKeptCopies::KeptCopy> CSafeSaveFile::KnownCopy() const {
    return CKeptCopies::Of(target_);
}

void CSafeSaveFile::RemoveKeptCopy() {
    if (!earlierCopy_) {
        return;
    }
    // The file is whole: its copy goes, unless it is no longer the one the program made.
    if (CKeptCopies::IsOnDisk(*earlierCopy_)) {
        QFile::remove(earlierCopy_->copyPath);
    }
    CKeptCopies::Forget(*earlierCopy_);
}

bool CSafeSaveFile::Fail(QString reason) {
    errorText_ = std::move(reason);
    if (const std::optional<CKeptCopies::KeptCopy> kept = KnownCopy()) {
        errorText_ +=
            QStringLiteral("\n\n") + DataIsInText(kStillIncompleteText, target_, kept->copyPath);
    }
    return false;
}

void CSafeSaveFile::Cancel() {
    content_.close();
    content_.setData(QByteArray());
    RemoveTemporary();
}

QString CSafeSaveFile::ErrorString() const {
    return errorText_.isEmpty() ? temporary_.errorString() : errorText_;
}
