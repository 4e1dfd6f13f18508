#include "link/ReadRadioDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "link/RadioCom.h"
#include "link/RadioPassword.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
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

// The CommonArea comes from two places of the second memory: its first eighteen blocks, then
// one block from further up.
constexpr int kCommonAreaSteps = 19;
constexpr std::uint16_t kCommonAreaTailAddress = 0x3100;
constexpr std::array<std::uint16_t, 5> kReadOnlyAreaAddresses{0x3400, 0x3500, 0x3600, 0x3700,
                                                              0x3800};
constexpr std::uint16_t kOptionSummaryAddress = 0x3A00;
constexpr std::array<std::uint16_t, 3> kChannelSideAddresses{0x2B00, 0x2C00, 0x2D00};
constexpr std::uint8_t kEmptyByte = 0xFF;

// The radio's own password record in the CommonArea copy: never taken into the data.
constexpr std::size_t kRadioPasswordOffset = 0x1240;
constexpr std::size_t kRadioPasswordRecordSize = 7;

// Progress starts, added to the main memory's block count.
constexpr int kReadOnlyAreaStart = 19;
constexpr int kOptionSummaryStart = 24;
constexpr int kChannelSideStart = 25;
constexpr int kTotalStart = 28;

std::string WithProductName(const std::string& format) {
    std::string text = format;
    const std::size_t mark = text.find("%s");
    if (mark != std::string::npos) {
        text.replace(mark, 2, CLanguage::Instance().GetText(kProductNameText));
    }
    return text;
}

}  // namespace

CReadRadioDlg::CReadRadioDlg(QWidget* parent) : CRadioTransferDlg(parent) {
    BuildControls();
}

int CReadRadioDlg::Run(QWidget* owner) {
    CReadRadioDlg dialog(owner);
    return dialog.DoModal();
}

int CReadRadioDlg::MainBlockCount() {
    return kMainMemorySize / CRadioCom::Instance().GetBlockSize();
}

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
    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    progress_->setTextVisible(false);
    auto* read = new QPushButton(this);
    auto* cancel = new QPushButton(this);
    auto* help = new QPushButton(this);
    read->setDefault(true);
    AddControl(kStatusText, status_);
    AddControl(kProgressBar, progress_);
    AddControl(kIdOk, read);
    AddControl(kIdCancel, cancel);
    AddControl(kHelpButton, help);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(read);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CReadRadioDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    CRadioCom::Instance().SetBlockSize(CRadioCom::kDefaultBlockSize);
    SetProgress(0, GetProgressStart(Section::Total));
    setWindowTitle(language.GetUiText(kCaptionText));
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, language.GetText(kReadButtonText));
    SetItemText(kIdCancel, language.GetText(kCancelButtonText));
    SetItemText(kHelpButton, language.GetText(kHelpButtonText));
    SetBusyFlag(false);
}

void CReadRadioDlg::SetBusy(bool busy) {
    SetBusyFlag(busy);
    for (int id : {kIdOk, kIdCancel, kHelpButton}) {
        EnableItem(id, !busy);
    }
    // Without a close button the window manager offers no way out while the radio is read.
    setWindowFlag(Qt::WindowCloseButtonHint, !busy);
    if (isVisible()) {
        show();
    }
    setWindowTitle(CLanguage::Instance().GetUiText(busy ? kReadingCaptionText : kCaptionText));
}

void CReadRadioDlg::OnOK() {
    SetBusy(true);
    const int result = ReadRadio();
    OnReadDone(result);
}

void CReadRadioDlg::OnReadDone(int result) {
    if (result == kReadFailed) {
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

void CReadRadioDlg::SetProgress(int position, int total) {
    if (position == 0) {
        progress_->setRange(0, total);
    }
    const std::string text = CLanguage::Instance().GetText(kBlockText) + " " +
                             std::to_string(position) + " / " + std::to_string(total);
    SetItemText(kStatusText, text);
    progress_->setValue(position);
}

int CReadRadioDlg::ReadRadio() {
    CRadioCom& com = CRadioCom::Instance();
    std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
    if (ConnectAndIdentify(modelInfo) != kReadComplete) {
        return kReadFailed;
    }
    const CRadioModel& model = CRadioModel::Instance();
    if (model.IsInfoFlag4Clear(modelInfo)) {
        com.EndProgramming();
        com.SetPortOpen(false);
        ShowRefusedRadio();
        return kReadFailed;
    }
    std::array<std::uint8_t, CRadioCom::kUrkDataSize> urk{};
    if (com.ReadProgramInfo(this) != CRadioCom::kOk ||
        com.ReadUrkOrReport(this, urk) != CRadioCom::kOk) {
        return kReadFailed;
    }
    if (CRadioPassword::AskReadPassword(this, modelInfo) != CRadioPassword::kAccepted) {
        return kReadFailed;
    }
    SetProgress(0, GetProgressStart(Section::Total));
    if (!ReadMainBlocks() || !ReadCommonArea() || !ReadReadOnlyArea() ||
        !ReadOptionSummaryArea(model.IsFirstModelInfo(modelInfo)) || !ReadChannelSideArea()) {
        return FailRead();
    }
    const int result = FinishRead();
    CMemory::ImageAreas& asRead = CMemory::Instance().AsRead();
    std::copy(modelInfo.begin(), modelInfo.end(),
              asRead.main.begin() + static_cast<std::ptrdiff_t>(CMemory::kModelInfoOffset));
    std::fill_n(asRead.common.begin() + static_cast<std::ptrdiff_t>(kRadioPasswordOffset),
                kRadioPasswordRecordSize, kEmptyByte);
    return result;
}

int CReadRadioDlg::ConnectAndIdentify(CRadioCom::ModelInfoBuffer modelInfo) {
    CRadioCom& com = CRadioCom::Instance();
    CCommon::PumpMessage();
    com.SetPortOpen(false);
    if (!com.SetPortOpen(true)) {
        com.ReportPortError(this);
        return kReadFailed;
    }
    ProcessObjects::Current().TheClock().Sleep(kOpenPause);
    if (com.ConnectOrReport(this) != CRadioCom::kOk) {
        return kReadFailed;
    }
    return com.IdentifyForRead(this, modelInfo) == CRadioCom::kOk ? kReadComplete : kReadFailed;
}

void CReadRadioDlg::ShowRefusedRadio() {
    const std::string text = WithProductName(CLanguage::Instance().GetText(kRefusedRadioText));
    CMessage::Instance().ShowErrorText(this, text, CMessage::kErrorCaption);
}

bool CReadRadioDlg::ReadMainBlocks() {
    CRadioCom& com = CRadioCom::Instance();
    const int blockSize = com.GetBlockSize();
    const int total = GetProgressStart(Section::Total);
    auto& image = CMemory::Instance().AsRead().main;
    for (int block = 0; block < MainBlockCount(); ++block) {
        SetProgress(block + 1, total);
        CCommon::PumpMessage();
        const std::span<std::uint8_t> target = std::span(image).subspan(
            static_cast<std::size_t>(block * blockSize), static_cast<std::size_t>(blockSize));
        if (com.ReadBlock(target, static_cast<std::uint16_t>(block)) != CRadioCom::kOk) {
            return false;
        }
    }
    return true;
}

bool CReadRadioDlg::ReadAreaAt(int position, std::uint16_t address, std::uint8_t* target) {
    SetProgress(position, GetProgressStart(Section::Total));
    CCommon::PumpMessage();
    return CRadioCom::Instance().ReadArea(std::span(target, kAreaLength), address, kAreaLength) ==
           CRadioCom::kOk;
}

bool CReadRadioDlg::ReadCommonArea() {
    auto& common = CMemory::Instance().AsRead().common;
    for (int step = 0; step < kCommonAreaSteps; ++step) {
        const bool tail = step == kCommonAreaSteps - 1;
        const auto address = tail
                                 ? kCommonAreaTailAddress
                                 : static_cast<std::uint16_t>(step * static_cast<int>(kAreaLength));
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
    for (std::size_t i = 0; i < kReadOnlyAreaAddresses.size(); ++i) {
        if (!ReadAreaAt(start + 1 + static_cast<int>(i), kReadOnlyAreaAddresses[i],
                        area.data() + i * kAreaLength)) {
            return false;
        }
    }
    return true;
}

bool CReadRadioDlg::ReadOptionSummaryArea(bool firstModel) {
    CMemory& memory = CMemory::Instance();
    auto& area = memory.AsRead().optionSummary;
    if (!firstModel) {
        area.fill(kEmptyByte);
        return true;
    }
    SetProgress(GetProgressStart(Section::OptionSummary) + 1, GetProgressStart(Section::Total));
    CCommon::PumpMessage();
    const int answer =
        CRadioCom::Instance().ReadArea(std::span(area), kOptionSummaryAddress, kAreaLength);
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
    for (std::size_t i = 0; i < kChannelSideAddresses.size(); ++i) {
        if (!ReadAreaAt(start + 1 + static_cast<int>(i), kChannelSideAddresses[i],
                        area.data() + i * kAreaLength)) {
            return false;
        }
    }
    return true;
}

int CReadRadioDlg::FailRead() {
    CRadioCom& com = CRadioCom::Instance();
    com.ReportCommError(this);
    repaint();
    com.EndProgramming();
    com.SetPortOpen(false);
    return kReadFailed;
}

int CReadRadioDlg::FinishRead() {
    const int total = GetProgressStart(Section::Total);
    SetProgress(total, total);
    CRadioCom& com = CRadioCom::Instance();
    const bool ended = com.EndProgramming() == CRadioCom::kOk;
    const bool closed = com.SetPortOpen(false);
    return ended && closed ? kReadComplete : kReadNotClosed;
}
