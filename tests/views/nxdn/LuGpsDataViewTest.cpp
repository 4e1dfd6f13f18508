/*
 * Checks the GPS data list, in which each row pairs a zone with a channel. Cells are edited
 * through a combo box laid over the grid, and results are read from the raw entry, the header
 * count and the cell texts. Reporting has to be turned on in the signalling and feature blocks
 * before rows can be edited, and a zone has to be chosen before its channel. Closing the screen is
 * checked too, since a zone without a channel holds it open.
 */
#include "ui/ComboGrCh.h"
#include "views/nxdn/LuGpsDataView.h"
#include "views/nxdn/LuZoneEditView.h"
#include "views/nxdn/LuScreenFixture.h"

namespace {

using namespace lu_test;

// Counts the entries in the zone header, with 0xFF standing for an empty list.
constexpr std::size_t kGpsCountByte = 22;
constexpr std::size_t kGpsReportByte = 0x32;  // of the signalling block
constexpr std::uint8_t kGpsReportOn = '1';
constexpr std::size_t kFirstPortFunction = 0x1A;  // of the feature block
constexpr std::uint8_t kGpsPortFunction = 49;
constexpr int kZoneColumn = CLuGpsDataView::kZoneColumn;
constexpr int kChannelColumn = CLuGpsDataView::kChannelColumn;

class LuGpsDataViewTest : public LuScreenTest {
protected:
    CLuGpsDataView* OpenScreen() {
        view_ = Open<CLuGpsDataView>(cmd::kLuGpsData);
        return view_;
    }
    // Sets both the report byte and a port function. The tests that edit call it before opening
    // the screen.
    static void TurnGpsReportingOn() {
        CMemory& memory = CMemory::Instance();
        memory.Sections().SignallingBlock[kGpsReportByte] = kGpsReportOn;
        memory.Sections().FeatureBlock[kFirstPortFunction] = kGpsPortFunction;
    }
    CMyFlexGrid& Grid() const { return *view_->Grid(); }
    // Opens the combo over the cell with Enter, chooses the entry and leaves with Tab.
    void ChooseInCell(int row, int column, const QString& text) {
        Grid().SetFocus();
        Grid().SetCurRow(row);
        Grid().SetCurCol(column);
        app_test::Pump();
        QTest::keyClick(&Grid(), Qt::Key_Return);
        app_test::Pump();
        auto* combo = view_->GetItem<QComboBox>(CLuGpsDataView::kCellCombo);
        // On a disabled cell the combo stays hidden. A failure here leaves this helper but not the
        // calling test, which runs on to its own checks.
        ASSERT_TRUE(combo->isVisible());
        Choose(*combo, text);
        // Leaving the combo with Tab ends the edit, so callers can read the entry straight away.
        QTest::keyClick(combo, Qt::Key_Tab);
        app_test::Pump();
    }
    // Gives the entry's four bytes. The first is its number from 1, the third the zone from 1 and
    // the fourth the channel, where 0xFF means none.
    static std::vector<std::uint8_t> Entry(int entry) {
        const auto bytes = Lu().GetGpsEntry(kLuZone, entry);
        return {bytes.begin(), bytes.end()};
    }

    CLuGpsDataView* view_ = nullptr;
};

// TurnGpsReportingOn is deliberately not called, so the list is tested as the fixture leaves it.
TEST_F(LuGpsDataViewTest, WithGpsReportingOffNothingCanBeEdited) {
    ASSERT_NE(OpenScreen(), nullptr);
    for (int row = 1; row <= CLuListView::kListRows; ++row) {
        for (const int column : {kZoneColumn, kChannelColumn}) {
            EXPECT_TRUE(IsCellDisabled(Grid(), row, column)) << row << "/" << column;
            EXPECT_EQ(Grid().GetCellText(row, column), BytesOf(text_number::kOffValue));
        }
    }
    Grid().SetFocus();
    QTest::keyClick(&Grid(), Qt::Key_Return);
    app_test::Pump();
    EXPECT_FALSE(view_->GetDlgItem(CLuGpsDataView::kCellCombo)->isVisible());
    EXPECT_EQ(Header()[kGpsCountByte], 0xFF);
}

TEST_F(LuGpsDataViewTest, AZoneMakesTheEntryAndAnotherZoneResetsItsChannel) {
    TurnGpsReportingOn();
    ASSERT_NE(OpenScreen(), nullptr);
    EXPECT_FALSE(IsCellDisabled(Grid(), 3, kZoneColumn));
    // The channel cell opens once its row has a zone.
    EXPECT_TRUE(IsCellDisabled(Grid(), 3, kChannelColumn));

    ChooseInCell(3, kZoneColumn, QStringLiteral("5"));
    // Row 3 is entry 2 and carries number 3. The zone is stored as its index plus one, and the
    // channel starts as none.
    EXPECT_EQ(Entry(2), (std::vector<std::uint8_t>{3, 0xFF, kGpsZone + 1, 0xFF}));
    EXPECT_EQ(Header()[kGpsCountByte], 1);
    EXPECT_FALSE(IsCellDisabled(Grid(), 3, kChannelColumn));
    EXPECT_EQ(Grid().GetCellText(3, kChannelColumn), BytesOf(text_number::kOffValue));

    ChooseInCell(3, kChannelColumn, QStringLiteral("1"));
    EXPECT_EQ(Entry(2)[3], 1);
    // Choosing the zone already set keeps channel 1. A different zone clears it, as the channel
    // belonged to the old zone.
    ChooseInCell(3, kZoneColumn, QStringLiteral("5"));
    EXPECT_EQ(Entry(2)[3], 1);
    ChooseInCell(3, kZoneColumn, QStringLiteral("4"));
    EXPECT_EQ(Entry(2), (std::vector<std::uint8_t>{3, 0xFF, kDigitalZone + 1, 0xFF}));
    EXPECT_EQ(Grid().GetCellText(3, kChannelColumn), BytesOf(text_number::kOffValue));
}

TEST_F(LuGpsDataViewTest, LeavingWithAZoneAndNoChannelIsRefused) {
    TurnGpsReportingOn();
    ASSERT_NE(Open<CLuZoneEditView>(cmd::kLuZoneEdit), nullptr);
    ASSERT_NE(OpenScreen(), nullptr);
    ChooseInCell(1, kZoneColumn, QStringLiteral("5"));
    // The message count is taken after the edit, so the one extra message comes from the attempt
    // to close.
    const std::size_t shown = Shown();
    view_->CloseFrame();
    PumpCloses();
    ASSERT_EQ(Shown(), shown + 1);
    EXPECT_EQ(LastShown(), TextOf(10026175));
    // The same view is still in the frame, so it was kept open and not closed and created again.
    EXPECT_EQ(frame_->FindView<CLuGpsDataView>(), view_);

    // Choosing none again deletes the entry; the list is sound and the screen goes.
    ChooseInCell(1, kZoneColumn, TextOf(text_number::kOffValue));
    EXPECT_EQ(Header()[kGpsCountByte], 0xFF);
    view_->CloseFrame();
    PumpCloses();
    EXPECT_EQ(frame_->FindView<CLuGpsDataView>(), nullptr);
    // The second close succeeds without a further message.
    EXPECT_EQ(Shown(), shown + 1);
}

}  // namespace
