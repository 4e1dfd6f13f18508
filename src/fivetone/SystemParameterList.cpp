#include "fivetone/SystemParameterList.h"

#include <QComboBox>

namespace Transceiver::Fivetone {

int SystemParameterList::FillComboBox(QComboBox& combo) {
    combo.clear();
    // The parameter sets are made by the 5-tone setting model from the radio's 5-tone data area.
    // The served model has no such area, so no set exists and the list stays empty.
    return combo.count();
}

}  // namespace Transceiver::Fivetone
