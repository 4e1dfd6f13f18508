/*
 * Shows the first transmit code on loading and, after a new selection, saves it and reloads the
 * owner's settings.
 */
#include "fivetone/DecodeTranspond.h"

#include "fivetone/ControlEvent.h"
#include "fivetone/MemoryObserver.h"

namespace Transceiver::Fivetone {

void DecodeTranspond::LoadFromMemory() {
    SetRawText(Choices().empty() ? std::string() : Choices().front().text);
}

void DecodeTranspond::OnControlEvent(int event) {
    TXCode::OnControlEvent(event);
    if (event == kSelChange) {
        // The save comes before UpdateAll, as the reload would otherwise run first.
        Exchange(kExchangeSave);
        if (GetOwner() != nullptr) {
            GetOwner()->UpdateAll(kExchangeLoad);
        }
    }
}

}  // namespace Transceiver::Fivetone
