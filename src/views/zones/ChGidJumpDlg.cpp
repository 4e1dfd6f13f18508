/*
 * Asks for a record number and moves the Zone Information grid to it, using the zone that screen
 * shows at that moment. If the screen is not open, OK just closes the dialog.
 */
#include "views/zones/ChGidJumpDlg.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/ScreenHost.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kNumberLabel = 1399;
constexpr int kJumpText = 10002021;

constexpr CRecordNumberDlg::Layout kLayout{
    .numberEdit = CChGidJumpDlg::kNumberEdit,
    .numberSpin = CChGidJumpDlg::kNumberSpin,
    .helpButton = CChGidJumpDlg::kHelpButton,
    .okText = kJumpText,
    .convTitle = 10031501,
    .trunkTitle = 10031601,
    .luTitle = 10031701,
};

}  // namespace

CChGidJumpDlg::CChGidJumpDlg(QWidget* parent) : CRecordNumberDlg(parent, kLayout) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(this);
    row->addWidget(label);
    AddControl(kNumberLabel, label);
    PlaceRows(row);
}

void CChGidJumpDlg::OnInitDialog() {
    SetItemText(kNumberLabel, InitNumber(initial_));
}

void CChGidJumpDlg::OnOK() {
    ReadNumber();
    if (const ScreenHost* host = ScreenHost::Instance()) {
        if (auto* view = host->FindView<CZnInfoView>()) {
            view->RefreshGrid(Kind(), view->GetCurrentZone(), Number(), CZnInfoView::kShowRowAtTop);
        }
    }
    accept();
}

// The starting number is put back before closing, so CurrentNumber() returns it after a cancel and
// not a number the user had spun to.
void CChGidJumpDlg::OnCancel() {
    SetNumber(initial_);
    ShowNumber();
    reject();
}
