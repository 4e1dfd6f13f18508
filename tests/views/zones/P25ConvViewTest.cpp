/*
 * Opens the P25 conventional screens by routing their commands through the main frame, then checks
 * their texts, tab pages and grid against the language table. The fixture copies the memory image
 * after the base set-up, and the tests end by comparing a fresh copy with it, so a screen that
 * wrote anything merely by being opened or paged would fail. Opening a screen and paging through
 * its tabs are shared helpers, and the control ids that mark a page are passed in by the test.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>

#include <vector>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "support/NewDataFrameTest.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/P25ConvChEditView.h"
#include "views/zones/P25ConvView.h"
#include "views/zones/P25ConvZnEditView.h"

// The three P25 conventional screens open from their commands, show their pages and leave the
// image alone.

namespace {

// Joins the main, common and channel side areas end to end, so one vector comparison covers all
// three. The bytes are copied, so later writes to the image do not alter a result already taken.
std::vector<std::uint8_t> Image() {
    const CMemory::ImageAreas& image = CMemory::Instance().Edit();
    std::vector<std::uint8_t> bytes(image.main.begin(), image.main.end());
    bytes.insert(bytes.end(), image.common.begin(), image.common.end());
    bytes.insert(bytes.end(), image.channelSide.begin(), image.channelSide.end());
    return bytes;
}

class P25ConvViewTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: before_ must hold the image as it stands before a
        // screen is opened.
        NewDataFrameTest::SetUp();
        before_ = Image();
    }

    template <class View>
    View* Open(int command) {
        // This function returns a value, so a fatal assertion cannot be used here. A refused
        // command is recorded, the lookup still runs, and the caller must check the pointer for
        // null.
        EXPECT_TRUE(frame_->RouteCommand(command));
        app_test::Pump();
        return frame_->FindView<View>();
    }

    // Every page in turn: the tab's rows are shown, the others' hidden.
    static void SwitchThroughPages(CP25ConvFormView& view, int firstPageControl,
                                   int secondPageControl) {
        QTabBar* tabs = view.Tabs();
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(view.CurrentPage(), 0);
        EXPECT_TRUE(view.IsItemVisible(firstPageControl));
        EXPECT_FALSE(view.IsItemVisible(secondPageControl));
        tabs->setCurrentIndex(1);
        EXPECT_EQ(view.CurrentPage(), 1);
        EXPECT_FALSE(view.IsItemVisible(firstPageControl));
        EXPECT_TRUE(view.IsItemVisible(secondPageControl));
        // Going back shows that a hidden row returns, and it leaves the view on the first page for
        // the caller.
        tabs->setCurrentIndex(0);
        EXPECT_TRUE(view.IsItemVisible(firstPageControl));
    }

    std::vector<std::uint8_t> before_;
};

TEST_F(P25ConvViewTest, CommonScreenShowsItsThreePages) {
    auto* view = Open<CP25ConvView>(cmd::kP25Conventional);
    ASSERT_NE(view, nullptr);
    // Language texts are CP932 bytes, so they are converted wherever Qt hands back a QString;
    // GetItemText is compared with them unconverted.
    EXPECT_EQ(view->windowTitle(), Cp932::ToUnicode(Text(10027036)));
    EXPECT_EQ(view->Tabs()->count(), 3);
    EXPECT_EQ(view->Tabs()->tabText(1), Cp932::ToUnicode(Text(10144001)));
    EXPECT_EQ(view->GetItemText(1857), Text(10144101));
    EXPECT_EQ(view->GetItemText(CP25ConvView::kListPartitionButton), Text(10002029));
    SwitchThroughPages(*view, 1839, CP25ConvView::kTalkgroupGrid);
    // The helper covers only the first two pages; the third is checked here.
    view->Tabs()->setCurrentIndex(2);
    EXPECT_TRUE(view->IsItemVisible(CP25ConvView::kUnitIdGrid));
    EXPECT_FALSE(view->IsItemVisible(CP25ConvView::kTalkgroupGrid));
    auto* grid = view->GetItem<CMyFlexGrid>(CP25ConvView::kUnitIdGrid);
    EXPECT_EQ(grid->GetRowCount(), 100);
    EXPECT_EQ(grid->GetColCount(), 5);
    EXPECT_EQ(grid->GetCellText(0, 4), Text(10133105));
    EXPECT_EQ(Image(), before_);
}

TEST_F(P25ConvViewTest, ZoneAndChannelScreensShowTheirItems) {
    auto* zone = Open<CP25ConvZnEditView>(cmd::kP25ConvZoneEdit);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->windowTitle(), QStringLiteral("Conventional Zone Edit - P25 Conventional "
                                                  "[ Zone - 1 ]"));
    EXPECT_EQ(zone->GetItemText(1926), Text(10034002));
    EXPECT_EQ(zone->GetItemText(1923), Text(10034008));
    // This screen has no tab bar, so SwitchThroughPages cannot be used on it.
    EXPECT_EQ(zone->Tabs(), nullptr);

    auto* channel = Open<CP25ConvChEditView>(cmd::kP25ConvChannelEdit);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetItemText(1957), Text(10039851));
    EXPECT_EQ(channel->Tabs()->tabText(0), Cp932::ToUnicode(Text(10031027)));
    SwitchThroughPages(*channel, 1659, 1978);
    // The zone and channel rows stay on every page.
    EXPECT_TRUE(channel->IsItemVisible(1937));

    // Close works as on every screen.
    auto* close = channel->GetItem<QPushButton>(CP25ConvFormView::kCloseButton);
    ASSERT_NE(close, nullptr);
    close->click();
    app_test::Pump();
    app_test::Pump();
    EXPECT_EQ(frame_->FindView<CP25ConvChEditView>(), nullptr);
    EXPECT_EQ(Image(), before_);
}

}  // namespace
