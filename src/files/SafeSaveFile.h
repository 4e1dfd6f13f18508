#pragma once

#include <QFile>
#include <QString>

class QIODevice;

// Saves a file so that a save that fails half-way never destroys the file that was there: the
// content goes into a temporary file in the same folder, which takes the file's place in one step
// once it is complete. A file replaced this way keeps its permissions; a symbolic link is saved
// through to its target.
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
    // Where the new content is written once the file is open.
    QIODevice& Device() { return temporary_; }
    // Puts the written content in the file's place; false, with the file that was there
    // untouched, when the content cannot be completed or moved there.
    bool Commit();
    // Drops what was written.
    void Cancel();
    // The system's text for the reason the last step failed.
    QString ErrorString() const;

private:
    // A refusal before anything is written: an existing file the user may not write to.
    bool RefusesTarget();
    bool CreateTemporary();
    // The new file gets exactly the owner, group and other bits of the file it replaces.
    void TakeModeOfTarget();
    bool CompleteTemporary();

    QString target_;
    QFile temporary_;
    QString errorText_;
    bool committed_ = false;
};
