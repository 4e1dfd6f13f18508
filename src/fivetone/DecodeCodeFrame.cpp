#include "fivetone/DecodeCodeFrame.h"

#include "fivetone/ControlEvent.h"
#include "fivetone/MemoryDecodeConfiguration.h"

namespace Transceiver::Fivetone {

DecodeCodeFrame::DecodeCodeFrame(int controlId, int labelId, int frame)
    : FrameCodeSet(controlId, labelId), DecodeSetting(DecodeRule::kNotSingleTone), frame_(frame) {}

void DecodeCodeFrame::FillChoices() {
    FrameCodeSet::FillChoices();
    AddChoice('S', "S");
}

int DecodeCodeFrame::StoreToMemory() {
    // An empty frame empties the frames after it; with no place in the image for the decode
    // configuration there is nothing to write.
    return 0;
}

bool DecodeCodeFrame::IsEnabled() {
    const CMemoryDecodeConfiguration* configuration = Configuration(*this);
    if (configuration == nullptr) {
        return true;
    }
    if (!RuleHolds(*this)) {
        return false;
    }
    for (int before = 0; before < frame_; ++before) {
        if (configuration->FrameText(before).empty()) {
            return false;
        }
    }
    return true;
}

void DecodeCodeFrame::OnControlEvent(int event) {
    if (event != kKillFocus) {
        FrameCodeSet::OnControlEvent(event);
        return;
    }
    if (IsEnabled()) {
        FrameCodeSet::OnControlEvent(event);
    }
    // The frames after this one follow its text.
    if (frame_ < kFrames - 1 && GetOwner() != nullptr) {
        GetOwner()->UpdateAll(kExchangeLoad);
    }
}

}  // namespace Transceiver::Fivetone
