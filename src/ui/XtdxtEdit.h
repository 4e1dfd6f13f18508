#pragma once

#include "ui/FilteredEdit.h"

// The edit part of the tone picker: an XT tone ("88.5") or a DXT code ("D023"), and "N"/"I"
// for the inverted codes; lower-case letters become upper case, '.' and ',' the locale's
// decimal point.
class CXtdxtEdit : public CFilteredEdit {
    Q_OBJECT

public:
    explicit CXtdxtEdit(QWidget* parent = nullptr);

    char DecimalPoint() const { return decimalPoint_; }

protected:
    QString Filter(QChar character) const override;

private:
    char decimalPoint_ = '.';
};
