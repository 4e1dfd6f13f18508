#pragma once

#include <QBuffer>
#include <QFile>
#include <QString>

class QIODevice;

// Saves a file so that a save that fails half-way never destroys the file that was there: the
// content goes into a temporary file in the same folder, which takes the file's place in one step
// once it is complete. A file replaced this way keeps its permissions, its owner and its group; a
// symbolic link is saved through to its target.
//
// Two kinds of file are written into instead of replaced, as careful editors do: one whose owner
// or group this user may not give a new file (another user's file the user may write through its
// group), and one with other names (hard links), which would otherwise go on showing the old
// data. The complete temporary file stays until that write is on the disk, so a write that
// fails there loses nothing: the message says where the new data is.
//
// The temporary file has a short name of its own. QSaveFile names it after the file plus a
// suffix, and a name near the file system's limit (255 bytes) leaves no room for the suffix: a
// file that could be created could then not be saved over.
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
    // A refusal before anything is written: an existing file the user may not write to.
    bool RefusesTarget();
    bool CreateTemporary();
    // The new file gets the owner and group of the file it replaces, or the save is made a write
    // into that file where it cannot or must not be replaced.
    void TakeOwnerOfTarget();
    // The new file gets exactly the owner, group and other bits of the file it replaces.
    void TakeModeOfTarget();
    bool CompleteTemporary();
    bool MoveOverTarget();
    bool WriteIntoTarget();
    // Leaves the complete temporary file where it is and names it in the error text.
    void KeepTemporary(const QString& reason);

    QString target_;
    QFile temporary_;
    QBuffer content_;
    QString errorText_;
    bool writeInPlace_ = false;
    bool committed_ = false;
};
