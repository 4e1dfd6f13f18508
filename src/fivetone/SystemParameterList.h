#pragma once

#include "fivetone/TransceiverPropertyWithComboBox.h"

class QComboBox;

namespace Transceiver::Fivetone {

// The chooser of the parameter set all other settings show: sets 1-16.
class SystemParameterList : public CTransceiverPropertyWithComboBox {
public:
    static constexpr int kControl = 2003;
    static constexpr int kLabel = 2069;
    static constexpr int kHelpTopic = 0x47001;

    SystemParameterList();

    void SetCaption() override;
    void FillChoices() override;
    void OnControlEvent(int event) override;

    using CTransceiverPropertyWithComboBox::FillComboBox;
    // Fills another combo box (the channel's 5-tone system) with the sixteen set names, each
    // with its set index; 0 without a combo box, and the box left empty, while the radio has
    // no 5-tone data.
    static int FillComboBox(QComboBox* combo);
};

}  // namespace Transceiver::Fivetone
