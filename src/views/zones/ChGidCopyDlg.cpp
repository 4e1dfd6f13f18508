/*
 * Lets the user copy one record of a zone to another number of the same zone, again and again
 * while the dialog stays open. The caller sets the zone kind, zone and source before the dialog
 * starts, because OnInitDialog builds its texts from them. OK reads the number through the base
 * class, and CZoneManage does the copying. The outcome is either a refresh of the Zone Information
 * grid or a message, and the dialog is not closed in either case.
 */
#include "views/zones/ChGidCopyDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <string>

#include "core/Language.h"
#include "core/Message.h"
#include "model/ZoneManage.h"
#include "ui/ScreenHost.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kSourceLabel = 1269;
constexpr int kTargetLabel = 1270;
constexpr int kToLabel = 1363;
constexpr int kCopyText = 10002024;
constexpr int kToText = 10031203;
// A copy never overwrites a record: the target must be a free number.
constexpr int kTargetUsedText = 10031205;

constexpr CRecordNumberDlg::Layout kLayout{
    .numberEdit = CChGidCopyDlg::kTargetEdit,
    .numberSpin = CChGidCopyDlg::kTargetSpin,
    .helpButton = CChGidCopyDlg::kHelpButton,
    .okText = kCopyText,
    .convTitle = 10031201,
    .trunkTitle = 10031202,
    .luTitle = 10031204,
};

}  // namespace

// The labels are created empty, since their texts depend on the source number and zone kind, which
// are set after construction.
CChGidCopyDlg::CChGidCopyDlg(QWidget* parent) : CRecordNumberDlg(parent, kLayout) {
    auto* row = new QHBoxLayout;
    auto* sourceLabel = new QLabel(this);
    auto* source = new QLabel(this);
    auto* to = new QLabel(this);
    auto* targetLabel = new QLabel(this);
    for (QWidget* widget : {sourceLabel, source, to, targetLabel}) {
        row->addWidget(widget);
    }
    AddControl(kSourceLabel, sourceLabel);
    AddControl(kSourceDisplay, source);
    AddControl(kToLabel, to);
    AddControl(kTargetLabel, targetLabel);
    PlaceRows(row);
}

void CChGidCopyDlg::OnInitDialog() {
    const std::string label = InitNumber(source_);
    SetItemText(kToLabel, CLanguage::Instance().GetText(kToText));
    SetItemText(kSourceLabel, label);
    SetItemText(kTargetLabel, label);
    // Records are 0-based in the code and 1-based on screen: source_ 4 is shown as 5.
    SetItemText(kSourceDisplay, std::to_string(source_ + 1));
}

void CChGidCopyDlg::OnOK() {
    Copy();
}

void CChGidCopyDlg::Copy() {
    ReadNumber();
    const int target = Number();
    // Both numbers are 0-based. Choosing the source's own number copies nothing and shows no
    // message.
    if (target != source_) {
        CZoneManage& zones = CZoneManage::Instance();
        if (zones.IsChannelPresent(zone_, target)) {
            CMessage::Instance().ShowErrorId(this, kTargetUsedText);
        } else {
            switch (zones.CopyChannel(zone_, source_, target)) {
                case CZoneManage::kDone:
                    if (const ScreenHost* host = ScreenHost::Instance()) {
                        if (auto* view = host->FindView<CZnInfoView>()) {
                            // The target row is brought into view first, then redrawn together
                            // with the free-area display.
                            view->RefreshGrid(Kind(), zone_, target, CZnInfoView::kShowRow);
                            view->RefreshGrid(Kind(), zone_, target,
                                              CZnInfoView::kRedrawRowAndFreeArea);
                        }
                    }
                    break;
                case CZoneManage::kTotalLimitReached:
                    CZoneManage::ShowTotalLimitMessage(this);
                    break;
                case CZoneManage::kNotDone:
                    CZoneManage::ShowNoSpaceMessage(this);
                    break;
                default:
                    break;
            }
        }
    }
    // Selecting the whole number lets the next typed digit replace it, ready for another copy.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) {
        edit->selectAll();
    }
}
