#include "support/ScaledScreen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <set>

#include "support/ChildTestRun.h"
#include "ui/MyFlexGrid.h"

namespace scaled_screen {

namespace {

constexpr char kScaleVariable[] = "QT_SCALE_FACTOR";
// Set in the child, which must not run the test again when the scale did not take.
constexpr char kChildVariable[] = "ZTR5K_TEST_SCALED";
constexpr double kScaleTolerance = 1e-6;
// Apart enough that two clicks never make a double click, and close enough that two do.
constexpr int kBetweenClicksMs = 2'000;
constexpr int kWithinDoubleClickMs = 50;
// A line across a cell's run of pixels is drawn on nearly all of them; text never is.
constexpr double kLineShare = 0.9;
// Keeps the scan off the lines that run along it.
constexpr int kOffLinePixels = 2;

double ScaleOf(QWidget& window) {
    return window.window()->windowHandle()->devicePixelRatio();
}

void Send(QWidget& window, QPoint pixel, Qt::MouseButtons state, Qt::MouseButton button,
          QEvent::Type type, Qt::KeyboardModifiers modifiers, int afterMs) {
    QWindow* handle = window.window()->windowHandle();
    // The window system's event names the device pixel; Qt divides it by the scale.
    const QPointF local = QPointF(pixel) / ScaleOf(window);
    QTest::lastMouseTimestamp += afterMs;
    qt_handleMouseEvent(handle, local, handle->mapToGlobal(local), state, button, type, modifiers,
                        QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
}

// The device pixels of a span of logical pixels [from, to), less a margin each side.
std::pair<int, int> DeviceSpan(int from, int to, double scale) {
    return {static_cast<int>(std::ceil(from * scale)) + kOffLinePixels,
            static_cast<int>(std::floor(to * scale)) - 1 - kOffLinePixels};
}

enum class Scan { kDown, kAcross };

// Scans the picture down the data cell's column (across its row), and answers the runs of pixels
// between the lines, named by the cell of the grid at their middle.
DrawnCells ScanCells(CMyFlexGrid& grid, Scan scan, int dataRow, int dataCol) {
    QWidget& window = *grid.window();
    const QImage picture = Picture(window);
    const double scale = ScaleOf(window);
    const bool down = scan == Scan::kDown;
    // The band scanned: the middle of the column (row), off its lines.
    const QRect cell =
        grid.CellRectInGrid(dataRow, dataCol).translated(grid.mapTo(&window, QPoint(0, 0)));
    const std::pair<int, int> band = down ? DeviceSpan(cell.left(), cell.right() + 1, scale)
                                          : DeviceSpan(cell.top(), cell.bottom() + 1, scale);
    const QRect client(grid.mapTo(&window, grid.contentsRect().topLeft()),
                       grid.contentsRect().size());
    const QRect view(grid.viewport()->mapTo(&window, QPoint(0, 0)), grid.viewport()->size());
    // The whole of the grid's client area down (across) the band, in the device pixels that
    // painting fills for it.
    auto wholeSpan = [scale](int start, int end) {
        return std::pair{static_cast<int>(std::lround(start * scale)),
                         static_cast<int>(std::lround(end * scale)) - 1};
    };
    const auto [from, to] = down ? wholeSpan(client.top(), view.bottom() + 1)
                                 : wholeSpan(client.left(), view.right() + 1);
    const std::set<QRgb> lineColours{grid.LookOf(dataRow, dataCol).line.rgb(),
                                     grid.LookOf(0, 0).line.rgb()};
    auto pixel = [&](int along, int across) {
        return down ? picture.pixel(across, along) : picture.pixel(along, across);
    };
    auto isLine = [&](int along) {
        int drawn = 0;
        for (int across = band.first; across <= band.second; ++across) {
            drawn += lineColours.count(pixel(along, across) | 0xFF000000u) != 0 ? 1 : 0;
        }
        return drawn >= kLineShare * (band.second - band.first + 1);
    };
    // The cell at a device pixel's middle, -1 in the title cells.
    auto cellAt = [&](int along) {
        const double logical = (along + 0.5) / scale;
        if (down) {
            const int inView = static_cast<int>(std::floor(logical)) - view.top();
            return inView < 0 ? -1 : grid.rowAt(inView);
        }
        const int inView = static_cast<int>(std::floor(logical)) - view.left();
        return inView < 0 ? -1 : grid.columnAt(inView);
    };

    DrawnCells drawn;
    drawn.along = (band.first + band.second) / 2;
    std::vector<int> linesSoFar;
    int runStart = -1;
    for (int along = from; along <= to + 1; ++along) {
        const bool line = along > to || isLine(along);
        if (!line && runStart < 0) {
            runStart = along;
        }
        if (line && runStart >= 0) {
            const int index = cellAt((runStart + along - 1) / 2);
            // A run cut by the grid's edge, or one of the title cells, is none of the data cells.
            if (along <= to && runStart > from && index >= 0) {
                if (!drawn.cells.empty()) {
                    drawn.lines.insert(drawn.lines.end(), linesSoFar.begin(), linesSoFar.end());
                }
                drawn.cells.push_back({index, runStart, along - 1});
            }
            linesSoFar.clear();
            runStart = -1;
        }
        if (line && along <= to) {
            linesSoFar.push_back(along);
        }
    }
    return drawn;
}

}  // namespace

bool RunsAt(double scale) {
    const double running = QGuiApplication::primaryScreen()->devicePixelRatio();
    if (std::abs(running - scale) < kScaleTolerance) {
        return true;
    }
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        ADD_FAILURE() << "the child runs at " << running << " instead of " << scale;
        return false;
    }
    QProcessEnvironment environment = child_test_run::ChildEnvironment();
    environment.insert(QString::fromLatin1(kScaleVariable), QString::number(scale));
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    const std::string failure = child_test_run::RunCurrentTest(
        environment, "at the scale factor " + QString::number(scale).toStdString());
    if (!failure.empty()) {
        ADD_FAILURE() << failure;
    }
    return false;
}

void Press(QWidget& window, QPoint pixel, Qt::KeyboardModifiers modifiers) {
    Send(window, pixel, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, modifiers,
         kBetweenClicksMs);
}

void MoveTo(QWidget& window, QPoint pixel, Qt::MouseButtons held) {
    Send(window, pixel, held, Qt::NoButton, QEvent::MouseMove, Qt::NoModifier,
         kWithinDoubleClickMs);
}

void Release(QWidget& window, QPoint pixel) {
    Send(window, pixel, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier,
         kWithinDoubleClickMs);
}

void Click(QWidget& window, QPoint pixel) {
    Press(window, pixel);
    Release(window, pixel);
}

void DoubleClick(QWidget& window, QPoint pixel) {
    Click(window, pixel);
    Send(window, pixel, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
         kWithinDoubleClickMs);
    Release(window, pixel);
}

QImage Picture(QWidget& window) {
    return window.window()->grab().toImage();
}

DrawnCells DrawnRows(CMyFlexGrid& grid, int col) {
    return ScanCells(grid, Scan::kDown, grid.GetTopRow(), col);
}

DrawnCells DrawnCols(CMyFlexGrid& grid, int row) {
    return ScanCells(grid, Scan::kAcross, row, grid.GetLeftCol());
}

}  // namespace scaled_screen
