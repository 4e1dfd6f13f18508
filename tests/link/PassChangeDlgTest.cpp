/*
 * Works the password change dialog against the simulated radio, from a first password to refused
 * old ones and a radio that does not answer. Run queues a handler and then runs the dialog, so the
 * lambda of a test types and presses while the dialog is up. The checks after it look at the
 * radio's second memory, the program's own data, the message boxes and the port. A successful
 * change leaves the same record in both memories and ends the session.
 */
#include <QPushButton>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "RadioLinkFixture.h"
#include "core/Language.h"
#include "link/PassChangeDlg.h"
#include "model/Memory.h"
#include "support/ScriptedModalPresenter.h"
#include "ui/InputChar.h"

namespace {

using Record = std::array<std::uint8_t, 7>;
// A record is the number of digits followed by six digit bytes padded with zeros: "246" is 3, '2',
// '4', '6', 0, 0, 0. It lies at 0x3140 in the radio's second memory and at 0x1240 in the common
// part of the program's data, so the two addresses must not be mixed up.
constexpr std::size_t kRecordAddress = 0x3140;
constexpr std::size_t kRecordOffset = 0x1240;

class PassChangeDlgTest : public RadioLinkFixture {
protected:
    Record RadioRecord() {
        Record record{};
        std::copy_n(radio.SecondMemory().begin() + kRecordAddress, record.size(), record.begin());
        return record;
    }
    static Record DataRecord() {
        Record record{};
        std::copy_n(CMemory::Instance().Edit().common.begin() + kRecordOffset, record.size(),
                    record.begin());
        return record;
    }

    // Shows the dialog and lets the handler work it; answers the dialog's result.
    int Run(std::function<void(CPassChangeDlg&)> work) {
        // The handler has to be queued before dialog.Run() below, which is what calls it. It holds
        // its own copy of work, and the cast to a reference throws if some other dialog comes up.
        test_objects::Modal().HandleNextDialog([work](QDialog& dialog) {
            work(dynamic_cast<CPassChangeDlg&>(dialog));
            return dialog.result();
        });
        CPassChangeDlg dialog;
        return dialog.Run();
    }

    // The text is set from code rather than by key presses; the dialog still reacts to it, as the
    // confirm edit becoming enabled shows.
    static void Type(CPassChangeDlg& dialog, int id, const char* digits) {
        dialog.GetItem<CInputChar>(id)->setText(QString::fromLatin1(digits));
    }
    static void PressWrite(CPassChangeDlg& dialog) {
        dialog.GetItem<QPushButton>(CPassChangeDlg::kWriteButton)->click();
    }
};

TEST_F(PassChangeDlgTest, RadioWithoutPasswordTakesANewOneWithoutTheOldEdit) {
    const int result = Run([](CPassChangeDlg& dialog) {
        EXPECT_FALSE(dialog.NeedsOldPassword());
        EXPECT_FALSE(dialog.IsItemEnabled(CPassChangeDlg::kOldEdit));
        // The confirm edit stays disabled until the new password has text, so tests fill kNewEdit
        // first.
        EXPECT_FALSE(dialog.IsItemEnabled(CPassChangeDlg::kConfirmEdit));
        Type(dialog, CPassChangeDlg::kNewEdit, "246");
        EXPECT_TRUE(dialog.IsItemEnabled(CPassChangeDlg::kConfirmEdit));
        Type(dialog, CPassChangeDlg::kConfirmEdit, "246");
        PressWrite(dialog);
    });

    EXPECT_EQ(result, QDialog::Accepted);
    const Record expected{3, '2', '4', '6', 0, 0, 0};
    EXPECT_EQ(RadioRecord(), expected);
    EXPECT_EQ(DataRecord(), expected);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, Text(CPassChangeDlg::kChangedText));
    // After a change the dialog has ended the programming mode and closed the port itself.
    EXPECT_FALSE(Com().IsPortOpen());
    EXPECT_FALSE(radio.IsConnected());
}

TEST_F(PassChangeDlgTest, DifferingConfirmationIsRefusedBeforeTheRadioIsAsked) {
    Run([this](CPassChangeDlg& dialog) {
        // Counted inside the handler because the dialog has already talked to the radio before it
        // is shown; a count taken before Run would include that traffic.
        const std::size_t requests = radio.Requests().size();
        Type(dialog, CPassChangeDlg::kNewEdit, "111");
        Type(dialog, CPassChangeDlg::kConfirmEdit, "112");
        PressWrite(dialog);
        EXPECT_EQ(radio.Requests().size(), requests);
        EXPECT_TRUE(dialog.IsItemEnabled(CPassChangeDlg::kWriteButton));
    });

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, Text(CPassChangeDlg::kMismatchText));
    // All 0xFF is the record of a radio without a password, so nothing was written.
    EXPECT_EQ(RadioRecord(), (Record{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(PassChangeDlgTest, WrongOldPasswordThreeTimesClosesTheDialog) {
    radio.SetPassword(std::array<std::uint8_t, 6>{'9', '9', 0, 0, 0, 0});
    const Record before = DataRecord();

    const int result = Run([](CPassChangeDlg& dialog) {
        EXPECT_TRUE(dialog.NeedsOldPassword());
        EXPECT_TRUE(dialog.IsItemEnabled(CPassChangeDlg::kOldEdit));
        Type(dialog, CPassChangeDlg::kOldEdit, "12");
        Type(dialog, CPassChangeDlg::kNewEdit, "5");
        Type(dialog, CPassChangeDlg::kConfirmEdit, "5");
        // The entries stay in place after a refusal, so pressing the button again sends the same
        // wrong password. The third refusal closes the dialog with Rejected.
        for (int attempt = 0; attempt < 3; ++attempt) {
            PressWrite(dialog);
        }
    });

    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(Boxes().size(), 3u);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.text, Text(CPassChangeDlg::kRefusedText));
    }
    EXPECT_EQ(DataRecord(), before);
    // The refusal comes before any area write, so neither memory changes.
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdWriteArea), 0u);
    EXPECT_FALSE(Com().IsPortOpen());
}

// One or two wrong old passwords may be followed by the right one; the dialog stays until then.
TEST_F(PassChangeDlgTest, RightOldPasswordAfterWrongOnes) {
    for (const int wrong : {1, 2}) {
        SCOPED_TRACE(wrong);
        // The boxes pile up over both passes, so counts are relative. The first pass adds one
        // refusal and one success; the second starts at 2 and must end at 2 + 2 + 1 = 5.
        const std::size_t boxesBefore = Boxes().size();
        // A new simulator drops the password "5" that the previous pass wrote, so that "99" is the
        // right old one again.
        radio = RadioSimulator();
        radio.SetPassword(std::array<std::uint8_t, 6>{'9', '9', 0, 0, 0, 0});

        const int result = Run([wrong](CPassChangeDlg& dialog) {
            Type(dialog, CPassChangeDlg::kNewEdit, "5");
            Type(dialog, CPassChangeDlg::kConfirmEdit, "5");
            for (int attempt = 0; attempt < wrong; ++attempt) {
                Type(dialog, CPassChangeDlg::kOldEdit, "12");
                PressWrite(dialog);
                // Holds after the second refusal too: the limit is reached at the third.
                EXPECT_TRUE(dialog.IsItemEnabled(CPassChangeDlg::kWriteButton));
            }
            Type(dialog, CPassChangeDlg::kOldEdit, "99");
            PressWrite(dialog);
        });

        EXPECT_EQ(result, QDialog::Accepted);
        ASSERT_EQ(Boxes().size(), boxesBefore + static_cast<std::size_t>(wrong) + 1);
        EXPECT_EQ(Boxes()[boxesBefore].text, Text(CPassChangeDlg::kRefusedText));
        EXPECT_EQ(Boxes().back().text, Text(CPassChangeDlg::kChangedText));
        EXPECT_EQ(RadioRecord(), (Record{1, '5', 0, 0, 0, 0, 0}));
        EXPECT_FALSE(radio.IsConnected());
    }
}

TEST_F(PassChangeDlgTest, RadioThatCannotBeReachedKeepsTheDialogClosed) {
    // With times at -1 the fault does not wear off, so the radio stays silent at each rate the
    // search tries.
    radio.Inject({.command = RadioSimulator::kConnectRequest,
                  .fault = RadioSimulator::Fault::Silence,
                  .times = -1});
    // Run is called directly, without a handler, because the connection is tried first and its
    // failure must keep the dialog from being shown.
    CPassChangeDlg dialog;

    EXPECT_EQ(dialog.Run(), QDialog::Rejected);
    EXPECT_EQ(test_objects::Modal().DialogsRun(), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, Text(CRadioCom::kTextCommError));
}

}  // namespace
