#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "RadioLinkFixture.h"
#include "link/InputPassDlg.h"
#include "link/WriteRadioDlg.h"
#include "model/Memory.h"
#include "support/ScriptedModalPresenter.h"
#include "ui/InputChar.h"
#include "ui/Language.h"

namespace write_test {

inline constexpr std::size_t kFlagsWordOffset = 14;
inline constexpr std::uint8_t kWritePasswordBit = 1u << 1;
inline constexpr std::uint8_t kFlag4Bit = 1u << 4;
inline constexpr int kWriteTotal = 279;

inline QString Text(int number) {
    return CLanguage::Instance().GetUiText(number);
}

inline std::vector<std::uint8_t> Slice(std::span<const std::uint8_t> bytes, std::size_t offset,
                                       std::size_t size) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    return {first, first + static_cast<std::ptrdiff_t>(size)};
}

// A new data set in the edit image, its ChannelSideArea with bytes the radio does not hold.
class WriteRadioFixture : public RadioLinkFixture {
protected:
    struct Outcome {
        int result = 0;
        int progress = -1;
        int progressMaximum = -1;
    };

    void SetUp() override {
        RadioLinkFixture::SetUp();
        CMemory& memory = CMemory::Instance();
        memory.InitDefaults(true);
        auto& edit = memory.Edit();
        for (std::size_t i = 0; i < edit.channelSide.size(); ++i) {
            edit.channelSide[i] = static_cast<std::uint8_t>(i * 3 + 2);
        }
    }

    static CMemory::ImageAreas& Edit() { return CMemory::Instance().Edit(); }
    static const std::vector<ShownMessageBox>& Boxes() { return test_objects::Modal().Shown(); }

    // Opens the dialog and presses Write; the password questions get the answers in turn.
    static Outcome RunWrite(const std::vector<const char*>& passwords = {}) {
        Outcome outcome;
        test_objects::Modal().HandleNextDialog([&outcome](QDialog& dialog) {
            auto& write = dynamic_cast<CWriteRadioDlg&>(dialog);
            write.GetItem<QPushButton>(FormDialog::kIdOk)->click();
            EXPECT_FALSE(write.IsBusy());
            const auto* bar = write.GetItem<QProgressBar>(CWriteRadioDlg::kProgressBar);
            outcome.progress = bar->value();
            outcome.progressMaximum = bar->maximum();
            return dialog.result();
        });
        for (const char* answer : passwords) {
            test_objects::Modal().HandleNextDialog([answer](QDialog& dialog) {
                auto& ask = dynamic_cast<CInputPassDlg&>(dialog);
                ask.PasswordEdit()->setText(QString::fromLatin1(answer));
                ask.GetItem<QPushButton>(CInputPassDlg::kWriteOkButton)->click();
                return dialog.result();
            });
        }
        outcome.result = CWriteRadioDlg::Run(nullptr);
        return outcome;
    }
};

}  // namespace write_test
