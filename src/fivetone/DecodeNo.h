#pragma once

#include "fivetone/TransceiverPropertyWithSpinEdit.h"

namespace Transceiver::Fivetone {

// The decode number 1-8 the other decode-configuration settings show.
class DecodeNo : public CTransceiverPropertyWithSpinEdit {
public:
    static constexpr Value kFirst = 1;
    static constexpr Value kLast = 8;

    DecodeNo();

    void SetCaption() override {}
    void FillChoices() override { ClearChoices(); }
    void OnControlEvent(int event) override;
};

}  // namespace Transceiver::Fivetone
