#include "ui/MyFlexGrid.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "platform/FormView.h"
#include "ui/DropDownPick.h"
#include "ui/GridFocusReturn.h"
#include "ui/MySpin.h"

namespace {

const QString kDefaultCellFace = QStringLiteral("Arial");
constexpr double kDefaultCellPoints = 8.25;
const QString kLcdSymbolFace = QStringLiteral("QPX Symbols LCD Fonts 626H");
const QString kCourierFace = QStringLiteral("Courier");
constexpr float kLcdSymbolPoints = 9.75F;
constexpr char kGothicFace[] = "MS UI Gothic";
constexpr float kGothicPoints = 8.75F;
constexpr char kMinchoFace[] = "\x82\x6c\x82\x72 \x96\xbe\x92\xa9";  // full-width "MS Mincho"
constexpr float kMinchoPoints = 10.5F;

// A column width in the column tables is pixels; the grid takes twips.
constexpr int kTwipsPerTablePixel = 15;
constexpr int kAlignmentBits = 0xFFFF;

// The in-cell editors sit inside the cell rectangle that GetCurCellRect grows by this much.
constexpr int kCellRectGrowth = 2;
constexpr int kEditInset = 3;
constexpr int kSpinWidth = 18;
constexpr int kEditBesideSpinShrink = 21;
constexpr int kComboTopInset = 1;

// Mouse wheel: one notch is 120; it scrolls three rows, or a page with Ctrl.
constexpr int kWheelNotch = 120;
constexpr int kWheelDeltaPerRow = 40;

bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The keys that move the current cell: arrows, Home, End, Page Up and Page Down, with or
// without Ctrl or Shift.
bool IsMoveKey(const QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

bool IsLcdSymbolFontInstalled() {
    return QFontDatabase::families().contains(kLcdSymbolFace, Qt::CaseInsensitive);
}

// Whether the layout, or one nested in it, holds the widget.
bool HoldsWidget(const QLayout* layout, const QWidget* widget) {
    if (layout == nullptr) {
        return false;
    }
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->widget() == widget || HoldsWidget(item->layout(), widget)) {
            return true;
        }
    }
    return false;
}

}  // namespace

CMyFlexGrid::CMyFlexGrid(QWidget* parent)
    : CMSFlexGrid(parent),
      dropDownPick_(std::make_unique<CDropDownPick>()),
      focusReturn_(std::make_unique<CGridFocusReturn>(*this)) {
    defaultCellFont_ = QFont(kDefaultCellFace);
    defaultCellFont_.setPointSizeF(kDefaultCellPoints);
    setFont(defaultCellFont_);
    symbolFace_ = IsLcdSymbolFontInstalled() ? kLcdSymbolFace : kCourierFace;
    appliedWindowColor_ = SysWindow();
    SetRowSelectMode(false);
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
}

CMyFlexGrid::~CMyFlexGrid() = default;

// ---- Operations screens reach through the grid.

void CMyFlexGrid::SetFocus() {
    setFocus(Qt::OtherFocusReason);
}

void CMyFlexGrid::SetRowCount(int count) {
    CMSFlexGrid::SetRowCount(count);
    if (pageRows_ == 0 || pageRowsShort_) {
        UpdatePageRows(0);
    }
    FitWindow();
}

void CMyFlexGrid::SetRowHeight(int row, int twips) {
    CMSFlexGrid::SetRowHeight(row, twips);
    UpdatePageRows(0);
    FitWindow();
}

void CMyFlexGrid::SetRedraw(bool on) {
    CMSFlexGrid::SetRedraw(on);
    UpdatePageRows(0);
    FitWindow();
}

void CMyFlexGrid::SetColWidth(int col, int twips) {
    CMSFlexGrid::SetColWidth(col, twips);
    fittedScrollBarWidth_ = 0;
}

void CMyFlexGrid::MoveWindowRect(int left, int top, int right, int bottom, bool /*repaint*/) {
    designRect_ = QRect(left, top, right - left, bottom - top);
    SetGridGeometry(designRect_);
    fittedScrollBarWidth_ = 0;
}

void CMyFlexGrid::MoveWindow(int x, int y, int width, int height, bool repaint) {
    MoveWindowRect(x, y, x + width, y + height, repaint);
}

// ---- Set-up.

void CMyFlexGrid::ResetCellFonts() {
    if (GetRowCount() == 0 || GetColCount() == 0) {
        return;
    }
    // A cell without a font of its own shows the grid's font. While that is the default cell
    // font, taking the cells' own fonts away gives the same picture as writing the default into
    // every cell, without a write per cell.
    if (ShowsDefaultCellFont()) {
        ClearCellFonts();
        return;
    }
    const int row = GetCurRow();
    const int col = GetCurCol();
    const int fill = GetFillStyle();
    SetFillStyle(kFillRepeat);
    SetCurRow(0);
    SetCurCol(0);
    SetSelEndRow(GetRowCount() - 1);
    SetSelEndCol(GetColCount() - 1);
    SetCellFontName(Cp932::FromUnicode(defaultCellFont_.family()));
    SetCellFontSize(static_cast<float>(defaultCellFont_.pointSizeF()));
    if (GetCellFontBold()) {
        SetCellFontBold(false);
    }
    SetFillStyle(fill);
    SetCurRow(row);
    SetCurCol(col);
}

bool CMyFlexGrid::ShowsDefaultCellFont() const {
    // A screen's language font, put on every control, replaces the grid's own.
    const QFont shown = font();
    return shown.family() == defaultCellFont_.family() &&
           shown.pointSizeF() == defaultCellFont_.pointSizeF() && !shown.bold();
}

void CMyFlexGrid::SetCellFont(int fontKind) {
    switch (fontKind) {
        case kFontCourier:
            SetCellFontName(Cp932::FromUnicode(kCourierFace));
            break;
        case kFontSymbol:
            SetCellFontName(Cp932::FromUnicode(symbolFace_));
            if (symbolFace_ == kLcdSymbolFace) {
                SetCellFontSize(kLcdSymbolPoints);
            }
            break;
        case kFontGothic:
            SetCellFontName(kGothicFace);
            SetCellFontSize(kGothicPoints);
            break;
        case kFontMincho:
            SetCellFontName(kMinchoFace);
            SetCellFontSize(kMinchoPoints);
            break;
        default:
            break;  // the default cell font stays
    }
}

void CMyFlexGrid::SetColumnFontFrom(int col, int firstRow, int fontKind) {
    const int fill = GetFillStyle();
    SetFillStyle(kFillRepeat);
    SetCurRow(firstRow);
    SetCurCol(col);
    SetSelEndRow(GetRowCount() - 1);
    SetSelEndCol(col);
    SetCellFont(fontKind);
    SetFillStyle(fill);
}

void CMyFlexGrid::SetupColumns(std::span<const ColumnDesc> columns, int titleRow, int count) {
    const TitleStripHold hold(*this);
    ResetCellFonts();
    for (int col = 0; (count == 0 || col < count) && col < static_cast<int>(columns.size()) &&
                      col != GetColCount();
         ++col) {
        const ColumnDesc& column = columns[static_cast<std::size_t>(col)];
        if (column.width == 0) {
            break;
        }
        SetCurRow(titleRow);
        SetCurCol(col);
        SetColAlignment(col, static_cast<short>(column.alignment & kAlignmentBits));
        SetCellAlignment(kAlignCenterCenter);
        SetCurCellText(column.title);
        SetColWidth(col, column.width * kTwipsPerTablePixel);
        if (column.fontKind != kFontDefault && titleRow + 1 < GetRowCount()) {
            SetColumnFontFrom(col, titleRow + 1, column.fontKind);
        }
    }
    SetCurRow(titleRow + GetFixedRowCount());
    SetCurCol(GetFixedColCount());
}

void CMyFlexGrid::FillRowNumbers(int firstRow) {
    SetColAlignment(0, kAlignCenterCenter);
    for (int row = std::max(firstRow, 0); row < GetRowCount(); ++row) {
        SetCellText(row, 0, std::to_string(row - firstRow + 1));
    }
    SetCurRow(GetFixedRowCount());
    SetCurCol(1);
}

void CMyFlexGrid::SetRowTitles(std::span<const RowTitle> titles) {
    for (const RowTitle& title : titles) {
        SetCellText(title.row, 0, title.title);
    }
    if (!titles.empty()) {
        SetCurRow(titles.front().row);
        SetCurCol(1);
    }
}

void CMyFlexGrid::SetAutoFocusMode(int mode) {
    if (mode >= 0) {
        autoFocusMode_ = mode;
    }
}

void CMyFlexGrid::SetCellEnabled(bool enabled) {
    const ColorRef own = GetCellBackColor();
    if (!enabled && own == 0) {
        SetCellBackColor(SysButtonFace());
        SetCellForeColor(SysGrayText());
    } else if (enabled && own != 0) {
        SetCellBackColor(0);
        SetCellForeColor(0);
    }
}

void CMyFlexGrid::SetDefaultGridLineColor() {
    SetGridLineColor(SysGrayText());
}

void CMyFlexGrid::SetDefaultCellFont(const std::string& face, double points) {
    defaultCellFont_ = QFont(Cp932::ToUnicode(face));
    defaultCellFont_.setPointSizeF(points);
    setFont(defaultCellFont_);
}

// ---- Sizing.

void CMyFlexGrid::SaveDesignRect() {
    designRect_ = geometry();
    fittedScrollBarWidth_ = 0;
}

void CMyFlexGrid::UpdatePageRows(int count) {
    if (count != 0) {
        pageRows_ = count;
        pageRowsShort_ = false;
        return;
    }
    // The rows that fit wholly below the top row; a partly shown row does not count.
    const QRect room = designRect_.isValid() ? designRect_ : geometry();
    const int available = room.height() - 2 * frameWidth() - FixedRowsHeight();
    int rows = 0;
    int used = 0;
    int row = GetTopRow();
    for (; row < GetRowCount(); ++row) {
        used += RowHeightPx(row);
        if (used > available) {
            break;
        }
        ++rows;
    }
    pageRows_ = rows;
    pageRowsShort_ = row >= GetRowCount();
}

int CMyFlexGrid::DataRowsHeight(int firstRow, int lastRow) const {
    int height = 0;
    for (int row = std::max(firstRow, GetFixedRowCount()); row <= lastRow; ++row) {
        height += RowHeightPx(row);
    }
    return height;
}

void CMyFlexGrid::FitToDataRows(int rows) {
    // Room wide enough for every column; FitWindow then takes the width the columns need.
    constexpr int kRoomWidth = 2000;
    int titlePixels = 0;
    for (int row = 0; row < GetFixedRowCount() && row < GetRowCount(); ++row) {
        titlePixels += TwipsToPixelsY(GetRowHeight(row));
    }
    const int dataRow = std::min(GetFixedRowCount(), GetRowCount() - 1);
    const int rowPixels = dataRow >= 0 ? TwipsToPixelsY(GetRowHeight(dataRow)) : 0;
    MoveWindow(x(), y(), kRoomWidth, 2 * frameWidth() + titlePixels + rows * rowPixels, false);
    UpdatePageRows(rows);
    FitWindow();
}

void CMyFlexGrid::FitWindow() {
    if (pageRows_ == 0) {
        UpdatePageRows(0);
    }
    fittedScrollBarWidth_ = ScrollBarWidth();
    const int dataRows = GetRowCount() - GetFixedRowCount();
    const int scrollBarAllowance = dataRows > pageRows_ ? ScrollBarWidth() : 0;
    int columnsWidth = FixedColsWidth();
    for (int col = GetFixedColCount(); col < GetColCount(); ++col) {
        columnsWidth += ColWidthPx(col);
    }
    const int top = GetTopRow();
    const int lastRow = std::min(top - 1 + pageRows_, GetRowCount() - 1);
    const int frame = 2 * frameWidth();
    const QSize size(columnsWidth + frame + scrollBarAllowance,
                     FixedRowsHeight() + DataRowsHeight(top, lastRow) + frame);
    if (!designRect_.isValid()) {
        designRect_ = geometry();
        designRect_.setHeight(size.height());
        fittedScrollBarWidth_ = 0;
    }
    SetGridGeometry(QRect(designRect_.topLeft(), size));
}

void CMyFlexGrid::SetGridGeometry(const QRect& rect) {
    // Fixed, so that a layout holding the grid keeps the fitted size too.
    setMinimumSize(rect.size());
    setMaximumSize(rect.size());
    // A grid in its form's layout stays where the layout put it: moved away, it would sit there
    // until the layout next runs, and an editor laid over a cell meanwhile would miss the cell.
    if (parentWidget() != nullptr && HoldsWidget(parentWidget()->layout(), this)) {
        designRect_.moveTopLeft(pos());
        resize(rect.size());
        return;
    }
    setGeometry(rect);
}

QSize CMyFlexGrid::GetSizeChange() const {
    const QRect now = geometry();
    return QSize(designRect_.right() - now.right(), designRect_.bottom() - now.bottom());
}

QRect CMyFlexGrid::FitParentFrame() {
    QWidget* frame = FormView::FrameOf(this);
    if (frame == nullptr) {
        return {};
    }
    const QRect before = frame->geometry();
    const QSize growth = size() - designRect_.size();
    frame->resize(frame->size() + growth);
    return before;
}

QRect CMyFlexGrid::ShiftControl(QWidget* control, int flags) {
    if (control == nullptr) {
        return {};
    }
    const int dx = geometry().right() - designRect_.right();
    const int dy = geometry().bottom() - designRect_.bottom();
    const QRect before = control->geometry();
    QRect moved = before;
    if ((flags & kShiftLeft) != 0) {
        moved.setLeft(moved.left() + dx);
    }
    if ((flags & kShiftTop) != 0) {
        moved.setTop(moved.top() + dy);
    }
    if ((flags & kShiftBottom) != 0) {
        moved.setBottom(moved.bottom() + dy);
    }
    if ((flags & kKeepRight) == 0) {
        moved.setRight(moved.right() + dx);
    }
    control->setGeometry(moved);
    return before;
}

QRect CMyFlexGrid::ShiftDlgItem(int controlId, int flags) {
    const ControlHost* form = ControlHost::Find(parentWidget());
    return form == nullptr ? QRect() : ShiftControl(form->GetDlgItem(controlId), flags);
}

int CMyFlexGrid::ScrollBarWidth() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

// ---- Geometry.

QRect CMyFlexGrid::GetCellRect(QWidget* parent, int col, int row) const {
    const QRect inGrid = CellRectInGrid(row, col);
    const QPoint topLeft =
        parent == nullptr ? inGrid.topLeft() : parent->mapFromGlobal(mapToGlobal(inGrid.topLeft()));
    return QRect(topLeft, inGrid.size())
        .adjusted(-kCellRectGrowth, -kCellRectGrowth, kCellRectGrowth, kCellRectGrowth);
}

QRect CMyFlexGrid::GetCurCellRect(QWidget* parent) {
    GetCellTop();
    return GetCellRect(parent, GetCurCol(), GetCurRow());
}

QPoint CMyFlexGrid::GetCurCellScreenPos(QWidget* parent) {
    const QRect rect = GetCurCellRect(parent);
    const QPoint corner(rect.left() + rect.width(), rect.top() + rect.height());
    return parent == nullptr ? mapToGlobal(corner) : parent->mapToGlobal(corner);
}

// ---- Selection.

void CMyFlexGrid::SetRowSelectMode(bool on) {
    const int highlight = on ? kHighlightWithFocus : kHighlightNever;
    const int selection = on ? kSelectionByRow : kSelectionFree;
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
    return -1;
}

std::pair<int, int> CMyFlexGrid::GetSelectedRows() const {
    return std::minmax(GetCurRow(), GetSelEndRow());
}

int CMyFlexGrid::UpdateRowSelectOnKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if ((HeldModifiers() & Qt::ShiftModifier) != 0) {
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
    CMSFlexGrid::SetRedraw(false);
    if ((HeldModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0) {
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
}

void CMyFlexGrid::PageDown() {
    const int pageRows = pageRows_;
    int last = GetRowCount();
    for (int row = GetRowCount() - 1; row >= 0; --row) {
        if (RowShown(row)) {
            last = row + 1;
            break;
        }
    }
    const int startRow = GetCurRow();
    if (GetTopRow() > GetCurRow()) {
        SetCurRow(GetTopRow());
    }
    const int target = GetTopRow() + pageRows;
    if (target < last) {
        SetTopRow(target);
    }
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
    const int target = std::max(start - pageRows, first);
    SetTopRow(target);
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
    if (foundRow < 0) {
        return false;
    }
    SetCurRow(foundRow);
    SetCurCol(foundCol);
    ScrollRowIntoView(foundRow);
    return true;
}

bool CMyFlexGrid::MoveToNextEditableCell(const CellPredicate& predicate, bool skipDisabled) {
    const int startRow = GetCurRow();
    const int startCol = GetCurCol();
    SetFocus();
    CMSFlexGrid::SetRedraw(false);
    bool found = false;
    if ((HeldModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0) {
        const ColorRef disabledBack = SysButtonFace();
        for (int row = startRow; row < GetRowCount() && !found; ++row) {
            if (!RowShown(row)) {
                continue;
            }
            const int from = row == startRow ? startCol + 1 : GetFixedColCount();
            for (int col = from; col < GetColCount() && !found; ++col) {
                if (!ColShown(col)) {
                    continue;
                }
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
        SetCurRow(startRow);
        SetCurCol(startCol);
    }
    CMSFlexGrid::SetRedraw(true);
    return found;
}

bool CMyFlexGrid::RowWhollyVisible(int row) const {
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
        return;
    }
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

void CMyFlexGrid::ScrollToCurCell() {
    GetCellTop();
}

void CMyFlexGrid::PostKey(int key, Qt::KeyboardModifiers modifiers) {
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

bool CMyFlexGrid::WrapArrowKey(int key, int lastRow, int lastCol) {
    if ((HeldModifiers() & Qt::ShiftModifier) != 0 || lastRow < 1 || lastCol < 1) {
        return false;
    }
    if (key == Qt::Key_Right && GetCurCol() == lastCol && GetCurRow() < lastRow) {
        PostKey(Qt::Key_Down, Qt::NoModifier);
        SetCurCol(1);
        return true;
    }
    if (key == Qt::Key_Left && GetCurCol() == 1 && GetCurRow() > 1) {
        SetCurCol(lastCol);
        PostKey(Qt::Key_Up, Qt::NoModifier);
        return true;
    }
    return false;
}

void CMyFlexGrid::TabToNextControl() {
    SetFocus();
    if ((HeldModifiers() & Qt::ShiftModifier) != 0) {
        PostKey(Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        PostKey(Qt::Key_Tab, Qt::NoModifier);
    }
}

// ---- In-cell editors.

bool CMyFlexGrid::EditCell(QLineEdit* edit, const std::string& text, bool focus) {
    if (edit == nullptr) {
        return false;
    }
    GetCellTop();
    if (GetCurRow() == 0 || GetCurCol() == 0) {
        return true;  // nothing opens on a title cell, and callers go on as if it had
    }
    return OpenEditOverlay(edit, nullptr, text, focus);
}

bool CMyFlexGrid::EditCellEx(QLineEdit* edit, const std::string& text, bool focus,
                             bool dataColOnly) {
    return EditCellWithSpin(edit, nullptr, text, focus, dataColOnly);
}

bool CMyFlexGrid::EditCellWithSpin(QLineEdit* edit, QWidget* spin, const std::string& text,
                                   bool focus, bool dataColOnly) {
    if (edit == nullptr) {
        return false;
    }
    GetCellTop();
    if (GetCurRow() == 0 || (dataColOnly && GetCurCol() == 0)) {
        return false;
    }
    return OpenEditOverlay(edit, spin, text, focus);
}

bool CMyFlexGrid::EditCellWithList(QComboBox* combo, const std::string& text, bool focus) {
    return OpenComboOverlay(kOverlayList, combo, text, focus);
}

bool CMyFlexGrid::EditCellWithCombo(QComboBox* combo, const std::string& text, bool focus) {
    return OpenComboOverlay(kOverlayCombo, combo, text, focus);
}

bool CMyFlexGrid::OpenEditOverlay(QLineEdit* edit, QWidget* spin, const std::string& text,
                                  bool focus) {
    overlayKind_ = spin == nullptr ? kOverlayEdit : kOverlayEditWithSpin;
    overlay_ = edit;
    overlaySpin_ = spin;
    PlaceOverlay();
    ShowEditOverlay(edit, text, focus);
    if (spin != nullptr) {
        spin->show();
        spin->setEnabled(true);
        spin->raise();
        // A press on an arrow looks for a widget to focus from the arrow up to the window; with
        // the edit as the spin's focus proxy the search stops at the spin, and the edit keeps the
        // focus. Without, the edit would lose it, commit and close before the arrow's click.
        spin->setFocusProxy(edit);
        // Up and Down in the edit step the spin, as its arrows do.
        edit->installEventFilter(this);
    }
    return true;
}

bool CMyFlexGrid::StepSpinOnArrowKey(const QObject* watched, const QEvent& event) {
    if (event.type() != QEvent::KeyPress || overlayKind_ != kOverlayEditWithSpin ||
        watched != overlay_) {
        return false;
    }
    const int key = static_cast<const QKeyEvent&>(event).key();
    auto* spin = qobject_cast<CMySpin*>(overlaySpin_.data());
    if (spin == nullptr || (key != Qt::Key_Up && key != Qt::Key_Down)) {
        return false;
    }
    spin->Step(key == Qt::Key_Up ? CMySpin::kUp : CMySpin::kDown);
    return true;
}

bool CMyFlexGrid::OpenComboOverlay(int kind, QComboBox* combo, const std::string& text,
                                   bool focus) {
    if (combo == nullptr) {
        return false;
    }
    GetCellTop();
    if (GetCurRow() == 0 || GetCurCol() == 0) {
        return false;
    }
    overlayKind_ = kind;
    overlay_ = combo;
    overlaySpin_ = nullptr;
    dropDownPick_->Follow(combo, [this](QComboBox& picked) { EnterAfterPick(picked); });
    PlaceOverlay();
    if (kind == kOverlayList) {
        ShowListOverlay(combo, text, focus);
    } else {
        ShowComboOverlay(combo, text, focus);
    }
    return true;
}

void CMyFlexGrid::EnterAfterPick(QComboBox& combo) {
    if (overlay_ != &combo || !combo.isVisible()) {
        return;  // the screen closed the box on the pick itself
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&combo, &enter);
}

void CMyFlexGrid::PlaceOverlay() {
    if (overlay_ == nullptr) {
        return;
    }
    const QRect cell = GetCurCellRect(overlay_->parentWidget());
    switch (overlayKind_) {
        case kOverlayEdit:
            overlay_->setGeometry(cell.left() + kEditInset, cell.top() + kEditInset,
                                  cell.width() - 2 * kEditInset, cell.height() - 2 * kEditInset);
            break;
        case kOverlayEditWithSpin:
            overlay_->setGeometry(cell.left() + kEditInset, cell.top() + kEditInset,
                                  cell.width() - kEditBesideSpinShrink,
                                  cell.height() - 2 * kEditInset);
            if (overlaySpin_ != nullptr) {
                overlaySpin_->setGeometry(cell.left() + cell.width() - kSpinWidth, cell.top(),
                                          kSpinWidth, cell.height());
            }
            break;
        case kOverlayList:
        case kOverlayCombo:
            // A combo box keeps to the cell's own height (the list drops below it).
            overlay_->setGeometry(cell.left() + kEditInset, cell.top() + kComboTopInset,
                                  cell.width() - 2 * kEditInset,
                                  cell.height() - 2 * kComboTopInset);
            break;
        default:
            break;
    }
}

void CMyFlexGrid::ShowEditOverlay(QLineEdit* edit, const std::string& text, bool focus) {
    edit->show();
    edit->setEnabled(true);
    edit->raise();
    if (focus) {
        edit->setFocus(Qt::OtherFocusReason);
    }
    edit->setText(Cp932::ToUnicode(text));
    // Posted, so that a key the screen passes on to the editor replaces the whole text.
    QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    SaveCurCellText();
    SetCellText(GetCurRow(), GetCurCol(), std::string());
}

void CMyFlexGrid::ShowListOverlay(QComboBox* combo, const std::string& text, bool focus) {
    combo->show();
    combo->setEnabled(true);
    combo->raise();
    if (focus) {
        combo->setFocus(Qt::OtherFocusReason);
    }
    const int index =
        combo->findText(Cp932::ToUnicode(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        combo->setCurrentIndex(index);
    }
}

void CMyFlexGrid::ShowComboOverlay(QComboBox* combo, const std::string& text, bool focus) {
    ShowListOverlay(combo, text, focus);
    const QString shown = Cp932::ToUnicode(text);
    if (combo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) {
            combo->setEditText(shown);
        }
    }
    // As in an edit overlay, a key passed on to the picker replaces its whole text.
    if (QLineEdit* edit = combo->lineEdit()) {
        QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
}

void CMyFlexGrid::HideOverlay(QWidget* control, bool clear) {
    if (control != nullptr) {
        if (clear) {
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                edit->clear();
            } else if (auto* combo = qobject_cast<QComboBox*>(control);
                       combo != nullptr && combo->isEditable()) {
                combo->clearEditText();
            }
        }
        const bool hadFocus = control->hasFocus();
        if (!hadFocus) {
            focusReturn_->EditorClosing(*control);
        }
        control->hide();
        control->setEnabled(false);
        // Hiding would pass the focus on to whatever control comes next; it belongs to the grid.
        if (hadFocus) {
            SetFocus();
        }
    }
    dropDownPick_->Stop();
    overlayKind_ = kOverlayNone;
    overlay_ = nullptr;
    overlaySpin_ = nullptr;
}

void CMyFlexGrid::HideOverlayPair(QWidget* edit, QWidget* spin, bool clear) {
    HideOverlay(edit, clear);
    if (spin != nullptr) {
        spin->setFocusProxy(nullptr);
        spin->hide();
        spin->setEnabled(false);
    }
}

bool CMyFlexGrid::EndOverlayEdit(bool clear) {
    if (overlayKind_ == kOverlayNone || overlay_ == nullptr) {
        return false;
    }
    if (overlayKind_ == kOverlayEditWithSpin) {
        HideOverlayPair(overlay_, overlaySpin_, clear);
    } else {
        HideOverlay(overlay_, clear);
    }
    return true;
}

void CMyFlexGrid::SaveCurCellText() {
    savedCellText_ = GetCurCellText();
}

bool CMyFlexGrid::IsKeyInCombo(const QComboBox& combo, const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty() || text.front().unicode() <= u' ') {
        return false;
    }
    return combo.findText(text.left(1), Qt::MatchStartsWith) >= 0;
}

// ---- Clipboard.

int CMyFlexGrid::CopyTextToClipboard(const std::string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard != nullptr) {
        clipboard->setText(Cp932::ToUnicode(text));
    }
    return 0;
}

// ---- Keys, focus, scrolling and paint-time upkeep.

bool CMyFlexGrid::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto& key = static_cast<QKeyEvent&>(*event);
        const int startRow = GetCurRow();
        const int startCol = GetCurCol();
        if (PreTranslateMessage(key) || (keyHandler_ && keyHandler_(key))) {
            key.accept();
            // A move key the screen handled itself (Home and End to the list's ends, paging,
            // arrows over hidden cells) shows the cell it reached, as the control's own moves do.
            if (IsMoveKey(key) && (GetCurRow() != startRow || GetCurCol() != startCol)) {
                ScrollToCurCell();
            }
            return true;
        }
    }
    return CMSFlexGrid::event(event);
}

bool CMyFlexGrid::PreTranslateMessage(QKeyEvent& event) {
    const int key = event.key();
    if (event.type() == QEvent::KeyRelease) {
        // Auto-repeat sends releases between the repeats on some systems; only the real one counts.
        if (IsEnterKey(key) && !event.isAutoRepeat()) {
            enterAllowed_ = true;
        }
        return false;
    }
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (IsEnterKey(key)) {
        if (!enterAllowed_) {
            return true;
        }
        const bool lastCell = GetCurRow() == GetRowCount() - 1 && GetCurCol() == GetColCount() - 1;
        if (lastCell || (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) != 0) {
            enterAllowed_ = false;
        }
        return false;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        if (pageRows_ == 0 || (modifiers & Qt::ControlModifier) != 0) {
            return false;
        }
        key == Qt::Key_PageUp ? PageUp() : PageDown();
        SetRowSelectMode(false);
        NotifyParent(kFocusPaged, key == Qt::Key_PageUp ? kVkPageUp : kVkPageDown);
        return true;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && arrowWrap_) {
        return WrapArrowKey(key, GetRowCount() - 1, GetColCount() - 1);
    }
    return false;
}

// The notice is for the screen the grid sits on, however deep its pages and group boxes hold it;
// a grid outside any screen tells its parent widget.
void CMyFlexGrid::NotifyParent(int wParam, int lParam) {
    ControlHost* form = ControlHost::Find(parentWidget());
    QWidget* receiver = form != nullptr ? form->HostWidget() : parentWidget();
    AppMessageEvent::Post(receiver, appmsg::kGridFocus, wParam, lParam);
}

void CMyFlexGrid::OnSetFocus() {
    enterAllowed_ = true;
    NotifyParent(kFocusGot, 0);
}

void CMyFlexGrid::focusInEvent(QFocusEvent* event) {
    CMSFlexGrid::focusInEvent(event);
    // A popup menu over the grid leaves the focus where it is, as far as the screen is concerned.
    if (event->reason() != Qt::PopupFocusReason) {
        OnSetFocus();
    }
}

void CMyFlexGrid::focusOutEvent(QFocusEvent* event) {
    CMSFlexGrid::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) {
        NotifyParent(kFocusLost, 0);
    }
}

void CMyFlexGrid::wheelEvent(QWheelEvent* event) {
    const int dataRows = GetRowCount() - GetFixedRowCount();
    if (dataRows <= pageRows_) {
        CMSFlexGrid::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    const int rows = (event->modifiers() & Qt::ControlModifier) != 0
                         ? delta / -kWheelNotch * pageRows_
                         : delta / -kWheelDeltaPerRow;
    const int lowest = GetFixedRowCount();
    const int highest = std::max(lowest, GetRowCount() - GetFixedRowCount());
    SetTopRow(std::clamp(GetTopRow() + rows, lowest, highest));
    event->accept();
}

bool CMyFlexGrid::OnScrollBarEvent(bool vertical, QEvent& event) {
    const bool editing = overlayKind_ != kOverlayNone;
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (editing) {
                // While an editor is open the grid stays where it is.
                if (event.type() == QEvent::MouseMove &&
                    static_cast<QMouseEvent&>(event).buttons() == Qt::NoButton) {
                    return false;
                }
                if (vertical) {
                    savedTopRow_ = GetTopRow();
                } else {
                    savedLeftCol_ = GetLeftCol();
                }
                return true;
            }
            if (event.type() == QEvent::MouseButtonPress && !hasFocus()) {
                SetFocus();
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (editing) {
                if (vertical) {
                    SetTopRow(savedTopRow_);
                } else {
                    SetLeftCol(savedLeftCol_);
                }
                // The editor loses the focus, and the screen commits it.
                SetFocus();
            }
            return false;
        default:
            return false;
    }
}

bool CMyFlexGrid::eventFilter(QObject* watched, QEvent* event) {
    if (StepSpinOnArrowKey(watched, *event)) {
        return true;
    }
    if (watched == verticalScrollBar() || watched == horizontalScrollBar()) {
        if (OnScrollBarEvent(watched == verticalScrollBar(), *event)) {
            return true;
        }
    }
    return CMSFlexGrid::eventFilter(watched, event);
}

bool CMyFlexGrid::OnReflectedEvent(GridEvent event) {
    if (event != GridEvent::Scroll) {
        return false;
    }
    const bool ready = isEnabled() && isVisible();
    const bool take =
        (autoFocusMode_ == kAutoFocusWhileEditing && ready && overlayKind_ != kOverlayNone) ||
        (autoFocusMode_ == kAutoFocusAlways && ready);
    if (take) {
        SetFocus();
    }
    return take;
}

bool CMyFlexGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Paint) {
        PaintTimeUpkeep();
    }
    return CMSFlexGrid::viewportEvent(event);
}

void CMyFlexGrid::PaintTimeUpkeep() {
    const ColorRef window = SysWindow();
    if (window != appliedWindowColor_) {
        SetBackColor(window);
        appliedWindowColor_ = window;
    }
    if (!gridLinesSet_) {
        SetDefaultGridLineColor();
        gridLinesSet_ = true;
    }
    readBackColor_ = GetBackColor();
    if (pageRows_ == 0) {
        UpdatePageRows(0);
    }
    // Resizing inside a paint is not allowed; the refit follows right after it.
    if (fittedScrollBarWidth_ != ScrollBarWidth() && !refitQueued_) {
        refitQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                refitQueued_ = false;
                FitWindow();
            },
            Qt::QueuedConnection);
    }
}
