#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GridTestScreen.h"
#include "support/ScaledScreen.h"
#include "ui/MyFlexGrid.h"

// On a screen scaled to 125 %, 150 %, 175 % or 200 % a logical pixel is more than one device
// pixel, and a cell's edges fall between device pixels. What the user sees decides where a click
// goes: every device pixel drawn inside a cell, up to the ones that touch its lines, acts on that
// cell, and one of a line on one of the two cells it separates. So it is for a click, a double
// click and both ends of a drag, down the rows and along the columns.

namespace {

using grid_test::GridTestScreen;
using scaled_screen::DrawnCells;
using Cell = std::pair<int, int>;

constexpr int kRows = 12;
constexpr int kCols = 6;
// The cells scanned: none of them current or selected before the clicks, so each is drawn alike.
constexpr int kScannedCol = 3;
constexpr int kScannedRow = 5;

// A drawn cell's two outermost device pixels in the direction scanned, and the point of each on
// the screen.
struct Edge {
    const char* which;
    QPoint pixel;
};

std::vector<Edge> EdgesOf(const scaled_screen::DrawnCell& cell, int along, bool rows) {
    auto at = [&](int pixel) { return rows ? QPoint(along, pixel) : QPoint(pixel, along); };
    return {{rows ? "top pixel row" : "left pixel column", at(cell.first)},
            {rows ? "bottom pixel row" : "right pixel column", at(cell.last)}};
}

class GridScaledMouseTest : public testing::TestWithParam<double> {
protected:
    void SetUp() override {
        screen_.Fill(kRows, kCols);
        // Rows and columns of several sizes, so that their edges fall on every fraction of a
        // device pixel.
        for (int row = 1; row < kRows; ++row) {
            screen_.grid->SetRowHeight(row, 240 + 15 * row);
        }
        for (int col = 1; col < kCols; ++col) {
            screen_.grid->SetColWidth(col, 700 + 15 * col);
        }
        screen_.grid->FitWindow();
        QCoreApplication::processEvents();
    }

    Cell Current() const { return {screen_.grid->GetCurRow(), screen_.grid->GetCurCol()}; }

    // The rows drawn down the scanned column, or the columns along the scanned row.
    DrawnCells Drawn(bool rows) {
        return rows ? scaled_screen::DrawnRows(*screen_.grid, kScannedCol)
                    : scaled_screen::DrawnCols(*screen_.grid, kScannedRow);
    }

    // Both directions: the rows drawn down the scanned column, the columns along the scanned row.
    template <class Check>
    void ForEachEdge(const Check& check) {
        for (const bool rows : {true, false}) {
            const DrawnCells drawn = Drawn(rows);
            ASSERT_GE(drawn.cells.size(), 4U) << (rows ? "rows" : "columns") << " drawn";
            for (const auto& cell : drawn.cells) {
                const Cell expected =
                    rows ? Cell{cell.index, kScannedCol} : Cell{kScannedRow, cell.index};
                for (const Edge& edge : EdgesOf(cell, drawn.along, rows)) {
                    SCOPED_TRACE(std::string(edge.which) + " of cell " +
                                 std::to_string(expected.first) + "," +
                                 std::to_string(expected.second));
                    check(edge.pixel, expected);
                }
            }
        }
    }

    GridTestScreen screen_;
};

TEST_P(GridScaledMouseTest, AClickOnACellsOutermostPixelsActsOnThatCell) {
    if (!scaled_screen::RunsAt(GetParam())) {
        return;
    }
    ForEachEdge([this](QPoint pixel, Cell expected) {
        scaled_screen::Click(screen_, pixel);
        EXPECT_EQ(Current(), expected);
        EXPECT_EQ(screen_.grid->GetSelEndRow(), expected.first);
        EXPECT_EQ(screen_.grid->GetSelEndCol(), expected.second);
    });
}

TEST_P(GridScaledMouseTest, AClickOnALineActsOnOneOfTheCellsItSeparates) {
    if (!scaled_screen::RunsAt(GetParam())) {
        return;
    }
    CMyFlexGrid& grid = *screen_.grid;
    for (const bool rows : {true, false}) {
        const DrawnCells drawn = Drawn(rows);
        ASSERT_FALSE(drawn.lines.empty());
        std::size_t next = 1;
        for (const int line : drawn.lines) {
            while (next < drawn.cells.size() && drawn.cells[next].first < line) {
                ++next;
            }
            ASSERT_LT(next, drawn.cells.size());
            const int before = drawn.cells[next - 1].index;
            const int after = drawn.cells[next].index;
            const QPoint pixel = rows ? QPoint(drawn.along, line) : QPoint(line, drawn.along);
            scaled_screen::Click(screen_, pixel);
            const int clicked = rows ? grid.GetCurRow() : grid.GetCurCol();
            EXPECT_TRUE(clicked == before || clicked == after)
                << "line pixel " << line << " between " << before << " and " << after << " took "
                << clicked;
        }
    }
}

// The second click of a double click is a click on the cell too: the screen opens the cell's
// editor on it as on the first, and then hears of the double click.
TEST_P(GridScaledMouseTest, ADoubleClickOnACellsOutermostPixelsActsOnThatCell) {
    if (!scaled_screen::RunsAt(GetParam())) {
        return;
    }
    ForEachEdge([this](QPoint pixel, Cell expected) {
        screen_.ClearLogs();
        scaled_screen::DoubleClick(screen_, pixel);
        EXPECT_EQ(Current(), expected);
        EXPECT_EQ(screen_.grid->GetMouseRow(), expected.first);
        EXPECT_EQ(screen_.grid->GetMouseCol(), expected.second);
        const std::vector<std::string> secondClick{"MouseDown 1", "DblClick", "MouseUp 1"};
        ASSERT_GE(screen_.events.size(), secondClick.size());
        EXPECT_EQ(std::vector<std::string>(screen_.events.end() - 3, screen_.events.end()),
                  secondClick);
    });
}

// A drag from the outermost pixel of one cell to that of another selects from the one to the
// other, both ways.
TEST_P(GridScaledMouseTest, ADragBetweenOutermostPixelsSelectsFromTheOneCellToTheOther) {
    if (!scaled_screen::RunsAt(GetParam())) {
        return;
    }
    CMyFlexGrid& grid = *screen_.grid;
    for (const bool rows : {true, false}) {
        const DrawnCells drawn = Drawn(rows);
        ASSERT_GE(drawn.cells.size(), 4U);
        const auto& upper = drawn.cells[1];
        const auto& lower = drawn.cells[drawn.cells.size() - 2];
        auto point = [&](int pixel) {
            return rows ? QPoint(drawn.along, pixel) : QPoint(pixel, drawn.along);
        };
        auto selected = [&] {
            return rows ? std::pair{grid.GetCurRow(), grid.GetSelEndRow()}
                        : std::pair{grid.GetCurCol(), grid.GetSelEndCol()};
        };
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(std::string(rows ? "rows" : "columns") + (forward ? " down" : " up"));
            const QPoint from = point(forward ? upper.first : lower.last);
            const QPoint to = point(forward ? lower.last : upper.first);
            scaled_screen::Press(screen_, from);
            scaled_screen::MoveTo(screen_, (from + to) / 2);
            scaled_screen::MoveTo(screen_, to);
            scaled_screen::Release(screen_, to);
            const std::pair expected =
                forward ? std::pair{upper.index, lower.index} : std::pair{lower.index, upper.index};
            EXPECT_EQ(selected(), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, GridScaledMouseTest, testing::ValuesIn(scaled_screen::kScales),
                         [](const testing::TestParamInfo<double>& scale) {
                             return "Scale" + std::to_string(static_cast<int>(scale.param * 100));
                         });

}  // namespace
