#pragma once

#include <cstdint>
#include <string>

#include "fivetone/Range.h"
#include "fivetone/TransceiverPropertyText.h"

namespace Transceiver {

// A numeric text setting with a spin control. Its value steps within a range with wrap-around;
// its choices (an OFF, letters after the numbers) are positions the spin passes through too.
// Typed numbers are rounded down to the step and clamped into the range.
class CTransceiverPropertyWithSpinEdit : public CTransceiverPropertyText {
public:
    using Value = std::uint32_t;

    CTransceiverPropertyWithSpinEdit(int controlId, int labelId, int spinId);

    int Validate(const std::string& text) override;
    // The text setting's, and the spin control reports up and down only.
    int AttachControl(CFormTransceiverView* view) override;
    int Exchange(int save) override { return CTransceiverPropertyText::Exchange(save); }
    void OnControlEvent(int event) override;
    void ShowControls(CFormTransceiverView* view, bool show) override;
    void EnableByRule(CFormTransceiverView* view) override;

    virtual void SetSpinId(int id) { spinId_ = id; }
    virtual int GetSpinId() const { return spinId_; }
    // One step up or down from the range's current value, through the choices; the new text is
    // kept and stored.
    virtual void Step(bool up);
    virtual std::string FormatValue(Value value) const;
    virtual Value ParseValue(const std::string& text) const;
    // Brings the bound text to a valid value of the range (or a choice), keeps and stores it,
    // and loads it back into the bound variable.
    virtual int SyncFromBoundText();
    virtual Value GetValue() const;
    virtual int SetRange(Value minimum, Value maximum, Value step);

    bool ParseChoiceOrNumber(const std::string& text, Value& value) const;
    Value ClampToRange(Value value) const;
    const util::Range<Value>& GetRange() const { return range_; }

private:
    // The index of the choice at that position; the number of choices when none.
    std::size_t ChoiceAt(Value position) const;
    bool InRange(Value value) const { return value >= range_.min && value <= range_.max; }
    void StepUp();
    void StepDown();
    void TakeChoice(std::size_t index);
    void TakeValue(Value value);

    util::Range<Value> range_;
    int spinId_;
};

}  // namespace Transceiver
