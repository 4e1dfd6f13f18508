#include "ui/EditCbDummy.h"

#include <QMouseEvent>

CEditCbDummy::CEditCbDummy(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    // It stands for a combo box: the pointer stays an arrow, not a text cursor.
    setCursor(Qt::ArrowCursor);
}

void CEditCbDummy::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        clicked_ = true;
    }
    QLineEdit::mousePressEvent(event);
}
