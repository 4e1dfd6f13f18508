/*
 * Reads the radio's extended function block and external-control channel list and answers
 * questions about them, changing neither. Port codes and the direction mask come straight from the
 * block, whose length is checked before they are read. The channel-select codes found on input
 * ports are turned into a run, and that run decides how many entries of the channel list are
 * checked against the existing zones and channels.
 */
#include "views/features/ExtFuncViewRules.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"

namespace {

constexpr std::size_t kFirstPortFunction = 16;
constexpr std::size_t kDirectionMask = 40;  // bit p set: port p is an input
constexpr int kPortableRadio = 1;

// The channel-select input functions, in the order their run must be filled.
constexpr std::string_view kChannelSelectCodes = "3456";
// Masks whose low bits are set without a gap: codes 3, 4 and 5 on inputs give 1 + 2 + 4 = 7.
constexpr std::array kRuns{0, 1, 3, 7, 15};

// The ports whose inputs the ignition warning asks about.
constexpr std::array kIgnitionPorts{0, 1, 6, 8};

// ExtChannelListBlock: zone + 1 and channel + 1 per entry, 0xFF unset.
constexpr std::size_t kListEntrySize = 2;
constexpr std::uint8_t kUnset = 0xFF;

std::span<const std::uint8_t> ExtFunctionBlock() {
    return CMemory::Instance().Sections().ExtFunctionBlock;
}

// Must pass before IsInput or IsCarriedByAnInput is called, as neither tests the length itself.
// The mask needs 40 + 2 = 42 bytes, the port codes 16 + 11 = 27.
bool HasPorts(std::span<const std::uint8_t> block) {
    return block.size() >= kDirectionMask + 2 &&
           block.size() >= kFirstPortFunction + CExtFuncViewRules::kPortCount;
}

bool IsInput(std::span<const std::uint8_t> block, int port) {
    return ((byteorder::ReadLe16(block, kDirectionMask) >> port) & 1) != 0;
}

bool IsCarriedByAnInput(std::span<const std::uint8_t> block, char code) {
    for (int port = 0; port < CExtFuncViewRules::kPortCount; ++port) {
        if (IsInput(block, port) &&
            block[kFirstPortFunction + static_cast<std::size_t>(port)] == code) {
            return true;
        }
    }
    return false;
}

}  // namespace

int CExtFuncViewRules::IsPortFunctionAssigned(std::uint8_t code, int input, int exceptPort) {
    if (CRadioModel::Instance().GetRadioType() == kPortableRadio) {
        return 0;
    }
    const std::span<const std::uint8_t> block = ExtFunctionBlock();
    if (!HasPorts(block)) {
        return 0;
    }
    for (int port = 0; port < kPortCount; ++port) {
        // Brought to 0 or 1 so that it compares directly with the caller's input argument.
        const int isInput = IsInput(block, port) ? 1 : 0;
        if (port != exceptPort && isInput == input &&
            block[kFirstPortFunction + static_cast<std::size_t>(port)] == code) {
            return 1;
        }
    }
    return 0;
}

int CExtFuncViewRules::GetPortCodeRun() {
    const std::span<const std::uint8_t> block = ExtFunctionBlock();
    if (!HasPorts(block)) {
        return 0;
    }
    int mask = 0;
    for (std::size_t i = 0; i < kChannelSelectCodes.size(); ++i) {
        if (IsCarriedByAnInput(block, kChannelSelectCodes[i])) {
            mask |= 1 << i;
        }
    }
    // Codes 3 and 5 without 4 give 1 + 4 = 5, which equals no run, so the result is kBrokenRun.
    for (const int run : kRuns) {
        if (mask == run) {
            return run;
        }
    }
    return kBrokenRun;
}

int CExtFuncViewRules::GetInputPorts(std::span<int, kPortCount> flags) {
    const std::span<const std::uint8_t> block = ExtFunctionBlock();
    for (int port = 0; port < kPortCount; ++port) {
        // A block too short for the ports still fills flags, with 0 for each port.
        flags[static_cast<std::size_t>(port)] = HasPorts(block) && IsInput(block, port) ? 1 : 0;
    }
    return GetInputPorts();
}

int CExtFuncViewRules::GetInputPorts() {
    const std::span<const std::uint8_t> block = ExtFunctionBlock();
    if (!HasPorts(block)) {
        return 0;
    }
    for (const int port : kIgnitionPorts) {
        if (IsInput(block, port)) {
            return 1;
        }
    }
    return 0;
}

int CExtFuncViewRules::CheckZoneChannels() {
    const int run = GetPortCodeRun();
    const std::span<const std::uint8_t> list = CMemory::Instance().Sections().ExtChannelListBlock;
    const CZoneManage& zones = CZoneManage::Instance();
    // A broken run is -1, so the loop does not start and the check passes; a run of 7 looks at
    // entries 0 to 6.
    for (int entry = 0; entry < run; ++entry) {
        const std::size_t offset = static_cast<std::size_t>(entry) * kListEntrySize;
        if (list.size() < offset + kListEntrySize) {
            break;  // a model without the list has nothing to check
        }
        const std::uint8_t zone = list[offset];
        const std::uint8_t channel = list[offset + 1];
        if (zone == kUnset && channel == kUnset) {
            continue;
        }
        // An entry with just one half set fails. The bytes count from 1: zone 3 with channel 1
        // asks for zone index 2 and channel index 0.
        if (zone == kUnset || channel == kUnset || !zones.IsChannelPresent(zone - 1, channel - 1)) {
            return 0;
        }
    }
    return 1;
}

void CExtFuncViewRules::UpdateForDfcMode() {
    // Only models whose ports follow the External Function take defaults here; this model's
    // ports keep what the user set.
}
