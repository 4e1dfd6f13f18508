#pragma once

#include "fivetone/DecodeSetting.h"
#include "fivetone/TransceiverPropertyText.h"

namespace Transceiver::Fivetone {

// The decode's text of up to 12 characters; with no place in the image it is empty again after
// every event.
class DecodeTextSetting : public CTransceiverPropertyText, public DecodeSetting {
public:
    static constexpr int kMaxLength = 12;

    DecodeTextSetting();

    void SetCaption() override {}
    void FillChoices() override { ClearChoices(); }
    void LoadFromMemory() override { SetRawText(""); }
    int StoreToMemory() override { return 0; }
    bool IsEnabled() override { return RuleHolds(*this); }
    void OnControlEvent(int event) override;
};

}  // namespace Transceiver::Fivetone
