/*
 * Copies the radio's memory areas into CMemory's as-read image from a modal dialog, on the thread
 * that runs the dialog. Pressing OK locks the dialog; ReadRadio then connects, checks the model,
 * settles the password and works through five areas in a fixed order, with one progress count
 * running across them. OnReadDone turns the outcome into a closed dialog. Blocks land straight in
 * the image, so a failed read may leave it partly overwritten; the backup and reference copies are
 * saved only once the areas have been read.
 */
#include "link/ReadRadioDlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "link/protocol/RadioCom.h"
#include "link/RadioPassword.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/MessageBoxStyle.h"
#include "ui/InitCtrl.h"

namespace {

constexpr std::size_t kAreaLength = CMemory::kAreaBlockSize;
// Whole blocks only: an area size that is not a multiple of kAreaLength would leave its last bytes
// unread.
constexpr std::size_t kReadOnlyAreaBlocks = CMemory::kRadioReadOnlyAreaSize / kAreaLength;
constexpr std::size_t kChannelSideAreaBlocks = CMemory::kChannelSideAreaSize / kAreaLength;

std::uint16_t BlockAddress(std::uint32_t areaAddress, std::size_t block) {
    return static_cast<std::uint16_t>(areaAddress + block * kAreaLength);
}

// The CommonArea comes from two places of the second memory: its first eighteen blocks, then
// one block from further up.
constexpr int kCommonAreaSteps = 19;
constexpr std::uint8_t kEmptyByte = 0xFF;

// Progress starts, added to the main memory's block count.
constexpr int kReadOnlyAreaStart = 19;
// Each start is the last position of the section before it, so a section's first step shows start
// + 1. The gaps must match the block counts: 19 to 24 leaves five steps for the read-only area, 24
// to 25 one, 25 to 28 three.
constexpr int kOptionSummaryStart = 24;
constexpr int kChannelSideStart = 25;
constexpr int kTotalStart = 28;

}  // namespace

CReadRadioDlg::CReadRadioDlg(QWidget* parent) : CRadioTransferDlg(parent) {
    BuildControls();
}

int CReadRadioDlg::Run(QWidget* owner) {
    CReadRadioDlg dialog(owner);
    return dialog.DoModal();
}

// Positions depend on the block size in use. With 64-byte blocks the main memory takes 65536 / 64
// = 1024 steps, so the read-only area starts at 1043 and the bar ends at 1052.
int CReadRadioDlg::GetProgressStart(Section section) {
    switch (section) {
        case Section::MainMemory:
            return 0;
        case Section::ReadOnlyArea:
            return MainBlockCount() + kReadOnlyAreaStart;
        case Section::OptionSummary:
            return MainBlockCount() + kOptionSummaryStart;
        case Section::ChannelSide:
            return MainBlockCount() + kChannelSideStart;
        case Section::Total:
            break;
    }
    return MainBlockCount() + kTotalStart;
}

void CReadRadioDlg::BuildControls() {
    MakeProgressControls();
    QHBoxLayout* buttons =
        MakeButtonRow({kIdOk, kIdCancel, kHelpButton}, ButtonRowAlign::kRight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GetDlgItem(kStatusText));
    layout->addWidget(GetDlgItem(kProgressBar));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CReadRadioDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    // Must come before SetProgress below, whose total is worked out from the block size.
    CRadioCom::Instance().SetBlockSize(CRadioCom::kDefaultBlockSize);
    setWindowTitle(language.GetUiText(kCaptionText));
    // The font first: the block count's line takes its size from it.
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    SetProgress(0, GetProgressStart(Section::Total));
    SetItemText(kIdOk, language.GetText(kReadButtonText));
    SetItemText(kIdCancel, language.GetText(kCancelButtonText));
    SetItemText(kHelpButton, language.GetText(kHelpButtonText));
    SetBusyFlag(false);
}

void CReadRadioDlg::SetBusy(bool busy) {
    for (int id : {kIdOk, kIdCancel, kHelpButton}) {
        EnableItem(id, !busy);
    }
    ShowBusy(busy, busy ? kReadingCaptionText : kCaptionText);
}

void CReadRadioDlg::OnOK() {
    // The read pumps messages at the steps it shows, so the buttons and the ways out must be
    // locked first; otherwise a second click could start another read inside this one.
    SetBusy(true);
    const int result = ReadRadio();
    OnReadDone(result);
}

void CReadRadioDlg::OnReadDone(int result) {
    if (result == kReadFailed) {
        // Unlocking comes first because the base class's reject does nothing while the dialog is
        // busy.
        SetBusy(false);
        reject();
        return;
    }
    CMessage& message = CMessage::Instance();
    if (result == kReadNotClosed) {
        // The data is all here; only the radio's way out failed. Keep the data and say so, so
        // the user switches the radio off and on before using it.
        message.ShowWarningId(this, kNotClosedText, CMessage::kWarningCaption);
    }
    message.ShowWithProductCaption(this, kDoneText, kDoneCaptionText, msgbox::kIconInformation);
    CMemory::Instance().SaveBackup();
    CMemory::Instance().SaveReference();
    SetBusyFlag(false);
    accept();
}

int CReadRadioDlg::ReadRadio() {
    CRadioCom& com = CRadioCom::Instance();
    // Held apart from the image until the read is over: ReadMainBlocks fills the main memory from
    // block 0 up and would overwrite a copy stored there earlier.
    std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
    if (ConnectAndIdentify(modelInfo) != kReadComplete) {
        return kReadFailed;
    }
    const CRadioModel& model = CRadioModel::Instance();
    if (model.IsInfoFlag4Clear(modelInfo)) {
        RefuseRadio(kRefusedRadioText);
        return kReadFailed;
    }
    std::array<std::uint8_t, CRadioCom::kUrkDataSize> urk{};
    if (com.ReadProgramInfo(this) != CRadioCom::kOk ||
        com.ReadUrkOrReport(this, urk) != CRadioCom::kOk) {
        return kReadFailed;
    }
    // Returns without FailRead, because a stopped password question has already ended the link and
    // reported a link failure; FailRead would do both again.
    if (CRadioPassword::AskReadPassword(this, modelInfo) != CRadioPassword::kAccepted) {
        return kReadFailed;
    }
    // Position 0 restarts the bar and sizes the count's line afresh, with the total taken from the
    // block size in use now.
    SetProgress(0, GetProgressStart(Section::Total));
    // The chain stops at the first area that fails, so FailRead reports that failure before any
    // further exchange with the radio.
    if (!ReadMainBlocks() || !ReadCommonArea() || !ReadReadOnlyArea() ||
        !ReadOptionSummaryArea(model.IsFirstModelInfo(modelInfo)) || !ReadChannelSideArea()) {
        return FailRead();
    }
    const int result = FinishRead();
    CMemory::ImageAreas& asRead = CMemory::Instance().AsRead();
    std::copy(modelInfo.begin(), modelInfo.end(),
              asRead.main.begin() + static_cast<std::ptrdiff_t>(CMemory::kModelInfoOffset));
    // The radio's own password is never taken into the data.
    std::fill_n(
        asRead.common.begin() + static_cast<std::ptrdiff_t>(CMemory::kRadioPasswordRecordOffset),
        CMemory::kRadioPasswordRecordSize, kEmptyByte);
    return result;
}

int CReadRadioDlg::ConnectAndIdentify(CRadioCom::ModelInfoBuffer modelInfo) {
    if (!OpenAndConnect()) {
        return kReadFailed;
    }
    return CRadioCom::Instance().IdentifyForRead(this, modelInfo) == CRadioCom::kOk
               ? kReadComplete
               : kReadFailed;
}

bool CReadRadioDlg::ReadMainBlocks() {
    CRadioCom& com = CRadioCom::Instance();
    const int blockSize = com.GetBlockSize();
    const int total = GetProgressStart(Section::Total);
    auto& image = CMemory::Instance().AsRead().main;
    for (int block = 0; block < MainBlockCount(); ++block) {
        // Counts from 1, since position 0 would restart the bar. The step is noted before the
        // read, so after a failure the count names the block that failed.
        StepProgress(block + 1, total);
        const std::span<std::uint8_t> target = std::span(image).subspan(
            static_cast<std::size_t>(block * blockSize), static_cast<std::size_t>(blockSize));
        if (com.ReadBlock(target, static_cast<std::uint16_t>(block)) != CRadioCom::kOk) {
            return false;
        }
    }
    return true;
}

// The target must have kAreaLength bytes behind it; the span is built from a bare pointer and
// cannot check that.
bool CReadRadioDlg::ReadAreaAt(int position, std::uint16_t address, std::uint8_t* target) {
    StepProgress(position, GetProgressStart(Section::Total));
    return CRadioCom::Instance().ReadArea(std::span(target, kAreaLength), address, kAreaLength) ==
           CRadioCom::kOk;
}

bool CReadRadioDlg::ReadCommonArea() {
    auto& common = CMemory::Instance().AsRead().common;
    for (int step = 0; step < kCommonAreaSteps; ++step) {
        const bool tail = step == kCommonAreaSteps - 1;
        const auto address = tail
                                 ? static_cast<std::uint16_t>(CMemory::kCommonAreaTailAddress)
                                 : static_cast<std::uint16_t>(step * static_cast<int>(kAreaLength));
        // The target follows the step, not the address: step 18 reads from the tail address but is
        // stored right behind the first eighteen blocks, at 18 * kAreaLength. An offset in this
        // image therefore equals the radio's address only below that point.
        std::uint8_t* target = common.data() + static_cast<std::size_t>(step) * kAreaLength;
        if (!ReadAreaAt(MainBlockCount() + 1 + step, address, target)) {
            return false;
        }
    }
    return true;
}

bool CReadRadioDlg::ReadReadOnlyArea() {
    auto& area = CMemory::Instance().AsRead().radioReadOnly;
    const int start = GetProgressStart(Section::ReadOnlyArea);
    for (std::size_t i = 0; i < kReadOnlyAreaBlocks; ++i) {
        if (!ReadAreaAt(start + 1 + static_cast<int>(i),
                        BlockAddress(CMemory::kRadioReadOnlyAreaAddress, i),
                        area.data() + i * kAreaLength)) {
            return false;
        }
    }
    return true;
}

// Other models are not asked at all; their area is filled with 0xFF and counts as read.
bool CReadRadioDlg::ReadOptionSummaryArea(bool firstModel) {
    CMemory& memory = CMemory::Instance();
    auto& area = memory.AsRead().optionSummary;
    if (!firstModel) {
        area.fill(kEmptyByte);
        return true;
    }
    StepProgress(GetProgressStart(Section::OptionSummary) + 1, GetProgressStart(Section::Total));
    // Calls ReadArea directly because ReadAreaAt reduces the answer to success or failure, and
    // here a refusal must be told from a broken link.
    const int answer = CRadioCom::Instance().ReadArea(
        std::span(area), CMemory::kOptionSummaryAreaAddress, kAreaLength);
    if (answer == CRadioCom::kOk) {
        memory.optionSummaryRead = 1;
        return true;
    }
    // A radio without an option summary says so with a NAK; that is no failure.
    if (answer == CRadioCom::kRefused) {
        memory.optionSummaryRead = 0;
        return true;
    }
    return false;
}

bool CReadRadioDlg::ReadChannelSideArea() {
    auto& area = CMemory::Instance().AsRead().channelSide;
    const int start = GetProgressStart(Section::ChannelSide);
    for (std::size_t i = 0; i < kChannelSideAreaBlocks; ++i) {
        if (!ReadAreaAt(start + 1 + static_cast<int>(i),
                        BlockAddress(CMemory::kChannelSideAreaAddress, i),
                        area.data() + i * kAreaLength)) {
            return false;
        }
    }
    return true;
}

int CReadRadioDlg::FailRead() {
    CRadioCom& com = CRadioCom::Instance();
    // StepProgress may have held back the latest count, so it is brought onto the screen before
    // the error message covers the dialog.
    ShowNotedStep();
    com.ReportCommError(this);
    // Paints at once, so the dialog is whole again while EndAndClose is still at work.
    repaint();
    com.EndAndClose();
    return kReadFailed;
}

int CReadRadioDlg::FinishRead() {
    const int total = GetProgressStart(Section::Total);
    SetProgress(total, total);
    // A failed close still counts as a read: the caller goes on to complete the image, and
    // OnReadDone adds a warning instead of dropping the data.
    return CRadioCom::Instance().EndAndClose() ? kReadComplete : kReadNotClosed;
}
