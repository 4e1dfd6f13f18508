/*
 * Shows and edits the sixteen key records, the encryption type and setting, and the collective
 * code with its switch, working directly on the shared memory sections. Key edits enter through
 * SetKeyCell or SpinKeyCell, which fetch the record with KeyRecord, keep IDs and numbers from
 * being entered twice, and finish with AfterKeyChange so that channel references follow the keys.
 * Reads of a section that is too short give unset values, and writes to it are dropped. DeleteKey
 * does only part of a removal: the ID word is cleared by its caller, after it has run.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "model/FullWidthText.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"

namespace fb = feature_block;

namespace {

// EncryptionKeyRecord: number, kind, name, ID, second ID.
constexpr std::size_t kRecordSize = 32;
constexpr std::size_t kNumberField = 0;
constexpr std::size_t kKindField = 1;
constexpr std::size_t kNameField = 2;
constexpr std::size_t kIdField = 16;
constexpr std::size_t kSecondIdField = 18;
constexpr std::uint8_t kOrdinaryKind = 0xFF;
constexpr std::uint8_t kLockedKind = 0;
constexpr std::uint8_t kNoNumber = 0xFF;

constexpr int kCheckOnText = 10029013;
constexpr int kCheckOffText = 10029014;
constexpr int kDuplicateIdText = 10026133;
constexpr int kDuplicateNumberText = 10026170;
constexpr int kDefaultNameLength = 16;

// Returns a writable view into the section, not a copy. A key outside 0-15 or a block too short
// gives an empty span, so callers must test for that before indexing. A negative key wraps in the
// offset calculation, but the range test comes first and keeps that offset from being used.
std::span<std::uint8_t> KeyRecord(int key) {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().EncryptionKeyBlock;
    const auto offset = static_cast<std::size_t>(key) * kRecordSize;
    if (key < 0 || key >= CEncryptionViewRules::kKeyCount || block.size() < offset + kRecordSize) {
        return {};
    }
    return block.subspan(offset, kRecordSize);
}

// Needs a record that is not empty; there is no size check here.
int KeyId(std::span<const std::uint8_t> record) {
    return byteorder::ReadLe16(record, kIdField);
}

std::span<std::uint8_t> Features() {
    return CMemory::Instance().Sections().FeatureBlock;
}

std::span<std::uint8_t> Common() {
    return CMemory::Instance().Sections().CommonArea;
}

// A byte beyond the end of the block reads as unset, so callers need no size check of their own.
int FeatureByte(std::size_t offset) {
    const auto block = Features();
    return offset < block.size() ? block[offset] : fb::kUnset;
}

// Both bytes of the word must lie inside the section, hence the + 2; otherwise the code reads as
// unset.
int CollectiveCode() {
    const auto common = Common();
    return common.size() >= fb::kCommonCollectiveCodeWord + 2
               ? byteorder::ReadLe16(common, fb::kCommonCollectiveCodeWord)
               : fb::kUnsetWord;
}

void SetCollectiveCode(int code) {
    const auto common = Common();
    if (common.size() >= fb::kCommonCollectiveCodeWord + 2) {
        byteorder::WriteLe16(common, fb::kCommonCollectiveCodeWord, static_cast<std::uint16_t>(code));
    }
}

// Judges by range and not by one marker value: 1 and 32767 are codes, while 0 and 40000 both count
// as none.
bool IsCodeSet() {
    const int code = CollectiveCode();
    return code >= 1 && code <= CEncryptionViewRules::kMaxKeyId;
}

// Another key than this one holds the value in the field (an ID word or a number byte).
bool IsHeldByOther(int key, int column, int value) {
    for (int other = 0; other < CEncryptionViewRules::kKeyCount; ++other) {
        const auto record = KeyRecord(other);
        if (other == key || record.empty()) {
            continue;
        }
        const int held = column == CEncryptionViewRules::kIdColumn ? KeyId(record)
                                                                   : record[kNumberField];
        // Unset fields hold 0xFFFF or 0xFF. Callers pass values limited to 32767 or 63, so keys
        // without an ID or number do not count as duplicates.
        if (held == value) {
            return true;
        }
    }
    return false;
}

void StoreId(std::span<std::uint8_t> record, int key, int id) {
    // Must be read before the new ID is written, or a new key could no longer be told from one
    // whose ID is merely changing.
    const bool hadId = KeyId(record) != CEncryptionViewRules::kNoKeyId;
    byteorder::WriteLe16(record, kIdField, static_cast<std::uint16_t>(id));
    // A new key gets its default name and no number.
    if (!hadId) {
        CEncryptionViewRules::SetDefaultKeyName(key);
        record[kNumberField] = kNoNumber;
    }
}

// The channels keep no reference to a key that is gone.
void AfterKeyChange() {
    CZoneManage& zones = CZoneManage::Instance();
    // References are cleaned up before the refresh, so the refresh follows the finished change.
    zones.ClearInvalidEncryptionKeyRefsAll();
    zones.RefreshZoneInfoView();
}

void Refuse(int text, bool messages) {
    if (messages) {
        CMessage::Instance().ShowErrorId(nullptr, text);
    }
}

int SetIdCell(std::string& text, int key, std::span<std::uint8_t> record, bool messages) {
    if (text.empty()) {
        // DeleteKey has to run while the old ID is still in place, because it does nothing for a
        // key without one. It leaves the ID word alone, so that word is cleared here afterwards.
        CEncryptionViewRules::DeleteKey(key);
        byteorder::WriteLe16(record, kIdField, CEncryptionViewRules::kNoKeyId);
        return 1;
    }
    const int id = CCommon::ClampIntText(text, CEncryptionViewRules::kMaxKeyId, 1, 1);
    // The check uses the clamped value: a typed 40000 becomes 32767 and is refused if another key
    // holds 32767. On refusal the record stays as it was.
    if (IsHeldByOther(key, CEncryptionViewRules::kIdColumn, id)) {
        Refuse(kDuplicateIdText, messages);
        return 0;
    }
    StoreId(record, key, id);
    return 1;
}

int SetNumberCell(std::string& text, int key, std::span<std::uint8_t> record, bool messages) {
    if (text.empty()) {
        // Any number of keys may be without a number, so emptying the cell skips the duplicate
        // check.
        record[kNumberField] = kNoNumber;
        return 1;
    }
    const int number = CCommon::ClampIntText(text, CEncryptionViewRules::kMaxKeyNumber, 1, 1);
    if (IsHeldByOther(key, CEncryptionViewRules::kNumberColumn, number)) {
        Refuse(kDuplicateNumberText, messages);
        return 0;
    }
    record[kNumberField] = static_cast<std::uint8_t>(number);
    return 1;
}

void SetNameCell(std::string& text, int key, std::span<std::uint8_t> record) {
    CCommon::TrimRightSpaces(text);
    // A name made of spaces alone is empty after trimming and gets the default name.
    if (text.empty()) {
        CEncryptionViewRules::SetDefaultKeyName(key);
        return;
    }
    const auto name = record.subspan(kNameField, CEncryptionViewRules::kNameSize);
    // Clearing the whole field first keeps the tail of a longer old name from showing after a
    // shorter new one. GetKeyText ends the name at the first zero byte.
    std::ranges::fill(name, std::uint8_t{0});
    // The name stops at its field, at a whole character.
    std::ranges::copy(zone_field_bits::FittingText(text, CEncryptionViewRules::kNameSize),
                      name.begin());
}

}  // namespace

// Rows are indexed by item number, so their order must match kGridItem to kCodeItem.
const std::array<SettingItemDesc, CEncryptionViewRules::kItemCount>
    CEncryptionViewRules::kItemRows{{
        {1801, 1801, 0, 0, ItemKind::Grid},
        {2171, 2170, 0, 10143004, ItemKind::Combo},
        {2174, 2175, 0, 10143016, ItemKind::Combo},
        {2301, 0, 0, 10143019, ItemKind::GroupBox},
        {2298, 0, 0, 10143020, ItemKind::CheckBox},
        {2173, 2302, 2064, 10143021, ItemKind::EditWithSpin},
    }};

// Rows are indexed by column number; the first belongs to the row number column, which has no cell
// text of its own in GetKeyText.
const std::array<GridColumnDesc, CEncryptionViewRules::kColumnCount>
    CEncryptionViewRules::kColumns{{
        {10028001, 40, 4, 1},
        {10143002, 95, 4, 1},
        {10143009, 95, 4, 1},
        {10143003, 160, 2, 3},
    }};

const std::array<PackedComboVocabularyEntry, 2> CEncryptionViewRules::kTypeChoices{{
    {10143005, 0xFF},
    {10143006, '0'},
}};

const std::array<PackedComboVocabularyEntry, 2> CEncryptionViewRules::kSettingChoices{{
    {10143017, fb::kPerChannelSetting},
    {10143018, fb::kCollectiveSetting},
}};

// The collective items open in steps: the collective setting frees the code, and a valid code then
// frees the switch. Unknown items answer 1.
int CEncryptionViewRules::IsItemEnabled(int item) {
    switch (item) {
        case kSettingItem:
            return kWithholdsSettingItem ? 0 : 1;
        case kCodeItem:
            return IsCollectiveSetting() ? 1 : 0;
        case kCollectiveItem:
            return IsCollectiveSetting() && IsCodeSet() ? 1 : 0;
        default:
            return 1;
    }
}

int CEncryptionViewRules::GetItemText(std::string& text, int item) {
    text.clear();
    // A stored value that is in neither row of the list leaves the text empty.
    const auto listText = [&text](const auto& choices, int value) {
        for (const PackedComboVocabularyEntry& entry : choices) {
            if (entry.value == value) {
                text = CLanguage::Instance().GetText(entry.textNumber);
            }
        }
    };
    switch (item) {
        case kTypeItem:
            listText(kTypeChoices, FeatureByte(fb::kEncryptionType));
            return 0;
        case kSettingItem:
            listText(kSettingChoices, FeatureByte(fb::kEncryptionSetting));
            return 0;
        case kCollectiveItem: {
            const auto common = Common();
            // The bit is inverted, so the size check matters: without the flag byte the switch
            // shows as off.
            const bool on = common.size() > fb::kCommonFlags449 &&
                            (common[fb::kCommonFlags449] & fb::kCollectiveEncryptionSwitchBit) == 0;
            text = CLanguage::Instance().GetText(on ? kCheckOnText : kCheckOffText);
            return on ? 1 : 0;
        }
        case kCodeItem:
            if (IsCodeSet()) {
                text = std::to_string(CollectiveCode());
            }
            return 0;
        default:
            return 0;
    }
}

// The return value is the raw stored ID or number, even when the text is empty: an unset ID
// answers 65535 and an unset number 255. The name column, an unknown column and a missing record
// answer 0.
int CEncryptionViewRules::GetKeyText(std::string& text, int key, int column) {
    text.clear();
    const auto record = KeyRecord(key);
    if (record.empty()) {
        return 0;
    }
    switch (column) {
        case kIdColumn: {
            const int id = KeyId(record);
            if (id != kNoKeyId) {
                text = std::to_string(id);
            }
            return id;
        }
        case kNumberColumn:
            if (record[kNumberField] != kNoNumber) {
                text = std::to_string(record[kNumberField]);
            }
            return record[kNumberField];
        case kNameColumn: {
            std::string name(record.begin() + kNameField, record.begin() + kNameField + kNameSize);
            // Filler bytes of 0xFF in an undefined key's name become terminators, so its cell is
            // empty. For a defined key they stay, as part of the text.
            if (!IsKeyDefined(key)) {
                std::ranges::replace(name, '\xFF', '\0');
            }
            // A name that fills all 14 bytes has no terminator; find then answers npos and substr
            // takes the whole field.
            text = name.substr(0, name.find('\0'));
            CCommon::TrimRightSpaces(text);
            return 0;
        }
        default:
            return 0;
    }
}

void CEncryptionViewRules::GetItemDesc(SettingItemDesc& desc, int item) {
    if (item >= 0 && item < kItemCount) {
        desc = kItemRows[static_cast<std::size_t>(item)];
    }
}

void CEncryptionViewRules::GetColumnDesc(GridColumnDesc& desc, int flag1, int flag2, int column) {
    if (flag1 == 0 && flag2 == 0 && column >= 0 && column < kColumnCount) {
        desc = kColumns[static_cast<std::size_t>(column)];
    }
}

int CEncryptionViewRules::IsKeyCellEnabled(int key, int column) {
    const auto record = KeyRecord(key);
    if (!record.empty() && record[kKindField] == kLockedKind &&
        (column == kIdColumn || column == kNumberColumn)) {
        return 0;
    }
    // Column 0, the row number, is not affected by the collective setting.
    if (IsCollectiveSetting() && column >= kIdColumn && column <= kNameColumn) {
        return 0;
    }
    return 1;
}

// Works from the record's kind. Kind 0xFF opens number and name once the key has an ID, with the
// number also closed on models that hide it. Kind 0 opens the name alone, and that only with a
// second ID. Other kinds open all three columns. The collective setting plays no part here;
// IsKeyCellEnabled covers it.
bool CEncryptionViewRules::IsKeyCellSelectable(int key, int column) {
    const auto record = KeyRecord(key);
    if (record.empty()) {
        return false;
    }
    const std::uint8_t kind = record[kKindField];
    const bool idSet = KeyId(record) != kNoKeyId;
    const bool secondIdSet = byteorder::ReadLe16(record, kSecondIdField) != kNoKeyId;
    const bool hidesNumber = CRadioModel::Instance().HidesEncryptionKeyNumber();
    switch (column) {
        case kIdColumn:
            return kind != kLockedKind;
        case kNumberColumn:
            return (kind == kOrdinaryKind && idSet && !hidesNumber) ||
                   (kind != kOrdinaryKind && kind != kLockedKind);
        case kNameColumn:
            return (kind == kOrdinaryKind && idSet) ||
                   (kind != kOrdinaryKind && (kind != kLockedKind || secondIdSet));
        default:
            return false;
    }
}

int CEncryptionViewRules::SetKeyCell(std::string& text, int key, int column, bool messages) {
    const auto record = KeyRecord(key);
    if (record.empty()) {
        return 0;
    }
    int stored = 1;
    switch (column) {
        case kIdColumn:
            stored = SetIdCell(text, key, record, messages);
            break;
        case kNumberColumn:
            stored = SetNumberCell(text, key, record, messages);
            break;
        case kNameColumn:
            SetNameCell(text, key, record);
            break;
        default:
            return 0;
    }
    // A refused entry changed nothing, so the channel references and views are left alone.
    if (stored == 1) {
        AfterKeyChange();
    }
    return stored;
}

void CEncryptionViewRules::SpinKeyCell(int key, int column, int delta) {
    const auto record = KeyRecord(key);
    if (record.empty() || (column != kIdColumn && column != kNumberColumn)) {
        return;
    }
    const bool id = column == kIdColumn;
    const int maximum = id ? kMaxKeyId : kMaxKeyNumber;
    int value = id ? KeyId(record) : record[kNumberField];
    // The count of tries bounds the search, so it ends even when no free value turns up. With ID 5
    // held by another key, a step up from 4 meets 5, goes round again and settles on 6.
    for (int tries = 0; tries < maximum; ++tries) {
        value = CCommon::SpinValue(value, maximum, 1, 1, delta);
        if (!IsHeldByOther(key, column, value)) {
            break;
        }
    }
    if (id) {
        // Goes through StoreId so that a key spun from no ID also gets its default name and an
        // empty number.
        StoreId(record, key, value);
    } else {
        record[kNumberField] = static_cast<std::uint8_t>(value);
    }
    AfterKeyChange();
}

// Leaves the ID, second ID and kind in place and does not call AfterKeyChange. A caller removing a
// key must clear the ID word and see to the references itself, as SetIdCell and SetKeyCell do
// between them.
int CEncryptionViewRules::DeleteKey(int key) {
    const auto record = KeyRecord(key);
    if (record.empty() || KeyId(record) == kNoKeyId) {
        return 0;
    }
    record[kNumberField] = kNoNumber;
    std::ranges::fill(record.subspan(kNameField, kNameSize), fb::kUnset);
    const auto common = Common();
    if (common.size() > fb::kCommonEncryptionKeyIndex &&
        common[fb::kCommonEncryptionKeyIndex] == key + 1) {
        common[fb::kCommonEncryptionKeyRef] = fb::kUnset;
        common[fb::kCommonEncryptionKeyIndex] = fb::kUnset;
    }
    return 1;
}

void CEncryptionViewRules::SetDefaultKeyName(int key) {
    const auto record = KeyRecord(key);
    if (record.empty()) {
        return;
    }
    std::array<char, kDefaultNameLength> plain{};
    // The number is padded to two places, so key 0 gives "KEY  1" and key 15 "KEY 16", both six
    // characters before the conversion to full width.
    std::snprintf(plain.data(), plain.size(), "KEY %2d", key + 1);
    const std::string name = CFullWidthText::Convert(plain.data());
    const auto field = record.subspan(kNameField, kNameSize);
    std::ranges::fill(field, std::uint8_t{0});
    std::ranges::copy(zone_field_bits::FittingText(name, kNameSize), field.begin());
}

void CEncryptionViewRules::SetEncryptionType(int value) {
    const auto features = Features();
    if (features.size() > fb::kEncryptionType) {
        features[fb::kEncryptionType] = static_cast<std::uint8_t>(value);
    }
}

void CEncryptionViewRules::SetEncryptionSetting(int value) {
    const auto features = Features();
    if (features.size() > fb::kEncryptionSetting) {
        features[fb::kEncryptionSetting] = static_cast<std::uint8_t>(value);
    }
    // The setting decides whether the records' own encryption fields apply, so the zone view has
    // to be redrawn.
    CZoneManage::Instance().RefreshZoneInfoView();
}

void CEncryptionViewRules::SetCollectiveEncryption(bool on) {
    const auto common = Common();
    if (common.size() > fb::kCommonFlags449) {
        auto& flags = common[fb::kCommonFlags449];
        // Only the switch bit changes; the other flags in the byte are kept.
        flags = static_cast<std::uint8_t>(on ? flags & ~fb::kCollectiveEncryptionSwitchBit
                                             : flags | fb::kCollectiveEncryptionSwitchBit);
    }
}

void CEncryptionViewRules::StoreCollectiveCode(std::string& text) {
    if (text.empty()) {
        SetCollectiveCode(fb::kUnsetWord);
        // Without a valid code IsItemEnabled closes the switch, so it could not be turned off by
        // hand any more. It is therefore turned off together with the code.
        SetCollectiveEncryption(false);
        return;
    }
    // Clamped, not rounded: every code of the range is a code.
    SetCollectiveCode(CCommon::ClampIntText(text, kMaxKeyId, 1, 1));
}

void CEncryptionViewRules::SpinCollectiveCode(int delta) {
    SetCollectiveCode(CCommon::SpinValue(CollectiveCode(), kMaxKeyId, 1, 1, delta));
}
