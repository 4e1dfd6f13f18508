#pragma once

#include "fivetone/TransceiverPropertyWithShareComboBox.h"

namespace Transceiver::Fivetone {

// The queue type 1-8, kept as four '0'/'1' characters. Stored types 9-16 have no choice: they
// show none and stay as they are until the user chooses one.
class QueueType : public CTransceiverPropertyWithShareComboBox {
public:
    QueueType();

    void SetCaption() override;
    void FillChoices() override;
    void LoadFromMemory() override;
    int StoreToMemory() override;
};

}  // namespace Transceiver::Fivetone
