#pragma once

#include "fivetone/TransceiverPropertyWithSpinEdit.h"

namespace Transceiver::Fivetone {

// One tone digit on a spin edit: 0-9, then "A"-"E" (10-14), round and round.
class HexToneCode : public CTransceiverPropertyWithSpinEdit {
public:
    HexToneCode(int controlId, int labelId, int spinId);
    void FillChoices() override;
};

}  // namespace Transceiver::Fivetone
