/*
 * Keeps one set of settings and points it at one decode number at a time. SelectDecodeNo gives the
 * new index to the settings that derive from OwnerDecodeNo and then reloads the view. Numbers
 * count from 1 for callers and from 0 inside, so number 3 is index 2. IsRemoteDecode borrows the
 * index of two settings to answer a question and puts it back before returning.
 */
#include "fivetone/MemoryDecodeConfiguration.h"

#include "fivetone/ControlEvent.h"

namespace Transceiver::Fivetone {

namespace {
using Take = DecodeCombo::OnSelection;
}  // namespace

CMemoryDecodeConfiguration::CMemoryDecodeConfiguration()
    : singleTone_(2174, 10061007, DecodeRule::kAlways, true),
      decodeCodeGroup_(2176, 0),
      decodeCodeFrame1_(2195, 2175, 0),
      decodeCodeFrame2_(2158, 2177, 1),
      decodeCodeFrame3_(2159, 2178, 2),
      decodeDisplay_(2160, 2179, 0, DecodeRule::kNotRemoteNotSingle, Take::kTakeAndUpdateAll),
      decodeAlertToneGroup_(2181, 0),
      alertToneIndividual_(2163, 2182, 2162),
      alertToneGroup_(2165, 2183, 2164),
      decodeMonitor_(2166, 2184, 10150001, DecodeRule::kNotRemote, Take::kTake),
      decodeLed_(2167, 2185, 10062007, DecodeRule::kNotRemote, Take::kTake),
      decodeScan_(2169, 2187, 0, DecodeRule::kNotRemote, Take::kKeep),
      decodeEmergency_(2189, 2188, 0, DecodeRule::kNotRemote, Take::kTakeAndUpdateAll),
      decodeRemote_(2191, 2190, 0, DecodeRule::kRemote, Take::kTakeAndUpdateAll),
      storeQueue_(2192, 0, DecodeRule::kNotRemoteNotSingle),
      decodeHornAlert_(2193, 0, DecodeRule::kHornAlert),
      decodeTransfer_(2194, 0, DecodeRule::kTransfer),
      decodeVibrator_(2196, 10125003, DecodeRule::kVibrator),
      frames_{&decodeCodeFrame1_, &decodeCodeFrame2_, &decodeCodeFrame3_} {
    // The list and frames_ hold addresses of this object's own members, so the object must stay
    // where it was built. The order here becomes the index of each setting.
    for (CTransceiverProperty* setting : std::initializer_list<CTransceiverProperty*>{
             &decodeNo_, &singleTone_, &decodeCodeGroup_, &decodeCodeFrame1_, &decodeCodeFrame2_,
             &decodeCodeFrame3_, &decodeDisplay_, &decodeText_, &decodeAlertToneGroup_, &alertToneIndividual_,
             &alertToneGroup_, &decodeMonitor_, &decodeLed_, &decodeTranspond_, &decodeScan_,
             &decodeEmergency_, &decodeRemote_, &storeQueue_, &decodeHornAlert_, &decodeTransfer_,
             &decodeVibrator_}) {
        AddProperty(*setting);
    }
    RegisterProperties();
}

std::string CMemoryDecodeConfiguration::FrameText(int frame) const {
    return frame >= 0 && frame < DecodeCodeFrame::kFrames ? frames_[static_cast<std::size_t>(frame)]->GetRawText()
                                                           : std::string();
}

int CMemoryDecodeConfiguration::SelectDecodeNo(int number, int force) {
    if (number < static_cast<int>(DecodeNo::kFirst) || number > static_cast<int>(DecodeNo::kLast)) {
        return -1;
    }
    const int previous = static_cast<int>(decodeNo_.GetValue());
    if (force == 0 && number == previous) {
        return previous;
    }
    // The indexes move before UpdateAll, so that the load works on the new number. Without a view
    // UpdateAll returns at once, but the indexes have still changed.
    for (CTransceiverProperty* property : Properties()) {
        if (auto* owner = dynamic_cast<OwnerDecodeNo*>(property)) {
            owner->SetIndex(number - 1);
        }
    }
    decodeNo_.SetText(decodeNo_.FormatValue(static_cast<DecodeNo::Value>(number)));
    UpdateAll(kExchangeLoad);
    return previous;
}

bool CMemoryDecodeConfiguration::IsRemoteDecode(int index) {
    const int held = decodeRemote_.GetDecodeIndex();
    // The qualified name picks the decode index; the plain SetIndex of a property is its place in
    // the list, which must not change here.
    decodeRemote_.OwnerDecodeNo::SetIndex(index);
    decodeEmergency_.OwnerDecodeNo::SetIndex(index);
    const int value = decodeRemote_.GetChoiceValue();
    decodeRemote_.OwnerDecodeNo::SetIndex(held);
    decodeEmergency_.OwnerDecodeNo::SetIndex(held);
    // The value is compared with characters, so a choice value of 48 ('0') or 50 ('2') answers
    // true, while the numbers 0 and 2 do not.
    return value == '0' || value == '2';
}

}  // namespace Transceiver::Fivetone
