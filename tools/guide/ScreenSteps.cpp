/*
 * Drives a Qt form the way a user would, through focus, key presses and signals, so that the
 * form's own handlers run. Fields are searched among the form's visible children by label. Cell
 * steps first locate the cell, then open its editor with Enter, fill it and move the focus back to
 * the grid to store the value. Events are processed between steps, and text steps succeed only if
 * the value reads back unchanged.
 */
#include "ScreenSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidgetItem>

#include <algorithm>
#include <vector>

#include "FilterProbe.h"
#include "FormAccess.h"
#include "ui/MyFlexGrid.h"

namespace {

using form_access::LabelOf;

// A grid's cell, found by the title of its column and its row under the titles.
struct Cell {
    CMyFlexGrid* grid = nullptr;
    // Grid index with the fixed rows counted in, unlike the row callers pass: with 2 fixed rows,
    // their row 1 is stored here as 2.
    int row = 0;
    int column = 0;
};

Cell FindCell(QWidget& form, const QString& title, int row) {
    for (CMyFlexGrid* grid : form.findChildren<CMyFlexGrid*>()) {
        if (!grid->isVisible()) {
            continue;
        }
        for (int column = grid->GetFixedColCount(); column < grid->columnCount(); ++column) {
            const int gridRow = grid->GetFixedRowCount() + row - 1;
            if (!grid->isColumnHidden(column) && gridRow < grid->rowCount() &&
                form_access::TitleOfColumn(*grid, column) == title) {
                return {grid, gridRow, column};
            }
        }
    }
    return {};
}

// Enter on the cell; the editor it opened there, or none.
QWidget* OpenEditor(QWidget& form, const Cell& cell) {
    // The editor is recognised only as an input that was not shown before Enter, so this list must
    // be taken first.
    const std::vector<QWidget*> before = form_access::ShownInputs(form);
    form_access::PressEnterOnCell(*cell.grid, cell.row, cell.column);
    // If the current cell is a different one, an editor that appeared would not belong to the cell
    // asked for.
    if (cell.grid->GetCurRow() != cell.row || cell.grid->GetCurCol() != cell.column) {
        return nullptr;
    }
    for (QWidget* editor : form_access::ShownInputs(form)) {
        if (std::find(before.begin(), before.end(), editor) == before.end()) {
            return editor;
        }
    }
    return nullptr;
}

// The grid takes the focus back, which stores what its editor holds.
bool StoreCell(const Cell& cell, const QString& expected) {
    cell.grid->setFocus();
    QApplication::processEvents();
    // A QTableWidget cell that was never given an item returns null here, which counts as not
    // stored.
    const QTableWidgetItem* item = cell.grid->item(cell.row, cell.column);
    return item != nullptr && item->text() == expected;
}

// As a user's pick: the screen hears of it through the box's activation.
bool Pick(QComboBox& box, const QString& choice) {
    const int index = box.findText(choice);
    if (index < 0) {
        return false;
    }
    box.setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for user picks, so it is emitted by
    // hand.
    emit box.activated(index);
    QApplication::processEvents();
    return true;
}

// Replaces the edit's text by the text typed, key by key.
void TypeOver(QLineEdit& edit, const QString& text) {
    edit.selectAll();
    edit.del();
    FilterProbe::Type(edit, text);
}

}  // namespace

bool ScreenSteps::PickChoice(QWidget& form, const QString& label, const QString& choice) {
    for (QComboBox* box : form.findChildren<QComboBox*>()) {
        if (box->isVisible() && LabelOf(form, *box) == label) {
            // The first visible box with this label decides the result, even when it lacks the
            // choice.
            return Pick(*box, choice);
        }
    }
    return false;
}

bool ScreenSteps::TypeInto(QWidget& form, const QString& label, const QString& text) {
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || form_access::IsPartOfAControl(form, *edit) ||
            LabelOf(form, *edit) != label) {
            continue;
        }
        edit->setFocus();
        QApplication::processEvents();
        TypeOver(*edit, text);
        edit->clearFocus();
        QApplication::processEvents();
        // Compared after the focus has left, so a handler that turns "5" into "5.00" makes this
        // false.
        return edit->text() == text;
    }
    return false;
}

bool ScreenSteps::TypeIntoCell(QWidget& form, const QString& column, int row, const QString& text) {
    const Cell cell = FindCell(form, column, row);
    if (cell.grid == nullptr) {
        return false;
    }
    // The cast gives null both for no editor and for one of another kind.
    auto* edit = qobject_cast<QLineEdit*>(OpenEditor(form, cell));
    if (edit == nullptr) {
        return false;
    }
    TypeOver(*edit, text);
    return StoreCell(cell, text);
}

bool ScreenSteps::PickInCell(QWidget& form, const QString& column, int row, const QString& choice) {
    const Cell cell = FindCell(form, column, row);
    if (cell.grid == nullptr) {
        return false;
    }
    auto* box = qobject_cast<QComboBox*>(OpenEditor(form, cell));
    return box != nullptr && Pick(*box, choice) && StoreCell(cell, choice);
}
