#pragma once

#include <cstddef>
#include <cstdint>

// The key assignment screen: the radio's programmable keys (29 slots of the KeyBlock) and the
// categories of its function menu (the KeyMenuBlock).
class CKeyViewRules {
public:
    static constexpr int kSlotCount = 29;
    // Columns of a key: press function, second function, hold function, hold time.
    static constexpr int kPressColumn = 0;
    static constexpr int kSecondColumn = 1;
    static constexpr int kHoldColumn = 2;
    static constexpr int kHoldTimeColumn = 3;

    // The slot exists for the current keypad settings and the column applies to it.
    static bool IsSlotColumnEnabled(int slot, int column);
    // The function may stand in that column of the slot: the rule of the function pickers.
    static bool IsFunctionAllowed(int slot, int column, int code);
    // 1 when an existing slot carries the function where it is allowed (its second function only
    // while some key holds function 41); the slot goes to outSlot when one is given. Else 0.
    static int IsFunctionAssigned(int code, int* outSlot);
    // 1 when the function stands in one of the menu categories, else 0.
    static int IsFunctionInMenu(int code);
    // The function code a press of the slot gives (column 0 of the key list).
    static int GetPressFunction(int slot);
    // Whether a slot holds the emergency function; the first such slot goes to outSlot when one
    // is given (kSlotCount when none does).
    static bool FindEmergencyKey(int* outSlot = nullptr);
    // Check before a write or a close: every assigned channel key names an existing channel
    // (CommonArea +0x410, five zone/channel pairs); an unset zone passes only with allowUnset.
    // 1 pass, 0 fail.
    static int CheckKeyChannels(int allowUnset);

    // Every key that holds the emergency function takes the emergency-key delay as its hold
    // time; the open key screen shows it.
    static void SetEmergencyKeyDelay();

    // The six list keys' entries (CommonArea +0x420) that name an empty or unusable status or
    // unit ID record, or that have a kind without a list, are reset to "no entry".
    static void ClearInvalidListRefs();
};
