#pragma once

#include <string>

#include "fivetone/TransceiverProperty.h"

namespace Transceiver {

// A setting shown as a check box. Its kept text is the language's "on" text for a ticked box
// and its "off" text for a clear one.
class CTransceiverPropertyWithCheck : public CTransceiverProperty {
public:
    static constexpr int kCheckedText = 10029013;
    static constexpr int kUncheckedText = 10029014;

    using CTransceiverProperty::CTransceiverProperty;

    // Widens the label to its text.
    int AttachControl(CFormTransceiverView* view) override;
    int ClearBoundVariable() override;
    int Exchange(int save) override;
    // A click saves.
    void OnControlEvent(int event) override;
    void FillChoices() override { ClearChoices(); }

    virtual void SetBoundVariable(int* variable) { bound_ = variable; }
    virtual int* GetBoundVariable() const { return bound_; }

    static std::string CheckStateText(int state);
    static std::string InvertedCheckStateText(int flag);
    static int IsCheckedText(const std::string& text);
    static int IsUncheckedText(const std::string& text) { return IsCheckedText(text) == 0 ? 1 : 0; }
    int IsChecked() const { return IsCheckedText(GetRawText()); }

private:
    int* bound_ = nullptr;
};

}  // namespace Transceiver
