#pragma once

namespace Transceiver {

// What a setting control tells the settings attached to it.
enum ControlEvent : int {
    kSetFocus = 1,
    kKillFocus = 2,
    kSelChange = 3,
    kSpinUp = 5,
    kSpinDown = 6,
    kClicked = 7,
    kGridClick = 0x1001,
    kContextMenu = 0x1010,
};

// Directions of Exchange and NotifyOwner.
inline constexpr int kExchangeLoad = 0;  // memory -> setting -> bound variable
inline constexpr int kExchangeSave = 1;  // control -> bound variable -> setting -> memory

}  // namespace Transceiver
