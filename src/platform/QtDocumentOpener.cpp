#include "platform/QtDocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool QtDocumentOpener::Open(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
