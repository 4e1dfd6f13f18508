/*
 * Works out from positions and parent widgets what a user would see as a field's label, group or
 * column title, and sends keys straight to widgets. Positions are compared in the form's
 * coordinates, so a label and a field may have different parents. Text from labels, boxes and grid
 * headers goes through Shown, which lets names from different places be compared. Pressing a key
 * also runs the waiting events, so a caller can read the outcome at once.
 */
#include "FormAccess.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidgetItem>

#include <limits>

#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"

namespace {

// A label above its field stands at most this far over it.
constexpr int kMostLabelGapAbove = 40;

// The form has to be an ancestor of the widget, as mapTo requires.
QRect RectIn(const QWidget& form, const QWidget& widget) {
    return QRect(widget.mapTo(&form, QPoint(0, 0)), widget.size());
}

}  // namespace

namespace form_access {

// A doubled ampersand stands for a real one, so it is set aside before the single marks go: "R&&D
// &Name" becomes "R&D Name". Line breaks and repeated spaces become one space.
QString Shown(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.simplified();
}

QString LabelOf(QWidget& form, QWidget& control) {
    const QRect field = RectIn(form, control);
    const QLabel* left = nullptr;
    const QLabel* above = nullptr;
    int leftGap = std::numeric_limits<int>::max();
    // Starting one past the limit lets a gap of exactly 40 pass the strict comparison below.
    int aboveGap = kMostLabelGapAbove + 1;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (!label->isVisible() || Shown(label->text()).isEmpty()) {
            continue;
        }
        const QRect rect = RectIn(form, *label);
        const int middle = rect.center().y();
        // A label is in the field's row when its vertical middle lies within the field's height,
        // so differing heights do not matter. Of two labels with gaps of 5 and 30, the one at 5
        // wins.
        if (rect.right() < field.left() && middle >= field.top() && middle <= field.bottom() &&
            field.left() - rect.right() < leftGap) {
            left = label;
            leftGap = field.left() - rect.right();
        }
        const bool overlaps = rect.left() <= field.right() && rect.right() >= field.left();
        if (overlaps && rect.bottom() < field.top() && field.top() - rect.bottom() < aboveGap) {
            above = label;
            aboveGap = field.top() - rect.bottom();
        }
    }
    // A label on the left wins over one above, however far away it is.
    const QLabel* found = left != nullptr ? left : above;
    return found != nullptr ? Shown(found->text()) : QString();
}

QString GroupOf(const QWidget& form, const QWidget& control) {
    // The walk goes outwards, so the innermost of nested boxes gives the title.
    for (const QWidget* up = control.parentWidget(); up != nullptr && up != &form;
         up = up->parentWidget()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(up)) {
            return Shown(box->title());
        }
    }
    return {};
}

// The search starts at the parent, so a combo is not part of itself while the edit inside it is.
bool IsPartOfAControl(const QWidget& form, const QWidget& widget) {
    for (const QWidget* up = widget.parentWidget(); up != nullptr && up != &form;
         up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) != nullptr ||
            qobject_cast<const QAbstractItemView*>(up) != nullptr ||
            qobject_cast<const CMySpin*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

QString TitleOfColumn(const CMyFlexGrid& grid, int column) {
    QStringList parts;
    for (int row = 0; row < grid.GetFixedRowCount(); ++row) {
        if (const QTableWidgetItem* cell = grid.item(row, column); cell != nullptr) {
            const QString title = Shown(cell->text());
            // A title repeated down the fixed rows is taken once: "Pos", "Pos", "X" reads "Pos X".
            if (!title.isEmpty() && !parts.contains(title)) {
                parts.append(title);
            }
        }
    }
    return parts.join(QLatin1Char(' '));
}

// The order is that of the widget tree, not the tab order.
std::vector<QWidget*> ShownInputs(QWidget& form) {
    std::vector<QWidget*> shown;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (widget->isVisible() && !IsPartOfAControl(form, *widget) &&
            (qobject_cast<QComboBox*>(widget) != nullptr ||
             qobject_cast<QLineEdit*>(widget) != nullptr)) {
            shown.push_back(widget);
        }
    }
    return shown;
}

void Press(QWidget& widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
    QApplication::processEvents();
}

// A row can also be off the screen through a height of zero without being marked hidden.
bool IsShownRow(const CMyFlexGrid& grid, int row) {
    return !grid.isRowHidden(row) && grid.rowHeight(row) > 0;
}

void PressEnterOnCell(CMyFlexGrid& grid, int row, int column) {
    grid.setFocus();
    // The key goes to the grid and names no cell, so the current cell has to be set, and its
    // events handled, before Enter.
    grid.SetCurRow(row);
    grid.SetCurCol(column);
    QApplication::processEvents();
    Press(grid, Qt::Key_Return);
}

}  // namespace form_access
