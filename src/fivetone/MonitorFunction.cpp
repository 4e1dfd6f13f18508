/*
 * Edits the monitor function of the chosen parameter set and keeps the scan configuration
 * consistent with it. A new selection is saved at once, then the scan choices are rebuilt and all
 * settings reloaded.
 */
#include "fivetone/MonitorFunction.h"

#include "fivetone/ControlEvent.h"
#include "fivetone/MemorySystemParameter.h"

namespace Transceiver::Fivetone {

MonitorFunction::MonitorFunction()
    : ParameterComboSetting(2007, 2073, 10150025, 0x47104, fivetone_layout::kMonitorFunction,
                            {{'0', 10034501}, {kToneMonitor, 10027006}}) {}

void MonitorFunction::OnControlEvent(int event) {
    ParameterComboSetting::OnControlEvent(event);
    if (event != kSelChange) {
        return;
    }
    // The save comes first because the scan choices are built from the stored monitor function;
    // the reload then shows a scan value that the store has changed.
    Exchange(kExchangeSave);
    if (CMemorySystemParameter* parameters = Parameters()) {
        parameters->ScanConfigurationSetting().FillChoices();
        parameters->UpdateAll(kExchangeLoad);
    }
}

int MonitorFunction::StoreToMemory() {
    const int stored = ParameterComboSetting::StoreToMemory();
    const std::span<std::uint8_t> set = ParameterRecord();
    // The base's answer is tested first, so the record is indexed only after a successful store.
    // With tone monitoring, a stored '4' becomes '1', while a '0' stays.
    if (stored != 0 && set[Offset()] == kToneMonitor) {
        std::uint8_t& scan = set[fivetone_layout::kScanConfiguration];
        if (scan == '2' || scan == '4') {
            scan = '1';
        }
    }
    return stored;
}

}  // namespace Transceiver::Fivetone
