#pragma once

#include "ui/FilteredEdit.h"

class QKeyEvent;

// The edit part of the zone and channel picker: digits only.
class CEditGrCh : public CFilteredEdit {
    Q_OBJECT

public:
    explicit CEditGrCh(QWidget* parent = nullptr);

    // 1 for Backspace, Escape and the digits, else 0.
    static int IsKeyAccepted(const QKeyEvent& event);

protected:
    QString Filter(QChar character) const override;
};
