#pragma once

#include "fivetone/DecodeSetting.h"
#include "fivetone/FrameCodeSet.h"

namespace Transceiver::Fivetone {

// One of the three code frames a decode compares; a frame takes input only while single tone is
// off and the frames before it hold text. "S" joins the frame letters.
class DecodeCodeFrame : public FrameCodeSet, public DecodeSetting {
public:
    static constexpr int kFrames = 3;

    DecodeCodeFrame(int controlId, int labelId, int frame);

    void SetCaption() override {}
    void FillChoices() override;
    int StoreToMemory() override;
    bool IsEnabled() override;
    void OnControlEvent(int event) override;

    int GetFrameIndex() const { return frame_; }

private:
    int frame_;
};

}  // namespace Transceiver::Fivetone
