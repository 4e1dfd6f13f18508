#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The copies this program kept beside files that a failed write left incomplete, remembered in
// the user's settings between runs. A file of a copy's name proves nothing: the user may have
// made one, or changed or replaced the copy since. So a record names the file by its device and
// inode, which every name of the file shares, and holds the file and the copy as the program left
// them. A copy is this program's own, and its file incomplete, only while the record and the
// disk agree; a record that no longer agrees is dropped, and its file and copy are the user's.
class CKeptCopies {
public:
    // A file as the system knows it: which file it is, and what its content last became.
    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    // A regular file at the path, not followed through a link; none when there is no such file.
    static std::optional<Stamp> StampOf(const QString& path);

    struct KeptCopy {
        Stamp file;
        Stamp copy;
        QString copyPath;
    };
    // The copy kept for the file in the state the stamp gives, while it is on the disk as it was
    // made. A record of that file that no longer agrees is dropped.
    static std::optional<KeptCopy> Of(const Stamp& file);
    // Whether the copy is still on the disk as it was made.
    static bool IsOnDisk(const KeptCopy& kept);
    // Remembers the copy as the one of the file, as both are now, in place of an earlier one.
    static void Remember(const QString& file, const QString& copy);
    static void Forget(const Stamp& file);
    // Drops every record whose copy is no longer on the disk as it was made.
    static void DropStale();
};
