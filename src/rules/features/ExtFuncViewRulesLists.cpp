// The external-control channel list and the input-logic flags of the extended function screen.

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "rules/features/ExtFuncViewRules.h"
#include "rules/features/ExtFuncViewRulesLayout.h"

namespace xb = ext_function_block;

namespace {

using Rules = CExtFuncViewRules;

// 0xFF marks a zone or channel byte that holds nothing. It lies outside both ranges below, so it
// can never be mistaken for a real number.
constexpr std::uint8_t kUnset = xb::kUnset;
constexpr int kOffText = 10029001;
constexpr int kMaximumZone = 128;
constexpr int kMaximumChannel = 100;
// Without the zone column every entry's channel is one of zone 1.
constexpr bool kZoneColumnShown = false;
constexpr std::uint8_t kFirstZone = 1;
constexpr int kRefusedText = 10026189;
constexpr int kRefusedTextWithZones = 10026046;
constexpr int kDuplicateText = 10026096;
constexpr int kDuplicateTextWithZones = 10026088;

// The input-logic rows: rows 3-5 follow the input functions '0', '1' and '2'.
constexpr std::array kFlagRowFunctions{'0', '1', '2'};
// A set bit in this column disables the follower column of the same row, and GetFlagEditColumn
// sends edits of the follower here.
constexpr int kTimerColumn = 4;
constexpr int kFollowerColumn = 5;
constexpr int kLastFlagColumn = 5;
constexpr int kFirstSwitchColumns = 3;
// Models that tie the flag columns together; not this one.
constexpr bool kTiesFlagColumns = false;
constexpr std::array<ComboVocabularyEntry, 2> kSwitchChoices{{{10124008, 0}, {10124009, 1}}};
constexpr std::array<ComboVocabularyEntry, 2> kOnOffChoices{{{10029011, 0}, {10029012, 1}}};

// Returns the whole section, or an empty span when it is shorter than the 30 bytes of fifteen
// two-byte entries. Callers test for empty once and may then index any valid entry without further
// size checks.
std::span<std::uint8_t> List() {
    const std::span<std::uint8_t> list = CMemory::Instance().Sections().ExtChannelListBlock;
    return list.size() >= xb::kChannelListSize ? list : std::span<std::uint8_t>();
}

// Works like List(): a block too short to hold the last per-port time comes back empty, which
// covers the flag rows at bytes 92 to 95 as well.
std::span<std::uint8_t> Block() {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().ExtFunctionBlock;
    return block.size() >= xb::kUsedSize ? block : std::span<std::uint8_t>();
}

bool IsValidEntry(int entry) {
    return entry >= 0 && entry < Rules::kChannelListEntries;
}

// Entry 3 keeps its zone in byte 6 and its channel in byte 7. Both accessors return references
// into the section, so assigning through them edits the stored data. They check nothing; the entry
// must have passed IsValidEntry or come from a bounded loop.
std::uint8_t& ZoneByte(std::span<std::uint8_t> list, int entry) {
    return list[static_cast<std::size_t>(entry) * xb::kChannelListEntrySize];
}

std::uint8_t& ChannelByte(std::span<std::uint8_t> list, int entry) {
    return list[static_cast<std::size_t>(entry) * xb::kChannelListEntrySize + 1];
}

// An entry counts only when both halves are filled. With a zone column, an entry can hold a zone
// while its channel is still unset.
bool IsSet(std::span<std::uint8_t> list, int entry) {
    return ZoneByte(list, entry) != kUnset && ChannelByte(list, entry) != kUnset;
}

bool IsSameEntry(std::span<std::uint8_t> list, int first, int second) {
    return ZoneByte(list, first) == ZoneByte(list, second) &&
           ChannelByte(list, first) == ChannelByte(list, second);
}

// Compares with the Off text in the current language, so text taken from the cell itself is
// recognised. A cell left blank means the same.
bool MeansOff(const std::string& text) {
    return text.empty() || text == Text(kOffText);
}

std::string NumberOrOff(std::uint8_t value, int maximum) {
    if (value == kUnset) {
        return Text(kOffText);
    }
    // A stored number outside the range yields an empty text, not Off: a channel byte of 0 or 101
    // shows nothing, while 0xFF shows Off.
    return value >= 1 && value <= maximum ? std::to_string(value) : std::string();
}

bool IsValidFlagRow(int row) {
    return row >= xb::kFirstFlagRow && row <= xb::kLastFlagRow;
}

std::uint8_t& FlagRowByte(std::span<std::uint8_t> block, int row) {
    return block[xb::kFlagRowBase + static_cast<std::size_t>(row)];
}

// Columns count from 1 and bits from 0, so column 4 is bit 3. AnyRowClears takes the bit number
// itself, without this shift.
bool FlagBit(std::span<std::uint8_t> block, int row, int column) {
    return ((FlagRowByte(block, row) >> (column - 1)) & 1) != 0;
}

// A bit of the column clear in any of the four rows (the tied columns' rule).
bool AnyRowClears(std::span<std::uint8_t> block, int bit) {
    for (int row = xb::kFirstFlagRow; row <= xb::kLastFlagRow; ++row) {
        if (((FlagRowByte(block, row) >> bit) & 1) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ---- The channel list.

bool CExtFuncViewRules::HasZoneColumn() {
    return kZoneColumnShown;
}

// The row counts from 1, with entry = row - 1, and rows past the current port code run are
// disabled. With a zone column, a channel can be edited only once its entry has a zone, because
// the channel is looked up within that zone.
int CExtFuncViewRules::IsZoneChannelCellEnabled(int row, int column) {
    const std::span<std::uint8_t> list = List();
    if (list.empty() || row < 1 || row > GetPortCodeRun()) {
        return 0;
    }
    switch (column) {
        case kZoneColumn:
            return HasZoneColumn() ? 1 : 0;
        case kChannelColumn:
            return !HasZoneColumn() || ZoneByte(list, row - 1) != kUnset ? 1 : 0;
        default:
            return 1;
    }
}

// The return value is the raw stored byte, and kUnset also stands for a short list, a bad entry or
// an unknown column. The zone byte is returned even while the zone column is hidden; only its text
// stays empty.
int CExtFuncViewRules::GetZoneChannelCellText(std::string& text, int entry, int column) {
    text.clear();
    const std::span<std::uint8_t> list = List();
    if (list.empty() || !IsValidEntry(entry)) {
        return kUnset;
    }
    if (column == kZoneColumn) {
        if (HasZoneColumn()) {
            text = NumberOrOff(ZoneByte(list, entry), kMaximumZone);
        }
        return ZoneByte(list, entry);
    }
    if (column == kChannelColumn) {
        text = NumberOrOff(ChannelByte(list, entry), kMaximumChannel);
        return ChannelByte(list, entry);
    }
    return kUnset;
}

int CExtFuncViewRules::HasDuplicateZoneChannels(int start, int count) {
    const std::span<std::uint8_t> list = List();
    if (list.empty()) {
        return 0;
    }
    // The count acts as the exclusive end index, not as a length from start: start 2 and count 5
    // compare entries 2, 3 and 4.
    const int end = std::min(count, kChannelListEntries);
    for (int first = std::max(start, 0); first < end; ++first) {
        for (int second = first + 1; second < end; ++second) {
            // Testing only the first entry is enough, since an equal second entry is then set too.
            // Without the test, two unset entries would be reported as duplicates.
            if (IsSet(list, first) && IsSameEntry(list, first, second)) {
                return 1;
            }
        }
    }
    return 0;
}

// Returns 1 when the cell was stored and 0 when it was refused. Each check comes before the first
// write, so a refused text leaves the entry as it was.
int CExtFuncViewRules::StoreZoneChannelCell(int entry, int column, const std::string& text) {
    const std::span<std::uint8_t> list = List();
    if (list.empty() || !IsValidEntry(entry)) {
        return 0;
    }
    const CZoneManage& zones = CZoneManage::Instance();
    std::string typed = text;
    if (column == kZoneColumn) {
        if (MeansOff(text)) {
            // Switching the zone off drops the channel too, since a channel has no meaning without
            // its zone.
            ZoneByte(list, entry) = kUnset;
            ChannelByte(list, entry) = kUnset;
            return 1;
        }
        const int zone = CCommon::ClampIntText(typed, kMaximumZone, 1, 1);
        // Stored zones and channels count from 1, while CZoneManage is asked with numbers from 0,
        // hence the - 1 here and in the channel check.
        if (!zones.IsZonePresent(zone - 1) || !zones.IsNonSubtypeZone(zone - 1)) {
            return 0;
        }
        // The old channel belonged to the old zone and need not exist in the new one. Entering the
        // same zone again keeps the channel.
        if (zone != ZoneByte(list, entry)) {
            ChannelByte(list, entry) = kUnset;
        }
        ZoneByte(list, entry) = static_cast<std::uint8_t>(zone);
        return 1;
    }
    if (column != kChannelColumn) {
        return 0;
    }
    if (MeansOff(text)) {
        ChannelByte(list, entry) = kUnset;
        // With the zone column hidden, the user cannot clear the zone separately, so both bytes
        // are cleared together. Otherwise the entry would stay half filled.
        if (!HasZoneColumn()) {
            ZoneByte(list, entry) = kUnset;
        }
        return 1;
    }
    const int channel = CCommon::ClampIntText(typed, kMaximumChannel, 1, 1);
    const int zone = HasZoneColumn() ? ZoneByte(list, entry) : kFirstZone;
    // An unset zone is tested first, so that 0xFF is never used as a zone number in the lookups.
    if (zone == kUnset || !zones.IsChannelPresent(zone - 1, channel - 1) ||
        !zones.IsNonSubtypeZone(zone - 1)) {
        return 0;
    }
    if (!HasZoneColumn()) {
        ZoneByte(list, entry) = kFirstZone;
    }
    ChannelByte(list, entry) = static_cast<std::uint8_t>(channel);
    return 1;
}

// Removes copies of an entry from the part of the list past the port code run, whose rows are
// disabled on screen. Copies inside the run are left for HasDuplicateZoneChannels to find. The
// cleared indexes are returned in ascending order.
std::vector<int> CExtFuncViewRules::ClearCopiesBeyondRun(int entry) {
    std::vector<int> cleared;
    const std::span<std::uint8_t> list = List();
    // An unset entry must stop here, or all other unset entries past the run would match it and be
    // reported as cleared.
    if (list.empty() || !IsValidEntry(entry) || !IsSet(list, entry)) {
        return cleared;
    }
    for (int other = std::max(GetPortCodeRun(), 0); other < kChannelListEntries; ++other) {
        if (other != entry && IsSameEntry(list, other, entry)) {
            ZoneByte(list, other) = kUnset;
            ChannelByte(list, other) = kUnset;
            cleared.push_back(other);
        }
    }
    return cleared;
}

int CExtFuncViewRules::RefusedEntryText() {
    return HasZoneColumn() ? kRefusedTextWithZones : kRefusedText;
}

int CExtFuncViewRules::DuplicateEntryText() {
    return HasZoneColumn() ? kDuplicateTextWithZones : kDuplicateText;
}

// ---- The input-logic flags.

bool CExtFuncViewRules::IsFlagRowActive(int row) {
    if (row == xb::kFirstFlagRow) {
        return true;
    }
    if (!IsValidFlagRow(row)) {
        return false;
    }
    // Row 3 gives index 0 and so function '0'; row 5 gives index 2 and function '2'. Row 2 has no
    // function and was answered above.
    const char code = kFlagRowFunctions[static_cast<std::size_t>(row - xb::kFirstFlagRow - 1)];
    return IsPortFunctionAssigned(static_cast<std::uint8_t>(code), 1, -1) == 1;
}

int CExtFuncViewRules::IsFlagCellEnabled(int row, int column) {
    const std::span<std::uint8_t> block = Block();
    if (block.empty() || !IsValidFlagRow(row) || column < 1 || column > kLastFlagColumn) {
        return 0;
    }
    if (column == kFollowerColumn && FlagBit(block, row, kTimerColumn)) {
        return 0;
    }
    if (kTiesFlagColumns) {
        // Each of the two columns looks at the other's bit: column 2 tests bit 2, which is column
        // 3, and column 3 tests bit 1, which is column 2.
        if ((column == 2 && AnyRowClears(block, 2)) || (column == 3 && AnyRowClears(block, 1))) {
            return 0;
        }
    }
    return IsFlagRowActive(row) ? 1 : 0;
}

int CExtFuncViewRules::GetFlagCellText(std::string& text, int rowIndex, int column) {
    const std::span<std::uint8_t> block = Block();
    // This method takes an index from 0, whereas IsFlagCellEnabled and SetFlagCell take the row
    // numbers 2 to 5 directly. Index 0 is row 2.
    const int row = rowIndex + xb::kFirstFlagRow;
    if (block.empty() || !IsValidFlagRow(row) || column < 1 || column > kLastFlagColumn) {
        return 0;
    }
    const bool set = FlagBit(block, row, column);
    for (const ComboVocabularyEntry& entry : GetFlagCellChoices(column)) {
        if (entry.value == (set ? 1 : 0)) {
            text = Text(entry.textNumber);
        }
    }
    return set ? 1 : 0;
}

// While the timer bit disables the follower cell, an edit aimed at it is redirected to the timer
// column, where the blocking value can be changed. Other cells keep their own column.
int CExtFuncViewRules::GetFlagEditColumn(int row, int column) {
    const std::span<std::uint8_t> block = Block();
    if (!block.empty() && IsValidFlagRow(row) && column == kFollowerColumn &&
        FlagBit(block, row, kTimerColumn)) {
        return kTimerColumn;
    }
    return column;
}

std::span<const ComboVocabularyEntry> CExtFuncViewRules::GetFlagCellChoices(int column) {
    if (column >= 1 && column <= kFirstSwitchColumns) {
        return kSwitchChoices;
    }
    if (column > kFirstSwitchColumns && column <= kLastFlagColumn) {
        return kOnOffChoices;
    }
    return {};
}

// Changes one bit and keeps the rest of the row's byte; column 3 uses mask 0x04. It does not ask
// IsFlagCellEnabled, so callers must do that themselves.
void CExtFuncViewRules::SetFlagCell(int row, int column, int value) {
    const std::span<std::uint8_t> block = Block();
    if (block.empty() || !IsValidFlagRow(row) || column < 1 || column > kLastFlagColumn) {
        return;
    }
    const auto bit = static_cast<std::uint8_t>(1u << (column - 1));
    std::uint8_t& byte = FlagRowByte(block, row);
    byte = static_cast<std::uint8_t>(value != 0 ? byte | bit : byte & ~bit);
}
