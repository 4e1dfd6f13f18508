/*
 * Gives the message that says why something other than an ordinary file is refused, with an empty
 * text meaning no refusal.
 */
#include "files/FileTypeRefusal.h"

#include <cerrno>

#include "core/Language.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// "It is a named pipe (FIFO), not a file.", and the same for a device and a socket.
constexpr int kNamedPipeText = 10026211;
constexpr int kDeviceText = 10026212;
constexpr int kSocketText = 10026213;

}  // namespace

QString CFileTypeRefusal::Of(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::regular:
            return {};
        case std::filesystem::file_type::directory:
            // The error code is passed in rather than taken from errno, because no system call has
            // failed here.
            return qt_error_string(EISDIR);
        case std::filesystem::file_type::fifo:
            return CLanguage::Instance().GetUiText(kNamedPipeText);
        case std::filesystem::file_type::socket:
            return CLanguage::Instance().GetUiText(kSocketText);
        // Block and character devices end here, as does whatever other type the cases above do not
        // name.
        default:
            return CLanguage::Instance().GetUiText(kDeviceText);
    }
}

QString CFileTypeRefusal::OfMode([[maybe_unused]] unsigned mode) {
#ifdef Q_OS_UNIX
    // The mask drops the permission bits: an ordinary file of mode 0100644 leaves 0100000, which
    // is S_IFREG.
    switch (mode & S_IFMT) {
        case S_IFREG:
            return Of(std::filesystem::file_type::regular);
        case S_IFDIR:
            return Of(std::filesystem::file_type::directory);
        case S_IFIFO:
            return Of(std::filesystem::file_type::fifo);
        case S_IFSOCK:
            return Of(std::filesystem::file_type::socket);
        default:
            return Of(std::filesystem::file_type::character);
    }
#else
    return {};
#endif
}
