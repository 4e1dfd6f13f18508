/*
 * Fetches the import folder object from the current ProcessObjects.
 */
#include "rules/features/DispCustomImportFolder.h"

#include "platform/ProcessObjects.h"

CDispCustomImportFolder& CDispCustomImportFolder::Instance() {
    return ProcessObjects::Current().Get<CDispCustomImportFolder>();
}
