#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "ui/MSFlexGrid.h"

class CDropDownPick;
class CGridFocusReturn;
class QComboBox;
class QLineEdit;

// The grid of every table screen. Around the bare control it adds the look every screen shares
// (column set-up from the screen's column table, row numbers and titles, cell fonts, the disabled
// look, a window fitted to whole rows and columns) and the interaction (whole-row selection,
// moves and paging that pass over hidden rows and columns, Enter, wrapping arrows, the in-cell
// editors laid over the current cell, scrolling and wheel while an editor is open, focus notices
// to the parent, and rows to the clipboard).
//
// Keys reach the grid in this order: the grid's own key rules (PreTranslateMessage: a swallowed
// Enter, Page Up and Down, wrapping arrows), then the screen's key handler (SetKeyHandler), then
// the control's own navigation. Key parameters are Qt::Key values.
//
// An in-cell editor is one of the screen's own controls, a child of the screen, which the grid
// lays over the current cell; the screen commits it on its loss of focus or its Enter and puts
// back the saved text on Esc. A list or combo box over a cell drops its list as any combo box
// does (a click on its arrow, F4, Alt+Down); a pick from the dropped list reaches the screen as
// the box's Enter, so it commits and moves on as Enter does.
class CMyFlexGrid : public CMSFlexGrid {
    Q_OBJECT

public:
    // Font kinds of a column.
    static constexpr int kFontCourier = 0;
    static constexpr int kFontDefault = 1;
    static constexpr int kFontSymbol = 2;
    static constexpr int kFontGothic = 3;
    static constexpr int kFontMincho = 4;

    // Overlay kinds.
    static constexpr int kOverlayNone = 0;
    static constexpr int kOverlayEdit = 1;
    static constexpr int kOverlayEditWithSpin = 2;
    static constexpr int kOverlayList = 3;
    static constexpr int kOverlayCombo = 4;

    // When the grid takes the focus on its scroll notification.
    static constexpr int kAutoFocusNever = 0;
    static constexpr int kAutoFocusWhileEditing = 1;
    static constexpr int kAutoFocusAlways = 2;

    // wParam of appmsg::kGridFocus, and the keys it names after paging.
    static constexpr int kFocusLost = 0;
    static constexpr int kFocusGot = 1;
    static constexpr int kFocusPaged = 2;
    static constexpr int kVkPageUp = 0x21;
    static constexpr int kVkPageDown = 0x22;

    // How ShiftControl moves a control by the grid's growth.
    static constexpr int kShiftLeft = 1;
    static constexpr int kShiftBottom = 2;
    static constexpr int kShiftTop = 4;
    static constexpr int kKeepRight = 8;

    // One column of SetupColumns: its title, width in pixels (0 ends a list), alignment (the low
    // 16 bits count) and font kind.
    struct ColumnDesc {
        std::string title;
        int width = 0;
        int alignment = 0;
        int fontKind = kFontDefault;
    };
    struct RowTitle {
        int row = 0;
        std::string title;
    };

    // Nonzero for a cell MoveToNextEditableCell may stop at.
    using CellPredicate = std::function<bool(CMyFlexGrid& grid, int row, int col)>;
    // A screen's keys on its grid; answers true to swallow the key.
    using KeyHandler = std::function<bool(QKeyEvent& event)>;

    explicit CMyFlexGrid(QWidget* parent = nullptr);
    ~CMyFlexGrid() override;

    // ---- Operations screens reach through the grid (overridable).

    virtual void SetFocus();
    // The row count; the page rows are measured while unknown and the window refitted.
    void SetRowCount(int count) override;
    // A row height (row -1 = all); the page rows are measured again and the window refitted.
    void SetRowHeight(int row, int twips) override;
    void SetRedraw(bool on) override;
    // A column width (col -1 = all); the next paint refits the window.
    void SetColWidth(int col, int twips) override;
    // Moves the grid and takes the rectangle as its design rectangle (right and bottom are
    // exclusive, as the screens give them).
    virtual void MoveWindowRect(int left, int top, int right, int bottom, bool repaint);
    virtual void MoveWindow(int x, int y, int width, int height, bool repaint);

    // ---- Set-up.

    // Gives every cell the default cell font.
    void ResetCellFonts();
    // Titles, alignments, widths and fonts of the columns from column 0, in order, until a width
    // of 0, the end of the list, count columns (count 0: no limit) or the grid's column count.
    void SetupColumns(std::span<const ColumnDesc> columns, int titleRow, int count = 0);
    // "1", "2", ... down column 0 from firstRow to the last row.
    void FillRowNumbers(int firstRow);
    void SetRowTitles(std::span<const RowTitle> titles);
    void SetArrowWrap(bool on) { arrowWrap_ = on; }
    // Negative modes are ignored.
    void SetAutoFocusMode(int mode);
    // The current cell (or, with fill style 1, the selection) looks disabled or normal again; a
    // cell with the button-face background counts as disabled.
    void SetCellEnabled(bool enabled);
    void SetDefaultGridLineColor();
    // The font ResetCellFonts gives every cell (the language's font, for one).
    void SetDefaultCellFont(const std::string& face, double points);
    const QFont& DefaultCellFont() const { return defaultCellFont_; }
    // The face of font kind 2: the LCD symbol font when installed, else "Courier".
    const QString& SymbolFontFace() const { return symbolFace_; }

    // ---- Sizing.

    // The grid's present rectangle becomes the room it is fitted into.
    void SaveDesignRect();
    const QRect& DesignRect() const { return designRect_; }
    // A nonzero count is taken as the page rows; 0 measures the rows that fit wholly into the
    // design rectangle (or the present one) below the top row.
    void UpdatePageRows(int count);
    int GetPageRows() const { return pageRows_; }
    // Sizes the grid to whole rows and all its columns, with room for the scroll bar when the
    // data rows do not all fit.
    void FitWindow();
    // Gives the grid room for its title rows and that many data rows, takes them as the page
    // rows and fits the window to them.
    void FitToDataRows(int rows);
    // Design right minus present right, design bottom minus present bottom.
    QSize GetSizeChange() const;
    // Grows the grid's form's parent (its frame) by what the grid grew; answers the frame's
    // rectangle before.
    QRect FitParentFrame();
    // Moves a sibling control by the grid's growth (kShift... flags); answers its rectangle before.
    QRect ShiftControl(QWidget* control, int flags);
    // The same for the control of that id on the grid's form.
    QRect ShiftDlgItem(int controlId, int flags);

    // ---- Geometry, in the given widget's coordinates.

    QRect GetCellRect(QWidget* parent, int col, int row) const;
    // The current cell's rectangle grown by 2 pixels each side; scrolls the cell into view.
    QRect GetCurCellRect(QWidget* parent);
    // The bottom right corner of GetCurCellRect on the screen.
    QPoint GetCurCellScreenPos(QWidget* parent);

    // ---- Selection.

    void SetRowSelectMode(bool on);
    // 0 single cell, 1 whole rows, -1 any other mix of highlight and selection mode.
    int GetRowSelectMode() const;
    // The current row and the selection end row, in ascending order.
    std::pair<int, int> GetSelectedRows() const;
    // Shift+Up/Down turn row selection on (answer 1); plain Up/Down, Enter, Left, Right turn it
    // off.
    int UpdateRowSelectOnKey(int key);
    // A left press in title column 0 turns row selection on, elsewhere off (that column becomes
    // current). Only while the grid has the focus; answers 1 when it acted.
    int UpdateRowSelectOnClick(int button, int shift);
    // Ends the control's drag selection when the press was on a data column.
    void ReleaseMouseOnDataCell();

    // ---- Moving.

    // Moves n cells on, continuing on the next rows; clears Enter-allowed when it cannot.
    void AdvanceCell(int n);
    void PageDown();
    void PageUp();
    // The nearest shown cell in the key's direction becomes current; false when none.
    bool MoveToVisibleCell(int key);
    // The next shown cell after the current one that is enabled (with skipDisabled) and passes
    // the predicate becomes current; false (and the grid where it was) when none.
    bool MoveToNextEditableCell(const CellPredicate& predicate, bool skipDisabled);
    // The previous shown cell before the current one that passes the same tests, searching back
    // to the first data cell of the grid.
    bool MoveToPreviousEditableCell(const CellPredicate& predicate, bool skipDisabled);
    // A current row the view was scrolled past gives way to the first row shown, so that the
    // row the user works on is one in view.
    void BringCurRowDownIntoView();
    // Brings the row into the grid's view, and, while the user works in the grid, its cell in the
    // current column into the view of the frame the grid's form scrolls in.
    void ScrollRowIntoView(int row);
    // The same for the current cell, with the editor open over it.
    void ScrollToCurCell();
    // Right past lastCol goes on at column 1 of the next row, Left before column 1 at lastCol of
    // the row above (by a synthesised Down or Up); answers true when it wrapped.
    bool WrapArrowKey(int key, int lastRow, int lastCol);
    // The focus goes on to the next control (the previous one with Shift held).
    void TabToNextControl();

    // ---- In-cell editors.

    // Lays the edit over the current cell with the text, all selected; the cell's text is saved
    // and the cell blanked. Nothing opens on a title cell (row 0 or column 0), but the answer is
    // still true.
    bool EditCell(QLineEdit* edit, const std::string& text, bool focus);
    // The same; false on row 0, and on column 0 when dataColOnly.
    bool EditCellEx(QLineEdit* edit, const std::string& text, bool focus, bool dataColOnly);
    bool EditCellWithSpin(QLineEdit* edit, QWidget* spin, const std::string& text, bool focus,
                          bool dataColOnly);
    // A drop-down list over the cell with the entry of that text selected; false on a title cell.
    bool EditCellWithList(QComboBox* combo, const std::string& text, bool focus);
    // A combo box with an edit part; a text no entry has goes into the edit part.
    bool EditCellWithCombo(QComboBox* combo, const std::string& text, bool focus);
    void ShowEditOverlay(QLineEdit* edit, const std::string& text, bool focus);
    void ShowListOverlay(QComboBox* combo, const std::string& text, bool focus);
    void ShowComboOverlay(QComboBox* combo, const std::string& text, bool focus);
    // Places the open editor on the current cell.
    void PlaceOverlay();
    // An editor whose value was just refused while what took the focus waits on it (a command,
    // a close, a click) stays open on its cell with the refused text, as a form field keeps it.
    void HideOverlay(QWidget* control, bool clear);
    void HideOverlayPair(QWidget* edit, QWidget* spin, bool clear);
    // Closes whatever editor is open; false when none is.
    bool EndOverlayEdit(bool clear);
    int GetOverlayKind() const { return overlayKind_; }
    QWidget* GetOverlay() const { return overlay_.data(); }
    void SaveCurCellText();
    std::string GetSavedCellText() const { return savedCellText_; }
    // Whether the key's character starts an entry of the combo box (characters up to the space
    // never do).
    static bool IsKeyInCombo(const QComboBox& combo, const QKeyEvent& key);

    // ---- Clipboard: the screen's CP932 text as it is, line ends included. Answers 0.

    int CopyTextToClipboard(const std::string& text);

    // ---- Keys and focus.

    void SetKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    // The grid's own key rules; true when the key is swallowed.
    bool PreTranslateMessage(QKeyEvent& event);
    bool IsEnterAllowed() const { return enterAllowed_; }
    // What the grid does when it gets the focus (also for subclasses with their own handler).
    void OnSetFocus();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Where the keys work: the current cell, the part of the grid a frame shows on Tab.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool OnReflectedEvent(GridEvent event) override;

private:
    // The search of the editable-cell moves, one cell at a time in the step's direction.
    bool MoveToEditableCell(const CellPredicate& predicate, bool skipDisabled, int step);
    bool OpenEditOverlay(QLineEdit* edit, QWidget* spin, const std::string& text, bool focus);
    bool OpenComboOverlay(int kind, QComboBox* combo, const std::string& text, bool focus);
    // Whether the editor stays open because its value was refused and the user stays with it.
    static bool KeepRefusedEditor(QWidget* control);
    // Up or Down in the open edit beside a spin steps the spin; true when it did.
    bool StepSpinOnArrowKey(const QObject* watched, const QEvent& event);
    // A pick from the open list or combo box's dropped list, as its Enter.
    void EnterAfterPick(QComboBox& combo);
    bool OnScrollBarEvent(bool vertical, QEvent& event);
    void PaintTimeUpkeep();
    void SetGridGeometry(const QRect& rect);
    void PostKey(int key, Qt::KeyboardModifiers modifiers);
    void NotifyParent(int wParam, int lParam);
    bool RowShown(int row) const { return GetRowHeight(row) != 0; }
    bool ColShown(int col) const { return GetColWidth(col) != 0; }
    int DataRowsHeight(int firstRow, int lastRow) const;
    void SetCellFont(int fontKind);
    // Gives the column's cells from the row down the font of the kind, in one fill.
    void SetColumnFontFrom(int col, int firstRow, int fontKind);
    bool RowWhollyVisible(int row) const;
    // Scrolls the frame the grid's form scrolls in, when it is smaller than the form, just far
    // enough to show the cell whole (the current cell with its open editor), but only while the
    // grid or its editor has the focus: moves of the program's own while the user works
    // elsewhere leave the frame where the user put it.
    void ShowCellInFrame(int row, int col);
    void ShowCurCellInFrame() { ShowCellInFrame(GetCurRow(), GetCurCol()); }
    static Qt::KeyboardModifiers HeldModifiers();
    int ScrollBarWidth() const;

    bool ShowsDefaultCellFont() const;

    QFont defaultCellFont_;
    QString symbolFace_;
    QRect designRect_;
    int fittedScrollBarWidth_ = 0;  // 0: the fit is stale
    int pageRows_ = 0;              // 0: not measured yet
    ColorRef appliedWindowColor_ = 0;
    ColorRef readBackColor_ = 0;
    bool gridLinesSet_ = false;
    bool refitQueued_ = false;
    // The last measure ran out of rows before it filled the room, so more rows may fit.
    bool pageRowsShort_ = false;

    bool enterAllowed_ = true;
    bool arrowWrap_ = true;
    int overlayKind_ = kOverlayNone;
    QPointer<QWidget> overlay_;
    QPointer<QWidget> overlaySpin_;
    std::unique_ptr<CDropDownPick> dropDownPick_;
    std::unique_ptr<CGridFocusReturn> focusReturn_;
    int savedTopRow_ = 0;
    int savedLeftCol_ = 0;
    std::string savedCellText_;
    int autoFocusMode_ = kAutoFocusNever;
    KeyHandler keyHandler_;
};
