/*
 * Turns a table of setting rows into live widgets, registers them with the host under their ids
 * and usually lays them out in a three-column grid. BuildRows makes and places the controls, has
 * the texts set, evens out the label columns and finally links the focus order; the later steps
 * find the controls through the host or the page, so they depend on that order. Controls handed
 * over beforehand replace the defaults, and each is used up by the first row that asks for its id.
 * When marked unshown, the same controls get the same parents, but the row grids and page column
 * are left out.
 */
#include "ui/FormBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "platform/ControlHost.h"
#include "ui/EditCbDummy.h"
#include "ui/FocusChain.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MyListCtrl.h"
#include "ui/MySpin.h"

namespace {

constexpr int kLabelColumn = 0;
constexpr int kInputColumn = 1;
constexpr int kExtraColumn = 2;
constexpr int kColumnCount = 3;
constexpr int kRowSpacing = 6;
constexpr int kColumnSpacing = 6;

// The input column alone has a stretch factor, so it takes the spare width while the label column
// stays at the width it needs. Margins are zero because the page brings none of its own; PlaceRows
// sets some for grids inside a box.
QGridLayout* NewGrid(QWidget* owner) {
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(kRowSpacing);
    grid->setHorizontalSpacing(kColumnSpacing);
    grid->setColumnStretch(kInputColumn, 1);
    return grid;
}

bool IsGroupBox(const SettingItemDesc& row) {
    return row.kind == ItemKind::GroupBox;
}

}  // namespace

FormBuilder::FormBuilder(ControlHost& host) : host_(host) {}

void FormBuilder::Provide(int id, QWidget* control) {
    // A second call for the same id replaces the first. An entry that no row asks for stays in the
    // map for later builds.
    provided_[id] = control;
}

void FormBuilder::SetGroupExtent(int boxRow, int lastInnerRow) {
    groupExtents_[boxRow] = lastInnerRow;
}

QWidget* FormBuilder::TakeProvided(int id) {
    const auto found = provided_.find(id);
    if (found == provided_.end()) {
        return nullptr;
    }
    // The map holds a QPointer, so a control destroyed since it was provided reads as null here,
    // and the caller then makes the kind's default instead.
    QWidget* control = found->second.data();
    provided_.erase(found);
    return control;
}

void FormBuilder::Register(int id, QWidget* control) {
    // Id 0 means the row has no such control, so nothing is ever registered under 0.
    if (id != 0 && control != nullptr) {
        host_.AddControl(id, control);
    }
}

// Makes the row's first control, which for check boxes, buttons and group boxes is the control
// itself and not a caption. Label id 0 gives null, and PlaceRows then treats a group box row as
// having no box.
QWidget* FormBuilder::MakeLabel(const SettingItemDesc& row, QWidget* parent) {
    if (row.labelId == 0) {
        return nullptr;
    }
    QWidget* label = TakeProvided(row.labelId);
    if (label == nullptr) {
        switch (row.kind) {
            case ItemKind::CheckBox:
                label = new QCheckBox(parent);
                break;
            case ItemKind::GroupBox:
                label = new QGroupBox(parent);
                break;
            case ItemKind::PushButton:
                label = new QPushButton(parent);
                break;
            case ItemKind::StaticText:
                // A static text without a text number becomes a sunken horizontal line. It is a
                // plain QFrame and not a QLabel, so AlignLabelColumns does not measure it.
                if (row.textNumber == 0) {
                    auto* line = new QFrame(parent);
                    line->setFrameShape(QFrame::HLine);
                    line->setFrameShadow(QFrame::Sunken);
                    label = line;
                    break;
                }
                label = new QLabel(parent);
                break;
            default:
                label = new QLabel(parent);
                break;
        }
    }
    // Matters for a provided control, which may still belong to another widget; one made above
    // already has this parent.
    label->setParent(parent);
    Register(row.labelId, label);
    return label;
}

QWidget* FormBuilder::MakeInput(const SettingItemDesc& row, QWidget* parent) {
    // A check box row may name the box as its input too: it is one control.
    if (row.inputId == 0 || row.inputId == row.labelId) {
        return nullptr;
    }
    QWidget* input = TakeProvided(row.inputId);
    if (input == nullptr) {
        // Kinds not named here get a text field, including a check box row whose input id differs
        // from its label id.
        switch (row.kind) {
            case ItemKind::Combo:
                input = new QComboBox(parent);
                break;
            case ItemKind::ComboOrText:
                input = new CEditCbDummy(parent);
                break;
            case ItemKind::Grid:
                input = new CMyFlexGrid(parent);
                break;
            case ItemKind::List:
                input = new CMyListCtrl(parent);
                break;
            default:
                input = new CInputChar(parent);
                break;
        }
    }
    input->setParent(parent);
    // The cast also reaches provided controls, so a replacement derived from QLineEdit hides its
    // text too.
    if (auto* edit = qobject_cast<QLineEdit*>(input); edit != nullptr && row.isPassword) {
        edit->setEchoMode(QLineEdit::Password);
    }
    Register(row.inputId, input);
    return input;
}

QWidget* FormBuilder::MakeExtra(const SettingItemDesc& row, QWidget* input, QWidget* parent) {
    if (row.extraId == 0) {
        return nullptr;
    }
    QWidget* extra = TakeProvided(row.extraId);
    if (extra == nullptr) {
        if (row.kind == ItemKind::EditWithSpin) {
            auto* spin = new CMySpin(parent);
            extra = spin;
        } else {
            extra = new CInputChar(parent);
        }
    }
    extra->setParent(parent);
    // The cast covers a provided spin as well as one made here. Without an input the spin is left
    // without a buddy.
    if (auto* spin = qobject_cast<CMySpin*>(extra); spin != nullptr && input != nullptr) {
        spin->SetBuddy(input);
    }
    Register(row.extraId, extra);
    return extra;
}

FormBuilder::RowControls FormBuilder::MakeControls(const SettingItemDesc& row, QWidget* parent) {
    RowControls controls;
    controls.label = MakeLabel(row, parent);
    controls.input = MakeInput(row, parent);
    // The input must exist before the extra, because a spin is tied to it as its buddy.
    controls.extra = MakeExtra(row, controls.input, parent);
    return controls;
}

void FormBuilder::AddRow(QGridLayout& grid, int gridRow, const SettingItemDesc& row,
                         QWidget* parent) {
    const auto [label, input, extra] = MakeControls(row, parent);
    switch (row.kind) {
        case ItemKind::CheckBox:
        case ItemKind::StaticText:
            // The check box and the text are their own labels: they take the row's width.
            if (label != nullptr) {
                // With no input the label spans all three columns; with one it keeps to the first,
                // leaving the second free for the input.
                grid.addWidget(label, gridRow, kLabelColumn, 1,
                               input == nullptr ? kColumnCount : 1);
            }
            break;
        case ItemKind::PushButton:
            if (label != nullptr) {
                grid.addWidget(label, gridRow, kLabelColumn, Qt::AlignLeft);
            }
            break;
        default:
            if (label != nullptr) {
                const Qt::Alignment alignment =
                    row.kind == ItemKind::List || row.kind == ItemKind::Grid
                        ? Qt::AlignLeft | Qt::AlignTop
                        : Qt::AlignLeft | Qt::AlignVCenter;
                grid.addWidget(label, gridRow, kLabelColumn, alignment);
            }
            break;
    }
    if (input != nullptr) {
        // Without an extra, the input also fills the third column: an edit starts at column 1 and
        // spans 3 - 1 = 2, while a grid without a label starts at column 0 and spans all 3. The
        // input of a check box row keeps to one column.
        const bool wide = extra == nullptr && row.kind != ItemKind::CheckBox;
        const int column =
            label == nullptr && row.kind == ItemKind::Grid ? kLabelColumn : kInputColumn;
        grid.addWidget(input, gridRow, column, 1, wide ? kColumnCount - column : 1);
    }
    if (extra != nullptr) {
        grid.addWidget(extra, gridRow, kExtraColumn);
    }
}

FormBuilder::RowControls FormBuilder::MakeRow(const SettingItemDesc& row, QWidget* parent) {
    RowControls controls;
    // Reusing the registered label keeps a second row from making another control under the same
    // id. The shared label also keeps the parent it has.
    QWidget* shared = row.labelId != 0 ? host_.GetDlgItem(row.labelId) : nullptr;
    controls.label = shared != nullptr ? shared : MakeLabel(row, parent);
    controls.input = MakeInput(row, parent);
    controls.extra = MakeExtra(row, controls.input, parent);
    CInitCtrl::Instance().SetItemTexts(host_, std::span(&row, 1));
    return controls;
}

// Gives the index of the last row inside the box, or boxRow itself when the box is empty. A set
// extent is cut to the table: extent 9 with 6 rows gives 5. Without one, a box at row 1 followed
// by a box at row 4 gives 3.
int FormBuilder::LastRowOfGroup(std::span<const SettingItemDesc> rows, int boxRow) const {
    if (const auto found = groupExtents_.find(boxRow); found != groupExtents_.end()) {
        return std::min(found->second, static_cast<int>(rows.size()) - 1);
    }
    int last = boxRow;
    while (last + 1 < static_cast<int>(rows.size()) &&
           !IsGroupBox(rows[static_cast<std::size_t>(last + 1)])) {
        ++last;
    }
    return last;
}

QWidget* FormBuilder::BuildRows(std::span<const SettingItemDesc> rows, QWidget* parent) {
    auto* page = new QWidget(parent);
    if (unshown_) {
        MakeUnplacedRows(rows, page);
    } else {
        PlaceRows(rows, page);
    }
    // The extents are row indexes of the table just built and would point at unrelated rows in the
    // next one. Both ways of building read them, so they are cleared only after either has
    // finished.
    groupExtents_.clear();
    CInitCtrl::Instance().SetItemTexts(host_, rows);
    if (!unshown_) {
        // Label widths depend on their texts, so this has to follow SetItemTexts.
        AlignLabelColumns(page);
    }
    ChainFocus(page, rows);
    return page;
}

void FormBuilder::PlaceRows(std::span<const SettingItemDesc> rows, QWidget* page) {
    QGridLayout* grid = NewGrid(page);
    const int count = static_cast<int>(rows.size());
    int gridRow = 0;
    for (int index = 0; index < count; ++index) {
        const SettingItemDesc& row = rows[static_cast<std::size_t>(index)];
        if (!IsGroupBox(row)) {
            AddRow(*grid, gridRow++, row, page);
            continue;
        }
        // The box holds a grid of its own rows and takes the page's whole width.
        QWidget* box = MakeLabel(row, page);
        const int last = LastRowOfGroup(rows, index);
        // Without a box the loop goes on with the very next row, so the rows meant for the box
        // land directly in the page's grid.
        if (box == nullptr) {
            continue;
        }
        QGridLayout* inner = NewGrid(box);
        inner->setContentsMargins(kColumnSpacing, kRowSpacing, kColumnSpacing, kRowSpacing);
        for (int innerIndex = index + 1, innerRow = 0; innerIndex <= last; ++innerIndex) {
            AddRow(*inner, innerRow++, rows[static_cast<std::size_t>(innerIndex)], box);
        }
        grid->addWidget(box, gridRow++, kLabelColumn, 1, kColumnCount);
        // The loop's increment then moves on to the first row after the group, so the inner rows
        // are not made twice.
        index = last;
    }
}

void FormBuilder::MakeUnplacedRows(std::span<const SettingItemDesc> rows, QWidget* page) {
    // The controls keep the parents they have on a shown page: a group box's rows sit in the box.
    QWidget* parent = page;
    // Index of the last row that belongs to the current box; -1 means none yet, so row 0 goes to
    // the page. With a box at row 2 reaching to row 4, rows 3 and 4 get the box as parent and row
    // 5 switches back to the page.
    int lastInGroup = -1;
    const int count = static_cast<int>(rows.size());
    for (int index = 0; index < count; ++index) {
        const SettingItemDesc& row = rows[static_cast<std::size_t>(index)];
        if (index > lastInGroup) {
            parent = page;
        }
        if (!IsGroupBox(row)) {
            MakeControls(row, parent);
            continue;
        }
        QWidget* box = MakeLabel(row, page);
        if (box != nullptr) {
            parent = box;
            lastInGroup = LastRowOfGroup(rows, index);
        }
    }
}

QWidget* FormBuilder::BuildPages(std::span<const SettingPageDesc> pages, QWidget* parent) {
    auto* all = new QWidget(parent);
    if (unshown_) {
        for (const SettingPageDesc& page : pages) {
            // The page widget needs no keeping here: it is a child of the common widget and is
            // destroyed with it.
            BuildRows(page.rows, all);
        }
        return all;
    }
    auto* column = new QVBoxLayout(all);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const SettingPageDesc& page : pages) {
        column->addWidget(BuildRows(page.rows, all));
    }
    return all;
}

// Collects the controls by id from the host, so it works only after they are registered. Within a
// row the order is label, input, extra.
void FormBuilder::ChainFocus(QWidget* page, std::span<const SettingItemDesc> rows) const {
    // The page was made when the build began: its place in the chain is the rows' place. A
    // label counts only when it is a control itself (a check box, a button): a group box's parts
    // are its rows, which follow it in the table.
    std::vector<QWidget*> controls;
    const auto add = [&controls](QWidget* control) {
        // A control can turn up twice, as when a check box is named as both label and input or two
        // rows share a label; it keeps the place of its first appearance.
        if (control != nullptr &&
            std::find(controls.begin(), controls.end(), control) == controls.end()) {
            controls.push_back(control);
        }
    };
    for (const SettingItemDesc& row : rows) {
        QWidget* label = row.labelId != 0 ? host_.GetDlgItem(row.labelId) : nullptr;
        if (label != nullptr && (label->focusPolicy() & Qt::TabFocus) != 0) {
            add(label);
        }
        for (const int id : {row.inputId, row.extraId}) {
            add(id != 0 ? host_.GetDlgItem(id) : nullptr);
        }
    }
    new CFocusChain(*page, controls);
}

void FormBuilder::AlignLabelColumns(QWidget* page) {
    // Labels inside group boxes line up with those outside: every grid's label column ends where
    // the page's widest label (counted from the page's left edge) ends.
    const QList<QGridLayout*> grids = page->findChildren<QGridLayout*>();
    // Distance from the page's left edge to a grid's first column: 0 for the page's own grid, and
    // the box's frame margin plus the inner layout's margin for a grid in a group box.
    const auto indentOf = [](const QGridLayout* grid) {
        const auto* box = qobject_cast<const QGroupBox*>(grid->parentWidget());
        return box == nullptr ? 0 : box->contentsMargins().left() + grid->contentsMargins().left();
    };
    int widest = 0;
    for (const QGridLayout* grid : grids) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem* item = grid->itemAtPosition(row, kLabelColumn);
            // Only text labels set the width. Check boxes and buttons also sit in this column, but
            // would push the inputs to the right for no gain.
            if (item == nullptr || qobject_cast<QLabel*>(item->widget()) == nullptr) {
                continue;
            }
            widest = std::max(widest, indentOf(grid) + item->widget()->sizeHint().width());
        }
    }
    for (QGridLayout* grid : grids) {
        // Taking the indent off again makes the columns end at one line. If the widest label is
        // 100 wide in a box indented by 8, widest is 108: the page's column gets 108 and the box's
        // 100. The lower bound of 0 serves a page without text labels, where the difference would
        // be negative for a box.
        grid->setColumnMinimumWidth(kLabelColumn, std::max(0, widest - indentOf(grid)));
    }
}
