#include "link/WriteRadioDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <string>

#include "link/RadioCom.h"
#include "link/RadioPassword.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "ui/Common.h"
#include "ui/InitCtrl.h"
#include "ui/Language.h"
#include "ui/Message.h"

namespace {

constexpr int kMainMemorySize = 0x10000;
constexpr std::size_t kAreaLength = 256;
constexpr int kProductNameText = 10000001;
constexpr std::chrono::milliseconds kOpenPause{50};

// The CommonArea counts nineteen steps, like the read, but its last block (the one the read
// takes from 0x3100, with the radio's own password) is never written.
constexpr int kCommonAreaSteps = 19;
constexpr int kCommonAreaWrittenSteps = 18;
constexpr std::uint16_t kOptionSummaryAddress = 0x3A00;
constexpr std::array<std::uint16_t, 3> kChannelSideAddresses{0x2B00, 0x2C00, 0x2D00};
constexpr int kChannelSideSteps = 3;

// FeatureBlock byte 105: 0 zeroize on, 0xFF off.
constexpr std::size_t kZeroizeByte = 105;
constexpr std::uint8_t kZeroizeOff = 0xFF;

std::string WithProductName(const std::string& format) {
    std::string text = format;
    const std::size_t mark = text.find("%s");
    if (mark != std::string::npos) {
        text.replace(mark, 2, CLanguage::Instance().GetText(kProductNameText));
    }
    return text;
}

int MainBlockCount() {
    return kMainMemorySize / CRadioCom::Instance().GetBlockSize();
}

bool HasOptionSummary() {
    return CRadioModel::Instance().IsFirstModel();
}

}  // namespace

CWriteRadioDlg::CWriteRadioDlg(QWidget* parent) : CRadioTransferDlg(parent) {
    BuildControls();
}

CWriteRadioDlg::~CWriteRadioDlg() {
    ApplyZeroizeSetting();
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

void CWriteRadioDlg::ApplyZeroizeSetting() {
    const std::span<std::uint8_t> feature = CMemory::Instance().Sections().FeatureBlock;
    if (feature.size() > kZeroizeByte) {
        feature[kZeroizeByte] = kZeroizeOff;
    }
}

void CWriteRadioDlg::BuildControls() {
    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    progress_->setTextVisible(false);
    auto* write = new QPushButton(this);
    auto* cancel = new QPushButton(this);
    auto* help = new QPushButton(this);
    write->setDefault(true);
    AddControl(kStatusText, status_);
    AddControl(kProgressBar, progress_);
    AddControl(kIdOk, write);
    AddControl(kIdCancel, cancel);
    AddControl(kHelpButton, help);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(write);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CWriteRadioDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    CRadioCom::Instance().SetBlockSize(CRadioCom::kDefaultBlockSize);
    SetProgress(0, ProgressTotal());
    setWindowTitle(language.GetUiText(kCaptionText));
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, language.GetText(kWriteButtonText));
    SetItemText(kIdCancel, language.GetText(kCancelButtonText));
    SetItemText(kHelpButton, language.GetText(kHelpButtonText));
    SetBusyFlag(false);
}

void CWriteRadioDlg::SetBusy(bool busy) {
    SetBusyFlag(busy);
    for (int id : {kIdOk, kIdCancel, kHelpButton}) {
        EnableItem(id, !busy);
    }
    // Without a close button the window manager offers no way out while the radio is written.
    setWindowFlag(Qt::WindowCloseButtonHint, !busy);
    if (isVisible()) {
        show();
    }
    setWindowTitle(CLanguage::Instance().GetUiText(busy ? kWritingCaptionText : kCaptionText));
}

void CWriteRadioDlg::OnOK() {
    SetBusy(true);
    repaint();
    CMemory::Instance().UpdateEditedMark();
    const int result = WriteRadio();
    OnWriteDone(result);
}

void CWriteRadioDlg::OnWriteDone(int result) {
    CMessage& message = CMessage::Instance();
    if (result == kWritten) {
        message.ShowWithProductCaption(this, kDoneText, kDoneCaptionText, msgbox::kIconInformation);
        SetBusyFlag(false);
        accept();
        return;
    }
    if (result == kWriteNotClosed) {
        // Every block went over, but whether the radio took the end of the write is unknown:
        // the user must hear of it rather than believe all is well.
        message.ShowWarningId(this, kNotClosedText, CMessage::kWarningCaption);
    }
    SetBusy(false);
    reject();
}

void CWriteRadioDlg::SetProgress(int position, int total) {
    if (position == 0) {
        progress_->setRange(0, total);
    }
    const std::string text = CLanguage::Instance().GetText(kBlockText) + " " +
                             std::to_string(position) + " / " + std::to_string(total);
    SetItemText(kStatusText, text);
    progress_->setValue(position);
}

int CWriteRadioDlg::WriteRadio() {
    if (CheckBeforeWrite(this, kCheckBeforeWrite) != 0) {
        return kWriteFailed;
    }
    if (ConfirmPasswords(this) != msgbox::kIdOk) {
        return kWriteFailed;
    }
    std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
    if (OpenAndIdentify(modelInfo) != kWritten) {
        return kWriteFailed;
    }
    CRadioCom& com = CRadioCom::Instance();
    if (CRadioModel::Instance().IsInfoFlag4Clear(modelInfo)) {
        com.EndProgramming();
        com.SetPortOpen(false);
        ShowRefusedRadio();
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
    CMemory& memory = CMemory::Instance();
    if (HasOptionSummary()) {
        memory.BuildOptionSummary();
    }
    const int total = ProgressTotal();
    SetProgress(0, total);
    memory.StampHeader();
    if (!WriteMainBlocks(total) || !WriteCommonArea(total) || !WriteOptionSummaryArea(total) ||
        !WriteChannelSideArea(total)) {
        return FailWrite();
    }
    return FinishWrite(total);
}

int CWriteRadioDlg::OpenAndIdentify(std::span<std::uint8_t, 16> modelInfo) {
    CRadioCom& com = CRadioCom::Instance();
    CCommon::PumpMessage();
    com.SetPortOpen(false);
    if (!com.SetPortOpen(true)) {
        com.ReportPortError(this);
        return kWriteFailed;
    }
    ProcessObjects::Current().TheClock().Sleep(kOpenPause);
    if (com.ConnectOrReport(this) != CRadioCom::kOk ||
        com.IdentifyForWrite(this, modelInfo) != CRadioCom::kOk) {
        return kWriteFailed;
    }
    return kWritten;
}

void CWriteRadioDlg::ShowRefusedRadio() {
    const std::string text = WithProductName(CLanguage::Instance().GetText(kRefusedRadioText));
    CMessage::Instance().ShowErrorText(this, text, CMessage::kErrorCaption);
}

bool CWriteRadioDlg::WriteMainBlocks(int total) {
    CRadioCom& com = CRadioCom::Instance();
    if (com.BeginBlockWrite() != CRadioCom::kOk) {
        return false;
    }
    const auto blockSize = static_cast<std::size_t>(com.GetBlockSize());
    const auto& image = CMemory::Instance().Edit().main;
    for (int block = 0; block < MainBlockCount(); ++block) {
        SetProgress(block + 1, total);
        CCommon::PumpMessage();
        const std::span<const std::uint8_t> bytes =
            std::span(image).subspan(static_cast<std::size_t>(block) * blockSize, blockSize);
        if (com.WriteBlock(bytes, static_cast<std::uint16_t>(block)) != CRadioCom::kOk) {
            return false;
        }
    }
    return true;
}

bool CWriteRadioDlg::WriteAreaAt(int position, int total, std::span<const std::uint8_t> bytes,
                                 std::uint16_t address, bool nakAccepted) {
    SetProgress(position, total);
    CCommon::PumpMessage();
    const int answer = CRadioCom::Instance().WriteArea(bytes, address, kAreaLength);
    return answer == CRadioCom::kOk || (nakAccepted && answer == CRadioCom::kRefused);
}

bool CWriteRadioDlg::WriteCommonArea(int total) {
    const auto& common = CMemory::Instance().Edit().common;
    for (int step = 0; step < kCommonAreaSteps; ++step) {
        const int position = MainBlockCount() + 1 + step;
        if (step >= kCommonAreaWrittenSteps) {
            SetProgress(position, total);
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

bool CWriteRadioDlg::WriteOptionSummaryArea(int total) {
    if (!HasOptionSummary()) {
        return true;
    }
    const int position = MainBlockCount() + kCommonAreaSteps + 1;
    // A radio without an option summary refuses it with a NAK; that is no failure.
    return WriteAreaAt(position, total, CMemory::Instance().Edit().optionSummary,
                       kOptionSummaryAddress, true);
}

bool CWriteRadioDlg::WriteChannelSideArea(int total) {
    const auto& area = CMemory::Instance().Edit().channelSide;
    const int start = total - kChannelSideSteps;
    for (std::size_t i = 0; i < kChannelSideAddresses.size(); ++i) {
        if (!WriteAreaAt(start + 1 + static_cast<int>(i), total,
                         std::span(area).subspan(i * kAreaLength, kAreaLength),
                         kChannelSideAddresses[i], false)) {
            return false;
        }
    }
    return true;
}

int CWriteRadioDlg::FailWrite() {
    CRadioCom& com = CRadioCom::Instance();
    com.ReportCommError(this);
    repaint();
    // A half-written radio is told to drop the write, not to take it.
    com.AbortProgramming();
    com.SetPortOpen(false);
    return kWriteFailed;
}

int CWriteRadioDlg::FinishWrite(int total) {
    SetProgress(total, total);
    CRadioCom& com = CRadioCom::Instance();
    const bool ended = com.EndProgramming() == CRadioCom::kOk;
    const bool closed = com.SetPortOpen(false);
    return ended && closed ? kWritten : kWriteNotClosed;
}
