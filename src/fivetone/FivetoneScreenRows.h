#pragma once

#include <span>

#include "core/SettingItemDesc.h"

class FormBuilder;

namespace Transceiver {
class CComboBoxTransceiver;
class CFormTransceiverView;
}  // namespace Transceiver

// How the 5-tone screens make their rows of setting controls and bind them to the settings of the
// same control ids.
namespace fivetone_screen {

// Gives each row the setting controls: an edit, an edit with its spin, an edit that the shared
// combo box lies over, or a check box.
void ProvideSettingControls(FormBuilder& builder, std::span<const SettingItemDesc> rows);
// Binds each row's input (and spin) to its setting.
void BindRows(Transceiver::CFormTransceiverView& view, std::span<const SettingItemDesc> rows);
// A combo box laid over another control while it is edited: hidden and disabled until then.
Transceiver::CComboBoxTransceiver* MakeOverlayCombo(Transceiver::CFormTransceiverView& view,
                                                    int id);

}  // namespace fivetone_screen
