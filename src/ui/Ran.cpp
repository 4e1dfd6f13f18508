#include "ui/Ran.h"

#include "ui/Language.h"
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

void CRan::FormatRan16(std::string& text, int value) {
    Format(text, value, kRan16Range, kRan16Off);
}

void CRan::FormatRan8(std::string& text, int value) {
    Format(text, value, kRan8Range, kRan8Off);
}

void CRan::Format(std::string& text, int value, const Range& range, int offValue) {
    if (value == offValue) {
        text = CLanguage::Instance().GetText(kOffText);
    } else if (value >= range.minimum && value <= range.maximum) {
        text = std::to_string(value);
    }
}

void CRan::AttachRanEdit() {
    setEditable(true);
    edit_ = new CRanEdit(this);
    edit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    setLineEdit(edit_);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}
