#include "FieldReader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonValue>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidgetItem>

#include <algorithm>
#include <optional>
#include <vector>

#include "FilterProbe.h"
#include "FormAccess.h"
#include "ui/EditCbDummy.h"
#include "ui/FilteredEdit.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/RanEdit.h"

namespace {

using form_access::GroupOf;
using form_access::IsPartOfAControl;
using form_access::IsShownRow;
using form_access::LabelOf;
using form_access::Press;
using form_access::PressEnterOnCell;
using form_access::Shown;
using form_access::ShownInputs;
using form_access::TitleOfColumn;

// A spin is stepped at most this far each way to find where its numbers wrap around.
constexpr int kMostSpinSteps = 12;
// A grid column's editor is tried in at most this many rows.
constexpr int kMostRowsTried = 12;
// A full round through the window's focus chain never takes more widgets than this.
constexpr int kMostChainedWidgets = 100000;
// A button that fills a field stands on the field's row or at most this far under it.
constexpr int kMostButtonGapBelow = 40;

// The form's widgets in the order Tab visits them, starting from the form.
std::vector<QWidget*> InTabOrder(QWidget& form) {
    std::vector<QWidget*> widgets;
    int visited = 0;
    for (QWidget* widget = form.nextInFocusChain();
         widget != &form && visited < kMostChainedWidgets;
         widget = widget->nextInFocusChain(), ++visited) {
        if (form.isAncestorOf(widget)) {
            widgets.push_back(widget);
        }
    }
    return widgets;
}

// The push button that fills a shown-only field: the control Tab goes to next from the field, in
// the same group box, on the field's row or just under it. A button elsewhere (the screen's own
// Close) does something else and is never pressed.
QPushButton* FillingButtonOf(QWidget& form, QLineEdit& field) {
    const std::vector<QWidget*> widgets = InTabOrder(form);
    auto next = std::find(widgets.begin(), widgets.end(), &field);
    if (next == widgets.end()) {
        return nullptr;
    }
    next = std::find_if(std::next(next), widgets.end(), [](const QWidget* widget) {
        return widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) != 0;
    });
    auto* button = next != widgets.end() ? qobject_cast<QPushButton*>(*next) : nullptr;
    const QString group = GroupOf(form, field);
    if (button == nullptr || !button->isEnabled() || group.isEmpty() ||
        GroupOf(form, *button) != group) {
        return nullptr;
    }
    const int fieldTop = field.mapTo(&form, QPoint(0, 0)).y();
    const int fieldBottom = fieldTop + field.height();
    const int buttonTop = button->mapTo(&form, QPoint(0, 0)).y();
    return buttonTop >= fieldTop && buttonTop - fieldBottom <= kMostButtonGapBelow ? button
                                                                                   : nullptr;
}

CMySpin* SpinOf(QWidget& form, const QWidget& field) {
    for (CMySpin* spin : form.findChildren<CMySpin*>()) {
        if (spin->GetBuddy() == &field && spin->isVisible()) {
            return spin;
        }
    }
    return nullptr;
}

// One run of spin steps in one direction from where the field stands, and back again.
struct SpinRun {
    QStringList texts;          // the texts stepped to, in order
    std::optional<int> lowest;  // the ends met where the numbers wrapped around
    std::optional<int> highest;
    bool round = false;  // came back to the starting text
};

SpinRun StepSpin(CMySpin& spin, const QLineEdit& field, int direction) {
    SpinRun run;
    const QString start = field.text();
    std::optional<int> last = RangeProbe::NumberIn(start);
    int stepped = 0;
    while (stepped < kMostSpinSteps) {
        spin.Step(direction);
        QApplication::processEvents();
        ++stepped;
        const QString now = field.text();
        if (now == start) {
            run.round = true;
            break;
        }
        run.texts.append(now);
        const std::optional<int> number = RangeProbe::NumberIn(now);
        if (last && number && (direction == CMySpin::kUp ? *number < *last : *number > *last)) {
            run.lowest = direction == CMySpin::kUp ? number : last;
            run.highest = direction == CMySpin::kUp ? last : number;
            break;
        }
        if (number) {
            last = number;
        }
    }
    if (!run.round) {
        for (int back = 0; back < stepped; ++back) {
            spin.Step(-direction);
        }
        QApplication::processEvents();
    }
    return run;
}

// The range a spin steps its field through, read by stepping a little each way from where the
// field stands (stepping stores, so the field is stepped back): the ends are where the numbers
// wrap around, or the least and most of a round that came back to the start.
QJsonObject ReadSpinSteps(CMySpin& spin, const QLineEdit& field) {
    const QString start = field.text();
    const SpinRun up = StepSpin(spin, field, CMySpin::kUp);
    const SpinRun down = up.round ? SpinRun{} : StepSpin(spin, field, CMySpin::kDown);
    std::optional<int> lowest = up.lowest ? up.lowest : down.lowest;
    std::optional<int> highest = up.highest ? up.highest : down.highest;
    const QStringList seen = QStringList{start} + up.texts + down.texts;
    if (up.round) {
        for (const QString& text : seen) {
            if (const std::optional<int> number = RangeProbe::NumberIn(text)) {
                lowest = lowest ? std::min(*lowest, *number) : *number;
                highest = highest ? std::max(*highest, *number) : *number;
            }
        }
    }
    QJsonObject steps;
    if (lowest && highest) {
        steps.insert(QStringLiteral("lowest"), *lowest);
        steps.insert(QStringLiteral("highest"), *highest);
    }
    QStringList others;
    for (const QString& text : seen) {
        if (!RangeProbe::NumberIn(text) && !others.contains(text)) {
            others.append(text);
        }
    }
    if (!others.isEmpty()) {
        steps.insert(QStringLiteral("others"), QJsonArray::fromStringList(others));
    }
    return steps;
}

QStringList ChoicesOf(const QComboBox& box) {
    QStringList choices;
    for (int index = 0; index < box.count(); ++index) {
        choices.append(box.itemText(index));
    }
    return choices;
}

// The choices a user meets in the list: some lists are filled only as they get the focus, so an
// empty one is entered first, and left again, as Tab passes through it.
QStringList ListedChoices(QComboBox& box) {
    if (box.count() == 0 && box.isEnabled() && !box.hasFocus()) {
        box.setFocus();
        QApplication::processEvents();
        const QStringList choices = ChoicesOf(box);
        box.clearFocus();
        QApplication::processEvents();
        return choices;
    }
    return ChoicesOf(box);
}

}  // namespace

namespace {

// A field of the form as the range probe reaches it: focused to type, stored by leaving it.
RangeProbe::Field FormField(QLineEdit& edit) {
    return {[&edit] {
                edit.setFocus();
                QApplication::processEvents();
                return &edit;
            },
            [&edit] {
                edit.clearFocus();
                QApplication::processEvents();
            },
            [&edit] { return edit.text(); }};
}

}  // namespace

// The numbers a field of the form keeps: typed into it, stored as leaving it stores them, and
// read back from it.
QJsonObject FieldReader::FindEditRange(QWidget& form, QLineEdit& edit) {
    return ranges_.Find(FormField(edit), LabelOf(form, edit), problems_);
}

// The steps of a spin whose field holds a word (Variable, OFF): stepped from the least number the
// field keeps, and the word given back after.
QJsonObject FieldReader::ReadSpinStepsFromANumber(QWidget& form, CMySpin& spin, QLineEdit& edit,
                                                  int lowest) {
    const QString own = edit.text();
    ranges_.Store(FormField(edit), QString::number(lowest));
    const QJsonObject steps = ReadSpinSteps(spin, edit);
    ranges_.Store(FormField(edit), own);
    if (edit.text() != own) {
        problems_.append(QStringLiteral("%1: the field held \"%2\" and could not be given it back "
                                        "after its spin was stepped (it shows \"%3\")")
                             .arg(LabelOf(form, edit), own, edit.text()));
    }
    return steps;
}

QJsonObject FieldReader::ReadEdit(QWidget& form, QLineEdit& edit, bool stepSpins) {
    QJsonObject field;
    if (auto* input = qobject_cast<CInputChar*>(&edit);
        input != nullptr && input->GetLimitText() > 0) {
        field.insert(QStringLiteral("limit"), input->GetLimitText());
    } else if (auto* filtered = qobject_cast<CFilteredEdit*>(&edit);
               filtered != nullptr && filtered->GetLimitText() > 0) {
        // The filtered edits take single-byte characters only: characters are bytes.
        field.insert(QStringLiteral("limit"), filtered->GetLimitText());
    }
    const QString takes = edit.isReadOnly() ? QString() : FilterProbe::TakesOf(edit);
    const bool typed = !takes.isEmpty() && takes != QStringLiteral("nothing typed");
    if (typed) {
        field.insert(QStringLiteral("takes"), takes);
    }
    field.insert(QStringLiteral("kind"), typed ? QStringLiteral("edit") : QStringLiteral("shown"));
    if (!typed && !readingGrid_) {
        if (QPushButton* button = FillingButtonOf(form, edit)) {
            if (const QJsonObject setBy = fileButtons_.Read(form, edit, *button, problems_);
                !setBy.isEmpty()) {
                field.insert(QStringLiteral("set by"), setBy);
            }
        }
    }
    // A number field outside a grid: its range is typed here. A grid's editors are probed by
    // their cells (FindColumnRange).
    if (typed && stepSpins && edit.isEnabled() && takes.startsWith(QStringLiteral("digits")) &&
        !readingGrid_) {
        if (const QJsonObject range = FindEditRange(form, edit); !range.isEmpty()) {
            field.insert(QStringLiteral("range"), range);
        }
    }
    CMySpin* spin = SpinOf(form, edit);
    if (spin != nullptr) {
        field.insert(QStringLiteral("spin"), true);
    }
    // Stepping stores, and only from a number are the steps sure to lead back: a field that
    // holds no number (empty, OFF) is not stepped.
    if (stepSpins && spin != nullptr && spin->isEnabled() && RangeProbe::NumberIn(edit.text())) {
        field.insert(QStringLiteral("steps"), ReadSpinSteps(*spin, edit));
    } else if (stepSpins && spin != nullptr && spin->isEnabled() &&
               field.contains(QStringLiteral("range"))) {
        const int lowest = field[QStringLiteral("range")][QStringLiteral("lowest")].toInt();
        field.insert(QStringLiteral("steps"), ReadSpinStepsFromANumber(form, *spin, edit, lowest));
    }
    return field;
}

// The editor that Enter opens on a cell of the column, read in every shown row (up to a limit):
// what the column takes, or that its choices depend on the row. Each editor is closed with Esc
// and the grid takes the focus back, so nothing is stored.
QJsonObject FieldReader::ReadColumnEditors(QWidget& form, CMyFlexGrid& grid, int column) {
    QJsonObject common;
    bool varies = false;
    const int lastRow = std::min(grid.rowCount(), grid.GetFixedRowCount() + kMostRowsTried);
    for (int row = grid.GetFixedRowCount(); row < lastRow; ++row) {
        if (!IsShownRow(grid, row)) {
            continue;
        }
        const std::vector<QWidget*> before = ShownInputs(form);
        PressEnterOnCell(grid, row, column);
        // A cell that takes nothing yet (a name before its ID) sends the editor elsewhere.
        const bool inColumn = grid.GetCurCol() == column;
        for (QWidget* editor : ShownInputs(form)) {
            if (std::find(before.begin(), before.end(), editor) != before.end()) {
                continue;
            }
            if (!inColumn) {
                Press(*editor, Qt::Key_Escape);
                grid.setFocus();
                QApplication::processEvents();
                break;
            }
            // The spin of an editor is stepped until it has been read once: each step stores.
            const bool stepped = common.contains(QStringLiteral("steps"));
            readingGrid_ = true;
            QJsonObject read = ReadControl(form, *editor, !stepped);
            readingGrid_ = false;
            read.remove(QStringLiteral("label"));
            Press(*editor, Qt::Key_Escape);
            grid.setFocus();
            QApplication::processEvents();
            const QJsonValue steps = read.take(QStringLiteral("steps"));
            if (!stepped && !steps.isUndefined()) {
                common.insert(QStringLiteral("steps"), steps);
            }
            QJsonObject first = common;
            first.remove(QStringLiteral("steps"));
            first.remove(QStringLiteral("range"));
            if (first.isEmpty()) {
                for (auto part = read.begin(); part != read.end(); ++part) {
                    common.insert(part.key(), part.value());
                }
            } else {
                varies = varies || read != first;
            }
            if (read[QStringLiteral("takes")].toString().startsWith(QStringLiteral("digits")) &&
                !common.contains(QStringLiteral("range"))) {
                const QJsonObject range = FindColumnRange(grid, row, column);
                if (!range.isEmpty()) {
                    common.insert(QStringLiteral("range"), range);
                }
            }
            break;
        }
    }
    if (varies) {
        common.remove(QStringLiteral("choices"));
        common.insert(QStringLiteral("varies"), true);
    }
    return common;
}

// The numbers a number column keeps, typed into the editor Enter opens on one of its cells and
// read back from the cell.
QJsonObject FieldReader::FindColumnRange(CMyFlexGrid& grid, int row, int column) {
    const RangeProbe::Field probed{[&grid, row, column]() -> QLineEdit* {
                                       PressEnterOnCell(grid, row, column);
                                       return qobject_cast<QLineEdit*>(QApplication::focusWidget());
                                   },
                                   [&grid] {
                                       grid.setFocus();
                                       QApplication::processEvents();
                                   },
                                   [&grid, row, column] {
                                       const QTableWidgetItem* cell = grid.item(row, column);
                                       return cell != nullptr ? cell->text() : QString();
                                   }};
    return ranges_.Find(probed, TitleOfColumn(grid, column), problems_);
}

// A grid is read as its shown columns, each a field of its own.
void FieldReader::ReadGrid(QWidget& form, CMyFlexGrid& grid, QJsonArray& fields) {
    const QString group = GroupOf(form, grid);
    const int row = grid.GetCurRow();
    const int col = grid.GetCurCol();
    for (int column = grid.GetFixedColCount(); column < grid.columnCount(); ++column) {
        if (grid.isColumnHidden(column) || grid.columnWidth(column) == 0) {
            continue;
        }
        QJsonObject field =
            grid.isEnabled() ? ReadColumnEditors(form, grid, column) : QJsonObject();
        if (!field.contains(QStringLiteral("kind"))) {
            field.insert(QStringLiteral("kind"), QStringLiteral("grid column"));
        }
        field.insert(QStringLiteral("label"), TitleOfColumn(grid, column));
        field.insert(QStringLiteral("group"), group);
        field.insert(QStringLiteral("enabled"), grid.isEnabled());
        fields.append(field);
    }
    grid.SetCurRow(row);
    grid.SetCurCol(col);
}

QJsonArray FieldReader::Read(QWidget& form) {
    QJsonArray fields;
    for (QWidget* widget : InTabOrder(form)) {
        if (!widget->isVisible() || IsPartOfAControl(form, *widget)) {
            continue;
        }
        if (auto* grid = qobject_cast<CMyFlexGrid*>(widget)) {
            ReadGrid(form, *grid, fields);
            continue;
        }
        QJsonObject field = ReadControl(form, *widget);
        if (field.isEmpty()) {
            continue;
        }
        field.insert(QStringLiteral("group"), GroupOf(form, *widget));
        field.insert(QStringLiteral("enabled"), widget->isEnabled());
        fields.append(field);
    }
    return fields;
}

QJsonObject FieldReader::ReadControl(QWidget& form, QWidget& control, bool stepSpins) {
    QJsonObject field;
    if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        field.insert(QStringLiteral("label"), Shown(box->text()));
        field.insert(QStringLiteral("kind"), QStringLiteral("check box"));
        return field;
    }
    if (auto* choice = qobject_cast<QRadioButton*>(&control)) {
        field.insert(QStringLiteral("label"), Shown(choice->text()));
        field.insert(QStringLiteral("kind"), QStringLiteral("option"));
        return field;
    }
    if (auto* box = qobject_cast<QComboBox*>(&control)) {
        field.insert(QStringLiteral("kind"), QStringLiteral("list"));
        field.insert(QStringLiteral("choices"), QJsonArray::fromStringList(ListedChoices(*box)));
    } else if (qobject_cast<CEditCbDummy*>(&control) != nullptr) {
        field.insert(QStringLiteral("kind"), QStringLiteral("list"));
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        field = ReadEdit(form, *edit, stepSpins);
    } else if (qobject_cast<QListWidget*>(&control) != nullptr) {
        field.insert(QStringLiteral("kind"), QStringLiteral("list box"));
    } else {
        return {};
    }
    field.insert(QStringLiteral("label"), LabelOf(form, control));
    return field;
}
