/*
 * Answers read-only questions about the sixteen 32-byte key records of EncryptionKeyBlock and the
 * collective setting in FeatureBlock. IsKeyDefined judges one record, GetFirstKeyNumber walks the
 * records through it, and HasAnyKey rests on that result. CheckKeyNumbers walks the records
 * itself, because it looks at the first ID word alone. Sizes are tested before reading, so an
 * empty block means no keys, no collective setting and a passed check.
 */
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

constexpr std::size_t kKeyRecordSize = 32;
constexpr std::size_t kKeyNumberField = 0;
constexpr std::uint8_t kUnnumberedKey = 0xFF;
constexpr std::size_t kKeyIdField = 16;
constexpr std::size_t kSecondKeyIdField = 18;
constexpr std::size_t kEncryptionSettingByte = feature_block::kEncryptionSetting;
constexpr std::uint8_t kCollectiveSetting = feature_block::kCollectiveSetting;

}  // namespace

bool CEncryptionViewRules::IsKeyDefined(int index) {
    if (index < 0 || index >= kKeyCount) {
        return false;
    }
    const std::span<const std::uint8_t> block = CMemory::Instance().Sections().EncryptionKeyBlock;
    const std::size_t record = static_cast<std::size_t>(index) * kKeyRecordSize;
    // The whole record must fit: index 2 starts at byte 64 and needs a block of at least 96 bytes.
    if (block.size() < record + kKeyRecordSize) {
        return false;
    }
    return byteorder::ReadLe16(block, record + kKeyIdField) != kNoKeyId ||
           byteorder::ReadLe16(block, record + kSecondKeyIdField) != kNoKeyId;
}

bool CEncryptionViewRules::HasAnyKey() {
    return GetFirstKeyNumber() != kNoKeyNumber;
}

int CEncryptionViewRules::GetFirstKeyNumber() {
    for (int index = 0; index < kKeyCount; ++index) {
        if (IsKeyDefined(index)) {
            // Results run from 1 to 16, so they cannot be mistaken for kNoKeyNumber (255).
            return index + 1;
        }
    }
    return kNoKeyNumber;
}

bool CEncryptionViewRules::IsCollectiveSetting() {
    const std::span<const std::uint8_t> feature = CMemory::Instance().Sections().FeatureBlock;
    return feature.size() > kEncryptionSettingByte &&
           feature[kEncryptionSettingByte] == kCollectiveSetting;
}

int CEncryptionViewRules::CheckKeyNumbers() {
    if (CRadioModel::Instance().HidesEncryptionKeyNumber()) {
        return 1;
    }
    const std::span<const std::uint8_t> block = CMemory::Instance().Sections().EncryptionKeyBlock;
    for (int index = 0; index < kKeyCount; ++index) {
        const std::size_t record = static_cast<std::size_t>(index) * kKeyRecordSize;
        if (block.size() < record + kKeyRecordSize) {
            // Records lie in ascending order, so once one does not fit, no later one does.
            break;
        }
        // A key that has only its second ID set passes without a number.
        if (byteorder::ReadLe16(block, record + kKeyIdField) != kNoKeyId &&
            block[record + kKeyNumberField] == kUnnumberedKey) {
            return 0;
        }
    }
    return 1;
}
