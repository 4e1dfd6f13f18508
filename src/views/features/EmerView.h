#pragma once

// The emergency settings screen.
class CEmerView {
public:
    // Bit 1 of EmergencyBlock byte 61 clear: every channel carries its own emergency zone and
    // channel.
    static bool IsPerChannelEmergency();
    // Bit 0 of EmergencyBlock byte 61 set while byte 2 holds 254.
    static bool IsCycle254();
};
