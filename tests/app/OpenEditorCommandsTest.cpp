/*
 * Checks that text still sitting in an open editor reaches the data before a main frame command
 * acts on it. The parameterised test crosses the runs of DataCommandRuns with two editors, a grid
 * cell and a Channel Edit field. In each case the fixture types the name without storing it, the
 * answers to the coming message boxes are queued, the command runs, and the result is judged by
 * the outcome the run announces. The queue must be filled before the command starts, since its
 * boxes are answered from it. A separate test covers text the field refuses, where the command
 * must leave no trace.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "DataCommandWays.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "rules/zones/ChEditViewRules.h"
#include "support/EncryptionKeys.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/ChEditView.h"
#include "views/zones/ZnInfoView.h"

// A name typed into an open editor, not yet stored, is a change like any other when a command of
// the main frame acts on the data: the editor stores it first, whatever the way the command came
// (its key, its menu item or its tool bar button), then the command asks its questions.

namespace {

using app_test::CommandRun;
using app_test::DataCommandTest;
using app_test::Outcome;

// Counted from 0, while the grid has a title row above the data: channel 4 is on grid row 5, hence
// kChannel + 1 below.
constexpr int kChannel = 4;
constexpr int kNameColumn = 5;
constexpr int kNameField = 13;
// Not Latin-1 on purpose: each of the two characters takes two bytes in code page 932, so the
// stored name has to be converted back before it is compared.
const QString kTyped = QString::fromUtf8("\u65E5\u672C");
// A key defined (number 3), and encryption chosen per channel.
constexpr std::uint16_t kKeyId = 0x1234;
// Counted from 0, so index 2 is key number 3, and the 4 typed in the refusal test names a
// different key.
constexpr std::size_t kDefinedKey = 2;

enum class Editor { GridCell, ChannelEditField };

struct Case {
    CommandRun run;
    Editor editor;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.run.name << (c.editor == Editor::GridCell ? "InAGridCell" : "InChannelEdit");
}

class OpenEditorTest : public DataCommandTest {
protected:
    void SetUp() override {
        DataCommandTest::SetUp();
        zoneInfo_ = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(zoneInfo_, nullptr);
    }
    // Takes the stored name at the moment of the write; a look after the command could not tell a
    // name stored in time from one stored too late.
    void OnWriteDialog() override { nameWritten_ = Name(); }

    // Reads the data, not the editor, so text that is only typed does not show here.
    static std::string Name() {
        std::string text;
        CZoneManage::Instance().GetChannelFieldText(0, kChannel, kNameField, text);
        return text;
    }
    // Compares only the beginning, so whatever follows the typed text in the stored field does not
    // matter.
    static bool HoldsTheTypedName(const std::string& name) {
        return Cp932::ToUnicode(name).startsWith(kTyped);
    }

    // Types the name into the editor, which stays open with the focus.
    void TypeIntoOpenEditor(Editor editor) {
        CMyFlexGrid& grid = *zoneInfo_->CurrentGrid();
        grid.SetFocus();
        grid.SetCurRow(kChannel + 1);
        grid.SetCurCol(kNameColumn);
        app_test::Pump();
        QLineEdit* edit = nullptr;
        if (editor == Editor::GridCell) {
            // Enter moves the focus to the cell's editor; if something other than a line edit has
            // it, the cast gives null and the assertion below stops the case.
            QTest::keyClick(&grid, Qt::Key_Return);
            app_test::Pump();
            edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        } else {
            frame_->RouteCommand(cmd::kChannelEdit);
            app_test::Pump();
            auto* view = frame_->FindView<CChEditView>();
            ASSERT_NE(view, nullptr);
            edit = view->GetItem<QLineEdit>(
                CChEditViewRules::kItemRows[static_cast<std::size_t>(CChEditViewRules::kNameItem)]
                    .inputId);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            // With the old name selected, the first character replaces it; otherwise the text
            // might not start with the typed name.
            edit->selectAll();
        }
        ASSERT_NE(edit, nullptr);
        // QTest::keyClicks passes characters as Latin-1, which cannot carry these, so each is sent
        // as a key press holding only its text.
        for (const QChar character : kTyped) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(edit, &press);
        }
        app_test::Pump();
        // The starting state every case relies on: the editor has the focus and shows the name,
        // but the data does not hold it yet. Without the last check, a name stored on each
        // keystroke would pass unnoticed.
        ASSERT_EQ(QApplication::focusWidget(), edit);
        ASSERT_TRUE(edit->text().startsWith(kTyped));
        ASSERT_FALSE(HoldsTheTypedName(Name()));
    }

    // The saved file read back holds the edit image, the typed name with it.
    void ExpectSavedWithTheName(const QString& path) {
        CDataFile::ProductField header{};
        ASSERT_EQ(CDataFile::Instance().ReadDataFile(path, header), CDataFile::kResultOk);
        CMemory& memory = CMemory::Instance();
        EXPECT_EQ(memory.AsRead().main, memory.Edit().main);
    }

    CZnInfoView* zoneInfo_ = nullptr;
    // Empty until the write dialog comes, so a write that never gets that far fails its check too.
    std::string nameWritten_;
};

// Kept apart from OpenEditorTest so that the refusal test, which needs no parameter, runs once.
class OpenEditorCommandTest : public OpenEditorTest, public testing::WithParamInterface<Case> {};

TEST_P(OpenEditorCommandTest, TheTypedNameIsStoredBeforeTheCommand) {
    const CommandRun& run = GetParam().run;
    ASSERT_NO_FATAL_FAILURE(TypeIntoOpenEditor(GetParam().editor));
    // Counted after the typing, because the Channel Edit case opens one more screen on the way.
    const qsizetype screens = frame_->Client()->subWindowList().size();
    for (std::size_t index = 0; index < run.questionsBefore.size(); ++index) {
        test_objects::Modal().AnswerNext(msgbox::kIdOk);
    }
    // Follows the OK answers: a run with one earlier question gets OK, then Cancel. When the
    // command asks to save, Cancel lands on that question, and the checks below expect everything
    // to stay open.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    const QString chosen = folder_ + QStringLiteral("chosen.dat");
    test_objects::FileDialogs().AnswerNext(chosen);

    ASSERT_NO_FATAL_FAILURE(Run(run));

    EXPECT_TRUE(HoldsTheTypedName(Name())) << Name();
    for (const int question : run.questionsBefore) {
        EXPECT_TRUE(Asked(question)) << question;
    }
    switch (run.outcome) {
        case Outcome::AsksToSave:
            EXPECT_TRUE(Asked(app_test::kSaveQuestionText));
            EXPECT_TRUE(frame_->isVisible());
            EXPECT_EQ(frame_->Client()->subWindowList().size(), screens);
            EXPECT_EQ(reads_, 0);
            EXPECT_TRUE(test_objects::FileDialogs().Requests().empty());
            break;
        case Outcome::Saves:
            // Save As goes to the path chosen in the dialog, a plain save to ztr5k.dat in the
            // test's folder.
            ExpectSavedWithTheName(
                run.command == cmd::kFileSaveAs ? chosen : folder_ + QStringLiteral("ztr5k.dat"));
            break;
        case Outcome::Writes:
            EXPECT_TRUE(HoldsTheTypedName(nameWritten_)) << nameWritten_;
            break;
        case Outcome::ClosesAll:
            EXPECT_TRUE(frame_->Client()->subWindowList().isEmpty());
            break;
    }
}

// A value its field refuses keeps the command from running: the user is back in the field with
// the text selected. Channel Edit's key number refuses a number no key has.
TEST_F(OpenEditorTest, ARefusedValueKeepsTheCommandFromRunning) {
    test_keys::DefineKeyForPerChannelEncryption(kDefinedKey, kKeyId);
    CMemory& memory = CMemory::Instance();
    zoneInfo_->CurrentGrid()->SetCurRow(kChannel + 1);
    frame_->RouteCommand(cmd::kChannelEdit);
    app_test::Pump();
    auto* view = frame_->FindView<CChEditView>();
    ASSERT_NE(view, nullptr);
    const auto row = [](int item) {
        return CChEditViewRules::kItemRows[static_cast<std::size_t>(item)];
    };
    // This item's label is itself the check box, so the click goes to labelId, while the key
    // number is typed into an inputId.
    view->GetItem<QCheckBox>(row(CChEditViewRules::kEncryptionItem).labelId)->click();
    app_test::Pump();
    auto* field = view->GetItem<QLineEdit>(row(CChEditViewRules::kMultiKeyItem).inputId);
    ASSERT_NE(field, nullptr);
    // A copy taken after the click, so that anything the click changes is not counted against the
    // commands.
    const auto image = memory.Edit();

    for (const QKeyCombination keys :
         {Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_R, Qt::CTRL | Qt::Key_N}) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("4"));
        // Counted just before the command key, so exactly one more box means the refusal alone,
        // with no question of the command after it.
        const std::size_t boxes = test_objects::Modal().Shown().size();
        QTest::keyClick(field, keys.key(), keys.keyboardModifiers());
        app_test::Pump();
        ASSERT_EQ(test_objects::Modal().Shown().size(), boxes + 1);
        EXPECT_EQ(test_objects::Modal().Shown().back().style & msgbox::kIconMask,
                  msgbox::kIconError);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->selectedText(), field->text());
    }
    // One look after all four keys is enough, as a saved file, a dialog request, a read or a
    // changed image would still show.
    EXPECT_FALSE(QFile::exists(folder_ + QStringLiteral("ztr5k.dat")));
    EXPECT_TRUE(test_objects::FileDialogs().Requests().empty());
    EXPECT_EQ(reads_, 0);
    EXPECT_EQ(memory.Edit().main, image.main);
}

// GoogleTest calls this while registering the tests, before any SetUp, so it must not need the
// frame. Three runs would give six cases.
std::vector<Case> Cases() {
    const std::vector<CommandRun> runs = app_test::DataCommandRuns();
    std::vector<Case> cases;
    for (const CommandRun& run : runs) {
        for (const Editor editor : {Editor::GridCell, Editor::ChannelEditField}) {
            cases.push_back({run, editor});
        }
    }
    return cases;
}

// GoogleTest accepts only letters, digits and underscores in these names and wants each one
// different; the editor's suffix keeps the two cases of a run apart.
INSTANTIATE_TEST_SUITE_P(EachWay, OpenEditorCommandTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& row) {
                             std::ostringstream name;
                             PrintTo(row.param, &name);
                             return name.str();
                         });

}  // namespace
