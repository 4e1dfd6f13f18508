#pragma once

#include <array>
#include <string>

#include "fivetone/DecodeAlertTone.h"
#include "fivetone/DecodeCheck.h"
#include "fivetone/DecodeCodeFrame.h"
#include "fivetone/DecodeCombo.h"
#include "fivetone/DecodeNo.h"
#include "fivetone/DecodeTextSetting.h"
#include "fivetone/DecodeTranspond.h"
#include "fivetone/FivetoneStatic.h"
#include "fivetone/MemoryObserver.h"

namespace Transceiver::Fivetone {

// What the radio does for each of eight decode numbers. The settings are shown and edited, but
// the configuration has no place in the memory image: loads give fixed values and stores write
// nothing.
class CMemoryDecodeConfiguration : public CMemoryObserver {
public:
    CMemoryDecodeConfiguration();

    void BuildProperties() override {}

    // Points the settings at decode number 1-8; answers the previous number, or -1 for a number
    // outside 1-8. Without force the number already shown changes nothing.
    int SelectDecodeNo(int number, int force);
    // The remote setting of the decode index 0-7 holds '0' or '2'.
    bool IsRemoteDecode(int index);

    bool IsSingleTone() const { return singleTone_.IsChecked() != 0; }
    std::string FrameText(int frame) const;
    int TranspondValue() { return decodeTranspond_.GetChoiceValue(); }
    DecodeNo& Number() { return decodeNo_; }
    DecodeCheck& SingleTone() { return singleTone_; }
    DecodeCodeFrame& Frame(int frame) { return *frames_[static_cast<std::size_t>(frame)]; }

private:
    DecodeNo decodeNo_;
    DecodeCheck singleTone_;
    FivetoneStatic decodeCodeGroup_;
    DecodeCodeFrame decodeCodeFrame1_;
    DecodeCodeFrame decodeCodeFrame2_;
    DecodeCodeFrame decodeCodeFrame3_;
    DecodeCombo decodeDisplay_;
    DecodeTextSetting decodeText_;
    FivetoneStatic decodeAlertToneGroup_;
    DecodeAlertTone alertToneIndividual_;
    DecodeAlertTone alertToneGroup_;
    DecodeCombo decodeMonitor_;
    DecodeCombo decodeLed_;
    DecodeTranspond decodeTranspond_;
    DecodeCombo decodeScan_;
    DecodeCombo decodeEmergency_;
    DecodeCombo decodeRemote_;
    DecodeCheck storeQueue_;
    DecodeCheck decodeHornAlert_;
    DecodeCheck decodeTransfer_;
    DecodeCheck decodeVibrator_;
    std::array<DecodeCodeFrame*, DecodeCodeFrame::kFrames> frames_;
};

}  // namespace Transceiver::Fivetone
