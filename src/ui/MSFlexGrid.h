#pragma once

#include <QColor>
#include <QFont>
#include <QTableWidget>

#include <cstdint>
#include <string>
#include <vector>

class QAbstractButton;
class QHeaderView;
class QKeyEvent;
class QMouseEvent;
class QPainter;

// The table control under every grid of the program. It keeps the classic flex-grid vocabulary
// the screens are written in: cells are addressed by row and column from 0, and the first rows
// and columns up to the fixed counts are title cells that are real cells (row 0 holds the column
// titles, column 0 the row numbers) but stay put while the rest scrolls. Sizes and positions are
// twips (1/1440 inch), colours are colour references (red in the low byte, 0 = the grid's own
// default), texts are CP932 bytes.
//
// Under it is a QTableWidget whose model holds every cell. The title rows and columns are hidden
// in the scrolled part and drawn by the two header strips (and the corner) instead, which is what
// keeps them in place. The current cell and the selection are this grid's own state, not Qt's, so
// that the current cell stays the anchor while Shift or a drag moves the selection's far corner.
class CMSFlexGrid : public QTableWidget {
    Q_OBJECT

public:
    using ColorRef = std::uint32_t;

    static constexpr int kTwipsPerInch = 1440;

    // Alignments of cells and columns.
    static constexpr int kAlignLeftTop = 0;
    static constexpr int kAlignLeftCenter = 1;
    static constexpr int kAlignLeftBottom = 2;
    static constexpr int kAlignCenterTop = 3;
    static constexpr int kAlignCenterCenter = 4;
    static constexpr int kAlignCenterBottom = 5;
    static constexpr int kAlignRightTop = 6;
    static constexpr int kAlignRightCenter = 7;
    static constexpr int kAlignRightBottom = 8;
    static constexpr int kAlignGeneral = 9;  // texts left, numbers right

    static constexpr int kHighlightNever = 0;
    static constexpr int kHighlightAlways = 1;
    static constexpr int kHighlightWithFocus = 2;

    static constexpr int kSelectionFree = 0;
    static constexpr int kSelectionByRow = 1;

    static constexpr int kFillSingle = 0;  // a cell property written goes to the current cell
    static constexpr int kFillRepeat = 1;  // ... to every selected cell

    static constexpr int kMergeNever = 0;
    static constexpr int kMergeRestrictAll = 4;

    // Mouse buttons and shift states of MouseDown and MouseUp.
    static constexpr short kLeftButton = 1;
    static constexpr short kRightButton = 2;
    static constexpr short kMiddleButton = 4;
    static constexpr short kShiftMask = 1;
    static constexpr short kCtrlMask = 2;
    static constexpr short kAltMask = 4;

    // The control's notifications, named by their dispatch ids.
    enum class GridEvent {
        Click = -600,
        DblClick = -601,
        MouseDown = -605,
        MouseUp = -607,
        SelChange = 69,
        RowColChange = 70,
        Scroll = 73,
    };

    explicit CMSFlexGrid(QWidget* parent = nullptr);
    ~CMSFlexGrid() override;

    // ---- Reads.

    int GetCurRow() const { return row_; }
    int GetCurCol() const { return col_; }
    int GetRowCount() const { return rowCount(); }
    int GetColCount() const { return columnCount(); }
    int GetFixedRowCount() const { return fixedRows_; }
    int GetFixedColCount() const { return fixedCols_; }
    // The first scrollable row (column) shown.
    int GetTopRow() const;
    int GetLeftCol() const;
    int GetSelEndRow() const { return rowSel_; }
    int GetSelEndCol() const { return colSel_; }
    int GetHighlightMode() const { return highlightMode_; }
    int GetSelectionMode() const { return selectionMode_; }
    // The cell under the mouse at its last press, move or release over the grid; -1 outside.
    int GetMouseRow() const { return mouseRow_; }
    int GetMouseCol() const { return mouseCol_; }
    // The current cell's edges in twips from the grid's client corner. Reading the top scrolls
    // the current cell into view.
    int GetCellLeft() const;
    int GetCellTop();
    int GetCellWidth() const;
    int GetCellHeight() const;
    int GetColPos(int col) const;
    int GetRowPos(int row) const;
    // 0 for a hidden column (row).
    int GetColWidth(int col) const;
    int GetRowHeight(int row) const;
    // Whether the row (column) is at least partly scrolled into view.
    bool IsRowVisible(int row) const;
    bool IsColVisible(int col) const;
    // 0 when the current cell has no colour of its own.
    ColorRef GetCellBackColor() const;
    bool GetCellFontBold() const;
    ColorRef GetBackColor() const;
    int GetFillStyle() const { return fillStyle_; }
    bool GetEnabled() const { return isEnabled(); }
    std::string GetCurCellText() const { return GetCellText(row_, col_); }
    std::string GetCellText(int row, int col) const;

    // ---- Writes. Out-of-range rows and columns are ignored.

    // Makes the row (column) current; the selection shrinks to the current cell. Does not scroll:
    // the keys that move the current cell and the opening of an editor bring it into view.
    void SetCurRow(int row);
    void SetCurCol(int col);
    virtual void SetRowCount(int count);
    void SetColCount(int count);
    void SetFixedRowCount(int count);
    void SetFixedColCount(int count);
    // Scrolls so that the row (column) is the first scrollable one shown; near the end the grid
    // stops at the position that still fills its window.
    void SetTopRow(int row);
    void SetLeftCol(int col);
    void SetSelEndRow(int row);
    void SetSelEndCol(int col);
    void SetHighlightMode(int mode);
    void SetSelectionMode(int mode);
    virtual void SetRedraw(bool on);
    // A display option every grid set-up switches on; nothing depends on it.
    void SetOption22(bool on) { option22_ = on; }
    void SetMergeCells(int mode);
    void SetMergeRow(int row, bool merge);
    void SetColAlignment(int col, short alignment);
    // The alignment of the column's title cells (unset: the column's own alignment).
    void SetColOption90(int col, short alignment);
    void SetCellAlignment(short alignment);
    // Column -1 (row -1) sets every column (row); width (height) 0 hides it.
    virtual void SetColWidth(int col, int twips);
    virtual void SetRowHeight(int row, int twips);
    void SetCellBackColor(ColorRef color);
    void SetCellForeColor(ColorRef color);
    void SetCellFontName(const std::string& face);
    void SetCellFontSize(float points);
    void SetCellFontBold(bool bold);
    // Every cell shows the grid's own font again.
    void ClearCellFonts();
    void SetGridLineColor(ColorRef color);
    void SetBackColor(ColorRef color);
    void SetFillStyle(int style);
    // A text option only the 5-tone settings grid writes; kept, not shown.
    void SetStringOption2(const std::string& text) { stringOption2_ = text; }
    void SetCurCellText(const std::string& text);
    void SetCellText(int row, int col, const std::string& text);

    // ---- Colours.

    static ColorRef ToColorRef(const QColor& color);
    static QColor FromColorRef(ColorRef color);
    // The system colours the grids use: a disabled cell's background and text, the window.
    static ColorRef SysButtonFace();
    static ColorRef SysGrayText();
    static ColorRef SysWindow();

    // ---- Units.

    int TwipsToPixelsX(int twips) const;
    int TwipsToPixelsY(int twips) const;
    int PixelsToTwipsX(int pixels) const;
    int PixelsToTwipsY(int pixels) const;

    // ---- Drawing, for the cell delegate and the title strips.

    struct CellLook {
        QString text;
        QFont font;
        QColor back;
        QColor fore;
        QColor line;
        Qt::Alignment alignment;
        bool fixed = false;
        bool focusFrame = false;
    };
    CellLook LookOf(int row, int col) const;
    // Paints the title cells of one section of a strip: a column's title rows, or a row's title
    // columns. The rectangle is the section's, in the strip's coordinates.
    void PaintTitleSection(QPainter& painter, const QRect& section, Qt::Orientation orientation,
                           int index) const;

    // The cell's rectangle in pixels, in the grid's own coordinates (title cells included).
    QRect CellRectInGrid(int row, int col) const;

signals:
    void Click();
    void DblClick();
    void MouseDown(short button, short shift, int x, int y);
    void MouseUp(short button, short shift, int x, int y);
    void SelChange();
    void RowColChange();
    void Scroll();

protected:
    // Holds back the title strips' refit while many columns or rows are set up: the strips and
    // the grid's geometry are laid out once when the last holder goes.
    class TitleStripHold {
    public:
        explicit TitleStripHold(CMSFlexGrid& grid);
        TitleStripHold(const TitleStripHold&) = delete;
        TitleStripHold& operator=(const TitleStripHold&) = delete;
        ~TitleStripHold();

    private:
        CMSFlexGrid& grid_;
    };

    // Every notification passes here first; a derived grid answers true to keep it to itself.
    virtual bool OnReflectedEvent(GridEvent event);

    // The control's own mouse handling, with the position in the grid's coordinates.
    virtual void GridMousePress(QMouseEvent& event, const QPoint& gridPos);
    void GridMouseMove(QMouseEvent& event, const QPoint& gridPos);
    void GridMouseRelease(QMouseEvent& event, const QPoint& gridPos);
    void GridMouseDoubleClick(QMouseEvent& event, const QPoint& gridPos);
    // Ends a drag that extends the selection.
    void EndDragSelection() { dragging_ = false; }

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Height of the title rows and width of the title columns, in pixels.
    int FixedRowsHeight() const;
    int FixedColsWidth() const;
    // The nearest shown data row (column) from the given one in the given direction; -1 none.
    int NextShownRow(int from, int step) const;
    int NextShownCol(int from, int step) const;
    // Scrolls a data row (column) wholly into view.
    void EnsureRowVisible(int row);
    void EnsureColVisible(int col);
    // A row's height (a column's width) in pixels; 0 when hidden.
    int RowHeightPx(int row) const;
    int ColWidthPx(int col) const;

private:
    struct CellRange {
        int top;
        int left;
        int bottom;
        int right;
    };

    void RaiseEvent(GridEvent event);
    void RaiseMouseEvent(GridEvent event, const QMouseEvent& mouse, const QPoint& gridPos);
    void MoveCurrent(int row, int col);
    void MoveSelEnd(int row, int col);
    // Sets the current cell and the far corner; raises RowColChange and SelChange on a change.
    void Select(int row, int col, int rowSel, int colSel);
    CellRange SelectionRange() const;
    bool IsSelected(int row, int col) const;
    // The cells a cell-property write goes to.
    CellRange WriteRange() const;
    QTableWidgetItem& ItemAt(int row, int col);
    template <class Apply>
    void ForEachWriteCell(Apply apply);
    // Visits every cell of the range with the table's notices held, then tells the view once.
    template <class Visit>
    void VisitQuietly(const CellRange& range, Visit visit);
    void UpdateTitleStrips();
    void RepaintCells();
    void TrackMouse(const QPoint& gridPos);
    // The cell at a point of the grid, -1 where there is none.
    std::pair<int, int> HitTest(const QPoint& gridPos) const;
    void ExtendDragTo(const QPoint& gridPos);
    int RowTopInClient(int row) const;
    int ColLeftInClient(int col) const;
    void SetRowHeightPx(int row, int pixels);
    void SetColWidthPx(int col, int pixels);
    Qt::Alignment AlignmentOf(int row, int col, const QString& text) const;
    QFont FontOf(const QTableWidgetItem* item) const;
    bool IsMergedRow(int row) const;
    void PaintCorner(QPainter& painter) const;
    bool HandleSubWidgetMouse(QWidget* widget, QEvent* event);
    // Where the mouse event points in the grid's coordinates: the logical pixel painted on the
    // device pixel under the pointer.
    QPoint PointedGridPos(const QWidget& receiver, const QMouseEvent& event) const;

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    std::vector<int> fixedRowHeights_;  // pixels
    std::vector<int> fixedColWidths_;
    std::vector<short> colAlignment_;
    std::vector<short> colTitleAlignment_;  // -1 = the column's alignment
    std::vector<bool> mergeRows_;
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int highlightMode_ = kHighlightAlways;
    int selectionMode_ = kSelectionFree;
    int fillStyle_ = kFillSingle;
    int mergeCells_ = kMergeNever;
    ColorRef gridLineColor_ = 0;
    ColorRef backColor_ = 0;
    bool option22_ = false;
    std::string stringOption2_;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    bool dragging_ = false;
    bool clickAfterRelease_ = true;
    QHeaderView* titleRowStrip_ = nullptr;
    QHeaderView* titleColStrip_ = nullptr;
    QAbstractButton* corner_ = nullptr;
    int titleStripHolds_ = 0;
    bool titleStripsStale_ = false;
};
