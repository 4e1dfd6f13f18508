#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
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

constexpr int kChannel = 4;
constexpr int kNameColumn = 5;
constexpr int kNameField = 13;
constexpr int kSaveQuestionText = 10026010;
constexpr int kNewQuestionText = 10026013;
const QString kTyped = QString::fromUtf8("\u65E5\u672C");
// A key defined (number 3), and encryption chosen per channel.
constexpr std::uint16_t kKeyId = 0x1234;
constexpr std::size_t kDefinedKey = 2;

enum class Way { Key, Menu, ToolBar, CloseBox };
enum class Editor { GridCell, ChannelEditField };

// What a command does once the name is stored.
enum class Outcome {
    AsksToSave,  // the save question, answered Cancel: nothing else happens
    Saves,       // the file written holds the name
    Writes,      // the write dialog finds the name in the data
    ClosesAll,   // the screens close, the name stays in the data
};

struct CommandRun {
    const char* name;
    int command;
    Way way;
    QKeyCombination keys;
    Outcome outcome;
    // The boxes before the save question, answered OK (New's and the close question).
    std::vector<int> questionsBefore;
};

struct Case {
    CommandRun run;
    Editor editor;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.run.name << (c.editor == Editor::GridCell ? "InAGridCell" : "InChannelEdit");
}

std::string Text(int number) {
    return CLanguage::Instance().GetText(number);
}

class OpenEditorTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        folder_ = test_objects::TemporaryFolder() + QLatin1Char('/');
        CDataFileNames::Instance().SetDataFolder(folder_);
        zoneInfo_ = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(zoneInfo_, nullptr);
        CQPXApp::Instance().SetCommandRunner(cmd::kProgramRead, [this](QWidget*) {
            ++reads_;
            return msgbox::kIdCancel;
        });
        CQPXApp::Instance().SetCommandRunner(cmd::kProgramWrite, [this](QWidget*) {
            nameWritten_ = Name();
            return msgbox::kIdCancel;
        });
    }

    static std::string Name() {
        std::string text;
        CZoneManage::Instance().GetChannelFieldText(0, kChannel, kNameField, text);
        return text;
    }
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
            edit->selectAll();
        }
        ASSERT_NE(edit, nullptr);
        for (const QChar character : kTyped) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(edit, &press);
        }
        app_test::Pump();
        ASSERT_EQ(QApplication::focusWidget(), edit);
        ASSERT_TRUE(edit->text().startsWith(kTyped));
        ASSERT_FALSE(HoldsTheTypedName(Name()));
    }

    // Clicks the menu bar's title of the menu holding the command, then the command's item.
    void ChooseFromMenu(int command) {
        QAction* action = frame_->CommandAction(command);
        QMenuBar* bar = frame_->menuBar();
        for (QAction* title : bar->actions()) {
            QMenu* menu = title->menu();
            if (menu == nullptr || !menu->actions().contains(action)) {
                continue;
            }
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
            app_test::Pump();
            ASSERT_TRUE(menu->isVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            app_test::Pump();
            return;
        }
        FAIL() << "no menu holds command " << command;
    }

    void Run(const CommandRun& run) {
        switch (run.way) {
            case Way::Key:
                QTest::keyClick(QApplication::focusWidget(), run.keys.key(),
                                run.keys.keyboardModifiers());
                break;
            case Way::Menu:
                ChooseFromMenu(run.command);
                break;
            case Way::ToolBar:
                QTest::mouseClick(
                    frame_->ToolBar()->widgetForAction(frame_->CommandAction(run.command)),
                    Qt::LeftButton);
                break;
            case Way::CloseBox:
                frame_->close();
                break;
        }
        app_test::Pump();
    }

    bool Asked(int textNumber) const {
        const QString text = Cp932::ToUnicode(Text(textNumber));
        for (const ShownMessageBox& box : test_objects::Modal().Shown()) {
            if (box.text.startsWith(text)) {
                return true;
            }
        }
        return false;
    }

    // The saved file read back holds the edit image, the typed name with it.
    void ExpectSavedWithTheName(const QString& path) {
        CDataFile::ProductField header{};
        ASSERT_EQ(CDataFile::Instance().ReadDataFile(path, header), CDataFile::kResultOk);
        CMemory& memory = CMemory::Instance();
        EXPECT_EQ(memory.AsRead().main, memory.Edit().main);
    }

    QString folder_;
    CZnInfoView* zoneInfo_ = nullptr;
    int reads_ = 0;
    std::string nameWritten_;
};

class OpenEditorCommandTest : public OpenEditorTest, public testing::WithParamInterface<Case> {};

TEST_P(OpenEditorCommandTest, TheTypedNameIsStoredBeforeTheCommand) {
    const CommandRun& run = GetParam().run;
    ASSERT_NO_FATAL_FAILURE(TypeIntoOpenEditor(GetParam().editor));
    const qsizetype screens = frame_->Client()->subWindowList().size();
    for (std::size_t index = 0; index < run.questionsBefore.size(); ++index) {
        test_objects::Modal().AnswerNext(msgbox::kIdOk);
    }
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
            EXPECT_TRUE(Asked(kSaveQuestionText));
            EXPECT_TRUE(frame_->isVisible());
            EXPECT_EQ(frame_->Client()->subWindowList().size(), screens);
            EXPECT_EQ(reads_, 0);
            EXPECT_TRUE(test_objects::FileDialogs().Requests().empty());
            break;
        case Outcome::Saves:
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
    view->GetItem<QCheckBox>(row(CChEditViewRules::kEncryptionItem).labelId)->click();
    app_test::Pump();
    auto* field = view->GetItem<QLineEdit>(row(CChEditViewRules::kMultiKeyItem).inputId);
    ASSERT_NE(field, nullptr);
    const auto image = memory.Edit();

    for (const QKeyCombination keys :
         {Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_R, Qt::CTRL | Qt::Key_N}) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("4"));
        const std::size_t boxes = test_objects::Modal().Shown().size();
        QTest::keyClick(field, keys.key(), keys.keyboardModifiers());
        app_test::Pump();
        ASSERT_EQ(test_objects::Modal().Shown().size(), boxes + 1);
        EXPECT_EQ(test_objects::Modal().Shown().back().style & msgbox::kIconMask,
                  msgbox::kIconError);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->selectedText(), field->text());
    }
    EXPECT_FALSE(QFile::exists(folder_ + QStringLiteral("ztr5k.dat")));
    EXPECT_TRUE(test_objects::FileDialogs().Requests().empty());
    EXPECT_EQ(reads_, 0);
    EXPECT_EQ(memory.Edit().main, image.main);
}

std::vector<Case> Cases() {
    const std::vector<int> none;
    const std::vector<int> newQuestion{kNewQuestionText};
    const std::vector<int> closeQuestion{CMainFrame::kCloseQuestionText};
    const std::vector<CommandRun> runs{
        {"NewByKey", cmd::kFileNew, Way::Key, Qt::CTRL | Qt::Key_N, Outcome::AsksToSave,
         newQuestion},
        {"NewByMenu", cmd::kFileNew, Way::Menu, {}, Outcome::AsksToSave, newQuestion},
        {"NewByButton", cmd::kFileNew, Way::ToolBar, {}, Outcome::AsksToSave, newQuestion},
        {"OpenByKey", cmd::kFileOpen, Way::Key, Qt::CTRL | Qt::Key_O, Outcome::AsksToSave, none},
        {"OpenByMenu", cmd::kFileOpen, Way::Menu, {}, Outcome::AsksToSave, none},
        {"OpenByButton", cmd::kFileOpen, Way::ToolBar, {}, Outcome::AsksToSave, none},
        {"ReadByKey", cmd::kProgramRead, Way::Key, Qt::CTRL | Qt::Key_R, Outcome::AsksToSave, none},
        {"ReadByMenu", cmd::kProgramRead, Way::Menu, {}, Outcome::AsksToSave, none},
        {"ReadByButton", cmd::kProgramRead, Way::ToolBar, {}, Outcome::AsksToSave, none},
        {"SaveByKey", cmd::kFileSave, Way::Key, Qt::CTRL | Qt::Key_S, Outcome::Saves, none},
        {"SaveByMenu", cmd::kFileSave, Way::Menu, {}, Outcome::Saves, none},
        {"SaveByButton", cmd::kFileSave, Way::ToolBar, {}, Outcome::Saves, none},
        {"SaveAsByMenu", cmd::kFileSaveAs, Way::Menu, {}, Outcome::Saves, none},
        {"WriteByKey", cmd::kProgramWrite, Way::Key, Qt::CTRL | Qt::Key_W, Outcome::Writes, none},
        {"WriteByMenu", cmd::kProgramWrite, Way::Menu, {}, Outcome::Writes, none},
        {"WriteByButton", cmd::kProgramWrite, Way::ToolBar, {}, Outcome::Writes, none},
        {"ExitByMenu", cmd::kAppExit, Way::Menu, {}, Outcome::AsksToSave, closeQuestion},
        {"ClosingTheMainWindow", 0, Way::CloseBox, {}, Outcome::AsksToSave, closeQuestion},
        {"CloseAllByMenu", cmd::kCloseAllWindows, Way::Menu, {}, Outcome::ClosesAll, none},
    };
    std::vector<Case> cases;
    for (const CommandRun& run : runs) {
        for (const Editor editor : {Editor::GridCell, Editor::ChannelEditField}) {
            cases.push_back({run, editor});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachWay, OpenEditorCommandTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& row) {
                             std::ostringstream name;
                             PrintTo(row.param, &name);
                             return name.str();
                         });

}  // namespace
