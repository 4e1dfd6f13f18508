/*
 * Links a tone code control to one byte of the current parameter set. Loading shows the byte as
 * its choice's text or as a number, and storing reads the text back the same way; without a set
 * neither changes anything.
 */
#include "fivetone/ParameterToneSetting.h"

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
    SetRawText(ChoiceTextOrNumber(set[offset_]));
}

int ParameterToneSetting::StoreToMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    if (set.empty()) {
        return 0;
    }
    // Exactly one byte is written, as the next one belongs to another field.
    set[offset_] = static_cast<std::uint8_t>(ChoiceValueOrNumber());
    return 1;
}

}  // namespace Transceiver::Fivetone
