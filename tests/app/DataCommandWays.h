#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <cstddef>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFileNames.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

// The main frame's commands that act on the data (New, Open, Save, Save As, Read, Write, Exit,
// the main window's close, Close All Windows), each by every way that reaches it: its key, its
// menu item, its tool bar button.

namespace app_test {

enum class Way { Key, Menu, ToolBar, CloseBox };

// What a command does once the value typed is stored.
enum class Outcome {
    AsksToSave,  // the save question, answered Cancel: nothing else happens
    Saves,       // the file written holds the value
    Writes,      // the write dialog finds the value in the data
    ClosesAll,   // the screens close, the value stays in the data
};

inline constexpr int kSaveQuestionText = 10026010;
inline constexpr int kNewQuestionText = 10026013;

struct CommandRun {
    const char* name;
    int command;
    Way way;
    QKeyCombination keys;
    Outcome outcome;
    // The boxes before the save question, answered OK (New's and the close question).
    std::vector<int> questionsBefore;
};

inline std::vector<CommandRun> DataCommandRuns() {
    const std::vector<int> none;
    const std::vector<int> newQuestion{kNewQuestionText};
    const std::vector<int> closeQuestion{CMainFrame::kCloseQuestionText};
    return {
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
}

// The main frame over new data, its data files in a folder of the test's own; the radio's read
// and write dialogs only count that they were asked for.
class DataCommandTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        folder_ = test_objects::TemporaryFolder() + QLatin1Char('/');
        CDataFileNames::Instance().SetDataFolder(folder_);
        CQPXApp::Instance().SetCommandRunner(cmd::kProgramRead, [this](QWidget*) {
            ++reads_;
            return msgbox::kIdCancel;
        });
        CQPXApp::Instance().SetCommandRunner(cmd::kProgramWrite, [this](QWidget*) {
            ++writes_;
            OnWriteDialog();
            return msgbox::kIdCancel;
        });
    }

    // What the write dialog sees of the data, when it is shown.
    virtual void OnWriteDialog() {}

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
            Pump();
            ASSERT_TRUE(menu->isVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            Pump();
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
        Pump();
    }

    static std::size_t Boxes() { return test_objects::Modal().Shown().size(); }
    static bool Asked(int textNumber) {
        const QString text = Cp932::ToUnicode(CLanguage::Instance().GetText(textNumber));
        for (const ShownMessageBox& box : test_objects::Modal().Shown()) {
            if (box.text.startsWith(text)) {
                return true;
            }
        }
        return false;
    }

    QString folder_;
    int reads_ = 0;
    int writes_ = 0;
};

}  // namespace app_test
