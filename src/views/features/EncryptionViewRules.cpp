/*
 * Tells whether a key record is in use: either of its two 16-bit IDs differing from 0xFFFF is
 * enough.
 */
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "views/features/EncryptionView.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

constexpr std::size_t kKeyRecordSize = 32;
constexpr std::size_t kKeyIdField = 16;
constexpr std::size_t kSecondKeyIdField = 18;
constexpr std::uint16_t kNoKeyId = 0xFFFF;

}  // namespace

bool CEncryptionView::IsKeyDefined(int index) {
    if (index < 0 || index >= kKeyCount) {
        return false;
    }
    const std::span<const std::uint8_t> block = CMemory::Instance().Sections().EncryptionKeyBlock;
    const std::size_t record = static_cast<std::size_t>(index) * kKeyRecordSize;
    // Record 2 takes bytes 64 to 95, so a block shorter than 96 bytes answers false for it.
    if (block.size() < record + kKeyRecordSize) {
        return false;
    }
    return byteorder::ReadLe16(block, record + kKeyIdField) != kNoKeyId ||
           byteorder::ReadLe16(block, record + kSecondKeyIdField) != kNoKeyId;
}
