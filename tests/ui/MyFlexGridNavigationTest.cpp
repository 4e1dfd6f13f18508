/*
 * Moves the current cell and the visible rows by direct calls, keys, clicks and the wheel, and
 * checks where both end up. The current cell and the top row are separate state: paging changes
 * both, a key brings the cell it reaches into view, and a plain write of the current cell scrolls
 * nothing. What the grid reports to its parent collects in the screen's notices and events, so
 * tests that read them clear the logs after their setup. Row 0 and column 0 hold titles, so data
 * cells start at (1, 1).
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <string>
#include <utility>
#include <vector>

#include "GridTestScreen.h"
#include "ui/MyFlexGrid.h"

namespace {

using grid_test::GridTestScreen;
using Cell = std::pair<int, int>;
using Notices = std::vector<std::pair<std::intptr_t, std::intptr_t>>;

// Row first, then column, the order of every Cell in the tables below.
Cell Current(const CMyFlexGrid& grid) {
    return {grid.GetCurRow(), grid.GetCurCol()};
}

// Writes the current cell as a program would, without a key event, so it does not bring the cell
// into view.
void MoveTo(CMyFlexGrid& grid, Cell cell) {
    grid.SetCurRow(cell.first);
    grid.SetCurCol(cell.second);
}

// Builds the event by hand because the tests need to set the auto-repeat flag themselves.
// sendEvent delivers it straight to the target before returning, so results can be checked at once
// and the event may live on the stack.
void SendKey(QWidget& target, QEvent::Type type, int key, bool autoRepeat) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&target, &event);
}

// With rows 3 and 6 and column 2 hidden, rows 1, 2, 4, 5 and columns 1, 3, 4 remain. Right from
// (2, 4) runs out of columns and goes to the first data column of the next visible row, (4, 1).
// Down from (5, 4) fails because only hidden row 6 lies below, and Up from (1, 1) fails because
// the title row is not a target. Home is not an arrow key, so it moves nothing.
TEST(MyFlexGridNavigation, MovesToVisibleCellsOnlyPassingOverHiddenOnes) {
    GridTestScreen screen;
    screen.Fill(7, 5);  // rows 1-6, columns 1-4
    CMyFlexGrid& grid = *screen.grid;
    grid.SetRowHeight(3, 0);
    grid.SetColWidth(2, 0);
    grid.SetRowHeight(6, 0);
    struct Case {
        Cell from;
        int key;
        bool moved;
        // Equal to from in the cases that do not move: a failed move must leave the current cell
        // alone.
        Cell to;
    };
    const Case cases[] = {
        {{2, 1}, Qt::Key_Down, true, {4, 1}},   {{4, 1}, Qt::Key_Up, true, {2, 1}},
        {{2, 1}, Qt::Key_Right, true, {2, 3}},  {{2, 3}, Qt::Key_Left, true, {2, 1}},
        {{2, 4}, Qt::Key_Right, true, {4, 1}},  {{4, 1}, Qt::Key_Left, true, {2, 4}},
        {{1, 1}, Qt::Key_Up, false, {1, 1}},    {{5, 4}, Qt::Key_Down, false, {5, 4}},
        {{5, 4}, Qt::Key_Right, false, {5, 4}}, {{1, 1}, Qt::Key_Left, false, {1, 1}},
        {{2, 1}, Qt::Key_Home, false, {2, 1}},
    };
    for (const Case& c : cases) {
        MoveTo(grid, c.from);
        EXPECT_EQ(grid.MoveToVisibleCell(c.key), c.moved) << c.from.first << "," << c.key;
        EXPECT_EQ(Current(grid), c.to) << c.from.first << "," << c.from.second << " " << c.key;
    }
}

// The step counts cells along the row and carries on in the next one: in a 4 by 4 grid, two steps
// from (1, 3) go to (2, 1) and then (2, 2). When there is nowhere to go, the cell stays and Enter
// is blocked. The grid has the focus afterwards in either case.
TEST(MyFlexGridNavigation, AdvanceCellGoesOnAlongRowsAndStopsAtTheEnd) {
    struct Case {
        const char* name;
        int rows;
        int cols;
        Cell from;
        int n;
        Cell to;
        bool enterAllowed;
    };
    const Case cases[] = {
        {"next column", 4, 4, {1, 1}, 1, {1, 2}, true},
        {"last column to the next row", 4, 4, {1, 3}, 1, {2, 1}, true},
        {"two on, over the row's end", 4, 4, {1, 3}, 2, {2, 2}, true},
        {"last cell stays", 4, 4, {3, 3}, 1, {3, 3}, false},
        {"only the title column", 4, 1, {2, 0}, 1, {2, 0}, false},
    };
    for (const Case& c : cases) {
        GridTestScreen screen;
        screen.Fill(c.rows, c.cols);
        CMyFlexGrid& grid = *screen.grid;
        MoveTo(grid, c.from);
        grid.AdvanceCell(c.n);
        EXPECT_EQ(Current(grid), c.to) << c.name;
        EXPECT_EQ(grid.IsEnterAllowed(), c.enterAllowed) << c.name;
        EXPECT_TRUE(grid.hasFocus()) << c.name;
    }
}

// On the last cell the first Enter reaches the key handler and further ones are held back until
// the key is really let go. A release marked as auto-repeat does not count as letting go;
// otherwise a held key would unblock itself between repeats.
TEST(MyFlexGridNavigation, HoldingEnterOnTheLastCellReachesTheScreenOnce) {
    GridTestScreen screen;
    screen.Fill(4, 4);
    CMyFlexGrid& grid = *screen.grid;
    int entersSeen = 0;
    grid.SetKeyHandler([&](QKeyEvent& key) {
        if (key.type() == QEvent::KeyPress && key.key() == Qt::Key_Return) {
            ++entersSeen;
        }
        // Returning false leaves the key to the grid, so its own handling of Enter still runs.
        return false;
    });
    MoveTo(grid, {3, 3});

    SendKey(grid, QEvent::KeyPress, Qt::Key_Return, false);
    SendKey(grid, QEvent::KeyPress, Qt::Key_Return, true);
    SendKey(grid, QEvent::KeyRelease, Qt::Key_Return, true);  // between repeats, on X11
    SendKey(grid, QEvent::KeyPress, Qt::Key_Return, true);
    EXPECT_EQ(entersSeen, 1);
    EXPECT_FALSE(grid.IsEnterAllowed());

    SendKey(grid, QEvent::KeyRelease, Qt::Key_Return, false);
    // The real release lifts the block. The two presses at (2, 2) then both reach the handler and
    // bring the count from 1 to 3.
    EXPECT_TRUE(grid.IsEnterAllowed());
    MoveTo(grid, {2, 2});
    SendKey(grid, QEvent::KeyPress, Qt::Key_Return, false);
    SendKey(grid, QEvent::KeyPress, Qt::Key_Return, true);
    EXPECT_EQ(entersSeen, 3);  // away from the last cell Enter repeats
}

// A page moves the top row and the current row by the same ten rows, so the cell keeps its place
// in the window: top 1 and row 3 become 11 and 13. With 30 data rows the top row cannot pass 30 -
// 10 + 1 = 21; a Page Down there goes to the last row instead. Paging also ends row selection
// mode.
TEST(MyFlexGridNavigation, PageKeysPageTheGridAndTellTheParent) {
    GridTestScreen screen;
    screen.Fill(31, 3);  // rows 1-30
    screen.ShowRows(10);
    CMyFlexGrid& grid = *screen.grid;
    // Every row number below is worked out from a page of ten.
    ASSERT_EQ(grid.GetPageRows(), 10);
    grid.SetRowSelectMode(true);
    MoveTo(grid, {3, 1});
    screen.ClearLogs();

    screen.Key(Qt::Key_PageDown);
    EXPECT_EQ(grid.GetTopRow(), 11);
    EXPECT_EQ(grid.GetCurRow(), 13);
    EXPECT_EQ(grid.GetRowSelectMode(), 0);
    EXPECT_EQ(screen.notices, (Notices{{2, CMyFlexGrid::kVkPageDown}}));

    // Near the end the grid stops at its limit and the last row becomes current.
    screen.Key(Qt::Key_PageDown);
    EXPECT_EQ(grid.GetTopRow(), 21);
    screen.Key(Qt::Key_PageDown);
    EXPECT_EQ(grid.GetTopRow(), 21);
    EXPECT_EQ(grid.GetCurRow(), 30);

    screen.ClearLogs();
    screen.Key(Qt::Key_PageUp);
    EXPECT_EQ(grid.GetTopRow(), 11);
    EXPECT_EQ(grid.GetCurRow(), 20);
    EXPECT_EQ(screen.notices, (Notices{{2, CMyFlexGrid::kVkPageUp}}));
    // The first of these two goes to top row 1 with row 10 current. The second cannot scroll
    // further and makes row 1 current.
    screen.Key(Qt::Key_PageUp);
    screen.Key(Qt::Key_PageUp);
    EXPECT_EQ(grid.GetTopRow(), 1);
    EXPECT_EQ(grid.GetCurRow(), 1);
}

// A screen that moves the current cell itself on a move key (Home and End to the first and last
// row, as the list screens do) finds it in view once the key is handled; a current cell the
// program writes without a key leaves the rows the user scrolled to.
TEST(MyFlexGridNavigation, AMoveKeyShowsTheCellItReachesAndAWrittenCellScrollsNothing) {
    // The handler only writes the current row and returns true, without scrolling. Bringing that
    // row into view is left to the grid, once the handler has returned.
    GridTestScreen screen;
    screen.Fill(101, 3);  // rows 1-100
    screen.ShowRows(14);
    CMyFlexGrid& grid = *screen.grid;
    grid.SetKeyHandler([&grid](QKeyEvent& key) {
        if (key.type() != QEvent::KeyPress) {
            return false;
        }
        if (key.key() == Qt::Key_End) {
            grid.SetCurRow(grid.GetRowCount() - 1);
            return true;
        }
        if (key.key() == Qt::Key_Home) {
            grid.SetCurRow(1);
            return true;
        }
        return false;
    });

    screen.Key(Qt::Key_End);
    EXPECT_EQ(grid.GetCurRow(), 100);
    EXPECT_TRUE(grid.IsRowVisible(100));
    MoveTo(grid, {99, 1});
    screen.Key(Qt::Key_Home);
    EXPECT_EQ(grid.GetCurRow(), 1);
    EXPECT_TRUE(grid.IsRowVisible(1));

    grid.SetTopRow(50);
    // Writes each data row in turn, then both ends of the list, most of them far outside the
    // window that starts at row 50. Events are processed before each check so that a scroll put
    // off until later would show too.
    for (int row = 1; row <= 100; ++row) {
        grid.SetCurRow(row);
    }
    grid.SetCurRow(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.GetTopRow(), 50);
    grid.SetCurRow(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.GetTopRow(), 50);
}

// Hidden rows do not count towards a page. With rows 29 and 30 hidden, the last visible row is 28
// and the highest top row is 28 - 10 + 1 = 19, which is where a request for row 30 ends up.
// PageDown from there cannot scroll, so it makes row 28 current.
TEST(MyFlexGridNavigation, PageDownPassesOverHiddenRowsAtTheEnd) {
    GridTestScreen screen;
    screen.Fill(31, 3);
    screen.ShowRows(10);
    CMyFlexGrid& grid = *screen.grid;
    grid.SetRowHeight(29, 0);
    grid.SetRowHeight(30, 0);
    grid.UpdatePageRows(10);
    grid.SetTopRow(30);
    ASSERT_EQ(grid.GetTopRow(), 19);  // rows 19 to 28 fill the window
    MoveTo(grid, {25, 1});
    grid.PageDown();
    EXPECT_EQ(grid.GetTopRow(), 19);
    EXPECT_EQ(grid.GetCurRow(), 28);
}

// The grid has data rows 1 to 4 and data columns 1 to 3. Right in column 3 goes to column 1 of the
// next row, and Left from there comes back.
TEST(MyFlexGridNavigation, ArrowsWrapToTheNeighbouringRow) {
    GridTestScreen screen;
    screen.Fill(5, 4);
    CMyFlexGrid& grid = *screen.grid;

    MoveTo(grid, {2, 3});
    screen.Key(Qt::Key_Right);
    EXPECT_EQ(Current(grid), Cell(3, 1));
    screen.Key(Qt::Key_Left);
    EXPECT_EQ(Current(grid), Cell(2, 3));

    // Not past the last cell, not before the first, not with Shift, not when switched off.
    MoveTo(grid, {4, 3});
    screen.Key(Qt::Key_Right);
    EXPECT_EQ(Current(grid), Cell(4, 3));
    MoveTo(grid, {1, 1});
    screen.Key(Qt::Key_Left);
    EXPECT_EQ(Current(grid), Cell(1, 1));
    MoveTo(grid, {2, 3});
    EXPECT_FALSE(grid.WrapArrowKey(Qt::Key_Right, 0, 3));
    // With wrapping off, Right in the last column is left with nowhere to go and the cell stays at
    // (2, 3).
    grid.SetArrowWrap(false);
    screen.Key(Qt::Key_Right);
    EXPECT_EQ(Current(grid), Cell(2, 3));
}

// The grid does not change the selection mode by itself here; the screen's handlers call the two
// update methods. The key handler sets the mode and returns false, so the grid then makes the move
// in the mode just chosen.
TEST(MyFlexGridNavigation, RowSelectionFollowsKeysAndClicksAsTheScreenAsks) {
    GridTestScreen screen;
    screen.Fill(8, 4);
    CMyFlexGrid& grid = *screen.grid;
    // What a screen does: arrows switch the selection mode, a left press asks the grid.
    grid.SetKeyHandler([&](QKeyEvent& key) {
        if (key.type() == QEvent::KeyPress) {
            grid.UpdateRowSelectOnKey(key.key());
        }
        return false;
    });
    QObject::connect(&grid, &CMSFlexGrid::MouseDown, &grid,
                     [&](short button, short shift, int, int) {
                         grid.ReleaseMouseOnDataCell();
                         grid.UpdateRowSelectOnClick(button, shift);
                     });
    MoveTo(grid, {2, 3});

    screen.Key(Qt::Key_Down, Qt::ShiftModifier);
    screen.Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.GetRowSelectMode(), 1);
    EXPECT_EQ(grid.GetCurCol(), 1);
    // Row 2 is where the selection began and row 4 where two Shift+Down presses took it. The
    // current row stays at the start, which is why the plain Down that follows lands on row 3 and
    // not on row 5.
    EXPECT_EQ(grid.GetSelectedRows(), std::make_pair(2, 4));

    screen.Key(Qt::Key_Down);
    EXPECT_EQ(grid.GetRowSelectMode(), 0);
    EXPECT_EQ(grid.GetSelectedRows(), std::make_pair(3, 3));

    // A click in the title column selects the whole row; a click on a data cell ends row selection
    // and makes that cell current.
    screen.Click(5, 0);
    EXPECT_EQ(grid.GetRowSelectMode(), 1);
    EXPECT_EQ(grid.GetSelectedRows(), std::make_pair(5, 5));
    screen.Click(6, 2);
    EXPECT_EQ(grid.GetRowSelectMode(), 0);
    EXPECT_EQ(Current(grid), Cell(6, 2));
}

// Losing the focus is reported as (0, 0) and gaining it as (1, 0). The notices are posted, not
// sent, so each change needs a round of event processing before it shows up in the log.
TEST(MyFlexGridNavigation, FocusChangesArePostedToTheParent) {
    GridTestScreen screen;
    screen.Fill(4, 4);
    auto* other = new QLineEdit(&screen);
    other->show();

    other->setFocus();
    QCoreApplication::processEvents();
    screen.grid->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.notices, (Notices{{0, 0}, {1, 0}}));
}

// One wheel notch is a delta of 120 and scrolls three rows: two notches down take the top row from
// 1 to 1 + 6 = 7. With Ctrl a notch scrolls a page of ten, to row 11. Scrolling up at the top
// stays at row 1.
TEST(MyFlexGridNavigation, WheelScrollsThreeRowsUnlessEveryRowFits) {
    struct Case {
        int rows;
        int delta;
        Qt::KeyboardModifiers modifiers;
        int topRow;
    };
    const Case cases[] = {
        {31, -120, Qt::NoModifier, 4},       {31, -240, Qt::NoModifier, 7},
        {31, -120, Qt::ControlModifier, 11}, {31, 120, Qt::NoModifier, 1},
        {6, -120, Qt::NoModifier, 1},  // five data rows all fit: the wheel does nothing
    };
    for (const Case& c : cases) {
        GridTestScreen screen;
        screen.Fill(c.rows, 3);
        screen.ShowRows(10);
        CMyFlexGrid& grid = *screen.grid;
        const QPoint centre = grid.viewport()->rect().center();
        QWheelEvent wheel(centre, grid.viewport()->mapToGlobal(centre), QPoint(),
                          QPoint(0, c.delta), Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
        // Goes to the viewport, since that is the widget of a scroll area that receives wheel
        // events.
        QApplication::sendEvent(grid.viewport(), &wheel);
        EXPECT_EQ(grid.GetTopRow(), c.topRow) << c.rows << " " << c.delta;
    }
}

// From (1, 1) the search refuses column 2, passes hidden column 3 and the disabled (1, 4), then in
// row 2 the disabled (2, 1), column 2 and column 3 again, and stops at (2, 4). Without a predicate
// no visible, enabled cell is refused, so (1, 2) is next. If no cell is accepted, the current cell
// stays where it was.
TEST(MyFlexGridNavigation, NextEditableCellSkipsHiddenDisabledAndRefusedCells) {
    GridTestScreen screen;
    screen.Fill(5, 5);
    CMyFlexGrid& grid = *screen.grid;
    grid.SetColWidth(3, 0);
    MoveTo(grid, {1, 4});
    grid.SetCellEnabled(false);
    MoveTo(grid, {2, 1});
    grid.SetCellEnabled(false);
    const CMyFlexGrid::CellPredicate notColumnTwo = [](CMyFlexGrid&, int, int col) {
        return col != 2;
    };

    MoveTo(grid, {1, 1});
    EXPECT_TRUE(grid.MoveToNextEditableCell(notColumnTwo, true));
    EXPECT_EQ(Current(grid), Cell(2, 4));
    MoveTo(grid, {1, 1});
    EXPECT_TRUE(grid.MoveToNextEditableCell(nullptr, false));
    EXPECT_EQ(Current(grid), Cell(1, 2));

    const CMyFlexGrid::CellPredicate none = [](CMyFlexGrid&, int, int) { return false; };
    MoveTo(grid, {3, 2});
    EXPECT_FALSE(grid.MoveToNextEditableCell(none, true));
    EXPECT_EQ(Current(grid), Cell(3, 2));
}

// When the grid takes the focus on a scroll, the screen gets no Scroll event; when it leaves the
// focus alone, the screen gets one. Each case starts with the focus in the line edit, either as
// the editor over a cell or as an ordinary control, so a change of focus can be seen.
TEST(MyFlexGridNavigation, ScrollNoticeTakesTheFocusByAutoFocusMode) {
    struct Case {
        int mode;
        bool editing;
        bool gridFocused;
        int scrollNoticesToScreen;
    };
    const Case cases[] = {
        {CMyFlexGrid::kAutoFocusNever, true, false, 1},
        {CMyFlexGrid::kAutoFocusWhileEditing, false, false, 1},
        {CMyFlexGrid::kAutoFocusWhileEditing, true, true, 0},
        {CMyFlexGrid::kAutoFocusAlways, false, true, 0},
    };
    for (const Case& c : cases) {
        GridTestScreen screen;
        screen.Fill(31, 3);
        screen.ShowRows(10);
        CMyFlexGrid& grid = *screen.grid;
        auto* edit = new QLineEdit(&screen);
        grid.SetAutoFocusMode(c.mode);
        grid.SetAutoFocusMode(-1);  // ignored
        if (c.editing) {
            grid.EditCell(edit, "x", true);
        } else {
            edit->show();
            edit->setFocus();
        }
        QCoreApplication::processEvents();
        // Drops what opening the edit and sizing the grid logged, so that only the scroll made
        // next is counted.
        screen.ClearLogs();
        grid.SetTopRow(5);
        EXPECT_EQ(grid.hasFocus(), c.gridFocused) << c.mode << c.editing;
        EXPECT_EQ(std::count(screen.events.begin(), screen.events.end(), "Scroll"),
                  c.scrollNoticesToScreen)
            << c.mode << c.editing;
    }
}

}  // namespace
