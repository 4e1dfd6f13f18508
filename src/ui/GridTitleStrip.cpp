/*
 * Hands the painting of each title section to the grid that is the strip's parent.
 */
#include "ui/GridTitleStrip.h"

#include "ui/MSFlexGrid.h"

CGridTitleStrip::CGridTitleStrip(Qt::Orientation orientation, CMSFlexGrid& grid)
    : QHeaderView(orientation, &grid), grid_(grid) {}

QSize CGridTitleStrip::sizeHint() const {
    // length() sums the sections along the strip; the minimum height or width supplies its
    // thickness.
    return orientation() == Qt::Horizontal ? QSize(length(), minimumHeight())
                                           : QSize(minimumWidth(), length());
}

void CGridTitleStrip::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    grid_.PaintTitleSection(*painter, rect, orientation(), logicalIndex);
}
