/*
 * Checks that the counter and timer screens keep typed and stepped values inside their ranges and
 * write them to the right place in their blocks. Each test first sets up the scratch block it
 * needs, adjusts single words in it, and opens the screen afterwards, so that the screen starts
 * from those values. Typed values beyond a range are clamped to its nearer end, while spin steps
 * past an end wrap to the other. The last test covers the opposite case, where moving through the
 * fields must change nothing.
 */
#include <QCheckBox>
#include <QTabBar>

#include <vector>

#include "ui/MySpin.h"
#include "views/nxdn/NetCountersView.h"
#include "views/nxdn/NetScreenFixture.h"
#include "views/nxdn/NetTimersView.h"

namespace {

using namespace net_test;
using Counters = CNetCountersViewRules;

constexpr int kNa1Edit = 1438;
constexpr int kNa1Spin = 1439;
constexpr int kNfEdit = 1143;
constexpr int kNfSpin = 1144;
constexpr int kNrEdit = 1146;
constexpr int kNrSpin = 1147;
constexpr int kT1Edit = 1441;
constexpr int kTsBusyEdit = 1131;
constexpr int kTsBusySpin = 1132;

class NetCountersTimersViewTest : public NetScreenTest {
protected:
    std::uint16_t CounterWord(std::size_t offset) const {
        return byteorder::ReadLe16(counters_, offset);
    }
    // Makes one step in the given direction and lets the screen handle it before the caller looks
    // at the block.
    static void Spin(FormView& view, int spin, int direction) {
        view.GetItem<CMySpin>(spin)->Step(direction);
        app_test::Pump();
    }
};

TEST_F(NetCountersTimersViewTest, CountersAreClampedWrappedAndFollowTheSearchSwitch) {
    UseCounterBlock();
    // The mixed pattern in the other bits shows whether the switch leaves them alone: turning
    // search off must give 0x5A5B, and turning it on again 0x5A5A.
    constexpr std::uint16_t kFlags = 0x5A5A;  // bit 0 clear: System Search on
    byteorder::WriteLe16(counters_, Counters::kFlagsWord, kFlags);
    auto* view = Open<CNetCountersView>(cmd::kNetCounters);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetItemText(kNa1Edit), "") << "0xFFFF lies outside 1-255";

    TypeInto(view->GetDlgItem(kNa1Edit), QStringLiteral("300"));
    EXPECT_EQ(CounterWord(0), 255);
    EXPECT_EQ(view->GetItemText(kNa1Edit), "255");
    TypeInto(view->GetDlgItem(kNa1Edit), QStringLiteral("0"));
    EXPECT_EQ(CounterWord(0), 1);
    // The value is 1, the low end, after the typed 0 was clamped, so one step down wraps to 255.
    Spin(*view, kNa1Spin, CMySpin::kDown);
    EXPECT_EQ(CounterWord(0), 255);

    view->GetItem<QTabBar>(CNetCountersView::kTabControl)->setCurrentIndex(1);
    app_test::Pump();
    TypeInto(view->GetDlgItem(kNfEdit), QStringLiteral("0"));
    // The field is at its low end, and the step down wraps to 6, its high end. This counter is
    // checked as a single byte.
    Spin(*view, kNfSpin, CMySpin::kDown);
    EXPECT_EQ(counters_[18], 6);
    TypeInto(view->GetDlgItem(kNrEdit), QStringLiteral("15"));
    // A step up from 15 wraps to 1, not to 0.
    Spin(*view, kNrSpin, CMySpin::kUp);
    EXPECT_EQ(counters_[19], 1);
    EXPECT_EQ(view->GetItemText(kNrEdit), "1");
    // The search box and the rows it controls are checked with the first page shown again.
    view->GetItem<QTabBar>(CNetCountersView::kTabControl)->setCurrentIndex(0);
    app_test::Pump();

    auto* search = view->GetItem<QCheckBox>(Counters::kSearchBox);
    ASSERT_TRUE(search->isChecked());
    search->click();
    app_test::Pump();
    // The bit works in reverse to the box: unchecking the box sets it.
    EXPECT_EQ(CounterWord(Counters::kFlagsWord), kFlags | 1);
    for (int row = Counters::kFirstCountRow; row < Counters::kPage0RowCount; ++row) {
        const SettingItemDesc& item = Counters::kPage0Items[static_cast<std::size_t>(row)];
        // Both the edit and its spin button must be disabled, or the value could still be stepped.
        EXPECT_FALSE(view->GetDlgItem(item.inputId)->isEnabled()) << row;
        EXPECT_FALSE(view->GetDlgItem(item.extraId)->isEnabled()) << row;
    }
    search->click();
    app_test::Pump();
    EXPECT_EQ(CounterWord(Counters::kFlagsWord), kFlags);
    EXPECT_TRUE(view->GetDlgItem(kNa1Edit)->isEnabled());
}

TEST_F(NetCountersTimersViewTest, TimersAreClampedAndWrapped) {
    UseTimerBlock();
    byteorder::WriteLe16(timers_, 10, 7);  // Ts_busy holds a value the test then clears
    auto* view = Open<CNetTimersView>(cmd::kNetTimers);
    ASSERT_NE(view, nullptr);
    TypeInto(view->GetDlgItem(kT1Edit), QStringLiteral("9"));
    // 9 is above the range of T1 and is stored as 5, in the word at byte 4.
    EXPECT_EQ(byteorder::ReadLe16(timers_, 4), 5);
    EXPECT_EQ(view->GetItemText(kT1Edit), "5");
    // Emptying a field that held a value stores the minimum, here 0, and the step down from there
    // wraps to 255.
    TypeInto(view->GetDlgItem(kTsBusyEdit), QStringLiteral(""));
    EXPECT_EQ(byteorder::ReadLe16(timers_, 10), 0);
    Spin(*view, kTsBusySpin, CMySpin::kDown);
    EXPECT_EQ(byteorder::ReadLe16(timers_, 10), 255);
    EXPECT_EQ(view->GetItemText(kTsBusyEdit), "255");
}

// A stored value outside its range shows empty; tabbing through such a field, or through any
// field, must not store the empty text as the range's minimum.
TEST_F(NetCountersTimersViewTest, TabbingThroughFieldsLeavesTheirValues) {
    UseTimerBlock();
    UseCounterBlock();
    byteorder::WriteLe16(counters_, Counters::kFlagsWord, 0xFFFE);  // search on: NA1-NB3 editable
    byteorder::WriteLe16(timers_, 4, 3);                               // T1 in range
    // The copies are taken after the preparation and before a screen opens, so a change made by
    // opening would be noticed too.
    const std::vector<std::uint8_t> timers = timers_;
    const std::vector<std::uint8_t> counters = counters_;
    const auto passThrough = [](FormView& view, std::span<const SettingItemDesc> rows) {
        for (const SettingItemDesc& row : rows) {
            // Rows of other kinds have no edit to tab through and are passed over.
            if (row.kind == ItemKind::EditWithSpin) {
                QWidget* edit = view.GetDlgItem(row.inputId);
                Focus(edit);
                QTest::keyClick(edit, Qt::Key_Tab);
                app_test::Pump();
            }
        }
    };

    auto* timerView = Open<CNetTimersView>(cmd::kNetTimers);
    ASSERT_NE(timerView, nullptr);
    EXPECT_EQ(timerView->GetItemText(kTsBusyEdit), "") << "0xFFFF lies outside 0-255";
    passThrough(*timerView, CNetTimersView::kItemRows);
    // Comparing whole blocks also catches a write to a word that belongs to none of the visited
    // fields.
    EXPECT_EQ(timers_, timers);
    EXPECT_EQ(timerView->GetItemText(kT1Edit), "3");

    auto* counterView = Open<CNetCountersView>(cmd::kNetCounters);
    ASSERT_NE(counterView, nullptr);
    passThrough(*counterView, Counters::kPage0Items);
    // The second page is shown before its fields are given the focus.
    counterView->GetItem<QTabBar>(CNetCountersView::kTabControl)->setCurrentIndex(1);
    app_test::Pump();
    passThrough(*counterView, Counters::kPage1Items);
    EXPECT_EQ(counters_, counters);
}

}  // namespace
