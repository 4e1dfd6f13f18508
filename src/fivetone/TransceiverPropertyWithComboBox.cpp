/*
 * Ties a text setting to a combo box through two bound variables, the text and the selected index.
 * A save keeps the text of the choice at the index; a load looks the kept text up among the
 * choices and sets the index, then the text. Attaching fills the list and loads again. Without an
 * index variable the exchange is the text setting's alone.
 */
#include "fivetone/TransceiverPropertyWithComboBox.h"

#include <QComboBox>

#include "fivetone/ControlEvent.h"
#include "fivetone/FormTransceiverView.h"
#include "platform/Cp932.h"

namespace Transceiver {

int CTransceiverPropertyWithComboBox::AttachControl(CFormTransceiverView* view) {
    CTransceiverPropertyText::AttachControl(view);
    FillComboBox(view);
    return 1;
}

int CTransceiverPropertyWithComboBox::FillComboBox(CFormTransceiverView* view) {
    auto* combo = view != nullptr ? view->GetItem<QComboBox>(GetControlId()) : nullptr;
    if (combo == nullptr) {
        return 0;
    }
    // Clearing first keeps a repeated fill from doubling the entries; it also drops the selection,
    // so the load must follow.
    combo->clear();
    for (const Choice& choice : Choices()) {
        combo->addItem(Cp932::ToUnicode(choice.text), choice.value);
    }
    return Exchange(kExchangeLoad);
}

int CTransceiverPropertyWithComboBox::ClearBoundVariable() {
    CTransceiverPropertyText::ClearBoundVariable();
    index_ = nullptr;
    return 1;
}

int CTransceiverPropertyWithComboBox::Exchange(int save) {
    if (index_ == nullptr) {
        CTransceiverPropertyText::Exchange(save);
        return 0;
    }
    if (save != kExchangeLoad) {
        NotifyOwner(save);
        const int index = *index_;
        // With three choices, 0 to 2 pass; -1 or 3 leaves the kept text alone.
        if (index < 0 || index >= static_cast<int>(Choices().size())) {
            return 0;
        }
        const std::string& text = Choices()[static_cast<std::size_t>(index)].text;
        if (Validate(text) == 0) {
            return 0;
        }
        SetText(text);
        return 1;
    }
    // The index variable may be shared with other settings (the shared combo box), so a kept
    // text that no choice has must leave no choice selected: the next save must not take the
    // choice someone else left there.
    const int index = FindChoiceIndex(GetText());
    const bool matched = index < static_cast<int>(Choices().size());
    *index_ = matched ? index : -1;
    // The index is set first because this call notifies the owner.
    CTransceiverPropertyText::Exchange(kExchangeLoad);
    return matched ? 1 : 0;
}

void CTransceiverPropertyWithComboBox::OnControlEvent(int event) {
    if (event == kKillFocus) {
        Exchange(kExchangeSave);
    }
}

int CTransceiverPropertyWithComboBox::GetSelectedIndex() const {
    const int index = FindChoiceIndex(GetRawText());
    return index < static_cast<int>(Choices().size()) ? index : 0;
}

int CTransceiverPropertyWithComboBox::SelectValue(int value) {
    std::string text;
    GetChoiceText(value, text);
    SetText(text);
    // The text is read back because only a text kept unchanged may move the index.
    if (GetRawText() != text || index_ == nullptr) {
        return 0;
    }
    *index_ = value;
    return 1;
}

}  // namespace Transceiver
