#include "ui/Ran.h"

#include "core/Language.h"
#include "ui/RanEdit.h"

CRan::CRan(QWidget* parent) : QComboBox(parent) {
    setInsertPolicy(QComboBox::NoInsert);
}

int CRan::FillRan16() {
    return Fill(kRan16Range, kRan16Off);
}

int CRan::FillRan8() {
    return Fill(kRan8Range, kRan8Off);
}

int CRan::Fill(const Range& range, int offValue) {
    if (!IsAttached()) {
        AttachRanEdit();
    }
    clear();
    addItem(CLanguage::Instance().GetUiText(kOffText), offValue);
    for (int value = range.minimum; value <= range.maximum; value += range.step) {
        addItem(QString::number(value), value);
    }
    return 1;
}

void CRan::AttachRanEdit() {
    setEditable(true);
    edit_ = new CRanEdit(this);
    edit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    setLineEdit(edit_);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}
