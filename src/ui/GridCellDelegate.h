#pragma once

#include <QStyledItemDelegate>

#include "ui/MSFlexGrid.h"

// Paints the cells of a CMSFlexGrid the way a flex grid looks: flat data cells with thin grid
// lines on their right and bottom edges, raised title cells, the selection in the highlight
// colour and a dotted frame round the current cell while the grid has the focus.
class CGridCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    CGridCellDelegate(const CMSFlexGrid& grid, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // One cell; the title strips and the corner paint theirs with it too.
    static void PaintCell(QPainter& painter, const QRect& rect, const CMSFlexGrid::CellLook& look,
                          const QWidget* widget);

private:
    const CMSFlexGrid& grid_;
};
