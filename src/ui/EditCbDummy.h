#pragma once

#include <QLineEdit>

class QMouseEvent;

// A read-only edit that shows a choice's text in place of a combo box; the combo box is laid
// over it when it gets the focus. It remembers a left click, so that the combo's list can open
// at once.
class CEditCbDummy : public QLineEdit {
    Q_OBJECT

public:
    explicit CEditCbDummy(QWidget* parent = nullptr);

    int IsClicked() const { return clicked_ ? 1 : 0; }
    void ClearClicked() { clicked_ = false; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool clicked_ = false;
};
