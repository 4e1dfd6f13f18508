#pragma once

#include <cstdint>
#include <span>

// The extended function screen: the functions of the radio's AUX ports (ExtFunctionBlock) and
// the external-control channel list (ExtChannelListBlock).
class CExtFuncViewRules {
public:
    static constexpr int kPortCount = 11;
    // The channel-select inputs do not form a run from the first (GetPortCodeRun).
    static constexpr int kBrokenRun = -1;

    // 1 when a port other than exceptPort (-1: none) is an input (input 1) or an output
    // (input 0) and carries the function code; always 0 on a portable radio, whose ports are not
    // programmed here.
    static int IsPortFunctionAssigned(std::uint8_t code, int input, int exceptPort);
    // The usable entries of the external-control channel list: 0 without channel-select inputs;
    // 1, 3, 7 or 15 when the inputs carry the first one, two, three or four channel-select
    // functions; kBrokenRun when they leave a gap.
    static int GetPortCodeRun();
    // 1 when port 0, 1, 6 or 8 is an input, else 0; with flags, each port's entry becomes 1 for
    // an input and 0 for an output.
    static int GetInputPorts(std::span<int, kPortCount> flags);
    static int GetInputPorts();

    // The signalling screen's External Function sets the ports' signalling-mode defaults on
    // models that have them; the served model has none, so nothing changes.
    static void UpdateForDfcMode();

    // ---- Check before a write or a close: 1 pass, 0 fail.

    // Every usable entry of the external-control channel list is either unset or names an
    // existing channel.
    static int CheckZoneChannels();
};
