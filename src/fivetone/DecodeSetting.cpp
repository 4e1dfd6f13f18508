/*
 * Decides whether a decode setting may take input, from its rule, its decode number and the
 * configuration that owns it. RuleHolds finds the configuration through the setting's owner, then
 * combines single tone, remote decode, the radio type and the option board as the rule asks.
 */
#include "fivetone/DecodeSetting.h"

#include "fivetone/MemoryDecodeConfiguration.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "model/RadioModel.h"

namespace Transceiver::Fivetone {

namespace {

// The vibrator needs this option board (byte 8 of the extended-function block).
constexpr std::size_t kOptionBoardByte = 8;
constexpr std::uint8_t kVibratorBoard = 0x32;

bool HasVibratorBoard() {
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().ExtFunctionBlock;
    // The size test comes first, so a block too short to hold byte 8 counts as having no board.
    return block.size() > kOptionBoardByte && block[kOptionBoardByte] == kVibratorBoard;
}

}  // namespace

CMemoryDecodeConfiguration* DecodeSetting::Configuration(const CTransceiverProperty& self) {
    return dynamic_cast<CMemoryDecodeConfiguration*>(self.GetOwner());
}

bool DecodeSetting::RuleHolds(CTransceiverProperty& self) const {
    CMemoryDecodeConfiguration* configuration = Configuration(self);
    // A setting whose owner is absent or of another type is not restricted.
    if (configuration == nullptr) {
        return true;
    }
    const int index = GetDecodeIndex();
    const bool singleTone = configuration->IsSingleTone();
    // As a lambda, the remote state is looked up just for the rules that use it.
    const auto remote = [configuration, index] { return configuration->IsRemoteDecode(index); };
    const int radioType = CRadioModel::Instance().GetRadioType();
    switch (rule_) {
        case DecodeRule::kAlways:
            return true;
        case DecodeRule::kNotSingleTone:
            return !singleTone;
        case DecodeRule::kNotRemoteNotSingle:
            return !remote() && !singleTone;
        case DecodeRule::kNotRemote:
            return !remote();
        case DecodeRule::kRemote: {
            const int value = self.GetChoiceValue();
            // The remote setting is refused just when its own value is no format or '1' while the
            // decode is remote; with another value it stays enabled.
            return !((value == fivetone_layout::kNoFormat || value == '1') && remote());
        }
        case DecodeRule::kHornAlert:
            return radioType != CRadioModel::kMobileRadio && !remote();
        case DecodeRule::kTransfer:
            return radioType != CRadioModel::kMobileRadio && !remote() &&
                   configuration->TranspondValue() != fivetone_layout::kNoFormat;
        case DecodeRule::kVibrator:
            return radioType != CRadioModel::kPortableRadio && !remote() && HasVibratorBoard();
    }
    return true;
}

}  // namespace Transceiver::Fivetone
