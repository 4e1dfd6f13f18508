#pragma once

#include <QString>
#include <QStringList>

#include "platform/DocumentOpener.h"

// Stands in for the desktop: keeps the path of every file it is asked to open, and answers as a
// machine with a PDF viewer unless a test takes the viewer away.
class RecordingDocumentOpener final : public DocumentOpener {
public:
    bool Open(const QString& path, FailureHandler /*whenItFails*/) override {
        opened_.append(path);
        return hasViewer_;
    }

    void SetHasViewer(bool hasViewer) { hasViewer_ = hasViewer; }
    const QStringList& Opened() const { return opened_; }

private:
    bool hasViewer_ = true;
    QStringList opened_;
};

namespace test_objects {

// The recorder that every test's objects hand documents to.
RecordingDocumentOpener& Documents();

}  // namespace test_objects
