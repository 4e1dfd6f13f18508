/*
 * Lets one byte of the current parameter set refer to a format, chosen from none and the formats
 * of one list. The role picks the decode or encode list and ties the pressing and releasing
 * settings together. A new selection is saved at once and the owner reloads its settings, while
 * the context menu event opens the format referred to.
 */
#include "fivetone/SpecialSetting.h"

#include "core/Language.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/MemoryFormat.h"
#include "fivetone/MemoryObserver.h"

namespace Transceiver::Fivetone {

namespace {
constexpr int kDecodeCaption = 10150063;
constexpr int kEncodeCaption = 10150062;
constexpr int kNoneText = 10029001;
}  // namespace

SpecialSetting::SpecialSetting(int controlId, int labelId, int helpTopic, std::size_t offset, Role role)
    : CTransceiverPropertyWithShareComboBox(controlId, labelId), offset_(offset), role_(role) {
    SetHelpTopic(helpTopic);
}

void SpecialSetting::SetCaption() {
    SetLabelString(Text(GetListFlag() == 1 ? kDecodeCaption : kEncodeCaption));
}

void SpecialSetting::FillChoices() {
    ClearChoices();
    AddChoice(fivetone_layout::kNoFormat, Text(kNoneText));
    // Without a format store, none is the only choice.
    if (const CMemoryFormat* formats = CMemory::Instance().FormatObserver()) {
        formats->FillFormatChoices(*this, GetListFlag());
    }
}

int SpecialSetting::FillComboBox(CFormTransceiverView* view) {
    // Rebuilds the choices before the box is filled, so it shows the formats as they are now.
    FillChoices();
    return CTransceiverPropertyWithShareComboBox::FillComboBox(view);
}

// The pointer leads into the set itself, so callers fetch it anew for each access and test it for
// null.
std::uint8_t* SpecialSetting::SettingByte() {
    const std::span<std::uint8_t> set = ParameterRecord();
    return set.empty() ? nullptr : &set[offset_];
}

void SpecialSetting::LoadFromMemory() {
    if (const std::uint8_t* byte = SettingByte()) {
        std::string text;
        GetChoiceText(*byte, text);
        SetRawText(text);
    }
}

int SpecialSetting::StoreToMemory() {
    std::uint8_t* byte = SettingByte();
    int value = 0;
    if (byte == nullptr || FindChoiceValue(GetRawText(), value) == 0) {
        return 0;
    }
    *byte = static_cast<std::uint8_t>(value);
    if (role_ == Role::kPressing && value == fivetone_layout::kNoFormat) {
        // Written straight into the set; the releasing control shows it only after the reload in
        // OnControlEvent.
        ParameterRecord()[fivetone_layout::kReleasingSs] = fivetone_layout::kNoFormat;
    }
    return 1;
}

bool SpecialSetting::IsEnabled() {
    if (role_ != Role::kReleasing) {
        return true;
    }
    const std::span<std::uint8_t> set = ParameterRecord();
    // Without a set the releasing setting counts as enabled.
    return set.empty() || set[fivetone_layout::kPressingSs] != fivetone_layout::kNoFormat;
}

void SpecialSetting::OpenReferencedFormat() {
    if (CMemoryFormat* formats = CMemory::Instance().FormatObserver()) {
        formats->OpenFormatFromSetting(GetChoiceValue(), GetListFlag());
    }
}

void SpecialSetting::OnControlEvent(int event) {
    CTransceiverPropertyWithShareComboBox::OnControlEvent(event);
    if (event == kSelChange) {
        // Saving must come before the reload, which would otherwise bring the old byte back over
        // the new selection.
        Exchange(kExchangeSave);
        if (GetOwner() != nullptr) {
            GetOwner()->UpdateAll(kExchangeLoad);
        }
    } else if (event == kContextMenu) {
        OpenReferencedFormat();
    }
}

}  // namespace Transceiver::Fivetone
