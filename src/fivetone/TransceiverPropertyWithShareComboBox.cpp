/*
 * Saves the shared combo box when it loses focus, then hands the setting back to its edit and ends
 * the sharing.
 */
#include "fivetone/TransceiverPropertyWithShareComboBox.h"

#include "fivetone/ControlEvent.h"
#include "fivetone/FormTransceiverView.h"

namespace Transceiver {

int CTransceiverPropertyWithShareComboBox::ClearBoundVariable() {
    CTransceiverPropertyWithComboBox::ClearBoundVariable();
    editId_ = 0;
    return 1;
}

void CTransceiverPropertyWithShareComboBox::OnControlEvent(int event) {
    // The save comes first, while the control id is still the combo box's.
    CTransceiverPropertyWithComboBox::OnControlEvent(event);
    if (event == kKillFocus && editId_ != 0) {
        SetControlId(editId_);
        if (CFormTransceiverView* view = GetView()) {
            view->EndShareCombo();
        }
    }
}

}  // namespace Transceiver
