#include "rules/signalling/DtmfMemCopy.h"

#include "platform/ProcessObjects.h"

namespace {

// The memory rows have no place in the image.
std::span<std::uint8_t> NoTable() {
    return {};
}

}  // namespace

CDtmfMemCopy& CDtmfMemCopy::Instance() {
    return ProcessObjects::Current().Get<CDtmfMemCopy>();
}

CDtmfMemCopy::CDtmfMemCopy() : rows_(kRowSize, NoTable) {}

int CDtmfMemCopy::Copy(int first, int last) {
    return rows_.Copy(first, last);
}

void CDtmfMemCopy::Paste(int first, int last) {
    rows_.Paste(first, last);
}

int CDtmfMemCopy::Delete(int /*first*/, int /*last*/) {
    // There is no row to empty.
    return 0;
}

void CDtmfMemCopy::Clear() {
    rows_.Clear();
}
