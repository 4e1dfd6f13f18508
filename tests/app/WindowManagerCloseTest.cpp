#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "link/ComPortDlg.h"
#include "link/InputPassDlg.h"
#include "link/ReadRadioDlg.h"
#include "link/WriteRadioDlg.h"
#include "link/protocol/RadioCom.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/FormDialog.h"
#include "platform/ProcessObjects.h"
#include "platform/QtFileDialogPresenter.h"
#include "platform/QtModalPresenter.h"
#include "platform/QtSerialLine.h"
#include "support/MemoryLine.h"
#include "support/RadioSimulator.h"
#include "support/TestObjects.h"
#include "support/X11Rerun.h"
#include "ui/CommandIds.h"

namespace {

// Generous: boxes and the window manager come late on a loaded machine; a box that never comes
// fails only after it.
constexpr int kShowMs = 30'000;
constexpr int kLookAgainMs = 10;
const QString kLastWinPos = QStringLiteral("LastWinPos");

// The modal boxes the offered menus lead to.
enum class Box {
    kExitQuestion,
    kSaveQuestion,
    kOpenChooser,
    kSaveChooser,
    kReadDialog,
    kWriteDialog,
    kPasswordBox,
    kPortDialog,
};

// How the user answers a box, through its buttons.
enum class Reply {
    kOk,          // OK of a question
    kCancel,      // Cancel of any box
    kYes,         // Yes of the save question
    kNo,          // No of the save question
    kRead,        // the read dialog's Read button
    kSaveToFile,  // a name typed into the save chooser, then its Save button
};

// One box on the way, its answer, and whether the window manager's close comes while it is up.
struct Step {
    Box box;
    Reply reply;
    bool closedMeanwhile = false;
};

// What the close has left once every box was answered.
enum class Outcome {
    kGoesOn,          // the program runs on with the change in its data
    kSavedAndClosed,  // the data was saved and the program closed, as the user chose
};

struct CloseCase {
    const char* name;
    int command;  // the menu command the user chose
    std::vector<Step> steps;
    Outcome outcome;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

QString UiText(int number) {
    return CLanguage::Instance().GetUiText(number);
}

bool Is(Box box, QWidget& shown) {
    const auto* message = qobject_cast<QMessageBox*>(&shown);
    const auto* chooser = qobject_cast<QFileDialog*>(&shown);
    switch (box) {
        case Box::kExitQuestion:
            return message != nullptr && message->text() == UiText(CMainFrame::kCloseQuestionText);
        case Box::kSaveQuestion:
            return message != nullptr && message->button(QMessageBox::Yes) != nullptr &&
                   message->button(QMessageBox::No) != nullptr;
        case Box::kOpenChooser:
            return chooser != nullptr && chooser->acceptMode() == QFileDialog::AcceptOpen;
        case Box::kSaveChooser:
            return chooser != nullptr && chooser->acceptMode() == QFileDialog::AcceptSave;
        case Box::kReadDialog:
            return dynamic_cast<CReadRadioDlg*>(&shown) != nullptr;
        case Box::kWriteDialog:
            return dynamic_cast<CWriteRadioDlg*>(&shown) != nullptr;
        case Box::kPasswordBox:
            return dynamic_cast<CInputPassDlg*>(&shown) != nullptr;
        case Box::kPortDialog:
            return dynamic_cast<CComPortDlg*>(&shown) != nullptr;
    }
    return false;
}

QString SavedFilePath() {
    return QDir(test_objects::TemporaryFolder()).filePath(QStringLiteral("kept.dat"));
}

QAbstractButton* ChooserButton(QFileDialog& chooser, QDialogButtonBox::ButtonRole role) {
    auto* buttons = chooser.findChild<QDialogButtonBox*>();
    if (buttons == nullptr) {
        return nullptr;
    }
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) == role) {
            return button;
        }
    }
    return nullptr;
}

// The button the user presses for the reply; null when the box has none.
QAbstractButton* ButtonFor(Reply reply, QWidget& shown) {
    if (auto* message = qobject_cast<QMessageBox*>(&shown)) {
        switch (reply) {
            case Reply::kOk:
                return message->button(QMessageBox::Ok);
            case Reply::kYes:
                return message->button(QMessageBox::Yes);
            case Reply::kNo:
                return message->button(QMessageBox::No);
            default:
                return message->button(QMessageBox::Cancel);
        }
    }
    if (auto* chooser = qobject_cast<QFileDialog*>(&shown)) {
        if (reply == Reply::kSaveToFile) {
            if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                name->setText(SavedFilePath());
            }
            return ChooserButton(*chooser, QDialogButtonBox::AcceptRole);
        }
        return ChooserButton(*chooser, QDialogButtonBox::RejectRole);
    }
    if (auto* dialog = dynamic_cast<FormDialog*>(&shown)) {
        return dialog->GetItem<QPushButton>(reply == Reply::kCancel ? FormDialog::kIdCancel
                                                                    : FormDialog::kIdOk);
    }
    return nullptr;
}

// Rejects every box still up, so that a way whose box never came or could not be answered
// unwinds instead of leaving the test waiting in a box for ever.
void CloseEveryBox() {
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
        QCoreApplication::processEvents();
    }
}

// Answers the boxes in turn, each once it is on the screen, as the user does; the window
// manager's close comes while the marked box is up and is handled before the box is answered.
class BoxAnswerer {
public:
    BoxAnswerer(const QWidget& mainWindow, std::vector<Step> steps)
        : mainWindow_(mainWindow), steps_(std::move(steps)) {
        AnswerNextWhenShown();
    }

    bool Done() const { return next_ == steps_.size() || gaveUp_; }
    bool GaveUp() const { return gaveUp_; }

private:
    void AnswerNextWhenShown() {
        deadline_.setRemainingTime(kShowMs);
        QTimer::singleShot(0, &context_, [this] { AnswerNext(); });
    }

    // The box opens an event loop of its own, so its arrival is looked for from the event loop,
    // whichever runs: the command's, or the one of the box before it.
    void AnswerNext() {
        const Step step = steps_[next_];
        QPointer<QWidget> shown = QApplication::activeModalWidget();
        if (shown == nullptr || shown == answered_ || !Is(step.box, *shown) ||
            shown->windowHandle() == nullptr || !shown->windowHandle()->isExposed()) {
            if (deadline_.hasExpired()) {
                GiveUp("box " + std::to_string(next_) + " did not show");
            } else {
                QTimer::singleShot(kLookAgainMs, &context_, [this] { AnswerNext(); });
            }
            return;
        }
        if (step.closedMeanwhile) {
            if (!x11_rerun::CloseThroughWindowManager(mainWindow_)) {
                GiveUp("the window manager's close never reached the program");
                return;
            }
            EXPECT_TRUE(mainWindow_.isVisible())
                << "the main window waits for box " << next_ << " and its answer";
        }
        if (shown == nullptr) {
            GiveUp("box " + std::to_string(next_) + " went with the window manager's close");
            return;
        }
        QAbstractButton* button = ButtonFor(step.reply, *shown);
        if (button == nullptr || !button->isEnabled()) {
            GiveUp("box " + std::to_string(next_) + " has no button for the answer");
            return;
        }
        answered_ = shown;
        ++next_;
        // The answer may open the next box at once, inside this click.
        if (next_ < steps_.size()) {
            AnswerNextWhenShown();
        } else {
            RefuseFurtherBoxes();
        }
        button->click();
    }

    // A box the way does not have would otherwise hold the test in its event loop.
    void RefuseFurtherBoxes() {
        QTimer::singleShot(kLookAgainMs, &context_, [this] {
            if (const QWidget* shown = QApplication::activeModalWidget();
                shown != nullptr && shown != answered_) {
                GiveUp("a box came after the last answer: " + shown->windowTitle().toStdString());
                return;
            }
            RefuseFurtherBoxes();
        });
    }

    void GiveUp(const std::string& why) {
        ADD_FAILURE() << why;
        gaveUp_ = true;
        CloseEveryBox();
    }

    // Takes the pending step along when the answerer goes.
    QObject context_;
    const QWidget& mainWindow_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QDeadlineTimer deadline_;
    QPointer<QWidget> answered_;
    bool gaveUp_ = false;
};

// Counts the requests to end the program, which Qt makes when its last window has closed.
class QuitCounter final : public QObject {
public:
    QuitCounter() { QCoreApplication::instance()->installEventFilter(this); }

    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            ++count_;
        }
        return false;
    }

private:
    int count_ = 0;
};

// The event loop's status when the test had to end it, the program having never quit.
constexpr int kStoppedByTheTest = 99;

class WindowManagerCloseTest : public testing::TestWithParam<CloseCase> {
protected:
    void TearDown() override {
        // The line refers to this test's radio; leave none behind.
        CRadioCom::Instance().SetSerialLine(std::make_unique<QtSerialLine>());
    }

    // Starts the program as the user does, with the real boxes, and changes a value.
    CMainFrame& StartWithAChange() {
        ProcessObjects& objects = ProcessObjects::Current();
        objects.SetModalPresenter(std::make_unique<QtModalPresenter>());
        objects.SetFileDialogPresenter(std::make_unique<QtFileDialogPresenter>());
        objects.Settings().WriteInt(CQPXApp::kMenuLaunchStartupKey, 0);
        if (!CQPXApp::Instance().InitInstance()) {
            throw std::runtime_error("the program did not start");
        }
        // A radio that asks for its read password, for the password box.
        radio_.ModelInfo()[CRadioModel::kFlagsWordOffset] &=
            static_cast<std::uint8_t>(~CRadioModel::kReadPasswordBit);
        radio_.SetPassword(std::array<std::uint8_t, RadioSimulator::kPasswordSize>{'1', '2', '3'});
        CRadioCom::Instance().SetSerialLine(std::make_unique<MemoryLine>(radio_));
        CMemory::Instance().Sections().FeatureBlock[0] ^= kChangedBit;
        changedValue_ = FeatureValue();
        return *CQPXApp::Instance().MainFrame();
    }

    static std::uint8_t FeatureValue() { return CMemory::Instance().Sections().FeatureBlock[0]; }

    // Runs the command from its menu and answers its boxes; false when one could not be.
    static bool Choose(CMainFrame& frame, int command, const std::vector<Step>& steps) {
        frame.UpdateCommandStates();
        QAction* action = frame.CommandAction(command);
        if (action == nullptr || !action->isEnabled()) {
            ADD_FAILURE() << "command " << command << " is not offered";
            return false;
        }
        const BoxAnswerer answerer(frame, steps);
        action->trigger();
        // File > Exit closes the window from the event loop.
        return QTest::qWaitFor([&] { return answerer.Done(); }, kShowMs) && !answerer.GaveUp();
    }

    // The command with the window manager's close under its box, its outcome, then the usual way
    // out where the program goes on.
    void TakeTheWay(CMainFrame& frame, const CloseCase& c, const QuitCounter& quits) {
        ASSERT_TRUE(Choose(frame, c.command, c.steps));
        // A quit the close asked for is handled in the next pass of the event loop.
        QCoreApplication::sendPostedEvents();
        if (c.outcome == Outcome::kSavedAndClosed) {
            EXPECT_TRUE(QFileInfo(SavedFilePath()).size() > 0) << "the data is saved";
            EXPECT_FALSE(CDataFile::Instance().IsModified());
            return;
        }
        EXPECT_TRUE(frame.isVisible()) << "the program goes on";
        EXPECT_TRUE(frame.windowHandle() != nullptr && frame.windowHandle()->isExposed());
        EXPECT_EQ(quits.Count(), 0);
        EXPECT_EQ(FeatureValue(), changedValue_) << "the change is kept";
        EXPECT_TRUE(CDataFile::Instance().IsModified());
        EXPECT_FALSE(PlacementStored());

        ASSERT_TRUE(Choose(frame, cmd::kAppExit,
                           {{Box::kExitQuestion, Reply::kOk}, {Box::kSaveQuestion, Reply::kNo}}));
        QCoreApplication::sendPostedEvents();
    }

    static bool PlacementStored() {
        return ProcessObjects::Current().Settings().Contains(kLastWinPos);
    }

    static constexpr std::uint8_t kChangedBit = 0x01;
    RadioSimulator radio_;
    std::uint8_t changedValue_ = 0;
};

// A close that the window manager asks for (its close button, wmctrl -c) while one of the
// program's boxes is open never ends the program past it: the box's own answer decides, and the
// way out still goes through the exit question, the save question and the store of the
// placement. Only a window manager sends such a close, so the test runs under one.
TEST_P(WindowManagerCloseTest, WaitsForTheOpenBoxAndItsAnswer) {
    const CloseCase& c = GetParam();
    if (!x11_rerun::HasWindowManager()) {
        const std::string failure = x11_rerun::RunCurrentTestUnderWindowManager(1024, 768);
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    CMainFrame& frame = StartWithAChange();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, kShowMs));
    const QuitCounter quits;

    // The way runs in the program's own event loop, which ends when the program quits.
    QTimer::singleShot(0, [&] {
        TakeTheWay(frame, c, quits);
        if (quits.Count() == 0) {
            QCoreApplication::exit(kStoppedByTheTest);
        }
    });
    EXPECT_EQ(QApplication::exec(), 0) << "the program ends with its usual status";

    EXPECT_EQ(quits.Count(), 1);
    EXPECT_TRUE(PlacementStored());
    EXPECT_FALSE(frame.isVisible());
}

constexpr bool kClosed = true;

INSTANTIATE_TEST_SUITE_P(
    Boxes, WindowManagerCloseTest,
    testing::Values(
        // Opened by File > Exit, inside the program's own close.
        CloseCase{"exitQuestion",
                  cmd::kAppExit,
                  {{Box::kExitQuestion, Reply::kCancel, kClosed}},
                  Outcome::kGoesOn},
        CloseCase{"saveQuestion",
                  cmd::kAppExit,
                  {{Box::kExitQuestion, Reply::kOk}, {Box::kSaveQuestion, Reply::kCancel, kClosed}},
                  Outcome::kGoesOn},
        CloseCase{"saveChooserOfTheSaveQuestion",
                  cmd::kAppExit,
                  {{Box::kExitQuestion, Reply::kOk},
                   {Box::kSaveQuestion, Reply::kYes},
                   {Box::kSaveChooser, Reply::kSaveToFile, kClosed}},
                  Outcome::kSavedAndClosed},
        // Opened from the other menus.
        CloseCase{"openChooser",
                  cmd::kFileOpen,
                  {{Box::kSaveQuestion, Reply::kNo}, {Box::kOpenChooser, Reply::kCancel, kClosed}},
                  Outcome::kGoesOn},
        CloseCase{"saveAsChooser",
                  cmd::kFileSaveAs,
                  {{Box::kSaveChooser, Reply::kCancel, kClosed}},
                  Outcome::kGoesOn},
        CloseCase{"readDialog",
                  cmd::kProgramRead,
                  {{Box::kSaveQuestion, Reply::kNo}, {Box::kReadDialog, Reply::kCancel, kClosed}},
                  Outcome::kGoesOn},
        CloseCase{"passwordBox",
                  cmd::kProgramRead,
                  {{Box::kSaveQuestion, Reply::kNo},
                   {Box::kReadDialog, Reply::kRead},
                   {Box::kPasswordBox, Reply::kCancel, kClosed}},
                  Outcome::kGoesOn},
        CloseCase{"writeDialog",
                  cmd::kProgramWrite,
                  {{Box::kWriteDialog, Reply::kCancel, kClosed}},
                  Outcome::kGoesOn},
        CloseCase{"portDialog",
                  cmd::kCommunicationPort,
                  {{Box::kPortDialog, Reply::kCancel, kClosed}},
                  Outcome::kGoesOn}),
    [](const testing::TestParamInfo<CloseCase>& param) { return param.param.name; });

}  // namespace
