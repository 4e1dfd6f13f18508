#pragma once

#include <QString>

#include <functional>

// Hands a document file to the desktop, which opens it in the user's own viewer (the user's guide
// in the PDF viewer). The program opens through the desktop's service; tests put a recorder in its
// place.
class DocumentOpener {
public:
    // Told when the desktop took the file and then gave up on it.
    using FailureHandler = std::function<void()>;

    DocumentOpener() = default;
    virtual ~DocumentOpener() = default;
    DocumentOpener(const DocumentOpener&) = delete;
    DocumentOpener& operator=(const DocumentOpener&) = delete;

    // False when nothing on the machine would take the file. A desktop that takes it may still
    // find no program for its type a moment later: whenItFails is then called from the event
    // loop, unless the opener has gone first.
    virtual bool Open(const QString& path, FailureHandler whenItFails) = 0;
};
