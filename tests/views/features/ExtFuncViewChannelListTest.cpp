/*
 * Drives the channel list page the way a user does: a click lays the picker over a cell, typed
 * digits go into the picker, and moving the focus to the grid ends the edit. The outcome is read
 * from the scratch bytes, the cell texts and the message boxes. SetUp fills the zone and attaches
 * the list before it sets the ports, because SetPorts reloads the pages and so picks up what the
 * earlier steps prepared.
 */
#include <QLineEdit>

#include "model/LuZoneManage.h"
#include "views/features/ExtFuncViewFixture.h"

namespace {

namespace xb = ext_function_block;

constexpr int kListPage = CExtFuncViewRules::kChannelListPage;
constexpr int kList = CExtFuncView::kChannelGrid;
constexpr int kChannel = 2;

// The external-control channel list over a scratch list, with zone 1 holding channels 1-5.
class ExtFuncChannelListTest : public ExtFuncViewTest {
protected:
    void SetUp() override {
        ExtFuncViewTest::SetUp();
        CLuZoneManage& zones = CLuZoneManage::Instance();
        ASSERT_EQ(zones.ResetZone(0, CZoneManage::kKindConv), CZoneManage::kDone);
        for (int channel = 0; channel < 5; ++channel) {
            ASSERT_EQ(zones.InsertChannel(0, channel), CZoneManage::kDone);
        }
        AttachScratchList();
        SetPorts("34", 0x7FF);  // a run of 3
        ShowPage(kListPage);
    }

    // An entry is two bytes, the zone and then the channel, so entry 8 lies at bytes 16 and 17.
    // Entries count from 0 and grid rows from 1: entry 8 is row 9.
    void SetEntry(int entry, std::uint8_t zone, std::uint8_t channel) {
        scratchList_[2 * std::size_t(entry)] = zone;
        scratchList_[2 * std::size_t(entry) + 1] = channel;
    }
    std::uint8_t ChannelOf(int entry) const { return scratchList_[2 * std::size_t(entry) + 1]; }
    // Types the channel into the picker over the entry's cell and leaves it.
    void TypeChannel(int row, const QString& digits) {
        Click(kListPage, kList, row, kChannel);
        auto* picker = view_->GetItem<QComboBox>(CExtFuncView::kChannelPicker);
        // A failed ASSERT leaves only this helper; the calling test runs on and fails at its own
        // checks.
        ASSERT_TRUE(picker->isVisible()) << row;
        picker->lineEdit()->selectAll();
        QTest::keyClicks(picker, digits);
        Grid(kList).setFocus();
        app_test::Pump();
    }
};

TEST_F(ExtFuncChannelListTest, TheRunMakesItsRowsEditable) {
    EXPECT_EQ(Grid(kList).GetColWidth(1), 0) << "every channel is one of zone 1";
    for (int row = 1; row <= 15; ++row) {
        // The run of 3 opens rows 1 to 3; rows 4 to 15 stay disabled.
        EXPECT_EQ(CellDisabled(kList, row, kChannel), row > 3) << row;
    }
    EXPECT_EQ(Cell(kList, 1, kChannel), Text(10029001));
    TypeChannel(1, "4");
    EXPECT_EQ(scratchList_[0], 1);
    EXPECT_EQ(ChannelOf(0), 4);
    EXPECT_EQ(Cell(kList, 1, kChannel), "4");
    Click(kListPage, kList, 5, kChannel);
    EXPECT_FALSE(view_->GetItem<QComboBox>(CExtFuncView::kChannelPicker)->isVisible());
}

TEST_F(ExtFuncChannelListTest, ADuplicateIsRefusedAndCopiesBeyondTheRunGo) {
    SetEntry(0, 1, 2);
    SetEntry(8, 1, 3);  // entry 9, beyond the run
    // SetEntry changes the bytes behind the view's back, so the cells are stale until this reload.
    view_->LoadAllPages();
    TypeChannel(2, "2");
    EXPECT_TRUE(MessageShown(10026096));
    EXPECT_EQ(ChannelOf(1), 0xFF) << "the old text is put back";
    EXPECT_EQ(Cell(kList, 2, kChannel), Text(10029001));

    TypeChannel(2, "3");
    EXPECT_EQ(ChannelOf(1), 3);
    EXPECT_EQ(ChannelOf(8), 0xFF) << "entry 9 held the same channel";
    EXPECT_EQ(Cell(kList, 9, kChannel), Text(10029001));

    TypeChannel(3, "9");
    EXPECT_TRUE(MessageShown(10026189)) << "zone 1 has no channel 9";
    EXPECT_EQ(ChannelOf(2), 0xFF);
}

TEST_F(ExtFuncChannelListTest, TheServedModelHasNoList) {
    CMemory::Instance().Sections().ExtChannelListBlock = {};
    view_->LoadAllPages();
    for (int row = 1; row <= 15; ++row) {
        EXPECT_EQ(Cell(kList, row, kChannel), "") << row;
        EXPECT_TRUE(CellDisabled(kList, row, kChannel)) << row;
    }
    Click(kListPage, kList, 1, kChannel);
    EXPECT_FALSE(view_->GetItem<QComboBox>(CExtFuncView::kChannelPicker)->isVisible());
    // With no list to write to, the store call returns 0 even for channel 1, which zone 1 does
    // hold.
    EXPECT_EQ(CExtFuncViewRules::StoreZoneChannelCell(0, kChannel, "1"), 0);
    EXPECT_EQ(CExtFuncViewRules::CheckZoneChannels(), 1);
    EXPECT_FALSE(view_->CheckBeforeClose());
}

}  // namespace
