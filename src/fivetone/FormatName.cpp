/*
 * Fills a combo box with the formats defined in the current list and passes a selection on to the
 * owning CMemoryFormat. The owner is looked up by a dynamic cast at each use, so the methods that
 * need it also handle a null result. A new selection first has to pass the owner's question about
 * pending edits, and only then does it reach SelectFormat.
 */
#include "fivetone/FormatName.h"

#include "core/Language.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/MemoryFormat.h"
#include "model/FivetoneLayout.h"

namespace Transceiver::Fivetone {

FormatName::FormatName() : CTransceiverPropertyWithComboBox(kControl, kLabel) {
    SetHelpTopic(kHelpTopic);
}

CMemoryFormat* FormatName::Formats() const { return dynamic_cast<CMemoryFormat*>(GetOwner()); }

void FormatName::SetCaption() { SetLabelString(Text(kCaption)); }

void FormatName::FillChoices() {
    ClearChoices();
    const CMemoryFormat* formats = Formats();
    for (int format = 0; formats != nullptr && format < fivetone_layout::kFormatCount; ++format) {
        // The choice carries the format's index, not its row: with only formats 0 and 3 defined,
        // the second row stands for 3.
        if (formats->HasFormat(format, GetListIndex())) {
            AddChoice(format, formats->GetFormatName(format, GetListIndex()));
        }
    }
    if (Choices().empty()) {
        AddChoice(0, "");
    }
}

bool FormatName::IsEnabled() {
    const CMemoryFormat* formats = Formats();
    return formats != nullptr && formats->CountFormats(GetListIndex()) > 0;
}

void FormatName::OnControlEvent(int event) {
    CMemoryFormat* formats = Formats();
    if (busy_ != 0 || formats == nullptr) {
        return;
    }
    if (event == kSelChange) {
        // While busy_ is set, events raised by the question or by the reload return at once; it is
        // cleared before either way out.
        busy_ = 1;
        const int stay = formats->ConfirmDiscardEdits();
        if (stay == 1) {
            Exchange(kExchangeLoad);  // the combo box goes back to the format shown
        }
        busy_ = 0;
        if (stay == 1) {
            return;
        }
    }
    // Losing the focus must not select a format again while edits are pending.
    if (event == kKillFocus && formats->IsEdited()) {
        return;
    }
    CTransceiverPropertyWithComboBox::OnControlEvent(event);
    if (event != kSelChange && event != kKillFocus) {
        return;
    }
    if (event == kSelChange) {
        Exchange(kExchangeSave);
    }
    int format = 0;
    FindChoiceValue(GetRawText(), format);
    formats->SelectFormat(format, GetListIndex(), 0);
}

}  // namespace Transceiver::Fivetone
