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

class GridFrameFollowTest : public NewDataFrameTest {
protected:
    // The current cell on the form, and the part of the form the frame shows.
    static QRect CellOnForm(const FormScrollArea& area, const CMyFlexGrid& grid) {
        const QRect cell = grid.CellRectInGrid(grid.GetCurRow(), grid.GetCurCol());
        return {area.widget()->mapFromGlobal(grid.mapToGlobal(cell.topLeft())), cell.size()};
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

    int gridsChecked_ = 0;
    int framesFollowed_ = 0;
};

TEST_F(GridFrameFollowTest, TheFrameShowsTheCellTheKeysReachOnEveryGrid) {
    app_test::ForEachOfferedPage(
        *frame_, [this](FormView& view, const OfferedScreen&, const std::string& place) {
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
                    ++gridsChecked_;
                    CheckGrid(*area, *grid, place + " grid " + std::to_string(gridNumber));
                }
            }
        });
    EXPECT_GT(gridsChecked_, 0);
    EXPECT_GT(framesFollowed_, 0);
}

}  // namespace
