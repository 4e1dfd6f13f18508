#include "print/SignallingPagePlan.h"

#include <algorithm>

#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"

namespace {

// A list's record count as the ID-list directory keeps it; 0 without a directory.
int ListCount(std::size_t countField) {
    const std::span<const std::uint8_t> directory = CMemory::Instance().Sections().IdListDirectory;
    if (directory.size() < countField + 2) {
        return 0;
    }
    return byteorder::ReadLe16(directory, countField);
}

}  // namespace

CSignallingPagePlan::CSignallingPagePlan(bool landscape) {
    const int rows = landscape ? kLandscapeRows : kPortraitRows;
    entries_.push_back({.kind = kSettingsA});
    entries_.push_back({.kind = kSettingsB});
    entries_.push_back({.kind = kSettingsC});
    AddListPages(kUnitIds, ListCount(CMemory::kUnitListCountField), rows);
    AddListPages(kGroupIds, ListCount(CMemory::kGroupListCountField), rows);
    if (CRadioModel::Instance().HasCommonPersistentGidList()) {
        entries_.push_back({.kind = kGroupIds, .persistentGids = true});
    }
    AddListPages(kStatuses, ListCount(CMemory::kStatusListCountField), rows);
    // The one page after the status lists carries the status options and page 10's settings,
    // which would otherwise have no page at all.
    entries_.push_back({.kind = kStatusOptions, .withOtherSettings = true});
    AddListPages(kShortMessages, kShortMessageCount, rows);
}

CSignallingPagePlan::Entry CSignallingPagePlan::At(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= PageCount()) {
        return {};
    }
    return entries_[static_cast<std::size_t>(pageIndex)];
}

void CSignallingPagePlan::AddListPages(int kind, int count, int rowsPerPage) {
    for (int first = 0; first < count; first += rowsPerPage) {
        entries_.push_back({.kind = kind, .firstRow = first, .endRow = std::min(first + rowsPerPage, count)});
    }
}
