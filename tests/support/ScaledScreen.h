#pragma once

#include <QImage>
#include <QPoint>
#include <Qt>

#include <array>
#include <string>
#include <vector>

class QWidget;
class CMyFlexGrid;

// The screen as a laptop scaled to 125 %, 150 %, 175 % or 200 % has it: Qt lays the widgets out in
// logical pixels and draws them on device pixels, a logical pixel being 1.25 to 2 of them, and the
// mouse points at a device pixel. A test of that runs again, whole, in a child process of its own
// test program on the offscreen platform at the scale factor (QT_SCALE_FACTOR), and sends the mouse
// to device pixels of what it sees drawn.
namespace scaled_screen {

inline constexpr std::array kScales{1.25, 1.5, 1.75, 2.0};

// Whether this process runs at the scale; when it does not, runs the test now running again at it
// in a child process, which reports a failure there as this test's.
bool RunsAt(double scale);

// The left button at a device pixel of the window, as the window system reports it: the pixel's
// position in device pixels, turned into Qt's logical ones by Qt itself.
void Press(QWidget& window, QPoint pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void MoveTo(QWidget& window, QPoint pixel, Qt::MouseButtons held = Qt::LeftButton);
void Release(QWidget& window, QPoint pixel);
void Click(QWidget& window, QPoint pixel);
// Two clicks in a row, as quick as a user's double click.
void DoubleClick(QWidget& window, QPoint pixel);

// What the window shows, in device pixels.
QImage Picture(QWidget& window);

// A cell as the user sees it: the run of device pixels between the line before it and its own
// line, across the grid (rows) or along it (columns), in the window's device pixels.
struct DrawnCell {
    int index;  // the grid's row or column
    int first;
    int last;
};

// The data rows drawn in a column of the grid (scanning down the middle of the column), and the
// data columns drawn in a row (scanning along the middle of the row), in their order on the
// screen; cells cut by the grid's edge are left out. `along` is the device pixel column (row) the
// scan ran down (along).
struct DrawnCells {
    std::vector<DrawnCell> cells;
    std::vector<int> lines;  // device pixels drawn in a line's colour between two of the cells
    int along = 0;
};
DrawnCells DrawnRows(CMyFlexGrid& grid, int col);
DrawnCells DrawnCols(CMyFlexGrid& grid, int row);

}  // namespace scaled_screen
