/*
 * Tests how the signalling screen follows changes made outside its grids, and the static tables
 * that describe its items and columns. List sizes are changed through the partition dialog, which
 * the screen runs from a button and a prepared handler answers. The in-frame test writes to the
 * model directly and then asks for a reload. Grids have one header row, so a list of 20 records
 * gives 21 rows.
 */
#include <QPushButton>

#include <string>

#include "app/AppTestSupport.h"
#include "model/ZoneManage.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/ByteOrder.h"
#include "platform/ControlHost.h"
#include "platform/FormDialog.h"
#include "ui/CommandIds.h"
#include "views/signalling/DFCViewFixture.h"
#include "views/signalling/ListPartitionDlg.h"

// The signalling screen after a list partition change, and the tables printing reads.

namespace {

// Rows of the partition dialog. EditOf turns each into the id of the edit that takes that list's
// count.
constexpr int kUnitRow = 15;
constexpr int kGroupRow = 17;
constexpr int kStatusRow = 19;
constexpr int kNoListText = 10114006;
// A grid shows at most this many rows at once; a shorter list gets a page of its own length, such
// as 5 rows for 5 records.
constexpr int kMaxPageRows = 14;

using DFCViewListsTest = DFCViewFixture;

// The dialog, run from the screen, takes the counts typed into it and OK.
void AnswerPartition(int units, int groups, int statuses) {
    // Only prepares the answer, so it must be called before the button that runs the dialog, once
    // for each run. The counts are captured by value because the handler runs after this function
    // has returned.
    test_objects::Modal().HandleNextDialog([=](QDialog& dialog) {
        auto& partition = dynamic_cast<CListPartitionDlg&>(dialog);
        for (const auto& [row, count] :
             {std::pair{kUnitRow, units}, {kGroupRow, groups}, {kStatusRow, statuses}}) {
            QWidget* edit = partition.GetDlgItem(CListPartitionDlg::EditOf(row));
            partition.SetItemText(CListPartitionDlg::EditOf(row), std::to_string(count));
            // Setting the text from code moves no focus, so the notification is sent by hand to
            // make the dialog take the count.
            partition.SendCommand(edit, ctlnotify::kEditKillFocus);
        }
        partition.GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });
}

TEST_F(DFCViewListsTest, PartitionChangeGivesTheGridsTheirNewRows) {
    AnswerPartition(0, 20, 207);
    Item<QPushButton>(CDFCView::kListPartitionButton)->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(test_objects::Modal().DialogsRun(), 1);

    CMyFlexGrid& units = Grid(CDFCView::kUnitGrid);
    CMyFlexGrid& groups = Grid(CDFCView::kGroupGrid);
    CMyFlexGrid& statuses = Grid(CDFCView::kStatusGrid);
    EXPECT_EQ(groups.GetRowCount(), 21);
    EXPECT_EQ(statuses.GetRowCount(), 208);
    EXPECT_EQ(groups.GetPageRows(), kMaxPageRows);
    EXPECT_EQ(statuses.GetPageRows(), kMaxPageRows);
    // Records in use, then records in the list: a new data set uses 11 groups, and the list now
    // has room for 20.
    EXPECT_EQ(View().GetItemText(CDFCView::kGroupTotal), "11/ 20");
    EXPECT_EQ(View().GetItemText(CDFCView::kStatusTotal), "20/ 207");

    // A list without records: one disabled row saying so.
    EXPECT_EQ(units.GetRowCount(), 2);
    EXPECT_FALSE(units.isEnabled());
    EXPECT_EQ(units.GetCellText(1, CDFCViewRules::kIdColumn), Text(kNoListText));
    EXPECT_EQ(View().GetItemText(CDFCView::kUnitTotal), "0/ 0");
    ShowTab(CDFCView::kUnitPage);
    // Enter on the text row must not open the cell editor, as there is no record behind it to
    // edit.
    GoTo(CDFCView::kUnitGrid, 1, CDFCViewRules::kIdColumn);
    Key(&units, Qt::Key_Return);
    EXPECT_FALSE(Control(CDFCView::kUnitEdit)->isVisible());

    // With records again the grid is enabled again.
    AnswerPartition(5, 20, 207);
    Item<QPushButton>(CDFCView::kListPartitionButton)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(units.GetRowCount(), 6);
    EXPECT_EQ(units.GetPageRows(), 5);
    EXPECT_TRUE(units.isEnabled());
    // The text has gone from the first row, which is an empty record again.
    EXPECT_EQ(units.GetCellText(1, CDFCViewRules::kIdColumn), "");
}

// Activating the screen on the tab of an empty list leaves the focus on the tab control, not on
// the (never shown) List Partition button.
TEST_F(DFCViewListsTest, ActivationOnAnEmptyListFocusesTheTabs) {
    AnswerPartition(0, 20, 207);
    Item<QPushButton>(CDFCView::kListPartitionButton)->click();
    QCoreApplication::processEvents();
    ShowTab(CDFCView::kUnitPage);
    // Moves the focus to the view itself first, so that the check sees where activation puts it.
    View().setFocus();
    QCoreApplication::processEvents();
    View().OnActivateView();
    EXPECT_EQ(Focused(), Control(CDFCView::kTabControl));
}

// The command opens the screen in the main frame; changes made elsewhere reload it.
TEST(DFCViewInFrame, OpenedByItsCommandAndReloadedOnRequest) {
    CMainFrame& frame = app_test::StartFrame();
    CRadioModel::Instance().SetDefaultModelInfo();
    CDataFile::Instance().InitNewData();
    frame.RouteCommand(cmd::kNxdn);
    app_test::Pump();
    CDFCView* view = frame.FindView<CDFCView>();
    ASSERT_NE(view, nullptr);
    CMyFlexGrid& units = *view->Grid(CDFCView::kUnitGrid);
    EXPECT_EQ(units.GetCellText(2, CDFCViewRules::kIdColumn), "");

    // Written to the model past the grid: record 1 is row 2, and the cell changes only once the
    // refresh has been asked for and the events have run.
    std::string id = "321";
    CDFCViewRules::SetUnitIdText(id, 1, CDFCViewRules::kIdColumn);
    CZoneManage::Instance().RefreshDfcView();
    app_test::Pump();
    EXPECT_EQ(units.GetCellText(2, CDFCViewRules::kIdColumn), "321");
    EXPECT_EQ(view->GetItemText(CDFCView::kUnitTotal), "1/ 100");

    // Changes a setting in the block behind the view's back. sendEvent delivers the refresh before
    // it returns, so the control can be read without pumping.
    byteorder::WriteLe16(CMemory::Instance().Sections().SignallingBlock, 2, 4444);
    AppMessageEvent refresh(appmsg::kRefreshView, 0, 0);
    QCoreApplication::sendEvent(view, &refresh);
    EXPECT_EQ(view->GetItemText(1361), "4444");
}

TEST_F(DFCViewListsTest, PrintingReadsTheScreensTables) {
    SettingItemDesc row{};
    ASSERT_TRUE(CDFCView::GetItemDesc(row, 6, 20));
    EXPECT_EQ(row.textNumber, 10113023);
    EXPECT_EQ(row.kind, ItemKind::CheckBox);
    ASSERT_TRUE(CDFCView::GetItemDesc(row, 0, 14));
    EXPECT_EQ(row.inputId, 2097);
    // A page or a row outside the tables gives false, which is how a caller finds the end.
    EXPECT_FALSE(CDFCView::GetItemDesc(row, 11, 0));
    EXPECT_FALSE(CDFCView::GetItemDesc(row, 4, 25));

    GridColumnDesc column{};
    ASSERT_TRUE(CDFCView::GetColumnDesc(column, 3, 1, 2));
    EXPECT_EQ(column.textNumber, 10115002);
    EXPECT_EQ(column.width, 210);
    ASSERT_TRUE(CDFCView::GetColumnDesc(column, 2, 4, 1));
    EXPECT_EQ(column.textNumber, 10034018);
    EXPECT_FALSE(CDFCView::GetColumnDesc(column, 2, 4, 2));

    std::string title;
    CDFCView::GetPairGridRowTitle(title, 7, 5, 6);
    EXPECT_EQ(title, Text(10117011));
    // The title still holds the text of the call before, so this also shows that a row without a
    // title empties the string.
    CDFCView::GetPairGridRowTitle(title, 7, 4, 2);
    EXPECT_EQ(title, "");

    // Every text the screen's tables name has an English text.
    for (int page = 0; page < CDFCView::kPageCount; ++page) {
        for (const SettingItemDesc& item : CDFCView::PageRows(page)) {
            // Text number 0 means that the item has no text to look up.
            if (item.textNumber != 0) {
                EXPECT_NE(Text(item.textNumber), "") << page << " " << item.textNumber;
            }
        }
    }
    for (const int text : CDFCView::TabTexts()) {
        EXPECT_NE(Text(text), "") << text;
    }
}

}  // namespace
