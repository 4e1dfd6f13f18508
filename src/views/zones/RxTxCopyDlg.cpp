/*
 * Provides the common frame of two dialogs that copy a channel's receive value to its transmit
 * side: the layout, the texts, the source value and the closing steps. A derived dialog constructs
 * it, adds its own input with PlaceInput, calls InitSource to settle the channel and read the
 * value, stores the result itself and ends with FinishCopy. The zone and channel settled by
 * InitSource are the ones FinishCopy announces.
 */
#include "views/zones/RxTxCopyDlg.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>

#include "core/Common.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "core/ViewNotifier.h"
#include "model/ZoneManage.h"
#include "ui/CommonWindow.h"
#include "ui/ScreenHost.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kCopyText = 10002024;
constexpr int kCloseText = text_number::kCancel;
constexpr int kHelpText = text_number::kHelp;
constexpr int kToText = 10031203;
constexpr int kButtonColumn = 2;

}  // namespace

CRxTxCopyDlg::CRxTxCopyDlg(QWidget* parent, const Layout& layout)
    : FormDialog(parent), layout_(layout), grid_(new QGridLayout(this)) {
    QGridLayout* grid = grid_;
    auto* sourceLabel = new QLabel(this);
    auto* source = new QLabel(this);
    auto* to = new QLabel(this);
    auto* targetLabel = new QLabel(this);
    grid->addWidget(sourceLabel, 0, 0);
    grid->addWidget(source, 0, 1);
    grid->addWidget(to, 1, 1);
    grid->addWidget(targetLabel, 2, 0);
    // Copy, Close and Help stand in a column at the right, one beside each row.
    int row = 0;
    for (QPushButton* button : MakeButtons({kIdOk, kIdCancel, kHelpButton})) {
        grid->addWidget(button, row++, kButtonColumn);
    }
    AddControl(layout.sourceLabel, sourceLabel);
    AddControl(layout.sourceDisplay, source);
    AddControl(kToLabel, to);
    AddControl(layout.targetLabel, targetLabel);
}

// Fills the cell the constructor left free, row 2, column 1, below the receive value, and
// registers the input under the id from the layout.
void CRxTxCopyDlg::PlaceInput(QWidget* input) {
    grid_->addWidget(input, 2, 1);
    AddControl(layout_.targetInput, input);
}

std::string CRxTxCopyDlg::InitSource(int field) {
    if (const ScreenHost* host = ScreenHost::Instance()) {
        // An open Zone Information screen overrides the zone and channel set by the opener;
        // without it those values stay.
        if (const auto* view = host->FindView<CZnInfoView>()) {
            zone_ = view->GetCurrentZone();
            channel_ = view->GetCurrentRecord();
        }
    }
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(layout_.title));
    SetItemText(kIdOk, language.GetText(kCopyText));
    SetItemText(kIdCancel, language.GetText(kCloseText));
    SetItemText(kHelpButton, language.GetText(kHelpText));
    SetItemText(kToLabel, language.GetText(kToText));
    SetItemText(layout_.sourceLabel, language.GetText(layout_.sourceLabelText));
    SetItemText(layout_.targetLabel, language.GetText(layout_.targetLabelText));
    text_.clear();
    CZoneManage::Instance().GetChannelFieldText(zone_, channel_, field, text_);
    // The added blank is for the display only; the returned text and SourceText do not have it.
    SetItemText(layout_.sourceDisplay, text_ + " ");
    return text_;
}

// Call this only after the channel is stored, since the screens read it again. The signal goes out
// even when the Zone Information screen is not open, and accept comes last because it ends the
// dialog.
void CRxTxCopyDlg::FinishCopy() {
    if (const ScreenHost* host = ScreenHost::Instance()) {
        if (auto* view = host->FindView<CZnInfoView>()) {
            view->RefreshGrid(CZoneManage::kKindConv, zone_, channel_, CZnInfoView::kRedrawRow);
        }
        emit CViewNotifier::Instance().ChannelSelected(zone_, channel_);
    }
    accept();
}

bool CRxTxCopyDlg::OnCommand(int id, int notification) {
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        return true;  // the button has no topic of its own; F1 opens the guide
    }
    return FormDialog::OnCommand(id, notification);
}

void CRxTxCopyDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        CCommonWindow::HtmlHelp(this, 0, 0);
        event->accept();
        return;
    }
    FormDialog::keyPressEvent(event);
}
