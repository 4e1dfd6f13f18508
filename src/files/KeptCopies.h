#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The copies this program kept beside files that a failed write left incomplete, remembered in
// the user's settings between runs. A file of a copy's name proves nothing: the user may have
// made one, or changed or replaced the copy since. So a record holds the file and the copy as the
// program left them, their content included, and a copy is this program's own, and its file
// incomplete, only while the record and the disk agree; a record that no longer agrees is
// dropped, and its file and copy are the user's.
//
// Which file a record is about: on the file systems known to keep a file's inode number for as
// long as the file lives (ext4, XFS, Btrfs, F2FS, tmpfs) the file is known by its device and
// inode through any of its names, so a rename or a second hard name keeps it known. Elsewhere
// (FUSE, FAT, network and union file systems) the numbers may be handed out as names are looked
// up and change when the file system is mounted again, so that another file can show the number
// the record holds; there a file is known only at the path it was saved at. Neither the numbers
// nor the path tell a file from a copy of it: "cp -p" carries the modification time, and the
// name, size and content are the same, and a copy onto another stick that comes in the same slot
// has the same device number and, on a fresh file system, the same inode numbers. So on every
// file system a file is known only while it keeps a time that the system gives the file itself
// and that no copy of it carries over: when it was made, or, where the system keeps no such time,
// when it last changed. Where that time follows the modification time, as on file systems that
// make the change time up from it (FAT through fusefat, for one), nothing tells the file from
// such a copy, so no record is kept there and every copy is the user's.
class CKeptCopies {
public:
    // A file as the system knows it: which file it is, and what its content last became.
    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        // A digest of the content; empty where the file could not be read. Every data file of a
        // model has one size, and FAT keeps times to two seconds, so size and time alone do not
        // tell two files apart.
        QByteArray digest;
        // The file system keeps the inode number for as long as the file lives.
        bool lastingInode = false;
        // Which time the system gave the file itself (see above), and that time.
        enum class OwnTime { kNone, kBirth, kChange };
        OwnTime ownTime = OwnTime::kNone;
        qint64 ownTimeNs = 0;
    };
    struct KeptCopy {
        Stamp file;
        // Where the file was saved (its folder's links followed), and where its copy is.
        QString filePath;
        Stamp copy;
        QString copyPath;
    };
    // The copy kept for the file at the path as it is now, while the copy is on the disk as it was
    // made. A record of that file that no longer agrees is dropped.
    static std::optional<KeptCopy> Of(const QString& file);
    // Whether the copy is still on the disk as it was made.
    static bool IsOnDisk(const KeptCopy& kept);
    // Remembers the copy as the one of the file, as both are now, in place of an earlier one;
    // forgets the earlier one where nothing would tell the file from a copy of it.
    static void Remember(const QString& file, const QString& copy);
    static void Forget(const KeptCopy& kept);
    // Drops every record whose copy is no longer on the disk as it was made.
    static void DropStale();
    // A regular file at the path, not followed through a link; none when there is no such file.
    static std::optional<Stamp> StampOf(const QString& path);
    // Whether the file at the path is still the one of the stamp, as it was then.
    static bool IsUnchanged(const Stamp& then, const QString& path);
};
