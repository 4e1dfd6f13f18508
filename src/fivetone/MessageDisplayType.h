#pragma once

#include "fivetone/TransceiverPropertyWithShareComboBox.h"

namespace Transceiver::Fivetone {

// How a received message shows: bit 1 of the message options byte.
class MessageDisplayType : public CTransceiverPropertyWithShareComboBox {
public:
    MessageDisplayType();

    void SetCaption() override;
    void FillChoices() override;
    void LoadFromMemory() override;
    int StoreToMemory() override;
};

}  // namespace Transceiver::Fivetone
