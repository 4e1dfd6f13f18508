#pragma once

#include "fivetone/OwnerDecodeNo.h"

namespace Transceiver {
class CTransceiverProperty;
}  // namespace Transceiver

namespace Transceiver::Fivetone {

class CMemoryDecodeConfiguration;

// What enables a decode-configuration setting, asked for the setting's own decode number.
enum class DecodeRule {
    kAlways,
    kNotSingleTone,        // the code frames, and frame 2 and 3 after the frames before them
    kNotRemoteNotSingle,   // display, text, store queue
    kNotRemote,            // alert tones, monitor, LED, scan, emergency
    kRemote,               // the remote setting itself
    kHornAlert,
    kTransfer,
    kVibrator,
};

// The second base of the decode-configuration settings: the decode number and the rule.
class DecodeSetting : public OwnerDecodeNo {
public:
    explicit DecodeSetting(DecodeRule rule) : rule_(rule) {}

protected:
    bool RuleHolds(CTransceiverProperty& self) const;
    static CMemoryDecodeConfiguration* Configuration(const CTransceiverProperty& self);

private:
    DecodeRule rule_;
};

}  // namespace Transceiver::Fivetone
