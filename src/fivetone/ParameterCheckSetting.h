#pragma once

#include "fivetone/OwnerList.h"
#include "fivetone/TransceiverPropertyWithCheck.h"

namespace Transceiver::Fivetone {

class ParameterSpinSetting;

// A check box of the set: one bit of the flags byte, clear when ticked. The auto-reset boxes are
// enabled only while the auto-reset timer is not 0.
class ParameterCheckSetting : public CTransceiverPropertyWithCheck, public OwnerList {
public:
    ParameterCheckSetting(int controlId, int caption, int helpTopic, unsigned bit,
                          const ParameterSpinSetting* timer = nullptr);

    void SetCaption() override;
    void LoadFromMemory() override;
    int StoreToMemory() override;
    bool IsEnabled() override;

private:
    int caption_;
    unsigned bit_;
    const ParameterSpinSetting* timer_;
};

}  // namespace Transceiver::Fivetone
