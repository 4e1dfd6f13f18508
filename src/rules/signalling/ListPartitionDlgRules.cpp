/*
 * Holds two layouts of the three lists: the one read at construction and the one being edited. Row
 * calls change and show only the edited counts, while the in-use counts are measured in the old
 * layout, where the records still lie. The steps of OK depend on their order: test the old layout,
 * compute the offsets, move the records, then store the directory. The old layout is taken once
 * and not refreshed after a store, so one object serves one relayout.
 */
#include "rules/signalling/ListPartitionDlgRules.h"

#include <algorithm>
#include <span>
#include <vector>

#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/signalling/DFCViewRules.h"

namespace {

using Rules = CListPartitionDlgRules;

// List 0 is the units, 1 the groups and 2 the statuses in these field arrays, in ListOfRow and in
// both layouts; all must keep the same order.
constexpr std::size_t kRecordSize = CMemory::kIdListRecordSize;
constexpr std::array kOffsetFields{CMemory::kUnitListOffsetField, CMemory::kGroupListOffsetField,
                                   CMemory::kStatusListOffsetField};
constexpr std::array kCountFields{CMemory::kUnitListCountField, CMemory::kGroupListCountField,
                                  CMemory::kStatusListCountField};

constexpr ItemKind kHeading = ItemKind::StaticText;
constexpr ItemKind kBox = ItemKind::GroupBox;
constexpr ItemKind kCount = ItemKind::EditWithSpin;
constexpr ItemKind kShown = ItemKind::Edit;

}  // namespace

// The position in this table is the row number that the row constants and the switch cases below
// use, so a row inserted in the middle shifts them all.
const std::array<SettingItemDesc, Rules::kRowCount> CListPartitionDlgRules::kItemRows{{
    {1800, 0, 0, 10142008, kHeading},
    {2226, 0, 0, 10027006, kBox},
    {2227, 2220, 2221, 10142010, kCount},
    {0, 2222, 0, 0, kShown},
    {2228, 2223, 2224, 10142003, kCount},
    {0, 2225, 0, 0, kShown},
    {1788, 0, 0, 10027016, kBox},
    {1789, 1767, 1768, 10142002, kCount},
    {0, 1769, 0, 0, kShown},
    {1790, 1659, 1770, 10142003, kCount},
    {0, 1791, 0, 0, kShown},
    {2190, 0, 0, 10027045, kBox},
    {2189, 2186, 2187, 10142002, kCount},
    {0, 2188, 0, 0, kShown},
    {1792, 0, 0, 10027023, kBox},
    {1793, 1771, 1772, 10142004, kCount},
    {0, 1773, 0, 0, kShown},
    {1794, 1774, 1775, 10142005, kCount},
    {0, 1776, 0, 0, kShown},
    {1795, 1777, 1778, 10142003, kCount},
    {0, 1779, 0, 0, kShown},
    {1796, 0, 0, 10027036, kBox},
    {1797, 1780, 1781, 10142006, kCount},
    {0, 1786, 0, 0, kShown},
    {1798, 1783, 1784, 10142007, kCount},
    {0, 1785, 0, 0, kShown},
    {1799, 1787, 0, 10142009, kShown},
}};

CListPartitionDlgRules::CListPartitionDlgRules() {
    const std::span<const std::uint8_t> directory = CMemory::Instance().Sections().IdListDirectory;
    for (std::size_t list = 0; list < kListCount; ++list) {
        // A directory too short to hold a list's count field leaves that list at offset 0 with
        // count 0.
        if (directory.size() >= kCountFields[list] + 2) {
            pending_[list] = {byteorder::ReadLe32(directory, kOffsetFields[list]),
                              byteorder::ReadLe16(directory, kCountFields[list])};
        }
    }
    // From here on the two layouts part: edits go to pending_, while old_ keeps telling where the
    // records really are.
    old_ = pending_;
}

// Count row and in-use row of a list give the same index, which lets RowCount be asked with
// either; -1 marks a row without a list.
int CListPartitionDlgRules::ListOfRow(int row) {
    switch (row) {
        case kUnitCountRow:
        case kUnitInUseRow:
            return 0;
        case kGroupCountRow:
        case kGroupInUseRow:
            return 1;
        case kStatusCountRow:
        case kStatusInUseRow:
            return 2;
        default:
            return -1;
    }
}

int CListPartitionDlgRules::RowCount(int row) const {
    const int list = ListOfRow(row);
    return list < 0 ? placeholder_ : pending_[static_cast<std::size_t>(list)].count;
}

// SetRowCount tests only the sum of the lists, so this limit per row has to be applied before
// calling it.
int CListPartitionDlgRules::MaximumOf(int row) const {
    return row == kStatusCountRow ? kMaxStatusCount : kMaxCount;
}

int CListPartitionDlgRules::GetRowText(std::string& text, int row) const {
    int value = 0;
    switch (row) {
        case kUnitCountRow:
        case kGroupCountRow:
        case kStatusCountRow:
        case 2:
        case 4:
        case 7:
        case 9:
        case 12:
        case 22:
        case 24:
            value = RowCount(row);
            break;
        case kUnitInUseRow:
        case kGroupInUseRow:
        case kStatusInUseRow:
            value = CountInUse(row);
            break;
        // The in-use rows of the other models have no records to count and show "0".
        case 3:
        case 5:
        case 8:
        case 10:
        case 13:
        case 23:
        case 25:
            break;
        // Headings, group boxes and the total row end here with an empty text.
        default:
            text.clear();
            return 0;
    }
    text = std::to_string(value);
    return value;
}

bool CListPartitionDlgRules::SetRowCount(int row, int count) {
    const int list = ListOfRow(row);
    if (list < 0) {
        placeholder_ = count;
        return true;
    }
    ListPlace& place = pending_[static_cast<std::size_t>(list)];
    // The list's own old count is taken out before the new one is added. With 500, 300 and 200 the
    // total is 1000; setting the groups to 301 gives 1000 - 300 + 301 = 1001 and is refused.
    const int total = Total() - place.count + count;
    if (total > kMaxTotal) {
        return false;
    }
    place.count = static_cast<std::uint16_t>(count);
    return true;
}

int CListPartitionDlgRules::Total() const {
    int total = 0;
    for (const ListPlace& place : pending_) {
        total += place.count;
    }
    return total;
}

int CListPartitionDlgRules::CountInUse(int row) const {
    bool (*isSet)(int) = nullptr;
    switch (row) {
        case kUnitInUseRow:
            isSet = &CDFCViewRules::IsUnitIdRowSet;
            break;
        case kGroupInUseRow:
            isSet = &CDFCViewRules::IsGroupIdRowSet;
            break;
        case kStatusInUseRow:
            isSet = &CDFCViewRules::IsStatusRowSet;
            break;
        default:
            return 0;
    }
    // The old count bounds the search because the records have not moved yet; a raised pending
    // count would reach past the list's present end.
    const int count = old_[static_cast<std::size_t>(ListOfRow(row))].count;
    // Searching from the end finds the last set record, so gaps before it count as used: with only
    // records 0 and 4 set the answer is 5. A relayout keeps records by position, so a smaller
    // count would cut off record 4.
    for (int index = count - 1; index >= 0; --index) {
        if (isSet(index)) {
            return index + 1;
        }
    }
    return 0;
}

int CListPartitionDlgRules::WouldDropEntries() const {
    for (const int row : {kUnitInUseRow, kGroupInUseRow, kStatusInUseRow}) {
        if (RowCount(row) < CountInUse(row)) {
            return 1;
        }
    }
    return 0;
}

bool CListPartitionDlgRules::IsOldLayoutSound() const {
    // The sums are made in 64 bits, so a large 32-bit offset from the directory cannot wrap round
    // and pass the tests.
    const std::uint64_t areaStart = old_[0].offset;
    const std::uint64_t areaEnd = areaStart + kAreaSize;
    if (areaEnd > CMemory::kMainImageSize) {
        return false;
    }
    return std::ranges::all_of(old_, [&](const ListPlace& place) {
        const std::uint64_t end = std::uint64_t{place.offset} + place.count * kRecordSize;
        return place.offset >= areaStart && end <= areaEnd;
    });
}

// Each offset builds on the one before, so the loop must run upwards and after the last count
// change. With the units at offset U, 100 units and 50 groups put the groups at U + 3200 and the
// statuses at U + 4800.
void CListPartitionDlgRules::ComputeOffsets() {
    for (std::size_t list = 1; list < kListCount; ++list) {
        pending_[list].offset = static_cast<std::uint32_t>(pending_[list - 1].offset +
                                                           pending_[list - 1].count * kRecordSize);
    }
}

void CListPartitionDlgRules::RelayoutLists() const {
    // The return is silent and StoreLayout repeats neither test, so the caller has to check the
    // old layout itself before it stores a new one.
    if (!IsOldLayoutSound() || Total() > kMaxTotal) {
        return;
    }
    const std::span<std::uint8_t> area =
        std::span(CMemory::Instance().Edit().main).subspan(old_[0].offset, kAreaSize);
    // The records are read from this copy because a list's new place may overlap the old place of
    // another, and the area is emptied before anything is written back.
    const std::vector<std::uint8_t> work(area.begin(), area.end());
    std::ranges::fill(area, CMemory::kEmptyByte);
    for (std::size_t list = 0; list < kListCount; ++list) {
        // The smaller count decides: going from 100 to 80 records copies 80 * 32 = 2560 bytes, and
        // going from 80 to 100 leaves the 20 added records at the empty byte.
        const std::size_t size = std::min(old_[list].count, pending_[list].count) * kRecordSize;
        const auto from =
            work.begin() + static_cast<std::ptrdiff_t>(old_[list].offset - old_[0].offset);
        // Both places are taken relative to the unit list, whose offset is the same in both
        // layouts. A total of at most 1000 records of 32 bytes keeps the target inside the 32,000
        // bytes.
        std::copy_n(from, size, area.begin() + (pending_[list].offset - pending_[0].offset));
    }
}

void CListPartitionDlgRules::StoreLayout() const {
    CMemory& memory = CMemory::Instance();
    const std::span<std::uint8_t> directory = memory.Sections().IdListDirectory;
    for (std::size_t list = 0; list < kListCount; ++list) {
        byteorder::WriteLe32(directory, kOffsetFields[list], pending_[list].offset);
        byteorder::WriteLe16(directory, kCountFields[list], pending_[list].count);
    }
    // Comes last, when the directory holds the new offsets and counts of all three lists.
    memory.SetIdListPointers();
}
