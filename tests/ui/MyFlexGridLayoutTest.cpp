/*
 * Sets up a grid's columns, fonts, row titles and size, then reads back what each cell holds and
 * how it would be drawn. Each case starts on a grid of its own, so nothing carries over between
 * tests. Calls such as SetCellEnabled and GetCellBackColor take no row or column and work on the
 * current cell, so SetCurRow and SetCurCol come before them. LookOf answers for a cell named by
 * row and column and leaves the current cell out of it. Sizes come in two units: the column lists
 * and widget sizes are in pixels, the grid's own column widths and row heights in twips.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QStyle>

#include <string>
#include <vector>

#include "GridTestScreen.h"
#include "support/TestObjects.h"
#include "ui/MyFlexGrid.h"

namespace {

using grid_test::GridTestScreen;
using Column = CMyFlexGrid::ColumnDesc;

// Whichever limit comes first ends the setup: a width of 0, the count, or the grid's last column.
// A count of 0 sets no limit. With widths 40, 0, 60 and a count of 3, only column 0 is set up,
// because the zero is met before the count runs out.
TEST(MyFlexGridLayout, SetupColumnsStopsAtWidthZeroTheCountOrTheLastColumn) {
    struct Case {
        const char* name;
        std::vector<int> widths;
        int count;
        int gridCols;
        int titledCols;
    };
    const Case cases[] = {
        {"width 0 ends the list", {40, 50, 0, 60}, 0, 5, 2},
        {"a count ends it too", {40, 50, 60, 70}, 3, 5, 3},
        {"width 0 before the count", {40, 0, 60}, 3, 5, 1},
        {"no more columns than the grid has", {40, 50, 60, 70, 80, 90}, 0, 4, 4},
        {"the list's end", {40, 50}, 0, 5, 2},
    };
    for (const Case& c : cases) {
        GridTestScreen screen;
        screen.Fill(4, c.gridCols);
        CMyFlexGrid& grid = *screen.grid;
        std::vector<Column> columns;
        // The titles T0, T1 and so on differ from the text Fill wrote, so a column that
        // SetupColumns left alone can be told from one it titled.
        for (std::size_t index = 0; index < c.widths.size(); ++index) {
            columns.push_back({std::string("T").append(std::to_string(index)), c.widths[index],
                               CMSFlexGrid::kAlignRightCenter, CMyFlexGrid::kFontDefault});
        }
        grid.SetupColumns(columns, 0, c.count);
        // Goes over the whole grid, not just the titled columns: past the end of the setup the
        // title row must still hold Fill's text.
        for (int col = 0; col < c.gridCols; ++col) {
            const bool titled = col < c.titledCols;
            EXPECT_EQ(grid.GetCellText(0, col),
                      titled ? std::string("T").append(std::to_string(col)) : GridTestScreen::CellText(0, col))
                << c.name << " col " << col;
            if (titled) {
                EXPECT_EQ(grid.GetColWidth(col), c.widths[static_cast<std::size_t>(col)] * 15)
                    << c.name;
                // The column asks for right alignment, but only its data rows get it; the title
                // row is centred regardless.
                EXPECT_EQ(grid.LookOf(0, col).alignment, Qt::AlignCenter) << c.name;
                EXPECT_EQ(grid.LookOf(1, col).alignment, Qt::AlignRight | Qt::AlignVCenter)
                    << c.name;
            }
        }
        EXPECT_EQ(grid.GetCurRow(), 1) << c.name;
        EXPECT_EQ(grid.GetCurCol(), 1) << c.name;
    }
}

// A column's font kind sets the face and size of its data rows and leaves the title row in Arial.
// SetupColumns also resets fonts set earlier, which is why a cell is made bold before the call.
TEST(MyFlexGridLayout, FontKindsGiveTheirColumnsFacesBelowTheTitleRow) {
    GridTestScreen screen;
    screen.Fill(4, 6);
    CMyFlexGrid& grid = *screen.grid;
    grid.SetCellFontBold(true);  // ResetCellFonts takes it away again
    const std::vector<Column> columns{
        {"No", 30, CMSFlexGrid::kAlignCenterCenter, CMyFlexGrid::kFontDefault},
        {"A", 60, CMSFlexGrid::kAlignLeftCenter, CMyFlexGrid::kFontCourier},
        {"B", 60, CMSFlexGrid::kAlignLeftCenter, CMyFlexGrid::kFontDefault},
        {"C", 60, CMSFlexGrid::kAlignLeftCenter, CMyFlexGrid::kFontSymbol},
        {"D", 60, CMSFlexGrid::kAlignLeftCenter, CMyFlexGrid::kFontGothic},
        {"E", 60, CMSFlexGrid::kAlignLeftCenter, CMyFlexGrid::kFontMincho},
    };
    grid.SetupColumns(columns, 0);

    struct Expected {
        int col;
        QString family;
        double points;
    };
    const QString mincho = QString::fromUtf8("\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D");
    // Without the LCD symbol font installed, kind 2 falls back to Courier at the default size.
    ASSERT_EQ(grid.SymbolFontFace(), QStringLiteral("Courier"));
    // Column 3 asks for the symbol font, yet the same face and size as the Courier column are
    // expected, since the fallback is in force. On a machine where the symbol font is installed,
    // the assertion above stops the test before this table is used.
    const Expected expected[] = {
        {1, "Courier", 8.25},      {2, "Arial", 8.25}, {3, "Courier", 8.25},
        {4, "MS UI Gothic", 8.75}, {5, mincho, 10.5},
    };
    for (const Expected& e : expected) {
        for (int row = 1; row < 4; ++row) {
            const QFont font = grid.LookOf(row, e.col).font;
            EXPECT_EQ(font.family(), e.family) << e.col;
            EXPECT_DOUBLE_EQ(font.pointSizeF(), e.points) << e.col;
        }
        EXPECT_EQ(grid.LookOf(0, e.col).font.family(), QStringLiteral("Arial")) << e.col;
    }
    // GetCellFontBold reads the current cell, so the corner cell has to be made current first.
    grid.SetCurRow(0);
    grid.SetCurCol(0);
    EXPECT_FALSE(grid.GetCellFontBold());
}

// Numbering starts at 1 in the row passed in, so a row gets its distance from that row plus one:
// starting at row 2, row 5 gets 5 - 2 + 1 = 4.
TEST(MyFlexGridLayout, RowNumbersAndRowTitlesGoIntoColumnZero) {
    GridTestScreen screen;
    screen.Fill(6, 3);
    CMyFlexGrid& grid = *screen.grid;

    grid.FillRowNumbers(2);
    EXPECT_EQ(grid.GetCellText(1, 0), "1");  // before firstRow: untouched
    EXPECT_EQ(grid.GetCellText(2, 0), "1");
    EXPECT_EQ(grid.GetCellText(5, 0), "4");
    EXPECT_EQ(grid.LookOf(3, 0).alignment, Qt::AlignCenter);
    EXPECT_EQ(std::make_pair(grid.GetCurRow(), grid.GetCurCol()), std::make_pair(1, 1));

    const std::vector<CMyFlexGrid::RowTitle> titles{{3, "Tx"}, {4, "Rx"}};
    grid.SetRowTitles(titles);
    EXPECT_EQ(grid.GetCellText(3, 0), "Tx");
    EXPECT_EQ(grid.GetCellText(4, 0), "Rx");
    // Unlike FillRowNumbers, which ends at (1, 1) here, SetRowTitles with titles for rows 3 and 4
    // leaves the current cell at row 3. Code that goes on working with the current cell must set
    // it again.
    EXPECT_EQ(std::make_pair(grid.GetCurRow(), grid.GetCurCol()), std::make_pair(3, 1));
}

// Disabling paints a cell only if it has no back colour of its own, while enabling clears the
// colour whoever set it. A caller's own colour therefore survives disabling but not the enabling
// after it.
TEST(MyFlexGridLayout, DisabledCellsTakeTheButtonFaceAndGreyTextOnce) {
    GridTestScreen screen;
    screen.Fill(4, 4);
    CMyFlexGrid& grid = *screen.grid;
    grid.SetCurRow(2);
    grid.SetCurCol(2);

    grid.SetCellEnabled(false);
    EXPECT_EQ(grid.GetCellBackColor(), CMSFlexGrid::SysButtonFace());
    EXPECT_EQ(grid.LookOf(2, 2).fore, CMSFlexGrid::FromColorRef(CMSFlexGrid::SysGrayText()));

    // A cell with a colour of its own keeps it when disabled; enabling takes any colour away.
    grid.SetCurCol(3);
    grid.SetCellBackColor(0x00FFFF);
    grid.SetCellEnabled(false);
    EXPECT_EQ(grid.GetCellBackColor(), 0x00FFFFU);
    grid.SetCellEnabled(true);
    EXPECT_EQ(grid.GetCellBackColor(), 0U);
    grid.SetCurCol(2);
    grid.SetCellEnabled(true);
    EXPECT_EQ(grid.GetCellBackColor(), 0U);
}

// The fit shrinks the grid to whole rows within the room MoveWindow gave it. Room for 11.5 rows
// holds the title row and ten data rows; the half row is dropped. With three data rows the height
// is that of 4 rows and no scroll bar is counted in the width.
TEST(MyFlexGridLayout, FitWindowTakesWholeRowsAndRoomForTheScrollBarOnlyWhenNeeded) {
    GridTestScreen screen;
    screen.Fill(4, 3);
    CMyFlexGrid& grid = *screen.grid;
    const int frame = 2 * grid.frameWidth();
    // Taking three times the width of column 0 relies on Fill giving the three columns equal
    // widths.
    const int columns = grid.TwipsToPixelsX(grid.GetColWidth(0) * 3);
    const int row = grid.TwipsToPixelsY(grid.GetRowHeight(1));
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);

    // Room for ten rows and a half: three data rows all fit.
    grid.MoveWindow(10, 10, 400, frame + row * 11 + row / 2, true);
    grid.UpdatePageRows(0);
    grid.FitWindow();
    EXPECT_EQ(grid.GetPageRows(), 3);
    EXPECT_EQ(grid.width(), columns + frame);
    EXPECT_EQ(grid.height(), frame + 4 * row);

    // Forty rows: ten whole rows fit the room, and the scroll bar needs its width.
    grid.MoveWindow(10, 10, 400, frame + row * 11 + row / 2, true);
    // The first fit shrank the grid to four rows, so the room had to be given back by MoveWindow
    // and is measured afresh here.
    grid.UpdatePageRows(0);
    // No FitWindow follows: changing the row count is enough to fit the grid again.
    grid.SetRowCount(41);
    EXPECT_EQ(grid.GetPageRows(), 10);
    EXPECT_EQ(grid.width(), columns + frame + scrollBar);
    EXPECT_EQ(grid.height(), frame + 11 * row);
    EXPECT_EQ(grid.pos(), QPoint(10, 10));
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
}

TEST(MyFlexGridLayout, AFilledGridLooksLikeATable) {
    GridTestScreen screen;
    CMyFlexGrid& grid = *screen.grid;
    grid.MoveWindow(10, 10, 620, 420, true);
    grid.SetRowCount(251);
    grid.SetColCount(11);
    std::vector<Column> columns{{"No.", 36, CMSFlexGrid::kAlignCenterCenter, 1}};
    for (int col = 1; col < 11; ++col) {
        columns.push_back({"Column " + std::to_string(col), 52, CMSFlexGrid::kAlignRightCenter,
                           col == 3 ? CMyFlexGrid::kFontCourier : CMyFlexGrid::kFontDefault});
    }
    grid.SetupColumns(columns, 0);
    grid.FillRowNumbers(1);
    for (int row = 1; row < 251; ++row) {
        for (int col = 1; col < 11; ++col) {
            grid.SetCellText(row, col, std::to_string(row * 100 + col));
        }
    }
    grid.SetCurRow(8);
    grid.SetCurCol(4);
    grid.SetCellEnabled(false);
    grid.SetCurRow(3);
    grid.SetCurCol(2);
    grid.SetRowSelectMode(true);
    // With row 3 current, this stretches the selection over rows 3 to 5. Row 4 below is sampled as
    // a selected row and row 7 as one outside.
    grid.SetSelEndRow(5);
    // The column widths changed after the last fit; the next paint fits the grid to them.
    QCoreApplication::processEvents();
    // A second round handles events that the paint in the first one may have queued, before the
    // width is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.width(),
              2 * grid.frameWidth() + 36 + 10 * 52 +
                  grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid));
    screen.resize(grid.width() + 40, grid.height() + 40);
    QCoreApplication::processEvents();

    const QImage shot = grid.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(test_objects::TemporaryFolder()).filePath("grid_filled.png")));
    EXPECT_EQ(shot.size(), grid.size() * grid.devicePixelRatioF());
    // Title row, highlighted rows and the disabled cell are drawn in their own colours.
    const QPalette& colours = grid.palette();
    // The colours are sampled two or three pixels inside a cell's top left corner, clear of its
    // edge and of the centred or right-aligned text.
    EXPECT_EQ(shot.pixelColor(grid.CellRectInGrid(0, 5).topLeft() + QPoint(3, 3)),
              colours.color(QPalette::Button));
    EXPECT_EQ(shot.pixelColor(grid.CellRectInGrid(4, 6).topLeft() + QPoint(2, 2)),
              colours.color(QPalette::Highlight));
    EXPECT_EQ(shot.pixelColor(grid.CellRectInGrid(7, 6).topLeft() + QPoint(2, 2)),
              CMSFlexGrid::FromColorRef(grid.GetBackColor()));
    EXPECT_EQ(shot.pixelColor(grid.CellRectInGrid(8, 4).topLeft() + QPoint(2, 2)),
              CMSFlexGrid::FromColorRef(CMSFlexGrid::SysButtonFace()));
}

}  // namespace
