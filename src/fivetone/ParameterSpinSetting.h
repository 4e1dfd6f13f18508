#pragma once

#include <cstddef>

#include "fivetone/OwnerList.h"
#include "fivetone/TransceiverPropertyWithSpinEdit.h"

namespace Transceiver::Fivetone {

// A number of the set typed or spun within its range.
class ParameterSpinSetting : public CTransceiverPropertyWithSpinEdit, public OwnerList {
public:
    enum class Kind {
        kByte,          // the number
        kReceiveGap,    // ms, stored divided by 5
        kWord,          // 16 bits
        kDstFrequency,  // Hz, stored x 10 with the two dividers derived from it
        kTimer,         // 16 bits, and OFF (0xFFFF)
    };
    struct Setup {
        int control;
        int label;
        int spin;
        int caption;
        int helpTopic;
        std::size_t offset;
        Kind kind;
        Value minimum;
        Value maximum;
        Value step;
        int digits;
    };

    explicit ParameterSpinSetting(const Setup& setup);

    void SetCaption() override;
    void FillChoices() override;
    void LoadFromMemory() override;
    int StoreToMemory() override;
    void OnControlEvent(int event) override;

private:
    Setup setup_;
};

}  // namespace Transceiver::Fivetone
