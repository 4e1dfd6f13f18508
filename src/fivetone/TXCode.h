#pragma once

#include "fivetone/TransceiverPropertyWithShareComboBox.h"

namespace Transceiver::Fivetone {

// A transmit-code combo: none so far.
class TXCode : public CTransceiverPropertyWithShareComboBox {
public:
    using CTransceiverPropertyWithShareComboBox::CTransceiverPropertyWithShareComboBox;

    void SetCaption() override;
    void FillChoices() override;
};

}  // namespace Transceiver::Fivetone
