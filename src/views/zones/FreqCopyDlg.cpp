#include "views/zones/FreqCopyDlg.h"

#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/ZoneFieldInput.h"

namespace {

constexpr int kReceiveField = 2;
// The transmit frequency as typed: the list-form field under the fixed channel plan.
constexpr int kTransmitField = 3;
constexpr int kFixedPlanTransmitField = 7;
constexpr int kFrequencyLength = 9;

constexpr CRxTxCopyDlg::Layout kLayout{
    .sourceLabel = 1361,
    .sourceDisplay = CFreqCopyDlg::kReceiveDisplay,
    .targetLabel = 1362,
    .targetInput = CFreqCopyDlg::kTransmitEdit,
    .title = 10031301,
    .sourceLabelText = 10031302,
    .targetLabelText = 10031303,
};

}  // namespace

CFreqCopyDlg::CFreqCopyDlg(QWidget* parent) : CRxTxCopyDlg(parent, kLayout) {
    PlaceInput(new CInputChar(this));
}

void CFreqCopyDlg::OnInitDialog() {
    CInitCtrl::Instance().InitEdit(GetItem<CInputChar>(kTransmitEdit), CInputChar::kTypeDecimal,
                                   kFrequencyLength, nullptr, CMyFlexGrid::kFontDefault);
    SetItemText(kTransmitEdit, InitSource(kReceiveField));
}

void CFreqCopyDlg::OnOK() {
    const int field =
        CRadioModel::Instance().HasFixedChannelList() ? kFixedPlanTransmitField : kTransmitField;
    // A refused frequency is reported by the zone manager; the screens then show the old one.
    CZoneFieldInput::SetChannelFrequencyFromEdit(*GetItem<CInputChar>(kTransmitEdit), zone_,
                                                 channel_, field, true);
    FinishCopy();
}
