// The key screen's list-key entries: each of the six list-key functions names a record of the
// status list or of the unit ID list. When the lists change, entries that no longer name a usable
// record are reset.

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "views/keys_scan_alerts/KeyViewRules.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;

namespace {

constexpr std::size_t kListKeyEntries = 0x420;  // CommonArea
constexpr int kListKeyEntryCount = 6;
constexpr std::size_t kListKeyEntrySize = 4;
constexpr std::size_t kKindByte = 0;
constexpr std::size_t kNumberWord = 2;
constexpr std::uint16_t kNoNumber = 0xFFFF;

// Entry kinds: '0' has no list of its own here; '3' names a status record, '5' a unit ID record.
constexpr std::uint8_t kKindWithoutList = '0';
constexpr std::uint8_t kKindStatus = '3';
constexpr std::uint8_t kKindUnitId = '5';
// A reset entry: no number, and the kind a new data set of this model has.
constexpr std::uint8_t kResetKind = kKindStatus;

// ID-list records: a status record is in use when its status number is set, a unit record when
// its ID is set; either is usable only while not inhibited.
constexpr std::size_t kStatusNumberByte = 16;
constexpr std::size_t kIdWord = 18;
constexpr std::size_t kInhibitByte = 20;
constexpr std::uint8_t kNotInhibited = 0xFF;
constexpr std::uint8_t kNoStatus = 0xFF;
constexpr std::uint16_t kNoId = 0xFFFF;

// The record at the 0-based index, inside both the directory's count and the list's bytes.
std::span<const std::uint8_t> ListRecord(std::span<const std::uint8_t> list, std::size_t countField,
                                         int index) {
    const std::span<const std::uint8_t> directory = CMemory::Instance().Sections().IdListDirectory;
    if (index < 0 || directory.size() < countField + 2) {
        return {};
    }
    const auto at = static_cast<std::size_t>(index);
    if (at >= ReadLe16(directory, countField) ||
        (at + 1) * CMemory::kIdListRecordSize > list.size()) {
        return {};
    }
    return list.subspan(at * CMemory::kIdListRecordSize, CMemory::kIdListRecordSize);
}

bool IsStatusUsable(int index) {
    const std::span<const std::uint8_t> record = ListRecord(
        CMemory::Instance().Sections().StatusList, CMemory::kStatusListCountField, index);
    return !record.empty() && record[kStatusNumberByte] != kNoStatus &&
           record[kInhibitByte] == kNotInhibited;
}

bool IsUnitIdUsable(int index) {
    const std::span<const std::uint8_t> record =
        ListRecord(CMemory::Instance().Sections().UnitIdList, CMemory::kUnitListCountField, index);
    return !record.empty() && ReadLe16(record, kIdWord) != kNoId &&
           record[kInhibitByte] == kNotInhibited;
}

}  // namespace

void CKeyViewRules::ClearInvalidListRefs() {
    const std::span<std::uint8_t> common = CMemory::Instance().Sections().CommonArea;
    if (common.size() < kListKeyEntries + kListKeyEntrySize * kListKeyEntryCount) {
        return;
    }
    for (int key = 0; key < kListKeyEntryCount; ++key) {
        const std::span<std::uint8_t> entry = common.subspan(
            kListKeyEntries + kListKeyEntrySize * static_cast<std::size_t>(key), kListKeyEntrySize);
        const std::uint16_t number = ReadLe16(entry, kNumberWord);
        if (number == kNoNumber) {
            continue;
        }
        bool keep = true;
        switch (entry[kKindByte]) {
            case kKindWithoutList:
                keep = false;
                break;
            case kKindStatus:
                keep = IsStatusUsable(number - 1);
                break;
            case kKindUnitId:
                keep = IsUnitIdUsable(number - 1);
                break;
            default:
                break;
        }
        if (!keep) {
            entry[kKindByte] = kResetKind;
            WriteLe16(entry, kNumberWord, kNoNumber);
        }
    }
}
