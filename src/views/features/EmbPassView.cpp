/*
 * Edits two message lines and writes them to the radio straight from this screen. An edit stores
 * its line when it loses the focus, and OnWrite sends the stored bytes, not the text in the edits.
 * WriteMessageToRadio runs one exchange in a fixed order: open the port, connect, check the model,
 * pass the password check, write, end. It returns kWritten, kStopped or kRetry, and OnWrite
 * repeats the whole exchange for as long as it gets kRetry.
 */
#include "views/features/EmbPassView.h"

#include <QApplication>
#include <QKeyEvent>

#include <chrono>

#include "core/Language.h"
#include "core/Message.h"
#include "core/SharedTextNumbers.h"
#include "link/PassChangeDlg.h"
#include "link/protocol/RadioCom.h"
#include "platform/AppMessages.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/ScreenHost.h"
#include "views/features/EmbMessageForm.h"
#include "views/features/EmbPassInputDlg.h"
#include "views/zones/GridScreenHelpers.h"

namespace {

constexpr int kWriteText = 10002006;
constexpr int kPasswordText = 10002026;
constexpr std::chrono::milliseconds kOpenPause{50};

// An edit row has its id in the second field and a button row in the first, matching the input and
// label parts that emb_form::BuildForm lays out.
constexpr std::array<SettingItemDesc, 2> kEditRows{{
    {0, CEmbPassView::kLine1Edit, 0, 0, ItemKind::Edit},
    {0, CEmbPassView::kLine2Edit, 0, 0, ItemKind::Edit},
}};
constexpr std::array<SettingItemDesc, 4> kButtonRows{{
    {CEmbPassView::kWriteButton, 0, 0, kWriteText, ItemKind::PushButton},
    {CEmbPassView::kPasswordButton, 0, 0, kPasswordText, ItemKind::PushButton},
    {CEmbPassView::kCloseButton, 0, 0, text_number::kClose, ItemKind::PushButton},
    {CEmbPassView::kHelpButton, 0, 0, text_number::kHelp, ItemKind::PushButton},
}};

// Sent first to learn whether the radio has a password: one without a password accepts it, one
// with a password refuses it.
constexpr std::array<std::uint8_t, CRadioCom::kPasswordSize> kEmptyPassword{0xFF, 0xFF, 0xFF,
                                                                            0xFF, 0xFF, 0xFF};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const emb_form::MessageRules& Rules() {
    static const emb_form::MessageRules rules{&CEmbPassViewRules::MessageLineText,
                                              &CEmbPassViewRules::StoreMessageLine};
    return rules;
}

void EnableSoftwareKeyboard(bool enable) {
    // Without a screen host there is no keyboard to switch, and the call does nothing.
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->EnableSoftwareKeyboard(enable);
    }
}

}  // namespace

CEmbPassView::CEmbPassView() {
    setObjectName(QStringLiteral("CEmbPassView"));
    emb_form::BuildForm(*this, kEditRows, kButtonRows);
    // The filter sits on every control, but eventFilter acts only on the two line edits.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CEmbPassView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    // Sets the limit, the font and the least width of the edits, so it comes before the lines are
    // shown and before the frame is fitted.
    emb_form::InitLineEdits(*this, kEdits);
    ShowLines();
    emb_form::FitFrame(*this);
}

void CEmbPassView::ShowLines() {
    emb_form::ShowLines(*this, kEdits, Rules());
}

// ---- Commands.

bool CEmbPassView::OnCommand(int id, int notification) {
    // StoreLineOf returns false for an id that is not one of the two edits, and the notification
    // then goes on to the base class.
    if (notification == ctlnotify::kEditKillFocus &&
        emb_form::StoreLineOf(*this, id, kEdits, Rules())) {
        return true;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    switch (id) {
        case kWriteButton:
            OnWrite();
            return true;
        case kPasswordButton:
            OnPassword();
            return true;
        case kHelpButton:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        case kCloseButton:
            CloseFrame();
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

void CEmbPassView::EnableButtons(bool enable) {
    for (const int id : {kWriteButton, kPasswordButton, kCloseButton, kHelpButton}) {
        EnableItem(id, enable);
    }
}

void CEmbPassView::OnWrite() {
    // Stays in force over all retries, so neither a second write nor Close can be started from the
    // buttons during the exchange.
    EnableButtons(false);
    int result = WriteMessageToRadio();
    // Each round starts again with opening the port, because FailWithCommError has closed it.
    while (result == kRetry) {
        result = WriteMessageToRadio();
    }
    // A stopped write gets no further message here.
    if (result == kWritten) {
        CMessage::Instance().ShowWithProductCaption(this, kWrittenText, kCaptionText,
                                                    msgbox::kIconInformation);
    }
    EnableButtons(true);
}

void CEmbPassView::OnPassword() {
    EnableButtons(false);
    CMessage::Instance().ShowWarningId(this, kPasswordChangeText);
    CPassChangeDlg dialog(this);
    dialog.Run();
    EnableButtons(true);
}

// ---- The exchange with the radio.

int CEmbPassView::FailWithCommError() {
    CRadioCom& com = CRadioCom::Instance();
    // The port is closed before the message appears, so it is not held while the user decides, and
    // a retry can open it again.
    com.EndAndClose();
    return com.ReportCommError(this) == CRadioCom::kRefused ? kStopped : kRetry;
}

// When false comes back, failed tells the two cases apart. If it is set, the exchange broke down
// and the caller still has to close the port through FailWithCommError; if not, the user stopped
// and the port is already closed here.
bool CEmbPassView::PassPasswordCheck(bool& failed) {
    CRadioCom& com = CRadioCom::Instance();
    failed = false;
    switch (com.VerifyPassword(kEmptyPassword)) {
        case CRadioCom::kOk:
            // Anyone may write to a radio without a password; the user confirms it.
            if (CMessage::Instance().ShowWarningOkCancelId(this, kNoPasswordText) ==
                msgbox::kIdCancel) {
                com.EndAndClose();
                return false;
            }
            return true;
        case CRadioCom::kRefused: {
            // The dialog verifies the typed password over the link that is still open, so Accepted
            // means the radio took it and writing can go on at once.
            CEmbPassInputDlg dialog(this);
            if (dialog.DoModal() != QDialog::Accepted) {
                com.EndAndClose();
                return false;
            }
            return true;
        }
        default:
            failed = true;
            return false;
    }
}

// The password check has to come before WriteArea, and each early return skips the write. The end
// of programming is requested only after the message was taken.
int CEmbPassView::WriteMessageToRadio() {
    CRadioCom& com = CRadioCom::Instance();
    if (!com.OpenPortOrReport(this)) {
        return kStopped;
    }
    // Leaves 50 milliseconds between opening the port and the first exchange.
    ProcessObjects::Current().TheClock().Sleep(kOpenPause);
    if (com.ConnectRadio() != CRadioCom::kOk) {
        return FailWithCommError();
    }
    std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
    if (com.IdentifyAndCheckModel(this, modelInfo) != CRadioCom::kOk) {
        return kStopped;
    }
    bool failed = false;
    if (!PassPasswordCheck(failed)) {
        return failed ? FailWithCommError() : kStopped;
    }
    const std::span<const std::uint8_t> message = MessageBytes();
    if (com.WriteArea(message, kMessageAddress, message.size()) != CRadioCom::kOk) {
        return FailWithCommError();
    }
    if (!com.EndAndClose()) {
        // The message is in the radio, but the radio did not confirm the end of programming.
        CMessage::Instance().ShowWarningId(this, kStillProgrammingText);
        return kStopped;
    }
    return kWritten;
}

// ---- Messages, keys and activation.

std::intptr_t CEmbPassView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                         std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        ShowLines();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

bool CEmbPassView::eventFilter(QObject* watched, QEvent* event) {
    if (emb_form::IsEnterOn(*this, watched, *event, [](int id) { return id == kLine1Edit || id == kLine2Edit; })) {
        // Moving on takes the focus from the edit, and that stores the line through OnCommand.
        focusNextChild();
        return true;
    }
    return FormView::eventFilter(watched, event);
}

void CEmbPassView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    // The software keyboard is off while this frame is active, and the second callback turns it on
    // again afterwards.
    grid_screen::WatchFrameActivation(
        *this, activationWatched_,
        [this] {
            EnableSoftwareKeyboard(false);
            CCommonWindow::ResetMessageBoxFlag(this);
        },
        [] { EnableSoftwareKeyboard(true); });
}
