/*
 * Derives a control's caption, enabled state and help topic from values fixed at construction and
 * from the current list. The enabled state also depends on how many formats the owning
 * CMemoryFormat counts in that list, so it can change as formats come and go.
 */
#include "fivetone/FormatStaticSetting.h"

#include "core/Language.h"
#include "fivetone/MemoryFormat.h"
#include "model/FivetoneLayout.h"

namespace Transceiver::Fivetone {

FormatStaticSetting::FormatStaticSetting(int controlId, int labelId, int caption, Rule rule,
                                         int encodeTopic, int decodeTopic)
    : CTransceiverPropertyWithStatic(controlId, labelId), caption_(caption), rule_(rule),
      encodeTopic_(encodeTopic), decodeTopic_(decodeTopic) {}

CMemoryFormat* FormatStaticSetting::Formats() const {
    return dynamic_cast<CMemoryFormat*>(GetOwner());
}

void FormatStaticSetting::SetCaption() {
    if (caption_ != 0) {
        SetLabelString(Text(caption_));
    }
}

bool FormatStaticSetting::IsEnabled() {
    const CMemoryFormat* formats = Formats();
    // Without an owner the count is 0, which disables a kWithFormats setting but leaves a
    // kWithRoom one enabled.
    const int count = formats != nullptr ? formats->CountFormats(GetListIndex()) : 0;
    switch (rule_) {
        case Rule::kWithFormats:
            return count > 0;
        case Rule::kWithRoom:
            return count < fivetone_layout::kFormatCount;
        case Rule::kAlways:
            break;
    }
    return true;
}

int FormatStaticSetting::GetHelpTopic() {
    if (GetListIndex() == fivetone_layout::kEncodeList) {
        return encodeTopic_;
    }
    // A list that is neither encode nor decode gives topic 0.
    return GetListIndex() == fivetone_layout::kDecodeList ? decodeTopic_ : 0;
}

}  // namespace Transceiver::Fivetone
