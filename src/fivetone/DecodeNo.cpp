/*
 * Sets up the decode number field, one digit from 1 to 8, and passes its value to the owning
 * configuration after each event.
 */
#include "fivetone/DecodeNo.h"

#include "fivetone/MemoryDecodeConfiguration.h"
#include "ui/InputChar.h"

namespace Transceiver::Fivetone {

DecodeNo::DecodeNo() : CTransceiverPropertyWithSpinEdit(2172, 2171, 2173) {
    SetInputType(CInputChar::kTypeDigits);
    SetMaxLength(1);
    SetRange(kFirst, kLast, 1);
    SetInitialText("1");
}

void DecodeNo::OnControlEvent(int event) {
    CTransceiverPropertyWithSpinEdit::OnControlEvent(event);
    // With no owner, or one of another type, the cast gives nullptr and nothing is selected.
    if (auto* configuration = dynamic_cast<CMemoryDecodeConfiguration*>(GetOwner())) {
        configuration->SelectDecodeNo(static_cast<int>(GetValue()), 1);
    }
}

}  // namespace Transceiver::Fivetone
