#pragma once

#include <QFile>
#include <QString>

// Opens a file for reading only when it is an ordinary file, and never waits doing so. Opening a
// named pipe for reading waits until another program opens it for writing, which could be never:
// the program would hang with the user's unsaved data. So what is in the file's place (a link
// followed to its end) is looked at before anything is opened, and a named pipe, a device or a
// socket is refused with the message a save gives for it. The open itself does not wait either,
// and what it opened is looked at once more, so a pipe put in the file's place in between is
// refused as well.
class CRegularFileReader {
public:
    explicit CRegularFileReader(const QString& path);

    // What the path belongs to when that is no ordinary file (a link followed to its end), as the
    // message says it; empty for an ordinary file or one the system cannot look at.
    static QString RefusalAt(const QString& path);

    // False when the file is not an ordinary file or cannot be opened (see ErrorString).
    bool Open();
    // The open file, read from its start.
    QFile& Device() { return file_; }
    // Why the file was not opened: what the name belongs to, or the system's reason.
    QString ErrorString() const { return error_; }

private:
    // Opens the path without waiting and answers the handle, or -1 with error_ set.
    int OpenHandle();

    QString path_;
    QFile file_;
    QString error_;
};
