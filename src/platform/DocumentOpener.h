#pragma once

#include <QString>

// Hands a document file to the desktop, which opens it in the user's own viewer (the user's guide
// in the PDF viewer). The program opens through the desktop's service; tests put a recorder in its
// place.
class DocumentOpener {
public:
    DocumentOpener() = default;
    virtual ~DocumentOpener() = default;
    DocumentOpener(const DocumentOpener&) = delete;
    DocumentOpener& operator=(const DocumentOpener&) = delete;

    // False when nothing on the machine would take the file.
    virtual bool Open(const QString& path) = 0;
};
