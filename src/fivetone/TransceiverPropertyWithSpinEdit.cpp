/*
 * Keeps a number that is typed or stepped, where some positions are named by choices. Text is
 * parsed to a position, fitted to the range and formatted back, and the range's current value is
 * the point each step starts from. Leaving the edit saves and then syncs, which replaces the bound
 * text with its corrected form. A spin event saves, syncs so that the step starts from what was
 * typed, steps, and loads the result.
 */
#include "fivetone/TransceiverPropertyWithSpinEdit.h"

#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

#include "fivetone/ControlEvent.h"
#include "fivetone/EditTransceiver.h"
#include "fivetone/FormTransceiverView.h"
#include "fivetone/SpinTransceiver.h"

namespace Transceiver {

namespace {

// The leading integer of the text, as the C library reads it, taken as unsigned.
CTransceiverPropertyWithSpinEdit::Value LeadingNumber(const std::string& text) {
    // Text with no leading number gives 0, and "-1" wraps to 4294967295.
    return static_cast<CTransceiverPropertyWithSpinEdit::Value>(std::atoi(text.c_str()));
}

}  // namespace

CTransceiverPropertyWithSpinEdit::CTransceiverPropertyWithSpinEdit(int controlId, int labelId,
                                                                   int spinId)
    : CTransceiverPropertyText(controlId, labelId), spinId_(spinId) {}

std::size_t CTransceiverPropertyWithSpinEdit::ChoiceAt(Value position) const {
    const auto& choices = Choices();
    const auto found = std::find_if(choices.begin(), choices.end(), [position](const Choice& c) {
        return c.position == position;
    });
    return static_cast<std::size_t>(found - choices.begin());
}

std::string CTransceiverPropertyWithSpinEdit::FormatValue(Value value) const {
    // A choice's text wins over the digits even when its position lies in the range; a value that
    // is neither gives an empty text.
    if (const std::size_t index = ChoiceAt(value); index < Choices().size()) {
        return Choices()[index].text;
    }
    return InRange(value) ? std::to_string(value) : std::string();
}

bool CTransceiverPropertyWithSpinEdit::ParseChoiceOrNumber(const std::string& text,
                                                           Value& value) const {
    // Set before any lookup, so the caller gets the number even when the result is false.
    value = LeadingNumber(text);
    const auto& choices = Choices();
    if (text.empty()) {
        const auto empty = std::find_if(choices.begin(), choices.end(),
                                        [](const Choice& c) { return c.emptyText != 0; });
        if (empty != choices.end()) {
            value = empty->position;
            return true;
        }
    }
    // A text that begins a choice selects it, and the shortest such choice wins, the first on a
    // tie: "O" takes "ON" over "OFF". An empty text that no choice claims begins them all, so it
    // takes the shortest. Only when no choice matches does the number count.
    const Choice* shortest = nullptr;
    for (const Choice& choice : choices) {
        const bool startsWithInput = choice.text.compare(0, text.size(), text) == 0;
        if (startsWithInput && (shortest == nullptr || choice.text.size() < shortest->text.size())) {
            shortest = &choice;
        }
    }
    if (shortest != nullptr) {
        value = shortest->position;
        return true;
    }
    return ChoiceAt(value) < choices.size();
}

CTransceiverPropertyWithSpinEdit::Value CTransceiverPropertyWithSpinEdit::ClampToRange(
    Value value) const {
    // Rounds down from zero, not from the minimum: with a step of 5 and a range of 3 to 100, 13
    // becomes 10, and 4 becomes 0 and then 3. A step of 0 would divide by zero.
    if (range_.step != 0) {
        value -= value % range_.step;
    }
    // std::clamp needs its bounds in order, so a maximum below the minimum counts as the minimum.
    return std::clamp(value, range_.min, std::max(range_.min, range_.max));
}

CTransceiverPropertyWithSpinEdit::Value CTransceiverPropertyWithSpinEdit::ParseValue(
    const std::string& text) const {
    Value value = 0;
    ParseChoiceOrNumber(text, value);
    return ClampToRange(value);
}

CTransceiverPropertyWithSpinEdit::Value CTransceiverPropertyWithSpinEdit::GetValue() const {
    Value value = 0;
    // Not clamped, unlike ParseValue, so a choice outside the range keeps its position.
    ParseChoiceOrNumber(GetRawText(), value);
    return value;
}

int CTransceiverPropertyWithSpinEdit::Validate(const std::string& text) {
    const auto& choices = Choices();
    const bool emptyChoice =
        std::any_of(choices.begin(), choices.end(), [](const Choice& c) { return c.emptyText; });
    if (text.empty() && emptyChoice) {
        return 1;
    }
    if (FindChoiceIndex(text) < static_cast<int>(choices.size())) {
        return 1;
    }
    const Value number = LeadingNumber(text);
    // The step is not checked here: a number between steps is valid and gets rounded by the sync.
    return ChoiceAt(number) < choices.size() || InRange(number) ? 1 : 0;
}

int CTransceiverPropertyWithSpinEdit::SyncFromBoundText() {
    const std::string* bound = GetBoundVariable();
    if (bound == nullptr) {
        return 0;
    }
    const std::string text = *bound;
    Value value = 0;
    // A valid choice keeps its position even outside the range, while other input is fitted: with
    // no matching choice, a step of 5 and a range of 0 to 100, "13" is stored as "10" and "250" as
    // "100".
    if (Validate(text) != 0) {
        if (!ParseChoiceOrNumber(text, value)) {
            value = ClampToRange(LeadingNumber(text));
        }
    } else {
        value = ParseValue(text);
    }
    range_.value = value;
    SetText(FormatValue(value));
    return Exchange(kExchangeLoad);
}

int CTransceiverPropertyWithSpinEdit::SetRange(Value minimum, Value maximum, Value step) {
    range_.min = minimum;
    range_.max = maximum;
    range_.step = step;
    // The current text is refitted at once; with nothing bound, only the limits change.
    return SyncFromBoundText();
}

void CTransceiverPropertyWithSpinEdit::TakeChoice(std::size_t index) {
    const Choice& choice = Choices()[index];
    range_.value = choice.position;
    SetText(choice.text);
}

void CTransceiverPropertyWithSpinEdit::TakeValue(Value value) {
    range_.value = value;
    SetText(FormatValue(value));
}

void CTransceiverPropertyWithSpinEdit::StepUp() {
    const auto& choices = Choices();
    const Value value = range_.value;
    // Choices are walked in list order, and the numbers lie beyond both ends of the list. With a
    // range of 1 to 3 and a single choice OFF at 0, stepping up goes 3, OFF, 1.
    if (const std::size_t index = ChoiceAt(value); index < choices.size()) {
        if (index + 1 < choices.size()) {
            TakeChoice(index + 1);
        } else if (InRange(value) && value == range_.min) {
            // The last choice already occupies the minimum, so going there would show the same
            // choice again.
            range_.Increment();
            TakeValue(range_.value);
        } else {
            TakeValue(range_.min);
        }
    } else if (value < range_.max) {
        range_.Increment();
        TakeValue(range_.value);
    } else if (!choices.empty() && value == range_.max) {
        TakeChoice(0);
    } else {
        TakeValue(range_.min);
    }
}

void CTransceiverPropertyWithSpinEdit::StepDown() {
    const auto& choices = Choices();
    const Value value = range_.value;
    // The mirror of StepUp: in the same example, stepping down goes 1, OFF, 3.
    if (const std::size_t index = ChoiceAt(value); index < choices.size()) {
        if (index > 0) {
            TakeChoice(index - 1);
        } else if (InRange(value) && value == range_.max) {
            range_.Decrement();
            TakeValue(range_.value);
        } else {
            TakeValue(range_.max);
        }
    } else if (value > range_.min) {
        range_.Decrement();
        TakeValue(range_.value);
    } else if (!choices.empty() && value == range_.min) {
        TakeChoice(choices.size() - 1);
    } else {
        TakeValue(range_.max);
    }
}

void CTransceiverPropertyWithSpinEdit::Step(bool up) {
    up ? StepUp() : StepDown();
}

void CTransceiverPropertyWithSpinEdit::OnControlEvent(int event) {
    CTransceiverPropertyText::OnControlEvent(event);
    if (event == kKillFocus) {
        SyncFromBoundText();
        return;
    }
    if (event == kSpinUp || event == kSpinDown) {
        Exchange(kExchangeSave);
        SyncFromBoundText();
        Step(event == kSpinUp);
        Exchange(kExchangeLoad);
    }
    if (auto* edit = qobject_cast<CEditTransceiver*>(GetViewItem(GetControlId()))) {
        // Queued so that the text is selected after the current event is handled.
        QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
}

int CTransceiverPropertyWithSpinEdit::AttachControl(CFormTransceiverView* view) {
    CTransceiverPropertyText::AttachControl(view);
    if (auto* spin = view != nullptr ? view->GetItem<CSpinTransceiver>(spinId_) : nullptr) {
        spin->SetRange(0, 1);
    }
    return 1;
}

void CTransceiverPropertyWithSpinEdit::ShowControls(CFormTransceiverView* view, bool show) {
    CTransceiverPropertyText::ShowControls(view, show);
    if (view != nullptr) {
        view->ShowItem(spinId_, show && IsVisible());
    }
}

void CTransceiverPropertyWithSpinEdit::EnableByRule(CFormTransceiverView* view) {
    CTransceiverPropertyText::EnableByRule(view);
    if (view != nullptr) {
        view->EnableItem(spinId_, IsEnabled());
    }
}

}  // namespace Transceiver
