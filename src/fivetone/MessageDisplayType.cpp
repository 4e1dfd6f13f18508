/*
 * Lets the user choose between two ways of showing a message and keeps the choice as one bit of
 * the message options byte in the 5-tone parameter block. Load and store both fetch that byte
 * afresh through one helper and go through the choice texts, so the choices must be filled before
 * either runs.
 */
#include "fivetone/MessageDisplayType.h"

#include "core/Language.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"

namespace Transceiver::Fivetone {

namespace {

namespace layout = fivetone_layout;

std::span<std::uint8_t> OptionsByte() {
    return layout::RecordOf(CMemory::Instance().Sections().FivetoneParameterBlock, layout::kMessageOptions, 1);
}

}  // namespace

MessageDisplayType::MessageDisplayType() : CTransceiverPropertyWithShareComboBox(2160, 2159) {
    SetHelpTopic(0x48101);
}

void MessageDisplayType::SetCaption() { SetLabelString(Text(10111006)); }

void MessageDisplayType::FillChoices() {
    ClearChoices();
    AddChoice(0, Text(10071018));
    AddChoice(1, Text(10111503));
}

// Shifts the bit down to get choice 0 or 1: for bit number 1, a byte of 0x02 gives 1. Without an
// options byte the shown text stays as it was.
void MessageDisplayType::LoadFromMemory() {
    const std::span<std::uint8_t> byte = OptionsByte();
    if (!byte.empty()) {
        std::string text;
        GetChoiceText((byte[0] >> layout::kMessageDisplayTypeBit) & 1U, text);
        SetRawText(text);
    }
}

// Answers 0 and writes nothing when the options byte is absent.
int MessageDisplayType::StoreToMemory() {
    const std::span<std::uint8_t> byte = OptionsByte();
    if (byte.empty()) {
        return 0;
    }
    int value = 0;
    FindChoiceValue(GetRawText(), value);
    layout::WriteBit(byte[0], layout::kMessageDisplayTypeBit, value != 0);
    return 1;
}

}  // namespace Transceiver::Fivetone
