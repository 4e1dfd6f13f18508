/*
 * Copies, pastes and empties fixed-size entries directly in the memory image's test frequency
 * block. Each access goes through one bounds-checked helper that answers an empty span for a row
 * outside the block. After changing the block, Paste and DeleteRows let CNetFrequency restore what
 * must be there.
 */
#include "rules/zones/TestFreqCopy.h"

#include <algorithm>
#include <span>

#include "core/Frequency.h"
#include "core/NetFrequency.h"
#include "model/Memory.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr int kEntryCount = CFrequency::kTestFrequencyCount;

// The entry's bytes in the test frequency block; empty when the block is missing.
std::span<std::uint8_t> EntryBytes(int entry) {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().TestFrequencyBlock;
    const std::size_t offset = static_cast<std::size_t>(entry) * CTestFreqCopy::kEntrySize;
    // Entry 3 covers bytes 24 to 31, so the block must hold at least 32 bytes for it. A negative
    // entry is refused before its wrapped offset is used.
    if (entry < 0 || entry >= kEntryCount || block.size() < offset + CTestFreqCopy::kEntrySize) {
        return {};
    }
    return block.subspan(offset, CTestFreqCopy::kEntrySize);
}

}  // namespace

CTestFreqCopy& CTestFreqCopy::Instance() {
    return ProcessObjects::Current().Get<CTestFreqCopy>();
}

int CTestFreqCopy::Copy(int first, int last) {
    // A reversed range leaves an earlier copy in place and still valid.
    if (last < first) {
        return 0;
    }
    entries_.assign(static_cast<std::size_t>(last - first + 1), Entry{});
    for (int row = first; row <= last; ++row) {
        const std::span<const std::uint8_t> bytes = EntryBytes(row - 1);
        Entry& entry = entries_[static_cast<std::size_t>(row - first)];
        // Rows outside the block are buffered as empty entries, so the buffer keeps one entry for
        // each requested row.
        if (bytes.empty()) {
            entry.fill(CMemory::kEmptyByte);
        } else {
            std::ranges::copy(bytes, entry.begin());
        }
    }
    valid_ = true;
    return 1;
}

void CTestFreqCopy::Paste(int destFirst) const {
    if (!valid_ || destFirst < 1 || destFirst > kEntryCount) {
        return;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::span<std::uint8_t> bytes = EntryBytes(destFirst - 1 + static_cast<int>(i));
        if (bytes.empty()) {
            break;
        }
        std::ranges::copy(entries_[i], bytes.begin());
    }
    // Pasted entries may be empty ones and so remove the last receive frequency.
    CNetFrequency::Instance().EnsureTestFrequencies();
}

int CTestFreqCopy::DeleteRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
        const std::span<std::uint8_t> bytes = EntryBytes(row - 1);
        // For a row outside the block the span is empty and the fill does nothing.
        std::ranges::fill(bytes, CMemory::kEmptyByte);
    }
    CNetFrequency::Instance().EnsureTestFrequencies();
    return 1;
}

void CTestFreqCopy::Clear() {
    entries_ = {};
    valid_ = false;
}
