#pragma once

#include <QObject>
#include <QProcess>

#include <memory>
#include <vector>

#include "platform/DocumentOpener.h"

// Opens a file with the desktop's default application for its type. On a freedesktop desktop
// that is xdg-open, run here and watched: it may start and only then find no program for the
// type, which its exit status tells. Elsewhere Qt's desktop services open it.
class QtDocumentOpener final : public DocumentOpener {
public:
    QtDocumentOpener() = default;
    ~QtDocumentOpener() override;
    QtDocumentOpener(const QtDocumentOpener&) = delete;
    QtDocumentOpener& operator=(const QtDocumentOpener&) = delete;

    bool Open(const QString& path, FailureHandler whenItFails) override;

private:
    void Forget(const QProcess* opener);

    // Hands the openers' endings to the event loop; goes with this object, and so do they.
    QObject receiver_;
    std::vector<std::unique_ptr<QProcess>> openers_;
};
