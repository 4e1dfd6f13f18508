#pragma once

#include "fivetone/ParameterComboSetting.h"

namespace Transceiver::Fivetone {

// The 5-tone standard of the set; choosing one also sets its tone period and receive gap.
class FiveToneStandard : public ParameterComboSetting {
public:
    FiveToneStandard();
    void OnControlEvent(int event) override;
};

}  // namespace Transceiver::Fivetone
