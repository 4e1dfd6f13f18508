#pragma once

#include "ui/InputChar.h"

class QEvent;

// The in-cell editor laid over a grid: a filtered field whose Tab hands the focus back to the
// grid (which ends the editing), whose Backspace is never filtered, and which, as a double-byte
// field (type 24), takes whole double-byte characters only.
class CListInput : public CInputChar {
    Q_OBJECT

public:
    explicit CListInput(QWidget* parent = nullptr);

protected:
    bool OnChar(const QString& character) override;
    bool event(QEvent* event) override;
    bool TakesBackspace() override { return true; }
};
