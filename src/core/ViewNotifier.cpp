/*
 * Looks the shared notifier up in the current ProcessObjects.
 */
#include "core/ViewNotifier.h"

#include "platform/ProcessObjects.h"

CViewNotifier& CViewNotifier::Instance() {
    return ProcessObjects::Current().Get<CViewNotifier>();
}
