/*
 * Prepares a new data set and drives the write dialog for the tests built on it. SetUp fills the
 * edit image; RunWrite queues the dialog handlers, runs the dialog and returns its result with the
 * last state of the progress bar. The edit image is shared through CMemory, so a test may change
 * it before the run.
 */
#pragma once

#include <QLabel>
#include <QPushButton>

#include <vector>

#include "RadioLinkFixture.h"
#include "link/InputPassDlg.h"
#include "link/WriteRadioDlg.h"
#include "model/Memory.h"
#include "platform/PlainProgressBar.h"

namespace write_test {

inline constexpr int kWriteTotal = 279;

// A new data set in the edit image, its ChannelSideArea with bytes the radio does not hold.
class WriteRadioFixture : public RadioLinkFixture {
protected:
    // The -1 values remain if the dialog never opened.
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
            // Wraps at a byte: index 85 gives 257, stored as 1.
            edit.channelSide[i] = static_cast<std::uint8_t>(i * 3 + 2);
        }
    }

    static CMemory::ImageAreas& Edit() { return CMemory::Instance().Edit(); }

    // Opens the dialog and presses Write; the password questions get the answers in turn.
    static Outcome RunWrite(const std::vector<const char*>& passwords = {}) {
        Outcome outcome;
        // The bar is read in here, while the dialog still exists.
        test_objects::Modal().HandleNextDialog([&outcome](QDialog& dialog) {
            auto& write = dynamic_cast<CWriteRadioDlg&>(dialog);
            write.GetItem<QPushButton>(FormDialog::kIdOk)->click();
            EXPECT_FALSE(write.IsBusy());
            const auto* bar = write.GetItem<PlainProgressBar>(CWriteRadioDlg::kProgressBar);
            outcome.progress = bar->Value();
            outcome.progressMaximum = bar->Maximum();
            return dialog.result();
        });
        // Queued after the write dialog's handler because the questions open later.
        for (const char* answer : passwords) {
            AnswerPassword(answer, CInputPassDlg::kWriteOkButton);
        }
        outcome.result = CWriteRadioDlg::Run(nullptr);
        return outcome;
    }
};

}  // namespace write_test
