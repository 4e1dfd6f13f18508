#pragma once

#include <QString>

class QWidget;

// What a user does on a screen to bring the data set where a field that a new data set greys
// takes a value: picks a choice in a list, types into a field, or types or picks in a grid's
// cell. A field is found by its label and a cell by its column's title and its row (the first
// row under the titles is 1). Each step is stored as leaving the field stores it, and answers
// false when the screen has no such field, choice or cell, or the field did not keep what was
// given.
class ScreenSteps {
public:
    static bool PickChoice(QWidget& form, const QString& label, const QString& choice);
    static bool TypeInto(QWidget& form, const QString& label, const QString& text);
    static bool TypeIntoCell(QWidget& form, const QString& column, int row, const QString& text);
    static bool PickInCell(QWidget& form, const QString& column, int row, const QString& choice);
};
