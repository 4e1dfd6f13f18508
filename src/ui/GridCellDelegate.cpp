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
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, look.back);
    if (look.fixed) {
        // Raised: light top and left edges, dark right and bottom edges.
        painter.setPen(look.back.lighter(kLightenPercent));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
    }
    painter.setPen(look.line);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());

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
