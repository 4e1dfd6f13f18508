/*
 * Holds list rows as 5-byte records, a length byte and then 4 entry bytes, and replays them
 * through the subclass's list calls. Copy fills the records and remembers the rows they came from;
 * PasteRange uses those numbers to find each record again and rebuilds the target entries one by
 * one. A paste reads only the records, so the source rows may have changed since.
 */
#include "rules/nxdn/IContextCopy.h"

#include <algorithm>

#include "model/NetworkManage.h"
#include "platform/ByteOrder.h"

namespace {

constexpr int kInserted = 1;
constexpr int kNoRoom = -1;

}  // namespace

int CIContextCopy::Copy(int first, int last) {
    if (last < first) {
        return 0;
    }
    Clear();
    rows_.assign(static_cast<std::size_t>(last - first + 1), {});
    for (int position = first - 1; position <= last - 1; ++position) {
        // A position outside the list or without a full entry stays a zeroed record. Copy(3, 5)
        // puts positions 2 to 4 into records 0 to 2.
        auto& row = rows_[static_cast<std::size_t>(position - (first - 1))];
        if (position >= 0 && position < ListSize() && HasEntry(position)) {
            const std::span<const std::uint8_t> entry = GetEntry(position);
            if (entry.size() >= kEntryLength) {
                row[0] = kEntryLength;
                std::copy_n(entry.begin(), kEntryLength, row.begin() + 1);
            }
        }
    }
    first_ = first;
    last_ = last;
    hasData_ = true;
    return 1;
}

int CIContextCopy::Paste(int first, int last) {
    return PasteRange(first_, last_, first, last);
}

int CIContextCopy::PasteRange(int srcFirst, int srcLast, int first, int /*last*/) {
    for (int k = 0; k <= srcLast - srcFirst; ++k) {
        const int position = first - 1 + k;
        // Counted from the first copied row: with rows 3 to 5 held, srcFirst 4 starts at record 1.
        // An empty buffer stops below, before anything is deleted.
        const int copied = srcFirst - first_ + k;
        if (position >= ListSize() || copied < 0 || copied >= static_cast<int>(rows_.size())) {
            break;
        }
        // Skipped rather than ended, so later rows keep their distance from the first.
        if (position < 0) {
            continue;
        }
        if (HasEntry(position)) {
            DeleteEntry(position);
        }
        const auto& row = rows_[static_cast<std::size_t>(copied)];
        const int number =
            byteorder::ReadLe16(std::span(row).subspan(1), CNetworkManage::kEntryFrequencyWord);
        if (row[0] != kEntryLength || !CNetworkManage::IsFrequencyNumberInUse(number)) {
            continue;
        }
        const int inserted = InsertEntry(position);
        if (inserted == kNoRoom) {
            return 0;
        }
        if (inserted == kInserted) {
            const std::span<std::uint8_t> entry = GetEntry(position);
            std::copy_n(row.begin() + 1, kEntryLength, entry.begin());
            // The copied number byte is the source row's, so position 9 gets its own number, 10.
            entry[CNetworkManage::kEntryNumberByte] = static_cast<std::uint8_t>(position + 1);
        }
    }
    return 1;
}

int CIContextCopy::Delete(int first, int last) {
    int deleted = 0;
    for (int position = std::max(first - 1, 0); position <= last - 1 && position < ListSize();
         ++position) {
        if (HasEntry(position) && DeleteEntry(position) == 1) {
            ++deleted;
        }
    }
    return deleted > 0 ? 1 : 0;
}

void CIContextCopy::Clear() {
    rows_.clear();
    hasData_ = false;
    first_ = 0;
    last_ = 0;
}
