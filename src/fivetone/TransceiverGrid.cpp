/*
 * Runs a table of settings on a grid control and edits one cell at a time. BindView must come
 * first, since the grid is looked up through the bound view. AttachControl then sizes the grid,
 * prepares the table's settings and loads the cells. Clicks and typed keys both lead to
 * BeginCellEdit, which points the column's editor at the cell and lays its control over it.
 * Redraws go through the grid's cache of drawn cells, so a cell under an editor has to be
 * forgotten there.
 */
#include "fivetone/TransceiverGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

#include "fivetone/ControlEvent.h"
#include "fivetone/EditTransceiver.h"
#include "fivetone/FormTransceiverView.h"
#include "fivetone/OwnerGrid.h"
#include "fivetone/TFlexGrid.h"
#include "fivetone/TransceiverPropertyWithSpinEdit.h"
#include "ui/GridMenu.h"

namespace Transceiver {

CTFlexGrid* CTransceiverGrid::GetGridControl() const {
    CFormTransceiverView* view = GetView();
    return view != nullptr ? view->GetItem<CTFlexGrid>(GetControlId()) : nullptr;
}

CTransceiverProperty* CTransceiverGrid::EditorOf(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) {
        return nullptr;
    }
    return columns_[static_cast<std::size_t>(column)].editor;
}

// The count is raised from 1 to 2 for an empty table, so a later attach that still finds 2 takes
// the table as filled and enables the grid; set the size again before attaching.
void CTransceiverGrid::SetUpEmptyState(CTFlexGrid& grid, CFormTransceiverView& view) {
    if (rowCount_ <= kFixedRows) {
        empty_ = 1;
        rowCount_ = kFixedRows + 1;
        // The focus leaves while the grid is still enabled, because a disabled widget cannot hold
        // it.
        if (grid.hasFocus()) {
            view.SetFocusGrid(nullptr);
            grid.nextInFocusChain()->setFocus(Qt::TabFocusReason);
        }
        grid.setEnabled(false);
        grid.SetBackColor(CMSFlexGrid::SysButtonFace());
    } else if (empty_ != 0) {
        empty_ = 0;
        grid.setEnabled(true);
        grid.SetBackColor(CMSFlexGrid::SysWindow());
    }
}

int CTransceiverGrid::AttachControl(CFormTransceiverView* view) {
    CTFlexGrid* grid = view != nullptr ? view->GetItem<CTFlexGrid>(GetControlId()) : nullptr;
    if (grid != nullptr) {
        grid->SetOwner(this);
        grid->SetDefaultGridLineColor();
        SetUpEmptyState(*grid, *view);
        if (pageRows_ != 0) {
            // The page never exceeds the data rows: 10 page rows with a row count of 5 become 4.
            // The smaller value is kept for later attaches as well.
            pageRows_ = std::min(pageRows_, rowCount_ - kFixedRows);
            grid->UpdatePageRows(pageRows_);
        }
        grid->SetRowCount(rowCount_);
        grid->SetColCount(columnCount_);
        SetupColumns(*grid);
        FillRowHeaders(*grid);
        // The cache must go before the load below, or cells whose values did not change would be
        // skipped although the grid has been set up anew.
        grid->ClearCellCache();
        grid->SetCurRow(kFixedRows);
        grid->SetCurCol(grid->GetFixedColCount());
        grid->SetRowSelect(false);
        grid->FitWindow();
        grid->SetOption22(true);
        grid->SetStringOption2(GetLabelString());
        grid->update();
    }
    for (CTransceiverProperty* property : subProperties_) {
        property->Initialize();
    }
    Exchange(kExchangeLoad);
    return 1;
}

int CTransceiverGrid::BindView() {
    CTransceiverProperty::BindView();
    const auto bind = [this](CTransceiverProperty* property) {
        if (property != nullptr) {
            // The owner goes in first, because the base BindView takes its view from the owner.
            property->SetOwner(GetOwner());
            property->BindView();
        }
    };
    std::for_each(subProperties_.begin(), subProperties_.end(), bind);
    for (const Column& column : columns_) {
        bind(column.editor);
    }
    return 1;
}

int CTransceiverGrid::ClearBoundVariable() {
    for (CTransceiverProperty* property : subProperties_) {
        property->ClearBoundVariable();
    }
    for (const Column& column : columns_) {
        if (column.editor != nullptr) {
            column.editor->ClearBoundVariable();
        }
    }
    return 1;
}

void CTransceiverGrid::EnableByRule(CFormTransceiverView* view) {
    if (view != nullptr) {
        view->EnableItem(GetControlId(), IsEnabled() && empty_ == 0);
    }
}

int CTransceiverGrid::Exchange(int save) {
    if (save == kExchangeLoad) {
        NotifyOwner(kExchangeLoad);
        UpdateAllCells();
    }
    return 0;
}

void CTransceiverGrid::OnControlEvent(int event) {
    CTFlexGrid* grid = GetGridControl();
    if (grid == nullptr) {
        return;
    }
    if (event == kSetFocus) {
        if (CFormTransceiverView* view = GetView()) {
            view->SetFocusGrid(grid);
        }
        return;
    }
    if (event != kGridClick) {
        return;
    }
    const int row = grid->GetMouseRow();
    const int column = grid->GetMouseCol();
    const bool onFixedColumn = column >= 0 && column < grid->GetFixedColCount();
    // In row-select mode a click on a data cell moves there and tries to edit it, a click on a
    // fixed column selects rows, and one on a heading above the data columns does nothing.
    if (rowSelect_ != 0) {
        if (!onFixedColumn && row >= grid->GetFixedRowCount()) {
            grid->SetCurRow(row);
            grid->SetCurCol(column);
            BeginCellEdit(row, column);
        } else if (onFixedColumn) {
            grid->SetFocus();
            grid->SetRowSelect(true);
        }
        return;
    }
    if (onFixedColumn) {
        grid->SetFocus();
    }
    // Outside that mode the click edits the grid's current cell, not the cell under the mouse;
    // here only Shift on a data cell first moves the current cell to the mouse.
    const bool shift = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
    if (shift && !onFixedColumn && row >= grid->GetFixedRowCount()) {
        grid->SetCurRow(row);
        grid->SetCurCol(column);
    }
    BeginCellEdit(grid->GetCurRow(), grid->GetCurCol());
}

void CTransceiverGrid::Refresh() {
    CTransceiverProperty::Refresh();
    for (CTransceiverProperty* property : subProperties_) {
        property->FillChoices();
        property->SetCaption();
    }
}

int CTransceiverGrid::GetHelpTopic() {
    const CTFlexGrid* grid = GetGridControl();
    CTransceiverProperty* editor = grid != nullptr ? EditorOf(grid->GetCurCol()) : nullptr;
    // One editor serves the whole column, so it is pointed at the current cell before being asked;
    // a topic of 0 falls back to the table's own.
    if (auto* cell = dynamic_cast<OwnerGrid*>(editor)) {
        cell->SetCell(grid->GetCurRow(), grid->GetCurCol());
        if (editor->GetHelpTopic() != 0) {
            return editor->GetHelpTopic();
        }
    }
    return CTransceiverProperty::GetHelpTopic();
}

void CTransceiverGrid::FillRowHeaders(CTFlexGrid& grid) {
    grid.FillRowNumbers(kFixedRows);
}

void CTransceiverGrid::SetupColumns(CTFlexGrid& grid) {
    grid.SetupColumns(columns_, kHeaderRow);
}

void CTransceiverGrid::UpdateRow(int row) {
    if (CTFlexGrid* grid = GetGridControl()) {
        for (int column = grid->GetFixedColCount(); column < grid->GetColCount(); ++column) {
            grid->UpdateCell(row, column, false);
        }
    }
}

void CTransceiverGrid::UpdateColumn(int column) {
    if (CTFlexGrid* grid = GetGridControl()) {
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
            grid->UpdateCell(row, column, false);
        }
    }
}

void CTransceiverGrid::UpdateAllCells() {
    if (CTFlexGrid* grid = GetGridControl()) {
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row) {
            UpdateRow(row);
        }
    }
}

// The tests run left to right, so IsCellEditable is not asked here about the placeholder row of an
// empty table. Success also guarantees a view, a grid and an editor that is an OwnerGrid, which
// BeginCellEdit relies on without testing again.
bool CTransceiverGrid::CanEdit(int row, int column) {
    const CTFlexGrid* grid = GetGridControl();
    return GetView() != nullptr && grid != nullptr && grid->isEnabled() && empty_ == 0 &&
           IsCellEditable(row, column) && dynamic_cast<OwnerGrid*>(EditorOf(column)) != nullptr;
}

int CTransceiverGrid::BeginCellEdit(int row, int column) {
    if (!CanEdit(row, column)) {
        return 0;
    }
    CFormTransceiverView* view = GetView();
    CTFlexGrid* grid = GetGridControl();
    CTransceiverProperty* editor = EditorOf(column);
    auto* cell = dynamic_cast<OwnerGrid*>(editor);
    cell->AttachEditor(1);
    // The cell is set before the control is attached and the text loaded, because the same editor
    // serves every row of its column and must read this one.
    cell->SetCell(row, column);
    editor->AttachControl(view);
    editor->Exchange(kExchangeLoad);
    view->UpdateData(false);
    QWidget* control = view->GetDlgItem(editor->GetControlId());
    if (control == nullptr) {
        return 0;
    }
    const std::string text = grid->GetCellText(row, column);
    // Combos are told apart by their control, spin editors by their setting, since both spin and
    // plain editors type into a line edit; whatever is left counts as a plain one.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        grid->EditCellWithList(combo, text, true);
    } else if (auto* spinEdit = dynamic_cast<CTransceiverPropertyWithSpinEdit*>(editor)) {
        grid->EditCellWithSpin(qobject_cast<QLineEdit*>(control),
                               view->GetDlgItem(spinEdit->GetSpinId()), text, true, true);
    } else {
        grid->EditCellEx(qobject_cast<QLineEdit*>(control), text, true, true);
    }
    // Without this, closing the editor on an unchanged value would leave the cache equal to the
    // cell, and the next update would not redraw it.
    grid->ForgetCell(row, column);
    view->UpdateData(false);
    // The control is enabled before the focus call, because Qt ignores setFocus on a disabled
    // widget; raise then puts it on top of its sibling widgets.
    control->setEnabled(true);
    editor->Show(view);
    control->setFocus(Qt::OtherFocusReason);
    control->raise();
    grid->SetRowSelect(false);
    return 1;
}

// Answers 0 when the cell cannot be edited or when the combo or CEditTransceiver refuses the key,
// so that no edit starts; otherwise 1, even when BeginCellEdit opened nothing.
int CTransceiverGrid::OnGridKey(int row, int column, const QKeyEvent& key) {
    if (!CanEdit(row, column)) {
        return 0;
    }
    CFormTransceiverView* view = GetView();
    CTransceiverProperty* editor = EditorOf(column);
    editor->AttachControl(view);
    QWidget* control = view->GetDlgItem(editor->GetControlId());
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (!CMyFlexGrid::IsKeyInCombo(*combo, key)) {
            return 0;
        }
    } else if (auto* edit = qobject_cast<CEditTransceiver*>(control)) {
        if (edit->IsKeyAccepted(key) == 0) {
            return 0;
        }
    }
    // postEvent takes ownership of the heap event and delivers it later from the event loop, after
    // BeginCellEdit has given the editor the focus.
    if (BeginCellEdit(row, column) != 0 && control != nullptr) {
        // The key becomes the first character typed into the editor.
        QCoreApplication::postEvent(control, new QKeyEvent(QEvent::KeyPress, key.key(),
                                                           key.modifiers(), key.text()));
    }
    return 1;
}

void CTransceiverGrid::AppendContextMenu(QMenu& menu) {
    CGridMenu::AddItems(menu, true, false);
}

CTransceiverProperty* CTransceiverGrid::FindSubProperty(int controlId) {
    // The current column's editor answers only for its own control: any other id is not the
    // cell being edited.
    const CTFlexGrid* grid = GetGridControl();
    CTransceiverProperty* editor = grid != nullptr ? EditorOf(grid->GetCurCol()) : nullptr;
    if (editor != nullptr && editor->GetControlId() == controlId) {
        return editor;
    }
    const auto found = std::find_if(
        subProperties_.begin(), subProperties_.end(),
        [controlId](const CTransceiverProperty* sub) { return sub->GetControlId() == controlId; });
    return found != subProperties_.end() ? *found : nullptr;
}

// Pass a real window: null would equal the missing control of a setting that has none in the view.
bool CTransceiverGrid::IsEditorControl(const QWidget* window) const {
    const auto isControlOf = [this, window](const CTransceiverProperty* property) {
        return property != nullptr && GetViewItem(property->GetControlId()) == window;
    };
    return std::any_of(subProperties_.begin(), subProperties_.end(), isControlOf) ||
           std::any_of(columns_.begin(), columns_.end(),
                       [&isControlOf](const Column& column) { return isControlOf(column.editor); });
}

}  // namespace Transceiver
