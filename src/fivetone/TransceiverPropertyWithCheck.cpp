/*
 * Translates between an integer check state and one of two language texts. A save turns the bound
 * state into text, validates it and keeps it; a load turns the kept text back into 0 or 1.
 * Clicking the box saves.
 */
#include "fivetone/TransceiverPropertyWithCheck.h"

#include "fivetone/ControlEvent.h"
#include "fivetone/FormTransceiverView.h"
#include "ui/InitCtrl.h"
#include "core/Language.h"

namespace Transceiver {

int CTransceiverPropertyWithCheck::AttachControl(CFormTransceiverView* view) {
    if (view != nullptr && GetLabelId() != 0 && view->GetDlgItem(GetLabelId()) != nullptr) {
        CInitCtrl::Instance().FitControlToText(*view, GetLabelId(), 0);
    }
    return 1;
}

int CTransceiverPropertyWithCheck::ClearBoundVariable() {
    bound_ = nullptr;
    return 1;
}

int CTransceiverPropertyWithCheck::Exchange(int save) {
    NotifyOwner(save);
    if (bound_ == nullptr) {
        return 0;
    }
    if (save != kExchangeLoad) {
        // Any state but 0 gives the ticked text, so a bound 2 is kept as ticked and loads back as
        // 1.
        const std::string text = CheckStateText(*bound_);
        if (Validate(text) == 0) {
            return 0;
        }
        SetText(text);
        return 1;
    }
    *bound_ = IsCheckedText(GetText());
    return 1;
}

void CTransceiverPropertyWithCheck::OnControlEvent(int event) {
    if (event == kClicked) {
        Exchange(kExchangeSave);
    }
}

std::string CTransceiverPropertyWithCheck::CheckStateText(int state) {
    return Text(state != 0 ? kCheckedText : kUncheckedText);
}

std::string CTransceiverPropertyWithCheck::InvertedCheckStateText(int flag) {
    return CheckStateText(flag == 0 ? 1 : 0);
}

int CTransceiverPropertyWithCheck::IsCheckedText(const std::string& text) {
    // The match is exact: a text that differs from the ticked one counts as clear.
    return text == Text(kCheckedText) ? 1 : 0;
}

}  // namespace Transceiver
