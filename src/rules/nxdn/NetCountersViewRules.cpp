/*
 * Reads and edits the counters kept in the NetCounterBlock section. FieldOf turns a page and row
 * into a field rule, and that rule formats, commits or steps the number in the block; a row
 * without a rule is passed over. The search switch is handled apart, as one inverted bit of the
 * flags word, and it also decides whether the counts of page 0 are enabled.
 */
#include "rules/nxdn/NetCountersViewRules.h"

#include "core/Language.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"

namespace {

using Rules = CNetCountersViewRules;

constexpr int kWordMinimum = 1;
constexpr int kWordMaximum = 255;
constexpr std::size_t kWord = 2;
constexpr std::size_t kByte = 1;

// NA1-NA3, NL1-NL3, NB1-NB3 share one range.
constexpr std::array<NetNumberFieldRules, Rules::kPage0RowCount - Rules::kFirstCountRow> kCounts{{
    {0, kWord, kWordMinimum, kWordMaximum, 1},
    {2, kWord, kWordMinimum, kWordMaximum, 1},
    {4, kWord, kWordMinimum, kWordMaximum, 1},
    {6, kWord, kWordMinimum, kWordMaximum, 1},
    {8, kWord, kWordMinimum, kWordMaximum, 1},
    {10, kWord, kWordMinimum, kWordMaximum, 1},
    {12, kWord, kWordMinimum, kWordMaximum, 1},
    {14, kWord, kWordMinimum, kWordMaximum, 1},
    {16, kWord, kWordMinimum, kWordMaximum, 1},
}};
// NF, NR, NE.
constexpr std::array<NetNumberFieldRules, Rules::kPage1RowCount> kRandomAccess{{
    {18, kByte, 0, 6, 1},
    {19, kByte, 1, 15, 1},
    {20, kByte, 1, 15, 1},
}};

// Fetched anew at each use, so no span into the section is kept between calls.
std::span<std::uint8_t> Block() {
    return CMemory::Instance().Sections().NetCounterBlock;
}

// The flags word takes bytes 28 and 29, so the block needs at least 30 bytes before the word may
// be read or written.
bool HasFlags() {
    return Block().size() >= Rules::kFlagsWord + 2;
}

// A block too short for the flags word counts as search off, which also disables the counts.
bool IsSearchOn() {
    return HasFlags() &&
           (byteorder::ReadLe16(Block(), Rules::kFlagsWord) & Rules::kSearchOffBit) == 0;
}

}  // namespace

const NetNumberFieldRules* CNetCountersViewRules::FieldOf(int page, int row) {
    // Row 2 takes kCounts[0] and row 10 takes kCounts[8]; rows 0 and 1, the group box and the
    // switch, have no number and give null.
    if (page == kSearchPage && row >= kFirstCountRow && row < kPage0RowCount) {
        return &kCounts[static_cast<std::size_t>(row - kFirstCountRow)];
    }
    if (page == kRandomAccessPage && row >= 0 && row < kPage1RowCount) {
        return &kRandomAccess[static_cast<std::size_t>(row)];
    }
    return nullptr;
}

int CNetCountersViewRules::GetPage0ItemText(std::string& out, int item) {
    if (item == kSearchRow) {
        if (!HasFlags()) {
            out.clear();
            return 0;
        }
        const bool on = IsSearchOn();
        out = CLanguage::Instance().GetText(on ? kOnText : kOffText);
        return on ? 1 : 0;
    }
    // With no field, as for the group row, out is left as it was and the answer is 0.
    const NetNumberFieldRules* field = FieldOf(kSearchPage, item);
    return field != nullptr ? field->Text(Block(), out) : 0;
}

int CNetCountersViewRules::GetPage1ItemText(std::string& out, int item) {
    const NetNumberFieldRules* field = FieldOf(kRandomAccessPage, item);
    return field != nullptr ? field->Text(Block(), out) : 0;
}

void CNetCountersViewRules::GetItemDesc(SettingItemDesc& out, int page, int item) {
    if (page == kSearchPage && item >= 0 && item < kPage0RowCount) {
        out = kPage0Items[static_cast<std::size_t>(item)];
    } else if (page == kRandomAccessPage && item >= 0 && item < kPage1RowCount) {
        out = kPage1Items[static_cast<std::size_t>(item)];
    }
}

int CNetCountersViewRules::IsItemEnabled(int page, int item) {
    if (page == kSearchPage && item >= kFirstCountRow) {
        return IsSearchOn() ? 1 : 0;
    }
    return 1;
}

void CNetCountersViewRules::StoreSearchSwitch(bool on) {
    if (!HasFlags()) {
        return;
    }
    // Flags of 0x0005 become 0x0004 when the search is switched on, and 0x0005 again when it is
    // switched off.
    const std::uint16_t flags = byteorder::ReadLe16(Block(), kFlagsWord);
    byteorder::WriteLe16(
        Block(), kFlagsWord,
        static_cast<std::uint16_t>(on ? flags & ~kSearchOffBit : flags | kSearchOffBit));
}

int CNetCountersViewRules::CommitItem(int page, int row, const std::string& text) {
    const NetNumberFieldRules* field = FieldOf(page, row);
    return field != nullptr ? field->Commit(Block(), text) : 0;
}

void CNetCountersViewRules::StepItem(int page, int row, int delta) {
    if (const NetNumberFieldRules* field = FieldOf(page, row)) {
        field->Step(Block(), delta);
    }
}
