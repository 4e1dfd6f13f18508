#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Reads what a field takes from its own filter: every printable character is typed into the
// emptied field as a key press, and what the field kept (the character itself, or its capital or
// full-width form) is named. The form hears nothing of it, and the field's text is put back.
class FilterProbe {
public:
    // "digits 0-5, + and -", "digits and A (small ones are made capital)", "full-width
    // characters ...", or "nothing typed" for a field that takes no character.
    static QString TakesOf(QLineEdit& edit);
    // Types the text into the widget with the focus on it, one key press per character.
    static void Type(QWidget& widget, const QString& text);
};
