/*
 * Passes a control's events to its attached settings in the order of attachment.
 */
#include "fivetone/PropertyObserver.h"

#include <algorithm>

#include "fivetone/TransceiverProperty.h"

namespace Transceiver {

void CPropertyObserver::Detach(CTransceiverProperty* property) {
    const auto found = std::find(properties_.begin(), properties_.end(), property);
    if (found != properties_.end()) {
        properties_.erase(found);
    }
}

void CPropertyObserver::Notify(int event) {
    // Walks a copy, since a handler that attaches or detaches would invalidate the live list's
    // iterators. A setting detached meanwhile is still told, so it must outlive the round.
    const std::vector<CTransceiverProperty*> attached = properties_;
    for (CTransceiverProperty* property : attached) {
        property->OnControlEvent(event);
    }
}

}  // namespace Transceiver
