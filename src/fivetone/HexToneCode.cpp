/*
 * Offers the digits as a numeric range and the letters as named choices above it.
 */
#include "fivetone/HexToneCode.h"

#include "ui/InputChar.h"

namespace Transceiver::Fivetone {

namespace {
constexpr CTransceiverPropertyWithSpinEdit::Value kHighestDigit = 9;
constexpr int kFirstLetterValue = 10;
}  // namespace

HexToneCode::HexToneCode(int controlId, int labelId, int spinId)
    : CTransceiverPropertyWithSpinEdit(controlId, labelId, spinId) {
    SetInputType(CInputChar::kTypeAllowedLetterOrDigits);
    SetMaxLength(1);
    SetRange(0, kHighestDigit, 1);
    SetInitialText("0");
}

void HexToneCode::FillChoices() {
    ClearChoices();
    for (char letter = 'A'; letter <= 'E'; ++letter) {
        // Letter values carry on from the digits: 'A' gives 10 + 0 = 10 and 'E' gives 10 + 4 = 14.
        AddChoice(kFirstLetterValue + (letter - 'A'), std::string(1, letter));
    }
}

}  // namespace Transceiver::Fivetone
