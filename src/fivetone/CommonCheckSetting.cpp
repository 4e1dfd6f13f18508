/*
 * Moves one inverted flag bit between the five-tone parameter block and a check box: loading
 * shifts the bit out and turns it into the box's text, storing sets it when that text reads as
 * unticked.
 */
#include "fivetone/CommonCheckSetting.h"

#include "core/Language.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"

namespace Transceiver::Fivetone {

CommonCheckSetting::CommonCheckSetting(int controlId, int caption, int helpTopic, std::size_t offset,
                                       unsigned bit)
    : CTransceiverPropertyWithCheck(controlId, controlId), caption_(caption), offset_(offset), bit_(bit) {
    SetHelpTopic(helpTopic);
}

void CommonCheckSetting::SetCaption() { SetLabelString(Text(caption_)); }

void CommonCheckSetting::LoadFromMemory() {
    const auto byte = fivetone_layout::RecordOf(CMemory::Instance().Sections().FivetoneParameterBlock, offset_, 1);
    if (!byte.empty()) {
        SetRawText(InvertedCheckStateText((byte[0] >> bit_) & 1U));
    }
}

int CommonCheckSetting::StoreToMemory() {
    const auto byte = fivetone_layout::RecordOf(CMemory::Instance().Sections().FivetoneParameterBlock, offset_, 1);
    // Without the parameter byte nothing is written, and 0 tells the caller so.
    if (byte.empty()) {
        return 0;
    }
    fivetone_layout::WriteBit(byte[0], bit_, IsUncheckedText(GetRawText()) != 0);
    return 1;
}

}  // namespace Transceiver::Fivetone
