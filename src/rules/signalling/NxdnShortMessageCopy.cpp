#include "rules/signalling/NxdnShortMessageCopy.h"

#include "model/Memory.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr std::size_t kMessageSize = 128;
constexpr std::size_t kMessageCount = 10;

// The block, or nothing when it is too short to hold the ten messages.
std::span<std::uint8_t> Table() {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().ShortMessageBlock;
    return block.size() >= kMessageCount * kMessageSize ? block.first(kMessageCount * kMessageSize)
                                                        : std::span<std::uint8_t>();
}

}  // namespace

CNxdnShortMessageCopy& CNxdnShortMessageCopy::Instance() {
    return ProcessObjects::Current().Get<CNxdnShortMessageCopy>();
}

CNxdnShortMessageCopy::CNxdnShortMessageCopy() : CRowCopyBuffer(kMessageSize, Table) {}
