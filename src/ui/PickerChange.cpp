/*
 * Keeps the user's change in the line edit's own modified flag, which typing sets too.
 */
#include "ui/PickerChange.h"

#include <QComboBox>
#include <QLineEdit>

void CPickerChange::MarkStored(QComboBox& picker) {
    if (QLineEdit* edit = picker.lineEdit()) {
        edit->setModified(false);
    }
}

void CPickerChange::MarkPicked(QComboBox& picker) {
    if (QLineEdit* edit = picker.lineEdit()) {
        edit->setModified(true);
    }
}

bool CPickerChange::TakeChange(QComboBox& picker) {
    QLineEdit* edit = picker.lineEdit();
    // A picker without an edit part never reports a change.
    if (edit == nullptr || !edit->isModified()) {
        return false;
    }
    edit->setModified(false);
    return true;
}
