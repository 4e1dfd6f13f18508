/*
 * Connects a grid's cell setting to the control that edits it, or disconnects it. The control is
 * reached through the setting's owner and that owner's view, so nothing happens while either is
 * absent.
 */
#include "fivetone/OwnerGrid.h"

#include "fivetone/FormTransceiverView.h"
#include "fivetone/MemoryObserver.h"
#include "fivetone/PropertyObserver.h"
#include "fivetone/TransceiverPropertyWithSpinEdit.h"

namespace Transceiver {

namespace {

void AttachTo(QWidget* control, CTransceiverProperty& property, int attach) {
    // A missing control and one that is no property observer both end as null here.
    auto* observer = dynamic_cast<CPropertyObserver*>(control);
    if (observer == nullptr) {
        return;
    }
    attach != 0 ? observer->Attach(&property) : observer->Detach(&property);
}

}  // namespace

void OwnerGrid::AttachEditor(int attach) {
    const CMemoryObserver* owner = property_.GetOwner();
    CFormTransceiverView* view = owner != nullptr ? owner->GetView() : nullptr;
    if (view == nullptr) {
        return;
    }
    AttachTo(view->GetDlgItem(property_.GetControlId()), property_, attach);
    // A spin edit consists of two controls, and both must be attached for typing and spinning to
    // reach the same setting.
    if (auto* spinEdit = dynamic_cast<CTransceiverPropertyWithSpinEdit*>(&property_)) {
        AttachTo(view->GetDlgItem(spinEdit->GetSpinId()), property_, attach);
    }
}

}  // namespace Transceiver
