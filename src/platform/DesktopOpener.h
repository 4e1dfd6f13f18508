#pragma once

#include <QString>

#include <memory>

#include "platform/DocumentOpener.h"

// The one process-wide way to hand a document file to the desktop (the shell's "open" on
// Windows). The program opens through Qt's desktop services; tests put a recorder in their place.
class DesktopOpener {
public:
    DesktopOpener();
    ~DesktopOpener();
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;

    static DesktopOpener& Instance();

    // False when nothing on the machine would take the file.
    bool Open(const QString& path) { return opener_->Open(path); }

    DocumentOpener& Opener() { return *opener_; }
    void SetOpener(std::unique_ptr<DocumentOpener> opener) { opener_ = std::move(opener); }

private:
    std::unique_ptr<DocumentOpener> opener_;
};
