#pragma once

#include <QHeaderView>

class CMSFlexGrid;

// One of the two title strips of a CMSFlexGrid: above the cells, the title rows of every column;
// left of them, the title columns of every row. The strip follows the grid's scrolling in one
// direction and stays put in the other, which is what keeps the titles fixed.
class CGridTitleStrip final : public QHeaderView {
    Q_OBJECT

public:
    CGridTitleStrip(Qt::Orientation orientation, CMSFlexGrid& grid);

    // The grid fixes the strip's thickness to its title rows or columns, so the table's every
    // layout pass need not measure each section's text, as a header's own hint would.
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    const CMSFlexGrid& grid_;
};
