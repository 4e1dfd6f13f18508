/*
 * Moves a text setting between its kept text and the string variable bound to the screen. A save
 * validates the bound string before keeping it, and a load copies the kept text out to it.
 * Attaching prepares the edit and then loads; leaving the edit saves.
 */
#include "fivetone/TransceiverPropertyText.h"

#include <vector>

#include "fivetone/ControlEvent.h"
#include "fivetone/EditTransceiver.h"
#include "fivetone/FormTransceiverView.h"
#include "ui/InputChar.h"

namespace Transceiver {

namespace {

bool TakesAllowedStrings(int inputType) {
    return inputType == CInputChar::kTypeAllowedLetter ||
           inputType == CInputChar::kTypeAllowedLetterOrDigits ||
           inputType == CEditTransceiver::kTypeAllowedInitials;
}

}  // namespace

int CTransceiverPropertyText::AttachControl(CFormTransceiverView* view) {
    auto* edit = view != nullptr ? view->GetItem<CEditTransceiver>(GetControlId()) : nullptr;
    if (edit != nullptr) {
        // Null stands for no font set; otherwise the pointer is to the font kept in this object.
        edit->Setup(inputType_, maxLength_, font_ ? &*font_ : nullptr);
        if (TakesAllowedStrings(inputType_)) {
            std::vector<std::string> texts;
            for (const Choice& choice : Choices()) {
                texts.push_back(choice.text);
            }
            edit->SetAllowedStrings(texts);
        }
    }
    Exchange(kExchangeLoad);
    return 1;
}

int CTransceiverPropertyText::ClearBoundVariable() {
    bound_ = nullptr;
    return 1;
}

int CTransceiverPropertyText::Exchange(int save) {
    NotifyOwner(save);
    if (bound_ == nullptr) {
        return 0;
    }
    if (save != kExchangeLoad) {
        const std::string candidate = *bound_;
        // A refused text returns before SetText, so the kept text stays.
        if (Validate(candidate) == 0) {
            return 0;
        }
        SetText(candidate);
        return 1;
    }
    *bound_ = GetText();
    // The second notice comes once the bound string holds the new text.
    NotifyOwner(kExchangeLoad);
    return 1;
}

void CTransceiverPropertyText::OnControlEvent(int event) {
    if (event == kKillFocus) {
        Exchange(kExchangeSave);
    }
}

}  // namespace Transceiver
