#include "ui/MSFlexGrid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

// The grid's own keyboard and mouse: moving the current cell, extending the selection and
// telling the screen of its clicks and keys.

namespace {

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// Keeps a position that the scale puts a hair off a whole pixel on that pixel.
constexpr double kPixelTolerance = 1e-6;

// One coordinate of the logical pixel painted on the device pixel the pointer is on, in the
// window: painting fills device pixel p for logical pixel L when L < (p + 0.5) / ratio <= L + 1.
int PaintedPixelInWindow(double inWindow, double ratio) {
    const double device = std::floor(inWindow * ratio + kPixelTolerance);
    const double middle = (device + 0.5) / ratio;
    return static_cast<int>(std::ceil(middle - kPixelTolerance)) - 1;
}

// The pixel of the receiving widget that the user sees under the pointer. Qt rounds the pointer's
// position to the nearest logical pixel; on a screen scaled by a fraction (125 %, 150 %) that is
// as often the neighbour of the one painted there, and a click on a cell's first device pixels
// went to the cell before. The window's position keeps the fraction; the widget's rounded one
// keeps its offset in the window.
QPoint PointedPixel(const QMouseEvent& event, double ratio) {
    const QPointF inWindow = event.scenePosition();
    const QPoint offset = event.position().toPoint() - inWindow.toPoint();
    return offset + QPoint(PaintedPixelInWindow(inWindow.x(), ratio),
                           PaintedPixelInWindow(inWindow.y(), ratio));
}

}  // namespace

// ---- The control's own keyboard.

void CMSFlexGrid::keyPressEvent(QKeyEvent* event) {
    const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    int row = extend ? rowSel_ : row_;
    int col = extend ? colSel_ : col_;
    auto stepRows = [&](int step, int times) {
        for (int count = 0; count < times; ++count) {
            const int next = NextShownRow(row, step);
            if (next < 0) {
                break;
            }
            row = next;
        }
    };
    auto stepCols = [&](int step) {
        const int next = NextShownCol(col, step);
        col = next < 0 ? col : next;
    };
    auto rowsPerPage = [&] { return std::max(1, verticalScrollBar()->pageStep()); };
    switch (event->key()) {
        case Qt::Key_Up:
            stepRows(-1, 1);
            break;
        case Qt::Key_Down:
            stepRows(+1, 1);
            break;
        case Qt::Key_Left:
            stepCols(-1);
            break;
        case Qt::Key_Right:
            stepCols(+1);
            break;
        case Qt::Key_PageUp:
            stepRows(-1, rowsPerPage());
            break;
        case Qt::Key_PageDown:
            stepRows(+1, rowsPerPage());
            break;
        case Qt::Key_Home:
            col = fixedCols_ - 1;
            stepCols(+1);
            if (ctrl) {
                row = fixedRows_ - 1;
                stepRows(+1, 1);
            }
            break;
        case Qt::Key_End:
            col = columnCount();
            stepCols(-1);
            if (ctrl) {
                row = rowCount();
                stepRows(-1, 1);
            }
            break;
        default:
            event->ignore();
            return;
    }
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) {
        event->accept();
        return;
    }
    if (extend) {
        MoveSelEnd(row, col);
    } else {
        MoveCurrent(row, col);
    }
    EnsureRowVisible(row);
    EnsureColVisible(col);
    event->accept();
}

// ---- The control's own mouse.

std::pair<int, int> CMSFlexGrid::HitTest(const QPoint& gridPos) const {
    const QRect client = contentsRect();
    const QRect view = viewport()->geometry();
    auto fixedIndexAt = [](const std::vector<int>& sizes, int offset) {
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            if (offset < sizes[index]) {
                return static_cast<int>(index);
            }
            offset -= sizes[index];
        }
        return -1;
    };
    int row = -1;
    if (gridPos.y() >= client.top() && gridPos.y() < view.top()) {
        row = fixedIndexAt(fixedRowHeights_, gridPos.y() - client.top());
    } else if (gridPos.y() >= view.top() && gridPos.y() <= view.bottom()) {
        row = rowAt(gridPos.y() - view.top());
    }
    int col = -1;
    if (gridPos.x() >= client.left() && gridPos.x() < view.left()) {
        col = fixedIndexAt(fixedColWidths_, gridPos.x() - client.left());
    } else if (gridPos.x() >= view.left() && gridPos.x() <= view.right()) {
        col = columnAt(gridPos.x() - view.left());
    }
    return {row, col};
}

void CMSFlexGrid::TrackMouse(const QPoint& gridPos) {
    std::tie(mouseRow_, mouseCol_) = HitTest(gridPos);
}

void CMSFlexGrid::GridMousePress(QMouseEvent& event, const QPoint& gridPos) {
    TrackMouse(gridPos);
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
    clickAfterRelease_ = true;
    const bool hasDataCells = fixedRows_ < rowCount() && fixedCols_ < columnCount();
    if (event.button() == Qt::LeftButton && hasDataCells && mouseRow_ >= 0 && mouseCol_ >= 0) {
        const bool extend = (event.modifiers() & Qt::ShiftModifier) != 0;
        const bool titleRow = mouseRow_ < fixedRows_;
        const bool titleCol = mouseCol_ < fixedCols_;
        const int lastRow = rowCount() - 1;
        const int lastCol = columnCount() - 1;
        if (!titleRow && !titleCol) {
            extend ? MoveSelEnd(mouseRow_, mouseCol_) : MoveCurrent(mouseRow_, mouseCol_);
            EnsureRowVisible(mouseRow_);
            EnsureColVisible(mouseCol_);
        } else if (titleCol && !titleRow) {
            // A title cell of a row takes the whole row.
            extend ? MoveSelEnd(mouseRow_, lastCol)
                   : Select(mouseRow_, fixedCols_, mouseRow_, lastCol);
        } else if (titleRow && !titleCol) {
            // A column's title takes that column on the row the user is on: the screens start
            // their editors on the current row, and the view stays where it was scrolled to.
            extend ? MoveSelEnd(lastRow, mouseCol_)
                   : MoveCurrent(std::max(row_, fixedRows_), mouseCol_);
        }
        // The corner is the title of the row titles: it selects nothing and moves no cell, so
        // the row the user is on, and every screen that follows it, stays. What a press there
        // means is the screen's to say.
        dragging_ = !(titleRow && titleCol);
    }
    RaiseMouseEvent(GridEvent::MouseDown, event, gridPos);
}

void CMSFlexGrid::ExtendDragTo(const QPoint& gridPos) {
    const auto [row, col] = HitTest(gridPos);
    const bool rowsOnly = col_ == fixedCols_ && colSel_ == columnCount() - 1;
    const bool colsOnly = row_ == fixedRows_ && rowSel_ == rowCount() - 1;
    const int rowSel = row >= fixedRows_ && !colsOnly ? row : rowSel_;
    const int colSel = col >= fixedCols_ && !rowsOnly ? col : colSel_;
    MoveSelEnd(rowSel, colSel);
}

void CMSFlexGrid::GridMouseMove(QMouseEvent& event, const QPoint& gridPos) {
    TrackMouse(gridPos);
    if (dragging_ && (event.buttons() & Qt::LeftButton)) {
        ExtendDragTo(gridPos);
    }
}

void CMSFlexGrid::GridMouseRelease(QMouseEvent& event, const QPoint& gridPos) {
    TrackMouse(gridPos);
    if (event.button() == Qt::LeftButton) {
        dragging_ = false;
    }
    RaiseMouseEvent(GridEvent::MouseUp, event, gridPos);
    // The release that ends a double click is no click of its own.
    if (clickAfterRelease_) {
        RaiseEvent(GridEvent::Click);
    }
    clickAfterRelease_ = true;
}

void CMSFlexGrid::GridMouseDoubleClick(QMouseEvent& event, const QPoint& gridPos) {
    TrackMouse(gridPos);
    // The second press of a double click on a data cell is a press there too. The first press
    // opened the cell's editor over the cell; a second one on the cell's pixels that the editor
    // leaves uncovered took the focus to the grid and closed it, and the screen opens it again
    // only on a press.
    const bool onDataCell = mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_;
    if (event.button() == Qt::LeftButton && onDataCell) {
        GridMousePress(event, gridPos);
    }
    clickAfterRelease_ = false;
    RaiseEvent(GridEvent::DblClick);
}

QPoint CMSFlexGrid::PointedGridPos(const QWidget& receiver, const QMouseEvent& event) const {
    return receiver.mapTo(this, PointedPixel(event, devicePixelRatioF()));
}

void CMSFlexGrid::mousePressEvent(QMouseEvent* event) {
    GridMousePress(*event, PointedGridPos(*viewport(), *event));
}

void CMSFlexGrid::mouseMoveEvent(QMouseEvent* event) {
    GridMouseMove(*event, PointedGridPos(*viewport(), *event));
}

void CMSFlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    GridMouseRelease(*event, PointedGridPos(*viewport(), *event));
}

void CMSFlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    GridMouseDoubleClick(*event, PointedGridPos(*viewport(), *event));
}

bool CMSFlexGrid::HandleSubWidgetMouse(QWidget* widget, QEvent* event) {
    auto& mouse = static_cast<QMouseEvent&>(*event);
    const QPoint gridPos = PointedGridPos(*widget, mouse);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            GridMousePress(mouse, gridPos);
            break;
        case QEvent::MouseButtonRelease:
            GridMouseRelease(mouse, gridPos);
            break;
        case QEvent::MouseButtonDblClick:
            GridMouseDoubleClick(mouse, gridPos);
            break;
        default:
            GridMouseMove(mouse, gridPos);
            break;
    }
    return true;
}

bool CMSFlexGrid::eventFilter(QObject* watched, QEvent* event) {
    const bool onStrip =
        watched == titleRowStrip_->viewport() || watched == titleColStrip_->viewport();
    const bool onCorner = corner_ != nullptr && watched == corner_;
    if (onCorner && event->type() == QEvent::Paint) {
        QPainter painter(corner_);
        PaintCorner(painter);
        return true;
    }
    if ((onStrip || onCorner) && IsMouseEvent(event->type())) {
        return HandleSubWidgetMouse(static_cast<QWidget*>(watched), event);
    }
    if ((onStrip || onCorner) && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}
