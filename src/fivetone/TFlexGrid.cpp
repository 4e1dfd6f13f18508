/*
 * Shows the cells of an owning setting grid and turns keys, clicks and focus into cell moves,
 * edits and owner events. The owner says what a cell holds and whether it can be edited, and a
 * cache of those answers keeps unchanged cells from being redrawn. Cell formatting works on the
 * grid's current cell, so the methods that format cells save and restore it. Key presses go
 * through OnKey first, whose answer decides whether the base grid sees them too.
 */
#include "fivetone/TFlexGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <vector>

#include "fivetone/ControlEvent.h"
#include "fivetone/FormTransceiverView.h"
#include "platform/ProcessObjects.h"
#include "ui/GridMenu.h"
#include "ui/ScreenHost.h"

namespace Transceiver {

namespace {

// The grid's fonts by the setting grid's font kinds.
int GridFontOf(int kind) {
    switch (kind) {
        case CTransceiverGrid::kFontCourier:
            return CMyFlexGrid::kFontCourier;
        case CTransceiverGrid::kFontSymbol:
            return CMyFlexGrid::kFontSymbol;
        default:
            return CMyFlexGrid::kFontDefault;
    }
}

bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CTFlexGrid::CTFlexGrid(QWidget* parent) : CMyFlexGrid(parent) {
    SetAutoFocusMode(kAutoFocusAlways);
    SetArrowWrap(false);
}

void CTFlexGrid::SetupColumns(std::span<const CTransceiverGrid::Column> columns, int headerRow) {
    SetCurRow(headerRow);
    // The rows down to the header are fixed: header row 1 fixes rows 0 and 1, and data starts at
    // row 2.
    SetFixedRowCount(headerRow + 1);
    std::vector<ColumnDesc> descs;
    for (const CTransceiverGrid::Column& column : columns) {
        descs.push_back(ColumnDesc{column.header, column.width, column.alignment,
                                   GridFontOf(column.fontKind)});
    }
    CMyFlexGrid::SetupColumns(descs, headerRow);
    for (int col = 0; col < static_cast<int>(columns.size()) && col < GetColCount(); ++col) {
        SetColOption90(col, kAlignCenterCenter);
    }
}

void CTFlexGrid::SetColumnFont(int column, int kind) {
    constexpr float kSmallPoints = 8.25F;
    constexpr float kSymbolPoints = 9.75F;
    const int currentRow = GetCurRow();
    const int currentCol = GetCurCol();
    SetCurCol(column);
    // Starts below the fixed rows, so the headers keep their font.
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row) {
        SetCurRow(row);
        if (kind == CTransceiverGrid::kFontSymbol) {
            SetCellFontName(SymbolFontFace().toStdString());
            SetCellFontSize(kSymbolPoints);
        } else {
            SetCellFontName(kind == CTransceiverGrid::kFontCourier ? "Courier" : "Arial");
            SetCellFontSize(kSmallPoints);
        }
    }
    SetCurRow(currentRow);
    SetCurCol(currentCol);
}

void CTFlexGrid::SetRowHeaders(std::span<const std::string> texts, int column) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Counts from the first row below the fixed ones, so the fixed rows must be set before
        // this.
        SetCellText(GetFixedRowCount() + static_cast<int>(i), column, texts[i]);
    }
    SetFixedColCount(column + 1);
}

void CTFlexGrid::UpdateCell(int row, int column, bool force) {
    if (owner_ == nullptr) {
        return;
    }
    DrawnCell cell;
    cell.kind = owner_->GetCellKind(row, column);
    cell.editable = owner_->IsCellEditable(row, column);
    owner_->GetCellText(cell.text, row, column);
    const auto key = std::make_pair(row, column);
    const auto cached = cache_.find(key);
    // A cell that matches what was last drawn is left alone unless forced.
    if (!force && cached != cache_.end() && cached->second == cell) {
        return;
    }
    // Cells of other kinds are drawn blank, though their text is still cached.
    const bool shown = cell.kind == CTransceiverGrid::kCellValue ||
                       cell.kind == CTransceiverGrid::kCellShaded;
    SetCellText(row, column, shown ? cell.text : std::string());
    // A change of text alone skips the block below, which has to move the current cell.
    const bool lookChanged = force || cached == cache_.end() ||
                             cached->second.editable != cell.editable ||
                             cached->second.kind != cell.kind;
    if (lookChanged) {
        const int currentRow = GetCurRow();
        const int currentCol = GetCurCol();
        SetCurRow(row);
        SetCurCol(column);
        if (cell.kind == CTransceiverGrid::kCellShaded) {
            SetCellEnabled(true);
            SetCellBackColor(SysButtonFace());
        } else {
            SetCellEnabled(cell.editable);
        }
        // Puts the user's cell back, or a refresh would move it.
        SetCurRow(currentRow);
        SetCurCol(currentCol);
    }
    // Stored last, since the comparisons above need the old entry.
    cache_[key] = cell;
}

// Walks cell by cell in reading order, or backwards for a key other than Right, until the owner
// allows editing. With columns 1 to 3 free, Right from row 2, column 3 tries row 3, column 1 next.
// At either end of the grid it gives up and answers 0.
int CTFlexGrid::MoveToEditableCell(int row, int column, int key) {
    if ((QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0 || owner_ == nullptr) {
        return 0;
    }
    const int firstRow = GetFixedRowCount();
    const int firstCol = GetFixedColCount();
    const int lastRow = GetRowCount() - 1;
    const int lastCol = GetColCount() - 1;
    const bool right = key == Qt::Key_Right;
    int r = row;
    int c = column;
    while (true) {
        if (right) {
            if (c < lastCol) {
                ++c;
            } else if (r < lastRow) {
                ++r;
                c = firstCol;
            } else {
                return 0;
            }
        } else if (c > firstCol) {
            --c;
        } else if (r > firstRow) {
            --r;
            c = lastCol;
        } else {
            return 0;
        }
        if (owner_->IsCellEditable(r, c)) {
            break;
        }
    }
    // Moves only once a cell is found, so a failed search leaves the current cell as it was.
    SetCurRow(r);
    SetCurCol(c);
    ScrollToCurCell();
    return 1;
}

bool CTFlexGrid::OnEnterKey() {
    const std::uint32_t now = ProcessObjects::Current().TheClock().TickCount();
    // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 0x20.
    // A swallowed press does not renew the time, so a held key still gets through once per
    // interval.
    if (lastEnterTime_ && now - *lastEnterTime_ < kEnterRepeatMs) {
        return true;
    }
    lastEnterTime_ = now;
    if (owner_ != nullptr && owner_->BeginCellEdit(GetCurRow(), GetCurCol()) != 0) {
        return true;
    }
    // With nothing to edit the cell advances, and false lets the base grid handle the key as well.
    AdvanceCell(1);
    return false;
}

bool CTFlexGrid::OnDeleteKey(QKeyEvent& key) {
    const auto [first, last] = GetSelectedRows();
    // Selected rows come before the cell: the key becomes the delete command and goes no further,
    // even without a host to post to.
    if (GetRowSelectMode() == 1 && last >= first) {
        if (ScreenHost* host = ScreenHost::Instance()) {
            host->PostCommand(CGridMenu::kCommandDelete);
        }
        return true;
    }
    if (owner_ != nullptr && owner_->BeginCellEdit(GetCurRow(), GetCurCol()) != 0) {
        if (QWidget* editor = QApplication::focusWidget()) {
            // The key that opened the editor should also act in it, so a copy is posted to the
            // widget that now has the focus. It must be a new event on the heap, as the queue
            // deletes it after delivery.
            QCoreApplication::postEvent(
                editor, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
        }
        return true;
    }
    return false;
}

bool CTFlexGrid::OnKey(QKeyEvent& key) {
    const int code = key.key();
    const bool shift = (key.modifiers() & Qt::ShiftModifier) != 0;
    if (code == Qt::Key_Backspace || code == Qt::Key_Delete) {
        return OnDeleteKey(key);
    }
    if (IsEnterKey(code)) {
        return OnEnterKey();
    }
    if ((code == Qt::Key_End || code == Qt::Key_Home) && shift && GetRowSelectMode() == 1) {
        // Only updates the row selection; false leaves the key itself to the base grid.
        UpdateRowSelectOnKey(code);
        return false;
    }
    if ((code == Qt::Key_Left || code == Qt::Key_Right) && !shift) {
        // The key is consumed even when no editable cell is found, so the base grid never moves on
        // it.
        MoveToEditableCell(GetCurRow(), GetCurCol(), code);
        return true;
    }
    if (code == Qt::Key_Up || code == Qt::Key_Down) {
        if (GetRowSelectMode() == 1) {
            UpdateRowSelectOnKey(code);
            // Up stops here when more than one row is fixed; otherwise the base grid handles the
            // arrow too.
            return code == Qt::Key_Up && GetFixedRowCount() > 1;
        }
        return false;
    }
    if (code == Qt::Key_F1) {
        if (auto* view = dynamic_cast<CFormTransceiverView*>(ControlHost::Find(parentWidget()))) {
            view->OnHelpRequest(this);
        }
        return true;
    }
    // Keys not dealt with above are offered to the owner, and the base grid gets those it
    // declines.
    return owner_ != nullptr && owner_->OnGridKey(GetCurRow(), GetCurCol(), key) != 0;
}

bool CTFlexGrid::event(QEvent* event) {
    // Caught here because Qt's own event handling may use Tab to move the focus before a key
    // handler sees it. The cast relies on the type test before it.
    if (event->type() == QEvent::KeyPress && OnKey(static_cast<QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return CMyFlexGrid::event(event);
}

void CTFlexGrid::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so the owner hears of a click after the grid has handled it.
    CMyFlexGrid::mousePressEvent(event);
    if (owner_ != nullptr && event->button() == Qt::LeftButton) {
        owner_->OnControlEvent(kGridClick);
    }
}

void CTFlexGrid::focusInEvent(QFocusEvent* event) {
    CMyFlexGrid::focusInEvent(event);
    if (owner_ != nullptr) {
        owner_->OnControlEvent(kSetFocus);
    }
}

void CTFlexGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (owner_ != nullptr) {
        owner_->OnControlEvent(kContextMenu);
    }
    // Accepted even without an owner, so the request does not pass on to the parent widget.
    event->accept();
}

}  // namespace Transceiver
