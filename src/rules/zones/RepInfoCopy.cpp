/*
 * Holds repeater records as detached byte rows, so a copy no longer depends on its source zone.
 * Copy fills the rows and sets the valid flag; Paste checks that flag, then replaces the
 * destination repeaters one by one through the zone manager. Callers count rows from 1 while the
 * zone manager counts repeaters from 0, hence the subtractions of one.
 */
#include "rules/zones/RepInfoCopy.h"

#include <algorithm>
#include <span>

#include "model/ZoneManage.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr int kRepeaterCount = CZoneManage::kMaxRepeaters;
constexpr std::size_t kRepeaterNumberByte = 0;
// A pasted repeater keeps its TVU-3 beat-shift flag where the model has the unit, and gets the
// model's flag where it has not.
constexpr unsigned kPastedRangeFlags = 0x82;

}  // namespace

CRepInfoCopy& CRepInfoCopy::Instance() {
    return ProcessObjects::Current().Get<CRepInfoCopy>();
}

int CRepInfoCopy::Copy(int zone, int first, int last) {
    rows_.clear();
    valid_ = false;
    if (last < first) {
        return 0;
    }
    CZoneManage& zones = CZoneManage::Instance();
    rows_.resize(static_cast<std::size_t>(last - first + 1), Row{});
    for (int row = first; row <= last; ++row) {
        Row& copy = rows_[static_cast<std::size_t>(row - first)];
        const std::span<const std::uint8_t> record = zones.GetRepeaterRecord(zone, row - 1);
        // A row without a full record keeps the marker 0 it was created with, and Paste then
        // leaves its destination empty.
        if (record.size() >= kRecordSize) {
            copy[0] = kRowHeldRepeater;
            std::copy_n(record.begin(), kRecordSize, copy.begin() + 1);
        }
    }
    first_ = first;
    last_ = last;
    valid_ = true;
    return 1;
}

int CRepInfoCopy::Paste(int zone, int destFirst) {
    if (!valid_) {
        return 1;
    }
    CZoneManage& zones = CZoneManage::Instance();
    for (std::size_t j = 0; j < rows_.size(); ++j) {
        // With destFirst 19 and four copied rows the indexes run 18, 19, 20; the third ends the
        // loop.
        const int index = destFirst - 1 + static_cast<int>(j);
        if (index >= kRepeaterCount) {
            break;
        }
        if (index < 0) {
            continue;
        }
        // The old repeater goes first, which makes room for the insertion below and is the whole
        // job for an empty copied row.
        if (zones.HasRepeater(zone, index)) {
            zones.DeleteRepeater(zone, index);
        }
        const Row& copy = rows_[j];
        if (copy[0] != kRowHeldRepeater) {
            continue;
        }
        const int inserted = zones.InsertRepeater(zone, index);
        if (inserted < 0) {
            return 0;
        }
        if (inserted != CZoneManage::kDone) {
            continue;  // the zone holds 20 repeaters already
        }
        const std::span<std::uint8_t> record = zones.GetRepeaterRecord(zone, index);
        std::copy_n(copy.begin() + 1, kRecordSize, record.begin());
        // The copied bytes still carry the source's repeater number, so it is rewritten for the
        // new place: index 4 stores 5.
        record[kRepeaterNumberByte] = static_cast<std::uint8_t>(index + 1);
        zones.UpdateRepeaterRangeFlags(record, kPastedRangeFlags);
    }
    return 1;
}

int CRepInfoCopy::DeleteRows(int zone, int first, int last) {
    CZoneManage& zones = CZoneManage::Instance();
    int deleted = 0;
    for (int row = std::max(first, 1); row <= std::min(last, kRepeaterCount); ++row) {
        if (zones.HasRepeater(zone, row - 1)) {
            zones.DeleteRepeater(zone, row - 1);
            deleted = 1;
        }
    }
    return deleted;
}

void CRepInfoCopy::Clear() {
    rows_ = {};
    first_ = 0;
    last_ = 0;
    valid_ = false;
}
