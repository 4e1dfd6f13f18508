#include "ui/Xtdxt.h"

#include "core/Frequency.h"
#include "platform/Cp932.h"
#include "ui/ComboEntries.h"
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
    QStringList texts;
    for (int index = 0; index <= CFrequency::kToneListCount; ++index) {
        texts.append(Cp932::ToUnicode(CFrequency::GetToneTextByIndex(index)));
    }
    combo_entries::Append(*this, texts);
    return 1;
}

void CXtdxt::AttachToneEdit() {
    // The picker is typed into as well as chosen from, so the edit part filters what is typed.
    edit_ = new CXtdxtEdit(this);
    combo_entries::TakeFilteringEdit(*this, *edit_);
}
