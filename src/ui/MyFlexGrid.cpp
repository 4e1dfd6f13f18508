/*
 * Sizes a grid to whole rows and columns and dresses its cells from tables. Widths, titles and
 * fonts are written through the current cell and the repeat fill, so those set-up methods move the
 * current cell as they work. Sizing starts from designRect_, the room given to the grid:
 * UpdatePageRows counts the rows that fit into it, and FitWindow turns that count and the column
 * widths into the real size. Setting fittedScrollBarWidth_ to 0 marks the fit as stale, and the
 * next paint then queues a new one. Helpers then pass the difference between the room and the
 * fitted size on to the frame and neighbouring controls.
 */
#include "ui/MyFlexGrid.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "platform/Cp932.h"
#include "platform/FormView.h"
#include "ui/DropDownPick.h"
#include "ui/GridFocusReturn.h"

// The grid's look and size: set-up from the screen's tables, fonts, fitting to whole rows and
// columns, and cell geometry. Selection and moves, the in-cell editors, and keys, focus and
// scrolling each have a file of their own beside this one.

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
// Keeps the low 16 bits of a table's alignment, so that the narrowing to short in SetupColumns
// drops nothing but the higher bits.
constexpr int kAlignmentBits = 0xFFFF;

// GetCurCellRect grows the cell by this much each side; the in-cell editors sit inside it.
constexpr int kCellRectGrowth = 2;

bool IsLcdSymbolFontInstalled() {
    return QFontDatabase::families().contains(kLcdSymbolFace, Qt::CaseInsensitive);
}

// Whether the layout, or one nested in it, holds the widget.
bool HoldsWidget(const QLayout* layout, const QWidget* widget) {
    // Ends the recursion: an item that is a widget or a spacer has no layout, and so passes null
    // here.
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

// The window colour is noted here without being applied, so PaintTimeUpkeep sets the back colour
// only once the system's colour differs from this one. Both scroll bars report their events to the
// grid's own event filter.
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

// Defined here, where the headers of both helper classes are included, because unique_ptr needs
// the complete types to delete them.
CMyFlexGrid::~CMyFlexGrid() = default;

// ---- Operations screens reach through the grid.

void CMyFlexGrid::SetFocus() {
    setFocus(Qt::OtherFocusReason);
}

// Counts the page again only if there is no count yet or the last measurement ran out of rows
// before it ran out of room. A page that was measured full, or set by FitToDataRows, keeps its
// count when rows are added or removed.
void CMyFlexGrid::SetRowCount(int count) {
    CMSFlexGrid::SetRowCount(count);
    if (pageRows_ == 0 || pageRowsShort_) {
        UpdatePageRows(0);
    }
    FitWindow();
}

// A new height can change how many rows fit, so the page is always measured again here, which also
// replaces a count fixed by FitToDataRows.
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

// Does not refit at once: the zero differs from the real scroll bar width, so the next paint
// queues one FitWindow for however many columns were changed before it.
void CMyFlexGrid::SetColWidth(int col, int twips) {
    CMSFlexGrid::SetColWidth(col, twips);
    fittedScrollBarWidth_ = 0;
}

// right and bottom lie one past the last pixel: left 10 and right 110 give a width of 100.
// designRect_ has to be set before SetGridGeometry, which may move its corner to where a layout
// holds the grid.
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
    // The font setters work on the current cell and, with the repeat fill, on the selection. The
    // current cell and the fill style are therefore saved, the whole grid including its titles is
    // selected, and both are put back at the end. A wider selection that stood before is not
    // rebuilt.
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

// Family, size and weight must all match; ResetCellFonts takes its cheap way only then.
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
            // The size belongs to the symbol face alone. When the constructor fell back to
            // Courier, the cell keeps the size it has, as it does for kFontCourier.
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

// One font write reaches the rows from firstRow to the last through the repeat fill. The current
// cell is left at firstRow and col, so the caller has to place it afterwards; firstRow must be an
// existing row.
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
    // Stops at whichever comes first: count columns (0 means no such limit), the end of the table,
    // the grid's last column, or an entry of width 0, which ends a table early.
    for (int col = 0; (count == 0 || col < count) && col < static_cast<int>(columns.size()) &&
                      col != GetColCount();
         ++col) {
        const ColumnDesc& column = columns[static_cast<std::size_t>(col)];
        if (column.width == 0) {
            break;
        }
        SetCurRow(titleRow);
        SetCurCol(col);
        // The column's alignment serves its data; the title cell is then centred on its own. The
        // order of the two current-cell calls above matters to the cell writes that follow, not to
        // this one.
        SetColAlignment(col, static_cast<short>(column.alignment & kAlignmentBits));
        SetCellAlignment(kAlignCenterCenter);
        SetCurCellText(column.title);
        // A table width of 80 becomes 1200 twips.
        SetColWidth(col, column.width * kTwipsPerTablePixel);
        // Skipped when no row lies below the title, as the selection would then start past the
        // last row.
        if (column.fontKind != kFontDefault && titleRow + 1 < GetRowCount()) {
            SetColumnFontFrom(col, titleRow + 1, column.fontKind);
        }
    }
    // Leaves the current cell on data again after the loop walked it along the titles: title row 0
    // with one fixed row gives row 1.
    SetCurRow(titleRow + GetFixedRowCount());
    SetCurCol(GetFixedColCount());
}

// Numbers count from firstRow, not from the top of the grid: with firstRow 2, row 2 shows 1 and
// row 5 shows 4.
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
    // A negative mode leaves the present one in force.
    if (mode >= 0) {
        autoFocusMode_ = mode;
    }
}

// A back colour of 0 stands for a cell without a colour of its own. Greying happens only from that
// state and clearing only out of it, so repeated calls with the same value write nothing more.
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

// Changes the grid's font together with the default, so ShowsDefaultCellFont holds afterwards.
// Cells with a font of their own keep it until ResetCellFonts runs.
void CMyFlexGrid::SetDefaultCellFont(const std::string& face, double points) {
    defaultCellFont_ = QFont(Cp932::ToUnicode(face));
    defaultCellFont_.setPointSizeF(points);
    setFont(defaultCellFont_);
}

// ---- Sizing.

void CMyFlexGrid::SaveDesignRect() {
    // Takes the present geometry as the room for later fits, so call it while the grid has its
    // intended size, not after a fit has shrunk it.
    designRect_ = geometry();
    fittedScrollBarWidth_ = 0;
}

// A count other than 0 is taken as given; 0 asks for a measurement.
void CMyFlexGrid::UpdatePageRows(int count) {
    if (count != 0) {
        pageRows_ = count;
        pageRowsShort_ = false;
        return;
    }
    // The rows that fit wholly below the top row; a partly shown row does not count.
    const QRect room = designRect_.isValid() ? designRect_ : geometry();
    // Measured against the design room rather than the fitted size, so rows lost to one fit can
    // come back in a later one. A room 200 high with a frame of 1 and titles of 20 leaves 178: ten
    // rows of 17 use 170, the eleventh would need 187, so the page is 10.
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
    // The loop reached the end without a break, so rows ran out before the room did and
    // SetRowCount must measure again.
    pageRowsShort_ = row >= GetRowCount();
}

int CMyFlexGrid::DataRowsHeight(int firstRow, int lastRow) const {
    int height = 0;
    // Starts below the titles, whose height FitWindow adds separately; a lastRow before the start
    // gives 0.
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
    // Without data rows the last title row lends its height, and without rows at all the index is
    // -1 and the height 0. This one height is used for every requested row.
    const int dataRow = std::min(GetFixedRowCount(), GetRowCount() - 1);
    const int rowPixels = dataRow >= 0 ? TwipsToPixelsY(GetRowHeight(dataRow)) : 0;
    MoveWindow(x(), y(), kRoomWidth, 2 * frameWidth() + titlePixels + rows * rowPixels, false);
    // Has to come before FitWindow, which would otherwise size the grid by the older page count.
    UpdatePageRows(rows);
    FitWindow();
}

void CMyFlexGrid::FitWindow() {
    if (pageRows_ == 0) {
        UpdatePageRows(0);
    }
    // Remembers the width this fit was made for; PaintTimeUpkeep refits when the style's width no
    // longer equals it.
    fittedScrollBarWidth_ = ScrollBarWidth();
    const int dataRows = GetRowCount() - GetFixedRowCount();
    // Room for the vertical bar is added only when there are more data rows than a page holds.
    const int scrollBarAllowance = dataRows > pageRows_ ? ScrollBarWidth() : 0;
    int columnsWidth = FixedColsWidth();
    for (int col = GetFixedColCount(); col < GetColCount(); ++col) {
        columnsWidth += ColWidthPx(col);
    }
    const int top = GetTopRow();
    // With top row 1 and a page of 10, rows 1 to 10 are summed; near the end the last existing row
    // limits the range.
    const int lastRow = std::min(top - 1 + pageRows_, GetRowCount() - 1);
    const int frame = 2 * frameWidth();
    const QSize size(columnsWidth + frame + scrollBarAllowance,
                     FixedRowsHeight() + DataRowsHeight(top, lastRow) + frame);
    // A grid never given a rectangle adopts its present place and width with the fitted height as
    // its design. The zero makes the next paint queue another fit from it.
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
        // The design corner follows the layout's position, so later comparisons of edges show a
        // change in size and not a move.
        designRect_.moveTopLeft(pos());
        resize(rect.size());
        return;
    }
    setGeometry(rect);
}

// Design minus present, so a grid that shrank gives positive values: a design right edge of 299
// and a present one of 279 give 20. ShiftControl and FitParentFrame count the other way round.
QSize CMyFlexGrid::GetSizeChange() const {
    const QRect now = geometry();
    return QSize(designRect_.right() - now.right(), designRect_.bottom() - now.bottom());
}

// Gives the frame the same growth, or shrinkage, as the grid. The returned rectangle is the
// frame's geometry before the change, and a null one means there was no frame.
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
    // Negative when the grid ended up smaller than its design room.
    const int dx = geometry().right() - designRect_.right();
    const int dy = geometry().bottom() - designRect_.bottom();
    const QRect before = control->geometry();
    QRect moved = before;
    // QRect's edge setters leave the opposite edge in place, so each flag moves one edge. The
    // right edge moves unless kKeepRight is given: with dx -20, kShiftLeft takes a control from
    // 100..149 to 80..129 at the same width, while no flags at all would only narrow it to
    // 100..129.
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

// An id without a control needs no check here, since ShiftControl returns a null rectangle for a
// null control.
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
    // Goes through global coordinates, so parent need not be an ancestor of the grid. A null
    // parent gives the rectangle in the grid's own coordinates.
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
    // Uses left plus width because QRect::right() is one pixel less: left 10 and width 84 give 94,
    // not 93. The cell's growth from GetCellRect is included.
    const QPoint corner(rect.left() + rect.width(), rect.top() + rect.height());
    return parent == nullptr ? mapToGlobal(corner) : parent->mapToGlobal(corner);
}

// ---- Clipboard.

int CMyFlexGrid::CopyTextToClipboard(const std::string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard != nullptr) {
        clipboard->setText(Cp932::ToUnicode(text));
    }
    return 0;
}

// ---- Paint-time upkeep.

bool CMyFlexGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Paint) {
        // Runs before the base class paints, so the colours set here already show in this paint.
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
        // The flag keeps repeated paints from queuing more than one refit.
        refitQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the fit, so a paint that follows can queue another if one is
                // needed. With the grid as the context object, Qt drops the call if the grid is
                // destroyed first.
                refitQueued_ = false;
                FitWindow();
            },
            Qt::QueuedConnection);
    }
}
