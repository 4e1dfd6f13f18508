/*
 * Hands the shared copy buffer its record size and a function that looks up the unit ID list when
 * called.
 */
#include "rules/signalling/SelcallCopy.h"

#include "model/Memory.h"
#include "platform/ProcessObjects.h"

namespace {

std::span<std::uint8_t> Table() {
    return CMemory::Instance().Sections().UnitIdList;
}

}  // namespace

CSelcallCopy& CSelcallCopy::Instance() {
    return ProcessObjects::Current().Get<CSelcallCopy>();
}

CSelcallCopy::CSelcallCopy() : CRowCopyBuffer(CMemory::kIdListRecordSize, Table) {}
