/*
 * Settles a password question before a transfer by repeating a modal prompt until the radio takes
 * an entry or the attempt is over. Both questions first look at the model info and answer
 * kAccepted at once when that radio has no such password. Every kStopped answer passes through
 * Stop, so the link has already been ended when a caller gets it and the caller has nothing left
 * to close.
 */
#include "link/RadioPassword.h"

#include "core/Common.h"
#include "core/Message.h"
#include "link/InputPassDlg.h"
#include "link/protocol/RadioCom.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/MessageBoxStyle.h"

int CRadioPassword::AskReadPassword(QWidget* owner, ModelInfo radioModelInfo) {
    if (!CRadioModel::Instance().HasReadPassword(radioModelInfo)) {
        return kAccepted;
    }
    CCommon::PumpMessage();
    if (!ReadMessageBlock()) {
        CRadioCom::Instance().ReportCommError(owner);
        return Stop();
    }
    return Ask(owner, Kind::Read);
}

int CRadioPassword::AskWritePassword(QWidget* owner, ModelInfo radioModelInfo) {
    if (!CRadioModel::Instance().HasWritePassword(radioModelInfo)) {
        return kAccepted;
    }
    return Ask(owner, Kind::Write);
}

bool CRadioPassword::ReadMessageBlock() {
    CRadioCom& com = CRadioCom::Instance();
    const auto blockSize = static_cast<std::size_t>(com.GetBlockSize());
    // The division rounds down to the block that holds the offset: with 64-byte blocks, 0x2DB0 /
    // 64 gives block 182, whose bytes start at 0x2D80 in the image.
    const std::size_t block = kMessageBlockOffset / blockSize;
    const std::span<std::uint8_t> target =
        std::span(CMemory::Instance().AsRead().main).subspan(block * blockSize, blockSize);
    return com.ReadBlock(target, static_cast<std::uint16_t>(block)) == CRadioCom::kOk;
}

int CRadioPassword::Ask(QWidget* owner, Kind kind) {
    CRadioCom& com = CRadioCom::Instance();
    for (int refusals = 0; refusals < kMaxTries;) {
        CInputPassDlg dialog(owner);
        dialog.SetMode(kind == Kind::Read ? CInputPassDlg::kReadMode : CInputPassDlg::kWriteMode);
        dialog.SetPromptText(kind == Kind::Read ? kReadPromptText : kWritePromptText);
        if (dialog.DoModal() != msgbox::kIdOk) {
            return Stop();
        }
        const CInputPassDlg::Password& password = dialog.GetPassword();
        const int answer =
            kind == Kind::Read ? com.SendReadPassword(password) : com.SendWritePassword(password);
        if (answer == CRadioCom::kOk) {
            return kAccepted;
        }
        // Only a refusal earns another try; any other answer means the exchange itself failed, so
        // it is reported and the loop ends.
        if (answer != CRadioCom::kRefused) {
            com.ReportCommError(owner);
            return Stop();
        }
        CMessage::Instance().ShowErrorId(owner, kWrongPasswordText, CMessage::kErrorCaption);
        ++refusals;
    }
    return Stop();
}

int CRadioPassword::Stop() {
    CRadioCom::Instance().EndAndClose();
    return kStopped;
}
