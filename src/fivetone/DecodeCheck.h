#pragma once

#include "fivetone/DecodeSetting.h"
#include "fivetone/TransceiverPropertyWithCheck.h"

namespace Transceiver::Fivetone {

// A check box of the decode configuration. It keeps what the user ticked: the configuration has
// no place in the memory image. Single tone re-applies every rule when clicked.
class DecodeCheck : public CTransceiverPropertyWithCheck, public DecodeSetting {
public:
    DecodeCheck(int controlId, int caption, DecodeRule rule, bool updatesAll = false);

    void SetCaption() override;
    bool IsEnabled() override { return RuleHolds(*this); }
    void OnControlEvent(int event) override;

private:
    int caption_;
    bool updatesAll_;
};

}  // namespace Transceiver::Fivetone
