/*
 * Starts with a QtDocumentOpener until SetOpener replaces it; the shared instance comes from
 * ProcessObjects.
 */
#include "platform/DesktopOpener.h"

#include "platform/ProcessObjects.h"
#include "platform/QtDocumentOpener.h"

DesktopOpener::DesktopOpener() : opener_(std::make_unique<QtDocumentOpener>()) {}

DesktopOpener::~DesktopOpener() = default;

DesktopOpener& DesktopOpener::Instance() {
    return ProcessObjects::Current().Get<DesktopOpener>();
}
