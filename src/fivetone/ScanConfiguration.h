#pragma once

#include "fivetone/ParameterComboSetting.h"

namespace Transceiver::Fivetone {

// The scan configuration; its choices depend on the set's monitor function.
class ScanConfiguration : public ParameterComboSetting {
public:
    ScanConfiguration();
    void FillChoices() override;
};

}  // namespace Transceiver::Fivetone
