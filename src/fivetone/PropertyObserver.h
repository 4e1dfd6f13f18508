#pragma once

#include <vector>

namespace Transceiver {

class CTransceiverProperty;

// The side of a setting control that knows the settings attached to it and tells them the
// control's events.
class CPropertyObserver {
public:
    CPropertyObserver() = default;
    virtual ~CPropertyObserver() = default;
    CPropertyObserver(const CPropertyObserver&) = delete;
    CPropertyObserver& operator=(const CPropertyObserver&) = delete;

    // A setting may be attached more than once.
    void Attach(CTransceiverProperty* property) { properties_.push_back(property); }
    // Removes its first attachment.
    void Detach(CTransceiverProperty* property);
    // Tells every attached setting; a handler may attach or detach settings meanwhile.
    void Notify(int event);
    const std::vector<CTransceiverProperty*>& Attached() const { return properties_; }

private:
    std::vector<CTransceiverProperty*> properties_;
};

}  // namespace Transceiver
