/*
 * Fetches the shared write options from the current ProcessObjects.
 */
#include "link/WriteRadioOptions.h"

#include "platform/ProcessObjects.h"

CWriteRadioOptions& CWriteRadioOptions::Instance() {
    return ProcessObjects::Current().Get<CWriteRadioOptions>();
}
