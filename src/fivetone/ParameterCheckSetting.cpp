/*
 * Shows one bit of a parameter set's flags byte as a check box with inverted meaning: a set bit is
 * an unticked box. Load and store must both keep this inversion, or a box would flip on each round
 * trip.
 */
#include "fivetone/ParameterCheckSetting.h"

#include "core/Language.h"
#include "fivetone/ParameterSpinSetting.h"

namespace Transceiver::Fivetone {

ParameterCheckSetting::ParameterCheckSetting(int controlId, int caption, int helpTopic, unsigned bit,
                                             const ParameterSpinSetting* timer)
    : CTransceiverPropertyWithCheck(controlId, controlId), caption_(caption), bit_(bit), timer_(timer) {
    SetHelpTopic(helpTopic);
}

void ParameterCheckSetting::SetCaption() { SetLabelString(Text(caption_)); }

// For bit 2, flags of 0x04 give 1 and so an unticked box. An empty record leaves the shown state
// alone.
void ParameterCheckSetting::LoadFromMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    if (!set.empty()) {
        SetRawText(InvertedCheckStateText((set[fivetone_layout::kFlags] >> bit_) & 1U));
    }
}

int ParameterCheckSetting::StoreToMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    if (set.empty()) {
        return 0;
    }
    fivetone_layout::WriteBit(set[fivetone_layout::kFlags], bit_, IsUncheckedText(GetRawText()) != 0);
    return 1;
}

// A box without a timer is enabled at all times; the others follow the timer's current value.
bool ParameterCheckSetting::IsEnabled() { return timer_ == nullptr || timer_->GetValue() != 0; }

}  // namespace Transceiver::Fivetone
