#pragma once

#include "fivetone/DecodeSetting.h"
#include "fivetone/TXCode.h"

namespace Transceiver::Fivetone {

// The transmit code a decode answers with: none so far; nothing is stored.
class DecodeTranspond : public TXCode, public DecodeSetting {
public:
    DecodeTranspond() : TXCode(2168, 2186), DecodeSetting(DecodeRule::kAlways) {}

    void SetCaption() override {}
    void LoadFromMemory() override;
    int StoreToMemory() override { return 0; }
    void OnControlEvent(int event) override;
};

}  // namespace Transceiver::Fivetone
