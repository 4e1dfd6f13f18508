/*
 * Turns rows of setting descriptions into controls and ties them to a form's settings. The work
 * takes two passes over the same rows: ProvideSettingControls hands the builder controls under
 * their ids, and BindRows looks those ids up in the view, so the controls must be in place first.
 * Both switches have to agree on the ids a kind uses.
 */
#include "fivetone/FivetoneScreenRows.h"

#include "fivetone/CheckBoxTransceiver.h"
#include "fivetone/ComboBoxTransceiver.h"
#include "fivetone/EditShareComboBox.h"
#include "fivetone/EditTransceiver.h"
#include "fivetone/FormTransceiverView.h"
#include "fivetone/SpinTransceiver.h"
#include "ui/FormBuilder.h"

namespace fivetone_screen {

namespace {

// Widths in average characters: a choice text fits its edit, a number its spin edit.
constexpr int kChoiceColumns = 18;
constexpr int kTextColumns = 16;
constexpr int kNumberColumns = 7;

template <class Edit>
Edit* MakeEdit(int columns) {
    auto* edit = new Edit;
    // The width follows the edit's own font: 16 columns at an average of 7 pixels give a minimum
    // of 112 pixels.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * columns);
    return edit;
}

}  // namespace

void ProvideSettingControls(FormBuilder& builder, std::span<const SettingItemDesc> rows) {
    for (const SettingItemDesc& row : rows) {
        switch (row.kind) {
            case ItemKind::Edit:
                builder.Provide(row.inputId, MakeEdit<Transceiver::CEditTransceiver>(kTextColumns));
                break;
            case ItemKind::ComboOrText:
                builder.Provide(row.inputId,
                                MakeEdit<Transceiver::CEditShareComboBox>(kChoiceColumns));
                break;
            case ItemKind::EditWithSpin:
                builder.Provide(row.inputId,
                                MakeEdit<Transceiver::CEditTransceiver>(kNumberColumns));
                builder.Provide(row.extraId, new Transceiver::CSpinTransceiver);
                break;
            case ItemKind::CheckBox:
                // A check box is registered under the row's label id, not its input id, and
                // BindRows has to use the same one.
                builder.Provide(row.labelId, new Transceiver::CCheckBoxTransceiver);
                break;
            default:
                break;
        }
    }
}

void BindRows(Transceiver::CFormTransceiverView& view, std::span<const SettingItemDesc> rows) {
    for (const SettingItemDesc& row : rows) {
        switch (row.kind) {
            case ItemKind::Edit:
            case ItemKind::ComboOrText:
                view.BindSettingText(row.inputId);
                break;
            case ItemKind::EditWithSpin:
                view.BindSettingText(row.inputId);
                // The spin has no binding of its own; it acts on the setting found by the edit's
                // id.
                view.AttachSpin(row.extraId, row.inputId);
                break;
            case ItemKind::CheckBox:
                view.BindSettingCheck(row.labelId);
                break;
            default:
                break;
        }
    }
}

Transceiver::CComboBoxTransceiver* MakeOverlayCombo(Transceiver::CFormTransceiverView& view,
                                                    int id) {
    auto* combo = new Transceiver::CComboBoxTransceiver(&view);
    // The combo box goes into no layout here, since BeginShareCombo gives it its place and size
    // each time.
    view.AddControl(id, combo);
    combo->hide();
    combo->setEnabled(false);
    return combo;
}

}  // namespace fivetone_screen
