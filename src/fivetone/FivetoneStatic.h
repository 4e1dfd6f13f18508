#pragma once

#include "core/Language.h"
#include "fivetone/TransceiverPropertyWithStatic.h"

namespace Transceiver::Fivetone {

// A group box or separator of a 5-tone screen: a caption, no value.
class FivetoneStatic : public CTransceiverPropertyWithStatic {
public:
    // caption 0: no caption (a separator line).
    FivetoneStatic(int controlId, int caption)
        : CTransceiverPropertyWithStatic(controlId, controlId), caption_(caption) {}

    void SetCaption() override {
        if (caption_ != 0) {
            SetLabelString(Text(caption_));
        }
    }

private:
    int caption_;
};

}  // namespace Transceiver::Fivetone
