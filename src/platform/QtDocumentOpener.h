#pragma once

#include "platform/DocumentOpener.h"

// Opens a file with the desktop's default application for its type (xdg-open on Linux).
class QtDocumentOpener final : public DocumentOpener {
public:
    bool Open(const QString& path) override;
};
