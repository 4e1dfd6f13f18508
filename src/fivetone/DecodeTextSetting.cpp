/*
 * Sets up the decode text field, which accepts any characters up to its maximum length.
 */
#include "fivetone/DecodeTextSetting.h"

#include "fivetone/ControlEvent.h"
#include "ui/InputChar.h"

namespace Transceiver::Fivetone {

DecodeTextSetting::DecodeTextSetting()
    : CTransceiverPropertyText(2161, 2180), DecodeSetting(DecodeRule::kNotRemoteNotSingle) {
    SetInputType(CInputChar::kTypeAny);
    SetMaxLength(kMaxLength);
}

void DecodeTextSetting::OnControlEvent(int event) {
    CTransceiverPropertyText::OnControlEvent(event);
    // LoadFromMemory sets an empty text, so this load discards what the base class took from the
    // event.
    Exchange(kExchangeLoad);
}

}  // namespace Transceiver::Fivetone
