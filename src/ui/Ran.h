#pragma once

#include <QComboBox>

#include <cstdint>
#include <string>

#include "core/RanText.h"

class CRanEdit;

// The NXDN RAN picker: OFF, then the RAN values with the value as item data.
class CRan : public QComboBox, public CRanText {
    Q_OBJECT

public:
    explicit CRan(QWidget* parent = nullptr);

    // Refill the list; the first fill puts the digit filter on the edit part. Answer 1.
    int FillRan16();
    int FillRan8();

    CRanEdit* RanEdit() const { return edit_; }
    bool IsAttached() const { return edit_ != nullptr; }

private:
    int Fill(const Range& range, int offValue);
    void AttachRanEdit();

    CRanEdit* edit_ = nullptr;
};
