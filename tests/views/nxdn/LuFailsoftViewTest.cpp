/*
 * Checks the failsoft number list through its grid, from typing and spinning to copying, pasting
 * and deleting rows. Keys and commands go to the view, and the results are read back from the
 * model entries, the count in the zone header and the cell texts. Grid rows count from 1 and
 * entries from 0. The second test is one long sequence in which each count depends on the steps
 * before it.
 */
#include "rules/nxdn/LuFsChCopy.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "views/nxdn/LuFailsoftView.h"
#include "views/nxdn/LuScreenFixture.h"

namespace {

using namespace lu_test;

// Holds the number of filled entries, or 0xFF instead of 0 when the list is empty.
constexpr std::size_t kFailsoftCountByte = 5;
constexpr int kColumn = CLuFailsoftView::kNumberColumn;

class LuFailsoftViewTest : public LuScreenTest {
protected:
    void SetUp() override {
        LuScreenTest::SetUp();
        view_ = Open<CLuFailsoftView>(cmd::kLuFailsoft);
        ASSERT_NE(view_, nullptr);
        // Stored and Header are read for the fixture's zone, so the screen has to show that same
        // zone.
        ASSERT_EQ(view_->CurrentZone(), kLuZone);
    }
    CMyFlexGrid& Grid() const { return *view_->Grid(); }
    // What the rows show, one text per row.
    std::vector<std::string> Rows() const {
        std::vector<std::string> texts;
        for (int row = 1; row <= CLuListView::kListRows; ++row) {
            texts.push_back(Grid().GetCellText(row, kColumn));
        }
        return texts;
    }
    static std::string Stored(int entry) {
        std::string text;
        Lu().GetFailsoftEntryText(kLuZone, entry, L::kListFieldFirst, text);
        return text;
    }
    // The base class must be named here, because this shorter overload hides the inherited one.
    // The same holds for PasteAt.
    void SelectRows(int first, int last) { LuScreenTest::SelectRows(Grid(), first, last); }
    void PasteAt(int row) { LuScreenTest::PasteAt(*view_, Grid(), row, kColumn); }

    CLuFailsoftView* view_ = nullptr;
};

TEST_F(LuFailsoftViewTest, TheServedModelStoresNoNumber) {
    // A vector built from a size alone holds that many empty strings, so this expects every row to
    // be blank.
    EXPECT_EQ(Rows(), std::vector<std::string>(CLuListView::kListRows));
    TypeInCell(Grid(), 1, kColumn, QStringLiteral("5"));
    // The number is refused with a message, and neither the count nor the cell changes.
    EXPECT_EQ(LastShown(), TextOf(10026118));
    EXPECT_EQ(Header()[kFailsoftCountByte], 0xFF);
    EXPECT_EQ(Grid().GetCellText(1, kColumn), "");
}

TEST_F(LuFailsoftViewTest, TypingSpinningCopyPasteAndDeleteOnAFrequencyTable) {
    UseFrequencyTable({3, 7, 500});
    TypeInCell(Grid(), 1, kColumn, QStringLiteral("7"));
    ASSERT_EQ(Stored(0), "7");
    // The spin steps to the next number in use.
    Grid().SetFocus();
    Grid().SetCurRow(3);
    QTest::keyClick(&Grid(), Qt::Key_Return);
    app_test::Pump();
    view_->GetItem<CMySpin>(CLuFailsoftView::kCellSpin)->Step(CMySpin::kUp);
    app_test::Pump();
    // Row 3 was empty, and one step up gives 3, the lowest number in the table.
    EXPECT_EQ(Stored(2), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    app_test::Pump();
    TypeInCell(Grid(), 11, kColumn, QStringLiteral("500"));
    // Entries 0, 2 and 10 are filled, and the gaps between them are not counted.
    ASSERT_EQ(Header()[kFailsoftCountByte], 3);

    SelectRows(1, 3);
    ASSERT_TRUE(view_->OnCmdMsg(cmd::kCopy));
    ASSERT_TRUE(CLuFsChCopy::Instance().HasData());
    PasteAt(10);
    EXPECT_EQ(Stored(9), "7");
    EXPECT_EQ(Stored(10), "");  // row 2 was empty: row 11 is emptied
    EXPECT_EQ(Stored(11), "3");
    PasteAt(47);
    EXPECT_EQ(Stored(46), "7");
    EXPECT_EQ(Stored(47), "");
    // The filled entries are now 0, 2, 9, 11 and 46. The first paste emptied entry 10, and the
    // third buffered row of the paste at 47 added nothing, or the count would be 6.
    EXPECT_EQ(Header()[kFailsoftCountByte], 5);
    EXPECT_EQ(Grid().GetCellText(12, kColumn), "3");
    EXPECT_EQ(Grid().GetCellText(47, kColumn), "7");

    // Rows whose last lies before their first copy nothing, and the buffer keeps its rows.
    EXPECT_EQ(CLuFsChCopy::Instance().Copy(kLuZone, 3, 1), 0);
    EXPECT_EQ(CLuFsChCopy::Instance().FirstRow(), 1);
    EXPECT_EQ(CLuFsChCopy::Instance().LastRow(), 3);

    // Delete needs whole rows selected.
    Grid().SetRowSelectMode(false);
    view_->OnCmdMsg(cmd::kGridDelete);
    // The command had no effect, since the count is unchanged.
    EXPECT_EQ(Header()[kFailsoftCountByte], 5);
    SelectRows(1, CLuListView::kListRows);
    ASSERT_TRUE(view_->OnCmdMsg(cmd::kGridDelete));
    EXPECT_EQ(Header()[kFailsoftCountByte], 0xFF);
    EXPECT_EQ(Rows(), std::vector<std::string>(CLuListView::kListRows));
}

}  // namespace
