#pragma once

#include "fivetone/DecodeSetting.h"
#include "fivetone/TransceiverPropertyWithShareComboBox.h"

namespace Transceiver::Fivetone {

// A choice of the decode configuration (display, monitor, LED, scan, emergency, remote). It
// offers no choices yet and stores nothing: the configuration has no place in the image.
class DecodeCombo : public CTransceiverPropertyWithShareComboBox, public DecodeSetting {
public:
    enum class OnSelection { kKeep, kTake, kTakeAndUpdateAll };

    DecodeCombo(int controlId, int labelId, int caption, DecodeRule rule, OnSelection selection);

    void SetCaption() override;
    void FillChoices() override { ClearChoices(); }
    void LoadFromMemory() override;
    int StoreToMemory() override { return 0; }
    bool IsEnabled() override { return RuleHolds(*this); }
    void OnControlEvent(int event) override;

private:
    int caption_;
    OnSelection selection_;
};

}  // namespace Transceiver::Fivetone
