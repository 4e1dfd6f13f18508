/*
 * Carries one byte of the current parameter set to a row of eight check boxes and back, the same
 * mask in both directions. Without a set the boxes keep their state and storing answers 0.
 */
#include "fivetone/ParameterDigitMask.h"

#include "core/Language.h"

namespace Transceiver::Fivetone {

ParameterDigitMask::ParameterDigitMask(int firstBox, int caption, int helpTopic, std::size_t offset,
                                       bool ownsLabels)
    : CEightCheckBoxToContinueInterface(firstBox, firstBox), caption_(caption), offset_(offset) {
    SetHelpTopic(helpTopic);
    SetLabelBase(kDigitLabels);
    // The flag is inverted: labels the row owns are not fixed.
    SetLabelsFixed(ownsLabels ? 0 : 1);
}

void ParameterDigitMask::SetCaption() { SetLabelString(Text(caption_)); }

void ParameterDigitMask::LoadFromMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    if (!set.empty()) {
        SetMask(set[offset_]);
    }
}

int ParameterDigitMask::StoreToMemory() {
    const std::span<std::uint8_t> set = ParameterRecord();
    if (set.empty()) {
        return 0;
    }
    set[offset_] = GetMask();
    return 1;
}

}  // namespace Transceiver::Fivetone
