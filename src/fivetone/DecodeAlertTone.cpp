/*
 * Sets up a one-character spin field with the range 1 to 8, which is disabled while its decode is
 * a remote one.
 */
#include "fivetone/DecodeAlertTone.h"

#include "ui/InputChar.h"

namespace Transceiver::Fivetone {

namespace {
constexpr CTransceiverPropertyWithSpinEdit::Value kTones = 8;
}  // namespace

DecodeAlertTone::DecodeAlertTone(int controlId, int labelId, int spinId)
    : CTransceiverPropertyWithSpinEdit(controlId, labelId, spinId), DecodeSetting(DecodeRule::kNotRemote) {
    SetInputType(CInputChar::kTypeAllowedLetterOrDigits);
    SetMaxLength(1);
    SetRange(1, kTones, 1);
    SetInitialText("1");
}

void DecodeAlertTone::LoadFromMemory() {
    // FillChoices clears the list, and with no choice to show the text becomes "0".
    SetRawText(Choices().empty() ? std::string("0") : Choices().front().text);
}

}  // namespace Transceiver::Fivetone
