#pragma once

#include <QObject>

class QComboBox;
class QEvent;
class QLineEdit;

// Keeps a picker's OFF text one word: while the edit part shows exactly OFF, every key and every
// text the input method commits acts on OFF as a whole. OFF is selected whole, the caret before
// it, before the key does its work, whichever the key and whatever the platform binds to it. A
// typed digit then replaces OFF, and a key that removes text removes all of it (Backspace, Delete,
// cut, the deletes to the start of the word, to the end of the line and of the whole line) or
// none of it (the delete to the end of the word); a key that moves the caret leaves it before or
// after OFF. Never is part of OFF left, which would be neither a number nor OFF. Keys reach the
// edit part two ways: through the box, which holds the focus and hands on what it does not use
// itself without passing the edit's event filters, and sent to the edit itself (a grid handing on
// the key that opened its editor), so both are watched.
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
