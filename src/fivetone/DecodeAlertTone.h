#pragma once

#include "fivetone/DecodeSetting.h"
#include "fivetone/TransceiverPropertyWithSpinEdit.h"

namespace Transceiver::Fivetone {

// The alert tone 1-8 of an individual or a group decode; nothing is stored.
class DecodeAlertTone : public CTransceiverPropertyWithSpinEdit, public DecodeSetting {
public:
    DecodeAlertTone(int controlId, int labelId, int spinId);

    void SetCaption() override {}
    void FillChoices() override { ClearChoices(); }
    void LoadFromMemory() override;
    int StoreToMemory() override { return 0; }
    bool IsEnabled() override { return RuleHolds(*this); }
};

}  // namespace Transceiver::Fivetone
