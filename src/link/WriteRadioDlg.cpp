/*
 * Runs the write dialog from its construction to the last block sent to the radio. The write
 * button starts OnOK, which locks the controls, lets WriteRadio do the whole transfer in one
 * blocking call and hands its result to OnWriteDone, where the dialog either ends or stays open.
 * WriteRadio asks and checks first, changes the image next and sends blocks last, area by area.
 * The four area writers share one progress scale, so their positions must agree with
 * ProgressTotal. The choices made in the boxes live in CWriteRadioOptions, except zeroize, which
 * is kept in the image itself.
 */
#include "link/WriteRadioDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMetaObject>
#include <QShowEvent>
#include <QVBoxLayout>

#include <string>

#include "core/Language.h"
#include "core/Message.h"
#include "core/ViewNotifier.h"
#include "link/IgnitionWarningDlg.h"
#include "link/protocol/RadioCom.h"
#include "link/RadioPassword.h"
#include "link/WriteRadioOptions.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/AppMessageEvent.h"
#include "platform/FormView.h"
#include "platform/MessageBoxStyle.h"
#include "rules/features/ExtFuncViewRules.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"

namespace {

constexpr std::size_t kAreaLength = CMemory::kAreaBlockSize;

// The CommonArea counts nineteen steps, like the read, but its last block (the one the read
// takes from 0x3100, with the radio's own password) is never written.
constexpr int kCommonAreaSteps = 19;
// Steps 0 to 17 are sent and step 18 only moves the bar, so the two constants must stay one apart
// for as long as just the last block is held back.
constexpr int kCommonAreaWrittenSteps = 18;
// The division drops a remainder, so the area size has to be a whole multiple of the block length
// or its tail would not be sent.
constexpr int kChannelSideSteps = static_cast<int>(CMemory::kChannelSideAreaSize / kAreaLength);

// FeatureBlock byte 105: 0 zeroize on, 0xFF off.
constexpr std::size_t kZeroizeByte = 105;
constexpr std::uint8_t kZeroizeOn = 0;
constexpr std::uint8_t kZeroizeOff = 0xFF;

// What makes the first ignition warning due: FeatureBlock byte 0x3B '1' while bit 7 of byte 0x6C
// is clear.
constexpr std::size_t kIgnitionSettingByte = 0x3B;
constexpr std::uint8_t kIgnitionSettingOn = '1';
constexpr std::size_t kIgnitionFlagsByte = 0x6C;
constexpr std::uint8_t kIgnitionWarningOffBit = 1u << 7;

// The order here is the order of the boxes from top to bottom. BuildControls creates a check box
// for each id, and InitOptionBoxes and EnableControls then look the boxes up by id.
constexpr std::array kOptionBoxes{
    CWriteRadioDlg::kTimeAdjustCheck, CWriteRadioDlg::kConsecutiveCheck,
    CWriteRadioDlg::kOwnIdOverwriteCheck, CWriteRadioDlg::kZeroizeCheck};

// ProgressTotal, WriteRadio and WriteOptionSummaryArea all ask this one question. If they used
// different conditions, the total would be off by one, or a summary would be sent without having
// been built.
bool HasOptionSummary() {
    return CRadioModel::Instance().IsFirstModel();
}

bool IsPortableRadio() {
    return CRadioModel::Instance().GetRadioType() == CRadioModel::kPortableRadio;
}

// Gives a writable view into the image, not a copy, so storing through it changes the data that is
// sent. Callers compare the size with the highest byte they touch before indexing.
std::span<std::uint8_t> FeatureBlock() {
    return CMemory::Instance().Sections().FeatureBlock;
}

}  // namespace

CWriteRadioDlg::CWriteRadioDlg(QWidget* parent) : CRadioTransferDlg(parent) {
    BuildControls();
}

// The order matters: the zeroize byte is put back to off first, so the screens that reload
// afterwards show the reset value. This also runs when Run gives up after a failed check, because
// the dialog object already exists by then.
CWriteRadioDlg::~CWriteRadioDlg() {
    ApplyZeroizeSetting();
    RefreshOpenScreens();
}

// The write stamped the header and may have changed the own ID and the zeroize byte: the open
// screens that show them load the data again.
void CWriteRadioDlg::RefreshOpenScreens() {
    CViewNotifier& notifier = CViewNotifier::Instance();
    emit notifier.DfcViewReload();
    emit notifier.FeatureViewReloadAll();
}

int CWriteRadioDlg::Run(QWidget* owner) {
    CWriteRadioDlg dialog(owner);
    dialog.InitDialog();
    // Data that fails a check never reaches the Write button.
    if (CheckBeforeWrite(owner, kCheckBeforeWrite) != 0) {
        return QDialog::Rejected;
    }
    return dialog.DoModal();
}

int CWriteRadioDlg::ProgressTotal() {
    return MainBlockCount() + kCommonAreaSteps + (HasOptionSummary() ? 1 : 0) + kChannelSideSteps;
}

// Stores off whatever the box or the data said before. A block too short to hold byte 105 is left
// alone.
void CWriteRadioDlg::ApplyZeroizeSetting() {
    const std::span<std::uint8_t> feature = CMemory::Instance().Sections().FeatureBlock;
    if (feature.size() > kZeroizeByte) {
        feature[kZeroizeByte] = kZeroizeOff;
    }
}

// The dialog is the Qt parent and deletes the box. AddControl ties the box to its id, which the
// later GetItem, ShowItem and EnableItem calls depend on.
QCheckBox* CWriteRadioDlg::AddOptionBox(int id) {
    auto* box = new QCheckBox(this);
    AddControl(id, box);
    return box;
}

void CWriteRadioDlg::BuildControls() {
    auto* options = new QVBoxLayout;
    for (const int id : kOptionBoxes) {
        options->addWidget(AddOptionBox(id));
    }
    MakeProgressControls();
    QHBoxLayout* buttons =
        MakeButtonRow({kIdOk, kIdCancel, kHelpButton}, ButtonRowAlign::kRight);

    FormBuilder builder(*this);
    QWidget* ownId = builder.BuildRows(kOwnIdRows, this);
    // These lookups work only after BuildRows has created the controls of kOwnIdRows. The pointers
    // are borrowed; the dialog's widget tree owns the controls.
    ownIdEdit_ = GetItem<CInputChar>(kOwnIdEdit);
    ownNameEdit_ = GetItem<CInputChar>(kOwnNameEdit);
    ownIdSpin_ = GetItem<CMySpin>(kOwnIdSpin);

    // Hidden option boxes and a hidden own-ID group take no room: the dialog ends where the last
    // shown part ends.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(GetDlgItem(kStatusText));
    layout->addWidget(GetDlgItem(kProgressBar));
    layout->addLayout(buttons);
    layout->addWidget(ownId);
    // Ties the dialog to its layout's size hint, so showing or hiding the own-ID group resizes the
    // window by itself and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Prepares everything that can differ between two openings: texts, box states, the own-ID group
// and the progress line. Run calls InitDialog before the data check, so nothing here may rely on
// the data having passed.
void CWriteRadioDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    // WriteMainBlocks cuts the image into pieces of the size held by CRadioCom, which is shared,
    // so a size left over from other use is replaced before the blocks are counted.
    CRadioCom::Instance().SetBlockSize(CRadioCom::kDefaultBlockSize);
    setWindowTitle(language.GetUiText(kCaptionText));
    // The font first: the block count's line takes its size from it.
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    SetProgress(0, ProgressTotal());
    SetItemText(kIdOk, language.GetText(kWriteButtonText));
    SetItemText(kIdCancel, language.GetText(kCancelButtonText));
    SetItemText(kHelpButton, language.GetText(kHelpButtonText));
    InitOptionBoxes();
    InitOwnIdEdits();
    ShowOwnIdGroup(CWriteRadioOptions::Instance().consecutiveWrite);
    SetBusyFlag(false);
}

// Fills the boxes from the stored options and from the image. The enable conditions used here are
// repeated in EnableControls, and a change to one has to be made in both.
void CWriteRadioDlg::InitOptionBoxes() {
    const CLanguage& language = CLanguage::Instance();
    const CRadioModel& model = CRadioModel::Instance();
    CWriteRadioOptions& options = CWriteRadioOptions::Instance();
    const auto check = [this](int id, bool on) { GetItem<QCheckBox>(id)->setChecked(on); };

    SetItemText(kZeroizeCheck, language.GetText(kZeroizeText));
    const auto feature = FeatureBlock();
    check(kZeroizeCheck, feature.size() > kZeroizeByte && feature[kZeroizeByte] == kZeroizeOn);
    EnableItem(kZeroizeCheck, model.OffersZeroize());
    ShowItem(kZeroizeCheck, false);

    SetItemText(kTimeAdjustCheck, language.GetText(kTimeAdjustText));
    check(kTimeAdjustCheck, options.timeAdjustment);
    EnableItem(kTimeAdjustCheck, !IsPortableRadio());
    ShowItem(kTimeAdjustCheck, !model.HidesTimeAdjustment());

    SetItemText(kConsecutiveCheck, language.GetText(kConsecutiveText));
    check(kConsecutiveCheck, options.consecutiveWrite);
    SetItemText(kOwnIdOverwriteCheck, language.GetText(kOwnIdOverwriteText));
    // Without consecutive writes the data's own ID always goes into the radio.
    if (!options.consecutiveWrite) {
        // Changes the stored option and not just the tick, because WriteRadio reads the option:
        // left at false, it would go into KeepRadioOwnId although the box that controls it is
        // disabled.
        options.ownIdOverwrite = true;
    }
    check(kOwnIdOverwriteCheck, options.ownIdOverwrite);
    EnableItem(kOwnIdOverwriteCheck, options.consecutiveWrite);
    ShowItem(kConsecutiveCheck, false);
    ShowItem(kOwnIdOverwriteCheck, false);
}

// Locks everything for a write and afterwards restores each control under its own condition. With
// enable true and consecutive writes off, for example, the write button comes back while the
// overwrite box and the own-ID fields stay disabled.
void CWriteRadioDlg::EnableControls(bool enable) {
    const CRadioModel& model = CRadioModel::Instance();
    const bool consecutive = CWriteRadioOptions::Instance().consecutiveWrite;
    for (const int id : {kIdOk, kIdCancel, kHelpButton, kConsecutiveCheck}) {
        EnableItem(id, enable);
    }
    EnableItem(kOwnIdOverwriteCheck, enable && consecutive);
    EnableItem(kTimeAdjustCheck, enable && !IsPortableRadio());
    EnableItem(kZeroizeCheck, enable && model.OffersZeroize());
    CInitCtrl::Instance().EnableItemControls(*this, kOwnIdRows, enable && consecutive ? 1 : 0, -1);
    ShowBusy(!enable, enable ? kCaptionText : kWritingCaptionText);
}

void CWriteRadioDlg::OnOK() {
    EnableControls(false);
    // WriteRadio runs on this thread before control returns to the event loop, so the disabled
    // controls are painted now; an ordinary update would wait for that loop.
    repaint();
    CMemory::Instance().UpdateEditedMark();
    const int result = WriteRadio();
    OnWriteDone(result);
}

// Decides whether the dialog survives the write. A success in consecutive mode and kOwnIdNotKept
// keep it open with its controls enabled again; a single success accepts it. A failure or an
// unclosed write rejects it.
void CWriteRadioDlg::OnWriteDone(int result) {
    CMessage& message = CMessage::Instance();
    switch (result) {
        case kWritten:
            message.ShowWithProductCaption(this, kDoneText, kDoneCaptionText,
                                           msgbox::kIconInformation);
            if (CWriteRadioOptions::Instance().consecutiveWrite) {
                // The dialog stays for the next radio.
                SetProgress(0, ProgressTotal());
                // Also ends the busy state, so the write button can be used for the next radio
                // from a progress of zero.
                EnableControls(true);
                return;
            }
            SetBusyFlag(false);
            accept();
            return;
        case kOwnIdNotKept:
            EnableControls(true);
            return;
        case kWriteNotClosed:
            // Every block went over, but whether the radio took the end of the write is unknown:
            // the user must hear of it rather than believe all is well.
            message.ShowWarningId(this, kNotClosedText, CMessage::kWarningCaption);
            break;
        default:
            break;
    }
    // Reached by failures and by kWriteNotClosed. The busy state set in OnOK is taken back before
    // the dialog is left.
    EnableControls(true);
    reject();
}

// Box clicks are stored at once, so WriteRadio can read the options without looking at the
// controls. The two own-ID fields are stored when they lose the focus, not at each keystroke.
// Whatever is not handled here, the dialog's push buttons included, goes on to the base class.
bool CWriteRadioDlg::OnCommand(int id, int notification) {
    CWriteRadioOptions& options = CWriteRadioOptions::Instance();
    const auto checked = [this](int box) { return GetItem<QCheckBox>(box)->isChecked(); };
    if (notification == ctlnotify::kButtonClicked) {
        switch (id) {
            case kTimeAdjustCheck:
                options.timeAdjustment = checked(id);
                return true;
            case kConsecutiveCheck:
                OnConsecutiveClicked();
                return true;
            case kOwnIdOverwriteCheck:
                options.ownIdOverwrite = checked(id);
                return true;
            case kZeroizeCheck:
                if (const auto feature = FeatureBlock(); feature.size() > kZeroizeByte) {
                    // Goes straight into the image, where a tick becomes 0 and no tick 0xFF. The
                    // destructor sets it to 0xFF again when the dialog goes away.
                    feature[kZeroizeByte] = checked(id) ? kZeroizeOn : kZeroizeOff;
                }
                return true;
            default:
                break;
        }
    }
    if (notification == ctlnotify::kEditKillFocus && id == kOwnIdEdit) {
        StoreOwnId();
        return true;
    }
    if (notification == ctlnotify::kEditKillFocus && id == kOwnNameEdit) {
        StoreOwnName();
        return true;
    }
    return CRadioTransferDlg::OnCommand(id, notification);
}

bool CWriteRadioDlg::OnNotify(int id, int code, int value) {
    if (id == kOwnIdSpin && code == ctlnotify::kSpinDeltaPos) {
        SpinOwnId(value);
        return true;
    }
    return CRadioTransferDlg::OnNotify(id, code, value);
}

std::intptr_t CWriteRadioDlg::OnAppMessage(unsigned message, std::intptr_t wParam,
                                           std::intptr_t lParam) {
    if (message == kIgnitionWarningMessage) {
        OnIgnitionWarning();
        return 0;
    }
    return CRadioTransferDlg::OnAppMessage(message, wParam, lParam);
}

// The ignition warning comes over the dialog once the dialog is on the screen.
void CWriteRadioDlg::showEvent(QShowEvent* event) {
    CRadioTransferDlg::showEvent(event);
    if (!ignitionWarningPosted_) {
        // A widget can receive more than one show event, so the flag is set before posting and the
        // warning is queued once per dialog. Posting instead of calling lets this show event
        // finish before the modal warning opens.
        ignitionWarningPosted_ = true;
        AppMessageEvent::Post(this, kIgnitionWarningMessage);
    }
}

// Enter in a field moves on to the next control; it does not start the write.
void CWriteRadioDlg::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const int focused = GetControlId(focusWidget());
    // On the three push buttons Enter keeps its usual meaning. Anywhere else it moves the focus,
    // which also makes an own-ID field lose it and so store its text.
    if (enter && focused != kIdOk && focused != kIdCancel && focused != kHelpButton) {
        focusNextChild();
        return;
    }
    CRadioTransferDlg::keyPressEvent(event);
}

// Collects the warnings as bits, so both can be due at once. With neither hidden, byte 0x3B at
// '1', byte 0x6C at 0 and one input port, the answer is 3; with byte 0x6C at 0x80 the first drops
// out and the answer is 2.
int CWriteRadioDlg::DueIgnitionWarnings() {
    const CWriteRadioOptions& options = CWriteRadioOptions::Instance();
    const auto feature = FeatureBlock();
    int due = 0;
    // Testing the size against 0x6C also covers the read of byte 0x3B, since that lies lower in
    // the block.
    if (!options.hideIgnitionWarning1 && feature.size() > kIgnitionFlagsByte &&
        (feature[kIgnitionFlagsByte] & kIgnitionWarningOffBit) == 0 &&
        feature[kIgnitionSettingByte] == kIgnitionSettingOn) {
        due |= kFirstIgnitionWarning;
    }
    if (!options.hideIgnitionWarning2 && CExtFuncViewRules::GetInputPorts() == 1) {
        due |= kSecondIgnitionWarning;
    }
    return due;
}

void CWriteRadioDlg::OnIgnitionWarning() {
    if (CRadioModel::Instance().GetRadioType() != CRadioModel::kMobileRadio) {
        return;
    }
    const int due = DueIgnitionWarnings();
    if (due == 0) {
        return;
    }
    CWriteRadioOptions& options = CWriteRadioOptions::Instance();
    CIgnitionWarningDlg warning(this, (due & kFirstIgnitionWarning) != 0,
                                (due & kSecondIgnitionWarning) != 0, options.hideIgnitionWarning1,
                                options.hideIgnitionWarning2);
    warning.DoModal();
    // The answers are taken over however the warning was closed, as the result of DoModal is not
    // looked at. They are kept in the shared options, so the next dialog sees them too.
    options.hideIgnitionWarning1 = warning.FirstChecked();
    options.hideIgnitionWarning2 = warning.SecondChecked();
}

// Each step can end the write before any block is sent: data checks, password confirmation,
// identification, firmware, write password and own ID, in that order. The image is stamped and
// sent only after all of them agree. A new check belongs ahead of StampHeader.
int CWriteRadioDlg::WriteRadio() {
    const CWriteRadioOptions& options = CWriteRadioOptions::Instance();
    // Run has checked the data already, but the dialog can change it since then and stays open
    // between consecutive writes. When the radio's own ID is to be kept, the check is left to
    // KeepRadioOwnId, which makes it with that ID in place.
    if (options.ownIdOverwrite && CheckBeforeWrite(this, kCheckBeforeWrite) != 0) {
        return kWriteFailed;
    }
    if (ConfirmPasswords(this) != msgbox::kIdOk) {
        return kWriteFailed;
    }
    // Filled by OpenAndIdentify and needed by the steps that follow: the refusal test, the
    // firmware check, the password question and the own-ID step all judge the connected radio by
    // these bytes.
    std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
    if (OpenAndIdentify(modelInfo) != kWritten) {
        return kWriteFailed;
    }
    CRadioCom& com = CRadioCom::Instance();
    if (CRadioModel::Instance().IsInfoFlag4Clear(modelInfo)) {
        RefuseRadio(kRefusedRadioText);
        return kWriteFailed;
    }
    std::array<std::uint8_t, kProgramInfoSize> programInfo{};
    if (com.ReadProgramInfo(this, programInfo) != CRadioCom::kOk) {
        return kWriteFailed;
    }
    if (CheckFirmwareVersion(this, programInfo, modelInfo) != 0) {
        return kWriteFailed;
    }
    if (CRadioPassword::AskWritePassword(this, modelInfo) != CRadioPassword::kAccepted) {
        return kWriteFailed;
    }
    if (!options.ownIdOverwrite && KeepRadioOwnId(modelInfo) != 0) {
        return kOwnIdNotKept;
    }
    CMemory& memory = CMemory::Instance();
    if (HasOptionSummary()) {
        // Comes after KeepRadioOwnId, which may have changed the image, and before the first block
        // goes out.
        memory.BuildOptionSummary();
    }
    const int total = ProgressTotal();
    SetProgress(0, total);
    memory.StampHeader();
    // The chain stops at the first area that fails, and later areas are then not attempted. The
    // order must match the positions the writers compute, or the bar would jump.
    if (!WriteMainBlocks(total) || !WriteCommonArea(total) || !WriteOptionSummaryArea(total) ||
        !WriteChannelSideArea(total)) {
        return FailWrite();
    }
    return FinishWrite(total);
}

int CWriteRadioDlg::OpenAndIdentify(std::span<std::uint8_t, 16> modelInfo) {
    if (!OpenAndConnect() ||
        CRadioCom::Instance().IdentifyForWrite(this, modelInfo) != CRadioCom::kOk) {
        return kWriteFailed;
    }
    return kWritten;
}

// Sends the main image in blocks addressed by block number, not by byte offset: block 2 holds the
// bytes from 2 * blockSize on and goes out under number 2. The image must hold at least
// MainBlockCount() * blockSize bytes, as subspan does not check its range.
bool CWriteRadioDlg::WriteMainBlocks(int total) {
    CRadioCom& com = CRadioCom::Instance();
    if (com.BeginBlockWrite() != CRadioCom::kOk) {
        return false;
    }
    const auto blockSize = static_cast<std::size_t>(com.GetBlockSize());
    const auto& image = CMemory::Instance().Edit().main;
    for (int block = 0; block < MainBlockCount(); ++block) {
        // Stepped before the transfer, so the count names the block being sent: block 0 is shown
        // as 1.
        StepProgress(block + 1, total);
        const std::span<const std::uint8_t> bytes =
            std::span(image).subspan(static_cast<std::size_t>(block) * blockSize, blockSize);
        if (com.WriteBlock(bytes, static_cast<std::uint16_t>(block)) != CRadioCom::kOk) {
            return false;
        }
    }
    return true;
}

// Common path of the three areas after the main blocks. It moves the progress, sends one block of
// kAreaLength bytes and accepts a refusal as success only where the caller allows it. Other errors
// fail in either case.
bool CWriteRadioDlg::WriteAreaAt(int position, int total, std::span<const std::uint8_t> bytes,
                                 std::uint16_t address, bool nakAccepted) {
    StepProgress(position, total);
    const int answer = CRadioCom::Instance().WriteArea(bytes, address, kAreaLength);
    return answer == CRadioCom::kOk || (nakAccepted && answer == CRadioCom::kRefused);
}

bool CWriteRadioDlg::WriteCommonArea(int total) {
    const auto& common = CMemory::Instance().Edit().common;
    for (int step = 0; step < kCommonAreaSteps; ++step) {
        // With M main blocks the steps take positions M + 1 to M + 19, right behind the last main
        // block.
        const int position = MainBlockCount() + 1 + step;
        // The step that is not sent still moves the bar, so the following areas start where
        // ProgressTotal expects them.
        if (step >= kCommonAreaWrittenSteps) {
            StepProgress(position, total);
            continue;
        }
        const std::size_t offset = static_cast<std::size_t>(step) * kAreaLength;
        if (!WriteAreaAt(position, total, std::span(common).subspan(offset, kAreaLength),
                         static_cast<std::uint16_t>(offset), false)) {
            return false;
        }
    }
    return true;
}

// Radios without the summary skip this and count no step for it. Otherwise it takes the single
// position M + 20, where M is the number of main blocks.
bool CWriteRadioDlg::WriteOptionSummaryArea(int total) {
    if (!HasOptionSummary()) {
        return true;
    }
    const int position = MainBlockCount() + kCommonAreaSteps + 1;
    // A radio without an option summary refuses it with a NAK; that is no failure.
    return WriteAreaAt(position, total, CMemory::Instance().Edit().optionSummary,
                       static_cast<std::uint16_t>(CMemory::kOptionSummaryAreaAddress), true);
}

bool CWriteRadioDlg::WriteChannelSideArea(int total) {
    const auto& area = CMemory::Instance().Edit().channelSide;
    // Counting back from the total makes the start right with or without the summary step. With M
    // main blocks and a summary, the total is M + 20 + kChannelSideSteps, so start is M + 20 and
    // the first block here is shown as M + 21.
    const int start = total - kChannelSideSteps;
    for (int i = 0; i < kChannelSideSteps; ++i) {
        const std::size_t offset = static_cast<std::size_t>(i) * kAreaLength;
        if (!WriteAreaAt(start + 1 + i, total, std::span(area).subspan(offset, kAreaLength),
                         static_cast<std::uint16_t>(CMemory::kChannelSideAreaAddress + offset),
                         false)) {
            return false;
        }
    }
    return true;
}

// Common end for an area that could not be written: the error is reported, then programming is
// aborted and the port closed, in that order because the abort still needs the open port.
int CWriteRadioDlg::FailWrite() {
    CRadioCom& com = CRadioCom::Instance();
    ShowNotedStep();
    com.ReportCommError(this);
    repaint();
    // A half-written radio is told to drop the write, not to take it.
    com.AbortProgramming();
    com.SetPortOpen(false);
    return kWriteFailed;
}

// The clock is sent while the radio is still in programming mode, before EndAndClose ends it. A
// false answer from EndAndClose becomes kWriteNotClosed, because by then all areas have been sent.
int CWriteRadioDlg::FinishWrite(int total) {
    CRadioCom& com = CRadioCom::Instance();
    if (CWriteRadioOptions::Instance().timeAdjustment && com.SendDateTime(this) != CRadioCom::kOk) {
        return kWriteFailed;
    }
    SetProgress(total, total);
    return com.EndAndClose() ? kWritten : kWriteNotClosed;
}
