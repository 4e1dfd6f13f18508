/*
 * Reads and edits lists that lie as raw bytes in the sections of CMemory: unit, group and status
 * records, short messages, persistent GID slots and condition keys. Small helpers cut out one
 * record or slot range and return an empty span when the index or section does not fit, so callers
 * test for that before touching a byte. Getters turn bytes into text, and setters turn text into
 * bytes. When a setter changes an ID, status number or inhibit choice, it also runs a clean-up
 * that drops stale references held elsewhere and refreshes the views.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <span>
#include <string_view>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/SharedTextNumbers.h"
#include "model/FullWidthText.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/signalling/DFCViewItemFieldRules.h"
#include "rules/signalling/DFCViewRules.h"

namespace {

using dfcitems::FittingText;
using dfcitems::LeadingNumber;
using zone_field_bits::CutAtNul;
using zone_field_bits::NameText;
using Bytes = std::span<std::uint8_t>;

// The code reads up to byte 20 of a record, so this size must be at least 21.
constexpr std::size_t kRecordSize = CMemory::kIdListRecordSize;
// Filling a record with this byte marks it unused in every list: the ID word reads 0xFFFF, which
// is kNoId, and the status number reads 0xFF, which is kNoStatus. The inhibit byte then reads as
// not inhibited.
constexpr std::uint8_t kEmpty = 0xFF;

// Unit and group records: name, ID word, inhibit byte.
constexpr std::size_t kNameSize = 14;
// Two bytes, 18 and 19, little-endian, directly before the inhibit byte.
constexpr std::size_t kIdWord = 18;
constexpr std::uint16_t kNoId = 0xFFFF;
// Default names are written into the name and the two bytes after it.
constexpr std::size_t kDefaultNameField = 16;
// Status records: text, status number, inhibit byte.
constexpr std::size_t kStatusTextSize = 16;
constexpr std::size_t kStatusNumberByte = 16;
constexpr std::uint8_t kNoStatus = 0xFF;
constexpr std::size_t kInhibitByte = 20;
constexpr std::uint8_t kInhibited = 0;
constexpr std::uint8_t kNotInhibited = 0xFF;

// Short messages: ten records of 128 bytes, the text in the first 64. Storing a text zeroes the
// first 100 bytes.
constexpr std::size_t kShortMessageSize = 128;
constexpr std::size_t kShortMessageTextSize = 64;
constexpr std::size_t kShortMessageClearedSize = 100;

// Persistent GID slots: 16-bit group list numbers (1-based) in the SignallingBlock.
constexpr std::size_t kPersistentGidOffset = 0x6A;
// Matches two erased 0xFF bytes, so an erased block has no slot set.
constexpr std::uint16_t kNoPersistentGid = 0xFFFF;

// Condition keys: four status numbers (1-based) in the SignallingBlock.
constexpr std::size_t kConditionKeysOffset = 0x9A;
// The keys take bytes 0x9A to 0x9D and end just before the GID Scan byte.
constexpr std::size_t kConditionKeyCount = 4;
// GID Scan: bit 3 of SignallingBlock byte 0x9E.
constexpr std::size_t kGidScanByte = 0x9E;
constexpr std::uint8_t kGidScanBit = 1u << 3;

// Texts.
constexpr int kNoListText = 10114006;
constexpr int kGroupIdZeroText = 10071502;
constexpr int kNoneText = text_number::kOffValue;
constexpr int kInhibitOnText = text_number::kYes;
constexpr int kInhibitOffText = text_number::kNo;
constexpr int kDuplicateStatusText = 10026131;
// The order matters: InhibitFromText takes index 0 as inhibited.
constexpr std::array kInhibitChoices{kInhibitOnText, kInhibitOffText};

// Gives a view onto the live section, not a copy, so writes through it change the memory itself.
// An unknown list number gives an empty span, which ListSize turns into 0 records.
Bytes List(int list) {
    CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    switch (list) {
        case CDFCViewRules::kUnitList:
            return sections.UnitIdList;
        case CDFCViewRules::kGroupList:
            return sections.GroupIdList;
        case CDFCViewRules::kStatusList:
            return sections.StatusList;
        default:
            return {};
    }
}

// The division drops an incomplete record at the end of the section.
int ListSize(int list) {
    return static_cast<int>(List(list).size() / kRecordSize);
}

// The record, or nothing for an index outside the list.
Bytes Record(int list, int index) {
    const Bytes records = List(list);
    if (index < 0 || static_cast<std::size_t>(index) >= records.size() / kRecordSize) {
        return {};
    }
    return records.subspan(static_cast<std::size_t>(index) * kRecordSize, kRecordSize);
}

// The ID word or status number alone decides; the name is not looked at. Group ID 0 therefore
// counts as in use. The record must not be empty, since its bytes are read without a check.
bool IsInUse(int list, std::span<const std::uint8_t> record) {
    if (list == CDFCViewRules::kStatusList) {
        return record[kStatusNumberByte] != kNoStatus;
    }
    return byteorder::ReadLe16(record, kIdWord) != kNoId;
}

// The empty test has to come first because IsInUse reads the bytes directly.
bool IsRowSet(int list, int index) {
    const Bytes record = Record(list, index);
    return !record.empty() && IsInUse(list, record);
}

// Returns 1 only if a record in use was erased. An unused record is left as it is, including any
// bytes still in its name.
int ClearRow(int list, int index) {
    const Bytes record = Record(list, index);
    if (record.empty() || !IsInUse(list, record)) {
        return 0;
    }
    std::ranges::fill(record, kEmpty);
    return 1;
}

// Stores a name or text column: ended at its first NUL, cut to the field, trailing half-width and
// full-width blanks removed (after the cut, which may leave a space at the end), a blank text
// made empty, then copied into the zeroed field. The caller's text becomes what was stored.
void StoreTextField(std::string& text, Bytes field) {
    // Cutting at the NUL comes first, so that bytes behind it can neither take up room in the
    // field nor be stored.
    CutAtNul(text);
    // The fitted part is copied into a new string before text is replaced, because the view may
    // point into text itself.
    text = std::string(FittingText(text, field.size()));
    CCommon::TrimRightSpaces(text);
    std::ranges::fill(field, std::uint8_t{0});
    // The text is at most as long as the field here. One that fills it completely is stored
    // without a closing NUL, so readers must be limited to the field size.
    std::ranges::copy(text, field.begin());
    CCommon::FillBlankText(field, 0, 0);
    text = NameText(field);
}

// Only the "on" choice inhibits; any text that is not found counts as not inhibited.
std::uint8_t InhibitFromText(const std::string& text) {
    return CCommon::FindLanguageTextIndex(text, kInhibitChoices) == 0 ? kInhibited : kNotInhibited;
}

// The name "<prefix>%04d" of record index + 1 in full-width characters; a name that does not fit
// leaves the field zeroed.
void SetDefaultName(int list, int index, const char* prefix) {
    const Bytes record = Record(list, index);
    if (record.empty()) {
        return;
    }
    std::array<char, 16> plain{};
    // Index 6 with prefix "ID" gives "ID0007" before the conversion to full-width characters.
    std::snprintf(plain.data(), plain.size(), "%s%04d", prefix, index + 1);
    const std::string name = CFullWidthText::Convert(plain.data());
    // Clears bytes 0 to 15 and so stops before the ID word at 18. SetIdText depends on this, as it
    // writes the ID first and the default name afterwards.
    std::ranges::fill(record.first(kDefaultNameField), std::uint8_t{0});
    if (name.size() <= kNameSize) {
        std::ranges::copy(name, record.begin());
    }
    record[kInhibitByte] = kNotInhibited;
}

// The getters of the unit and group lists; group ID 0 shows its own text.
int GetIdText(int list, std::string& text, int index, int column) {
    // With no records at all, any index and column shows the "no list" text and returns 1.
    if (ListSize(list) == 0) {
        text = CLanguage::Instance().GetText(kNoListText);
        return 1;
    }
    const Bytes record = Record(list, index);
    if (record.empty()) {
        // Leaves the caller's text as it was, unlike the paths below, which clear it first.
        return 0;
    }
    const std::uint16_t id = byteorder::ReadLe16(record, kIdWord);
    int result = 0;
    text.clear();
    if (column == CDFCViewRules::kIdColumn) {
        // The ID column returns the raw ID. An unused record therefore returns 65535 with an empty
        // text, and group ID 0 returns 0, the same value as a bad index.
        result = id;
        if (list == CDFCViewRules::kGroupList && id == 0) {
            text = CLanguage::Instance().GetText(kGroupIdZeroText);
        } else if (id != kNoId) {
            text = std::to_string(id);
        }
    } else if (column == CDFCViewRules::kNameColumn) {
        text = NameText(record.first(kNameSize));
    }
    // Hides the name of an unused record even if its name bytes still hold something.
    if (id == kNoId) {
        text.clear();
    }
    return result;
}

// Returns 0 for a bad index or column and 1 otherwise. A name is stored whether or not the record
// has an ID; an ID or inhibit change leaves the clean-up to the public setters.
int SetIdText(int list, std::string& text, int index, int column) {
    const Bytes record = Record(list, index);
    if (record.empty() || column < CDFCViewRules::kIdColumn || column > CDFCViewRules::kInhibitColumn) {
        return 0;
    }
    if (column == CDFCViewRules::kNameColumn) {
        StoreTextField(text, record.first(kNameSize));
        return 1;
    }
    if (column == CDFCViewRules::kInhibitColumn) {
        record[kInhibitByte] = InhibitFromText(text);
    } else {
        // Has to be read before the ID is written, as afterwards the record would look in use in
        // any case.
        const bool wasInUse = IsInUse(list, record);
        if (text.empty()) {
            ClearRow(list, index);
            // The ID word already reads 0xFFFF here, either because ClearRow erased the record or
            // because it skipped an unused one.
            byteorder::WriteLe16(record, kIdWord, kNoId);
        } else {
            int id = 0;
            // Group ID 0 is a real ID: a text whose leading number is 0 (the ID 0 text among
            // them) gives it.
            if (list == CDFCViewRules::kUnitList || LeadingNumber(text) != 0) {
                id = CCommon::ClampIntText(text, CDFCViewRules::kMaxId, 1, 1);
            } else {
                // Gives the caller "0" back in place of the ID 0 text, while id keeps its initial
                // 0.
                text.assign(1, '0');
            }
            byteorder::WriteLe16(record, kIdWord, static_cast<std::uint16_t>(id));
            // Only a newly filled record gets a default name; changing the ID of an existing one
            // keeps its name.
            if (!wasInUse) {
                if (list == CDFCViewRules::kUnitList) {
                    CDFCViewRules::SetDefaultUnitName(index);
                } else {
                    CDFCViewRules::SetDefaultGroupName(index);
                }
            }
        }
    }
    return 1;
}

// Gives either the full range of slots, two bytes each, or nothing when the block is too short, so
// callers need only one empty test.
Bytes PersistentGidSlots() {
    const Bytes signalling = CMemory::Instance().Sections().SignallingBlock;
    constexpr std::size_t kSize = CDFCViewRules::kPersistentGidSlots * 2;
    return signalling.size() >= kPersistentGidOffset + kSize
               ? signalling.subspan(kPersistentGidOffset, kSize)
               : Bytes{};
}

Bytes ShortMessage(int message) {
    const Bytes block = CMemory::Instance().Sections().ShortMessageBlock;
    // A negative message wraps to a huge offset here, but the test below refuses it before the
    // offset is used. Message 2 covers bytes 256 to 383.
    const auto offset = static_cast<std::size_t>(message) * kShortMessageSize;
    if (message < 0 || message >= CDFCViewRules::kShortMessageCount ||
        block.size() < offset + kShortMessageSize) {
        return {};
    }
    return block.subspan(offset, kShortMessageSize);
}

}  // namespace

// ---- Getters.

int CDFCViewRules::GetUnitIdText(std::string& text, int index, int column) {
    return GetIdText(kUnitList, text, index, column);
}

int CDFCViewRules::GetGroupIdText(std::string& text, int index, int column) {
    return GetIdText(kGroupList, text, index, column);
}

// Unlike the unit and group getters, the result carries the status number only for the ID column;
// a name always returns 0 with its text.
int CDFCViewRules::GetStatusText(std::string& text, int index, int column) {
    if (ListSize(kStatusList) == 0) {
        text = CLanguage::Instance().GetText(kNoListText);
        return 1;
    }
    const Bytes record = Record(kStatusList, index);
    if (record.empty()) {
        return 0;
    }
    const std::uint8_t number = record[kStatusNumberByte];
    text.clear();
    // An unused record shows no text in any column, but the ID column still returns 255 so that
    // callers can tell it apart.
    if (number == kNoStatus) {
        return column == kIdColumn ? number : 0;
    }
    if (column == kIdColumn) {
        text = std::to_string(number);
        return number;
    }
    if (column == kNameColumn) {
        text = NameText(record.first(kStatusTextSize));
    }
    return 0;
}

// Text is left as it was for a bad message or column.
void CDFCViewRules::GetShortMessageText(std::string& text, int message, int column) {
    const Bytes record = ShortMessage(message);
    if (record.empty() || column != kIdColumn) {
        return;
    }
    // An erased message starts with 0xFF, which must be caught here so that the fill bytes are not
    // read as text.
    text = record[0] == kEmpty ? std::string() : NameText(record.first(kShortMessageTextSize));
}

// Column 0 shows the slot number counted from 1, and kIdColumn the group list number stored in it.
// A bad slot or column returns -1 with an empty text.
int CDFCViewRules::GetPersistentGidText(int slot, int column, std::string& text) {
    text.clear();
    const Bytes gidSlots = PersistentGidSlots();
    if (slot < 0 || slot >= kPersistentGidSlots || gidSlots.empty()) {
        return -1;
    }
    if (column == 0) {
        text = std::to_string(slot + 1);
        return slot + 1;
    }
    if (column != kIdColumn) {
        return -1;
    }
    // A number beyond the group list is returned but not shown: 12 with a list of 10 records gives
    // an empty text and the result 12.
    const std::uint16_t value = byteorder::ReadLe16(gidSlots, static_cast<std::size_t>(slot) * 2);
    if (value == kNoPersistentGid) {
        text = CLanguage::Instance().GetText(kNoneText);
    } else if (value >= 1 && value <= ListSize(kGroupList)) {
        text = std::to_string(value);
    }
    return value;
}

// ---- Setters.

int CDFCViewRules::SetUnitIdText(std::string& text, int index, int column) {
    const int result = SetIdText(kUnitList, text, index, column);
    // A new name does not affect which records are valid, so the clean-up runs only for ID and
    // inhibit changes.
    if (result != 0 && column != kNameColumn) {
        CleanUpAfterUnitListChange();
    }
    return result;
}

int CDFCViewRules::SetGroupIdText(std::string& text, int index, int column) {
    const int result = SetIdText(kGroupList, text, index, column);
    if (result != 0 && column != kNameColumn) {
        CleanUpAfterGroupListChange();
    }
    return result;
}

// Text is read-only here, so the caller does not see a clamped number or a shortened name and has
// to read the record again.
int CDFCViewRules::SetStatusText(const std::string& text, int index, int column, QWidget* owner) {
    const Bytes record = Record(kStatusList, index);
    if (record.empty()) {
        return 0;
    }
    int result = 1;
    switch (column) {
        case kIdColumn:
            if (text.empty()) {
                ClearStatusRow(index);
                record[kStatusNumberByte] = kNoStatus;
                break;
            } else {
                const bool wasInUse = IsInUse(kStatusList, record);
                // Works on a copy because text is const.
                std::string number = text;
                const auto status = static_cast<std::uint8_t>(
                    CCommon::ClampIntText(number, kMaxStatusNumber, 1, 1));
                // Two records may not share a status number.
                const Bytes records = List(kStatusList);
                // The record's own index is skipped, so entering its present number again is
                // accepted. If record 0 has status 5, entering 5 for record 3 is refused and
                // record 3 stays unchanged.
                bool taken = false;
                for (std::size_t offset = 0; offset + kRecordSize <= records.size();
                     offset += kRecordSize) {
                    taken = taken || (offset / kRecordSize != static_cast<std::size_t>(index) &&
                                      records[offset + kStatusNumberByte] == status);
                }
                if (taken) {
                    // Without an owner the duplicate is still refused, only without a message.
                    if (owner != nullptr) {
                        CMessage::Instance().ShowErrorId(owner, kDuplicateStatusText);
                    }
                    result = 0;
                    break;
                }
                record[kStatusNumberByte] = status;
                // A record coming into use may still be full of 0xFF, so its text is zeroed to
                // read as empty. An existing record keeps its text and inhibit choice.
                if (!wasInUse) {
                    std::ranges::fill(record.first(kStatusTextSize), std::uint8_t{0});
                    record[kInhibitByte] = kNotInhibited;
                }
            }
            break;
        // Returns directly, since a changed text needs no clean-up.
        case kNameColumn: {
            std::string stored = text;
            StoreTextField(stored, record.first(kStatusTextSize));
            return 1;
        }
        case kInhibitColumn:
            record[kInhibitByte] = InhibitFromText(text);
            break;
        default:
            return 0;
    }
    // A refused duplicate also arrives here, with result 0 and the list unchanged.
    CleanUpAfterStatusListChange();
    return result;
}

int CDFCViewRules::SetShortMessageText(std::string& text, int message, int column) {
    const Bytes record = ShortMessage(message);
    if (record.empty() || column != kIdColumn) {
        return 0;
    }
    CCommon::TrimRightFullWidthSpaces(text);
    // Starts zeroed, so whatever follows the fitted text already reads as NUL.
    std::array<std::uint8_t, kShortMessageTextSize> field{};
    const std::string_view fitting = FittingText(text, field.size());
    std::ranges::copy(fitting, field.begin());
    CCommon::FillBlankText(field, 0, 0);
    CCommon::CutTrailingSpaces(std::span(field).first(fitting.size()));
    // Read back from the buffer so that the caller gets the text in the form that is stored, and
    // the empty test below sees the final result.
    text = NameText(field);
    // An empty text erases all 128 bytes, which sets byte 0 to 0xFF, the mark GetShortMessageText
    // looks for.
    if (text.empty()) {
        std::ranges::fill(record, kEmpty);
    } else {
        // Bytes 100 to 127 keep what they held before.
        std::ranges::fill(record.first(kShortMessageClearedSize), std::uint8_t{0});
        std::ranges::copy(text, record.begin());
    }
    return 1;
}

// Returns 1 when the slot was written, 0 when the number names no set group, and -1 for a bad
// slot, a bad column or a missing block.
int CDFCViewRules::SetPersistentGidText(const std::string& text, int slot, int column) {
    const Bytes gidSlots = PersistentGidSlots();
    if (column != kIdColumn || slot < 0 || slot >= kPersistentGidSlots || gidSlots.empty()) {
        return -1;
    }
    const auto offset = static_cast<std::size_t>(slot) * 2;
    // The "none" text or a leading 0 empties the slot; 0 can never name a record because the
    // numbers start at 1.
    if (text == CLanguage::Instance().GetText(kNoneText) || LeadingNumber(text) == 0) {
        byteorder::WriteLe16(gidSlots, offset, kNoPersistentGid);
        return 1;
    }
    std::string number = text;
    const int listSize = ListSize(kGroupList);
    // Without group records the number is taken as typed (no range to clamp to); it then names
    // no record.
    const int value = CCommon::ClampIntText(number, listSize, 1, 1);
    // Slots count from 1 and records from 0, so a typed 3 checks record 2. If that group is not
    // set, the slot keeps its old value.
    if (!CZoneManage::Instance().IsGroupIdSet(value - 1)) {
        return 0;
    }
    byteorder::WriteLe16(gidSlots, offset, static_cast<std::uint16_t>(value));
    return 1;
}

// ---- Default names and rows.

void CDFCViewRules::SetDefaultUnitName(int index) {
    SetDefaultName(kUnitList, index, "ID");
}

void CDFCViewRules::SetDefaultGroupName(int index) {
    SetDefaultName(kGroupList, index, "GR");
}

// This and the other two row functions only erase the record; references to it remain until the
// matching clean-up is called.
int CDFCViewRules::ClearUnitIdRow(int index) {
    return ClearRow(kUnitList, index);
}

int CDFCViewRules::ClearGroupIdRow(int index) {
    return ClearRow(kGroupList, index);
}

int CDFCViewRules::ClearStatusRow(int index) {
    return ClearRow(kStatusList, index);
}

// Erases the whole section and runs no clean-up, so the caller has to start the one for this list.
// Returns 1 for any known list, even if it was already empty.
int CDFCViewRules::ClearList(int list) {
    if (list != kUnitList && list != kGroupList && list != kStatusList) {
        return 0;
    }
    std::ranges::fill(List(list), kEmpty);
    return 1;
}

// An unknown list has no records and counts as 0.
int CDFCViewRules::CountListEntries(int list) {
    const Bytes records = List(list);
    int count = 0;
    for (std::size_t offset = 0; offset + kRecordSize <= records.size(); offset += kRecordSize) {
        count += IsInUse(list, records.subspan(offset, kRecordSize)) ? 1 : 0;
    }
    return count;
}

bool CDFCViewRules::IsUnitIdRowSet(int index) {
    return IsRowSet(kUnitList, index);
}

bool CDFCViewRules::IsGroupIdRowSet(int index) {
    return IsRowSet(kGroupList, index);
}

bool CDFCViewRules::IsStatusRowSet(int index) {
    return IsRowSet(kStatusList, index);
}

// Counts each slot that is not 0xFFFF, including numbers that lie beyond the group list.
int CDFCViewRules::CountPersistentGids() {
    const Bytes gidSlots = PersistentGidSlots();
    int count = 0;
    for (std::size_t offset = 0; offset < gidSlots.size(); offset += 2) {
        count += byteorder::ReadLe16(gidSlots, offset) != kNoPersistentGid ? 1 : 0;
    }
    return count;
}

// ---- Clean-ups.

void CDFCViewRules::ClearInvalidConditionKeys() {
    const Bytes signalling = CMemory::Instance().Sections().SignallingBlock;
    if (signalling.size() < kConditionKeysOffset + kConditionKeyCount) {
        return;
    }
    // Taken by reference, so the assignment below changes the memory block itself.
    for (std::uint8_t& key : signalling.subspan(kConditionKeysOffset, kConditionKeyCount)) {
        if (key == kEmpty) {
            continue;
        }
        // Keys count from 1, so key 3 refers to record 2. Key 0 becomes index -1, which finds no
        // record and is cleared below.
        const Bytes status = Record(kStatusList, key - 1);
        // The empty test must stay first, as the other two read the record. A key survives only if
        // its status is set and not inhibited.
        if (status.empty() || status[kStatusNumberByte] == kNoStatus ||
            status[kInhibitByte] != kNotInhibited) {
            key = kEmpty;
        }
    }
}

// Switches GID Scan off on the first model when there is no group entry or no persistent GID left.
// Returns 1 only if the bit was set and has been cleared.
int CDFCViewRules::ResetGidScan() {
    if (!CRadioModel::Instance().IsFirstModel()) {
        return 0;
    }
    if (CountListEntries(kGroupList) > 0 && CountPersistentGids() > 0) {
        return 0;
    }
    const Bytes signalling = CMemory::Instance().Sections().SignallingBlock;
    if (signalling.size() <= kGidScanByte || (signalling[kGidScanByte] & kGidScanBit) == 0) {
        return 0;
    }
    // Clears bit 3 and keeps the other seven; the cast is needed because ~ works on int.
    signalling[kGidScanByte] = static_cast<std::uint8_t>(signalling[kGidScanByte] & ~kGidScanBit);
    return 1;
}

// The references other settings hold into the lists follow a change of IDs or inhibit choices,
// and the open screens that show them are brought up to date.
void CDFCViewRules::CleanUpAfterUnitListChange() {
    // The ID references are cleared before the views are refreshed, so that the views do not show
    // references that are about to go.
    CZoneManage& zones = CZoneManage::Instance();
    zones.ClearAllInvalidIdReferences();
    zones.RefreshRecordEditViews();
    zones.RefreshZoneInfoView();
    CKeyViewRules::ClearInvalidListRefs();
    zones.NotifyKeyView();
}

void CDFCViewRules::CleanUpAfterGroupListChange() {
    CZoneManage& zones = CZoneManage::Instance();
    zones.ClearAllInvalidIdReferences();
    zones.RefreshRecordEditViews();
    zones.RefreshZoneInfoView();
    zones.ClearInvalidPersistentGidsAll();
    zones.RefreshZoneEditViews();
    // Comes after the persistent GIDs were cleaned up, because it counts the slots still set and
    // may switch the scan off as a result.
    ResetGidScan();
}

void CDFCViewRules::CleanUpAfterStatusListChange() {
    CKeyViewRules::ClearInvalidListRefs();
    CZoneManage::Instance().NotifyKeyView();
    // Must come before the refresh below, so that the view is redrawn with the cleared keys.
    ClearInvalidConditionKeys();
    CZoneManage::Instance().RefreshDfcView();
}
