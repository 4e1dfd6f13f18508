/*
 * Makes a line edit read-only, without a context menu, at construction.
 */
#include "ui/ReadOnlyEdit.h"

CReadOnlyEdit::CReadOnlyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}
