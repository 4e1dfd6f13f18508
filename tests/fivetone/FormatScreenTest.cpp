/*
 * Tests the encode and decode format screen through the running main frame: compiling the typed
 * text, inserting commands, naming, adding and deleting formats, and asking before pending edits
 * are lost. The fixture puts two encode formats, ALPHA and BETA, into the format block; tests then
 * act by keys, clicks and scripted answers and compare the screen with the raw record bytes.
 * Answers and dialog handlers must be queued before the action that brings up the box. The later
 * tests add the password command, which locks the screen, and a model for which no format observer
 * exists.
 */
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cstring>
#include <functional>

#include "fivetone/EncodeDecodeFormatView.h"
#include "fivetone/FivetoneScreensFixture.h"
#include "fivetone/FormatNameDialog.h"
#include "fivetone/FormatPasswordDialog.h"
#include "platform/MessageBoxStyle.h"
#include "ui/InputChar.h"

namespace {

namespace layout = fivetone_layout;
using Screen = CEncodeDecodeFormatView;
using Transceiver::Fivetone::CFormatNameDialog;
using Transceiver::Fivetone::CFormatPasswordDialog;
using Bytes = std::vector<std::uint8_t>;

// These are text ids: Text() turns each into the message expected in a box or the status line.
constexpr int kDiscardQuestion = 10150060;
constexpr int kDeleteQuestion = 10150071;
constexpr int kCompiledText = 10150072;
constexpr int kInvalidName = 10150073;
constexpr int kNameUsed = 10150074;
constexpr int kBlankInName = 10150075;
constexpr int kUnknownCommand = 10150076;
constexpr int kNoFormatArea = 10150101;
// The first byte ALERT compiles to; its number follows, so "ALERT 3" becomes 32, 3.
constexpr std::uint8_t kAlertCode = 32;

class FormatScreenTest : public FivetoneScreensFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because Define needs a format block large enough to hold
        // the records.
        FivetoneScreensFixture::SetUp();
        // Two encode formats; the observer is made again so that it starts on the first.
        Define(0, "ALPHA");
        Define(1, "BETA");
        CMemory::Instance().FormatObserver()->SelectFormat(0, layout::kEncodeList, 1);
    }

    // A failing ASSERT leaves only this helper, not the test that called it. The name is copied
    // without a terminator over a field cleared to zero, so a name of full length has no zero
    // after it.
    void Define(int format, const char* name) {
        const auto record = layout::FormatRecord(formats_, format, layout::kEncodeList);
        ASSERT_GT(record.size(), std::size_t{layout::kFormatCodeOffset});
        ASSERT_LE(std::strlen(name), std::size_t{layout::kFormatNameSize});
        std::fill_n(record.begin(), layout::kFormatNameSize, std::uint8_t{0});
        std::memcpy(record.data(), name, std::strlen(name));
        // Tests of a failed compile look for this 0x00 to show that the stored code was left
        // alone.
        record[layout::kFormatCodeOffset] = 0x00;
    }
    // Has to run before the helpers below, which all go through screen_. The check is an EXPECT
    // since ASSERT cannot be used in a function that returns a value.
    Screen* Open() {
        screen_ = OpenBy<Screen>(cmd::kEncodeDecodeFormat);
        EXPECT_NE(screen_, nullptr);
        return screen_;
    }
    QTextEdit* Editor() const { return screen_->GetItem<QTextEdit>(Screen::kEditor); }
    QComboBox* Names() const { return screen_->GetItem<QComboBox>(Screen::kNameCombo); }
    QListWidget* Commands() const { return screen_->GetItem<QListWidget>(Screen::kCommandList); }
    void TypeInEditor(const QString& text) {
        Focus(Editor());
        // With everything selected, the first key typed replaces the old text.
        Editor()->selectAll();
        QTest::keyClicks(Editor(), text);
        app_test::Pump();
    }
    Bytes Name(int format) const {
        // The helper is const, while FormatRecord is handed a mutable vector, hence the cast; the
        // bytes are only read and copied out.
        const auto record = layout::FormatRecord(const_cast<std::vector<std::uint8_t>&>(formats_),
                                                 format, layout::kEncodeList);
        // Five bytes hold ALPHA exactly; a four-letter name such as BETA shows a zero in the
        // fifth.
        return {record.begin(), record.begin() + 5};
    }
    Bytes Code(int format, std::size_t length) const {
        const auto record = layout::FormatRecord(const_cast<std::vector<std::uint8_t>&>(formats_),
                                                 format, layout::kEncodeList);
        return {record.begin() + layout::kFormatCodeOffset,
                record.begin() + static_cast<std::ptrdiff_t>(layout::kFormatCodeOffset + length)};
    }
    void DoubleClickCommand(const QString& text) {
        const QList<QListWidgetItem*> found = Commands()->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // visualItemRect answers in viewport coordinates, so the item is scrolled into view first
        // and the mouse events go to the viewport rather than to the list itself.
        Commands()->scrollToItem(found.front());
        const QPoint at = Commands()->visualItemRect(found.front()).center();
        // An item view takes a double click only on the item last pressed, so a plain click goes
        // ahead of it.
        QTest::mouseClick(Commands()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Commands()->viewport(), Qt::LeftButton, {}, at);
        app_test::Pump();
    }
    // Runs the name dialog the key opens: types each name and presses OK while it stays open.
    // Answers what the edit offered first and whether the dialog ended accepted.
    std::pair<std::string, bool> NameDialog(Qt::Key key, const std::vector<QString>& names) {
        // Stays an empty string and false if the key opens no dialog.
        std::pair<std::string, bool> outcome;
        test_objects::Modal().HandleNextDialog([&](QDialog& shown) {
            // The cast to a reference throws if the key opened some other dialog, so names are
            // never typed into the wrong one.
            auto& dialog = dynamic_cast<CFormatNameDialog&>(shown);
            outcome.first = dialog.NameEdit()->text().toStdString();
            bool ended = false;
            QObject::connect(&dialog, &QDialog::finished, [&ended](int) { ended = true; });
            for (const QString& name : names) {
                if (!ended) {
                    dialog.NameEdit()->setText(name);
                    dialog.GetItem<QPushButton>(FormDialog::kIdOk)->click();
                    // Taken after OK, so it shows whether a refused name was replaced in the edit.
                    shownNames_.push_back(dialog.NameEdit()->text().toStdString());
                }
            }
            outcome.second = dialog.result() == QDialog::Accepted;
            return dialog.result();
        });
        Press(key);
        return outcome;
    }
    // Counts from the newest box: 1 is the last one, 2 the one before it. With fewer boxes than
    // that the answer is an empty string.
    std::string Shown(std::size_t back = 1) const {
        const auto& shown = test_objects::Modal().Shown();
        return shown.size() >= back ? shown[shown.size() - back].text.toStdString() : std::string();
    }

    Screen* screen_ = nullptr;
    std::vector<std::string> shownNames_;
};

TEST_F(FormatScreenTest, F10CompilesTheTypedFormatAndTheEditorShowsItsListing) {
    Open();
    TypeInEditor("ALERT 3");
    // The focus leaves the editor first, so F10 is shown to work from the command list as well.
    Focus(Commands());
    Press(Qt::Key_F10);
    EXPECT_EQ(Code(0, 2), (Bytes{kAlertCode, 3}));
    EXPECT_EQ(Shown(), Text(kCompiledText));
    std::string listing;
    // The expected listing is made from the stored code, not from the typed text, so the check
    // ties the editor to what was compiled.
    CMemory::Instance().FormatObserver()->Compiler().GetFormatText(listing, 0, layout::kEncodeList);
    EXPECT_EQ(Editor()->toPlainText().toStdString(), listing);
    EXPECT_FALSE(CMemory::Instance().FormatObserver()->IsEdited());
    EXPECT_EQ(screen_->GetItemText(Screen::kStatus), "F10: " + Text(10150067));
}

TEST_F(FormatScreenTest, ACompileErrorShowsInTheStatusLineAndMarksTheErringRunInRed) {
    Open();
    TypeInEditor("ALERT 3 XYZW");
    screen_->GetItem<QPushButton>(Screen::kCompileButton)->click();
    app_test::Pump();
    EXPECT_EQ(Shown(), Text(kUnknownCommand));
    EXPECT_EQ(screen_->GetItemText(Screen::kStatus), Text(kUnknownCommand));
    EXPECT_EQ(Code(0, 1), Bytes{0x00}) << "the code stays as it was";
    const QTextCursor selection = Editor()->textCursor();
    // In "ALERT 3 XYZW" the unknown word starts at 8, after five letters, a blank, the digit and
    // another blank, and ends before 12.
    EXPECT_EQ(selection.selectionStart(), 8);
    EXPECT_EQ(selection.selectionEnd(), 12);
    EXPECT_EQ(Focused(), Editor());
    QTextCursor inside(Editor()->document());
    // A cursor's charFormat is that of the character before it: position 10 tests the Y at 9,
    // position 6 the blank after ALERT.
    inside.setPosition(10);
    EXPECT_EQ(inside.charFormat().foreground().color(), QColor(255, 0, 0));
    inside.setPosition(6);
    EXPECT_NE(inside.charFormat().foreground().color(), QColor(255, 0, 0));
}

TEST_F(FormatScreenTest, ACompileWithoutAFormatAreaIsReportedAsAnError) {
    Open();
    TypeInEditor("ALERT 3");
    // The area is taken away only after opening and typing, so the compile is the step that meets
    // the empty block. Code() can still read the record, as it goes to the fixture's own vector.
    CMemory::Instance().Sections().FivetoneFormatBlock = {};
    const std::size_t before = test_objects::Modal().Shown().size();
    Focus(Commands());
    Press(Qt::Key_F10);
    // An ASSERT, because without a new box Shown() would answer with an older message.
    ASSERT_EQ(test_objects::Modal().Shown().size(), before + 1);
    EXPECT_EQ(Shown(), Text(kNoFormatArea));
    EXPECT_EQ(screen_->GetItemText(Screen::kStatus), Text(kNoFormatArea));
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("ALERT 3")) << "the typed text stays";
    EXPECT_EQ(Code(0, 1), Bytes{0x00});
}

TEST_F(FormatScreenTest, ADoubleClickedCommandIsInsertedAtTheCaretWhileItFits) {
    Open();
    TypeInEditor("ALERT 3");
    DoubleClickCommand("TSET ZVEI");
    EXPECT_EQ(Editor()->toPlainText(), "ALERT 3 TSET ZVEI ");
    // The command goes in with a blank on each side: 7 characters plus the 11 of " TSET ZVEI " put
    // the caret at 18.
    EXPECT_EQ(Editor()->textCursor().position(), 18);
    EXPECT_EQ(Focused(), Editor());

    // " ALERT " is 7 characters long, the num placeholder being left out: 984 + 7 = 991 is
    // refused, while 983 + 7 = 990 below just fits.
    Editor()->setPlainText(QString(984, QLatin1Char('A')));
    Editor()->moveCursor(QTextCursor::End);
    DoubleClickCommand("ALERT num");
    EXPECT_EQ(Editor()->toPlainText().size(), 984) << "« ALERT » would pass 990 characters";
    Editor()->setPlainText(QString(983, QLatin1Char('A')));
    // setPlainText puts the caret back at the start, so it is moved to the end again.
    Editor()->moveCursor(QTextCursor::End);
    DoubleClickCommand("ALERT num");
    EXPECT_TRUE(Editor()->toPlainText().endsWith(" ALERT "));
}

TEST_F(FormatScreenTest, F9OffersTheNextFreeNameAndAdds) {
    Open();
    // Records 0 and 1 are taken, so the name offered carries the number 3 and the new format lands
    // in record 2.
    const auto [offered, accepted] = NameDialog(Qt::Key_F9, {"ENC_3"});
    EXPECT_EQ(offered, "ENC_3");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Name(2), (Bytes{'E', 'N', 'C', '_', '3'}));
    EXPECT_EQ(Names()->currentText(), "ENC_3");
}

TEST_F(FormatScreenTest, TheNameDialogRefusesBlanksAndAnotherFormatsNameButTakesItsOwnInOtherCase) {
    Open();
    // Three refusals and then a success: a blank inside the name, BETA in other case, and blanks
    // alone, which count as an invalid name rather than as a blank in one. "alpha" matches only
    // the format being renamed and is stored in the case typed.
    const auto [offered, accepted] = NameDialog(Qt::Key_F6, {"A B", "beta", "   ", "alpha"});
    EXPECT_EQ(offered, "ALPHA");
    EXPECT_TRUE(accepted);
    EXPECT_EQ(shownNames_[0], "ALPHA") << "the name before OK comes back";
    const auto& boxes = ShownTexts();
    EXPECT_EQ(boxes,
              (std::vector<std::string>{Text(kBlankInName), Text(kNameUsed), Text(kInvalidName)}));
    EXPECT_EQ(Name(0), (Bytes{'a', 'l', 'p', 'h', 'a'}));
}

TEST_F(FormatScreenTest, AFailedAddKeepsTheNameDialogOpen) {
    // Fills the remaining records with names F2, F3 and so on, so that no format is free.
    for (int format = 2; format < layout::kFormatCount; ++format) {
        std::string name(1, 'F');
        name.append(std::to_string(format));
        Define(format, name.c_str());
    }
    Open();
    EXPECT_FALSE(screen_->IsItemEnabled(Screen::kAddButton)) << "the list is full";
    // The disabled button offers no way to the dialog, so the test builds it in add mode itself.
    // No format is called EXTRA, so the refusal comes from the full list and not from a used name.
    CFormatNameDialog dialog(*CMemory::Instance().FormatObserver());
    dialog.SetMode(CFormatNameDialog::kAddMode);
    bool ended = false;
    test_objects::Modal().HandleNextDialog([&](QDialog&) {
        QObject::connect(&dialog, &QDialog::finished, [&ended](int) { ended = true; });
        dialog.NameEdit()->setText("EXTRA");
        dialog.GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });
    dialog.DoModal();
    EXPECT_FALSE(ended);
    EXPECT_EQ(Shown(), Text(kInvalidName));
}

TEST_F(FormatScreenTest, DeleteAsksAndCancelKeepsTheFormat) {
    Open();
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    Press(Qt::Key_F9, Qt::ShiftModifier);
    // Searches within the box text, which may hold more than the question itself.
    EXPECT_NE(Shown().find(Text(kDeleteQuestion)), std::string::npos);
    EXPECT_EQ(Name(0), (Bytes{'A', 'L', 'P', 'H', 'A'}));

    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    Press(Qt::Key_F9, Qt::ShiftModifier);
    // A deleted format's name reads as 0xFF, and the selection moves on to the format that is
    // left.
    EXPECT_EQ(Name(0), Bytes(5, 0xFF));
    EXPECT_EQ(Names()->currentText(), "BETA");
}

TEST_F(FormatScreenTest, PendingEditsAreAskedAboutBeforeTheyGo) {
    Open();
    TypeInEditor("ALERT 9");
    // What must hold after each refused way out: the question was asked, the typed text is still
    // there and the first format is still selected.
    const auto kept = [this] {
        EXPECT_EQ(Shown(), Text(kDiscardQuestion));
        EXPECT_EQ(Editor()->toPlainText(), "ALERT 9");
        EXPECT_EQ(Names()->currentText(), "ALPHA");
    };
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    Focus(Names());
    QTest::keyClick(Names(), Qt::Key_Down);  // BETA
    app_test::Pump();
    kept();

    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    Focus(Editor());
    Press(Qt::Key_F7);
    kept();

    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    // The tab bar has already moved when it signals the change, so after Cancel the screen must
    // set it back; the index is checked below.
    screen_->GetItem<QTabBar>(Screen::kTabs)->setCurrentIndex(layout::kDecodeList);
    app_test::Pump();
    kept();
    EXPECT_EQ(screen_->GetItem<QTabBar>(Screen::kTabs)->currentIndex(), layout::kEncodeList);

    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    screen_->GetItem<QPushButton>(Screen::kCloseButton)->click();
    app_test::Pump();
    app_test::Pump();
    kept();
    EXPECT_EQ(frame_->FindView<Screen>(), screen_);
    // One question for each of the four attempts: list, F7, tab and Close. Putting the list or the
    // tab back must not ask again.
    EXPECT_EQ(test_objects::Modal().Shown().size(), 4U);

    // Let go, F7 shows the next format.
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    Focus(Editor());
    Press(Qt::Key_F7);
    EXPECT_EQ(Names()->currentText(), "BETA");
}

// ---- The format password through the main frame.

class FormatPasswordCommandTest : public FormatScreenTest {
protected:
    // Runs command 32862, typing each answer and pressing OK while the dialog stays open.
    bool RunPassword(const std::vector<QString>& answers, bool* dotted = nullptr) {
        bool accepted = false;
        test_objects::Modal().HandleNextDialog([&](QDialog& shown) {
            auto& dialog = dynamic_cast<CFormatPasswordDialog&>(shown);
            if (dotted != nullptr) {
                *dotted = dialog.PasswordEdit()->echoMode() == QLineEdit::Password;
            }
            bool ended = false;
            QObject::connect(&dialog, &QDialog::finished, [&ended](int) { ended = true; });
            for (const QString& answer : answers) {
                if (!ended) {
                    dialog.PasswordEdit()->setText(answer);
                    dialog.GetItem<QPushButton>(FormDialog::kIdOk)->click();
                }
            }
            accepted = dialog.result() == QDialog::Accepted;
            return dialog.result();
        });
        // The handler is queued before the command, and accepted is filled in while the dialog
        // runs.
        frame_->RouteCommand(cmd::kFormatPassword);
        // Several rounds, so that events posted by other events are also handled before a test
        // looks for the screen.
        for (int round = 0; round < 3; ++round) {
            app_test::Pump();
        }
        return accepted;
    }
    static Bytes Password() {
        const auto& main = CMemory::Instance().Edit().main;
        return {main.begin() + layout::kPasswordLengthOffset,
                main.begin() + layout::kPasswordOffset + layout::kPasswordSize};
    }
};

TEST_F(FormatPasswordCommandTest, ANewPasswordClosesTheScreenAndKeepsItClosedUntilGiven) {
    Open();
    bool dotted = false;
    EXPECT_TRUE(RunPassword({"123456"}, &dotted));
    EXPECT_TRUE(dotted);
    EXPECT_EQ(Password(), (Bytes{6, '1', '2', '3', '4', '5', '6'}));
    EXPECT_EQ(frame_->FindView<Screen>(), nullptr) << "a new password closes the format screen";

    // With the password not yet given, the command is disabled and routing it opens nothing.
    EXPECT_FALSE(Enabled(cmd::kEncodeDecodeFormat));
    EXPECT_EQ(OpenBy<Screen>(cmd::kEncodeDecodeFormat), nullptr);
    EXPECT_FALSE(RunPassword({"1", "2", "3"})) << "the third wrong answer cancels";
    EXPECT_FALSE(Enabled(cmd::kEncodeDecodeFormat));

    EXPECT_TRUE(RunPassword({"123456"}));
    EXPECT_TRUE(Enabled(cmd::kEncodeDecodeFormat));
    // The password was given just above, so this run changes it to "12". That locks the formats
    // again, and "12" has to be given before the empty answer removes it.
    EXPECT_TRUE(RunPassword({"12"}));
    EXPECT_EQ(Password(), (Bytes{2, '1', '2', 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(RunPassword({"12"}));
    EXPECT_TRUE(RunPassword({""}));
    EXPECT_EQ(Password(), Bytes(7, 0xFF));
    // With no password left, the screen opens without one being asked for.
    EXPECT_NE(Open(), nullptr);
}

// ---- The served model.

class ServedModelFivetoneTest : public testing::Test {};

TEST_F(ServedModelFivetoneTest, TheFivetoneCommandsDoNothingWithoutTheirObservers) {
    CMainFrame& frame = app_test::StartFrame();
    CRadioModel::Instance().SetDefaultModelInfo();
    CDataFile::Instance().InitNewData();
    CMemory::Instance().CreateFivetoneObservers();
    // The precondition of the whole test: with the default model information, creating the
    // observers leaves no format observer.
    ASSERT_EQ(CMemory::Instance().FormatObserver(), nullptr);
    const auto image = CMemory::Instance().Edit().main;
    const std::size_t screens = frame.OpenViews().size();
    for (const int command : {cmd::kFivetoneSystemParameter, cmd::kEncodeDecode,
                              cmd::kEncodeDecodeFormat, cmd::kEncodeDecodeFormatAlternate}) {
        EXPECT_FALSE(frame.QueryCommandState(command).IsEnabled()) << command;
    }
    // The password command joins the four queried above. Routing any of the five must open no
    // view, run no dialog and leave the main image as it was.
    for (const int command :
         {cmd::kFivetoneSystemParameter, cmd::kEncodeDecode, cmd::kEncodeDecodeFormat,
          cmd::kEncodeDecodeFormatAlternate, cmd::kFormatPassword}) {
        frame.RouteCommand(command);
        app_test::Pump();
    }
    EXPECT_EQ(frame.OpenViews().size(), screens);
    EXPECT_EQ(test_objects::Modal().DialogsRun(), 0);
    EXPECT_TRUE(CMemory::Instance().Edit().main == image);
}

}  // namespace
