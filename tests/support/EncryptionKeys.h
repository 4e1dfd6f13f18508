#pragma once

#include <cstddef>
#include <cstdint>

#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/features/FeatureViewRulesLayout.h"

// Data in which channels choose their own encryption key: the key of the given index gets an ID
// and the feature block sets encryption per channel, so the channel grids and Channel Edit show
// their key-number editors.
namespace test_keys {

inline constexpr std::size_t kKeyRecordSize = 32;
inline constexpr std::size_t kKeyIdField = 16;
inline constexpr std::uint8_t kPerChannelEncryption = '1';

inline void DefineKeyForPerChannelEncryption(std::size_t keyIndex, std::uint16_t keyId) {
    CMemory& memory = CMemory::Instance();
    byteorder::WriteLe16(memory.Sections().EncryptionKeyBlock,
                         kKeyRecordSize * keyIndex + kKeyIdField, keyId);
    memory.Sections().FeatureBlock[feature_block::kEncryptionSetting] = kPerChannelEncryption;
}

}  // namespace test_keys
