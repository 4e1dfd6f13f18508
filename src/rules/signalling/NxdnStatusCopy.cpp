/*
 * Empties status rows in place through the static helper of the row copy buffer, so no buffer
 * object is needed here.
 */
#include "rules/signalling/NxdnStatusCopy.h"

#include "core/RowCopyBuffer.h"
#include "model/Memory.h"
#include "platform/ProcessObjects.h"

CNxdnStatusCopy& CNxdnStatusCopy::Instance() {
    return ProcessObjects::Current().Get<CNxdnStatusCopy>();
}

int CNxdnStatusCopy::Delete(int first, int last) {
    CRowCopyBuffer::EmptyRows(CMemory::Instance().Sections().StatusList, CMemory::kIdListRecordSize,
                              first, last);
    return 1;
}
