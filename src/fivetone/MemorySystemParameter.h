#pragma once

#include <cstdint>

#include "fivetone/FiveToneStandard.h"
#include "fivetone/MemoryObserver.h"
#include "fivetone/MonitorFunction.h"
#include "fivetone/OthersGrid.h"
#include "fivetone/ParameterCheckSetting.h"
#include "fivetone/ParameterComboSetting.h"
#include "fivetone/ParameterDigitMask.h"
#include "fivetone/ParameterSpinSetting.h"
#include "fivetone/ParameterStatic.h"
#include "fivetone/ParameterToneSetting.h"
#include "fivetone/ScanConfiguration.h"
#include "fivetone/SpecialSetting.h"
#include "fivetone/SystemParameterList.h"

namespace Transceiver::Fivetone {

// The settings of the sixteen 5-tone system-parameter sets, on four pages, all showing the set
// the list chooses.
class CMemorySystemParameter : public CMemoryObserver {
public:
    static constexpr int kHelpBase = 0x47000;
    static constexpr int kTitle = 10150003;

    CMemorySystemParameter();

    void BuildProperties() override;
    int DetachAll() override;

    // Shows set 0-15 in every setting; answers the list's previous position.
    int SelectParameterSet(int set);
    // A new standard brings its tone period and receive gap.
    void OnStandardChanged();

    SystemParameterList& List() { return list_; }
    MonitorFunction& MonitorFunctionSetting() { return monitorFunction_; }
    ScanConfiguration& ScanConfigurationSetting() { return scanConfiguration_; }
    OthersGrid& Others() { return othersGrid_; }

private:
    SystemParameterList list_;
    FiveToneStandard fiveToneStandard_;
    ParameterSpinSetting tonePeriod_;
    ParameterSpinSetting receiveGapPeriod_;
    MonitorFunction monitorFunction_;
    ParameterToneSetting groupTone_;
    ParameterToneSetting repeatTone_;
    ParameterComboSetting monitorKeyAction_;
    ParameterComboSetting digitEntryMethod_;
    ScanConfiguration scanConfiguration_;
    ParameterSpinSetting dstFrequency_;
    ParameterSpinSetting dstDuration_;
    ParameterDigitMask selectableSelcallDigit_;
    ParameterDigitMask selectableStatusDigit_;
    ParameterDigitMask selectableReceiveDigit_;
    ParameterDigitMask automaticClose_;
    ParameterCheckSetting groupDigitSelectable_;
    ParameterCheckSetting copyFromDefaultTxRxAddress_;
    ParameterCheckSetting selcallDigitDisplay_;
    ParameterStatic autoReset_;
    ParameterSpinSetting autoResetTimer_;
    ParameterCheckSetting autoResetLcd_;
    ParameterCheckSetting autoResetLed_;
    ParameterCheckSetting autoResetAlertTone_;
    ParameterCheckSetting autoResetMonitor_;
    ParameterStatic centerLineObj_;
    ParameterStatic decodeGroup_;
    SpecialSetting decodeSs_;
    ParameterStatic pressingPtt_;
    SpecialSetting pressingSs_;
    ParameterStatic releasingPtt_;
    SpecialSetting releasingSs_;
    OthersGrid othersGrid_;
};

// A standard's default tone period in ms; 0xFFFF for a number above 11.
std::uint16_t GetStandardTonePeriod(int standard);

}  // namespace Transceiver::Fivetone
