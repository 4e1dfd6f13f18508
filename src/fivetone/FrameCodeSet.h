#pragma once

#include "fivetone/TransceiverPropertyText.h"

namespace Transceiver::Fivetone {

// A code frame typed as text: digits and the upper-case first letters of its choices, at most
// eight characters.
class FrameCodeSet : public CTransceiverPropertyText {
public:
    static constexpr int kMaxLength = 8;

    FrameCodeSet(int controlId, int labelId);
    void FillChoices() override;
};

}  // namespace Transceiver::Fivetone
