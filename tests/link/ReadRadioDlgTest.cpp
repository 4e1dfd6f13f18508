#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "RadioLinkFixture.h"
#include "core/Language.h"
#include "link/InputPassDlg.h"
#include "link/ReadRadioDlg.h"
#include "model/Memory.h"
#include "platform/CachedTextLine.h"
#include "platform/PlainProgressBar.h"
#include "support/ScriptedModalPresenter.h"
#include "ui/InputChar.h"

namespace {

using Fault = RadioSimulator::Fault;
using Stage = RadioSimulator::Stage;

constexpr int kTotal = 284;

class ReadRadioDlgTest : public RadioLinkFixture {
protected:
    struct Outcome {
        int result = 0;
        int progress = -1;
        int progressMaximum = -1;
        std::string status;
    };

    static CMemory::ImageAreas& AsRead() { return CMemory::Instance().AsRead(); }

    // Opens the dialog, presses Read and remembers what the dialog showed at the end.
    // The password questions get the answers in turn (nullptr cancels).
    Outcome RunRead(const std::vector<const char*>& passwords = {}) {
        Outcome outcome;
        test_objects::Modal().HandleNextDialog([&outcome](QDialog& dialog) {
            auto& read = dynamic_cast<CReadRadioDlg&>(dialog);
            read.GetItem<QPushButton>(FormDialog::kIdOk)->click();
            EXPECT_FALSE(read.IsBusy());
            outcome.progress = read.GetItem<PlainProgressBar>(CReadRadioDlg::kProgressBar)->Value();
            outcome.progressMaximum =
                read.GetItem<PlainProgressBar>(CReadRadioDlg::kProgressBar)->Maximum();
            outcome.status = read.GetItemText(CReadRadioDlg::kStatusText);
            return dialog.result();
        });
        for (const char* answer : passwords) {
            AnswerPassword(answer);
        }
        outcome.result = CReadRadioDlg::Run(nullptr);
        return outcome;
    }

    void ExpectRadioLeftAlone() {
        EXPECT_FALSE(Com().IsPortOpen());
        EXPECT_FALSE(radio.IsConnected()) << "the radio is out of programming mode";
    }
};

TEST_F(ReadRadioDlgTest, CompleteReadFillsEveryAsReadCopyFromTheRadio) {
    radio.FillWithPattern();
    const auto second = radio.SecondMemory();

    const Outcome outcome = RunRead();

    EXPECT_EQ(outcome.result, QDialog::Accepted);
    EXPECT_EQ(outcome.progress, kTotal);
    EXPECT_EQ(outcome.progressMaximum, kTotal);
    EXPECT_EQ(outcome.status, Text(CReadRadioDlg::kBlockText).toStdString() + " 284 / 284");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, Text(CReadRadioDlg::kDoneText));
    ExpectRadioLeftAlone();

    // Main memory, with the radio's identification over what block 1 brought.
    std::vector<std::uint8_t> expectedMain(radio.Main().begin(), radio.Main().end());
    std::copy(radio.ModelInfo().begin(), radio.ModelInfo().end(),
              expectedMain.begin() + CMemory::kModelInfoOffset);
    EXPECT_TRUE(std::equal(expectedMain.begin(), expectedMain.end(), AsRead().main.begin()));

    // CommonArea: the first eighteen blocks, then the block from 0x3100 with the radio's own
    // password record blanked.
    EXPECT_EQ(Slice(AsRead().common, 0, 0x1200), Slice(second, 0, 0x1200));
    std::vector<std::uint8_t> tail = Slice(second, 0x3100, 0x100);
    std::fill_n(tail.begin() + 0x40, 7, 0xFF);
    EXPECT_EQ(Slice(AsRead().common, 0x1200, 0x100), tail);
    EXPECT_EQ(Slice(AsRead().radioReadOnly, 0, 0x500), Slice(second, 0x3400, 0x500));
    EXPECT_EQ(Slice(AsRead().optionSummary, 0, 0x100), Slice(second, 0x3A00, 0x100));
    EXPECT_EQ(Slice(AsRead().channelSide, 0, 0x300), Slice(second, 0x2B00, 0x300));
    EXPECT_EQ(CMemory::Instance().optionSummaryRead, 1);
}

TEST_F(ReadRadioDlgTest, RadioPasswordRecordNeverEntersTheData) {
    const std::array<std::uint8_t, 7> record{3, '1', '2', '3', 0, 0, 0};
    std::copy(record.begin(), record.end(), radio.SecondMemory().begin() + 0x3140);

    ASSERT_EQ(RunRead().result, QDialog::Accepted);

    EXPECT_EQ(Slice(AsRead().common, 0x1240, 7), std::vector<std::uint8_t>(7, 0xFF));
}

TEST_F(ReadRadioDlgTest, OptionSummaryRefusedByTheRadioIsNoFailure) {
    AsRead().optionSummary.fill(0x5A);
    CMemory::Instance().optionSummaryRead = 1;
    radio.Inject({.command = CRadioCom::kCmdReadArea, .fault = Fault::Nak, .target = 0x3A00});

    const Outcome outcome = RunRead();

    EXPECT_EQ(outcome.result, QDialog::Accepted);
    EXPECT_EQ(outcome.progress, kTotal);
    EXPECT_EQ(CMemory::Instance().optionSummaryRead, 0);
    EXPECT_EQ(Slice(AsRead().optionSummary, 0, 0x100), std::vector<std::uint8_t>(0x100, 0x5A))
        << "the copy stays as it was";
    ExpectRadioLeftAlone();
}

TEST_F(ReadRadioDlgTest, FailedEndCommandKeepsTheDataAndTellsTheUser) {
    radio.FillWithPattern();
    radio.Inject({.command = CRadioCom::kCmdEnd, .fault = Fault::Silence, .times = -1});

    const Outcome outcome = RunRead();

    EXPECT_EQ(outcome.result, QDialog::Accepted) << "the data read is kept";
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, Text(CReadRadioDlg::kNotClosedText));
    EXPECT_EQ(Boxes()[1].text, Text(CReadRadioDlg::kDoneText));
    EXPECT_TRUE(std::equal(radio.Main().begin() + 0x2000, radio.Main().end(),
                           AsRead().main.begin() + 0x2000));
    EXPECT_FALSE(Com().IsPortOpen());
}

// Each failure is told once, in its own words, the dialog ends with Cancel and the radio is
// left out of programming mode with the port closed.
TEST_F(ReadRadioDlgTest, FailuresAreReportedAndLeaveTheRadioAlone) {
    struct Case {
        const char* name;
        RadioSimulator::FaultRule rule;
        int textNumber;
    };
    const std::vector<Case> cases{
        {"no answer to the connect request",
         {.command = RadioSimulator::kConnectRequest, .fault = Fault::Silence, .times = -1},
         CRadioCom::kTextCommError},
        {"program information lost",
         {.command = CRadioCom::kCmdProgramInfo, .fault = Fault::Silence, .times = -1},
         CRadioCom::kTextCommError},
        {"main block 100 lost",
         {.command = CRadioCom::kCmdReadBlock, .fault = Fault::Silence, .times = -1, .target = 100},
         CRadioCom::kTextCommError},
        {"CommonArea tail lost",
         {.command = CRadioCom::kCmdReadArea,
          .fault = Fault::Silence,
          .times = -1,
          .target = 0x3100},
         CRadioCom::kTextCommError},
        {"read-only area refused",
         {.command = CRadioCom::kCmdReadArea, .fault = Fault::Nak, .times = -1, .target = 0x3600},
         CRadioCom::kTextCommError},
        {"channel-side area lost",
         {.command = CRadioCom::kCmdReadArea,
          .fault = Fault::Garbage,
          .times = -1,
          .target = 0x2D00},
         CRadioCom::kTextCommError},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::size_t boxesBefore = Boxes().size();
        radio = RadioSimulator();
        radio.Inject(test.rule);

        EXPECT_EQ(RunRead().result, QDialog::Rejected);
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(Boxes().back().text, Text(test.textNumber));
        ExpectRadioLeftAlone();
    }
}

// The dialog shows its progress no more often than the eye can follow, but a failure is told
// with the block it stopped at on the screen.
TEST_F(ReadRadioDlgTest, FailureShowsTheBlockItStoppedAt) {
    radio.Inject(
        {.command = CRadioCom::kCmdReadBlock, .fault = Fault::Silence, .times = -1, .target = 100});

    const Outcome outcome = RunRead();

    EXPECT_EQ(outcome.progress, 101);
    EXPECT_EQ(outcome.status, Text(CReadRadioDlg::kBlockText).toStdString() + " 101 / 284");
}

// What the user sees of a read that stopped part-way: the bar painted filled as far as the block
// count, and the whole count on the status line, for the first block shown and the last.
TEST_F(ReadRadioDlgTest, PaintedBarAndCountShowWhereTheReadStopped) {
    radio.Inject(
        {.command = CRadioCom::kCmdReadBlock, .fault = Fault::Silence, .times = -1, .target = 100});
    QImage bar;
    std::vector<bool> countFits;
    test_objects::Modal().HandleNextDialog([&](QDialog& dialog) {
        auto& read = dynamic_cast<CReadRadioDlg&>(dialog);
        read.show();
        auto* status = read.GetItem<CachedTextLine>(CReadRadioDlg::kStatusText);
        const auto fits = [status] {
            return status->contentsRect().width() >=
                   status->fontMetrics().horizontalAdvance(status->Text());
        };
        countFits.push_back(fits());
        read.GetItem<QPushButton>(FormDialog::kIdOk)->click();
        countFits.push_back(fits());
        bar = read.GetItem<PlainProgressBar>(CReadRadioDlg::kProgressBar)->grab().toImage();
        return dialog.result();
    });

    CReadRadioDlg::Run(nullptr);

    EXPECT_EQ(countFits, (std::vector<bool>{true, true}));
    ASSERT_FALSE(bar.isNull());
    const QColor filled = QApplication::palette().color(QPalette::Highlight);
    const int row = bar.height() / 2;
    int filledWidth = 0;
    for (int x = 0; x < bar.width(); ++x) {
        filledWidth += bar.pixelColor(x, row) == filled ? 1 : 0;
    }
    const int expected = bar.width() * 101 / kTotal;
    EXPECT_NEAR(filledWidth, expected, 3);
    EXPECT_EQ(bar.pixelColor(bar.width() - 3, row), QApplication::palette().color(QPalette::Base));
}

// A radio of another model, and a port that does not open, are refused before any data is read.
TEST_F(ReadRadioDlgTest, RefusalsAreReportedBeforeAnyData) {
    radio.ModelInfo()[0] = 'X';
    EXPECT_EQ(RunRead().result, QDialog::Rejected);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, Text(10026004));
    ExpectRadioLeftAlone();

    Line().SetOpenFails(true);
    EXPECT_EQ(RunRead().result, QDialog::Rejected);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].text, Text(CRadioCom::kTextPortError));
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdReadBlock), 0u);
    EXPECT_FALSE(Com().IsPortOpen());
}

TEST_F(ReadRadioDlgTest, RadioWithFlag4ClearIsRefusedWithTheProductName) {
    ClearRadioFlag(CRadioModel::kFlag4Bit);

    EXPECT_EQ(RunRead().result, QDialog::Rejected);

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0].text.contains(QStringLiteral("ZTR-5K")));
    EXPECT_FALSE(Boxes()[0].text.contains(QStringLiteral("%s")));
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdReadBlock), 0u);
    ExpectRadioLeftAlone();
}

// The read password: a radio that asks none is read without the question; otherwise the user has
// three tries, and the message lines of the question come from the radio.
TEST_F(ReadRadioDlgTest, ReadPasswordTries) {
    struct Case {
        const char* name;
        std::vector<const char*> answers;  // nullptr cancels
        int result;                        // of the read dialog
        std::size_t wrongMessages;
    };
    const std::vector<Case> cases{
        {"right first time", {"123"}, QDialog::Accepted, 0},
        {"one wrong answer", {"9", "123"}, QDialog::Accepted, 1},
        {"two wrong answers", {"9", "", "123"}, QDialog::Accepted, 2},
        {"three wrong answers", {"9", "99", "999"}, QDialog::Rejected, 3},
        {"cancelled after one wrong answer", {"9", nullptr}, QDialog::Rejected, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::size_t boxesBefore = Boxes().size();
        const int dialogsBefore = test_objects::Modal().DialogsRun();
        radio = RadioSimulator();
        ClearRadioFlag(CRadioModel::kReadPasswordBit);
        radio.SetPassword(std::array<std::uint8_t, 6>{'1', '2', '3', 0, 0, 0});

        EXPECT_EQ(RunRead(test.answers).result, test.result);
        EXPECT_EQ(test_objects::Modal().DialogsRun() - dialogsBefore,
                  static_cast<int>(test.answers.size()) + 1);
        const auto firstNew = Boxes().begin() + static_cast<std::ptrdiff_t>(boxesBefore);
        const auto wrong = std::count_if(
            firstNew, Boxes().end(), [](const auto& box) { return box.text == Text(10026009); });
        EXPECT_EQ(static_cast<std::size_t>(wrong), test.wrongMessages);
        if (test.result == QDialog::Rejected) {
            EXPECT_FALSE(Com().IsPortOpen());
            EXPECT_FALSE(radio.IsConnected());
            EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdReadArea), 0u);
        }
    }
}

TEST_F(ReadRadioDlgTest, RadioWithoutReadPasswordAsksNothing) {
    ASSERT_EQ(RunRead().result, QDialog::Accepted);
    EXPECT_EQ(test_objects::Modal().DialogsRun(), 1);
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdReadPassword), 0u);
}

// While the radio is read, neither Escape, the close box nor Cancel ends the dialog.
TEST_F(ReadRadioDlgTest, BusyDialogCannotBeClosed) {
    ClearRadioFlag(CRadioModel::kReadPasswordBit);
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        dynamic_cast<CReadRadioDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        auto* read = dynamic_cast<CReadRadioDlg*>(dialog.parentWidget());
        EXPECT_NE(read, nullptr);
        if (read != nullptr) {
            EXPECT_TRUE(read->IsBusy());
            EXPECT_FALSE(read->IsItemEnabled(FormDialog::kIdCancel));
            read->close();
            read->reject();
            EXPECT_TRUE(read->IsBusy());
        }
        dynamic_cast<CInputPassDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });

    EXPECT_EQ(CReadRadioDlg::Run(nullptr), QDialog::Accepted);
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdReadArea), 28u);
}

// The window asks for no close button while the radio is read, and has it again once the read has
// stopped and the dialog is idle.
TEST_F(ReadRadioDlgTest, CloseButtonIsOffTheWindowOnlyWhileReading) {
    ClearRadioFlag(CRadioModel::kReadPasswordBit);
    Qt::WindowFlags idle;
    Qt::WindowFlags afterTheRead;
    bool offWhileReading = false;
    test_objects::Modal().HandleNextDialog([&](QDialog& dialog) {
        idle = dialog.windowFlags();
        dynamic_cast<CReadRadioDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
        afterTheRead = dialog.windowFlags();
        return dialog.result();
    });
    // The read stops at the radio's password question: Cancel.
    AnswerPassword(nullptr, FormDialog::kIdOk, [&](QWidget& read) {
        offWhileReading = AsksForNoTitleBarButtons(read);
    });

    EXPECT_EQ(CReadRadioDlg::Run(nullptr), QDialog::Rejected);
    EXPECT_TRUE(idle.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(offWhileReading);
    EXPECT_EQ(afterTheRead, idle);
}

// The dialog on screen stays there for the whole read, under its busy caption, and its bar moves
// while the radio answers: what the user sees is sampled from a timer the read's pumping runs.
TEST_F(ReadRadioDlgTest, ShownDialogStaysVisibleWithItsProgressWhileReading) {
    // Each block takes the time it takes at 19200 baud, as the dialog shows its progress no more
    // often than the eye can follow.
    radio.Inject({.command = CRadioCom::kCmdReadBlock,
                  .fault = Fault::Slow,
                  .times = -1,
                  .delayMs = 150});
    struct Sample {
        bool visible = false;
        QString caption;
        int progress = 0;
    };
    std::vector<Sample> samples;
    test_objects::Modal().HandleNextDialog([&samples](QDialog& dialog) {
        auto& read = dynamic_cast<CReadRadioDlg&>(dialog);
        read.show();
        auto* bar = read.GetItem<PlainProgressBar>(CReadRadioDlg::kProgressBar);
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (read.IsBusy()) {
                samples.push_back({read.isVisible(), read.windowTitle(), bar->Value()});
            }
        });
        sampler.start(0);
        read.GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });

    EXPECT_EQ(CReadRadioDlg::Run(nullptr), QDialog::Accepted);

    ASSERT_FALSE(samples.empty());
    const auto partWay = [](const Sample& sample) {
        return sample.progress > 0 && sample.progress < kTotal;
    };
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), partWay));
    const QString busyCaption = Text(CReadRadioDlg::kReadingCaptionText);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(),
                            [](const Sample& sample) { return sample.visible; }));
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [&](const Sample& sample) {
        return sample.caption == busyCaption;
    }));
    EXPECT_TRUE(std::is_sorted(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
        return a.progress < b.progress;
    }));
}

}  // namespace
