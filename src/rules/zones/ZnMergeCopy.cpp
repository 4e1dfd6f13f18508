/*
 * Moves whole zones between a buffer and either the memory image or the merge store, leaving the
 * zone work itself to CMerge. The image methods walk the buffer element by element, while the
 * store methods hand the whole range to the merge object. Both paths share the buffer, the copied
 * range and the valid flag, so zones taken from one side can be pasted into the other.
 */
#include "rules/zones/ZnMergeCopy.h"

#include <algorithm>

#include "model/ZoneManage.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr int kZoneCount = CZoneManage::kMaxZones;

}  // namespace

CZnMergeCopy& CZnMergeCopy::Instance() {
    return ProcessObjects::Current().Get<CZnMergeCopy>();
}

CZnMergeCopy::CZnMergeCopy() : buffer_(std::make_unique<CMerge::ZoneCopyBuffer>()) {}

int CZnMergeCopy::Count() const {
    // Rows 5 to 7 give 3, and a reversed range gives 0. After Clear both ends are 0 and the result
    // is 1, so users of an earlier copy must check valid_ first.
    return std::clamp(last_ - first_ + 1, 0, static_cast<int>(buffer_->size()));
}

int CZnMergeCopy::CopyZones(int first, int last) {
    CMerge::ClearZoneCopy(*buffer_);
    // The range has to be set before the loop, because Count reads it.
    first_ = first;
    last_ = last;
    for (int j = 0; j < Count(); ++j) {
        CMerge::CopyImageZone(first - 1 + j, (*buffer_)[static_cast<std::size_t>(j)]);
    }
    valid_ = true;
    return 1;
}

int CZnMergeCopy::PasteZones(int destFirst) {
    if (!valid_) {
        return 1;
    }
    for (int j = 0; j < Count(); ++j) {
        const int zone = destFirst - 1 + j;
        if (zone >= kZoneCount) {
            break;
        }
        if (zone < 0) {
            continue;
        }
        const int result =
            CMerge::PasteImageZone((*buffer_)[static_cast<std::size_t>(j)], zone);
        // The first failure ends the paste and its code goes to the caller unchanged.
        if (result != CMerge::kCopyDone) {
            return result;
        }
    }
    return CMerge::kCopyDone;
}

void CZnMergeCopy::ResetZones(int first, int last) {
    CZoneManage& zones = CZoneManage::Instance();
    for (int zone = std::max(first, 1); zone <= std::min(last, kZoneCount); ++zone) {
        zones.ResetZone(zone - 1, CZoneManage::kKindNone);
    }
}

bool CZnMergeCopy::HasConvOrTrunkZones() const {
    // Only the first Count elements belong to the copy; the buffer can be larger.
    return valid_ && std::any_of(buffer_->begin(), buffer_->begin() + Count(),
                                 [](const CMerge::ZoneCopyElement& element) {
                                     return !element.IsEmpty() &&
                                            (element.zoneKind == CZoneManage::kKindConv ||
                                             element.zoneKind == CZoneManage::kKindTrunk);
                                 });
}

int CZnMergeCopy::CopyStoreZones(int first, int last) {
    if (CMerge::Instance().CopyZones(first, last, *buffer_) == 0) {
        return 0;
    }
    first_ = first;
    last_ = last;
    valid_ = true;
    return 1;
}

int CZnMergeCopy::PasteStoreZones(int destFirst) {
    return valid_ ? CMerge::Instance().PasteZones(first_, last_, destFirst, 0, *buffer_) : 1;
}

void CZnMergeCopy::Clear() {
    CMerge::ClearZoneCopy(*buffer_);
    first_ = 0;
    last_ = 0;
    valid_ = false;
}
