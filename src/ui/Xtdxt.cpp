#include "ui/Xtdxt.h"

#include "core/Frequency.h"
#include "platform/Cp932.h"
#include "ui/XtdxtEdit.h"

CXtdxt::CXtdxt(QWidget* parent) : QComboBox(parent) {
    setInsertPolicy(QComboBox::NoInsert);
}

int CXtdxt::FillTones() {
    if (!IsAttached()) {
        AttachToneEdit();
    }
    clear();
    // Entry 0 is OFF; the tone texts come with the locale's decimal point.
    for (int index = 0; index <= CFrequency::kToneListCount; ++index) {
        addItem(Cp932::ToUnicode(CFrequency::GetToneTextByIndex(index)));
    }
    return 1;
}

void CXtdxt::AttachToneEdit() {
    // The picker is typed into as well as chosen from, so the edit part filters what is typed.
    setEditable(true);
    edit_ = new CXtdxtEdit(this);
    edit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    setLineEdit(edit_);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}
