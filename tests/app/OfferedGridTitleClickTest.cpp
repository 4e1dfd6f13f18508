#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "OfferedScreenPages.h"
#include "model/Memory.h"
#include "platform/FormView.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "support/NewDataFrameTest.h"
#include "ui/MyFlexGrid.h"

// A click on a grid's title cells leaves the grid where the technician scrolled it, on every grid
// of the screens this model offers. A column's title opens an editor only on the screens whose
// editors follow the clicked column, and then on the row the technician is on; a row's title and
// the corner open none. The corner, the title of the row titles, moves no row and selects nothing,
// so the screens that follow a grid's row stay where they were; on the screens whose rules keep
// the row worked on in view, a row the view was scrolled past gives way to the first row shown.

namespace {

// The screens whose click on a column's title opens that column's editor on the current row,
// with the column clicked there (one whose editor opens on every row).
struct ColumnTitleEditor {
    std::string_view screen;
    int column;
};
constexpr int kChannelNameColumn = 5;
constexpr std::array kColumnTitleEditors{
    ColumnTitleEditor{"CZnInfoView", kChannelNameColumn},
    ColumnTitleEditor{"CEncryptionView", CEncryptionViewRules::kIdColumn},
};

// The screens on which a title click brings a current row the view was scrolled past down to the
// first row shown.
constexpr std::array<std::string_view, 2> kRowKeptInView{"CDFCView", "CEncryptionView"};

enum class TitleCell { kColumn, kRow, kCorner };
// Where the view is when the title is clicked: at the top, at the end after Ctrl+End, or
// scrolled to the end by the scroll bar while the current row stayed at the top.
enum class View { kTop, kEnd, kScrolledPast };

const char* NameOf(View view) {
    switch (view) {
        case View::kTop:
            return "view at the top";
        case View::kEnd:
            return "view at the end";
        default:
            return "view scrolled past the current row";
    }
}

// What a screen shows: its title and its picture.
struct ScreenLook {
    QString title;
    QImage picture;
    bool operator==(const ScreenLook&) const = default;
};

ScreenLook LookOf(FormView& view) {
    return {view.windowTitle(), view.grab().toImage()};
}

const char* NameOf(TitleCell cell) {
    switch (cell) {
        case TitleCell::kColumn:
            return "column title";
        case TitleCell::kRow:
            return "row title";
        default:
            return "corner";
    }
}

class OfferedGridTitleClickTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        // Keys are edited one by one only while the setting is per channel.
        CMemory::Instance().Sections().FeatureBlock[feature_block::kEncryptionSetting] =
            feature_block::kPerChannelSetting;
    }

    // The editor the user sees open over the grid: the focused control, when it lies over a
    // data row of the grid. -1 when none is open.
    static int EditorRow(CMyFlexGrid& grid, const FormView& view) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr || focused == &grid || !view.isAncestorOf(focused) ||
            !focused->isVisible()) {
            return -1;
        }
        const QPoint center =
            grid.viewport()->mapFromGlobal(focused->mapToGlobal(focused->rect().center()));
        if (!grid.viewport()->rect().contains(center)) {
            return -1;
        }
        return grid.rowAt(center.y());
    }

    // A left click where the user sees the title cell: on the strip or corner drawn there.
    static void ClickTitle(CMyFlexGrid& grid, TitleCell cell, int column) {
        int row = 0;
        if (cell != TitleCell::kColumn) {
            column = 0;
        }
        if (cell == TitleCell::kRow) {
            row = grid.GetTopRow();
        }
        const QRect titleRect = grid.CellRectInGrid(row, column);
        const QPoint at = titleRect.center();
        QWidget* target = grid.childAt(at);
        target = target == nullptr ? &grid : target;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&grid, at));
        app_test::Pump();
    }

    static int FirstShownDataColumn(const CMyFlexGrid& grid) {
        for (int column = grid.GetFixedColCount(); column < grid.GetColCount(); ++column) {
            if (grid.GetColWidth(column) != 0) {
                return column;
            }
        }
        return grid.GetFixedColCount();
    }

    // Every other screen open, as it looks now.
    std::vector<std::pair<FormView*, ScreenLook>> OtherScreens(const FormView& clicked) const {
        std::vector<std::pair<FormView*, ScreenLook>> looks;
        for (FormView* screen : frame_->findChildren<FormView*>()) {
            if (screen->isVisible() && !clicked.isAncestorOf(screen) &&
                !screen->isAncestorOf(&clicked) && screen != &clicked) {
                looks.emplace_back(screen, LookOf(*screen));
            }
        }
        return looks;
    }

    // Puts the view where the case says, with the current row on the second row at the top or
    // on the last row at the end.
    static void ShowView(CMyFlexGrid& grid, View viewAt) {
        grid.SetFocus();
        app_test::Pump();
        QTest::keyClick(&grid, viewAt == View::kEnd ? Qt::Key_End : Qt::Key_Home,
                        Qt::ControlModifier);
        if (viewAt != View::kEnd) {
            // Not the first row, which a title click must not fall back to.
            QTest::keyClick(&grid, Qt::Key_Down);
        }
        if (viewAt == View::kScrolledPast) {
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        }
        app_test::Pump();
    }

    void CheckGrid(CMyFlexGrid& grid, FormView& view, std::string_view screen,
                   const std::string& place) {
        const auto* editing =
            std::find_if(kColumnTitleEditors.begin(), kColumnTitleEditors.end(),
                         [screen](const ColumnTitleEditor& rule) { return rule.screen == screen; });
        const bool columnTitleEdits = editing != kColumnTitleEditors.end();
        const bool rowKeptInView =
            std::find(kRowKeptInView.begin(), kRowKeptInView.end(), screen) != kRowKeptInView.end();
        const int column = columnTitleEdits ? editing->column : FirstShownDataColumn(grid);
        for (const View viewAt : {View::kTop, View::kEnd, View::kScrolledPast}) {
            for (const TitleCell cell : {TitleCell::kColumn, TitleCell::kRow, TitleCell::kCorner}) {
                if (viewAt == View::kScrolledPast && cell != TitleCell::kCorner) {
                    continue;
                }
                SCOPED_TRACE(place + ", " + NameOf(cell) + ", " + NameOf(viewAt));
                ShowView(grid, viewAt);
                const int topRow = grid.GetTopRow();
                const int leftCol = grid.GetLeftCol();
                const int currentRow = grid.GetCurRow();
                const auto selectedRows = grid.GetSelectedRows();
                const std::string title = view.windowTitle().toStdString();
                if (viewAt == View::kScrolledPast) {
                    if (currentRow >= topRow) {
                        continue;  // a grid that shows its rows whole
                    }
                } else {
                    ASSERT_TRUE(grid.IsRowVisible(currentRow));
                }
                ++casesRun_;
                if (viewAt == View::kEnd && topRow > grid.GetFixedRowCount()) {
                    ++scrolledCases_;
                }
                const auto othersBefore = cell == TitleCell::kCorner
                                              ? OtherScreens(view)
                                              : std::vector<std::pair<FormView*, ScreenLook>>{};

                ClickTitle(grid, cell, column);

                EXPECT_EQ(grid.GetTopRow(), topRow);
                EXPECT_EQ(grid.GetLeftCol(), leftCol);
                const bool editorExpected = columnTitleEdits && cell == TitleCell::kColumn;
                EXPECT_EQ(EditorRow(grid, view), editorExpected ? currentRow : -1);
                if (cell == TitleCell::kRow) {
                    EXPECT_EQ(grid.GetCurRow(), topRow) << "the row whose title was clicked";
                }
                if (cell == TitleCell::kCorner) {
                    const bool broughtDown = viewAt == View::kScrolledPast && rowKeptInView;
                    EXPECT_EQ(grid.GetCurRow(), broughtDown ? topRow : currentRow);
                    if (viewAt != View::kScrolledPast || rowKeptInView) {
                        EXPECT_TRUE(grid.IsRowVisible(grid.GetCurRow()));
                    }
                    if (!broughtDown) {
                        EXPECT_EQ(grid.GetSelectedRows(), selectedRows);
                    }
                    EXPECT_EQ(view.windowTitle().toStdString(), title);
                    for (const auto& [other, look] : othersBefore) {
                        EXPECT_TRUE(LookOf(*other) == look)
                            << other->metaObject()->className() << " changed";
                    }
                }
                if (QWidget* editor = QApplication::focusWidget(); editor != &grid) {
                    QTest::keyClick(editor, Qt::Key_Escape);
                    app_test::Pump();
                }
            }
        }
    }

    int casesRun_ = 0;
    int scrolledCases_ = 0;
};

TEST_F(OfferedGridTitleClickTest, ATitleClickKeepsTheViewAndEditsOnlyWhereTheScreenSays) {
    // Every screen is open while each is clicked, so that one following another would show it.
    for (const OfferedScreen& offered : kOfferedScreens) {
        ASSERT_NE(frame_->OpenView(offered.viewClass), nullptr) << offered.viewClass;
    }
    app_test::Pump();
    app_test::ForEachOfferedPage(*frame_, [this](FormView& view, const OfferedScreen& offered,
                                                 const std::string& place) {
        int gridNumber = 0;
        for (CMyFlexGrid* grid : view.findChildren<CMyFlexGrid*>()) {
            ++gridNumber;
            if (grid->isVisible() && grid->isEnabled()) {
                CheckGrid(*grid, view, offered.viewClass,
                          place + " grid " + std::to_string(gridNumber));
            }
        }
    });
    EXPECT_GT(casesRun_, 0);
    // The long lists (channels, IDs) scroll, so the end is another view than the top.
    EXPECT_GT(scrolledCases_, 0);
}

}  // namespace
