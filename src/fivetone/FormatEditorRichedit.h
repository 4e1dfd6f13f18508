#pragma once

#include "fivetone/OwnerFormatList.h"
#include "fivetone/TransceiverPropertyText.h"

namespace Transceiver::Fivetone {

// The format editor's text. The record changes only through the compiler; the text here is
// what the editor shows.
class FormatEditorRichedit : public CTransceiverPropertyText, public OwnerFormatList {
public:
    static constexpr int kControl = 2210;
    static constexpr int kLabel = 2209;
    static constexpr int kEncodeTopic = 0x4B006;
    static constexpr int kDecodeTopic = 0x4B007;
    static constexpr int kCaption = 10150069;

    FormatEditorRichedit() : CTransceiverPropertyText(kControl, kLabel) {}

    void SetCaption() override;
    void FillChoices() override {}
    bool IsEnabled() override;
    int GetHelpTopic() override;
};

}  // namespace Transceiver::Fivetone
