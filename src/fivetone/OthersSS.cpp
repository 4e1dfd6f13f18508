/*
 * Edits one cell of the Others grid through a shared combo box. The current row selects a byte in
 * the chosen parameter set, and the inherited special setting works on whatever byte SettingByte
 * answers. Each selection is saved and redrawn at once; losing the focus saves again and puts the
 * editor away.
 */
#include "fivetone/OthersSS.h"

#include <array>

#include "fivetone/ControlEvent.h"
#include "fivetone/FormTransceiverView.h"
#include "fivetone/OthersGrid.h"
#include "fivetone/PropertyObserver.h"

namespace Transceiver::Fivetone {

namespace {
// The set's bytes of rows 1-12.
constexpr std::array<int, 12> kRowBytes{43, 45, 47, 49, 51, 53, 55, 56, 57, 63, 59, 65};
}  // namespace

OthersSS::OthersSS(OthersGrid& grid)
    : SpecialSetting(kControl, 0, kHelpTopic, 0, Role::kOthers), OwnerGrid(static_cast<CTransceiverProperty&>(*this)), grid_(grid) {}

// Row 7 reads table entry 6 and gives byte 55; row 0 and row 13 both give -1.
int OthersSS::GetSettingByte(int row) {
    return row >= 1 && row <= static_cast<int>(kRowBytes.size()) ? kRowBytes[static_cast<std::size_t>(row - 1)]
                                                                  : -1;
}

// Answers null for a row without a byte or a set without a record, so callers must test it. The
// row starts at 0, hence null until SetCell has chosen a cell.
std::uint8_t* OthersSS::SettingByte() {
    const int offset = GetSettingByte(GetRow());
    const std::span<std::uint8_t> set = ParameterRecord();
    return offset < 0 || set.empty() ? nullptr : &set[static_cast<std::size_t>(offset)];
}

void OthersSS::OnControlEvent(int event) {
    switch (event) {
        case kKillFocus:
            // Saves while the setting is still attached to the combo box; only then is it detached
            // and the control hidden and disabled.
            Exchange(kExchangeSave);
            AttachEditor(0);
            Hide(GetView());
            EnableControl(false);
            grid_.UpdateRow(GetRow());
            break;
        case kSelChange:
            Exchange(kExchangeSave);
            grid_.UpdateRow(GetRow());
            break;
        case kContextMenu:
            OpenReferencedFormat();
            break;
        default:
            break;
    }
}

void OthersSS::AttachEditor(int attach) {
    CFormTransceiverView* view = GetView();
    auto* control = view != nullptr ? dynamic_cast<CPropertyObserver*>(view->GetDlgItem(kControl)) : nullptr;
    if (control != nullptr) {
        attach != 0 ? control->Attach(this) : control->Detach(this);
    }
}

}  // namespace Transceiver::Fivetone
