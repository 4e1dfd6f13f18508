#pragma once

#include "fivetone/TransceiverPropertyWithComboBox.h"

namespace Transceiver {

// A combo setting that the screen shows in an edit (a CEditShareComboBox) and edits in the
// view's one shared combo box laid over that edit. While the combo box is open the setting's
// control id is the combo box's and the edit id keeps the edit's.
class CTransceiverPropertyWithShareComboBox : public CTransceiverPropertyWithComboBox {
public:
    using CTransceiverPropertyWithComboBox::CTransceiverPropertyWithComboBox;

    int ClearBoundVariable() override;
    // Leaving the combo box saves it and closes it.
    void OnControlEvent(int event) override;

    virtual void SetEditId(int id) { editId_ = id; }
    virtual int GetEditId() const { return editId_; }

private:
    int editId_ = 0;
};

}  // namespace Transceiver
