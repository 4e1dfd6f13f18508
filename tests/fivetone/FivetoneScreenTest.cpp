/*
 * Drives a two-page form with simulated clicks and key presses and checks what reaches a scratch
 * memory block, the controls and the focus. Open builds an observer over that memory and a screen
 * over the observer, and the tests then reach controls by id. Input travels from a control through
 * its setting into memory, while UpdateAll or Exchange brings bytes back to the controls. Starting
 * values are written before Open, which does the first load; a later direct write needs a load of
 * its own to show. The input helpers run the event loop, so queued work is done before the checks.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fivetone/ControlEvent.h"
#include "fivetone/FivetoneTestScreen.h"
#include "support/TestObjects.h"
#include "support/VirtualClock.h"

namespace {

using namespace fivetone_test;
using Transceiver::CTabAutoVisibleSupport;

// Records the showing and hiding of the screen's controls, and where the focus was meanwhile.
class VisibilityLog : public QObject {
public:
    // One show or hide, with the state of the focus at the moment the event arrived, not after the
    // page change had ended.
    struct Entry {
        int id;
        bool shown;
        bool focusOnTabs;
    };

    // Filtering starts here, so a log made after Open and Focus holds nothing from the opening.
    // Each id must name an existing control, as the looked-up pointer is used at once.
    VisibilityLog(TestScreen& screen, const std::vector<int>& ids) : screen_(screen) {
        for (const int controlId : ids) {
            screen.GetDlgItem(controlId)->installEventFilter(this);
        }
    }

    // Qt calls a filter before the watched control handles the event, so the focus is sampled
    // before the control reacts to being shown or hidden.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            const QWidget* tabs = screen_.GetDlgItem(id::kTabs);
            entries.push_back({screen_.GetControlId(qobject_cast<QWidget*>(watched)),
                               event->type() == QEvent::Show,
                               QApplication::focusWidget() == tabs});
        }
        // False passes the event on to the control; true would swallow it and change the behaviour
        // being watched.
        return false;
    }

    // Kept in order of arrival, which the page-change test relies on to tell hides from later
    // shows.
    std::vector<Entry> entries;

private:
    TestScreen& screen_;
};

// Owns the memory, the observer and the screen of one test. Nothing is built until the test calls
// Open, which leaves room to prepare the memory first.
class FivetoneScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        memory.fill(0xFF);
    }

    // Builds the observer first, because the screen is constructed on it. With gridRows 0 the
    // observer gets an empty grid.
    void Open(int gridRows = kGridRows) {
        observer = std::make_unique<TestObserver>(memory, gridRows);
        screen = std::make_unique<TestScreen>(*observer);
        // Help requests are recorded in helpTopics, so a test can compare the topics and their
        // order.
        screen->SetHelpOpener([this](QWidget*, int topic) { screen->helpTopics.push_back(topic); });
        screen->resize(420, 480);
        screen->show();
        // Without an active window setFocus gives no control the keyboard focus, and Focused()
        // would answer null.
        QApplication::setActiveWindow(screen.get());
        QCoreApplication::processEvents();
    }

    template <class T = QWidget>
    T* Item(int controlId) const {
        return screen->GetItem<T>(controlId);
    }

    // The focus may end on another widget than the one named: focusing an edit that uses the
    // shared combo box hands the focus to that combo box.
    void Focus(int controlId) {
        Item(controlId)->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // The key goes to whichever widget has the focus now, so some widget must have it.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
        QCoreApplication::processEvents();
    }
    // Types into the focused field, replacing its text, and leaves it with Tab.
    void TypeAndLeave(int controlId, const char* text) {
        Focus(controlId);
        QTest::keyClicks(Focused(), text);
        Press(Qt::Key_Tab);
    }
    // Clicks the middle of the tab, so the page changes along the same path as for a user and the
    // focus moves with it.
    void ShowPage(int page) {
        auto* tabs = Item<CTabAutoVisibleSupport>(id::kTabs);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        QCoreApplication::processEvents();
    }
    // A click on the box itself (a row-wide check box takes clicks on its box and text only).
    void ClickBox(int controlId) {
        QWidget* box = Item(controlId);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCoreApplication::processEvents();
    }
    Transceiver::CTFlexGrid* Grid() const { return Item<Transceiver::CTFlexGrid>(id::kGrid); }
    QComboBox* CellEditor() const { return Item<QComboBox>(id::kCellCombo); }
    QComboBox* ShareCombo() const { return Item<QComboBox>(id::kShareCombo); }
    // The page is shown first because a hidden grid cannot take the focus. Row 0 is the heading,
    // so data rows count from 1.
    void FocusGridAt(int row, int column) {
        ShowPage(TestObserver::kTonesPage);
        Grid()->SetCurRow(row);
        Grid()->SetCurCol(column);
        Grid()->SetFocus();
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order: the screen goes first, then the observer it was
    // built on, then the memory both work with. Keep this order.
    Scratch memory{};
    std::unique_ptr<TestObserver> observer;
    std::unique_ptr<TestScreen> screen;
};

// ---- Values through the controls.

TEST_F(FivetoneScreenTest, TypedValueIsStoredWhenLeftAndARefusedOneStoresNothing) {
    Open();
    TypeAndLeave(id::kNumber, "42");
    EXPECT_EQ(memory[at::kNumber], 42);
    // 400 is refused as a whole: the byte and the setting's kept text both stay at 42.
    TypeAndLeave(id::kNumber, "400");
    EXPECT_EQ(memory[at::kNumber], 42);
    EXPECT_EQ(observer->number.GetRawText(), "42");

    TypeAndLeave(id::kSpin, "250");
    // The spin value takes two bytes, low byte first: 250 is 0xFA 0x00, and 300 (0x012C) is 0x2C
    // 0x01.
    EXPECT_EQ(memory[at::kSpinWord] | (memory[at::kSpinWord + 1] << 8), 250);
    // A spin edit clamps instead: a typed number past the top becomes the top.
    TypeAndLeave(id::kSpin, "999");
    EXPECT_EQ(Item<QLineEdit>(id::kSpin)->text(), "300");
    EXPECT_EQ(memory[at::kSpinWord] | (memory[at::kSpinWord + 1] << 8), 300);
}

TEST_F(FivetoneScreenTest, SpinArrowsStepIntoOffAndStoreIt) {
    Open();
    // 300 is the top of the range, so the next step up leaves the numbers and reaches OFF, stored
    // as 0xFF in both bytes. One more step wraps to 0.
    TypeAndLeave(id::kSpin, "300");
    auto* spin = Item<Transceiver::CSpinTransceiver>(id::kSpinButton);
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Item<QLineEdit>(id::kSpin)->text(), "OFF");
    EXPECT_EQ(memory[at::kSpinWord], 0xFF);
    EXPECT_EQ(memory[at::kSpinWord + 1], 0xFF);
    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Item<QLineEdit>(id::kSpin)->text(), "0");
    EXPECT_EQ(memory[at::kSpinWord], 0);
}

TEST_F(FivetoneScreenTest, CheckBoxAndEightBoxesStoreTheirBits) {
    Open();
    ClickBox(id::kCheck);
    EXPECT_EQ(memory[at::kCheckFlags], 0xFE);  // a set flag bit means off

    ShowPage(TestObserver::kTonesPage);
    // Ticking clears bits: 0xFF without bit 0 (0x01) and bit 2 (0x04) is 0xFA.
    for (const int box : {0, 2}) {
        ClickBox(id::kMaskBox + box);
    }
    EXPECT_EQ(memory[at::kMask], 0xFA);
    // The focused box's number shows in brackets.
    EXPECT_EQ(screen->GetItemText(id::kMaskNumber + 2), "[3]");
    EXPECT_EQ(screen->GetItemText(id::kMaskNumber), "1");

    // 0x7F has just bit 7 clear, so box 7 alone must come up ticked. The byte is written behind
    // the observer's back, hence the load.
    memory[at::kMask] = 0x7F;
    observer->UpdateAll(Transceiver::kExchangeLoad);
    for (int box = 0; box < 8; ++box) {
        EXPECT_EQ(Item<QCheckBox>(id::kMaskBox + box)->isChecked(), box == 7) << box;
    }
}

// ---- The observer.

TEST_F(FivetoneScreenTest, UpdateAllRunsOneDataExchangeForTheWholeBatch) {
    Open();
    // Open has already loaded, so the counter is reset before each measurement.
    screen->loads = 0;
    observer->UpdateAll(Transceiver::kExchangeLoad);
    EXPECT_EQ(screen->loads, 1);

    // A save asks for no load: no exchange into the controls.
    screen->loads = 0;
    observer->UpdateAll(Transceiver::kExchangeSave);
    EXPECT_EQ(screen->loads, 0);

    // Outside a batch every load asks for its own.
    screen->loads = 0;
    observer->number.Exchange(Transceiver::kExchangeLoad);
    // A single setting outside a batch counts two loads, against one for the whole batch above.
    EXPECT_EQ(screen->loads, 2);
}

TEST_F(FivetoneScreenTest, TabGroupOperationsOutOfRangeChangeNothing) {
    Open();
    // Taken before the calls, so that each control is compared with its own earlier state and not
    // with an assumed one.
    std::map<int, bool> before;
    for (const int controlId : screen->ControlIds()) {
        before[controlId] = screen->IsItemVisible(controlId);
    }
    // The screen has groups 0 and 1. 2 and -1 lie just outside on either side, and ShowTabGroup
    // answers 0 for both.
    observer->SelectTabGroup(2);
    EXPECT_EQ(observer->ShowTabGroup(2, 1), 0);
    EXPECT_EQ(observer->ShowTabGroup(-1, 0), 0);
    for (const auto& [controlId, visible] : before) {
        EXPECT_EQ(screen->IsItemVisible(controlId), visible) << controlId;
    }
    EXPECT_FALSE(screen->IsItemVisible(id::kGrid));
    EXPECT_TRUE(screen->IsItemVisible(id::kNumber));
}

// ---- Pages and keys.

TEST_F(FivetoneScreenTest, PageChangeHidesTheLeavingPageFirstWithTheFocusOnTheTabs) {
    Open();
    // The focus starts on a control that is about to be hidden. If it were not moved to the tabs
    // first, the entry for that hide would show it.
    Focus(id::kNumber);
    VisibilityLog log(*screen, {id::kNumber, id::kSpin, id::kLevel, id::kMaskGroup, id::kGrid});
    ShowPage(TestObserver::kTonesPage);

    // With no entries the loop below would pass without checking anything.
    ASSERT_FALSE(log.entries.empty());
    // Turns true at the first show and stays so; a hide met after that breaks the order of hiding
    // first and showing second.
    bool showing = false;
    for (const VisibilityLog::Entry& entry : log.entries) {
        EXPECT_TRUE(entry.focusOnTabs) << entry.id;
        EXPECT_FALSE(showing && !entry.shown) << "hid " << entry.id << " after a show";
        showing = showing || entry.shown;
    }
    EXPECT_FALSE(screen->IsItemVisible(id::kNumber));
    EXPECT_TRUE(screen->IsItemVisible(id::kGrid));
    EXPECT_TRUE(screen->IsItemVisible(id::kMaskBox + 7));
}

TEST_F(FivetoneScreenTest, CtrlTabWrapsThroughThePagesBothWays) {
    Open();
    auto* tabs = Item<CTabAutoVisibleSupport>(id::kTabs);
    Focus(id::kNumber);
    // With two pages, one step forward goes from 0 to 1 and the next wraps back to 0. The step
    // backwards from 0 then wraps to 1.
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Qt reports Tab with Shift held as Key_Backtab, so the backward step has to be sent under
    // that key.
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(screen->IsItemVisible(id::kGrid));
    EXPECT_EQ(screen->GetFocusControl(), nullptr);
}

TEST_F(FivetoneScreenTest, EnterMovesOnFromFieldsPressesButtonsAndLeavesGridsToThemselves) {
    Open();
    Focus(id::kNumber);
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), Item(id::kSpin));

    // On a check box Enter moves the focus on as it does for a field. The flags byte still being
    // 0xFF shows that the box was not ticked on the way.
    Focus(id::kCheck);
    Press(Qt::Key_Return);
    EXPECT_NE(Focused(), Item(id::kCheck));
    EXPECT_EQ(memory[at::kCheckFlags], 0xFF);  // not toggled

    Focus(Transceiver::CFormTransceiverView::kHelpButton);
    Press(Qt::Key_Return);
    EXPECT_EQ(screen->helpTopics, std::vector<int>{kHelpBase});

    FocusGridAt(1, 1);
    Press(Qt::Key_Return);
    // The grid opens its cell editor instead of passing the focus on.
    EXPECT_EQ(Focused(), CellEditor());
}

// ---- The shared combo box.

TEST_F(FivetoneScreenTest, SharedComboOpensOverItsEditAndStoresTheChoiceWhenLeft) {
    // The levels are stored as 0 for Low, 1 for Mid and 2 for High, so the edit must open with
    // Mid.
    memory[at::kLevel] = 1;
    Open();
    auto* edit = Item<QLineEdit>(id::kLevel);
    EXPECT_EQ(edit->text(), "Mid");

    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(Focused(), ShareCombo());
    // The focus is already on the combo box here; its visibility is checked after the pending
    // events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShareCombo()->isVisible());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(ShareCombo()->currentText(), "Mid");
    EXPECT_TRUE(ShareCombo()->view()->isVisible()) << "a click drops the list";
    // Closes the list, so that the Down key acts on the combo box itself and moves its choice from
    // Mid to High.
    ShareCombo()->hidePopup();

    QTest::keyClick(ShareCombo(), Qt::Key_Down);  // the user's choice: High
    // Moving the focus away is what stores the choice, hides the combo box and brings the edit
    // back with the new text.
    Focus(id::kNumber);
    EXPECT_EQ(memory[at::kLevel], 2);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_FALSE(ShareCombo()->isVisible());
    EXPECT_EQ(edit->text(), "High");

    // Tabbing in opens it closed.
    Focus(id::kCheck);
    // The level follows the check box in the tab order. Arriving by key opens the combo box
    // without its list, unlike the click above.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), ShareCombo());
    EXPECT_FALSE(ShareCombo()->view()->isVisible());
}

TEST_F(FivetoneScreenTest, PassingThroughASharedComboWithNoMatchingChoiceStoresNothing) {
    memory[at::kLevel] = 0;
    memory[at::kSecondLevel] = 7;  // no choice has it
    Open();
    Focus(id::kLevel);
    EXPECT_EQ(ShareCombo()->currentText(), "Low");
    // The combo box still holds Low from the first level. It must drop that choice for the second
    // level, or leaving would store 0 over the 7.
    Press(Qt::Key_Tab);  // on to the second level, through the same combo box
    EXPECT_EQ(Focused(), ShareCombo());
    EXPECT_EQ(ShareCombo()->currentIndex(), -1);
    // Leaving with index -1 stores nothing, and the edit shows the unmatched value as the number
    // 7.
    Press(Qt::Key_Tab);
    EXPECT_EQ(memory[at::kLevel], 0);
    EXPECT_EQ(memory[at::kSecondLevel], 7);
    EXPECT_EQ(Item<QLineEdit>(id::kSecondLevel)->text(), "7");
}

// ---- The grid.

TEST_F(FivetoneScreenTest, EmptyGridShowsOneDisabledRowAndGivesUpTheFocus) {
    Open(0);
    ShowPage(TestObserver::kTonesPage);
    // Two rows are the heading and the one disabled row that stands in for missing data; a cell
    // edit is refused there.
    EXPECT_EQ(Grid()->GetRowCount(), 2);
    EXPECT_FALSE(Grid()->isEnabled());
    EXPECT_FALSE(observer->grid.BeginCellEdit(1, 1));
}

TEST_F(FivetoneScreenTest, SecondEnterWithinHalfASecondIsABounce) {
    Open();
    FocusGridAt(1, 1);
    // Opens the editor and starts the half second in which another Enter is ignored.
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_EQ(Grid()->GetOverlayKind(), CMyFlexGrid::kOverlayList);
    Press(Qt::Key_Escape);  // closes the editor, the focus back on the grid
    ASSERT_EQ(Focused(), Grid());
    EXPECT_EQ(Grid()->GetOverlayKind(), CMyFlexGrid::kOverlayNone);

    // 400 ms after the first Enter is still within the half second, so the grid keeps the focus
    // and no editor opens.
    test_objects::Clock().Advance(std::chrono::milliseconds(400));
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_EQ(Grid()->GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    EXPECT_EQ(Focused(), Grid());

    // Now 600 ms after the ignored Enter and 1000 ms after the first one, so the limit has passed
    // counted from either.
    test_objects::Clock().Advance(std::chrono::milliseconds(600));
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_EQ(Grid()->GetOverlayKind(), CMyFlexGrid::kOverlayList);
}

TEST_F(FivetoneScreenTest, RightArrowGoesOnToTheNextEditableCell) {
    Open();
    FocusGridAt(1, 1);
    Press(Qt::Key_Right);  // column 2 is not editable: the next row's first editable cell
    EXPECT_EQ(Grid()->GetCurRow(), 2);
    EXPECT_EQ(Grid()->GetCurCol(), 1);
    // From the last row there is no next editable cell, so Right stays put, while Left goes back
    // one row.
    Grid()->SetCurRow(kGridRows);
    Press(Qt::Key_Right);
    EXPECT_EQ(Grid()->GetCurRow(), kGridRows);
    EXPECT_EQ(Grid()->GetCurCol(), 1);
    Press(Qt::Key_Left);
    EXPECT_EQ(Grid()->GetCurRow(), kGridRows - 1);
    EXPECT_EQ(Grid()->GetCurCol(), 1);
}

TEST_F(FivetoneScreenTest, TypedKeyOpensTheCellEditorWithThatCharacter) {
    Open();
    FocusGridAt(2, 1);
    // Row 2 keeps its value in the second cell byte, and A, B and C are stored as 0, 1 and 2, so C
    // must end up as 2.
    QTest::keyClick(Grid(), Qt::Key_C, Qt::NoModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(Focused(), CellEditor());
    EXPECT_EQ(CellEditor()->currentText(), "C");
    Press(Qt::Key_Return);  // stores, closes and goes on to the next editable cell
    EXPECT_EQ(memory[at::kCells + 1], 2);
    EXPECT_EQ(Grid()->GetCellText(2, 1), "C");
    EXPECT_FALSE(CellEditor()->isVisible());
    EXPECT_EQ(Grid()->GetCurRow(), 3);
    EXPECT_EQ(Grid()->GetCurCol(), 1);

    // Escape puts the editor's choice back.
    Grid()->SetCurRow(1);
    // Typing B opens the editor on a cell that holds 0xFF. After Escape the byte is still 0xFF and
    // the cell is blank, so the typed choice was not stored.
    QTest::keyClick(Grid(), Qt::Key_B, Qt::NoModifier);
    QCoreApplication::processEvents();
    Press(Qt::Key_Escape);
    EXPECT_EQ(memory[at::kCells], 0xFF);
    EXPECT_EQ(Grid()->GetCellText(1, 1), "");
}

TEST_F(FivetoneScreenTest, UnchangedCellIsNotRedrawn) {
    memory[at::kCells] = 0;
    Open();
    EXPECT_EQ(Grid()->GetCellText(1, 1), "A");
    // The scribble marks row 1. It would vanish if a load redrew a row whose value had not
    // changed.
    Grid()->SetCellText(1, 2, "scribble");
    // Changes row 3 alone. The load must draw B there and leave the mark in row 1.
    memory[at::kCells + 2] = 1;
    observer->grid.Exchange(Transceiver::kExchangeLoad);
    EXPECT_EQ(Grid()->GetCellText(1, 2), "scribble");
    EXPECT_EQ(Grid()->GetCellText(3, 1), "B");
}

// ---- Help.

TEST_F(FivetoneScreenTest, HelpGivesTheFocusedSettingsTopicElseTheScreens) {
    Open();
    Focus(id::kNumber);
    Press(Qt::Key_F1);
    // The spin has no topic of its own, so F1 falls back to the topic of the screen, the same one
    // the help button opens.
    Focus(id::kSpin);
    Press(Qt::Key_F1);
    QTest::mouseClick(Item(Transceiver::CFormTransceiverView::kHelpButton), Qt::LeftButton);
    // The grid's current column is its editor's: the grid answers with the editor's topic, but
    // a control no setting has is not taken for that editor.
    FocusGridAt(1, 1);
    Press(Qt::Key_F1);
    Focus(Transceiver::CFormTransceiverView::kCloseButton);
    Press(Qt::Key_F1);
    EXPECT_EQ(screen->helpTopics,
              (std::vector<int>{kNumberTopic, kHelpBase, kHelpBase, kCellTopic, kHelpBase}));
    // The close button belongs to no setting, which is why its F1 gave the screen's topic; the
    // cell combo box does lead to the cell setting.
    EXPECT_EQ(observer->FindProperty(Transceiver::CFormTransceiverView::kCloseButton), nullptr);
    EXPECT_EQ(observer->FindProperty(id::kCellCombo), &observer->cell);
}

// ---- A look at it: with ZTR5K_SCREENSHOT_DIR set, both pages are saved as pictures.

TEST_F(FivetoneScreenTest, Screenshot) {
    const char* folder = std::getenv("ZTR5K_SCREENSHOT_DIR");
    // Without the variable the test is reported as skipped, not passed.
    if (folder == nullptr) {
        GTEST_SKIP() << "ZTR5K_SCREENSHOT_DIR not set";
    }
    // Written before Open so that the pictures show filled controls; the mask 0xFA, for example,
    // ticks boxes 1 and 3.
    memory[at::kNumber] = 12;
    memory[at::kLevel] = 2;
    memory[at::kMask] = 0xFA;
    memory[at::kCells] = 0;
    memory[at::kCells + 1] = 2;
    Open();
    screen->InitialUpdate();
    // Gives the window time to settle and paint before it is grabbed. A folder that cannot be
    // written makes save answer false and the test fail.
    QTest::qWait(200);
    EXPECT_TRUE(screen->grab().save(QDir(folder).filePath("fivetone-general.png")));
    ShowPage(TestObserver::kTonesPage);
    QTest::qWait(200);
    EXPECT_TRUE(screen->grab().save(QDir(folder).filePath("fivetone-tones.png")));
}

}  // namespace
