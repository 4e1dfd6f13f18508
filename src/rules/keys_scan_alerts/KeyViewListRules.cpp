// The key screen's list-key entries: each of the six list-key functions names a record of the
// status list or of the unit ID list. When the lists change, entries that no longer name a usable
// record are reset.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/SharedTextNumbers.h"

#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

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

// The entry's four bytes; empty when the served model has no common area.
std::span<std::uint8_t> ListKeyEntry(int key) {
    const std::span<std::uint8_t> common = CMemory::Instance().Sections().CommonArea;
    if (key < 0 || key >= kListKeyEntryCount ||
        common.size() < kListKeyEntries + kListKeyEntrySize * kListKeyEntryCount) {
        return {};
    }
    return common.subspan(kListKeyEntries + kListKeyEntrySize * static_cast<std::size_t>(key),
                          kListKeyEntrySize);
}

// Whether the clean-up keeps the entry as it is.
bool IsEntryKept(std::span<const std::uint8_t> entry) {
    const std::uint16_t number = ReadLe16(entry, kNumberWord);
    if (number == kNoNumber) {
        return true;
    }
    switch (entry[kKindByte]) {
        case kKindWithoutList:
            return false;
        case kKindStatus:
            return IsStatusUsable(number - 1);
        case kKindUnitId:
            return IsUnitIdUsable(number - 1);
        default:
            return true;
    }
}

// The numbers each kind may name: {first, last}; a kind without numbers has last 0.
struct NumberRange {
    int first;
    int last;
};
NumberRange RangeOf(std::uint8_t kind) {
    constexpr int kShortListLast = 32;
    constexpr int kMessageListLast = 90;
    constexpr int kStatusListLast = 207;
    switch (kind) {
        case '0':
        case '1':
            return {1, kShortListLast};
        case '2':
            return {1, kMessageListLast};
        case kKindStatus:
            return {1, kStatusListLast};
        case kKindUnitId: {
            const std::span<const std::uint8_t> directory =
                CMemory::Instance().Sections().IdListDirectory;
            const int count = directory.size() >= CMemory::kUnitListCountField + 2
                                  ? ReadLe16(directory, CMemory::kUnitListCountField)
                                  : 0;
            return {1, count};
        }
        default:
            return {1, 0};
    }
}

}  // namespace

void CKeyViewRules::ClearInvalidListRefs() {
    for (int key = 0; key < kListKeyEntryCount; ++key) {
        const std::span<std::uint8_t> entry = ListKeyEntry(key);
        if (!entry.empty() && !IsEntryKept(entry)) {
            entry[kKindByte] = kResetKind;
            WriteLe16(entry, kNumberWord, kNoNumber);
        }
    }
}

int CKeyViewRules::GetListRefText(std::string& out, int entry, int column) {
    out.clear();
    const std::span<const std::uint8_t> bytes = ListKeyEntry(entry);
    if (bytes.empty()) {
        return 0;
    }
    const std::uint8_t kind = bytes[kKindByte];
    if (column == 0) {
        std::vector<std::string> texts;
        std::vector<int> kinds;
        GetListKeyKinds(texts, kinds, 0, entry);
        for (std::size_t index = 0; index < kinds.size(); ++index) {
            if (kinds[index] == kind) {
                out = texts[index];
            }
        }
        return kind;
    }
    if (kind < '0' || kind > '5') {
        return 0;
    }
    const std::uint16_t number = ReadLe16(bytes, kNumberWord);
    // An entry the clean-up would reset shows as none; the clean-up itself runs where the lists
    // change, never while a text is only read.
    if (number == kNoNumber || !IsEntryKept(bytes)) {
        out = CLanguage::Instance().GetText(text_number::kOffValue);
        return kind;
    }
    const NumberRange range = RangeOf(kind);
    if (number >= range.first && number <= range.last) {
        out = std::to_string(number);
    }
    return kind;
}

std::vector<int> CKeyViewRules::ListKeyNumbers(int kind) {
    std::vector<int> numbers;
    const bool status = kind == kKindStatus;
    if (!status && kind != kKindUnitId) {
        return numbers;
    }
    const std::span<const std::uint8_t> directory = CMemory::Instance().Sections().IdListDirectory;
    const std::size_t countField =
        status ? CMemory::kStatusListCountField : CMemory::kUnitListCountField;
    const int count = directory.size() >= countField + 2 ? ReadLe16(directory, countField) : 0;
    for (int index = 0; index < count; ++index) {
        if (status ? IsStatusUsable(index) : IsUnitIdUsable(index)) {
            numbers.push_back(index + 1);
        }
    }
    return numbers;
}
