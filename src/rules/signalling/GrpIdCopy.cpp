/*
 * Hands the shared copy buffer its record size and a function that looks up the group ID list when
 * called.
 */
#include "rules/signalling/GrpIdCopy.h"

#include "model/Memory.h"
#include "platform/ProcessObjects.h"

namespace {

std::span<std::uint8_t> Table() {
    return CMemory::Instance().Sections().GroupIdList;
}

}  // namespace

CGrpIdCopy& CGrpIdCopy::Instance() {
    return ProcessObjects::Current().Get<CGrpIdCopy>();
}

CGrpIdCopy::CGrpIdCopy() : CRowCopyBuffer(CMemory::kIdListRecordSize, Table) {}
