#pragma once

#include <QString>

// The extended attributes of a file: the user's own ("user.*") and those of the system, the
// access ACL among them (Linux keeps it as "system.posix_acl_access"). A file that takes the
// place of another needs them all, or users the ACL names lose their access and the group gains
// the ACL mask's access through the mode. Only those the system lists to this user can be
// copied: "user.*", "security.*" and the ACL, and "trusted.*" only for the super-user; the
// others are not seen, and a new file goes without them.
class CFileAttributes {
public:
    // Gives the open file (a system file handle) exactly the extended attributes of the file at
    // the path that this user is shown, and no access ACL of its own when that file has none.
    // False when any that the file has could not be read or given; the open file may then hold
    // some of them. True on a system or file system without extended attributes (ENOTSUP), and
    // where only taking away what the open file does not have would be refused.
    static bool CopyTo(const QString& from, int handle);
    // Whether the file at the path has an access ACL, which makes its mode's group bits the ACL
    // mask rather than the owning group's access.
    static bool HasAccessAcl(const QString& path);
};
