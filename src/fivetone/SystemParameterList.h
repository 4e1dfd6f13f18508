#pragma once

class QComboBox;

namespace Transceiver::Fivetone {

// The list of 5-tone system parameter sets as other screens offer it (the channel's system
// reference). The sets live in the 5-tone setting model, which exists only for a radio with a
// 5-tone data area; without one the list has no entries.
class SystemParameterList {
public:
    // Fills the box with the names of the parameter sets, each with its number as item data, and
    // answers the count; the box is left empty while there is no 5-tone data.
    static int FillComboBox(QComboBox& combo);
};

}  // namespace Transceiver::Fivetone
