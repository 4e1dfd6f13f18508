/*
 * Builds a grid with title rows and columns on a Qt table. The title sections stay in the model to
 * hold their items but are hidden there; two header strips and the corner button draw them. The
 * current cell and the selection are plain fields changed through Select, which stores, repaints
 * and then raises events. Setters store state or cell roles, and LookOf reads these back when
 * something is drawn. Sizes come in and go out in twips but are kept in pixels, those of title
 * sections in vectors that must stay as long as the fixed counts.
 */
#include "ui/MSFlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "platform/Cp932.h"
#include "ui/GridCellDelegate.h"
#include "ui/GridTitleStrip.h"

namespace {

// Cell properties beyond the text, kept in the cell's item under these roles.
constexpr int kBackColorRole = Qt::UserRole + 1;
constexpr int kForeColorRole = Qt::UserRole + 2;
// From this role on, an unset value is an invalid QVariant, so 0 and false are real settings. The
// two colour roles above take 0 as unset instead.
constexpr int kAlignmentRole = Qt::UserRole + 3;
constexpr int kFontNameRole = Qt::UserRole + 4;
constexpr int kFontSizeRole = Qt::UserRole + 5;
constexpr int kFontBoldRole = Qt::UserRole + 6;

constexpr int kDefaultRowHeightPx = 18;
constexpr int kDefaultColWidthPx = 64;
// Marks a column without a title alignment; its title cells then follow the column's ordinary
// alignment.
constexpr int kNoTitleAlignment = -1;
constexpr int kInitialRows = 2;
constexpr int kInitialCols = 2;

// A ColorRef holds red in its lowest byte, then green, then blue: red 255, green 128, blue 0 gives
// 0x0080FF.
constexpr std::uint32_t kRedShift = 0;
constexpr std::uint32_t kGreenShift = 8;
constexpr std::uint32_t kBlueShift = 16;
constexpr std::uint32_t kChannelMask = 0xFF;

// The low bound wins if the bounds cross: Clamp(3, 0, -1) gives 0.
int Clamp(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

Qt::Alignment ToQtAlignment(int alignment, const QString& text) {
    switch (alignment) {
        case CMSFlexGrid::kAlignLeftTop:
            return Qt::AlignLeft | Qt::AlignTop;
        case CMSFlexGrid::kAlignLeftCenter:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case CMSFlexGrid::kAlignLeftBottom:
            return Qt::AlignLeft | Qt::AlignBottom;
        case CMSFlexGrid::kAlignCenterTop:
            return Qt::AlignHCenter | Qt::AlignTop;
        case CMSFlexGrid::kAlignCenterCenter:
            return Qt::AlignCenter;
        case CMSFlexGrid::kAlignCenterBottom:
            return Qt::AlignHCenter | Qt::AlignBottom;
        case CMSFlexGrid::kAlignRightTop:
            return Qt::AlignRight | Qt::AlignTop;
        case CMSFlexGrid::kAlignRightCenter:
            return Qt::AlignRight | Qt::AlignVCenter;
        case CMSFlexGrid::kAlignRightBottom:
            return Qt::AlignRight | Qt::AlignBottom;
        // Any value but the nine fixed positions lets the text decide: "12.5" goes right, while
        // "12 kg", "1,234" and an empty text do not parse as numbers and go left.
        default: {
            bool number = false;
            text.toDouble(&number);
            return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        }
    }
}

// The masks are combined, so Ctrl held with Shift gives kShiftMask | kCtrlMask.
short ShiftStateOf(Qt::KeyboardModifiers modifiers) {
    short state = 0;
    if (modifiers & Qt::ShiftModifier) {
        state |= CMSFlexGrid::kShiftMask;
    }
    if (modifiers & Qt::ControlModifier) {
        state |= CMSFlexGrid::kCtrlMask;
    }
    if (modifiers & Qt::AltModifier) {
        state |= CMSFlexGrid::kAltMask;
    }
    return state;
}

short ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return CMSFlexGrid::kLeftButton;
        case Qt::RightButton:
            return CMSFlexGrid::kRightButton;
        case Qt::MiddleButton:
            return CMSFlexGrid::kMiddleButton;
        // Buttons beyond these three are reported as 0 rather than dropped.
        default:
            return 0;
    }
}

// A cell's item as the grid makes it: shown, but neither selectable nor editable by the table.
std::unique_ptr<QTableWidgetItem> NewCell() {
    auto cell = std::make_unique<QTableWidgetItem>();
    cell->setFlags(Qt::ItemIsEnabled);
    return cell;
}

}  // namespace

// The horizontal header draws the title rows and the vertical one the title columns. The sections
// of titleRowStrip_ are therefore columns, which is why it gets the default column width, and
// titleColStrip_ the default row height.
CMSFlexGrid::CMSFlexGrid(QWidget* parent) : QTableWidget(parent) {
    auto* rowStrip = new CGridTitleStrip(Qt::Horizontal, *this);
    auto* colStrip = new CGridTitleStrip(Qt::Vertical, *this);
    setHorizontalHeader(rowStrip);
    setVerticalHeader(colStrip);
    titleRowStrip_ = rowStrip;
    titleColStrip_ = colStrip;
    setItemDelegate(new CGridCellDelegate(*this, this));

    // The grid keeps its own current cell and selection; Qt's are not used.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setShowGrid(false);
    setWordWrap(false);
    // Scrolling per item makes a scroll bar's value a count of sections. SetTopRow, SetLeftCol and
    // the EnsureVisible methods depend on that.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    viewport()->setMouseTracking(true);

    for (QHeaderView* strip : {titleRowStrip_, titleColStrip_}) {
        strip->setSectionResizeMode(QHeaderView::Fixed);
        // Lets a section be as narrow as one pixel; the style's own minimum would be larger. A
        // size of 0 is done by hiding the section.
        strip->setMinimumSectionSize(1);
        strip->setHighlightSections(false);
        strip->setSectionsClickable(false);
        // Mouse events over a title cell go to the strip, not to the grid's viewport; the filter
        // shows them to the grid first.
        strip->viewport()->installEventFilter(this);
        strip->viewport()->setMouseTracking(true);
    }
    titleRowStrip_->setDefaultSectionSize(kDefaultColWidthPx);
    titleColStrip_->setDefaultSectionSize(kDefaultRowHeightPx);
    // QTableView offers no accessor for its corner button, so it is looked up among the direct
    // children. corner_ is null when none is found, hence the tests before it is updated.
    corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
    }

    // valueChanged fires for scrolling done by the program as well as by the user, so one call of
    // EnsureRowVisible may raise Scroll several times, once per step.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { RaiseEvent(GridEvent::Scroll); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { RaiseEvent(GridEvent::Scroll); });
    // Title cells are drawn by the strips, which do not follow the model by themselves.
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex&) {
                // The first row and column of the range are enough: a range that reaches into the
                // title cells must also begin in them.
                if (topLeft.row() < fixedRows_ || topLeft.column() < fixedCols_) {
                    titleRowStrip_->viewport()->update();
                    titleColStrip_->viewport()->update();
                    if (corner_ != nullptr) {
                        corner_->update();
                    }
                }
            });

    // The counts are set on the base class and the vectors filled by hand to match. SetRowCount
    // and SetColCount would go through Select and could raise events from a half-built grid.
    QTableWidget::setRowCount(kInitialRows);
    QTableWidget::setColumnCount(kInitialCols);
    fixedRowHeights_.assign(static_cast<std::size_t>(fixedRows_), kDefaultRowHeightPx);
    fixedColWidths_.assign(static_cast<std::size_t>(fixedCols_), kDefaultColWidthPx);
    colAlignment_.assign(kInitialCols, kAlignGeneral);
    colTitleAlignment_.assign(kInitialCols, kNoTitleAlignment);
    mergeRows_.assign(kInitialRows, false);
    setRowHidden(0, true);
    setColumnHidden(0, true);
    UpdateTitleStrips();
}

CMSFlexGrid::~CMSFlexGrid() = default;

// ---- Reads.

int CMSFlexGrid::GetTopRow() const {
    // rowAt takes a viewport position, and the hidden title rows take no room there, so 0 finds
    // the first scrolled row. With nothing there it answers -1, and the first index after the
    // title rows is given, which may equal rowCount().
    const int row = rowAt(0);
    return row < 0 ? fixedRows_ : row;
}

int CMSFlexGrid::GetLeftCol() const {
    const int col = columnAt(0);
    return col < 0 ? fixedCols_ : col;
}

// Reads the position as it is, without scrolling. GetCellTop may scroll sideways too, so a caller
// that needs both values for the current cell must ask for the top first.
int CMSFlexGrid::GetCellLeft() const {
    return PixelsToTwipsX(ColLeftInClient(col_));
}

// Not const, because it scrolls the current cell into view in both directions before measuring;
// this can raise Scroll.
int CMSFlexGrid::GetCellTop() {
    EnsureRowVisible(row_);
    EnsureColVisible(col_);
    return PixelsToTwipsY(RowTopInClient(row_));
}

int CMSFlexGrid::GetCellWidth() const {
    return PixelsToTwipsX(ColWidthPx(col_));
}

int CMSFlexGrid::GetCellHeight() const {
    return PixelsToTwipsY(RowHeightPx(row_));
}

// An index outside the grid gives 0, the same answer as for the first title column. A column
// scrolled off to the left can give a negative position.
int CMSFlexGrid::GetColPos(int col) const {
    return PixelsToTwipsX(ColLeftInClient(col));
}

int CMSFlexGrid::GetRowPos(int row) const {
    return PixelsToTwipsY(RowTopInClient(row));
}

int CMSFlexGrid::GetColWidth(int col) const {
    return PixelsToTwipsX(ColWidthPx(col));
}

int CMSFlexGrid::GetRowHeight(int row) const {
    return PixelsToTwipsY(RowHeightPx(row));
}

// Title rows count as visible even at height 0. Others need one pixel inside the viewport: in a
// viewport 100 pixels high, a row at 95 is visible, while an 18-pixel row at -18 is not.
bool CMSFlexGrid::IsRowVisible(int row) const {
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    if (row < fixedRows_) {
        return true;
    }
    const int top = rowViewportPosition(row);
    const int height = RowHeightPx(row);
    return height > 0 && top + height > 0 && top < viewport()->height();
}

bool CMSFlexGrid::IsColVisible(int col) const {
    if (col < 0 || col >= columnCount()) {
        return false;
    }
    if (col < fixedCols_) {
        return true;
    }
    const int left = columnViewportPosition(col);
    const int width = ColWidthPx(col);
    return width > 0 && left + width > 0 && left < viewport()->width();
}

// Answers 0 for a cell without a colour of its own, not the colour it is drawn in.
CMSFlexGrid::ColorRef CMSFlexGrid::GetCellBackColor() const {
    const QTableWidgetItem* cell = item(row_, col_);
    return cell == nullptr ? 0 : cell->data(kBackColorRole).toUInt();
}

bool CMSFlexGrid::GetCellFontBold() const {
    const QTableWidgetItem* cell = item(row_, col_);
    return cell == nullptr ? font().bold() : FontOf(cell).bold();
}

// A stored 0 means that no colour was set, and the palette's base colour stands in.
CMSFlexGrid::ColorRef CMSFlexGrid::GetBackColor() const {
    return backColor_ != 0 ? backColor_ : ToColorRef(palette().color(QPalette::Base));
}

// Answers CP932 bytes, so a double-byte character adds two to the length. A cell that was never
// written and one outside the grid both read as empty.
std::string CMSFlexGrid::GetCellText(int row, int col) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell == nullptr ? std::string() : Cp932::FromUnicode(cell->text());
}

// ---- Writes.

void CMSFlexGrid::SetCurRow(int row) {
    // Indices outside the grid are ignored. Moving the row drops any larger selection and raises
    // events at once, so setting row and then column passes through a cell between: from (1,1) to
    // (3,4) by way of (3,1).
    if (row >= 0 && row < rowCount()) {
        MoveCurrent(row, col_);
    }
}

void CMSFlexGrid::SetCurCol(int col) {
    if (col >= 0 && col < columnCount()) {
        MoveCurrent(row_, col);
    }
}

// The base class goes first, as the steps after it rely on the new rowCount(). Select then pulls
// the current cell and the far corner inside: with 5 rows left, a current row of 8 becomes 4.
void CMSFlexGrid::SetRowCount(int count) {
    count = std::max(count, 0);
    QTableWidget::setRowCount(count);
    // There cannot be more title rows than rows, and the height vector must shrink together with
    // the count.
    if (fixedRows_ > count) {
        fixedRows_ = count;
        fixedRowHeights_.resize(static_cast<std::size_t>(count));
    }
    mergeRows_.resize(static_cast<std::size_t>(count), false);
    for (int row = 0; row < fixedRows_; ++row) {
        setRowHidden(row, true);
    }
    // Without rows the index rests at 0 although no such row exists. Reads then find no item, and
    // ForEachWriteCell clips its range to nothing.
    const int last = std::max(count - 1, 0);
    Select(std::min(row_, last), col_, std::min(rowSel_, last), colSel_);
    UpdateTitleStrips();
}

void CMSFlexGrid::SetColCount(int count) {
    count = std::max(count, 0);
    QTableWidget::setColumnCount(count);
    if (fixedCols_ > count) {
        fixedCols_ = count;
        fixedColWidths_.resize(static_cast<std::size_t>(count));
    }
    // Added columns begin with the general alignment and no title alignment; columns cut off lose
    // theirs.
    colAlignment_.resize(static_cast<std::size_t>(count), kAlignGeneral);
    colTitleAlignment_.resize(static_cast<std::size_t>(count), kNoTitleAlignment);
    for (int col = 0; col < fixedCols_; ++col) {
        setColumnHidden(col, true);
    }
    const int last = std::max(count - 1, 0);
    Select(row_, std::min(col_, last), rowSel_, std::min(colSel_, last));
    UpdateTitleStrips();
}

// One loop at most has work to do. Going from 1 title row to 3, the first stores the heights of
// rows 1 and 2 and hides them; going back from 3 to 1, the second returns both to the table.
void CMSFlexGrid::SetFixedRowCount(int count) {
    count = Clamp(count, 0, rowCount());
    // A row that becomes a title row keeps its height in the strip, and back again.
    for (int row = fixedRows_; row < count; ++row) {
        // The height must be read before the row is hidden, since a hidden row reports 0. A row
        // that was hidden already hands on that 0 and stays out of sight as a title row.
        fixedRowHeights_.push_back(rowHeight(row));
        setRowHidden(row, true);
    }
    for (int row = count; row < fixedRows_; ++row) {
        const int height = fixedRowHeights_[static_cast<std::size_t>(row)];
        setRowHidden(row, height == 0);
        if (height > 0) {
            setRowHeight(row, height);
        }
    }
    // The vector is cut after the loops because the second one still reads the heights of the rows
    // it gives back.
    fixedRowHeights_.resize(static_cast<std::size_t>(count));
    fixedRows_ = count;
    UpdateTitleStrips();
}

// Works as SetFixedRowCount does, with the widths kept in fixedColWidths_.
void CMSFlexGrid::SetFixedColCount(int count) {
    count = Clamp(count, 0, columnCount());
    for (int col = fixedCols_; col < count; ++col) {
        fixedColWidths_.push_back(columnWidth(col));
        setColumnHidden(col, true);
    }
    for (int col = count; col < fixedCols_; ++col) {
        const int width = fixedColWidths_[static_cast<std::size_t>(col)];
        setColumnHidden(col, width == 0);
        if (width > 0) {
            setColumnWidth(col, width);
        }
    }
    fixedColWidths_.resize(static_cast<std::size_t>(count));
    fixedCols_ = count;
    UpdateTitleStrips();
}

void CMSFlexGrid::SetTopRow(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    // The scroll bar counts the shown rows scrolled over; it stops at its own maximum.
    int shownRowsBefore = 0;
    // With rows 0 and 3 hidden, a target of 5 counts rows 1, 2 and 4 and sets the bar to 3. A
    // hidden target brings the next shown row to the top.
    for (int before = 0; before < row; ++before) {
        if (!isRowHidden(before)) {
            ++shownRowsBefore;
        }
    }
    verticalScrollBar()->setValue(shownRowsBefore);
}

void CMSFlexGrid::SetLeftCol(int col) {
    if (col < 0 || col >= columnCount()) {
        return;
    }
    int shownColsBefore = 0;
    for (int before = 0; before < col; ++before) {
        if (!isColumnHidden(before)) {
            ++shownColsBefore;
        }
    }
    horizontalScrollBar()->setValue(shownColsBefore);
}

// Moves the far corner and leaves the current cell, so a change raises SelChange but not
// RowColChange.
void CMSFlexGrid::SetSelEndRow(int row) {
    if (row >= 0 && row < rowCount()) {
        Select(row_, col_, row, colSel_);
    }
}

void CMSFlexGrid::SetSelEndCol(int col) {
    if (col >= 0 && col < columnCount()) {
        Select(row_, col_, rowSel_, col);
    }
}

void CMSFlexGrid::SetHighlightMode(int mode) {
    highlightMode_ = mode;
    RepaintCells();
}

// Not to be confused with Qt's setSelectionMode, which differs in the case of one letter and is
// set to NoSelection in the constructor. This mode is the grid's own, read by SelectionRange and
// IsSelected.
void CMSFlexGrid::SetSelectionMode(int mode) {
    selectionMode_ = mode;
    RepaintCells();
}

// The switch does not count: one call with true ends any number of calls with false. Changes made
// in between show up then, because drawing reads the current state.
void CMSFlexGrid::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    if (on) {
        update();
    }
}

void CMSFlexGrid::SetMergeCells(int mode) {
    mergeCells_ = mode;
    // Merged titles are worked out in PaintTitleSection, so a repaint of the row strip is enough.
    titleRowStrip_->viewport()->update();
}

void CMSFlexGrid::SetMergeRow(int row, bool merge) {
    if (row >= 0 && row < rowCount()) {
        mergeRows_[static_cast<std::size_t>(row)] = merge;
        titleRowStrip_->viewport()->update();
    }
}

void CMSFlexGrid::SetColAlignment(int col, short alignment) {
    if (col >= 0 && col < columnCount()) {
        colAlignment_[static_cast<std::size_t>(col)] = alignment;
        RepaintCells();
    }
}

// Sets the alignment that title rows use in this column instead of the column's ordinary one;
// kNoTitleAlignment takes it away again. A cell's own alignment still comes before both.
void CMSFlexGrid::SetColOption90(int col, short alignment) {
    if (col >= 0 && col < columnCount()) {
        colTitleAlignment_[static_cast<std::size_t>(col)] = alignment;
        titleRowStrip_->viewport()->update();
    }
}

// Like the other cell setters that take no indices, writes to the current cell, or to the whole
// rectangle up to the far corner when the fill style is kFillRepeat.
void CMSFlexGrid::SetCellAlignment(short alignment) {
    ForEachWriteCell([alignment](QTableWidgetItem& cell) {
        cell.setData(kAlignmentRole, static_cast<int>(alignment));
    });
}

// Column -1 stands for all columns, title columns included, and also sets the size of columns
// added later. Negative widths count as 0, which hides a column; the default size is therefore
// held at one pixel or more.
void CMSFlexGrid::SetColWidth(int col, int twips) {
    const int pixels = TwipsToPixelsX(std::max(twips, 0));
    if (col == -1) {
        titleRowStrip_->setDefaultSectionSize(std::max(pixels, 1));
        for (int each = 0; each < columnCount(); ++each) {
            SetColWidthPx(each, pixels);
        }
    } else if (col >= 0 && col < columnCount()) {
        SetColWidthPx(col, pixels);
    }
    UpdateTitleStrips();
}

void CMSFlexGrid::SetRowHeight(int row, int twips) {
    const int pixels = TwipsToPixelsY(std::max(twips, 0));
    if (row == -1) {
        titleColStrip_->setDefaultSectionSize(std::max(pixels, 1));
        for (int each = 0; each < rowCount(); ++each) {
            SetRowHeightPx(each, pixels);
        }
    } else if (row >= 0 && row < rowCount()) {
        SetRowHeightPx(row, pixels);
    }
    // SetRowHeightPx merely stores a title row's height; this call makes the strips take it up,
    // once for the whole pass.
    UpdateTitleStrips();
}

// Writing 0 takes the cell's own colour away, since LookOf reads 0 as none and returns to the
// grid's colours.
void CMSFlexGrid::SetCellBackColor(ColorRef color) {
    ForEachWriteCell([color](QTableWidgetItem& cell) { cell.setData(kBackColorRole, color); });
}

void CMSFlexGrid::SetCellForeColor(ColorRef color) {
    ForEachWriteCell([color](QTableWidgetItem& cell) { cell.setData(kForeColorRole, color); });
}

void CMSFlexGrid::SetCellFontName(const std::string& face) {
    const QString family = Cp932::ToUnicode(face);
    ForEachWriteCell([&family](QTableWidgetItem& cell) { cell.setData(kFontNameRole, family); });
}

void CMSFlexGrid::SetCellFontSize(float points) {
    ForEachWriteCell(
        [points](QTableWidgetItem& cell) { cell.setData(kFontSizeRole, double{points}); });
}

void CMSFlexGrid::SetCellFontBold(bool bold) {
    ForEachWriteCell([bold](QTableWidgetItem& cell) { cell.setData(kFontBoldRole, bold); });
}

void CMSFlexGrid::ClearCellFonts() {
    // Only cells that were given a font of their own are touched.
    VisitQuietly({0, 0, rowCount() - 1, columnCount() - 1}, [this](int row, int col) {
        // item() rather than ItemAt(), so the pass makes no new cells.
        QTableWidgetItem* cell = item(row, col);
        if (cell == nullptr) {
            return;
        }
        for (const int role : {kFontNameRole, kFontSizeRole, kFontBoldRole}) {
            if (cell->data(role).isValid()) {
                // FontOf reads an invalid value as "not set", so the cell follows the grid's font
                // again.
                cell->setData(role, QVariant());
            }
        }
    });
}

// 0 brings back the palette's line colour.
void CMSFlexGrid::SetGridLineColor(ColorRef color) {
    gridLineColor_ = color;
    RepaintCells();
}

void CMSFlexGrid::SetBackColor(ColorRef color) {
    backColor_ = color;
    RepaintCells();
}

// Affects later writes and nothing that is already in the cells, so no repaint is needed.
void CMSFlexGrid::SetFillStyle(int style) {
    fillStyle_ = style;
}

// With kFillRepeat the text goes into every cell of the rectangle, not just the current one.
void CMSFlexGrid::SetCurCellText(const std::string& text) {
    const QString shown = Cp932::ToUnicode(text);
    ForEachWriteCell([&shown](QTableWidgetItem& cell) { cell.setText(shown); });
}

void CMSFlexGrid::SetCellText(int row, int col, const std::string& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) {
        return;
    }
    // A cell never written reads and shows empty: an empty text needs no cell made for it (long
    // lists are mostly empty, and each cell made costs more than the rest of writing it).
    if (text.empty() && item(row, col) == nullptr) {
        return;
    }
    // Writes this one cell, whatever the current cell, the selection and the fill style are.
    ItemAt(row, col).setText(Cp932::ToUnicode(text));
}

// ---- Colours and units.

CMSFlexGrid::ColorRef CMSFlexGrid::ToColorRef(const QColor& color) {
    return (static_cast<ColorRef>(color.red()) << kRedShift) |
           (static_cast<ColorRef>(color.green()) << kGreenShift) |
           (static_cast<ColorRef>(color.blue()) << kBlueShift);
}

QColor CMSFlexGrid::FromColorRef(ColorRef color) {
    // Bits above the lowest 24 are masked out, and the resulting colour is opaque.
    return QColor(static_cast<int>((color >> kRedShift) & kChannelMask),
                  static_cast<int>((color >> kGreenShift) & kChannelMask),
                  static_cast<int>((color >> kBlueShift) & kChannelMask));
}

// The system colours come from the application's palette with the colour group named, so neither a
// palette set on the grid nor its enabled state changes them.
CMSFlexGrid::ColorRef CMSFlexGrid::SysButtonFace() {
    return ToColorRef(QApplication::palette().color(QPalette::Active, QPalette::Button));
}

CMSFlexGrid::ColorRef CMSFlexGrid::SysGrayText() {
    return ToColorRef(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

CMSFlexGrid::ColorRef CMSFlexGrid::SysWindow() {
    return ToColorRef(QApplication::palette().color(QPalette::Active, QPalette::Base));
}

// Rounds to the nearest pixel. At 96 dpi, with 1440 twips to the inch, 960 twips are 64 pixels,
// and 100 twips (6.67) become 7, which read back as 105.
int CMSFlexGrid::TwipsToPixelsX(int twips) const {
    return static_cast<int>(std::lround(double(twips) * logicalDpiX() / kTwipsPerInch));
}

int CMSFlexGrid::TwipsToPixelsY(int twips) const {
    return static_cast<int>(std::lround(double(twips) * logicalDpiY() / kTwipsPerInch));
}

// At 96 dpi one pixel is 15 twips, so a pixel count survives the way to twips and back, while a
// twip count may not.
int CMSFlexGrid::PixelsToTwipsX(int pixels) const {
    return static_cast<int>(std::lround(double(pixels) * kTwipsPerInch / logicalDpiX()));
}

int CMSFlexGrid::PixelsToTwipsY(int pixels) const {
    return static_cast<int>(std::lround(double(pixels) * kTwipsPerInch / logicalDpiY()));
}

// ---- Drawing.

CMSFlexGrid::CellLook CMSFlexGrid::LookOf(int row, int col) const {
    // Colours are settled in layers, the later winning: the title or grid defaults, the cell's own
    // colours, then the highlight. Title cells take no highlight, and a highlighted cell hides its
    // own colours until it is left.
    const QTableWidgetItem* cell = item(row, col);
    CellLook look;
    look.text = cell == nullptr ? QString() : cell->text();
    look.fixed = row < fixedRows_ || col < fixedCols_;
    look.font = FontOf(cell);
    look.alignment = AlignmentOf(row, col, look.text);
    const QPalette& colours = palette();
    const ColorRef ownBack = cell == nullptr ? 0 : cell->data(kBackColorRole).toUInt();
    const ColorRef ownFore = cell == nullptr ? 0 : cell->data(kForeColorRole).toUInt();
    if (look.fixed) {
        look.back = colours.color(QPalette::Button);
        look.fore = colours.color(QPalette::ButtonText);
        look.line = colours.color(QPalette::Dark);
    } else {
        look.back = FromColorRef(GetBackColor());
        look.fore = colours.color(QPalette::Text);
        look.line =
            gridLineColor_ != 0 ? FromColorRef(gridLineColor_) : colours.color(QPalette::Mid);
    }
    if (ownBack != 0) {
        look.back = FromColorRef(ownBack);
    }
    if (ownFore != 0) {
        look.fore = FromColorRef(ownFore);
    }
    if (!look.fixed && IsSelected(row, col)) {
        look.back = colours.color(QPalette::Highlight);
        look.fore = colours.color(QPalette::HighlightedText);
    }
    // The frame depends on the focus, which is why both focus handlers repaint the cells.
    look.focusFrame = !look.fixed && row == row_ && col == col_ && hasFocus();
    return look;
}

// Paints one header section. In the row strip index is a column and the title rows are stacked in
// the section; in the column strip index is a row and the title columns lie side by side. Cells
// where both kinds cross belong to PaintCorner.
void CMSFlexGrid::PaintTitleSection(QPainter& painter, const QRect& section,
                                    Qt::Orientation orientation, int index) const {
    if (orientation == Qt::Horizontal) {
        int top = section.top();
        for (int row = 0; row < fixedRows_; ++row) {
            const int height = fixedRowHeights_[static_cast<std::size_t>(row)];
            QRect cell(section.left(), top, section.width(), height);
            top += height;
            if (height == 0) {
                continue;
            }
            if (IsMergedRow(row)) {
                // Equal neighbours share one cell; each section paints its own slice of it.
                const QString text =
                    item(row, index) == nullptr ? QString() : item(row, index)->text();
                // NextShownCol answers -1 past either end, which this test refuses, so the run
                // stops at the title columns and at the last column.
                auto same = [&](int col) {
                    return col >= 0 && item(row, col) != nullptr && item(row, col)->text() == text;
                };
                // The run grows both ways from this section. With "A", "A", "B" in columns 1 to 3,
                // painting column 2 gives first 1 and last 2. Hidden columns are stepped over and
                // do not break a run; empty texts are not joined.
                int first = index;
                int last = index;
                if (!text.isEmpty()) {
                    while (same(NextShownCol(first, -1))) {
                        first = NextShownCol(first, -1);
                    }
                    while (same(NextShownCol(last, +1))) {
                        last = NextShownCol(last, +1);
                    }
                }
                // The rectangle covers the whole run although one section is being painted, so the
                // text is placed alike in every slice. setRight takes the last pixel inside, hence
                // the - 1.
                cell.setLeft(titleRowStrip_->sectionViewportPosition(first));
                cell.setRight(titleRowStrip_->sectionViewportPosition(last) +
                              titleRowStrip_->sectionSize(last) - 1);
                painter.save();
                // Keeps the wide cell from painting over the neighbouring sections.
                painter.setClipRect(section);
                CGridCellDelegate::PaintCell(painter, cell, LookOf(row, index), this);
                painter.restore();
            } else {
                CGridCellDelegate::PaintCell(painter, cell, LookOf(row, index), this);
            }
        }
        return;
    }
    int left = section.left();
    for (int col = 0; col < fixedCols_; ++col) {
        const int width = fixedColWidths_[static_cast<std::size_t>(col)];
        if (width > 0) {
            CGridCellDelegate::PaintCell(painter,
                                         QRect(left, section.top(), width, section.height()),
                                         LookOf(index, col), this);
        }
        left += width;
    }
}

// Answers in the grid widget's own coordinates: the client positions start inside the frame, so
// the frame's offset is added. An index outside the grid or a hidden section gives a rectangle
// without width or height.
QRect CMSFlexGrid::CellRectInGrid(int row, int col) const {
    const QPoint client = contentsRect().topLeft();
    return QRect(client.x() + ColLeftInClient(col), client.y() + RowTopInClient(row),
                 ColWidthPx(col), RowHeightPx(row));
}

// ---- Notifications.

bool CMSFlexGrid::OnReflectedEvent(GridEvent /*event*/) {
    // false lets the event go on to its signal; true would end it in RaiseEvent or
    // RaiseMouseEvent.
    return false;
}

void CMSFlexGrid::RaiseEvent(GridEvent event) {
    if (OnReflectedEvent(event)) {
        return;
    }
    switch (event) {
        case GridEvent::Click:
            emit Click();
            break;
        case GridEvent::DblClick:
            emit DblClick();
            break;
        case GridEvent::SelChange:
            emit SelChange();
            break;
        case GridEvent::RowColChange:
            emit RowColChange();
            break;
        case GridEvent::Scroll:
            emit Scroll();
            break;
        case GridEvent::MouseDown:
        case GridEvent::MouseUp:
            break;  // they carry parameters: RaiseMouseEvent
    }
}

void CMSFlexGrid::RaiseMouseEvent(GridEvent event, const QMouseEvent& mouse,
                                  const QPoint& gridPos) {
    if (OnReflectedEvent(event)) {
        return;
    }
    // The position is counted from inside the frame and includes the title strips, so it compares
    // directly with GetColPos and GetRowPos.
    const QPoint client = gridPos - contentsRect().topLeft();
    const short button = ButtonOf(mouse.button());
    const short shift = ShiftStateOf(mouse.modifiers());
    const int x = PixelsToTwipsX(client.x());
    const int y = PixelsToTwipsY(client.y());
    // Expects one of the two button events: anything other than MouseDown goes out as MouseUp.
    if (event == GridEvent::MouseDown) {
        emit MouseDown(button, shift, x, y);
    } else {
        emit MouseUp(button, shift, x, y);
    }
}

// ---- Current cell and selection.

void CMSFlexGrid::MoveCurrent(int row, int col) {
    // Puts the far corner on the current cell, which reduces the selection to that cell.
    Select(row, col, row, col);
}

void CMSFlexGrid::MoveSelEnd(int row, int col) {
    Select(row_, col_, row, col);
}

// Checks no bounds; the setters do so before they call. The fields are stored before any event is
// raised, so a handler reads the new position. If a handler of RowColChange moves again, the
// events of that move come first and the outer SelChange follows.
void CMSFlexGrid::Select(int row, int col, int rowSel, int colSel) {
    const bool currentChanged = row != row_ || col != col_;
    const bool selectionChanged = currentChanged || rowSel != rowSel_ || colSel != colSel_;
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    if (!selectionChanged) {
        return;
    }
    RepaintCells();
    if (currentChanged) {
        RaiseEvent(GridEvent::RowColChange);
    }
    RaiseEvent(GridEvent::SelChange);
}

// The far corner may lie above or left of the current cell: (5,2) with a far corner of (3,4) gives
// rows 3 to 5 and columns 2 to 4. When selecting by row, the columns run from the first after the
// titles to the last.
CMSFlexGrid::CellRange CMSFlexGrid::SelectionRange() const {
    CellRange range{std::min(row_, rowSel_), std::min(col_, colSel_), std::max(row_, rowSel_),
                    std::max(col_, colSel_)};
    if (selectionMode_ == kSelectionByRow) {
        range.left = fixedCols_;
        range.right = columnCount() - 1;
    }
    return range;
}

bool CMSFlexGrid::IsSelected(int row, int col) const {
    if (highlightMode_ == kHighlightNever) {
        return false;
    }
    // Selecting by row skips this exception, so the highlighted row has no gap at the current
    // cell.
    if (selectionMode_ != kSelectionByRow && row == row_ && col == col_) {
        return false;  // the current cell shows its focus frame instead
    }
    const CellRange range = SelectionRange();
    return row >= range.top && row <= range.bottom && col >= range.left && col <= range.right;
}

CMSFlexGrid::CellRange CMSFlexGrid::WriteRange() const {
    // Without kFillRepeat a write stays on the current cell, however large the selection is.
    if (fillStyle_ != kFillRepeat) {
        return CellRange{row_, col_, row_, col_};
    }
    // The plain rectangle of the current cell and the far corner, whatever the selection mode.
    return CellRange{std::min(row_, rowSel_), std::min(col_, colSel_), std::max(row_, rowSel_),
                     std::max(col_, colSel_)};
}

// The indices must lie inside the table: SetCellText checks them and ForEachWriteCell clips them
// before calling.
QTableWidgetItem& CMSFlexGrid::ItemAt(int row, int col) {
    QTableWidgetItem* cell = item(row, col);
    if (cell == nullptr) {
        std::unique_ptr<QTableWidgetItem> fresh = NewCell();
        cell = fresh.get();
        setItem(row, col, fresh.release());  // the table owns it
    }
    return *cell;
}

// Applies a change to the write range, clipped to the table. A single cell is changed in the
// ordinary way with its own notice; a larger range goes through VisitQuietly. Cells that do not
// exist yet are made, so filling a large range makes an item for every cell in it.
template <class Apply>
void CMSFlexGrid::ForEachWriteCell(Apply apply) {
    const CellRange range = WriteRange();
    const int top = std::max(range.top, 0);
    const int left = std::max(range.left, 0);
    const int bottom = std::min(range.bottom, rowCount() - 1);
    const int right = std::min(range.right, columnCount() - 1);
    // In a grid without rows the clipped bottom is -1, above the top of 0, and nothing is written.
    if (top > bottom || left > right) {
        return;
    }
    if (top == bottom && left == right) {
        apply(ItemAt(top, left));
        return;
    }
    VisitQuietly({top, left, bottom, right}, [this, &apply](int row, int col) {
        if (QTableWidgetItem* cell = item(row, col)) {
            apply(*cell);
        } else {
            // Written before the table takes it, so the write itself notifies nobody.
            std::unique_ptr<QTableWidgetItem> fresh = NewCell();
            apply(*fresh);
            setItem(row, col, fresh.release());  // the table owns it
        }
    });
}

// A pass over many cells (a whole grid's fonts, for one) tells the view once for the whole
// rectangle: a notice per cell costs more than the write itself.
template <class Visit>
void CMSFlexGrid::VisitQuietly(const CellRange& range, Visit visit) {
    // An empty range, such as ClearCellFonts passes for an empty grid, must not reach the notice
    // below, whose indices would be invalid.
    if (range.top > range.bottom || range.left > range.right) {
        return;
    }
    {
        // Blocks all of the model's signals, so a visitor may change items but not the number of
        // rows or columns. The block has to end before dataChanged is emitted, or the notice would
        // be lost with the rest.
        const QSignalBlocker quiet(model());
        for (int row = range.top; row <= range.bottom; ++row) {
            for (int col = range.left; col <= range.right; ++col) {
                visit(row, col);
            }
        }
    }
    // Besides the view, this reaches the constructor's handler, which repaints the strips when the
    // range begins in a title row or column.
    emit model()->dataChanged(model()->index(range.top, range.left),
                              model()->index(range.bottom, range.right));
}

// ---- Layout of the title strips.

int CMSFlexGrid::FixedRowsHeight() const {
    return std::accumulate(fixedRowHeights_.begin(), fixedRowHeights_.end(), 0);
}

int CMSFlexGrid::FixedColsWidth() const {
    return std::accumulate(fixedColWidths_.begin(), fixedColWidths_.end(), 0);
}

// While a hold lives, UpdateTitleStrips only notes that it was asked. Holds are counted and may be
// nested; the grid must outlive them.
CMSFlexGrid::TitleStripHold::TitleStripHold(CMSFlexGrid& grid) : grid_(grid) {
    ++grid_.titleStripHolds_;
}

CMSFlexGrid::TitleStripHold::~TitleStripHold() {
    // The last hold to go does the layout once for all the requests made meanwhile, or not at all
    // if there were none.
    if (--grid_.titleStripHolds_ == 0 && grid_.titleStripsStale_) {
        grid_.UpdateTitleStrips();
    }
}

void CMSFlexGrid::UpdateTitleStrips() {
    if (titleStripHolds_ > 0) {
        titleStripsStale_ = true;
        return;
    }
    titleStripsStale_ = false;
    const int height = FixedRowsHeight();
    const int width = FixedColsWidth();
    // A strip without height is hidden instead of being fixed at 0; its old fixed height does no
    // harm until it is shown again.
    if (height > 0) {
        titleRowStrip_->setFixedHeight(height);
    }
    titleRowStrip_->setHidden(height == 0);
    if (width > 0) {
        titleColStrip_->setFixedWidth(width);
    }
    titleColStrip_->setHidden(width == 0);
    // Makes the table lay out its headers and viewport again from the sizes set above, so it must
    // come after them.
    updateGeometries();
    titleRowStrip_->viewport()->update();
    titleColStrip_->viewport()->update();
    if (corner_ != nullptr) {
        corner_->update();
    }
    RepaintCells();
}

void CMSFlexGrid::RepaintCells() {
    viewport()->update();
}

// Title rows do not scroll, so their top is the sum of the heights above. Others add the title
// height to their viewport position: under an 18-pixel title the first shown row is at 18, and an
// 18-pixel row scrolled just past it is at 0.
int CMSFlexGrid::RowTopInClient(int row) const {
    if (row < 0 || row >= rowCount()) {
        return 0;
    }
    if (row < fixedRows_) {
        return std::accumulate(fixedRowHeights_.begin(), fixedRowHeights_.begin() + row, 0);
    }
    return FixedRowsHeight() + rowViewportPosition(row);
}

int CMSFlexGrid::ColLeftInClient(int col) const {
    if (col < 0 || col >= columnCount()) {
        return 0;
    }
    if (col < fixedCols_) {
        return std::accumulate(fixedColWidths_.begin(), fixedColWidths_.begin() + col, 0);
    }
    return FixedColsWidth() + columnViewportPosition(col);
}

int CMSFlexGrid::RowHeightPx(int row) const {
    if (row < 0 || row >= rowCount()) {
        return 0;
    }
    // A title row is hidden in the table, where its height would read as 0; the vector holds the
    // real one.
    return row < fixedRows_ ? fixedRowHeights_[static_cast<std::size_t>(row)] : rowHeight(row);
}

int CMSFlexGrid::ColWidthPx(int col) const {
    if (col < 0 || col >= columnCount()) {
        return 0;
    }
    return col < fixedCols_ ? fixedColWidths_[static_cast<std::size_t>(col)] : columnWidth(col);
}

// Needs a row inside the grid. A title row's new height is stored but not laid out until
// UpdateTitleStrips runs.
void CMSFlexGrid::SetRowHeightPx(int row, int pixels) {
    if (row < fixedRows_) {
        fixedRowHeights_[static_cast<std::size_t>(row)] = pixels;
        return;
    }
    // A height of 0 hides the row; the program's moves pass over such rows.
    setRowHidden(row, pixels == 0);
    if (pixels > 0) {
        setRowHeight(row, pixels);
    }
}

void CMSFlexGrid::SetColWidthPx(int col, int pixels) {
    if (col < fixedCols_) {
        fixedColWidths_[static_cast<std::size_t>(col)] = pixels;
        return;
    }
    setColumnHidden(col, pixels == 0);
    if (pixels > 0) {
        setColumnWidth(col, pixels);
    }
}

// The cell's own alignment comes first, then in title rows the column's title alignment if one is
// set, then the column's ordinary alignment. The text matters when the result is none of the fixed
// positions.
Qt::Alignment CMSFlexGrid::AlignmentOf(int row, int col, const QString& text) const {
    const QTableWidgetItem* cell = item(row, col);
    const QVariant own = cell == nullptr ? QVariant() : cell->data(kAlignmentRole);
    int alignment = kAlignGeneral;
    if (own.isValid()) {
        alignment = own.toInt();
    } else if (col >= 0 && col < columnCount()) {
        const short title = colTitleAlignment_[static_cast<std::size_t>(col)];
        alignment = row < fixedRows_ && title != kNoTitleAlignment
                        ? title
                        : colAlignment_[static_cast<std::size_t>(col)];
    }
    return ToQtAlignment(alignment, text);
}

// Starts from the grid's font and replaces just the properties that the cell has set: a cell made
// bold still follows the grid's face and size.
QFont CMSFlexGrid::FontOf(const QTableWidgetItem* cell) const {
    QFont cellFont = font();
    if (cell == nullptr) {
        return cellFont;
    }
    if (const QVariant face = cell->data(kFontNameRole); face.isValid()) {
        cellFont.setFamilies({face.toString()});
    }
    if (const QVariant size = cell->data(kFontSizeRole); size.isValid()) {
        cellFont.setPointSizeF(size.toDouble());
    }
    if (const QVariant bold = cell->data(kFontBoldRole); bold.isValid()) {
        cellFont.setBold(bold.toBool());
    }
    return cellFont;
}

bool CMSFlexGrid::IsMergedRow(int row) const {
    return mergeCells_ != kMergeNever && row >= 0 && row < static_cast<int>(mergeRows_.size()) &&
           mergeRows_[static_cast<std::size_t>(row)];
}

// Draws the cells where title rows and title columns cross, in the corner button's own
// coordinates. corner_ must not be null here.
void CMSFlexGrid::PaintCorner(QPainter& painter) const {
    painter.fillRect(corner_->rect(), palette().color(QPalette::Button));
    int top = 0;
    for (int row = 0; row < fixedRows_; ++row) {
        const int height = fixedRowHeights_[static_cast<std::size_t>(row)];
        int left = 0;
        for (int col = 0; col < fixedCols_; ++col) {
            const int width = fixedColWidths_[static_cast<std::size_t>(col)];
            if (width > 0 && height > 0) {
                CGridCellDelegate::PaintCell(painter, QRect(left, top, width, height),
                                             LookOf(row, col), this);
            }
            left += width;
        }
        top += height;
    }
}

// ---- Moving and scrolling.

int CMSFlexGrid::NextShownRow(int from, int step) const {
    // With one title row and row 2 hidden, stepping +1 from row 1 gives 3, and stepping -1 gives
    // -1. The step must not be 0, which would stay on a hidden row for good.
    for (int row = from + step; row >= fixedRows_ && row < rowCount(); row += step) {
        if (!isRowHidden(row)) {
            return row;
        }
    }
    return -1;
}

int CMSFlexGrid::NextShownCol(int from, int step) const {
    for (int col = from + step; col >= fixedCols_ && col < columnCount(); col += step) {
        if (!isColumnHidden(col)) {
            return col;
        }
    }
    return -1;
}

void CMSFlexGrid::EnsureRowVisible(int row) {
    if (row < fixedRows_ || row >= rowCount() || isRowHidden(row)) {
        return;
    }
    // A row above the viewport becomes the top row.
    if (rowViewportPosition(row) < 0) {
        SetTopRow(row);
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    // Row heights may differ, so the bar moves one row at a time until the bottom edge fits: with
    // 18-pixel rows and a viewport of 100, a row at 90 ends at 108 and one step brings it to 90.
    // The maximum ends the loop where no further scrolling is possible.
    while (rowViewportPosition(row) + rowHeight(row) > viewport()->height() &&
           bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 1);
    }
}

// The same for columns, with SetLeftCol for one that lies off to the left.
void CMSFlexGrid::EnsureColVisible(int col) {
    if (col < fixedCols_ || col >= columnCount() || isColumnHidden(col)) {
        return;
    }
    if (columnViewportPosition(col) < 0) {
        SetLeftCol(col);
        return;
    }
    QScrollBar* bar = horizontalScrollBar();
    while (columnViewportPosition(col) + columnWidth(col) > viewport()->width() &&
           bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + 1);
    }
}

// ---- Focus.

void CMSFlexGrid::focusInEvent(QFocusEvent* event) {
    // Not the item view's handler: it would make a Qt current index and scroll to it.
    QAbstractScrollArea::focusInEvent(event);
    // The focus frame of the current cell appears now, since LookOf asks hasFocus().
    RepaintCells();
}

void CMSFlexGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    RepaintCells();
}
