/*
 * Links a combo box to one byte, or one bit, of the current parameter set. Loading turns the
 * stored value into a choice's text and storing looks the shown text up again, so the choices must
 * be filled before either can match. Without a set neither does anything.
 */
#include "fivetone/ParameterComboSetting.h"

#include "core/Language.h"
#include "fivetone/MemorySystemParameter.h"

namespace Transceiver::Fivetone {

ParameterComboSetting::ParameterComboSetting(int controlId, int labelId, int caption, int helpTopic,
                                             std::size_t offset, std::vector<ChoiceText> choices, int bit)
    : CTransceiverPropertyWithShareComboBox(controlId, labelId), caption_(caption), offset_(offset),
      choiceTexts_(std::move(choices)), bit_(bit) {
    SetHelpTopic(helpTopic);
}

// Null without an owner or with an owner of another type, so callers must test the result.
CMemorySystemParameter* ParameterComboSetting::Parameters() const {
    return dynamic_cast<CMemorySystemParameter*>(GetOwner());
}

void ParameterComboSetting::SetCaption() { SetLabelString(Text(caption_)); }

void ParameterComboSetting::FillChoices() {
    ClearChoices();
    for (const ChoiceText& choice : choiceTexts_) {
        AddChoice(choice.value, Text(choice.text));
    }
}

void ParameterComboSetting::LoadFromMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    if (set.empty()) {
        return;
    }
    // For bit 3 a stored 0x0A gives (0x0A >> 3) & 1 = 1, so the choices of a bit setting use the
    // values 0 and 1.
    const int value = bit_ == kWholeByte ? set[offset_] : (set[offset_] >> bit_) & 1;
    std::string text;
    GetChoiceText(value, text);
    SetRawText(text);
}

int ParameterComboSetting::StoreToMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    int value = 0;
    if (set.empty() || FindChoiceValue(GetRawText(), value) == 0) {
        return 0;
    }
    if (bit_ == kWholeByte) {
        set[offset_] = static_cast<std::uint8_t>(value);
    } else {
        fivetone_layout::WriteBit(set[offset_], static_cast<unsigned>(bit_), value != 0);
    }
    return 1;
}

}  // namespace Transceiver::Fivetone
