#include "fivetone/FrameCodeSet.h"

#include <array>

#include "fivetone/EditTransceiver.h"

namespace Transceiver::Fivetone {

FrameCodeSet::FrameCodeSet(int controlId, int labelId) : CTransceiverPropertyText(controlId, labelId) {
    SetInputType(CEditTransceiver::kTypeAllowedInitials);
    SetMaxLength(kMaxLength);
}

void FrameCodeSet::FillChoices() {
    // "A"-"E" are the tone digits 10-14; the other letters stand for their character codes.
    constexpr std::array<char, 12> kLetters{'A', 'B', 'C', 'D', 'E', 'T', 'R', 'M', 'K', 'U', 'Q', 'V'};
    constexpr int kFirstToneLetter = 10;
    ClearChoices();
    for (const char letter : kLetters) {
        AddChoice(letter <= 'E' ? kFirstToneLetter + (letter - 'A') : letter, std::string(1, letter));
    }
}

}  // namespace Transceiver::Fivetone
