#include "link/RadioTransferDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <chrono>
#include <string>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "link/protocol/RadioCom.h"
#include "platform/CachedTextLine.h"
#include "platform/Cp932.h"
#include "platform/PlainProgressBar.h"
#include "platform/ProcessObjects.h"
#include "ui/CommonWindow.h"

namespace {

constexpr int kMainMemorySize = 0x10000;
constexpr int kProductNameText = 10000001;
constexpr std::chrono::milliseconds kOpenPause{50};
// How often a transfer shows its progress and takes its events at most: once a second keeps the
// count readable and the bar moving. At 19200 baud a block takes some 150 ms, and every showing
// after a wait for the line paints on cold caches; showing every block, or even every third,
// cost a whole read more than the rest of the program's work.
constexpr std::uint32_t kStepShowIntervalMs = 1000;

}  // namespace

int CRadioTransferDlg::MainBlockCount() {
    return kMainMemorySize / CRadioCom::Instance().GetBlockSize();
}

void CRadioTransferDlg::MakeProgressControls() {
    status_ = new CachedTextLine(this);
    progress_ = new PlainProgressBar(this);
    AddControl(kStatusText, status_);
    AddControl(kProgressBar, progress_);
}

void CRadioTransferDlg::SetProgress(int position, int total) {
    if (position == 0) {
        progress_->SetRange(0, total);
        // Looked up once a transfer rather than at every step.
        blockWord_ = Cp932::ToUnicode(CLanguage::Instance().GetText(kBlockText));
        FitStatusTo(CountText(total, total));
    }
    status_->SetText(CountText(position, total));
    progress_->MoveTo(position);
}

QString CRadioTransferDlg::CountText(int position, int total) const {
    return blockWord_ + QLatin1Char(' ') + QString::number(position) + QStringLiteral(" / ") +
           QString::number(total);
}

void CRadioTransferDlg::FitStatusTo(const QString& widestText) {
    // A line of a fixed size takes a new text without laying the dialog out again; every count of
    // this transfer fits in the room of its last.
    status_->setFixedSize(status_->SizeFor(widestText));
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
    ShowCloseButton(!busy);
    setWindowTitle(CLanguage::Instance().GetUiText(titleText));
}

void CRadioTransferDlg::ShowCloseButton(bool shown) {
    if (shown == !closeButtonTaken_) {
        return;
    }
    // Without a close button the window manager offers no way out while the radio is busy. The
    // title bar keeps its caption and loses its buttons: Qt names a window's buttons to an X
    // window manager only under the customise hint, and a window that merely dropped the close
    // hint would get every button back from it, closing among them.
    if (!shown) {
        idleFlags_ = windowFlags();
    }
    const Qt::WindowFlags flags =
        shown ? idleFlags_ : windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    closeButtonTaken_ = !shown;
    // Changing the window flags hides a shown window, so a dialog that was on screen is shown
    // again: it must stay painted, with its progress, for the whole transfer.
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible && !isVisible()) {
        show();
    }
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
