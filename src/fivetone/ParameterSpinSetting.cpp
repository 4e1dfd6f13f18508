/*
 * Shows a number of the current parameter set in a spin edit and writes it back, the kind deciding
 * the width and scale of the stored field. Loading and storing mirror each other: what one
 * multiplies, the other divides. Storing a frequency also rewrites two dividers derived from it,
 * and spinning a timer makes the owner reload its settings.
 */
#include "fivetone/ParameterSpinSetting.h"

#include "core/Language.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/MemoryObserver.h"
#include "platform/ByteOrder.h"
#include "ui/InputChar.h"

namespace Transceiver::Fivetone {

namespace {

constexpr int kOffText = 10029020;
constexpr int kOff = 0xFFFF;
constexpr int kReceiveGapUnit = 5;
constexpr int kFrequencyUnit = 10;
// The decoder's two dividers around the single-tone frequency, in single precision.
constexpr float kDividerClock = 110592000.0F;
constexpr float kLowerFactor = 0.975F;
constexpr float kUpperFactor = 1.025F;

}  // namespace

ParameterSpinSetting::ParameterSpinSetting(const Setup& setup)
    : CTransceiverPropertyWithSpinEdit(setup.control, setup.label, setup.spin), setup_(setup) {
    SetHelpTopic(setup.helpTopic);
    SetInputType(CInputChar::kTypeDigits);
    SetMaxLength(setup.digits);
    SetRange(setup.minimum, setup.maximum, setup.step);
    SetInitialText(std::to_string(setup.minimum));
}

void ParameterSpinSetting::SetCaption() { SetLabelString(Text(setup_.caption)); }

void ParameterSpinSetting::FillChoices() {
    ClearChoices();
    if (setup_.kind == Kind::kTimer) {
        // With this choice a timer of 0xFFFF shows as a word instead of 65535; the other kinds
        // have no choices and show plain numbers.
        AddChoice(kOff, Text(kOffText));
    }
}

void ParameterSpinSetting::LoadFromMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    if (set.empty()) {
        return;
    }
    int value = set[setup_.offset];
    switch (setup_.kind) {
        case Kind::kByte:
            break;
        case Kind::kReceiveGap:
            value *= kReceiveGapUnit;
            break;
        case Kind::kWord:
        case Kind::kTimer:
            value = byteorder::ReadLe16(set, setup_.offset);
            break;
        case Kind::kDstFrequency:
            // The division drops tenths: a stored 10005 shows 1000, and storing that writes 10000.
            value = byteorder::ReadLe16(set, setup_.offset) / kFrequencyUnit;
            break;
    }
    SetRawText(ChoiceTextOrNumber(value));
}

int ParameterSpinSetting::StoreToMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    if (set.empty()) {
        return 0;
    }
    const int value = ChoiceValueOrNumber();
    switch (setup_.kind) {
        case Kind::kByte:
            set[setup_.offset] = static_cast<std::uint8_t>(value);
            break;
        case Kind::kReceiveGap:
            // The remainder is lost: 103 is stored as 20 and loads again as 100.
            set[setup_.offset] = static_cast<std::uint8_t>(value / kReceiveGapUnit);
            break;
        case Kind::kWord:
        case Kind::kTimer:
            byteorder::WriteLe16(set, setup_.offset, static_cast<std::uint16_t>(value));
            break;
        case Kind::kDstFrequency: {
            // The field has 16 bits, so the setup's maximum must not exceed 6553.
            const auto field = static_cast<std::uint16_t>(value * kFrequencyUnit);
            byteorder::WriteLe16(set, setup_.offset, field);
            const float hzTimesTen = field;
            // For 1000 Hz the field is 10000, the lower divider 110592000 / 9750 = 11342 and the
            // upper 110592000 / 10250 = 10789, both cut to whole numbers. The lower divider fits
            // 16 bits from 174 Hz up, which bounds the setup's minimum.
            byteorder::WriteLe16(set, fivetone_layout::kDstLowerDivider,
                                 static_cast<std::uint16_t>(static_cast<int>(kDividerClock / (hzTimesTen * kLowerFactor))));
            byteorder::WriteLe16(set, fivetone_layout::kDstUpperDivider,
                                 static_cast<std::uint16_t>(static_cast<int>(kDividerClock / (hzTimesTen * kUpperFactor))));
            break;
        }
    }
    return 1;
}

void ParameterSpinSetting::OnControlEvent(int event) {
    // The base class handles the step first, so the reload comes after it.
    CTransceiverPropertyWithSpinEdit::OnControlEvent(event);
    // The auto-reset boxes follow the timer at once.
    if (setup_.kind == Kind::kTimer && (event == kSpinUp || event == kSpinDown) && GetOwner() != nullptr) {
        GetOwner()->UpdateAll(kExchangeLoad);
    }
}

}  // namespace Transceiver::Fivetone
