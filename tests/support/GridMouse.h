#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include "ui/MyFlexGrid.h"

// The mouse over a grid as the user has it: each press, move and release goes to whatever is
// drawn at the point, the strip of row numbers, the column titles or the cells.
namespace grid_mouse {

// The widget of the grid drawn at the cell's centre, and that point in its coordinates.
inline QWidget* TargetOfCell(CMyFlexGrid& grid, int row, int column, QPoint& at) {
    const QPoint inGrid = grid.CellRectInGrid(row, column).center();
    QWidget* target = grid.childAt(inGrid);
    target = target == nullptr ? &grid : target;
    at = target->mapFrom(&grid, inGrid);
    return target;
}

inline void ClickCell(CMyFlexGrid& grid, int row, int column) {
    QPoint at;
    QWidget* target = TargetOfCell(grid, row, column, at);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// The left button pressed on the first row's number, moved down over the numbers of the rows
// below and released on the last's: the press, the moves and the release all go to the strip of
// row numbers pressed, as the mouse's do.
inline void DragDownRowNumbers(CMyFlexGrid& grid, int first, int last) {
    QPoint at;
    QWidget* strip = TargetOfCell(grid, first, 0, at);
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, at);
    for (int row = first + 1; row <= last; ++row) {
        QTest::mouseMove(strip, strip->mapFrom(&grid, grid.CellRectInGrid(row, 0).center()));
    }
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier,
                        strip->mapFrom(&grid, grid.CellRectInGrid(last, 0).center()));
    QCoreApplication::processEvents();
}

}  // namespace grid_mouse
