/*
 * Offers six scan configurations, stored as the characters '0' to '5', and narrows the list while
 * the monitor function is the tone monitor. Loading and storing are left to the base class.
 */
#include "fivetone/ScanConfiguration.h"

#include <string>

#include "core/Language.h"
#include "fivetone/MemorySystemParameter.h"
#include "fivetone/MonitorFunction.h"

namespace Transceiver::Fivetone {

ScanConfiguration::ScanConfiguration()
    : ParameterComboSetting(2019, 2080, 10150030, 0x47109, fivetone_layout::kScanConfiguration,
                            {{'0', 10034502}, {'1', 10034501}, {'2', 10027006}, {'3', 10150095},
                             {'4', 10150096}, {'5', 10150097}}) {}

void ScanConfiguration::FillChoices() {
    ParameterComboSetting::FillChoices();
    CMemorySystemParameter* parameters = Parameters();
    if (parameters == nullptr || parameters->MonitorFunctionSetting().GetChoiceValue() != MonitorFunction::kToneMonitor) {
        return;
    }
    // The filter needs a full list to start from, copied because clearing empties the original.
    // '0', '1', '3' and '5' remain.
    const std::vector<Choice> all = Choices();
    ClearChoices();
    for (const Choice& choice : all) {
        if (choice.value != '2' && choice.value != '4') {
            AddChoice(choice.value, choice.text);
        }
    }
}

}  // namespace Transceiver::Fivetone
