#pragma once

#include <QString>

#include <memory>
#include <utility>

#include "platform/DocumentOpener.h"

// The one process-wide way to hand a document file to the desktop (the shell's "open" on
// Windows). The program opens through the desktop's own opener; tests put a recorder in their
// place.
class DesktopOpener {
public:
    DesktopOpener();
    ~DesktopOpener();
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;

    static DesktopOpener& Instance();

    // False when nothing on the machine would take the file; whenItFails is called when the
    // desktop takes it and then gives up on it.
    bool Open(const QString& path, DocumentOpener::FailureHandler whenItFails) {
        return opener_->Open(path, std::move(whenItFails));
    }

    DocumentOpener& Opener() { return *opener_; }
    void SetOpener(std::unique_ptr<DocumentOpener> opener) { opener_ = std::move(opener); }

private:
    std::unique_ptr<DocumentOpener> opener_;
};
