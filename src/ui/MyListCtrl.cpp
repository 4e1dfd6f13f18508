/*
 * Sets up a list with single selection and no user action that starts editing.
 */
#include "ui/MyListCtrl.h"

CMyListCtrl::CMyListCtrl(QWidget* parent) : QListWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CMyListCtrl::ReleaseLabelEdit() {
    labelEditAttached_ = false;
}
