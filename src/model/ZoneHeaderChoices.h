#pragma once

// Stores a chosen list entry (its stored value) into a field of a conventional or trunking zone
// header: the option, audio, spacing and data-type fields and the Fix ID attributes, which the
// zone edit screens offer as lists. The zone manager's setters take typed texts; these take the
// value of the entry the user chose.
class CZoneHeaderChoices {
public:
    // Conventional fields 6-8; 1 stored, 0 another field, -1 an absent or other zone.
    static int SetConvZoneChoice(int zone, int field, int value);
    // Trunking fields 2, 9-11 and 24-29; as above.
    static int SetTrunkZoneChoice(int zone, int field, int value);
};
