#pragma once

#include "fivetone/CommonCheckSetting.h"
#include "fivetone/FivetoneStatic.h"
#include "fivetone/MemoryObserver.h"
#include "fivetone/MessageDisplayType.h"
#include "fivetone/QueueType.h"

namespace Transceiver::Fivetone {

// The encode/decode settings common to all parameter sets: the sidetone on one page, the message
// display, the queue type and the message stack on the other.
class CMemoryEncodeDecode : public CMemoryObserver {
public:
    static constexpr int kHelpBase = 0x48000;
    static constexpr int kTitle = 10150048;

    CMemoryEncodeDecode();

    void BuildProperties() override;
    // Detaching the screen shows decode number 1 in the decode configuration again.
    int DetachAll() override;

    QueueType& Queue() { return queueType_; }

private:
    CommonCheckSetting sidetone_;
    MessageDisplayType messageDisplayType_;
    FivetoneStatic stackGroup_;
    QueueType queueType_;
    CommonCheckSetting stackMessageMemory_;
    CommonCheckSetting idMessageStackWithTimeStamp_;
};

}  // namespace Transceiver::Fivetone
