#include "files/RegularFileReader.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "files/FileTypeRefusal.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// In the words of QFile's own reasons (Qt words a few errors itself, whatever the locale).
QString SystemText(int error) {
    return qt_error_string(error);
}

// What is at the end of the path's links; an ordinary file when the system cannot say, so that
// the open that follows gives the system's own reason (no such file, permission denied).
std::filesystem::file_type TypeAt(const QString& path) {
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(QFile(path).filesystemFileName(), error);
    return error ? std::filesystem::file_type::regular : status.type();
}

}  // namespace

CRegularFileReader::CRegularFileReader(const QString& path) : path_(path) {}

QString CRegularFileReader::RefusalAt(const QString& path) {
    return CFileTypeRefusal::Of(TypeAt(path));
}

bool CRegularFileReader::Open() {
    error_ = RefusalAt(path_);
    if (!error_.isEmpty()) {
        return false;
    }
#ifdef Q_OS_UNIX
    const int handle = OpenHandle();
    if (handle < 0) {
        return false;
    }
    if (!file_.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error_ = file_.errorString();
        ::close(handle);
        return false;
    }
    return true;
#else
    if (!file_.open(QIODevice::ReadOnly)) {
        error_ = file_.errorString();
        return false;
    }
    return true;
#endif
}

int CRegularFileReader::OpenHandle() {
#ifdef Q_OS_UNIX
    // Without waiting: a pipe opens at once, a device does not take the program's terminal.
    const int handle = ::open(QFile::encodeName(path_).constData(),
                              O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        // A socket put in the file's place meanwhile does not open at all; say what it is.
        const int reason = errno;
        error_ = RefusalAt(path_);
        if (error_.isEmpty()) {
            error_ = SystemText(reason);
        }
        return -1;
    }
    struct stat opened {};
    if (::fstat(handle, &opened) != 0) {
        error_ = SystemText(errno);
    } else {
        error_ = CFileTypeRefusal::OfMode(opened.st_mode);
    }
    // An ordinary file is read as usual, waiting for the disk as reads do.
    if (error_.isEmpty() && ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0) {
        error_ = SystemText(errno);
    }
    if (!error_.isEmpty()) {
        ::close(handle);
        return -1;
    }
    return handle;
#else
    return -1;
#endif
}
