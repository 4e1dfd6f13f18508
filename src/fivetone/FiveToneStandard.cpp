/*
 * Offers a fixed list of tone standards as a combo setting and passes each new choice on to the
 * owning parameters.
 */
#include "fivetone/FiveToneStandard.h"

#include "fivetone/ControlEvent.h"
#include "fivetone/MemorySystemParameter.h"

namespace Transceiver::Fivetone {

// The standards as the list shows them, with their numbers.
FiveToneStandard::FiveToneStandard()
    : ParameterComboSetting(2004, 2070, 10150010, 0x47101, fivetone_layout::kStandard,
                            {{2, 10150011}, {0, 10150012}, {1, 10150013}, {3, 10150014}, {4, 10150015},
                             {5, 10150016}, {6, 10150017}, {7, 10150018}, {8, 10150019}, {9, 10150020},
                             {10, 10150021}, {11, 10150022}}) {}

void FiveToneStandard::OnControlEvent(int event) {
    ParameterComboSetting::OnControlEvent(event);
    if (event == kSelChange) {
        // The save comes first, so OnStandardChanged works from the standard just chosen; without
        // parameters the choice is saved and nothing follows it.
        Exchange(kExchangeSave);
        if (CMemorySystemParameter* parameters = Parameters()) {
            parameters->OnStandardChanged();
        }
    }
}

}  // namespace Transceiver::Fivetone
