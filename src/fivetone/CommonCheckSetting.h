#pragma once

#include <cstddef>

#include "fivetone/TransceiverPropertyWithCheck.h"

namespace Transceiver::Fivetone {

// A check box of the encode/decode settings common to all sets: one bit of the parameter area,
// clear when ticked.
class CommonCheckSetting : public CTransceiverPropertyWithCheck {
public:
    CommonCheckSetting(int controlId, int caption, int helpTopic, std::size_t offset, unsigned bit);

    void SetCaption() override;
    void LoadFromMemory() override;
    int StoreToMemory() override;

private:
    int caption_;
    std::size_t offset_;
    unsigned bit_;
};

}  // namespace Transceiver::Fivetone
