#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fivetone/TransceiverPropertyWithCheck.h"

namespace Transceiver::Fivetone {

// One setting shown as eight check boxes in a row (control ids c..c+7) that make one 8-bit mask,
// with optional number labels under them (ids L..L+7). A set bit is a clear box. The label of
// the focused box shows its number in brackets.
class CEightCheckBoxToContinueInterface : public CTransceiverPropertyWithCheck {
public:
    static constexpr int kBoxes = 8;

    using CTransceiverPropertyWithCheck::CTransceiverPropertyWithCheck;

    int ClearBoundVariable() override;
    int Exchange(int save) override;
    void OnControlEvent(int event) override;
    void FillChoices() override { ClearChoices(); }
    void ShowControls(CFormTransceiverView* view, bool show) override;
    void EnableByRule(CFormTransceiverView* view) override;

    virtual void SetLabelBase(int labelBase) { labelBase_ = labelBase; }
    virtual int GetLabelBase() const { return labelBase_; }
    virtual int SetBoxText(const std::string& text, int box);
    virtual std::string GetBoxText(int box);
    virtual void SetBoxVariable(int* variable, int box);
    virtual int* GetBoxVariable(int box) const;
    virtual std::uint8_t GetMask() const;
    virtual void SetMask(std::uint8_t mask);

    void SetLabelsFixed(int fixed) { labelsFixed_ = fixed; }
    void ShowFocusMarker(bool on);

private:
    static bool IsBox(int box) { return box >= 0 && box < kBoxes; }

    int labelBase_ = 0;
    int labelsFixed_ = 0;
    std::array<int*, kBoxes> variables_{};
    std::array<std::string, kBoxes> boxTexts_;
};

}  // namespace Transceiver::Fivetone
