/*
 * Runs the choice fields of the decode configuration: it labels them, shows the first choice on
 * loading and decides what follows a new selection.
 */
#include "fivetone/DecodeCombo.h"

#include "core/Language.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/MemoryObserver.h"

namespace Transceiver::Fivetone {

DecodeCombo::DecodeCombo(int controlId, int labelId, int caption, DecodeRule rule, OnSelection selection)
    : CTransceiverPropertyWithShareComboBox(controlId, labelId), DecodeSetting(rule), caption_(caption),
      selection_(selection) {}

void DecodeCombo::SetCaption() {
    if (caption_ != 0) {
        SetLabelString(Text(caption_));
    }
}

void DecodeCombo::LoadFromMemory() {
    // An empty list has no front element to read, so the text is blank then.
    SetRawText(Choices().empty() ? std::string() : Choices().front().text);
}

void DecodeCombo::OnControlEvent(int event) {
    CTransceiverPropertyWithShareComboBox::OnControlEvent(event);
    // kTake goes on to the save alone; kTakeAndUpdateAll also makes the owner reload its settings
    // after it.
    if (event != kSelChange || selection_ == OnSelection::kKeep) {
        return;
    }
    Exchange(kExchangeSave);
    if (selection_ == OnSelection::kTakeAndUpdateAll && GetOwner() != nullptr) {
        GetOwner()->UpdateAll(kExchangeLoad);
    }
}

}  // namespace Transceiver::Fivetone
