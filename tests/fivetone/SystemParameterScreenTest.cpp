/*
 * Tests the 5-tone system parameter screen through the main frame: the shared list, stepping
 * through the sixteen sets, when edits are stored, the grid of the Others page, help topics and
 * reopening. Tests put bytes into the sets or format records before Open, act on the controls by
 * mouse and keys, and then compare both the set's bytes and what the controls show. Set numbers
 * count from 0 in memory and in the list but from 1 in the title.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <cstring>

#include "fivetone/5ToneSystemParameter.h"
#include "fivetone/FivetoneScreensFixture.h"
#include "fivetone/MemorySystemParameter.h"
#include "fivetone/OthersSS.h"
#include "fivetone/TFlexGrid.h"
#include "platform/ByteOrder.h"

namespace {

namespace layout = fivetone_layout;
using Screen = C5ToneSystemParameter;

constexpr int kStandardEdit = 2004;
constexpr int kTonePeriodEdit = 2005;
constexpr int kReceiveGapEdit = 2006;
// The id of the first box in the row; the others follow it, so adding 4 gives a later box of the
// same row.
constexpr int kStatusDigitRow = 2130;
constexpr int kStatusDigitTopic = 0x4710D;
constexpr int kEeaText = 10150011;
constexpr int kOthersPage = 3;
// The boxes that are enabled or disabled with the auto reset timer; 0 disables all four.
constexpr int kAutoResetBoxes[] = {2121, 2120, 2122, 2123};

class SystemParameterScreenTest : public FivetoneScreensFixture {
protected:
    Screen* Open() {
        screen_ = OpenBy<Screen>(cmd::kFivetoneSystemParameter);
        EXPECT_NE(screen_, nullptr);
        return screen_;
    }
    template <class T = QWidget>
    T* Item(int id) const {
        // Goes through screen_, so Open has to come first.
        return screen_->GetItem<T>(id);
    }
    QComboBox* List() const { return Item<QComboBox>(Screen::kList); }
    // The title belongs to the frame window around the screen, not to the screen widget.
    QString Title() const { return screen_->Frame()->windowTitle(); }

    Screen* screen_ = nullptr;
};

TEST_F(SystemParameterScreenTest, AStandardChosenInTheSharedListBringsItsTonePeriodAndReceiveGap) {
    Open();
    // Clicking the edit hands the focus to the one shared combo box, which takes the choice in the
    // edit's place.
    QTest::mouseClick(Item(kStandardEdit), Qt::LeftButton);
    auto* shared = Item<QComboBox>(Screen::kShareCombo);
    ASSERT_EQ(Focused(), shared);
    app_test::Pump();
    EXPECT_TRUE(shared->view()->isVisible()) << "a click opens the list dropped";
    shared->hidePopup();
    ChooseInCombo(shared, UiText(kEeaText));
    // The focus leaves the shared list before the bytes are checked, so the choice has been stored
    // by then.
    Focus(Item(kTonePeriodEdit));

    EXPECT_EQ(Set(0)[layout::kStandard], 2);
    EXPECT_EQ(Set(0)[layout::kTonePeriod], 40);
    EXPECT_EQ(Set(0)[layout::kReceiveGap], 12) << "60 ms in steps of 5";
    EXPECT_EQ(Item<QLineEdit>(kStandardEdit)->text(), UiText(kEeaText));
    EXPECT_EQ(Item<QLineEdit>(kReceiveGapEdit)->text(), "60");
    EXPECT_EQ(Set(1)[layout::kStandard], 0xFF) << "only the shown set";
}

TEST_F(SystemParameterScreenTest, F7AndF8WrapOverTheSixteenSetsAndTheTitleNamesTheSet) {
    // Planted before opening, so that seeing 77 after F8 proves the controls were reloaded from
    // set 15 and not only the list moved.
    Set(15)[layout::kTonePeriod] = 77;
    Open();
    Focus(Item(kTonePeriodEdit));
    // F8 steps back, from index 0 round to 15; F7 below steps forward, from 15 to 0.
    Press(Qt::Key_F8);
    EXPECT_EQ(Focused(), List());
    EXPECT_EQ(List()->currentIndex(), 15);
    EXPECT_TRUE(Title().endsWith("[ System 16 ]")) << Title().toStdString();
    EXPECT_EQ(Item<QLineEdit>(kTonePeriodEdit)->text(), "77");

    Press(Qt::Key_F7);
    EXPECT_EQ(List()->currentIndex(), 0);
    EXPECT_TRUE(Title().endsWith("[ System 1 ]"));
    Press(Qt::Key_F7, Qt::ControlModifier);
    Press(Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(List()->currentIndex(), 0) << "only the plain key steps";
}

TEST_F(SystemParameterScreenTest, TabFromTheAutoResetTimerStoresItBeforeTheNextControlIsChosen) {
    // Starts from a timer other than 0, since only then are the boxes enabled and able to show the
    // change.
    byteorder::WriteLe16(Set(0), layout::kAutoResetTimer, 10);
    Open();
    for (const int box : kAutoResetBoxes) {
        EXPECT_TRUE(Item(box)->isEnabled()) << box;
    }
    auto* timer = Item<QLineEdit>(Screen::kAutoResetTimer);
    Focus(timer);
    timer->selectAll();
    QTest::keyClicks(timer, "0");
    // The timer must be stored, and the boxes disabled, before Tab picks its target; otherwise the
    // focus could land on a box that is about to be disabled.
    Press(Qt::Key_Tab);

    EXPECT_EQ(byteorder::ReadLe16(Set(0), layout::kAutoResetTimer), 0);
    for (const int box : kAutoResetBoxes) {
        EXPECT_FALSE(Item(box)->isEnabled()) << box;
        EXPECT_NE(Focused(), Item(box)) << "a disabled box never takes the focus";
    }
}

TEST_F(SystemParameterScreenTest, AnOthersRowChosenInTheCellListWritesItsByte) {
    const auto format = layout::FormatRecord(formats_, 0, layout::kEncodeList);
    // memcpy takes the full name size and does not stop at a terminator, so the literal brings its
    // own zeros to pad the field. The format is named before opening so that the cell list can
    // offer it.
    std::memcpy(format.data(), "ALPHA\0\0\0\0\0\0\0", layout::kFormatNameSize);
    Open();
    Item<QTabBar>(Screen::kTabs)->setCurrentIndex(kOthersPage);
    app_test::Pump();
    auto* grid = Item<Transceiver::CTFlexGrid>(Screen::kOthersGrid);
    ASSERT_TRUE(grid->isVisible());
    grid->SetCurRow(1);
    grid->SetCurCol(1);
    grid->SetFocus();
    app_test::Pump();
    // Return opens the list inside the cell; the second Return, after the choice, ends the edit,
    // and the byte and the cell text are checked after it.
    Press(Qt::Key_Return);
    auto* cell = Item<QComboBox>(Screen::kCellCombo);
    ASSERT_EQ(Focused(), cell);
    ChooseInCombo(cell, "ALPHA");
    Press(Qt::Key_Return);

    const auto offset =
        static_cast<std::size_t>(Transceiver::Fivetone::OthersSS::GetSettingByte(1));
    // Format 0 is stored as 1.
    EXPECT_EQ(Set(0)[offset], 1) << "the format's number + 1";
    EXPECT_EQ(grid->GetCellText(1, 1), "ALPHA");
}

TEST_F(SystemParameterScreenTest, F1OnAnyBoxOfARowAsksTheRowsTopic) {
    Open();
    std::vector<int> topics;
    screen_->SetHelpOpener([&topics](QWidget*, int topic) { topics.push_back(topic); });
    EXPECT_EQ(Item<QCheckBox>(kStatusDigitRow)->text(), UiText(10150034))
        << "the first box is labelled";
    // A later box is asked first and then the labelled one; both must report the same topic.
    Focus(Item(kStatusDigitRow + 4));
    Press(Qt::Key_F1);
    Focus(Item(kStatusDigitRow));
    Press(Qt::Key_F1);
    EXPECT_EQ(topics, (std::vector<int>{kStatusDigitTopic, kStatusDigitTopic}));
}

TEST_F(SystemParameterScreenTest, ReopenedTheScreenStartsOnSetOne) {
    Open();
    Focus(List());
    Press(Qt::Key_F7);
    // Moves off set one first, as otherwise the reopened screen would prove nothing.
    ASSERT_EQ(List()->currentIndex(), 1);
    Item<QPushButton>(Screen::kCloseButton)->click();
    app_test::Pump();
    app_test::Pump();
    // The old screen must be gone, so that the second Open makes a new one instead of finding this
    // one.
    ASSERT_EQ(frame_->FindView<Screen>(), nullptr);

    Open();
    EXPECT_EQ(List()->currentIndex(), 0);
    EXPECT_TRUE(Title().endsWith("[ System 1 ]"));
}

}  // namespace
