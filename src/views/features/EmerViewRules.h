#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The emergency settings screen.
class CEmerViewRules {
public:
    // EmergencyBlock: the fixed emergency zone and channel (1-based, 0xFF none) and the two
    // flag bytes that say whether they are used: byte 60 bit 0 clear and byte 61 bit 1 set.
    static constexpr std::size_t kZoneByte = 0;
    static constexpr std::size_t kChannelByte = 1;
    static constexpr std::size_t kTypeFlagsByte = 60;
    static constexpr std::size_t kModeFlagsByte = 61;
    static constexpr std::uint8_t kChannelTypeBit = 1u << 0;
    static constexpr std::uint8_t kFixedChannelBit = 1u << 1;

    // Pages of the screen.
    static constexpr int kMainPage = 0;
    static constexpr int kIdPage = 1;

    // What the fixed emergency channel is (GetEmergencyChannelMode).
    static constexpr int kNoEmergencyChannel = 0;
    static constexpr int kAnalogChannel = 1;
    static constexpr int kNxdnChannel = 2;
    static constexpr int kLuChannel = 3;

    // Bits of GetMissingEmergencyIds: the emergency DTMF IDs that are needed and empty.
    static constexpr int kMissingKeyId = 1 << 0;
    static constexpr int kMissingManDownId = 1 << 1;
    static constexpr int kMissingStationaryId = 1 << 2;
    static constexpr int kMissingMotionId = 1 << 3;
    static constexpr int kMissingLoneWorkerId = 1 << 4;

    // Bit 1 of EmergencyBlock byte 61 clear: every channel carries its own emergency zone and
    // channel.
    static bool IsPerChannelEmergency();
    // Bit 0 of EmergencyBlock byte 61 set while byte 2 holds 254.
    static bool IsCycle254();
    // One emergency zone/channel for all channels, the one of EmergencyBlock bytes 0 and 1.
    static bool UsesFixedChannel();
    // The emergency cycle: 0 (off), 1-200 cycles, 254 or 255.
    static int GetEmergencyCycle();
    // The kind of the fixed emergency zone/channel: none, analogue, NXDN or Lumarion.
    static int GetEmergencyChannelMode();

    // 1 when the item may be edited, 0 when it is shown disabled.
    static int IsItemEnabled(int page, int item);

    // ---- Checks before a write.

    // The emergency zone/channel (EmergencyBlock bytes 0 and 1) names an existing channel while
    // emergency uses one. 1 pass; 0 fail, with the reason (or nothing for an unset zone) in the
    // message. The close request asks it too.
    static int CheckEmergencyChannel(std::string& message);
    // The emergency DTMF IDs that the settings call for and that are empty (kMissing... bits);
    // 0 when none is missing.
    static int GetMissingEmergencyIds();
};
