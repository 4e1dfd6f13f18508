#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/Cp932.h"
#include "platform/FormScrollArea.h"
#include "platform/FormView.h"
#include "ui/MyFlexGrid.h"

// A grid on a form that scrolls inside a frame smaller than it: the keys move the grid's current
// cell, and the frame follows so that the cell they reach, and an editor opened over it, is seen
// whole. A cell already in view moves nothing; nor does a click, or a move the program makes
// while the user works elsewhere.

namespace {

constexpr int kRows = 41;  // title row and rows 1-40
constexpr int kCols = 9;   // title column and columns 1-8
constexpr int kShownRows = 25;
constexpr int kColWidthPixels = 90;
constexpr int kTwipsPerPixel = 15;
constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 220;
constexpr int kMargin = 10;
constexpr int kFieldHeight = 24;

// A table screen in a small frame: a field above a grid that shows 25 of its 40 rows and scrolls
// the rest itself, on a form larger than the frame both ways. Enter on the grid opens an edit
// over the current cell; Enter in the edit commits it and moves on to the next cell, as the
// screens do.
class FramedGridScreen : public QObject {
public:
    FramedGridScreen() {
        auto form = std::make_unique<FormView>();
        field = new QLineEdit(form.get());
        field->setGeometry(kMargin, kMargin, kColWidthPixels, kFieldHeight);
        grid = new CMyFlexGrid(form.get());
        grid->MoveWindow(kMargin, 2 * kMargin + kFieldHeight, kCols * kColWidthPixels, 100, false);
        Fill();
        edit = new QLineEdit(form.get());
        edit->hide();
        edit->installEventFilter(this);
        grid->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
        const QRect gridPlace = grid->geometry();
        form->setMinimumSize(gridPlace.right() + kMargin, gridPlace.bottom() + kMargin);
        area = std::make_unique<FormScrollArea>(std::move(form));
        area->resize(kFrameWidth, kFrameHeight);
        area->show();
        QApplication::setActiveWindow(area.get());
        // Modifier keys of an earlier test's last key stay "held" until the next one.
        QTest::keyRelease(area.get(), Qt::Key_Control);
        grid->SetFocus();
        QCoreApplication::processEvents();
    }

    // A widget's rectangle, or a part of it, on the form.
    QRect OnForm(const QWidget& widget, const QRect& rect) const {
        return {area->widget()->mapFromGlobal(widget.mapToGlobal(rect.topLeft())), rect.size()};
    }
    QRect CurrentCellOnForm() const {
        return OnForm(*grid, grid->CellRectInGrid(grid->GetCurRow(), grid->GetCurCol()));
    }
    // The part of the form the frame shows.
    QRect Shown() const {
        return {QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()),
                area->viewport()->size()};
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused == nullptr ? grid : focused, key, modifiers);
        QCoreApplication::processEvents();
    }

    void ClickCell(int row, int col) {
        const QPoint centre = grid->CellRectInGrid(row, col).center();
        QWidget* target = grid->childAt(centre);
        target = target == nullptr ? grid : target;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(grid, centre));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<FormScrollArea> area;
    QLineEdit* field = nullptr;  // owned by the form
    CMyFlexGrid* grid = nullptr;
    QLineEdit* edit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
            grid->SetFocus();
            grid->SetCellText(grid->GetCurRow(), grid->GetCurCol(),
                              Cp932::FromUnicode(edit->text()));
            grid->HideOverlay(edit, true);
            grid->AdvanceCell(1);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Fill() {
        grid->SetRowCount(kRows);
        grid->SetColCount(kCols);
        grid->SetColWidth(-1, kColWidthPixels * kTwipsPerPixel);
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kCols; ++col) {
                grid->SetCellText(row, col, std::to_string(row) + "," + std::to_string(col));
            }
        }
        grid->SetCurRow(1);
        grid->SetCurCol(1);
        grid->FitToDataRows(kShownRows);
    }

    bool OnGridKey(const QKeyEvent& key) {
        if (key.type() != QEvent::KeyPress || key.key() != Qt::Key_Return) {
            return false;
        }
        grid->EditCellEx(edit, grid->GetCurCellText(), true, true);
        return true;
    }
};

// After a key: the current cell (and the open editor) is wholly in the frame; the frame did not
// move when the cell was in view already, and otherwise moved just far enough to bring it in
// (the grid's top row with the column titles above it).
void ExpectShownJustEnough(const FramedGridScreen& screen, const QRect& shownBefore,
                           const std::string& step) {
    SCOPED_TRACE(step);
    const QRect cell = screen.CurrentCellOnForm();
    const QRect shown = screen.Shown();
    EXPECT_TRUE(shown.contains(cell)) << "the current cell is cut off";
    if (screen.grid->GetOverlay() != nullptr) {
        EXPECT_TRUE(shown.contains(screen.OnForm(*screen.edit, screen.edit->rect())))
            << "the editor is cut off";
    }
    if (shownBefore.contains(cell)) {
        EXPECT_EQ(shown, shownBefore) << "the frame moved for a cell in view";
        return;
    }
    // Brought in at the edge it came from, not further.
    if (shown.top() > shownBefore.top()) {
        EXPECT_EQ(cell.bottom(), shown.bottom());
    } else if (shown.top() < shownBefore.top()) {
        // The grid's top row comes with the column titles above it.
        const bool topRow = screen.grid->GetCurRow() == screen.grid->GetTopRow();
        EXPECT_EQ(topRow ? screen.OnForm(*screen.grid, screen.grid->rect()).top() : cell.top(),
                  shown.top());
    }
    if (shown.left() > shownBefore.left()) {
        EXPECT_EQ(cell.right(), shown.right());
    } else if (shown.left() < shownBefore.left()) {
        EXPECT_EQ(cell.left(), shown.left());
    }
}

TEST(MyFlexGridFrameFollow, TheKeysShowTheCellTheyReachInAFrameSmallerThanTheForm) {
    FramedGridScreen screen;
    ASSERT_GT(screen.area->verticalScrollBar()->maximum(), 0) << "the form fits its frame";
    ASSERT_GT(screen.area->horizontalScrollBar()->maximum(), 0) << "the form fits its frame";
    struct Step {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int times;
    };
    const Step steps[] = {
        {"Down past the frame's bottom", Qt::Key_Down, Qt::NoModifier, 20},
        {"Right past the frame's right edge", Qt::Key_Right, Qt::NoModifier, 7},
        {"Up back past its top", Qt::Key_Up, Qt::NoModifier, 20},
        {"Home", Qt::Key_Home, Qt::NoModifier, 1},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 1},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 3},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 3},
        {"End", Qt::Key_End, Qt::NoModifier, 1},
        // Enter opens the editor over the cell, Enter in it commits and goes on to the next row.
        {"Enter's moves", Qt::Key_Return, Qt::NoModifier, 12},
    };
    int framesMoved = 0;
    for (const Step& step : steps) {
        for (int time = 1; time <= step.times; ++time) {
            const QRect before = screen.Shown();
            screen.Key(step.key, step.modifiers);
            ExpectShownJustEnough(screen, before,
                                  step.name + std::string(" ") + std::to_string(time) + " to row " +
                                      std::to_string(screen.grid->GetCurRow()));
            framesMoved += screen.Shown() == before ? 0 : 1;
        }
    }
    EXPECT_GT(framesMoved, 0);
}

TEST(MyFlexGridFrameFollow, OnlyWhatTheUserDoesInTheGridMovesTheFrame) {
    FramedGridScreen screen;
    CMyFlexGrid& grid = *screen.grid;
    constexpr int kFarRow = 20;
    constexpr int kFarCol = 6;

    // The program moves the grid's current cell while the user is in another control.
    screen.field->setFocus();
    QCoreApplication::processEvents();
    grid.SetCurRow(kFarRow);
    grid.SetCurCol(kFarCol);
    grid.ScrollRowIntoView(kFarRow);
    grid.ScrollToCurCell();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.Shown().topLeft(), QPoint(0, 0))
        << "a move of the program's scrolled the frame";

    // Tab into the grid shows the cell the keys work on.
    QRect before = screen.Shown();
    screen.Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    ExpectShownJustEnough(screen, before, "Tab into the grid");

    // A click on a cell in view leaves the frame where it is.
    before = screen.Shown();
    bool clicked = false;
    for (int row = grid.GetTopRow(); row < kRows && !clicked; ++row) {
        const QRect cell = screen.OnForm(grid, grid.CellRectInGrid(row, kFarCol - 1));
        if (before.contains(cell) && row != grid.GetCurRow()) {
            screen.ClickCell(row, kFarCol - 1);
            clicked = true;
            EXPECT_EQ(grid.GetCurRow(), row);
        }
    }
    ASSERT_TRUE(clicked) << "no cell in view";
    EXPECT_EQ(screen.Shown(), before) << "a click scrolled the frame";

    // The user scrolls the frame by its scroll bar until the current cell is half cut off at the
    // bottom; the editor Enter opens over the cell brings the cell in whole.
    const QRect cell = screen.CurrentCellOnForm();
    screen.area->verticalScrollBar()->setValue(cell.center().y() -
                                               screen.area->viewport()->height());
    QCoreApplication::processEvents();
    before = screen.Shown();
    ASSERT_FALSE(before.contains(cell));
    screen.Key(Qt::Key_Return);
    ASSERT_EQ(grid.GetOverlay(), screen.edit);
    ExpectShownJustEnough(screen, before, "an editor opened");
}

}  // namespace
