/*
 * Types text into two message forms and compares the bytes that result with what was typed. Losing
 * the focus is what stores a line, so the helpers type into one edit and then focus the other. The
 * first fixture reads the stored lines back from the shared data model, from a saved file and from
 * that file's preview. The second presses Write and compares the simulated radio's memory with the
 * data's own copy. Answers to modal dialogs are queued before the click that raises them, because
 * the click runs the whole exchange.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "files/dialogs/CustomFileDlg.h"
#include "files/DataFile.h"
#include "link/PassChangeDlg.h"
#include "link/RadioLinkFixture.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/InputChar.h"
#include "views/features/EmbPassInputDlg.h"
#include "views/features/EmbPassView.h"
#include "views/features/EmbView.h"

// The embedded message screen and the protected message screen, whose Write goes to a simulated
// radio.

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kLine = 32;
const QString kFullWidthSpace = QString(QChar(0x3000));

// Returns a copy, so a result kept from before an action stays unchanged when the memory behind
// the span is written. Offset plus size must lie inside the span, as nothing here checks it.
Bytes Range(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    return {first, first + static_cast<std::ptrdiff_t>(size)};
}

// Types the text into the edit and moves the focus on, which stores it.
void TypeLine(FormView& view, int edit, int other, const QString& text) {
    // The edit needs the focus first, otherwise there is no focus loss to store the text. For the
    // same reason the other edit must be a different one.
    view.GetItem<CInputChar>(edit)->setFocus();
    view.GetItem<CInputChar>(edit)->setText(text);
    view.GetItem<CInputChar>(other)->setFocus();
    QCoreApplication::processEvents();
}

// The window is shown and made active before the first update because Qt gives keyboard focus only
// within an active window, and TypeLine depends on focus changes. The caller owns the view.
template <class View>
std::unique_ptr<View> ShowView() {
    auto view = std::make_unique<View>();
    view->show();
    QApplication::setActiveWindow(view.get());
    view->InitialUpdate();
    QCoreApplication::processEvents();
    return view;
}

class EmbViewTest : public testing::Test {
protected:
    // The language, model and data are singletons that outlive a test, so they are set afresh
    // before the view is built on them.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
        view_ = ShowView<CEmbView>();
    }
    static Bytes Block() {
        return Range(CMemory::Instance().Sections().EmbeddedMessageBlock, 0, 2 * kLine);
    }

    std::unique_ptr<CEmbView> view_;
};

TEST_F(EmbViewTest, LinesAreStoredWithoutTrailingSpaces) {
    // The cases run on the same view in this order, and the check after the loop needs the full
    // line to come last.
    const struct {
        const char* name;
        QString typed;
        std::string stored;
    } cases[] = {
        {"only spaces", QStringLiteral("      "), ""},
        {"full-width spaces", QStringLiteral("UNIT 7") + kFullWidthSpace + kFullWidthSpace + " ",
         "UNIT 7"},
        {"full line", QString(32, QChar('W')), std::string(32, 'W')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypeLine(*view_, CEmbView::kLine2Edit, CEmbView::kLine1Edit, c.typed);
        // A stored line is filled up with zeros: "UNIT 7" takes 6 bytes and leaves 26 zeros. A
        // line of 32 characters fills the field and has no terminator.
        Bytes expected(kLine, 0);
        std::ranges::copy(c.stored, expected.begin());
        EXPECT_EQ(Range(Block(), kLine, kLine), expected);
        EXPECT_EQ(view_->GetItemText(CEmbView::kLine2Edit), c.stored);
    }
    std::array<std::uint8_t, kLine> line{};
    // The line index counts from 0, so 1 is the second line, still holding the 32 W of the last
    // case.
    CEmbView::GetMessageLine(line, 1);
    EXPECT_EQ(Bytes(line.begin(), line.end()), Bytes(kLine, 'W'));
}

TEST_F(EmbViewTest, LinesSurviveSaveAndOpenAndShowInTheOpenPreview) {
    TypeLine(*view_, CEmbView::kLine1Edit, CEmbView::kLine2Edit, QStringLiteral("FLEET 12"));
    TypeLine(*view_, CEmbView::kLine2Edit, CEmbView::kLine1Edit, QStringLiteral("CALL 555-0100"));
    const Bytes saved = Block();
    const QString path = test_objects::TemporaryFolder() + QStringLiteral("/message.dat");
    QString error;
    ASSERT_EQ(CDataFile::Instance().WriteDataFile(path, error), CDataFile::kResultOk);

    std::string line1;
    std::string line2;
    // The preview takes its two lines from the file just written, before that file is opened as
    // data.
    ASSERT_EQ(CCustomFileDlg::ReadHeaderPreview(path, line1, line2), CCustomFileDlg::kPreviewOk);
    EXPECT_EQ(line1, "FLEET 12");
    EXPECT_EQ(line2, "CALL 555-0100");

    // Starting new data first means that the typed lines can only come back from the file.
    CDataFile::Instance().InitNewData();
    CDataFile::ProductField header{};
    ASSERT_EQ(CDataFile::Instance().ReadDataFile(path, header), CDataFile::kResultOk);
    CDataFile::Instance().CopyReadToEdit();
    EXPECT_EQ(Block(), saved);
    view_->ShowLines();
    EXPECT_EQ(view_->GetItemText(CEmbView::kLine1Edit), "FLEET 12");
}

// ---- The protected message.

class EmbPassViewTest : public RadioLinkFixture {
protected:
    static constexpr std::uint16_t kAddress = CEmbPassView::kMessageAddress;

    void SetUp() override {
        RadioLinkFixture::SetUp();
        view_ = ShowView<CEmbPassView>();
        TypeLine(*view_, CEmbPassView::kLine1Edit, CEmbPassView::kLine2Edit,
                 QStringLiteral("PROPERTY OF"));
        TypeLine(*view_, CEmbPassView::kLine2Edit, CEmbPassView::kLine1Edit,
                 QStringLiteral("CITY WORKS"));
        radioBefore_ = RadioMessage();
    }

    // Reads what the radio itself holds, as opposed to DataMessage, which reads the program's
    // copy. A successful write makes the two equal.
    Bytes RadioMessage() { return Range(radio.SecondMemory(), kAddress, 2 * kLine); }
    static Bytes DataMessage() { return Range(CMemory::Instance().Edit().common, 0x1200, 2 * kLine); }
    // The password follows the message directly: 0x1200 plus two lines of 32 bytes is 0x1240. Its
    // 7 bytes are a digit count and six places for digits.
    static Bytes DataPassword() { return Range(CMemory::Instance().Edit().common, 0x1240, 7); }
    void PressWrite() {
        view_->GetItem<QPushButton>(CEmbPassView::kWriteButton)->click();
        QCoreApplication::processEvents();
    }
    // Answers the password question with each of the texts in turn, then cancels when the dialog
    // still asks.
    static void AnswerPasswords(std::vector<const char*> answers) {
        // The handler runs later, when the dialog opens, so it captures its own copy of the
        // answers.
        test_objects::Modal().HandleNextDialog([answers](QDialog& dialog) {
            // The cast to a reference throws if some other dialog opens, so the digits cannot go
            // to the wrong form.
            auto& ask = dynamic_cast<CEmbPassInputDlg&>(dialog);
            EXPECT_EQ(ask.PasswordEdit()->echoMode(), QLineEdit::Password);
            bool finished = false;
            QObject::connect(&dialog, &QDialog::finished, [&finished] { finished = true; });
            for (const char* digits : answers) {
                ask.PasswordEdit()->setText(QString::fromLatin1(digits));
                ask.GetItem<QPushButton>(FormDialog::kIdOk)->click();
                // Once the dialog has finished, the remaining answers are not typed into it.
                if (finished) {
                    break;
                }
            }
            return dialog.result();
        });
    }
    // Boxes are listed in the order shown and add up over the whole test, so one comparison checks
    // both the texts and their sequence.
    std::vector<QString> BoxTexts() const {
        std::vector<QString> texts;
        for (const auto& box : Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    std::unique_ptr<CEmbPassView> view_;
    Bytes radioBefore_;
};

TEST_F(EmbPassViewTest, RadioWithoutPasswordIsWrittenOnlyAfterTheWarning) {
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    PressWrite();
    EXPECT_EQ(RadioMessage(), radioBefore_);
    // The request count shows that no write was even attempted; unchanged memory alone would not
    // tell that from a write of equal bytes.
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdWriteArea), 0u);
    EXPECT_EQ(BoxTexts(), std::vector<QString>{Text(CEmbPassView::kNoPasswordText)});
    EXPECT_FALSE(Com().IsPortOpen());

    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    PressWrite();
    EXPECT_EQ(RadioMessage(), DataMessage());
    EXPECT_EQ(Range(RadioMessage(), 0, 12), Bytes({'P', 'R', 'O', 'P', 'E', 'R', 'T', 'Y', ' ', 'O', 'F', 0}));
    // The three boxes are the warning that was cancelled, the warning that was accepted and the
    // report of the finished write.
    ASSERT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Boxes()[2].text, Text(CEmbPassView::kWrittenText));
    EXPECT_EQ(Boxes()[2].caption, Text(CEmbPassView::kCaptionText));
    EXPECT_FALSE(radio.IsConnected());
    EXPECT_TRUE(view_->IsItemEnabled(CEmbPassView::kWriteButton));
}

TEST_F(EmbPassViewTest, WrongPasswordThenTheRightOneWrites) {
    // Digits are stored as characters and the unused places are zero, so "42" fills two of the
    // six.
    radio.SetPassword(std::array<std::uint8_t, 6>{'4', '2', 0, 0, 0, 0});
    AnswerPasswords({"17", "42"});
    PressWrite();
    EXPECT_EQ(RadioMessage(), DataMessage());
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{Text(CEmbPassInputDlg::kRefusedText),
                                                Text(CEmbPassView::kWrittenText)}));
    // The password the radio took is kept as the radio's password.
    EXPECT_EQ(DataPassword(), (Bytes{2, '4', '2', 0, 0, 0, 0}));
}

TEST_F(EmbPassViewTest, ThreeWrongPasswordsWriteNothingAndKeepTheStoredPassword) {
    radio.SetPassword(std::array<std::uint8_t, 6>{'4', '2', 0, 0, 0, 0});
    // Taken before Write, so that the comparison below shows a refused password never replaces the
    // stored one.
    const Bytes passwordBefore = DataPassword();
    AnswerPasswords({"1", "2", "3"});
    PressWrite();
    EXPECT_EQ(RadioMessage(), radioBefore_);
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdWriteArea), 0u);
    EXPECT_EQ(BoxTexts(), std::vector<QString>(3, Text(CEmbPassInputDlg::kRefusedText)));
    EXPECT_EQ(DataPassword(), passwordBefore);
    EXPECT_FALSE(radio.IsConnected());
    EXPECT_FALSE(Com().IsPortOpen());
}

TEST_F(EmbPassViewTest, RadioFallingSilentBringsTheCommunicationErrorAndTheEndCommand) {
    // The fault strikes the password check itself, so no password dialog comes up and no answer is
    // queued for one.
    radio.Inject({.command = CRadioCom::kCmdVerifyPassword,
                  .fault = RadioSimulator::Fault::Silence,
                  .times = -1});
    PressWrite();
    EXPECT_EQ(BoxTexts(), std::vector<QString>{Text(CRadioCom::kTextCommError)});
    // Only a lower bound is checked, since the end command may be sent more than once to a silent
    // radio.
    EXPECT_GE(radio.CountRequests(CRadioCom::kCmdEnd), 1u);
    EXPECT_FALSE(radio.IsConnected());
    EXPECT_EQ(RadioMessage(), radioBefore_);
    EXPECT_FALSE(Com().IsPortOpen());
}

// The radio took the message but never confirmed the end of programming: the user hears of both.
TEST_F(EmbPassViewTest, UnconfirmedEndIsReportedAfterTheWrite) {
    radio.Inject({.command = CRadioCom::kCmdEnd, .fault = RadioSimulator::Fault::Silence, .times = -1});
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    PressWrite();
    EXPECT_EQ(RadioMessage(), DataMessage());
    // The text about the radio still programming takes the place of the usual written text,
    // although the message did arrive.
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{Text(CEmbPassView::kNoPasswordText),
                                                Text(CEmbPassView::kStillProgrammingText)}));
    EXPECT_FALSE(Com().IsPortOpen());
}

TEST_F(EmbPassViewTest, PasswordButtonRunsTheChangeDialog) {
    bool changeDialogShown = false;
    test_objects::Modal().HandleNextDialog([&changeDialogShown](QDialog& dialog) {
        // The pointer cast gives null for another kind of dialog, which leaves the flag false and
        // fails the test without throwing. Returning 0 rejects the dialog, so it changes no
        // password.
        changeDialogShown = dynamic_cast<CPassChangeDlg*>(&dialog) != nullptr;
        return 0;
    });
    view_->GetItem<QPushButton>(CEmbPassView::kPasswordButton)->click();
    EXPECT_TRUE(changeDialogShown);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0].text, Text(CEmbPassView::kPasswordChangeText));
    EXPECT_TRUE(view_->IsItemEnabled(CEmbPassView::kPasswordButton));
}

}  // namespace
