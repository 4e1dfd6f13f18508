#pragma once

#include <QComboBox>

class CXtdxtEdit;

// The XT/DXT tone picker: OFF, the 33 XT tones and the 83 DXT codes. The entries carry no item
// data: the position in the list is the tone (0 OFF, 1-33 XT, 34-116 DXT).
class CXtdxt : public QComboBox {
    Q_OBJECT

public:
    explicit CXtdxt(QWidget* parent = nullptr);

    // Refills the list; the first fill puts the tone filter on the edit part. Answers 1.
    int FillTones();

    CXtdxtEdit* ToneEdit() const { return edit_; }
    bool IsAttached() const { return edit_ != nullptr; }

private:
    void AttachToneEdit();

    CXtdxtEdit* edit_ = nullptr;
};
