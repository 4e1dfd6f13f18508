/*
 * Keeps one setting's text and moves it between the memory image, the list of choices and the
 * view's controls. Writing validates, keeps and stores; reading loads again first, so GetText
 * follows the memory rather than the last text set. The load and store hooks do nothing until a
 * subclass overrides them. The owner must be set before BindView, and GetViewItem needs the view
 * found there.
 */
#include "fivetone/TransceiverProperty.h"

#include <algorithm>
#include <cstdlib>

#include "fivetone/FormTransceiverView.h"
#include "fivetone/MemoryObserver.h"

namespace Transceiver {

CTransceiverProperty::CTransceiverProperty(int controlId, int labelId)
    : controlId_(controlId), labelId_(labelId) {}

int CTransceiverProperty::SetValue(int value) {
    return SetText(std::to_string(value));
}

int CTransceiverProperty::SetText(const std::string& text) {
    if (Validate(text) == 0) {
        return 0;
    }
    // The text is kept before it is stored, so a 0 from a failed store leaves the new text in
    // place, unlike a 0 from validation.
    text_ = text;
    return StoreToMemory();
}

std::string CTransceiverProperty::GetText() {
    LoadFromMemory();
    if (Validate(text_) == 0) {
        text_.clear();
    }
    return text_;
}

int CTransceiverProperty::Validate(const std::string& /*text*/) {
    return 1;
}

int CTransceiverProperty::SetControlId(int id) {
    controlId_ = id;
    return controlId_;
}

int CTransceiverProperty::AttachControl(CFormTransceiverView* /*view*/) {
    return 1;
}

int CTransceiverProperty::BindView() {
    view_ = owner_ != nullptr ? owner_->GetView() : nullptr;
    return 1;
}

void CTransceiverProperty::Refresh() {
    FillChoices();
    SetCaption();
    LoadFromMemory();
}

void CTransceiverProperty::EnableControl(bool enable) {
    if (QWidget* control = GetViewItem(controlId_)) {
        control->setEnabled(enable);
    }
}

void CTransceiverProperty::ShowControls(CFormTransceiverView* view, bool show) {
    if (view == nullptr) {
        return;
    }
    const bool shown = show && IsVisible();
    view->ShowItem(labelId_, shown);
    view->ShowItem(controlId_, shown);
}

void CTransceiverProperty::SetLabelText(CFormTransceiverView* view) {
    // A label id of 0 means that the setting has no label item.
    if (view != nullptr && labelId_ != 0) {
        view->SetItemText(labelId_, labelText_);
    }
}

void CTransceiverProperty::EnableByRule(CFormTransceiverView* view) {
    if (view != nullptr) {
        view->EnableItem(controlId_, IsEnabled());
    }
}

void CTransceiverProperty::Initialize() {
    FillChoices();
    SetCaption();
    // The initial text goes in before the load, so it stays when the load sets nothing.
    text_ = initialText_;
    LoadFromMemory();
}

void CTransceiverProperty::NotifyOwner(int direction) {
    if (owner_ != nullptr) {
        owner_->OnValueChanged(direction);
    }
}

void CTransceiverProperty::AddChoice(int value, const std::string& text, int emptyText) {
    // The spin position is the value as unsigned, so -1 becomes 4294967295 where unsigned has 32
    // bits.
    choices_.push_back(Choice{value, static_cast<unsigned>(value), emptyText, text});
}

int CTransceiverProperty::GetChoiceText(int value, std::string& out) const {
    const auto found = std::find_if(choices_.begin(), choices_.end(),
                                    [value](const Choice& choice) { return choice.value == value; });
    if (found == choices_.end()) {
        return 0;
    }
    out = found->text;
    return 1;
}

int CTransceiverProperty::FindChoiceValue(const std::string& text, int& out) const {
    const int index = FindChoiceIndex(text);
    if (index == static_cast<int>(choices_.size())) {
        return 0;
    }
    out = choices_[static_cast<std::size_t>(index)].value;
    return 1;
}

// The size of the list means not found: with 3 choices the valid indexes are 0 to 2 and a miss
// gives 3.
int CTransceiverProperty::FindChoiceIndex(const std::string& text) const {
    const auto found = std::find_if(choices_.begin(), choices_.end(),
                                    [&text](const Choice& choice) { return choice.text == text; });
    return static_cast<int>(found - choices_.begin());
}

int CTransceiverProperty::GetChoiceValue() {
    int value = -1;
    FindChoiceValue(GetText(), value);
    return value;
}

std::string CTransceiverProperty::ChoiceTextOrNumber(int value) const {
    std::string text;
    if (GetChoiceText(value, text) == 0) {
        text = std::to_string(value);
    }
    return text;
}

// Reads the kept text without loading, unlike GetChoiceValue. With no matching choice, 12abc gives
// 12 and a text that starts with no number gives 0.
int CTransceiverProperty::ChoiceValueOrNumber() const {
    int value = 0;
    if (FindChoiceValue(text_, value) == 0) {
        value = std::atoi(text_.c_str());
    }
    return value;
}

QWidget* CTransceiverProperty::GetViewItem(int id) const {
    return view_ != nullptr ? view_->GetDlgItem(id) : nullptr;
}

}  // namespace Transceiver
