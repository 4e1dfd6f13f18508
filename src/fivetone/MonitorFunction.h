#pragma once

#include "fivetone/ParameterComboSetting.h"

namespace Transceiver::Fivetone {

// Whether the monitor function is carrier or tone: with '1' the scan configurations '2' and '4'
// are not offered, and a stored one becomes '1'.
class MonitorFunction : public ParameterComboSetting {
public:
    static constexpr int kToneMonitor = '1';

    MonitorFunction();
    void OnControlEvent(int event) override;
    int StoreToMemory() override;
};

}  // namespace Transceiver::Fivetone
