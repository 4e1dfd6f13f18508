#pragma once

#include <QBuffer>
#include <QFile>
#include <QString>

#include <optional>

#include "files/KeptCopies.h"

class QIODevice;

// Saves a file so that a save that fails half-way never destroys the file that was there: the
// content goes into a temporary file in the same folder, which takes the file's place in one step
// once it is complete. A file replaced this way keeps its permissions, its owner, its group, its
// ACL and the other extended attributes the system shows this user (see CFileAttributes); one
// whose attributes cannot all be given to a new file is written into instead (below), and one on
// a file system that keeps none is replaced all the same. A symbolic link is saved through to its
// target. Only regular files are saved over: a folder, a named pipe, a device or a socket in the
// file's place is refused before anything is written.
//
// Three kinds of file are written into instead of replaced, as careful editors do: one whose
// owner or group this user may not give a new file (another user's file the user may write
// through its group), one that has an ACL or another extended attribute a new file cannot be
// given (an attribute the file does not have never stops the replace), and one with other names
// (hard links), which would otherwise go on showing the old data. Before anything is written
// into the file, the complete temporary file takes the name of the file's copy (see KeptCopyName),
// a name that File > Open lists and opens, and it stays until that write is on the disk, so a
// write that fails there loses nothing: the copy, no more open than the file, is kept, and the
// message says where the new data is. Where no such name can be had, the file is left as it was.
//
// The program keeps a record of each such copy (CKeptCopies): for which file, and the copy and
// the file as the failed write left them, their content included. The file is known by its inode
// through any of its names where the file system keeps inode numbers, elsewhere (FUSE, FAT) only
// at the path it was saved at, and only while it keeps the time the system gave it. Only while
// the record and the disk agree is the copy the program's own and the file known to be
// incomplete: every failure of a save of that file then says so and names the copy, the next
// failed write into it replaces that copy (there is at most one; where its place cannot be taken,
// the new copy takes a free name and the earlier one goes once the new one is there), a save that
// finds no room for its temporary file or no name for it writes straight into that file, and the
// copy is removed once the file is whole. A file that merely has a copy's name is the user's: it is
// never removed, replaced or written, and a new copy takes a free name beside it. No other file is
// ever written into.
//
// The temporary file has a short name of its own. QSaveFile names it after the file plus a
// suffix, and a name near the file system's limit (255 bytes) leaves no room for the suffix: a
// file that could be created could then not be saved over. The kept copy's name is cut to fit.
class CSafeSaveFile {
public:
    explicit CSafeSaveFile(const QString& path);
    // Whatever was not committed is removed; the file that was there stays as it was.
    ~CSafeSaveFile();
    CSafeSaveFile(const CSafeSaveFile&) = delete;
    CSafeSaveFile& operator=(const CSafeSaveFile&) = delete;

    // Makes the temporary file to write into; false when it cannot be made (see ErrorString).
    bool Open();
    // Where the new content is written once the file is open; it reaches the disk on Commit.
    QIODevice& Device() { return content_; }
    // Puts the written content in the file's place; false, with the file that was there
    // untouched or the new content kept whole beside it, when that cannot be done.
    bool Commit();
    // Drops what was written.
    void Cancel();
    // The system's text for the reason the last step failed, followed by where the new data is
    // when the file itself may have been left incomplete.
    QString ErrorString() const;

private:
    // The name of a copy kept beside a file after a failed write into it, the file's name without
    // the extension (stem) with the mark and the extension of the name saved through, which File >
    // Open goes by: "own.dat" keeps "own.kept-copy.dat", and "own.dat", a link to "ownfile",
    // keeps "ownfile.kept-copy.dat". The copies after the first (number) are numbered
    // ("own.kept-copy-2.dat"). A name that leaves no room for the mark within the file system's
    // limit is cut, and a digest of the whole name keeps the copies of two long names that begin
    // alike apart.
    static QString KeptCopyName(const QString& stem, const QString& extension, int number);
    // Where a copy of this save goes, from the name it saves through and the file it saves.
    void NameCopiesAfter(const QString& savedThrough);
    // A refusal before anything is written: something other than a regular file in the file's
    // place, or an existing file the user may not write to.
    bool RefusesTarget();
    bool CreateTemporary();
    // The new file gets the owner, group, extended attributes and mode of the file it replaces,
    // or the save is made a write into that file where it cannot or must not be replaced; the new
    // file then gets what its kept copy may have.
    void TakeAttributesOfTarget();
    bool CompleteTemporary();
    bool MoveOverTarget();
    bool WriteIntoTarget();
    bool RewriteIncompleteTarget();
    void RemoveTemporary();
    // Gives the complete temporary file the name of the file's copy, one that File > Open lists
    // and opens; none, with the system's reason in the error text, where no such name can be had.
    std::optional<QString> NameNewData();
    bool ReplaceEarlierCopy(const QString& copy);
    std::optional<QString> MoveToFreeCopyName();
    enum class NewName { kTaken, kInUse, kRefused };
    NewName MoveTemporaryToNewName(const QString& name);
    // After a failed write into the file: records the copy of the new data as the file's one, and
    // names it in the error text.
    void KeepNewCopy(const QString& copy, const QString& reason);
    // After a whole write into the file: the copy of the new data is no longer needed.
    void RemoveNewCopy(const QString& copy);
    // The program's own copy of the file as it is now, when an earlier save left it incomplete.
    std::optional<CKeptCopies::KeptCopy> KnownCopy() const;
    // Removes the copy of the file as it was when the save began, now that the file is whole.
    void RemoveKeptCopy();
    // Sets the error text to the reason, followed by where the data is when the file is known to
    // be incomplete; always false.
    bool Fail(QString reason);

    QString target_;
    QString copyStem_;
    QString copyExtension_;
    // The program's own copy of the file when the save began.
    std::optional<CKeptCopies::KeptCopy> earlierCopy_;
    // The copy of the new data, as this save named it.
    std::optional<CKeptCopies::Stamp> newCopy_;
    QFile temporary_;
    QBuffer content_;
    QString errorText_;
    bool writeInPlace_ = false;
    bool committed_ = false;
};
