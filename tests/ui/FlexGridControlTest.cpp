/*
 * Drives a grid through GridTestScreen, which fills it, sends it mouse and key input and logs the
 * events it reports, and checks the resulting cells, geometry, colours and selection. Fill takes
 * row and column counts that include title row 0 and title column 0, so data cells start at (1,
 * 1). Much of the grid's interface works on a current cell, and the selection runs from there to a
 * separate far corner, the selection end. Each test builds its own screen, so no state passes
 * between them.
 */
#include <gtest/gtest.h>

#include <QHeaderView>

#include <string>
#include <utility>
#include <vector>

#include "GridTestScreen.h"
#include "ui/MSFlexGrid.h"

namespace {

using grid_test::GridTestScreen;
using Events = std::vector<std::string>;
using Cell = std::pair<int, int>;

TEST(FlexGridControl, TitleCellsAreRealCellsThatStayPut) {
    GridTestScreen screen;
    screen.Fill(30, 4);
    CMyFlexGrid& grid = *screen.grid;
    const std::string katakana = "\x83\x60\x83\x83\x83\x93\x83\x6c\x83\x8b";  // "channel"
    grid.SetCellText(0, 2, katakana);

    EXPECT_EQ(grid.GetCellText(0, 2), katakana);
    EXPECT_EQ(grid.GetCellText(5, 0), "5");
    EXPECT_TRUE(grid.LookOf(0, 2).fixed);
    EXPECT_TRUE(grid.LookOf(5, 0).fixed);
    EXPECT_FALSE(grid.LookOf(5, 2).fixed);

    // Titles sit left of and above the data cells, and keep their place when the rows scroll.
    const QRect title = grid.CellRectInGrid(0, 2);
    const QRect rowNumber = grid.CellRectInGrid(1, 0);
    // QRect::bottom() and right() name the last pixel inside the rectangle, so a touching
    // neighbour starts one pixel further on.
    EXPECT_EQ(grid.CellRectInGrid(1, 2).top(), title.bottom() + 1);
    EXPECT_EQ(grid.CellRectInGrid(1, 1).left(), rowNumber.right() + 1);
    grid.SetTopRow(10);
    EXPECT_EQ(grid.GetTopRow(), 10);
    EXPECT_EQ(grid.CellRectInGrid(0, 2), title);
    // Row 10 now stands where row 1 stood, right under the title row. Its title cell in column 0
    // has scrolled with it: title columns hold still sideways only.
    EXPECT_EQ(grid.CellRectInGrid(10, 2).top(), title.bottom() + 1);
    EXPECT_EQ(grid.CellRectInGrid(10, 0).top(), title.bottom() + 1);
}

TEST(FlexGridControl, WritingTheCurrentRowDoesNotScrollReadingTheCellTopDoes) {
    GridTestScreen screen;
    screen.Fill(60, 4);
    CMyFlexGrid& grid = *screen.grid;

    // Writing the current row moves the current cell but not the view, so row 50 stays out of
    // sight and the top row is still 1.
    grid.SetCurRow(50);
    EXPECT_EQ(grid.GetCurRow(), 50);
    EXPECT_EQ(grid.GetTopRow(), 1);
    EXPECT_FALSE(grid.IsRowVisible(50));

    // Called for its side effect: asking for the top of the current cell scrolls that cell into
    // view first. Code that only wants the position therefore also moves the grid.
    grid.GetCellTop();
    EXPECT_TRUE(grid.IsRowVisible(50));
    EXPECT_EQ(grid.GetRowPos(50), grid.GetCellTop());
}

TEST(FlexGridControl, TopRowStopsWhereTheLastRowFillsTheWindow) {
    GridTestScreen screen;
    screen.Fill(60, 4);
    screen.ShowRows(10);
    CMyFlexGrid& grid = *screen.grid;

    // Rows run from 0 to 59 and ten are shown, so the last possible top row is 59 - 10 + 1 = 50. A
    // request for 58 is cut back to that, and so is 51, the first value past the limit.
    grid.SetTopRow(58);
    EXPECT_EQ(grid.GetTopRow(), 50);  // rows 50 to 59 fill the ten shown rows
    EXPECT_TRUE(grid.IsRowVisible(59));
    grid.SetTopRow(51);
    EXPECT_EQ(grid.GetTopRow(), 50);
}

TEST(FlexGridControl, WidthsAndHeightsOfZeroHideAndMinusOneMeansAll) {
    GridTestScreen screen;
    screen.Fill(6, 4);
    CMyFlexGrid& grid = *screen.grid;

    grid.SetRowHeight(3, 0);
    grid.SetColWidth(2, 0);
    EXPECT_EQ(grid.GetRowHeight(3), 0);
    EXPECT_EQ(grid.GetColWidth(2), 0);
    EXPECT_FALSE(grid.IsRowVisible(3));
    grid.SetCurRow(3);  // a hidden row may still be made current
    grid.SetCurCol(2);
    EXPECT_EQ(grid.GetCurRow(), 3);
    EXPECT_EQ(grid.GetCurCol(), 2);

    // An index of -1 reaches title column 0 and the hidden column 2 too, so this also brings
    // hidden columns and rows back.
    grid.SetColWidth(-1, 1200);
    grid.SetRowHeight(-1, 300);
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(grid.GetColWidth(col), 1200) << col;
    }
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(grid.GetRowHeight(row), 300) << row;
    }
    // Heights and widths are set and read in twips, while cell rectangles are in pixels, hence the
    // conversion before comparing.
    EXPECT_EQ(grid.CellRectInGrid(1, 1).height(), grid.TwipsToPixelsY(300));
}

TEST(FlexGridControl, CellColoursReadZeroUnlessTheCellHasItsOwn) {
    GridTestScreen screen;
    screen.Fill(4, 4);
    CMyFlexGrid& grid = *screen.grid;
    // A ColorRef holds red in its lowest byte and blue in its third: 0x102030 is red 0x30, green
    // 0x20 and blue 0x10, the reverse of QColor's argument order below.
    const CMSFlexGrid::ColorRef reddish = 0x102030;

    EXPECT_EQ(grid.GetCellBackColor(), 0U);
    grid.SetCellBackColor(reddish);
    EXPECT_EQ(grid.GetCellBackColor(), reddish);
    EXPECT_EQ(grid.LookOf(1, 1).back, QColor(0x30, 0x20, 0x10));
    // Here 0 means "no colour of its own" rather than black: the cell goes back to the grid's back
    // colour.
    grid.SetCellBackColor(0);
    EXPECT_EQ(grid.GetCellBackColor(), 0U);
    EXPECT_EQ(grid.LookOf(1, 1).back, CMSFlexGrid::FromColorRef(grid.GetBackColor()));
}

TEST(FlexGridControl, FillStyleDecidesWhichCellsAWriteReaches) {
    GridTestScreen screen;
    screen.Fill(5, 5);
    CMyFlexGrid& grid = *screen.grid;
    // The current cell (3, 3) and the far corner (2, 1) span rows 2 to 3 and columns 1 to 3. The
    // far corner lies above and to the left, so the fill has to put the corners in order itself.
    grid.SetCurRow(3);
    grid.SetCurCol(3);
    grid.SetSelEndRow(2);
    grid.SetSelEndCol(1);

    // Until the fill style is changed, a write reaches the current cell alone, even with a larger
    // selection.
    grid.SetCurCellText("x");
    EXPECT_EQ(grid.GetCellText(3, 3), "x");
    EXPECT_EQ(grid.GetCellText(2, 2), "2,2");

    grid.SetFillStyle(CMSFlexGrid::kFillRepeat);
    grid.SetCurCellText("y");
    for (int row = 1; row <= 4; ++row) {
        for (int col = 1; col <= 4; ++col) {
            // Six cells must read "y": (2, 1) to (2, 3) and (3, 1) to (3, 3). The other data cells
            // must not.
            const bool inside = row >= 2 && row <= 3 && col >= 1 && col <= 3;
            EXPECT_EQ(grid.GetCellText(row, col) == "y", inside) << row << "," << col;
        }
    }
}

TEST(FlexGridControl, ClickMovesTheCellThenReportsPressReleaseAndClick) {
    GridTestScreen screen;
    screen.Fill(8, 4);
    CMyFlexGrid& grid = *screen.grid;

    screen.Click(4, 2);
    EXPECT_EQ(grid.GetCurRow(), 4);
    EXPECT_EQ(grid.GetCurCol(), 2);
    EXPECT_EQ(grid.GetMouseRow(), 4);
    EXPECT_EQ(grid.GetMouseCol(), 2);
    // The cell moves before the press is reported, so a MouseDown handler already finds the
    // clicked cell current. The number is the button: 1 for left, 2 for right.
    EXPECT_EQ(screen.events,
              (Events{"RowColChange", "SelChange", "MouseDown 1", "MouseUp 1", "Click"}));

    // The right button leaves the current cell alone.
    screen.ClearLogs();
    screen.Click(6, 3, Qt::RightButton);
    EXPECT_EQ(grid.GetCurRow(), 4);
    // The mouse row follows any click, so after a right click it can differ from the current row:
    // 6 against 4 here.
    EXPECT_EQ(grid.GetMouseRow(), 6);
    EXPECT_EQ(screen.events, (Events{"MouseDown 2", "MouseUp 2", "Click"}));

    // A double click as the system delivers it: press, release, double click, release. On a data
    // cell the double click is a press there too; the second release is no click of its own.
    screen.ClearLogs();
    // Cell (4, 2) is still current from the first click, so no RowColChange or SelChange comes
    // before the press this time.
    const auto [target, point] = screen.CellTarget(4, 2);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(screen.events, (Events{"MouseDown 1", "MouseUp 1", "Click", "MouseDown 1", "DblClick",
                                     "MouseUp 1"}));
}

TEST(FlexGridControl, TitleColumnTakesWholeRowsAndShiftMovesOnlyTheFarCorner) {
    GridTestScreen screen;
    screen.Fill(8, 4);
    CMyFlexGrid& grid = *screen.grid;

    // A click in title column 0 makes row 3 current and puts the selection end in the last column,
    // 3, which selects the whole row.
    screen.Click(3, 0);
    EXPECT_EQ(grid.GetCurRow(), 3);
    EXPECT_EQ(grid.GetMouseCol(), 0);
    EXPECT_EQ(grid.GetSelEndRow(), 3);
    EXPECT_EQ(grid.GetSelEndCol(), 3);

    screen.Click(6, 0, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(grid.GetCurRow(), 3);
    EXPECT_EQ(grid.GetSelEndRow(), 6);
    EXPECT_EQ(grid.GetSelectedRows(), std::make_pair(3, 6));

    // The far corner may lie above the current row. The current row stays 3 and the end moves to
    // 2, yet GetSelectedRows still gives the smaller row first: (2, 3).
    screen.Click(2, 2, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(grid.GetCurRow(), 3);
    EXPECT_EQ(grid.GetSelectedRows(), std::make_pair(2, 3));
}

TEST(FlexGridControl, OwnArrowKeysPassOverHiddenRowsAndColumns) {
    GridTestScreen screen;
    screen.Fill(8, 5);
    CMyFlexGrid& grid = *screen.grid;
    grid.SetRowHeight(3, 0);
    grid.SetColWidth(3, 0);
    // With wrapping off, an arrow key at the last column stays where it is.
    grid.SetArrowWrap(false);
    grid.SetCurRow(2);
    grid.SetCurCol(2);

    screen.Key(Qt::Key_Down);
    EXPECT_EQ(grid.GetCurRow(), 4);
    screen.Key(Qt::Key_Right);
    EXPECT_EQ(grid.GetCurCol(), 4);
    screen.Key(Qt::Key_Right);  // the last column: it stays
    EXPECT_EQ(grid.GetCurCol(), 4);
    // With Shift the current row holds at 4 and only the selection end moves, passing over hidden
    // row 3 to row 2.
    screen.Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(grid.GetCurRow(), 4);
    EXPECT_EQ(grid.GetSelEndRow(), 2);
    // From row 4 the three presses go to row 2, then row 1, and the last one stays at 1.
    screen.Key(Qt::Key_Up);
    screen.Key(Qt::Key_Up);
    screen.Key(Qt::Key_Up);  // never into the title row
    EXPECT_EQ(grid.GetCurRow(), 1);
}

// Home and End go to the first and last shown column of the row, with Ctrl to the first and last
// shown cell of the grid, and the cell they reach is in view.
TEST(FlexGridControl, HomeAndEndReachTheShownEndsOfTheRowOrTheGrid) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool hiddenEnds;  // the first and last data rows and columns are hidden
        Cell from;
        Cell to;
    };
    const Case cases[] = {
        {"Home", Qt::Key_Home, Qt::NoModifier, false, {15, 4}, {15, 1}},
        {"End", Qt::Key_End, Qt::NoModifier, false, {15, 2}, {15, 9}},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, false, {15, 4}, {1, 1}},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, false, {15, 2}, {39, 9}},
        {"Home, ends hidden", Qt::Key_Home, Qt::NoModifier, true, {15, 4}, {15, 2}},
        {"End, ends hidden", Qt::Key_End, Qt::NoModifier, true, {15, 2}, {15, 8}},
        {"Ctrl+Home, ends hidden", Qt::Key_Home, Qt::ControlModifier, true, {15, 4}, {2, 2}},
        {"Ctrl+End, ends hidden", Qt::Key_End, Qt::ControlModifier, true, {15, 2}, {38, 8}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GridTestScreen screen;
        screen.Fill(40, 10);  // rows 1-39, columns 1-9
        screen.ShowRows(10);
        CMyFlexGrid& grid = *screen.grid;
        grid.SetArrowWrap(false);
        // Narrower than its columns, so that the last ones scroll too.
        grid.setMaximumWidth(grid.width() / 2);
        grid.resize(grid.width() / 2, grid.height());
        if (test.hiddenEnds) {
            // With rows 1 and 39 and columns 1 and 9 hidden, the shown data cells run from (2, 2)
            // to (38, 8), which are the targets of the two Ctrl cases.
            for (const int index : {1, 39}) {
                grid.SetRowHeight(index, 0);
            }
            for (const int index : {1, 9}) {
                grid.SetColWidth(index, 0);
            }
        }
        grid.SetCurRow(test.from.first);
        grid.SetCurCol(test.from.second);
        // Setting the current row does not scroll, so this brings row 15 into view before the key
        // is pressed.
        grid.GetCellTop();
        screen.Key(test.key, test.modifiers);
        EXPECT_EQ(Cell(grid.GetCurRow(), grid.GetCurCol()), test.to);
        EXPECT_TRUE(grid.IsRowVisible(test.to.first));
        EXPECT_TRUE(grid.IsColVisible(test.to.second));
    }
}

TEST(FlexGridControl, MergedTitleRowPaintsOneCellOverEqualNeighbours) {
    GridTestScreen screen;
    screen.Fill(4, 5);
    CMyFlexGrid& grid = *screen.grid;
    grid.SetFixedRowCount(2);
    // Equal texts in columns 1 to 3 are what joins them; column 4 keeps its own text, so the
    // merged cell ends before it.
    for (const int col : {1, 2, 3}) {
        grid.SetCellText(0, col, "Receive");
    }
    // Merging takes both calls: the mode for the grid, and the mark on row 0. Row 1, the second
    // title row, is not marked.
    grid.SetMergeCells(CMSFlexGrid::kMergeRestrictAll);
    grid.SetMergeRow(0, true);
    QCoreApplication::processEvents();

    // No grid line where the merged cell spans a column boundary; one where it ends.
    const QImage image = grid.grab().toImage();
    const QRect second = grid.CellRectInGrid(0, 2);
    const QRect fourth = grid.CellRectInGrid(0, 4);
    // The last pixel column of column 2 is where a grid line would run if the cells were painted
    // separately. The other point is the last pixel column of column 3, the end of the merged
    // cell.
    const QPoint inside(second.right(), second.center().y() + 3);
    const QPoint boundary(fourth.left() - 1, fourth.center().y() + 3);
    EXPECT_EQ(image.pixelColor(inside), grid.palette().color(QPalette::Button));
    EXPECT_NE(image.pixelColor(boundary), grid.palette().color(QPalette::Button));
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    EXPECT_TRUE(grid.LookOf(1, 2).fixed);
}

}  // namespace
