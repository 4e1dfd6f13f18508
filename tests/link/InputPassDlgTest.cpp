/*
 * Tests the password question from the encoding up to the exchange with the radio. MakePassword
 * turns typed text into the six bytes sent, the dialog takes its two message lines from the memory
 * image and its buttons from the mode, and AskReadPassword joins both with the simulated radio. In
 * the radio tests the answers or the dialog handler are queued before AskReadPassword is called,
 * because that call runs the dialog itself.
 */
#include <QLabel>
#include <QPoint>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "RadioLinkFixture.h"
#include "link/InputPassDlg.h"
#include "link/RadioPassword.h"
#include "model/Memory.h"
#include "support/ScriptedModalPresenter.h"
#include "ui/InputChar.h"

namespace {

using Password = CInputPassDlg::Password;

TEST(InputPassDlgTest, TypedTextGoesOnTheLineZeroPaddedAndEmptyAsSixFF) {
    struct Case {
        std::string typed;
        Password onLine;
    };
    const std::vector<Case> cases{
        {"123", {'1', '2', '3', 0, 0, 0}},
        {"654321", {'6', '5', '4', '3', '2', '1'}},
        {"", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        // "123" becomes '1', '2', '3' and three zero bytes, while six characters fill the array
        // and leave no terminator.
        EXPECT_EQ(CInputPassDlg::MakePassword(test.typed), test.onLine);
    }
}

// A zero byte ends a message line; a line of 32 bytes without one shows all 32.
TEST(InputPassDlgTest, MessageLinesEndAtTheirFirstZeroByte) {
    test_objects::LoadShippedLanguage();
    struct Case {
        std::string bytes;
        std::string shown;
    };
    const std::string full(32, 'M');
    // The explicit length 5 keeps the zero inside "AB\0CD"; built from the bare literal, the
    // string would end after "AB". Each entry is 32 bytes long, so a case overwrites whatever the
    // one before left in the shared image.
    const Case cases[] = {
        {std::string("HELLO") + std::string(27, '\0'), "HELLO"},
        {std::string(32, '\0'), ""},
        {std::string("AB\0CD", 5) + std::string(27, ' '), "AB"},
        {full, full},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shown);
        auto& image = CMemory::Instance().AsRead().main;
        // The two lines lie 32 bytes apart (0x2DD0 - 0x2DB0 = 0x20), so the full line of 32 'M'
        // also shows that reading the first does not run on into the second.
        std::copy(test.bytes.begin(), test.bytes.end(), image.begin() + 0x2DB0);
        std::copy(test.bytes.begin(), test.bytes.end(), image.begin() + 0x2DD0);
        CInputPassDlg dialog;
        dialog.SetMode(CInputPassDlg::kReadMode);
        dialog.InitDialog();
        const auto* line1 = dialog.GetItem<QLabel>(CInputPassDlg::kMessageLine1);
        const auto* line2 = dialog.GetItem<QLabel>(CInputPassDlg::kMessageLine2);
        ASSERT_NE(line1, nullptr);
        ASSERT_NE(line2, nullptr);
        EXPECT_EQ(line1->text(), QString::fromLatin1(test.shown));
        EXPECT_EQ(line2->text(), QString::fromLatin1(test.shown));
    }
}

TEST(InputPassDlgTest, ModesShowTheirOwnControlsAndThePasswordAsDots) {
    test_objects::LoadShippedLanguage();
    // The trailing spaces belong to the expected text: a line is cut at a zero byte and is not
    // trimmed.
    const std::string line1 = "OWNER LINE ONE                  ";
    std::copy(line1.begin(), line1.end(), CMemory::Instance().AsRead().main.begin() + 0x2DB0);

    CInputPassDlg read;
    read.SetMode(CInputPassDlg::kReadMode);
    read.InitDialog();
    EXPECT_EQ(read.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(read.PasswordEdit()->maxLength(), 6);
    EXPECT_EQ(read.GetItemText(CInputPassDlg::kMessageLine1), line1);
    // Each mode has its own OK button: read mode shows kIdOk and hides kWriteOkButton, write mode
    // the reverse.
    EXPECT_TRUE(read.IsItemVisible(FormDialog::kIdOk));
    EXPECT_FALSE(read.IsItemVisible(CInputPassDlg::kWriteOkButton));

    CInputPassDlg write;
    write.SetMode(CInputPassDlg::kWriteMode);
    write.InitDialog();
    EXPECT_EQ(write.PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(write.IsItemVisible(CInputPassDlg::kMessageGroup));
    EXPECT_FALSE(write.IsItemVisible(FormDialog::kIdOk));
    EXPECT_TRUE(write.IsItemVisible(CInputPassDlg::kWriteOkButton));
}

class RadioPasswordTest : public RadioLinkFixture {};

// What the radio hears for each answer, and that the first refusals are followed by another
// question.
TEST_F(RadioPasswordTest, AnswersGoToTheRadioAsTyped) {
    ClearRadioFlag(CRadioModel::kReadPasswordBit);
    radio.SetPassword(std::array<std::uint8_t, 6>{'7', '7', 0, 0, 0, 0});
    // The answers are used in this order. The first two do not match the stored "77", so the third
    // question is reached only if a refusal leads to another one.
    for (const char* answer : {"", "123", "77"}) {
        AnswerPassword(answer);
    }
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());

    EXPECT_EQ(CRadioPassword::AskReadPassword(nullptr, radio.ModelInfo()),
              CRadioPassword::kAccepted);

    std::vector<std::vector<std::uint8_t>> heard;
    for (const auto& request : radio.Requests()) {
        // The command is the first byte of a request, so this keeps the password frames and drops
        // the rest of the session; the empty check must come first, as frame[0] needs a byte.
        if (!request.frame.empty() && request.frame[0] == CRadioCom::kCmdReadPassword) {
            heard.push_back(request.frame);
        }
    }
    const std::vector<std::vector<std::uint8_t>> expected{
        {0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0x04, '1', '2', '3', 0, 0, 0},
        {0x04, '7', '7', 0, 0, 0, 0},
    };
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(Com().IsPortOpen()) << "an accepted password leaves the session open";
}

// The radio's two message lines, read from the radio before it asks, each show in a line of
// their own, one under the other.
TEST_F(RadioPasswordTest, TheBoxShowsEachOfTheRadiosTwoMessageLines) {
    ClearRadioFlag(CRadioModel::kReadPasswordBit);
    const std::string first = "FLEET SEVEN NORTH";
    const std::string second = "CALL 555-0199";
    // Clearing 64 bytes covers both 32-byte lines. The texts are 17 and 13 characters long, so the
    // zeros left behind them end each line.
    std::fill_n(radio.Main().begin() + 0x2DB0, 64, std::uint8_t{0});
    std::ranges::copy(first, radio.Main().begin() + 0x2DB0);
    std::ranges::copy(second, radio.Main().begin() + 0x2DD0);
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());

    QString shownFirst;
    QString shownSecond;
    bool oneUnderTheOther = false;
    // The handler runs inside AskReadPassword, so the texts are copied out to locals that can be
    // compared once the dialog is gone.
    test_objects::Modal().HandleNextDialog([&](QDialog& dialog) {
        auto& ask = dynamic_cast<CInputPassDlg&>(dialog);
        const auto* line1 = ask.GetItem<QLabel>(CInputPassDlg::kMessageLine1);
        const auto* line2 = ask.GetItem<QLabel>(CInputPassDlg::kMessageLine2);
        shownFirst = line1->text();
        shownSecond = line2->text();
        // A child widget counts as visible only when its window is shown, so isVisible() would be
        // false for both labels without this.
        dialog.show();
        // Both positions are mapped to the dialog's coordinates, as the labels may have different
        // parents. The top of line two must be at or below the bottom of line one: with line one
        // at y 10 and 20 high, line two needs y 30 or more.
        oneUnderTheOther = line1->isVisible() && line2->isVisible() &&
                           line2->mapTo(&dialog, QPoint(0, 0)).y() >=
                               line1->mapTo(&dialog, QPoint(0, line1->height())).y();
        // Cancelling ends the question without an answer, which is why the call must return
        // something other than kAccepted.
        ask.GetItem<QPushButton>(FormDialog::kIdCancel)->click();
        return dialog.result();
    });
    EXPECT_NE(CRadioPassword::AskReadPassword(nullptr, radio.ModelInfo()),
              CRadioPassword::kAccepted);
    EXPECT_EQ(shownFirst.toStdString(), first);
    EXPECT_EQ(shownSecond.toStdString(), second);
    EXPECT_TRUE(oneUnderTheOther);
}

}  // namespace
