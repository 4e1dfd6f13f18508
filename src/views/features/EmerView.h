#pragma once

#include <string>

// The emergency settings screen.
class CEmerView {
public:
    // Bit 1 of EmergencyBlock byte 61 clear: every channel carries its own emergency zone and
    // channel.
    static bool IsPerChannelEmergency();
    // Bit 0 of EmergencyBlock byte 61 set while byte 2 holds 254.
    static bool IsCycle254();

    // Check before a write or a close: the emergency zone/channel (EmergencyBlock bytes 0 and 1)
    // names an existing channel while emergency uses one. 1 pass; 0 fail, with the reason (or
    // nothing for an unset zone) in the message.
    static int CheckEmergencyChannel(std::string& message);
};
