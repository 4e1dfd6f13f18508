#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class CMyFlexGrid;
class QWidget;

// Reads what a technician meets on a screen, in the order Tab visits it: every shown control
// with its label as the screen shows it, its kind, and what it takes (an edit's length limit in
// bytes and its characters, every choice of a list, the steps of a spin, a grid's columns).
// Hidden controls, and the buttons that carry out commands, are left out.
//
// Each field becomes one JSON object: "label", "group" (the group box around it, if any),
// "kind" (edit, shown, list, check box, list box, grid column), and as they apply "takes",
// "limit" (bytes), "choices" (texts), "steps" (the texts a spin steps through), "enabled". A
// grid column is read from the editor Enter opens on its cells; "varies" says that its choices
// differ from row to row.
class FieldReader {
public:
    // The fields of the form as it is shown now (one tab of a tabbed screen).
    static QJsonArray Read(QWidget& form);
    // Picks the choice in the shown list of that label, as a user would; false when the form
    // has no such list or choice.
    static bool PickChoice(QWidget& form, const QString& label, const QString& choice);

private:
    static QJsonObject ReadControl(QWidget& form, QWidget& control, bool stepSpins = true);
    static void ReadGrid(QWidget& form, CMyFlexGrid& grid, QJsonArray& fields);
    static QJsonObject ReadColumnEditors(QWidget& form, CMyFlexGrid& grid, int column);
};
