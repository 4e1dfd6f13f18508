#pragma once

#include <QString>
#include <Qt>

#include <vector>

class CMyFlexGrid;
class QWidget;

// How the guide's tools find a screen's fields by what the screen shows (their labels, group
// boxes and column titles) and press keys on them as a user would.
namespace form_access {

// A label's text as the screen shows it: without the mnemonic marks.
QString Shown(QString text);
// The label a field is read by: the nearest shown text on its left in its row, else the nearest
// one just above it.
QString LabelOf(QWidget& form, QWidget& control);
// The title of the group box around the control, if any.
QString GroupOf(const QWidget& form, const QWidget& control);
// Parts of a control (a combo's edit, a grid's scroll bars, a spin's arrows) are read with it.
bool IsPartOfAControl(const QWidget& form, const QWidget& widget);
// A grid column's title, from all of the grid's fixed rows.
QString TitleOfColumn(const CMyFlexGrid& grid, int column);
// The shown inputs of the form: an in-cell editor is one of them while it is open.
std::vector<QWidget*> ShownInputs(QWidget& form);
bool IsShownRow(const CMyFlexGrid& grid, int row);
void Press(QWidget& widget, Qt::Key key);
// Enter on the cell, as the user opens its editor.
void PressEnterOnCell(CMyFlexGrid& grid, int row, int column);

}  // namespace form_access
