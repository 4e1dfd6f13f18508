/*
 * Labels a check box from a caption number and, if asked to at construction, makes the owner
 * reload its settings after a click.
 */
#include "fivetone/DecodeCheck.h"

#include "core/Language.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/MemoryObserver.h"

namespace Transceiver::Fivetone {

DecodeCheck::DecodeCheck(int controlId, int caption, DecodeRule rule, bool updatesAll)
    : CTransceiverPropertyWithCheck(controlId, controlId), DecodeSetting(rule), caption_(caption),
      updatesAll_(updatesAll) {}

void DecodeCheck::SetCaption() {
    // Caption 0 leaves the label as the screen set it.
    if (caption_ != 0) {
        SetLabelString(Text(caption_));
    }
}

void DecodeCheck::OnControlEvent(int event) {
    // The base class handles the click before the owner reloads.
    CTransceiverPropertyWithCheck::OnControlEvent(event);
    if (updatesAll_ && event == kClicked && GetOwner() != nullptr) {
        GetOwner()->UpdateAll(kExchangeLoad);
    }
}

}  // namespace Transceiver::Fivetone
