#pragma once

#include "fivetone/TransceiverPropertyText.h"

namespace Transceiver {

// A text setting chosen in a combo box whose entries are its choices. Besides the text, the
// screen binds the combo box's selection (the index variable).
class CTransceiverPropertyWithComboBox : public CTransceiverPropertyText {
public:
    using CTransceiverPropertyText::CTransceiverPropertyText;

    int AttachControl(CFormTransceiverView* view) override;
    int ClearBoundVariable() override;
    // A save takes the chosen entry; a selection outside the choices (none chosen) stores
    // nothing. A load selects the entry of the kept text, or none when no choice has it.
    int Exchange(int save) override;
    // Leaving the combo box saves it.
    void OnControlEvent(int event) override;

    // Fills the combo box with the choices (each keeping its value), then loads.
    virtual int FillComboBox(CFormTransceiverView* view);
    virtual void SetIndexVariable(int* variable) { index_ = variable; }
    virtual int* GetIndexVariable() const { return index_; }

    // The index of the choice of the kept text; 0 when none.
    int GetSelectedIndex() const;
    int SelectValue(int value);

private:
    int* index_ = nullptr;
};

}  // namespace Transceiver
