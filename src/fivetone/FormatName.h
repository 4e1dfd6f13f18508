#pragma once

#include "fivetone/OwnerFormatList.h"
#include "fivetone/TransceiverPropertyWithComboBox.h"

namespace Transceiver::Fivetone {

class CMemoryFormat;

// The format-name combo box: the defined formats of the current list by name. Choosing one
// shows it, after asking whether the editor's changes may go.
class FormatName : public CTransceiverPropertyWithComboBox, public OwnerFormatList {
public:
    static constexpr int kControl = 2206;
    static constexpr int kLabel = 2207;
    static constexpr int kHelpTopic = 0x4B001;
    static constexpr int kCaption = 10150068;

    FormatName();

    void SetCaption() override;
    void FillChoices() override;
    bool IsEnabled() override;
    void OnControlEvent(int event) override;

private:
    CMemoryFormat* Formats() const;

    int busy_ = 0;
};

}  // namespace Transceiver::Fivetone
