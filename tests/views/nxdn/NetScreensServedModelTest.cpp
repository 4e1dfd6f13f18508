/*
 * Opens the five network screens on the served model, which has none of their areas, and works
 * them as a user would. Each must show empty fields and leave the image unchanged, so its bytes
 * are taken before the first screen opens and compared after the last one was used.
 */
#include <QPushButton>

#include "files/ExportData.h"
#include "rules/nxdn/NetSiteNameCopy.h"
#include "ui/MySpin.h"
#include "views/nxdn/NetChEditView.h"
#include "views/nxdn/NetCountersView.h"
#include "views/nxdn/NetFreqTblView.h"
#include "views/nxdn/NetScreenFixture.h"
#include "views/nxdn/NetSiteInfoView.h"
#include "views/nxdn/NetTimersView.h"

namespace {

using namespace net_test;

// Calls none of the fixture's Use methods, so the sections stay empty.
class NetScreensServedModelTest : public NetScreenTest {
protected:
    // Keys typed on the grid, as a user would type a value and Enter, then every row deleted.
    template <class View>
    static void TypeAndDelete(View& view, CMyFlexGrid& grid, int row) {
        grid.SetFocus();
        grid.SetCurRow(row);
        grid.SetCurCol(1);
        app_test::Pump();
        QTest::keyClicks(&grid, QStringLiteral("351.2"));
        // Enter goes to whichever widget has the focus, since typing may or may not have opened a
        // cell editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        app_test::Pump();
        SelectRows(grid, 1, row);
        // The results of the commands are not checked: a command may be refused here, as long as
        // it stores nothing.
        view.OnCmdMsg(cmd::kCopy);
        view.OnCmdMsg(cmd::kPaste);
        view.OnCmdMsg(cmd::kGridDelete);
        app_test::Pump();
        EXPECT_EQ(grid.GetCellText(row, 1), "");
    }
    static void SpinEvery(FormView& view, std::span<const SettingItemDesc> rows) {
        for (const SettingItemDesc& row : rows) {
            if (row.kind == ItemKind::EditWithSpin) {
                // The edit is empty and disabled, yet its spin is stepped all the same: the step
                // must not store a value either.
                EXPECT_EQ(view.GetItemText(row.inputId), "") << row.inputId;
                EXPECT_FALSE(view.GetDlgItem(row.inputId)->isEnabled()) << row.inputId;
                view.GetItem<CMySpin>(row.extraId)->Step(CMySpin::kUp);
            }
        }
        app_test::Pump();
    }
};

TEST_F(NetScreensServedModelTest, EveryScreenShowsEmptyAndStoresNothing) {
    const std::vector<std::uint8_t> before = ImageBytes();

    auto* table = Open<CNetFreqTblView>(cmd::kNetFrequencyTable);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->GetDlgItem(CNetFreqTblView::kAutoSettingButton)->isEnabled());
    // The command is checked apart from the button, as it can also be reached without it.
    EXPECT_FALSE(frame_->QueryCommandState(CNetFreqTblView::kAutoSettingCommand).IsEnabled());
    TypeAndDelete(*table, *table->Grid(), 3);

    auto* channel = Open<CNetChEditView>(cmd::kNetChannelEdit);
    ASSERT_NE(channel, nullptr);
    for (const SettingItemDesc& row : CNetChEditView::kItemRows) {
        // Rows with input 0 have no input control to look up.
        if (row.inputId != 0) {
            EXPECT_FALSE(channel->GetDlgItem(row.inputId)->isEnabled()) << row.inputId;
        }
    }
    EXPECT_EQ(channel->GetItemText(CNetChEditView::kReceiveEdit), "");
    // Moving to another channel must not store anything for the channel being left.
    channel->GetItem<CMySpin>(CNetChEditView::kChannelSpin)->Step(CMySpin::kDown);
    app_test::Pump();

    auto* sites = Open<CNetSiteInfoView>(cmd::kNetSiteInformation);
    ASSERT_NE(sites, nullptr);
    TypeAndDelete(*sites, *sites->Grid(), 2);
    // The copy made in TypeAndDelete lives in a singleton, so it outlasts the screen's own
    // commands.
    EXPECT_TRUE(CNetSiteNameCopy::Instance().HasData()) << "copies empty rows";

    auto* counters = Open<CNetCountersView>(cmd::kNetCounters);
    ASSERT_NE(counters, nullptr);
    SpinEvery(*counters, CNetCountersView::kPage0Items);
    SpinEvery(*counters, CNetCountersView::kPage1Items);
    EXPECT_FALSE(counters->GetDlgItem(CNetCountersView::kSearchBox)->isEnabled());

    auto* timers = Open<CNetTimersView>(cmd::kNetTimers);
    ASSERT_NE(timers, nullptr);
    SpinEvery(*timers, CNetTimersView::kItemRows);

    EXPECT_EQ(ImageBytes(), before);
    // Without a frequency table the export text must not contain its section.
    EXPECT_EQ(CExportData::BuildText().find("FREQTABLE"), std::string::npos);
}

}  // namespace
