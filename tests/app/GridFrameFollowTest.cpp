#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <string>

#include "AppTestSupport.h"
#include "OfferedScreenPages.h"
#include "platform/FormScrollArea.h"
#include "platform/FormView.h"
#include "support/NewDataFrameTest.h"
#include "ui/MyFlexGrid.h"

// On a small display a screen's frame is smaller than its form, which scrolls inside it. On
// every grid of the screens this model offers, the keys that move the current cell leave the
// technician seeing that cell whole: the frame follows it, and stays put while it is in view.

namespace {

// A frame smaller than every offered screen's form, still larger than any cell.
constexpr int kFrameWidth = 420;
constexpr int kFrameHeight = 240;

struct Step {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int times;
};
constexpr Step kSteps[] = {
    {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 1},
    {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1},
    {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 2},
    {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 2},
    {"Down", Qt::Key_Down, Qt::NoModifier, 16},
    {"Up", Qt::Key_Up, Qt::NoModifier, 16},
    {"End", Qt::Key_End, Qt::NoModifier, 1},
    {"Home", Qt::Key_Home, Qt::NoModifier, 1},
};

// Rows gone down from the first, past the first page of every grid that has them: the grid
// scrolls itself, so that its top shown row is no longer its first.
constexpr int kRowsDown = 35;

class GridFrameFollowTest : public NewDataFrameTest {
protected:
    // A rectangle of the grid on the form; the current cell and its column's title there; the
    // part of the form the frame shows.
    static QRect OnForm(const FormScrollArea& area, const CMyFlexGrid& grid, const QRect& rect) {
        return {area.widget()->mapFromGlobal(grid.mapToGlobal(rect.topLeft())), rect.size()};
    }
    static QRect CellOnForm(const FormScrollArea& area, const CMyFlexGrid& grid) {
        return OnForm(area, grid, grid.CellRectInGrid(grid.GetCurRow(), grid.GetCurCol()));
    }
    static QRect ColumnTitleOnForm(const FormScrollArea& area, const CMyFlexGrid& grid) {
        return OnForm(area, grid, grid.CellRectInGrid(0, grid.GetCurCol()));
    }
    static QRect Shown(const FormScrollArea& area) {
        return {QPoint(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value()),
                area.viewport()->size()};
    }

    void CheckGrid(FormScrollArea& area, CMyFlexGrid& grid, const std::string& place) {
        area.horizontalScrollBar()->setValue(0);
        area.verticalScrollBar()->setValue(0);
        grid.SetFocus();
        app_test::Pump();
        for (const Step& step : kSteps) {
            for (int time = 1; time <= step.times; ++time) {
                SCOPED_TRACE(place + ", " + step.name + " " + std::to_string(time));
                const QRect shownBefore = Shown(area);
                QTest::keyClick(&grid, step.key, step.modifiers);
                app_test::Pump();
                ASSERT_EQ(QApplication::focusWidget(), &grid);
                const QRect cell = CellOnForm(area, grid);
                ASSERT_LE(cell.width(), shownBefore.width()) << "a cell wider than the frame";
                EXPECT_TRUE(Shown(area).contains(cell)) << "row " << grid.GetCurRow() << " column "
                                                        << grid.GetCurCol() << " is cut off";
                if (shownBefore.contains(cell)) {
                    EXPECT_EQ(Shown(area), shownBefore) << "the frame moved for a cell in view";
                } else {
                    ++framesFollowed_;
                }
            }
        }
    }

    // Down from the first row until the grid has scrolled itself, then Up to the row it now shows
    // at its top: the frame shows that row with the column titles above it.
    void CheckTopShownRow(FormScrollArea& area, CMyFlexGrid& grid, const std::string& place) {
        SCOPED_TRACE(place);
        area.horizontalScrollBar()->setValue(0);
        area.verticalScrollBar()->setValue(0);
        grid.SetFocus();
        QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
        for (int time = 0; time < kRowsDown; ++time) {
            QTest::keyClick(&grid, Qt::Key_Down);
        }
        app_test::Pump();
        const int topRow = grid.GetTopRow();
        ASSERT_GT(topRow, grid.GetFixedRowCount()) << "the grid did not scroll";
        while (grid.GetCurRow() > topRow) {
            const int row = grid.GetCurRow();
            QTest::keyClick(&grid, Qt::Key_Up);
            app_test::Pump();
            ASSERT_LT(grid.GetCurRow(), row) << "Up does not move";
        }
        ASSERT_EQ(grid.GetCurRow(), topRow);
        ASSERT_EQ(grid.GetTopRow(), topRow) << "the grid scrolled back";
        ++gridsChecked_;
        EXPECT_TRUE(Shown(area).contains(CellOnForm(area, grid))) << "row " << topRow;
        EXPECT_TRUE(Shown(area).contains(ColumnTitleOnForm(area, grid)))
            << "row " << topRow << " came without the column titles";
    }

    // Each grid of each offered page that the keys can reach, in a frame smaller than its form.
    template <class Check>
    static void ForEachGridInSmallFrame(CMainFrame& mainFrame, const Check& check) {
        app_test::ForEachOfferedPage(
            mainFrame, [&check](FormView& view, const OfferedScreen&, const std::string& place) {
                QMdiSubWindow* frame = view.Frame();
                ASSERT_NE(frame, nullptr) << place;
                frame->resize(kFrameWidth, kFrameHeight);
                app_test::Pump();
                auto* area = qobject_cast<FormScrollArea*>(frame->widget());
                ASSERT_NE(area, nullptr) << place;
                int gridNumber = 0;
                for (CMyFlexGrid* grid : view.findChildren<CMyFlexGrid*>()) {
                    ++gridNumber;
                    if (grid->isVisible() && grid->isEnabled()) {
                        check(*area, *grid, place + " grid " + std::to_string(gridNumber));
                    }
                }
            });
    }

    int gridsChecked_ = 0;
    int framesFollowed_ = 0;
};

TEST_F(GridFrameFollowTest, TheFrameShowsTheCellTheKeysReachOnEveryGrid) {
    ForEachGridInSmallFrame(
        *frame_, [this](FormScrollArea& area, CMyFlexGrid& grid, const std::string& place) {
            ++gridsChecked_;
            CheckGrid(area, grid, place);
        });
    EXPECT_GT(gridsChecked_, 0);
    EXPECT_GT(framesFollowed_, 0);
}

// The grid's top shown row is its first only until the grid scrolls itself; after that, the row
// at its top is the one that brings the column titles into the frame.
TEST_F(GridFrameFollowTest, TheColumnTitlesComeWithTheGridsTopShownRowAfterItScrolled) {
    ForEachGridInSmallFrame(
        *frame_, [this](FormScrollArea& area, CMyFlexGrid& grid, const std::string& place) {
            if (grid.GetRowCount() - grid.GetFixedRowCount() > kRowsDown) {
                CheckTopShownRow(area, grid, place);
            }
        });
    EXPECT_GT(gridsChecked_, 0);
}

}  // namespace
