/*
 * Fills a picker with the OFF text and then the numbers of a range.
 */
#include "ui/Ran.h"

#include <vector>

#include "core/Language.h"
#include "ui/ComboEntries.h"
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
    // Done once, so that refills keep the same edit.
    if (!IsAttached()) {
        AttachRanEdit();
    }
    clear();
    QStringList texts{CLanguage::Instance().GetUiText(kOffText)};
    // Both lists stay in step, OFF at index 0. A range of 1 to 5 by 2 adds 1, 3 and 5.
    std::vector<int> values{offValue};
    for (int value = range.minimum; value <= range.maximum; value += range.step) {
        texts.append(QString::number(value));
        values.push_back(value);
    }
    combo_entries::Append(*this, texts, values);
    return 1;
}

void CRan::AttachRanEdit() {
    edit_ = new CRanEdit(this);
    combo_entries::TakeFilteringEdit(*this, *edit_);
}
