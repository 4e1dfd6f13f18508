#pragma once

#include <QObject>

class QComboBox;
class QEvent;
class QLineEdit;

// Lets a key typed over a picker's OFF text replace it: on a key the digit filter accepts
// (a digit, Backspace, Escape) or on Delete, while the edit part shows exactly OFF, the whole
// text is selected before the key does its work. Keys reach the edit part two ways: through the
// box, which holds the focus and hands on what it does not use itself without passing the edit's
// event filters, and sent to the edit itself (a grid handing on the key that opened its editor),
// so both are watched.
class COffTextReplace final : public QObject {
    Q_OBJECT

public:
    // Watches the box and its edit part; the box owns the watcher.
    static void Watch(QComboBox& combo, QLineEdit& edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    COffTextReplace(QComboBox& combo, QLineEdit& edit);

    QComboBox& combo_;
    QLineEdit& edit_;
};
