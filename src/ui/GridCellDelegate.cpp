#include "ui/GridCellDelegate.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include "ui/GridTextCache.h"

namespace {

// Room between a cell's edge and its text, in pixels.
constexpr int kTextMargin = 2;
constexpr int kLightenPercent = 150;

}  // namespace

CGridCellDelegate::CGridCellDelegate(const CMSFlexGrid& grid, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid) {}

void CGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    PaintCell(*painter, option.rect, grid_.LookOf(index.row(), index.column()), option.widget);
}

void CGridCellDelegate::PaintCell(QPainter& painter, const QRect& rect,
                                  const CMSFlexGrid::CellLook& look, const QWidget* widget) {
    painter.save();
    // The background and the lines are filled rows and columns of whole logical pixels, not
    // stroked: on a screen scaled by a fraction they then cover the same device pixels as the
    // cell's own rectangle and its neighbours', and the mouse finds the cell where it is drawn
    // (CMSFlexGrid::PointedGridPos). A stroked line would straddle the boundary between two cells.
    painter.fillRect(rect, look.back);
    if (look.fixed) {
        // Raised: light top and left edges, dark right and bottom edges.
        const QColor light = look.back.lighter(kLightenPercent);
        painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), light);
        painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), light);
    }
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), look.line);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), look.line);
    painter.setClipRect(rect, Qt::IntersectClip);

    // An empty cell has nothing to lay out; laying out costs more than the rest of the cell.
    if (!look.text.isEmpty()) {
        const QRect textRect = rect.adjusted(kTextMargin, 0, -kTextMargin - 1, -1);
        painter.setFont(look.font);
        painter.setPen(look.fore);
        CGridTextCache::Instance().Draw(painter, textRect, look.alignment, look.text);
    }

    if (look.focusFrame && widget != nullptr) {
        QStyleOptionFocusRect focus;
        focus.initFrom(widget);
        // The grid marks its current cell whenever it has the focus, as the flex grid does; a
        // style that draws focus frames only after a Tab would leave a mouse user without one.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = rect.adjusted(1, 1, -2, -2);
        focus.backgroundColor = look.back;
        widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
    }
    painter.restore();
}
