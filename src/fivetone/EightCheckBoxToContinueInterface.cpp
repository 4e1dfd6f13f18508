/*
 * Handles eight check boxes as one 8-bit setting in which a set bit means a clear box. The state
 * of each box is kept as text in boxTexts_, which GetMask and SetMask convert without touching
 * memory. GetBoxText and a loading Exchange call LoadFromMemory first, while SetBoxText and a
 * saving Exchange end with StoreToMemory.
 */
#include "fivetone/EightCheckBoxToContinueInterface.h"

#include <QApplication>

#include "fivetone/ControlEvent.h"
#include "fivetone/FormTransceiverView.h"

namespace Transceiver::Fivetone {

int CEightCheckBoxToContinueInterface::ClearBoundVariable() {
    CTransceiverPropertyWithCheck::ClearBoundVariable();
    variables_.fill(nullptr);
    return 1;
}

// Loading refreshes the texts before they are copied to the bound variables; saving gathers all
// boxes first and stores once. A box with no variable keeps its text, as does one whose new text
// Validate refuses.
int CEightCheckBoxToContinueInterface::Exchange(int save) {
    NotifyOwner(save);
    if (save == kExchangeLoad) {
        LoadFromMemory();
    }
    for (std::size_t box = 0; box < variables_.size(); ++box) {
        int* variable = variables_[box];
        if (variable == nullptr) {
            continue;
        }
        if (save != kExchangeLoad) {
            const std::string text = CheckStateText(*variable);
            if (Validate(text) != 0) {
                boxTexts_[box] = text;
            }
        } else {
            *variable = IsCheckedText(boxTexts_[box]);
        }
    }
    return save != kExchangeLoad ? StoreToMemory() : 0;
}

void CEightCheckBoxToContinueInterface::OnControlEvent(int event) {
    CTransceiverPropertyWithCheck::OnControlEvent(event);
    if (event == kSetFocus || event == kKillFocus) {
        ShowFocusMarker(event == kSetFocus);
    }
}

void CEightCheckBoxToContinueInterface::ShowControls(CFormTransceiverView* view, bool show) {
    CTransceiverPropertyWithCheck::ShowControls(view, show);
    if (view == nullptr) {
        return;
    }
    const bool shown = show && IsVisible();
    // Starts at 1 because box 0 carries the setting's own control id, which is left to the base
    // class call above.
    for (int box = 1; box < kBoxes; ++box) {
        view->ShowItem(GetControlId() + box, shown);
    }
    // A label base of 0 means there are no number labels to show.
    for (int box = 0; labelBase_ != 0 && box < kBoxes; ++box) {
        view->ShowItem(labelBase_ + box, shown);
    }
}

void CEightCheckBoxToContinueInterface::EnableByRule(CFormTransceiverView* view) {
    CTransceiverPropertyWithCheck::EnableByRule(view);
    for (int box = 1; view != nullptr && box < kBoxes; ++box) {
        view->EnableItem(GetControlId() + box, IsEnabled());
    }
}

// An out-of-range box or a refused text changes nothing, but the store still runs and its result
// is returned.
int CEightCheckBoxToContinueInterface::SetBoxText(const std::string& text, int box) {
    if (IsBox(box) && Validate(text) != 0) {
        boxTexts_[static_cast<std::size_t>(box)] = text;
    }
    return StoreToMemory();
}

std::string CEightCheckBoxToContinueInterface::GetBoxText(int box) {
    LoadFromMemory();
    return IsBox(box) ? boxTexts_[static_cast<std::size_t>(box)] : std::string();
}

void CEightCheckBoxToContinueInterface::SetBoxVariable(int* variable, int box) {
    if (IsBox(box)) {
        variables_[static_cast<std::size_t>(box)] = variable;
    }
}

int* CEightCheckBoxToContinueInterface::GetBoxVariable(int box) const {
    return IsBox(box) ? variables_[static_cast<std::size_t>(box)] : nullptr;
}

// Starts from all bits set and clears one per checked box: boxes 0 and 2 checked give 0xFA, none
// checked gives 0xFF.
std::uint8_t CEightCheckBoxToContinueInterface::GetMask() const {
    unsigned mask = 0xFF;
    for (std::size_t box = 0; box < boxTexts_.size(); ++box) {
        if (IsCheckedText(boxTexts_[box]) != 0) {
            mask &= ~(1U << box);
        }
    }
    return static_cast<std::uint8_t>(mask);
}

void CEightCheckBoxToContinueInterface::SetMask(std::uint8_t mask) {
    for (std::size_t box = 0; box < boxTexts_.size(); ++box) {
        boxTexts_[box] = InvertedCheckStateText(static_cast<int>((mask >> box) & 1U));
    }
}

void CEightCheckBoxToContinueInterface::ShowFocusMarker(bool on) {
    CFormTransceiverView* view = GetView();
    if (view == nullptr || labelBase_ == 0) {
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    for (int box = 0; box < kBoxes; ++box) {
        const int number = box + 1;
        // With the third box focused its label reads "[3]" and the others stay plain. When the
        // focus is lost, on is false and every label goes back to its bare number.
        const bool focused = on && focus != nullptr && view->GetDlgItem(GetControlId() + box) == focus;
        const std::string digits = std::to_string(number);
        view->SetItemText(labelBase_ + box,
                          focused ? std::string("[").append(digits).append("]") : digits);
    }
}

}  // namespace Transceiver::Fivetone
