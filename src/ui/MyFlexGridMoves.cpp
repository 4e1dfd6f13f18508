/*
 * Moves the current cell and the view together, and switches the grid between free and whole-row
 * selection. The cell searches make the found cell current, then scroll the grid, then the form's
 * scroll area around it, so that the cell shows in both. Hidden rows and columns are skipped by
 * those searches but counted by the plain advance. Modifiers are read from the keyboard state, and
 * wrapping or leaving the grid posts keys that the event loop handles later, after the current
 * call has returned.
 */
#include "ui/MyFlexGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>

#include "platform/FormScrollArea.h"

// Whole-row selection and the grid's moves: cell by cell, by page, over hidden rows and columns,
// to the next editable cell, and wrapping arrows.

// ---- Selection.

void CMyFlexGrid::SetRowSelectMode(bool on) {
    const int highlight = on ? kHighlightWithFocus : kHighlightNever;
    const int selection = on ? kSelectionByRow : kSelectionFree;
    // A property is written only when it differs, so repeating the call, as the key and click
    // handlers do, sets nothing again.
    if (GetHighlightMode() != highlight) {
        SetHighlightMode(highlight);
    }
    if (GetSelectionMode() != selection) {
        SetSelectionMode(selection);
    }
}

int CMyFlexGrid::GetRowSelectMode() const {
    if (GetHighlightMode() == kHighlightNever && GetSelectionMode() == kSelectionFree) {
        return 0;
    }
    if (GetHighlightMode() == kHighlightWithFocus && GetSelectionMode() == kSelectionByRow) {
        return 1;
    }
    // A mixed pair of settings, neither of the two that SetRowSelectMode sets.
    return -1;
}

std::pair<int, int> CMyFlexGrid::GetSelectedRows() const {
    // The selection may end above the current row: current 7 and end 3 give (3, 7). The references
    // minmax returns are copied into ints before its temporaries go.
    return std::minmax(GetCurRow(), GetSelEndRow());
}

int CMyFlexGrid::UpdateRowSelectOnKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if ((HeldModifiers() & Qt::ShiftModifier) != 0) {
                // The row selection starts from the first data column; a current column of 0 is
                // left as it is.
                if (GetCurCol() > 1) {
                    SetCurCol(1);
                }
                SetRowSelectMode(true);
                return 1;
            }
            SetRowSelectMode(false);
            return 0;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left:
        case Qt::Key_Right:
            SetRowSelectMode(false);
            return 0;
        default:
            return 0;
    }
}

int CMyFlexGrid::UpdateRowSelectOnClick(int button, int /*shift*/) {
    if (button != kLeftButton || !hasFocus()) {
        return 0;
    }
    const int col = GetMouseCol();
    if (col == 0) {
        SetRowSelectMode(true);
    } else {
        SetRowSelectMode(false);
        // Off the columns the mouse column is negative: free selection is still set, but the
        // current column stays.
        if (col > 0) {
            SetCurCol(col);
        }
    }
    return 1;
}

void CMyFlexGrid::ReleaseMouseOnDataCell() {
    // Off the columns the press counts as one on the first data column.
    const int col = GetMouseCol() < 0 ? GetFixedColCount() : GetMouseCol();
    if (col >= GetFixedColCount()) {
        EndDragSelection();
    }
}

// ---- Moving.

Qt::KeyboardModifiers CMyFlexGrid::HeldModifiers() {
    return QGuiApplication::keyboardModifiers();
}

void CMyFlexGrid::AdvanceCell(int n) {
    SetFocus();
    // No path below returns early, so redrawing is turned on again at the end.
    CMSFlexGrid::SetRedraw(false);
    if ((HeldModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0) {
        // The flag is cleared in each case where the cell cannot advance; nothing here sets it
        // again.
        enterAllowed_ = false;
    } else {
        const int cols = GetColCount();
        const int target = GetCurCol() + n;
        const int dataCols = cols - 1;
        if (target < cols) {
            SetCurCol(target);
        } else if (dataCols <= 0) {
            // A grid of nothing but its title column has no cell to go on to.
            enterAllowed_ = false;
        } else {
            // Steps past the row's end wrap over the data columns, column 0 being left out. With 5
            // columns, 6 steps from column 4 give target 10, 5 past the end: 5 / 4 adds one row to
            // the next one, and 5 % 4 + 1 is column 2.
            const int row = GetCurRow() + 1 + (target - cols) / dataCols;
            if (row < GetRowCount()) {
                SetCurRow(row);
                SetCurCol((target - cols) % dataCols + 1);
                ScrollToCurCell();
            } else {
                enterAllowed_ = false;
            }
        }
    }
    CMSFlexGrid::SetRedraw(true);
    ShowCurCellInFrame();
}

void CMyFlexGrid::PageDown() {
    const int pageRows = pageRows_;
    int last = GetRowCount();
    // One past the last shown row, so that hidden rows at the end do not count; with no row shown
    // it stays the row count.
    for (int row = GetRowCount() - 1; row >= 0; --row) {
        if (RowShown(row)) {
            last = row + 1;
            break;
        }
    }
    // Kept from before the row is pulled to the top, because the cases below depend on where it
    // stood at the start.
    const int startRow = GetCurRow();
    if (GetTopRow() > GetCurRow()) {
        SetCurRow(GetTopRow());
    }
    const int target = GetTopRow() + pageRows;
    if (target < last) {
        SetTopRow(target);
    }
    // With pages of 10 and the top at 1, the target is 11. A start at 25 is beyond the new page
    // and comes back to 11, one at 15 stays, and one at 3 goes to 13, keeping its place on the
    // page, or to the last shown row if that comes sooner.
    if (startRow >= target + pageRows) {
        SetCurRow(target);
    } else if (startRow >= target) {
        // already on the new page
    } else if (GetTopRow() == target) {
        SetCurRow(GetCurRow() + pageRows < last ? GetCurRow() + pageRows : last - 1);
    } else {
        // The grid stopped short of the target: its limit is reached.
        SetCurRow(GetTopRow() > GetCurRow() ? GetTopRow() : last - 1);
    }
}

void CMyFlexGrid::PageUp() {
    const int pageRows = pageRows_;
    // The first shown row at or after from, or none when the rest are hidden.
    auto firstShownFrom = [this](int from, int none) {
        for (int row = from; row < GetRowCount(); ++row) {
            if (RowShown(row)) {
                return row;
            }
        }
        return none;
    };
    const int first = firstShownFrom(GetFixedRowCount(), GetFixedRowCount());
    const int start = firstShownFrom(GetTopRow(), GetTopRow());
    const int startRow = GetCurRow();
    if (start > GetCurRow()) {
        SetCurRow(start);
    }
    // With pages of 10 and the first shown row of the view at 21, the target is 11; near the
    // beginning it is held at the first shown data row.
    const int target = std::max(start - pageRows, first);
    SetTopRow(target);
    // Here the start was outside the old page. With target 11, a start at 15 or at 35 goes to 11,
    // while one at 25 was in view and goes on to 15 below.
    if ((startRow > target && startRow < target + pageRows) || startRow >= target + 2 * pageRows) {
        SetCurRow(target);
    } else if (GetTopRow() == target) {
        SetCurRow(GetCurRow() - pageRows >= first ? GetCurRow() - pageRows : first);
    } else {
        SetCurRow(GetTopRow() < GetCurRow() ? GetTopRow() : first);
    }
}

bool CMyFlexGrid::MoveToVisibleCell(int key) {
    const int fixedRows = GetFixedRowCount();
    const int fixedCols = GetFixedColCount();
    const int rows = GetRowCount();
    const int cols = GetColCount();
    int foundRow = -1;
    int foundCol = GetCurCol();
    switch (key) {
        case Qt::Key_Up:
            // A hidden row leaves foundRow at -1, so the search goes on; the first shown row ends
            // it.
            for (int row = GetCurRow() - 1; row >= fixedRows && foundRow < 0; --row) {
                foundRow = RowShown(row) ? row : -1;
            }
            break;
        case Qt::Key_Down:
            for (int row = GetCurRow() + 1; row < rows && foundRow < 0; ++row) {
                foundRow = RowShown(row) ? row : -1;
            }
            break;
        case Qt::Key_Left:
            for (int row = GetCurRow(); row >= fixedRows && foundRow < 0; --row) {
                // Only the current row is searched from beside the current cell; rows above it
                // start at their last column. A hidden row fails the inner condition at once.
                const int from = row == GetCurRow() ? GetCurCol() - 1 : cols - 1;
                for (int col = from; col >= fixedCols && RowShown(row); --col) {
                    if (ColShown(col)) {
                        foundRow = row;
                        foundCol = col;
                        break;
                    }
                }
            }
            break;
        case Qt::Key_Right:
            for (int row = GetCurRow(); row < rows && foundRow < 0; ++row) {
                const int from = row == GetCurRow() ? GetCurCol() + 1 : fixedCols;
                for (int col = from; col < cols && RowShown(row); ++col) {
                    if (ColShown(col)) {
                        foundRow = row;
                        foundCol = col;
                        break;
                    }
                }
            }
            break;
        default:
            return false;
    }
    // Nothing has been moved up to here, so a failed search leaves the current cell alone.
    if (foundRow < 0) {
        return false;
    }
    SetCurRow(foundRow);
    SetCurCol(foundCol);
    ScrollRowIntoView(foundRow);
    return true;
}

bool CMyFlexGrid::MoveToNextEditableCell(const CellPredicate& predicate, bool skipDisabled) {
    return MoveToEditableCell(predicate, skipDisabled, +1);
}

bool CMyFlexGrid::MoveToPreviousEditableCell(const CellPredicate& predicate, bool skipDisabled) {
    return MoveToEditableCell(predicate, skipDisabled, -1);
}

bool CMyFlexGrid::MoveToEditableCell(const CellPredicate& predicate, bool skipDisabled, int step) {
    const int startRow = GetCurRow();
    const int startCol = GetCurCol();
    SetFocus();
    CMSFlexGrid::SetRedraw(false);
    bool found = false;
    // With Shift or Ctrl held there is no search, and the answer is false.
    if ((HeldModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0) {
        const ColorRef disabledBack = SysButtonFace();
        const int firstCol = GetFixedColCount();
        const int lastCol = GetColCount() - 1;
        // Backwards the search ends at the first data row; forwards at the grid's end.
        const int firstRow = step > 0 ? 0 : GetFixedRowCount();
        for (int row = startRow; row >= firstRow && row < GetRowCount() && !found; row += step) {
            if (!RowShown(row)) {
                continue;
            }
            const int rowStart = step > 0 ? firstCol : lastCol;
            // From the last column this lies outside the range, so the inner loop does nothing and
            // the search goes on in the next row.
            const int from = row == startRow ? startCol + step : rowStart;
            for (int col = from; col >= firstCol && col <= lastCol && !found; col += step) {
                if (!ColShown(col)) {
                    continue;
                }
                // The candidate must be current before the test, since GetCellBackColor takes no
                // row or column. An empty predicate accepts any cell.
                SetCurRow(row);
                SetCurCol(col);
                found = !(skipDisabled && GetCellBackColor() == disabledBack) &&
                        (!predicate || predicate(*this, row, col));
            }
        }
    }
    if (found) {
        ScrollRowIntoView(GetCurRow());
    } else {
        // The search moved the current cell as it went, so a failure has to put it back.
        SetCurRow(startRow);
        SetCurCol(startCol);
    }
    CMSFlexGrid::SetRedraw(true);
    return found;
}

void CMyFlexGrid::BringCurRowDownIntoView() {
    if (GetCurRow() < GetTopRow()) {
        SetCurRow(GetTopRow());
    }
}

bool CMyFlexGrid::RowWhollyVisible(int row) const {
    // Both edges count: a row 20 high at 190 ends at 210 and is not whole in a viewport of 200.
    return rowViewportPosition(row) >= 0 &&
           rowViewportPosition(row) + RowHeightPx(row) <= viewport()->height();
}

void CMyFlexGrid::ScrollRowIntoView(int row) {
    if (row < GetFixedRowCount() || row >= GetRowCount() || !RowShown(row)) {
        return;
    }
    // One shown row at a time, so that the grid stops where the row just fits. The last row is
    // brought in too: nothing else would scroll it into view.
    if (row > GetTopRow()) {
        while (!RowWhollyVisible(row)) {
            const int before = GetTopRow();
            const int next = NextShownRow(before, +1);
            if (next < 0) {
                break;
            }
            SetTopRow(next);
            if (GetTopRow() == before) {
                break;  // the grid's own limit
            }
        }
    } else {
        while (!IsRowVisible(row)) {
            const int before = GetTopRow();
            const int previous = NextShownRow(before, -1);
            if (previous < 0) {
                break;
            }
            SetTopRow(previous);
            if (GetTopRow() == before) {
                break;  // a grid without room for the row never shows it
            }
        }
    }
    ShowCellInFrame(row, GetCurCol());
}

void CMyFlexGrid::ScrollToCurCell() {
    GetCellTop();
    ShowCurCellInFrame();
}

void CMyFlexGrid::ShowCellInFrame(int row, int col) {
    FormScrollArea* frame = FormScrollArea::Around(*this);
    const QWidget* focus = QApplication::focusWidget();
    // The focus may be in the editor itself or in a child of it. With the focus elsewhere the form
    // is not scrolled.
    const bool editorFocused =
        overlay_ != nullptr && (focus == overlay_ || overlay_->isAncestorOf(focus));
    if (frame == nullptr || focus == nullptr || (focus != this && !editorFocused)) {
        return;
    }
    QRect shown = CellRectInGrid(row, col).intersected(rect());
    if (row == GetCurRow() && col == GetCurCol()) {
        // The editor's spin stands out of the cell a little.
        for (const QWidget* editor : {overlay_.data(), overlaySpin_.data()}) {
            if (editor != nullptr && editor->isVisible()) {
                // Going through global coordinates works whichever widget is the editor's parent.
                shown |= QRect(mapFromGlobal(editor->mapToGlobal(QPoint(0, 0))), editor->size());
            }
        }
    }
    if (frame->ShowsWhole(*this, shown)) {
        return;
    }
    // The row at the top of the grid's view comes into the frame with the column titles above it,
    // so that Ctrl+Home, or Up to the first row, shows what the columns are.
    if (row == GetTopRow()) {
        shown.setTop(0);
    }
    frame->ShowWhole(*this, shown);
}

void CMyFlexGrid::PostKey(int key, Qt::KeyboardModifiers modifiers) {
    // The event queue takes ownership of posted events, so they must come from new. Press and
    // release are delivered in this order.
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

bool CMyFlexGrid::WrapArrowKey(int key, int lastRow, int lastCol) {
    if ((HeldModifiers() & Qt::ShiftModifier) != 0 || lastRow < 1 || lastCol < 1) {
        return false;
    }
    if (key == Qt::Key_Right && GetCurCol() == lastCol && GetCurRow() < lastRow) {
        // The Down is handled after the column is already 1. With a last column of 5, Right at row
        // 3, column 5 goes to column 1, then the Down moves on to row 4.
        PostKey(Qt::Key_Down, Qt::NoModifier);
        SetCurCol(1);
        return true;
    }
    if (key == Qt::Key_Left && GetCurCol() == 1 && GetCurRow() > 1) {
        // The mirror case: the column jumps to the last one now, and the row changes when the Up
        // is handled. Row 1 does not wrap.
        SetCurCol(lastCol);
        PostKey(Qt::Key_Up, Qt::NoModifier);
        return true;
    }
    return false;
}

void CMyFlexGrid::TabToNextControl() {
    // The posted key goes to the grid, so the grid takes the focus first and the move starts from
    // it.
    SetFocus();
    if ((HeldModifiers() & Qt::ShiftModifier) != 0) {
        PostKey(Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        PostKey(Qt::Key_Tab, Qt::NoModifier);
    }
}
