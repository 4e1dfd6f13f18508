/*
 * Copies, pastes and empties whole records in a table that is fetched anew through the accessor.
 * Copy refuses a range that is partly outside, whereas Paste and EmptyRows clip to the table's
 * end. Pasting needs an earlier successful Copy, which sets hasData_.
 */
#include "core/RowCopyBuffer.h"

#include <algorithm>

// recordSize must not be 0, since RowCount divides by it.
CRowCopyBuffer::CRowCopyBuffer(std::size_t recordSize, TableAccessor table)
    : recordSize_(recordSize), table_(table) {}

int CRowCopyBuffer::RowCount() const {
    return static_cast<int>(table_().size() / recordSize_);
}

int CRowCopyBuffer::Copy(int first, int last) {
    if (last < first || first < 1 || last > RowCount()) {
        return 0;
    }
    Clear();
    // Rows 3 to 5 of 16-byte records start at byte 32 and span 48 bytes.
    const std::span<const std::uint8_t> rows =
        table_().subspan(static_cast<std::size_t>(first - 1) * recordSize_,
                         static_cast<std::size_t>(last - first + 1) * recordSize_);
    rows_.assign(rows.begin(), rows.end());
    first_ = first;
    last_ = last;
    hasData_ = true;
    return 1;
}

void CRowCopyBuffer::Paste(int first, int /*last*/) {
    const int count = RowCount();
    if (!hasData_ || first < 1 || first > count) {
        return;
    }
    // Three copied rows pasted at row 9 of 10 have room for two, so the third is dropped.
    const std::size_t room = static_cast<std::size_t>(count - first + 1) * recordSize_;
    const std::size_t written = std::min(rows_.size(), room);
    const std::span<std::uint8_t> target =
        table_().subspan(static_cast<std::size_t>(first - 1) * recordSize_, written);
    std::copy_n(rows_.begin(), written, target.begin());
}

int CRowCopyBuffer::Delete(int first, int last) {
    EmptyRows(table_(), recordSize_, first, last);
    return 1;
}

// first_ and last_ keep their old values, so check HasData before using them.
void CRowCopyBuffer::Clear() {
    rows_ = {};
    hasData_ = false;
}

void CRowCopyBuffer::EmptyRows(std::span<std::uint8_t> table, std::size_t recordSize, int first,
                               int last) {
    const int count = static_cast<int>(table.size() / recordSize);
    // Rows 8 to 12 of a 10-row table become 8 to 10.
    const int from = std::max(first, 1);
    const int to = std::min(last, count);
    if (to < from) {
        return;
    }
    std::ranges::fill(table.subspan(static_cast<std::size_t>(from - 1) * recordSize,
                                    static_cast<std::size_t>(to - from + 1) * recordSize),
                      kEmptyByte);
}
