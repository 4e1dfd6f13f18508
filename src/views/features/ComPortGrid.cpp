/*
 * Shows the port settings in a grid and edits them through one list laid over the current cell. A
 * click or Enter opens the list, a choice is stored through the rules class, and the grid is then
 * filled again from the rules, which also happens when the notifier reports a change. The cell
 * being edited is held in editRow_ and editCol_, both -1 while no edit is open; filling,
 * committing and focus handling depend on them. SetupComGrid must size the grid before the cells
 * can be filled.
 */
#include "views/features/ComPortGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/SettingItemDesc.h"
#include "core/ViewNotifier.h"
#include "model/Memory.h"
#include "platform/Cp932.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "ui/InitCtrl.h"
#include "ui/MyFlexGrid.h"

namespace {

using Rules = CFeatureViewRules;

constexpr std::array<GridColumnDesc, Rules::kComGridColumns> kColumns{{
    {10041040, 120, 8, 1},
    {10121025, 200, 2, 1},
    {10041041, 100, 2, 1},
    {10041042, 100, 2, 1},
    {10041043, 130, 2, 1},
}};
// Indexed by port, so the rules may report at most three port rows.
constexpr std::array<int, 3> kRowTitles{10041007, 10041008, 10041009};

bool IsLineSetting(int col) {
    return col == Rules::kComSettingColumn || col == Rules::kComSettingColumn3;
}

}  // namespace

CComPortGrid::CComPortGrid(CMyFlexGrid& grid, QComboBox& list, QObject* parent)
    : QObject(parent), grid_(&grid), list_(&list) {
    list.hide();
    list.installEventFilter(this);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the list or selecting an entry in code does not commit.
    connect(&list, &QComboBox::activated, this, [this] { CommitComGridCell(); });
    connect(&grid, &CMSFlexGrid::MouseDown, this, [this](short button, short, int, int) {
        grid_->ReleaseMouseOnDataCell();
        // Row 0 and column 0 hold the titles and cannot be edited.
        if (button != Qt::LeftButton || grid_->GetMouseRow() <= 0 || grid_->GetMouseCol() <= 0) {
            return;
        }
        // BeginComGridEdit works on the current cell, so the clicked cell has to become current
        // first.
        grid_->SetCurRow(grid_->GetMouseRow());
        grid_->SetCurCol(grid_->GetMouseCol());
        BeginComGridEdit();
    });
    grid.SetKeyHandler([this](QKeyEvent& key) { return OnKey(key); });
    connect(&CViewNotifier::Instance(), &CViewNotifier::FeatureViewComGridChanged, this,
            [this] { FillComGrid(); });
}

void CComPortGrid::SetupComGrid() {
    const int rows = Rules::GetComGridPortRows() + 1;
    grid_->SetRowCount(rows);
    grid_->SetColCount(Rules::kComGridColumns);
    grid_->SetFixedRowCount(1);
    grid_->SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(grid_, kColumns, 0);
    for (int row = 1; row < rows; ++row) {
        grid_->SetCellText(row, 0, Text(kRowTitles[static_cast<std::size_t>(PortOfRow(row))]));
    }
    grid_->SetRowSelectMode(false);
    grid_->SetArrowWrap(false);
    grid_->SetHighlightMode(CMSFlexGrid::kHighlightNever);
    grid_->SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
    grid_->SetDefaultGridLineColor();
    grid_->FitToDataRows(rows - 1);
    grid_->SetCurRow(1);
    grid_->SetCurCol(Rules::kComFunctionColumn);
    FillComGrid();
}

void CComPortGrid::FillComGrid() {
    if (grid_ == nullptr) {
        return;
    }
    grid_->SetRedraw(false);
    for (int row = 1; row < grid_->GetRowCount(); ++row) {
        for (int col = 1; col < grid_->GetColCount(); ++col) {
            std::string text;
            Rules::GetComGridCellText(text, PortOfRow(row), col);
            // The cell under the open list is skipped, so a change reported during an edit does
            // not overwrite it.
            if (!(row == editRow_ && col == editCol_)) {
                grid_->SetCellText(row, col, text);
            }
        }
    }
    grid_->SetRedraw(true);
    ColourComGrid();
}

void CComPortGrid::ColourComGrid() {
    for (int row = 1; row < grid_->GetRowCount(); ++row) {
        ColourComGridRow(row);
    }
}

void CComPortGrid::ColourComGridRow(int row) {
    // The colour setters act on the current cell, so the loop moves it along the row and puts it
    // back afterwards.
    const int curRow = grid_->GetCurRow();
    const int curCol = grid_->GetCurCol();
    const int port = PortOfRow(row);
    for (int col = 1; col < grid_->GetColCount(); ++col) {
        const bool enabled = Rules::IsComGridCellEnabled(port, col, false);
        // A line setting that cannot be edited here, but passes the check with the last argument
        // true, keeps normal text on the button-face background. Other disabled cells get grey
        // text too.
        const bool shownAsSet =
            !enabled && IsLineSetting(col) && Rules::IsComGridCellEnabled(port, col, true);
        grid_->SetCurRow(row);
        grid_->SetCurCol(col);
        grid_->SetCellBackColor(enabled ? 0 : CMSFlexGrid::SysButtonFace());
        grid_->SetCellForeColor(enabled || shownAsSet ? 0 : CMSFlexGrid::SysGrayText());
    }
    grid_->SetCurRow(curRow);
    grid_->SetCurCol(curCol);
}

int CComPortGrid::FillComGridList(int row, int col) {
    std::vector<std::string> texts;
    std::vector<int> values;
    const int count = Rules::GetComGridChoices(texts, values, col, PortOfRow(row));
    // Keeps clear and addItem from sending the list's signals while it is being refilled.
    const QSignalBlocker quiet(list_.data());
    list_->clear();
    // The loop runs over the values and not to the count, which can be -1. Each value is stored as
    // item data, so the commit does not depend on the entry's position.
    for (std::size_t index = 0; index < values.size(); ++index) {
        list_->addItem(Cp932::ToUnicode(texts[index]), values[index]);
    }
    return count;
}

bool CComPortGrid::BeginComGridEdit() {
    const int row = grid_->GetCurRow();
    int col = grid_->GetCurCol();
    if (row <= 0 || col <= 0) {
        return false;
    }
    const std::span<const std::uint8_t> features = CMemory::Instance().Sections().FeatureBlock;
    // Each port's function byte lies one stride after the previous port's. Row 3 is port 2, so its
    // byte is two strides past the first. The size check below covers a block too short to hold
    // it.
    const std::size_t functionByte =
        feature_block::kFirstPortFunction + feature_block::kPortStride * std::size_t(PortOfRow(row));
    if (features.size() > functionByte && features[functionByte] == Rules::kNoFunction) {
        col = Rules::kComFunctionColumn;  // a port without a function edits its function
    }
    // Tested after the column may have been redirected, so a click on the baud rate of a port
    // without a function is judged as an edit of its function.
    if (!Rules::IsComGridCellEnabled(PortOfRow(row), col, false) ||
        FillComGridList(row, col) <= 0) {
        return false;
    }
    // The redirected column must be current before the cell text is read for the list.
    grid_->SetCurCol(col);
    editRow_ = row;
    editCol_ = col;
    return grid_->EditCellWithList(list_, grid_->GetCurCellText(), true);
}

void CComPortGrid::CommitComGridCell() {
    // Nothing is stored without an open edit or without a selected entry.
    if (editRow_ < 0 || list_->currentIndex() < 0) {
        return;
    }
    Rules::SetComPortCell(editCol_, PortOfRow(editRow_), list_->currentData().toInt());
    // The edit has to end before the refill, because FillComGrid leaves out the cell being edited
    // and would keep its old text.
    EndEdit(false);
    FillComGrid();
}

void CComPortGrid::EndEdit(bool restore) {
    if (editRow_ < 0) {
        return;
    }
    // The position is copied and cleared before the overlay closes. If closing it takes the focus
    // from the list, the event filter then finds no open edit and does not restore the cell a
    // second time.
    const int row = editRow_;
    const int col = editCol_;
    editRow_ = -1;
    editCol_ = -1;
    grid_->EndOverlayEdit(false);
    if (restore) {
        std::string text;
        Rules::GetComGridCellText(text, PortOfRow(row), col);
        grid_->SetCellText(row, col, text);
    }
}

bool CComPortGrid::MoveComGridCell(bool forward) {
    const int columns = grid_->GetColCount() - 1;
    // Data cells are numbered row by row from 0. With four data columns, row 2 column 1 is index
    // 4: forward tries 5, which is row 2 column 2, and backward tries 3, which is row 1 column 4.
    // Disabled cells are stepped over, and when no editable cell is left the current cell stays as
    // it was.
    int index = (grid_->GetCurRow() - 1) * columns + grid_->GetCurCol() - 1;
    const int last = (grid_->GetRowCount() - 1) * columns - 1;
    for (index += forward ? 1 : -1; index >= 0 && index <= last; index += forward ? 1 : -1) {
        const int row = index / columns + 1;
        const int col = index % columns + 1;
        if (Rules::IsComGridCellEnabled(PortOfRow(row), col, false)) {
            grid_->SetCurRow(row);
            grid_->SetCurCol(col);
            return true;
        }
    }
    return false;
}

bool CComPortGrid::OnKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            MoveComGridCell(key.key() == Qt::Key_Right);
            // The key counts as handled even when there was no cell to move to.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // On a cell that cannot be edited, Enter moves on instead.
            if (!BeginComGridEdit()) {
                grid_->AdvanceCell(1);
            }
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // Deleting works in the function column alone and means choosing the first entry of
            // the list. The commit is called directly because setCurrentIndex does not send
            // activated.
            if (grid_->GetCurCol() == Rules::kComFunctionColumn && BeginComGridEdit() &&
                list_->count() > 0) {
                list_->setCurrentIndex(0);
                CommitComGridCell();
            }
            return true;
        default:
            return false;
    }
}

bool CComPortGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_) {
        // Losing the focus abandons an open edit and writes the stored text back. After a commit
        // editRow_ is already -1, so the new value stays.
        if (event->type() == QEvent::FocusOut && editRow_ >= 0) {
            EndEdit(true);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                // The edit ends before the focus moves to the grid, so the focus loss that follows
                // finds nothing left to restore.
                EndEdit(true);
                grid_->setFocus();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
