#pragma once

#include "fivetone/TransceiverProperty.h"

namespace Transceiver {

// A setting shown as static text, a group box or a push button: no value to exchange.
class CTransceiverPropertyWithStatic : public CTransceiverProperty {
public:
    using CTransceiverProperty::CTransceiverProperty;

    int Exchange(int save) override {
        NotifyOwner(save);
        return 0;
    }
    void OnControlEvent(int /*event*/) override {}
    void FillChoices() override { ClearChoices(); }
};

}  // namespace Transceiver
