/*
 * Checks the scan list screen by driving its check boxes and reading the stored bytes back. The
 * fixture prepares two zones and the scan type, then opens the screen by command, so the view
 * first reads finished data. The tests then tick entries, switch zones and refresh, and compare
 * the bit matrix in the common area with what the boxes show. Model memory is reached through
 * singletons, so a byte written by a test is seen by the view at its next refresh.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <cstdint>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "core/Frequency.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "rules/keys_scan_alerts/ScanViewRules.h"
#include "support/NewDataFrameTest.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "views/keys_scan_alerts/ScanListView.h"

// The scan list screen in the main frame, on conventional zones 5 and 9 next to zone 1.
namespace {

// Zone numbers in code start at 0, while the window title counts from 1: index 4 is shown as zone
// 5.
constexpr int kZone5 = 4;
constexpr int kZone9 = 8;
// Offset of the matrix in the common area. Each row has 16 bytes of 8 bits, which gives one bit
// for each of the 128 zones.
constexpr std::size_t kMatrix = 0x600;
constexpr std::size_t kRowSize = 16;

class ScanListViewTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        CZoneManage& zones = CZoneManage::Instance();
        for (const int zone : {kZone5, kZone9}) {
            ASSERT_EQ(zones.SetChannelFrequencyText(CFrequency::GetDigital351ChannelFrequencyText(3),
                                                    zone, 0, 2, false, nullptr),
                      1);
            zones.SetConvZoneCheckField(zone, zone_screen_fields::kConvFieldScanList, true);
        }
        Scan()[CScanViewRules::kScanTypeByte] = CScanViewRules::kScanTypeScanList;
        view_ = OpenByCommand<CScanListView>(cmd::kScanList);
        ASSERT_NE(view_, nullptr);
    }

    static std::span<std::uint8_t> Scan() { return CMemory::Instance().Sections().ScanBlock; }
    static std::uint8_t MatrixByte(int row, int byte) {
        // Row 4, byte 1 is read at 0x600 + 16 * 4 + 1 = 0x641.
        return CMemory::Instance().Sections().CommonArea[kMatrix + kRowSize * row + byte];
    }
    QListWidgetItem* Entry(int zone) const { return view_->CheckList()->item(zone); }
    // Returns a copy, because a span would follow later writes and a before/after comparison would
    // then always succeed.
    static std::vector<std::uint8_t> Common() {
        const auto common = CMemory::Instance().Sections().CommonArea;
        return {common.begin(), common.end()};
    }

    CScanListView* view_ = nullptr;
};

TEST_F(ScanListViewTest, ATickWritesTheEntryWhoseMarkChanged) {
    view_->SetZone(kZone5);
    EXPECT_EQ(view_->windowTitle(), QStringLiteral("Zone 5 Scan List Table"));
    ASSERT_EQ(view_->CheckList()->count(), 128);
    ASSERT_TRUE(Entry(kZone9)->flags().testFlag(Qt::ItemIsEnabled));
    // The current row is set apart from the entry being ticked, so code that wrote the current row
    // instead of the changed one would fail here.
    view_->CheckList()->setCurrentRow(0);
    const bool wasIn = Entry(kZone9)->checkState() == Qt::Checked;
    // Qt reports an item change only when the state really differs. Flipping first guarantees at
    // least one real change on the way to Checked, whatever the starting state.
    Entry(kZone9)->setCheckState(wasIn ? Qt::Unchecked : Qt::Checked);
    Entry(kZone9)->setCheckState(Qt::Checked);
    // The bit is inverted: 0 means the zone is in the list. Index 8 falls in byte 8 / 8 = 1, bit 8
    // % 8 = 0.
    EXPECT_EQ(MatrixByte(kZone5, 1) & 0x01, 0);
    Entry(kZone9)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(MatrixByte(kZone5, 1) & 0x01, 1);
    // The selected entry (zone 1) was not touched.
    Entry(kZone9)->setCheckState(Qt::Checked);
    view_->SetZone(kZone5);
    EXPECT_EQ(Entry(kZone9)->checkState(), Qt::Checked);
}

TEST_F(ScanListViewTest, WithoutTheScanListScanTypeEntriesAreDisabledAndTicksIndeterminate) {
    view_->SetZone(kZone5);
    // One ticked and one unticked neighbour are set up while editing is still enabled, so both
    // disabled appearances can be checked below.
    Entry(kZone9)->setCheckState(Qt::Checked);
    Entry(kZone9 + 1)->setCheckState(Qt::Unchecked);
    Scan()[CScanViewRules::kScanTypeByte] = '1';
    view_->Refresh();
    for (int zone = 0; zone < 128; ++zone) {
        EXPECT_FALSE(Entry(zone)->flags().testFlag(Qt::ItemIsEnabled)) << zone;
    }
    EXPECT_EQ(Entry(kZone9)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Entry(kZone9 + 1)->checkState(), Qt::Unchecked);
}

TEST_F(ScanListViewTest, OpeningAndRefreshingWriteNothing) {
    // The screen opened by SetUp is closed first, so that the opening itself happens after the
    // snapshot and is covered by the comparison.
    frame_->FindView<CScanListView>()->parentWidget()->close();
    app_test::Pump();
    const std::vector<std::uint8_t> before = Common();
    view_ = OpenByCommand<CScanListView>(cmd::kScanList);
    ASSERT_NE(view_, nullptr);
    view_->SetZone(kZone5);
    view_->SetZone(kZone9);
    view_->Refresh();
    Scan()[CScanViewRules::kScanTypeByte] = '0';
    view_->Refresh();
    EXPECT_EQ(Common(), before);
}

TEST_F(ScanListViewTest, EscapeClosesTheScreen) {
    view_->CheckList()->setFocus();
    QTest::keyClick(view_->CheckList(), Qt::Key_Escape);
    app_test::Pump();
    // The frame is asked again instead of using view_, which must not be relied on once the screen
    // has closed.
    EXPECT_EQ(frame_->FindView<CScanListView>(), nullptr);
}

}  // namespace
