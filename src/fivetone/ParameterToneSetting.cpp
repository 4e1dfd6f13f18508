#include "fivetone/ParameterToneSetting.h"

#include <cstdlib>

#include "core/Language.h"

namespace Transceiver::Fivetone {

ParameterToneSetting::ParameterToneSetting(int controlId, int labelId, int spinId, int caption,
                                           int helpTopic, std::size_t offset)
    : HexToneCode(controlId, labelId, spinId), caption_(caption), offset_(offset) {
    SetHelpTopic(helpTopic);
}

void ParameterToneSetting::SetCaption() { SetLabelString(Text(caption_)); }

void ParameterToneSetting::LoadFromMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    if (set.empty()) {
        return;
    }
    std::string text;
    if (GetChoiceText(set[offset_], text) == 0) {
        text = std::to_string(set[offset_]);
    }
    SetRawText(text);
}

int ParameterToneSetting::StoreToMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    if (set.empty()) {
        return 0;
    }
    int value = 0;
    if (FindChoiceValue(GetRawText(), value) == 0) {
        value = std::atoi(GetRawText().c_str());
    }
    set[offset_] = static_cast<std::uint8_t>(value);
    return 1;
}

}  // namespace Transceiver::Fivetone
