#include "link/RadioTransferDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include <chrono>
#include <string>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "link/RadioCom.h"
#include "platform/Cp932.h"
#include "platform/PlainProgressBar.h"
#include "platform/ProcessObjects.h"
#include "ui/CommonWindow.h"

namespace {

constexpr int kMainMemorySize = 0x10000;
constexpr int kProductNameText = 10000001;
constexpr std::chrono::milliseconds kOpenPause{50};
// How often a transfer shows its progress and takes its events at most: twice a second keeps the
// count readable and the bar moving. At 19200 baud a block takes some 150 ms, and every showing
// after a wait for the line costs a layout, a paint and a round of events on cold caches, which
// for a whole read came to many times the protocol's own work.
constexpr std::uint32_t kStepShowIntervalMs = 500;

}  // namespace

int CRadioTransferDlg::MainBlockCount() {
    return kMainMemorySize / CRadioCom::Instance().GetBlockSize();
}

void CRadioTransferDlg::MakeProgressControls() {
    status_ = new QLabel(this);
    progress_ = new PlainProgressBar(this);
    AddControl(kStatusText, status_);
    AddControl(kProgressBar, progress_);
}

void CRadioTransferDlg::SetProgress(int position, int total) {
    if (position == 0) {
        progress_->setRange(0, total);
        FitStatusTo(CountText(total, total));
    }
    SetItemText(kStatusText, CountText(position, total));
    progress_->MoveTo(position);
}

std::string CRadioTransferDlg::CountText(int position, int total) {
    std::string text = CLanguage::Instance().GetText(kBlockText);
    text.append(" ").append(std::to_string(position));
    text.append(" / ").append(std::to_string(total));
    return text;
}

void CRadioTransferDlg::FitStatusTo(const std::string& widestText) {
    // A label of a fixed size takes a new text without laying the dialog out again; every count
    // of this transfer fits in the room of its last.
    status_->setFixedSize(
        status_->fontMetrics().size(Qt::TextSingleLine, Cp932::ToUnicode(widestText)));
}

void CRadioTransferDlg::StepProgress(int position, int total) {
    notedPosition_ = position;
    notedTotal_ = total;
    notedShown_ = false;
    const std::uint32_t now = ProcessObjects::Current().TheClock().TickCount();
    const bool endsOrStarts = position == 0 || position == total;
    if (endsOrStarts || now - shownTick_ >= kStepShowIntervalMs) {
        ShowStep(position, total);
    }
}

void CRadioTransferDlg::ShowNotedStep() {
    if (!notedShown_) {
        ShowStep(notedPosition_, notedTotal_);
    }
}

void CRadioTransferDlg::ShowStep(int position, int total) {
    SetProgress(position, total);
    notedShown_ = true;
    shownTick_ = ProcessObjects::Current().TheClock().TickCount();
    CCommon::PumpMessage();
}

void CRadioTransferDlg::ShowBusy(bool busy, int titleText) {
    busy_ = busy;
    // Without a close button the window manager offers no way out while the radio is busy.
    // Changing a window flag hides a shown window, so a dialog that was on screen is shown again:
    // it must stay painted, with its progress, for the whole transfer.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowCloseButtonHint, !busy);
    if (wasVisible && !isVisible()) {
        show();
    }
    setWindowTitle(CLanguage::Instance().GetUiText(titleText));
}

bool CRadioTransferDlg::OpenAndConnect() {
    CRadioCom& com = CRadioCom::Instance();
    CCommon::PumpMessage();
    if (!com.OpenPortOrReport(this)) {
        return false;
    }
    ProcessObjects::Current().TheClock().Sleep(kOpenPause);
    return com.ConnectOrReport(this) == CRadioCom::kOk;
}

void CRadioTransferDlg::RefuseRadio(int textNumber) {
    CRadioCom::Instance().EndAndClose();
    const std::string text = FillText(Text(textNumber), {Text(kProductNameText)});
    CMessage::Instance().ShowErrorText(this, text, CMessage::kErrorCaption);
}

void CRadioTransferDlg::OnCancel() {
    if (!busy_) {
        FormDialog::OnCancel();
    }
}

void CRadioTransferDlg::reject() {
    if (!busy_) {
        FormDialog::reject();
    }
}

void CRadioTransferDlg::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore();
        return;
    }
    FormDialog::closeEvent(event);
}

void CRadioTransferDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        CCommonWindow::HtmlHelp(this, kHelpContext, 0);
        return;
    }
    FormDialog::keyPressEvent(event);
}

bool CRadioTransferDlg::OnCommand(int id, int notification) {
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommonWindow::HtmlHelp(this, kHelpContext, 0);
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}
