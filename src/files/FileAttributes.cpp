#include "files/FileAttributes.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/types.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>
#endif

#ifdef Q_OS_LINUX
namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

// Calls the query with a buffer of the size it first asks for; the size may change between the
// two calls, in which case it asks again. Empty when the query fails (errno tells why).
template <class Query>
std::optional<std::string> Queried(Query query) {
    for (;;) {
        const ssize_t size = query(nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string buffer(static_cast<std::size_t>(size), '\0');
        const ssize_t got = query(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            return buffer;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

// The attribute names of the file; an empty list where the file system keeps none.
std::optional<std::vector<std::string>> NamesOf(const QByteArray& path) {
    const std::optional<std::string> list = Queried([&](char* buffer, std::size_t size) {
        return ::listxattr(path.constData(), buffer, size);
    });
    if (!list) {
        return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list->size();) {
        const std::size_t end = list->find('\0', start);
        names.emplace_back(*list, start, end - start);
        start = end + 1;
    }
    return names;
}

std::optional<std::string> ValueOf(const QByteArray& path, const std::string& name) {
    return Queried([&](char* buffer, std::size_t size) {
        return ::getxattr(path.constData(), name.c_str(), buffer, size);
    });
}

std::optional<std::string> ValueOf(int handle, const std::string& name) {
    return Queried([&](char* buffer, std::size_t size) {
        return ::fgetxattr(handle, name.c_str(), buffer, size);
    });
}

// Whether the open file has an access ACL; true where the system cannot tell, so that the caller
// tries to take it away.
bool MayHaveAccessAcl(int handle) {
    return ::fgetxattr(handle, kAccessAcl, nullptr, 0) >= 0 ||
           (errno != ENODATA && errno != ENOTSUP);
}

// An ACL that the new file took from its folder's default ACL is not one the file had. Only an
// ACL the new file has is taken away: where it has none, nothing is asked of the system, which
// refuses even the removal of an absent ACL to a user who does not own the file (on a FAT stick
// mounted for a group every file shows as the mount's owner's, the new one too).
bool DropsInheritedAcl(int handle, const std::vector<std::string>& names) {
    if (std::find(names.begin(), names.end(), kAccessAcl) != names.end() ||
        !MayHaveAccessAcl(handle)) {
        return true;
    }
    return ::fremovexattr(handle, kAccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
}

// An attribute the new file already has with the same value (a security label the system gave
// it) is left alone: setting it may need a privilege that giving the same value does not.
bool SetsAttribute(const QByteArray& from, int handle, const std::string& name) {
    const std::optional<std::string> value = ValueOf(from, name);
    if (!value) {
        // Removed since it was listed: the file no longer has it.
        return errno == ENODATA;
    }
    if (ValueOf(handle, name) == value) {
        return true;
    }
    return ::fsetxattr(handle, name.c_str(), value->data(), value->size(), 0) == 0;
}

}  // namespace
#endif

bool CFileAttributes::CopyTo([[maybe_unused]] const QString& from, [[maybe_unused]] int handle) {
#ifdef Q_OS_LINUX
    const QByteArray path = QFile::encodeName(from);
    const std::optional<std::vector<std::string>> names = NamesOf(path);
    if (!names || !DropsInheritedAcl(handle, *names)) {
        return false;
    }
    return std::all_of(names->begin(), names->end(),
                       [&](const std::string& name) { return SetsAttribute(path, handle, name); });
#else
    return true;
#endif
}

bool CFileAttributes::HasAccessAcl([[maybe_unused]] const QString& path) {
#ifdef Q_OS_LINUX
    return ::getxattr(QFile::encodeName(path).constData(), kAccessAcl, nullptr, 0) >= 0;
#else
    return false;
#endif
}
