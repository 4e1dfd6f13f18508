#pragma once

#include "ui/FilteredEdit.h"

// The edit part of the RAN picker: digits only.
class CRanEdit : public CFilteredEdit {
    Q_OBJECT

public:
    explicit CRanEdit(QWidget* parent = nullptr);

protected:
    QString Filter(QChar character) const override;
};
