/*
 * Runs the radio write against a simulated radio and checks what ends up in its memory, which
 * message boxes appear, and how the port and the radio are left. A test prepares the edit image in
 * CMemory and the simulator, queues the answers for the dialogs and boxes to come, and then starts
 * the write, mostly through RunWrite. That call returns after the modal dialog has ended, so
 * answers have to be queued beforehand. Other tests skip the dialog and call the static checks
 * directly; these checks differ in whether 0 or 1 means passed.
 */
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "WriteRadioFixture.h"
#include "core/Language.h"
#include "link/InputPassDlg.h"
#include "link/WriteRadioDlg.h"
#include "link/WriteRadioOptions.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/MessageBoxStyle.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/FeatureViewRules.h"
#include "support/ScriptedModalPresenter.h"
#include "ui/InputChar.h"

namespace {

using namespace write_test;
using Fault = RadioSimulator::Fault;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class WriteRadioDlgTest : public WriteRadioFixture {};

TEST_F(WriteRadioDlgTest, CompleteWriteLeavesTheEditImageInTheRadio) {
    // A pattern planted in two areas of the radio that the write must leave alone; a write to
    // either would replace the 0xA5 bytes.
    const std::vector<std::uint8_t> untouched(0x100, 0xA5);
    std::copy(untouched.begin(), untouched.end(), radio.SecondMemory().begin() + 0x3100);
    std::copy(untouched.begin(), untouched.end(), radio.SecondMemory().begin() + 0x3400);
    const auto headerAt = static_cast<std::ptrdiff_t>(CMemory::kImageHeaderOffset);
    std::fill_n(Edit().main.begin() + headerAt, 17, 0x00);  // the write stamps the header afresh

    const Outcome outcome = RunWrite();

    EXPECT_EQ(outcome.result, QDialog::Accepted);
    EXPECT_EQ(outcome.progress, kWriteTotal);
    EXPECT_EQ(outcome.progressMaximum, kWriteTotal);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, Text(CWriteRadioDlg::kDoneText));
    EXPECT_FALSE(Com().IsPortOpen());
    EXPECT_FALSE(radio.IsConnected());

    const auto second = radio.SecondMemory();
    EXPECT_TRUE(std::ranges::equal(radio.Main(), Edit().main));
    EXPECT_EQ(Slice(second, 0, 0x1200), Slice(Edit().common, 0, 0x1200));
    EXPECT_NE(Slice(second, 0, 0x1200), std::vector<std::uint8_t>(0x1200, 0xFF))
        << "the new data set differs from an empty radio";
    EXPECT_EQ(Slice(second, 0x3100, 0x100), untouched) << "the password block is never written";
    EXPECT_EQ(Slice(second, 0x3400, 0x100), untouched) << "nor the read-only area";
    EXPECT_EQ(Slice(second, 0x3A00, 0x100), Slice(Edit().optionSummary, 0, 0x100));
    EXPECT_EQ(Slice(second, 0x2B00, 0x300), Slice(Edit().channelSide, 0, 0x300));
    // Areas go over in blocks of 0x100 bytes: 0x1200 of common data makes 18, the option summary 1
    // and the channel-side area 0x300 makes 3, 22 requests in all.
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdWriteArea), 18u + 1u + 3u);
    // Read from the radio, not from the edit image. The 17 bytes were zeroed before the run, so
    // the text found here was put in by the write itself.
    const std::string header(radio.Main().begin() + headerAt, radio.Main().begin() + headerAt + 17);
    EXPECT_EQ(header.substr(0, 5), "ZTR5K");
    EXPECT_EQ(header.substr(7, 5), "V1.30");
    EXPECT_EQ(header.substr(13, 3), "101");
    // A block of one repeated byte goes over as that byte alone.
    std::size_t uniformBlocks = 0;
    // Counted after the write, because stamping the header changes the image that was sent.
    for (std::size_t block = 0; block < 256; ++block) {
        const auto first = Edit().main.begin() + static_cast<std::ptrdiff_t>(block * 256);
        uniformBlocks +=
            std::all_of(first, first + 256, [&](std::uint8_t b) { return b == *first; });
    }
    // Without at least one uniform block the fill command would go untested and the next two
    // counts would prove little.
    EXPECT_GT(uniformBlocks, 0u);
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdFillBlock), uniformBlocks);
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdWriteBlock), 256u - uniformBlocks);
    EXPECT_FALSE(radio.LastDateTime().has_value()) << "time adjustment is off";
}

TEST_F(WriteRadioDlgTest, OptionSummaryRefusedByTheRadioIsNoFailure) {
    // 0x3A00 is where the option summary goes. The same refusal at 0x0500, in the common area,
    // fails the write in the next test.
    radio.Inject({.command = CRadioCom::kCmdWriteArea, .fault = Fault::Nak, .target = 0x3A00});

    EXPECT_EQ(RunWrite().result, QDialog::Accepted);
    // The channel-side data still arrives whole, so the refusal did not cut the write short.
    EXPECT_EQ(Slice(radio.SecondMemory(), 0x2B00, 0x300), Slice(Edit().channelSide, 0, 0x300));
}

// Each failure is told once, in its own words; a failure among the data writes tells the radio to
// drop the write; the port is closed.
TEST_F(WriteRadioDlgTest, FailuresAreReportedAndStopTheWrite) {
    struct Case {
        const char* name;
        RadioSimulator::FaultRule rule;
        // Whether an abort command is expected. A failed connect has no write to drop, so there it
        // is false.
        bool aborts;
        // The step the bar shows when the failure is told: the one that failed.
        int shownStep;
    };
    // The bar counts from 1, so main block 1 is step 2. The common area follows the 256 main
    // blocks, and 0x0500 is its sixth block: 256 + 6 = 262. 0x2C00 is the second of the three
    // channel-side blocks, one step short of the total of 279.
    const std::vector<Case> cases{
        {"no answer to the connect request",
         {.command = RadioSimulator::kConnectRequest, .fault = Fault::Silence, .times = -1},
         false,
         0},
        {"main block 1 lost",
         {.command = CRadioCom::kCmdWriteBlock, .fault = Fault::Silence, .times = -1, .target = 1},
         true,
         2},
        {"CommonArea block refused",
         {.command = CRadioCom::kCmdWriteArea, .fault = Fault::Nak, .times = -1, .target = 0x0500},
         true,
         262},
        {"channel-side area lost",
         {.command = CRadioCom::kCmdWriteArea,
          .fault = Fault::Silence,
          .times = -1,
          .target = 0x2C00},
         true,
         278},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The box list grows through the whole test, so each case measures from where the last one
        // ended.
        const std::size_t boxesBefore = Boxes().size();
        // A new simulator drops the request counts and fault rules of the previous case. It has to
        // come before Inject, or the new rule would be lost with the old radio.
        radio = RadioSimulator();
        radio.Inject(test.rule);

        const Outcome outcome = RunWrite();
        EXPECT_EQ(outcome.result, QDialog::Rejected);
        EXPECT_EQ(outcome.progress, test.shownStep);
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(Boxes().back().text, Text(CRadioCom::kTextCommError));
        EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdAbort), test.aborts ? 1u : 0u);
        EXPECT_FALSE(Com().IsPortOpen());
        EXPECT_FALSE(radio.IsConnected()) << "the radio is out of programming mode";
    }
}

// A radio the data is not for, and a port that does not open, are refused before any data goes.
TEST_F(WriteRadioDlgTest, RefusalsAreReportedBeforeAnyData) {
    // Spoils the first byte of the model information, so the radio no longer identifies itself as
    // the model the data is for.
    radio.ModelInfo()[0] = 'X';
    EXPECT_EQ(RunWrite().result, QDialog::Rejected);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, Text(10026004));
    EXPECT_FALSE(radio.IsConnected());

    // The model information is still spoiled here, yet the message differs from the first one: a
    // port that fails to open is told before the radio is asked anything.
    Line().SetOpenFails(true);
    EXPECT_EQ(RunWrite().result, QDialog::Rejected);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].text, Text(10026002));
    // The simulator is not replaced between the two runs, so these counts cover both.
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdWriteBlock) +
                  radio.CountRequests(CRadioCom::kCmdFillBlock),
              0u);
    EXPECT_FALSE(Com().IsPortOpen());
}

TEST_F(WriteRadioDlgTest, RadioWithFlag4ClearIsRefusedBeforeAnyData) {
    ClearRadioFlag(CRadioModel::kFlag4Bit);

    EXPECT_EQ(RunWrite().result, QDialog::Rejected);
    ASSERT_EQ(Boxes().size(), 1u);
    // Only the model name is looked for, since the message holds more than that.
    EXPECT_TRUE(Boxes()[0].text.contains(QStringLiteral("ZTR-5K")));
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdWriteBlock), 0u);
    EXPECT_FALSE(Com().IsPortOpen());
    EXPECT_FALSE(radio.IsConnected());
}

TEST_F(WriteRadioDlgTest, FailedEndCommandAfterAllBlocksIsReported) {
    // The radio stays silent only to the end command, which comes after the data.
    radio.Inject({.command = CRadioCom::kCmdEnd, .fault = Fault::Silence, .times = -1});

    // Rejected does not mean that the radio is unchanged: the main image is already complete, and
    // the message is a different one from the communication error of a write that broke off.
    EXPECT_EQ(RunWrite().result, QDialog::Rejected);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, Text(CWriteRadioDlg::kNotClosedText));
    EXPECT_TRUE(std::ranges::equal(radio.Main(), Edit().main)) << "the data did go over";
    EXPECT_FALSE(Com().IsPortOpen());
}

TEST_F(WriteRadioDlgTest, WritePasswordTries) {
    struct Case {
        const char* name;
        // Given one for each password question, in this order. An empty answer uses up a try like
        // a wrong one, and the third wrong answer ends the write without a fourth question.
        std::vector<const char*> answers;
        int result;
        std::size_t wrongMessages;
    };
    const std::vector<Case> cases{
        {"one wrong answer", {"1", "4321"}, QDialog::Accepted, 1},
        {"two wrong answers", {"1", "", "4321"}, QDialog::Accepted, 2},
        {"three wrong answers", {"1", "2", "3"}, QDialog::Rejected, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::size_t boxesBefore = Boxes().size();
        radio = RadioSimulator();
        // The bit is active when clear: clearing it makes the radio ask for the password. It is
        // done after the simulator is replaced, so that it applies to the new radio.
        ClearRadioFlag(CRadioModel::kWritePasswordBit);
        // A password shorter than six bytes is padded with zeros.
        radio.SetPassword(std::array<std::uint8_t, 6>{'4', '3', '2', '1', 0, 0});

        EXPECT_EQ(RunWrite(test.answers).result, test.result);
        // Starts at this case's first box and counts just the wrong-password text, because an
        // accepted write adds its closing message to the same list.
        const auto wrong =
            std::count_if(Boxes().begin() + static_cast<std::ptrdiff_t>(boxesBefore), Boxes().end(),
                          [](const auto& box) { return box.text == Text(10026009); });
        EXPECT_EQ(static_cast<std::size_t>(wrong), test.wrongMessages);
        EXPECT_FALSE(Com().IsPortOpen());
        EXPECT_FALSE(radio.IsConnected());
        // Compares two truth values: blocks were written exactly when the write was accepted. In
        // the rejected case this shows that the password is settled before data goes.
        EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdWriteBlock) > 0,
                  test.result == QDialog::Accepted);
    }
}

TEST_F(WriteRadioDlgTest, DataThatSetsPasswordsIsConfirmedBeforeThePortIsTouched) {
    CRadioModel::Instance().SetWritePasswordFlag(true);
    // Queued before the run because the question comes up inside it.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);

    EXPECT_EQ(RunWrite().result, QDialog::Rejected);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0].text.startsWith(Text(10017007)));
    EXPECT_TRUE(Boxes()[0].text.contains(Text(10046003)));
    // Not even a connect request reached the radio.
    EXPECT_TRUE(radio.HeardLog().empty());
}

TEST_F(WriteRadioDlgTest, DataWithoutPasswordsWritesWithoutConfirmation) {
    // With nothing to confirm the answer is the same as if the user had agreed, so a caller needs
    // to test for kIdOk alone.
    EXPECT_EQ(CWriteRadioDlg::ConfirmPasswords(nullptr), msgbox::kIdOk);
    EXPECT_TRUE(Boxes().empty());
}

// Priority channel settings: "0" needs a set, existing channel of a conventional zone; "2"
// passes while the zone is unset.
TEST_F(WriteRadioDlgTest, PriorityChannelChecks) {
    struct Case {
        // Stored as a character: '0' is 0x30, not zero.
        std::uint8_t setting;
        std::uint8_t zone;
        std::uint8_t channel;
        // 1 means passed here, unlike CheckBeforeWrite and CheckFirmwareVersion, where 0 does.
        int result;
    };
    // 0xFF stands for unset. Setting '2' accepts a pair that is wholly unset but not zone 1 with
    // its channel missing; '1' passes with both unset.
    const std::vector<Case> cases{
        {'0', 0xFF, 0xFF, 0},
        {'2', 0xFF, 0xFF, 1},
        {'2', 1, 0xFF, 0},
        {'1', 0xFF, 0xFF, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.setting);
        CMemory::Instance().Sections().ScanBlock[0] = test.setting;
        Edit().common[0x406] = test.zone;
        Edit().common[0x407] = test.channel;
        EXPECT_EQ(CWriteRadioDlg::CheckPriority1Channel(), test.result);
    }
}

// A failed check names what fails and stops the write before the dialog opens: a priority channel
// that names no channel, or the channel key (assigned to a key in a new data set) set to OFF,
// which Key Assignment lets the user leave but the radio cannot use.
TEST_F(WriteRadioDlgTest, FailedCheckClosesTheDialogBeforeWriteCanBePressed) {
    struct Case {
        const char* name;
        bool priorityChannel;  // the scan setting that needs a priority channel
        // Offset of the first of two neighbouring bytes, zone and then channel; both are set to
        // 0xFF.
        std::size_t offPair;   // in the common area
        int named;
    };
    for (const Case& test : {Case{"priority channel 1", true, 0x406, 10081020},
                             Case{"channel key 1 OFF", false, 0x410, 10100007}}) {
        SCOPED_TRACE(test.name);
        // Puts back what the previous case spoiled, so that the message can name only the fault of
        // this case.
        CMemory::Instance().InitDefaults(true);
        if (test.priorityChannel) {
            CMemory::Instance().Sections().ScanBlock[0] = '0';
        }
        Edit().common[test.offPair] = 0xFF;
        Edit().common[test.offPair + 1] = 0xFF;
        const std::size_t boxes = Boxes().size();
        const int dialogs = test_objects::Modal().DialogsRun();

        // Run is called directly, since RunWrite would queue a handler for a dialog that never
        // opens here. The unchanged dialog count below proves that it did not.
        EXPECT_EQ(CWriteRadioDlg::Run(nullptr), QDialog::Rejected);
        EXPECT_EQ(test_objects::Modal().DialogsRun(), dialogs);
        ASSERT_EQ(Boxes().size(), boxes + 1);
        EXPECT_TRUE(Boxes().back().text.startsWith(Text(10017006)));
        EXPECT_TRUE(Boxes().back().text.contains(Text(test.named)));
        EXPECT_TRUE(radio.HeardLog().empty());
    }
}

// A feature the radio's firmware is too old for is a warning the user may pass over.
TEST_F(WriteRadioDlgTest, OldFirmwareWarnsOfTheFeaturesInUse) {
    // Only the first four characters are given; the rest of the twelve bytes are zero.
    const std::array<std::uint8_t, 12> oldVersion{'1', '.', '0', '5'};
    const std::array<std::uint8_t, 12> newVersion{'1', '.', '3', '0'};
    const std::array<std::uint8_t, 16> modelInfo{};
    // Puts a feature in use that firmware 1.05 gets a warning for and 1.30 does not. It stays on
    // for the three checks below.
    CMemory::Instance().Sections().FeatureBlock[0x88] = 1;

    EXPECT_EQ(CWriteRadioDlg::CheckFirmwareVersion(nullptr, newVersion, modelInfo), 0);
    EXPECT_TRUE(Boxes().empty());

    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    // 0 lets the write go on, both when no warning is due and when the user accepts it; Cancel
    // gives 1.
    EXPECT_EQ(CWriteRadioDlg::CheckFirmwareVersion(nullptr, oldVersion, modelInfo), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0].text.contains(Text(10044609)));

    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    EXPECT_EQ(CWriteRadioDlg::CheckFirmwareVersion(nullptr, oldVersion, modelInfo), 1);
}

// The feature screen's zone/channel pair: unset fails only where the write asks for it, a pair
// naming no channel always fails, and the switch bit turns the check off.
TEST_F(WriteRadioDlgTest, FeatureZoneChannelPairCheck) {
    struct Case {
        const char* name;
        std::uint8_t zone;
        std::uint8_t channel;
        bool off;
        // 1 when asked for a write, 0 elsewhere. It matters for a wholly unset pair; a half-set
        // pair fails in mode 0 too.
        int mode;
        int result;
    };
    const std::vector<Case> cases{
        {"unset, for a write", 0xFF, 0xFF, false, 1, 0},
        {"unset, elsewhere", 0xFF, 0xFF, false, 0, 1},
        {"zone 1 channel 1", 1, 1, false, 1, 1},
        {"no such channel", 1, 250, false, 1, 0},
        {"zone without channel", 1, 0xFF, false, 0, 0},
        {"channel without zone", 0xFF, 1, false, 0, 0},
        {"switched off", 0xFF, 0xFF, true, 1, 1},
    };
    const auto feature = CMemory::Instance().Sections().FeatureBlock;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        feature[100] = test.zone;
        feature[101] = test.channel;
        // Bit 0x20 switches the check off; the other bits of the byte are kept. A byte of 0x41
        // becomes 0x61 when switched off and 0x41 again when switched on.
        feature[109] =
            static_cast<std::uint8_t>(test.off ? feature[109] | 0x20 : feature[109] & ~0x20);
        EXPECT_EQ(CFeatureViewRules::CheckPowerOnZoneChannel(test.mode), test.result);
    }
}

// The block's emergency channel counts only while emergency uses one channel for all.
TEST_F(WriteRadioDlgTest, EmergencyChannelCheck) {
    struct Case {
        const char* name;
        std::uint8_t byte60;
        std::uint8_t byte61;
        std::uint8_t zone;
        std::uint8_t channel;
        int result;
        // Whether the check leaves a text behind. An unset zone fails without one, while a set
        // zone with a missing or unknown channel fails with one.
        bool message;
    };
    // The zone and channel are judged in the last four cases, where byte 60 is 0 and byte 61 is 2.
    // The first two cases pass although both are unset.
    const std::vector<Case> cases{
        {"no emergency channel", 0x01, 0x02, 0xFF, 0xFF, 1, false},
        {"one per channel", 0x00, 0x00, 0xFF, 0xFF, 1, false},
        {"zone unset", 0x00, 0x02, 0xFF, 0xFF, 0, false},
        {"channel unset", 0x00, 0x02, 1, 0xFF, 0, true},
        {"no such channel", 0x00, 0x02, 1, 250, 0, true},
        {"zone 1 channel 1", 0x00, 0x02, 1, 1, 1, false},
    };
    const auto emergency = CMemory::Instance().Sections().EmergencyBlock;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        emergency[60] = test.byte60;
        emergency[61] = test.byte61;
        emergency[0] = test.zone;
        emergency[1] = test.channel;
        // Starts non-empty so that the cases without a message also prove that the check clears
        // the string.
        std::string message = "stale";
        EXPECT_EQ(CEmerViewRules::CheckEmergencyChannel(message), test.result);
        EXPECT_EQ(!message.empty(), test.message);
    }
}

// The NXDN emergency ID must be set while emergency sends it.
TEST_F(WriteRadioDlgTest, EmergencyNxdnIdInUseMustBeSet) {
    const auto emergency = CMemory::Instance().Sections().EmergencyBlock;
    // Mind the number bases: index 33 is decimal and selects what emergency sends, while 0x32 and
    // 0x33 are bytes 50 and 51, the ID itself.
    emergency[33] = '0';
    emergency[0x32] = 0xFF;
    emergency[0x33] = 0xFF;
    EXPECT_EQ(CWriteRadioDlg::CheckBeforeWrite(nullptr, CWriteRadioDlg::kCheckBeforeWrite), 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0].text.startsWith(Text(10017006)));
    EXPECT_TRUE(Boxes()[0].text.contains("\"" + Text(10072012) + "\"\n"));

    emergency[0x32] = 0;  // the ID "all"
    EXPECT_EQ(CWriteRadioDlg::CheckBeforeWrite(nullptr, CWriteRadioDlg::kCheckBeforeWrite), 0);
    // Unset again, so that the next check can pass only because of byte 33.
    emergency[0x32] = 0xFF;
    emergency[33] = 0xFF;  // emergency sends no NXDN ID
    EXPECT_EQ(CWriteRadioDlg::CheckBeforeWrite(nullptr, CWriteRadioDlg::kCheckBeforeWrite), 0);
    // The two passing checks added no box.
    EXPECT_EQ(Boxes().size(), 1u);
}

// While the radio is written, neither the close box nor Cancel ends the dialog.
TEST_F(WriteRadioDlgTest, BusyDialogCannotBeClosed) {
    // The password question is used as a way in: it opens a second dialog in the middle of the
    // write, when the first one is busy.
    ClearRadioFlag(CRadioModel::kWritePasswordBit);
    radio.SetPassword(std::array<std::uint8_t, 6>{'1', 0, 0, 0, 0, 0});
    // Handlers are used in the order they are queued. This click does not return until the write
    // is over, so the password handler below runs inside it.
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        dynamic_cast<CWriteRadioDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        auto* write = dynamic_cast<CWriteRadioDlg*>(dialog.parentWidget());
        EXPECT_NE(write, nullptr);
        // A test assertion that returns early cannot be used in a lambda with a return value, so
        // the null case is skipped by hand.
        if (write != nullptr) {
            EXPECT_TRUE(write->IsBusy());
            EXPECT_FALSE(write->IsItemEnabled(FormDialog::kIdCancel));
            EXPECT_EQ(write->windowTitle(), Text(CWriteRadioDlg::kWritingCaptionText));
            // Two separate ways to end a dialog: close() is the close box, reject() is what Cancel
            // leads to.
            write->close();
            write->reject();
            EXPECT_TRUE(write->IsBusy());
        }
        auto& ask = dynamic_cast<CInputPassDlg&>(dialog);
        ask.PasswordEdit()->setText(QStringLiteral("1"));
        ask.GetItem<QPushButton>(CInputPassDlg::kWriteOkButton)->click();
        return dialog.result();
    });

    EXPECT_EQ(CWriteRadioDlg::Run(nullptr), QDialog::Accepted);
    EXPECT_TRUE(std::ranges::equal(radio.Main(), Edit().main));
}

// The window asks for no close button while the radio is written, and has it again when the
// dialog stays, idle, for the next radio.
TEST_F(WriteRadioDlgTest, CloseButtonIsOffTheWindowOnlyWhileWriting) {
    // Keeps the dialog open after the write, so that its flags can be read again once it is idle.
    // Cancel then ends it, which is why the result is Rejected although the data went over.
    CWriteRadioOptions::Instance().consecutiveWrite = true;
    ClearRadioFlag(CRadioModel::kWritePasswordBit);
    radio.SetPassword(std::array<std::uint8_t, 6>{'1', 0, 0, 0, 0, 0});
    Qt::WindowFlags idle;
    Qt::WindowFlags afterTheWrite;
    bool offWhileWriting = false;
    test_objects::Modal().HandleNextDialog([&](QDialog& dialog) {
        auto& write = dynamic_cast<CWriteRadioDlg&>(dialog);
        idle = write.windowFlags();
        write.GetItem<QPushButton>(FormDialog::kIdOk)->click();
        afterTheWrite = write.windowFlags();
        write.GetItem<QPushButton>(FormDialog::kIdCancel)->click();
        return dialog.result();
    });
    // The callback gets the write dialog while the password question is open, the one moment the
    // test can see it busy.
    AnswerPassword("1", CInputPassDlg::kWriteOkButton, [&](QWidget& write) {
        offWhileWriting = AsksForNoTitleBarButtons(write);
    });

    EXPECT_EQ(CWriteRadioDlg::Run(nullptr), QDialog::Rejected);
    EXPECT_TRUE(std::ranges::equal(radio.Main(), Edit().main));
    EXPECT_TRUE(idle.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(offWhileWriting);
    EXPECT_EQ(afterTheWrite, idle);
}

// A radio whose firmware cannot carry a key function of the data is refused before any data
// goes, and leaves programming mode.
TEST_F(WriteRadioDlgTest, FirmwareTooOldForAKeyFunctionStopsTheWrite) {
    const std::array<std::uint8_t, 4> oldVersion{'1', '.', '0', '5'};
    std::ranges::copy(oldVersion, radio.ProgramInfo().begin());
    const auto keys = CMemory::Instance().Sections().KeyBlock;
    // Entry 27 of the eight-byte entries that follow 16 leading bytes: 16 + 8 * 27 = 232, so bytes
    // 232 and 234 are set.
    keys[16 + 8 * 27 + 0] = 156;  // the top key's press function
    keys[16 + 8 * 27 + 2] = 0xFF;

    EXPECT_EQ(RunWrite().result, QDialog::Rejected);

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0].text.startsWith(Text(10026100)));
    EXPECT_TRUE(Boxes()[0].text.contains("\"" + Text(10017231) + "\" (" + Text(10017205) + ")"));
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdWriteBlock) +
                  radio.CountRequests(CRadioCom::kCmdFillBlock),
              0u);
    // The session is closed with the normal end command, as no data write was under way.
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdEnd), 1u);
    EXPECT_FALSE(radio.IsConnected());
    EXPECT_FALSE(Com().IsPortOpen());
}

}  // namespace
