/*
 * Carries failsoft entries between zones in two stages. Copy lays the zone's whole list out in
 * staging_ as 5-byte rows and has rows_ keep the wanted ones. A paste refills staging_, lets rows_
 * write its rows there at the target, then rebuilds the zone's entries from it one at a time. Only
 * rows_ has to last between calls.
 */
#include "rules/nxdn/LuFsChCopy.h"

#include <algorithm>

#include "model/LuZoneManage.h"
#include "model/NetworkManage.h"
#include "platform/ByteOrder.h"
#include "platform/ProcessObjects.h"

namespace {

CLuZoneManage& Lu() {
    return CLuZoneManage::Instance();
}

constexpr int kInserted = 1;
constexpr int kNoRoom = -1;

}  // namespace

CLuFsChCopy& CLuFsChCopy::Instance() {
    return ProcessObjects::Current().Get<CLuFsChCopy>();
}

CLuFsChCopy::CLuFsChCopy() : rows_(kRowSize, &CLuFsChCopy::Staging) {}

// A static function has no object of its own, so the row buffer reaches staging_ through the
// process instance.
std::span<std::uint8_t> CLuFsChCopy::Staging() {
    return Instance().staging_;
}

int CLuFsChCopy::Copy(int zone, int first, int last) {
    staging_.fill(CRowCopyBuffer::kEmptyByte);
    for (std::size_t row = 0; row < kListRows; ++row) {
        const std::span<std::uint8_t> copied =
            std::span(staging_).subspan(row * kRowSize, kRowSize);
        const std::span<const std::uint8_t> entry =
            Lu().GetFailsoftEntry(zone, static_cast<int>(row));
        // A missing or short entry gets length 0, which a later paste reads as an empty row.
        copied[0] = entry.size() >= kEntryLength ? kEntryLength : 0;
        if (copied[0] == kEntryLength) {
            std::copy_n(entry.begin(), kEntryLength, copied.begin() + 1);
        }
    }
    return rows_.Copy(first, last);
}

int CLuFsChCopy::Paste(int zone, int first, int /*last*/) {
    return PasteRows(zone, rows_.FirstRow(), rows_.LastRow(), first);
}

int CLuFsChCopy::PasteRows(int zone, int copiedFirst, int copiedLast, int targetFirst) {
    // Leaving here keeps the target entries; the loop below deletes before it inserts.
    if (!rows_.HasData()) {
        return 1;
    }
    staging_.fill(CRowCopyBuffer::kEmptyByte);
    rows_.Paste(targetFirst, 0);
    for (int k = 0; k <= copiedLast - copiedFirst; ++k) {
        const int position = targetFirst - 1 + k;
        // Pasting 3 rows from row 47 fills positions 46 and 47 and stops at 48. A target row below
        // 1 stops at once.
        if (position < 0 || position >= static_cast<int>(kListRows)) {
            break;
        }
        const std::span<const std::uint8_t> copied =
            std::span(staging_).subspan(static_cast<std::size_t>(position) * kRowSize, kRowSize);
        if (Lu().HasFailsoftEntry(zone, position)) {
            Lu().DeleteFailsoftEntry(zone, position);
        }
        const int number = byteorder::ReadLe16(copied.subspan(1), CLuZoneManage::kFailsoftFrequency);
        // The old entry is already gone, so an empty row or an unused number leaves the position
        // empty.
        if (copied[0] != kEntryLength || !CNetworkManage::IsFrequencyNumberInUse(number)) {
            continue;
        }
        const int inserted = Lu().InsertFailsoftEntry(zone, position);
        if (inserted == kNoRoom) {
            return 0;
        }
        if (inserted == kInserted) {
            const std::span<std::uint8_t> entry = Lu().GetFailsoftEntry(zone, position);
            std::copy_n(copied.begin() + 1, kEntryLength, entry.begin());
            entry[CLuZoneManage::kListEntryNumber] = static_cast<std::uint8_t>(position + 1);
        }
    }
    return 1;
}

int CLuFsChCopy::Delete(int zone, int first, int last) {
    int deleted = 0;
    for (int position = std::max(first - 1, 0);
         position <= last - 1 && position < static_cast<int>(kListRows); ++position) {
        if (Lu().HasFailsoftEntry(zone, position) && Lu().DeleteFailsoftEntry(zone, position) == 1) {
            ++deleted;
        }
    }
    return deleted > 0 ? 1 : 0;
}
