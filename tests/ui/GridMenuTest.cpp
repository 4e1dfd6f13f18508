/*
 * Checks when and where the grid's context menu opens, what its items are and what a choice
 * returns. The first test asks only for the place and opens nothing, the second fills a bare
 * QMenu, and the third runs the whole menu with a key press sent from a timer. Two of them use a
 * GridTestScreen as the window around the grid, with SelectRows setting the selection after the
 * grid is filled.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <optional>

#include "GridTestScreen.h"
#include "core/Language.h"
#include "support/TestObjects.h"
#include "ui/GridMenu.h"

namespace {

using grid_test::GridTestScreen;

// Rows 3 to 5 of ten selected as rows, as a screen's row selection leaves them.
void SelectRows(CMyFlexGrid& grid, int first, int last) {
    grid.SetRowSelectMode(true);
    grid.SetCurRow(first);
    grid.SetCurCol(1);
    grid.SetSelEndRow(last);
}

TEST(GridMenu, OpensOnlyOverSelectedRowsOrOverTheTitlesOfAllRows) {
    struct Case {
        const char* name;
        int first;
        int last;
        int trigger;
        int mouseRow;  // where the right button was pressed
        bool highlighted;
        std::optional<int> row;
    };
    // Fill(10, 4) makes title row 0 and data rows 1 to 9, so 1 to 9 is every row and 3 to 5 only
    // some. An empty last member means that no menu may open. In the menu key case the mouse row 7
    // lies outside the selection, yet row 3 is expected: the mouse position plays no part there.
    const Case cases[] = {
        {"right button on a selected row", 3, 5, CGridMenu::kTriggerRightButton, 4, true, 4},
        {"right button below the selection", 3, 5, CGridMenu::kTriggerRightButton, 7, true, {}},
        {"menu key: the current row", 3, 5, CGridMenu::kTriggerMenuKey, 7, true, 3},
        {"no highlight, no menu", 3, 5, CGridMenu::kTriggerRightButton, 4, false, {}},
        {"another trigger", 3, 5, 1, 4, true, {}},
        {"title row, some rows selected", 3, 5, CGridMenu::kTriggerRightButton, 0, true, {}},
        {"title row, every row selected", 1, 9, CGridMenu::kTriggerRightButton, 0, true, 0},
    };
    for (const Case& c : cases) {
        GridTestScreen screen;
        screen.Fill(10, 4);
        CMyFlexGrid& grid = *screen.grid;
        // The click comes first because it leaves its own current cell behind; SelectRows then
        // sets the selection the case is about.
        screen.Click(c.mouseRow, 2, Qt::RightButton);
        SelectRows(grid, c.first, c.last);
        // SelectRows has just switched the mode on, so this has to follow it for the case without
        // highlight.
        grid.SetRowSelectMode(c.highlighted);

        const auto place = CGridMenu::Place(grid, &screen, c.trigger);
        // Stops the test on a mismatch, so *c.row below is read only when it holds a value.
        ASSERT_EQ(place.has_value(), c.row.has_value()) << c.name;
        if (place) {
            EXPECT_EQ(place->row, *c.row) << c.name;
        }
        // With the menu key the menu belongs beside the current cell: 3 pixels right of and below
        // its bottom right corner, in screen coordinates.
        if (place && c.trigger == CGridMenu::kTriggerMenuKey) {
            const QRect cell = grid.CellRectInGrid(c.first, 1);
            EXPECT_EQ(place->screenPos, grid.mapToGlobal(cell.bottomRight() + QPoint(3, 3)))
                << c.name;
        }
    }
}

TEST(GridMenu, ItemsAreCopyPasteDeleteWithTheirCommandsAndStates) {
    test_objects::LoadShippedLanguage();
    struct Case {
        bool pasteEnabled;
        bool copyDisabled;
        bool copy;
        bool paste;
    };
    // The last case shows that copyDisabled outweighs pasteEnabled: both Copy and Paste are off.
    // Delete is enabled in all three.
    const Case cases[] = {
        {true, false, true, true},
        {false, false, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        QMenu menu;
        CGridMenu::AddItems(menu, c.pasteEnabled, c.copyDisabled);
        const QList<QAction*> items = menu.actions();
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0]->text(), CLanguage::Instance().GetUiText(10004001));
        EXPECT_EQ(items[0]->text(), QStringLiteral("Copy"));
        EXPECT_EQ(items[1]->text(), QStringLiteral("Paste"));
        EXPECT_EQ(items[2]->text(), QStringLiteral("Delete"));
        EXPECT_EQ(items[0]->data().toInt(), CGridMenu::kCommandCopy);
        EXPECT_EQ(items[1]->data().toInt(), CGridMenu::kCommandPaste);
        EXPECT_EQ(items[2]->data().toInt(), CGridMenu::kCommandDelete);
        EXPECT_EQ(items[0]->isEnabled(), c.copy);
        EXPECT_EQ(items[1]->isEnabled(), c.paste);
        EXPECT_TRUE(items[2]->isEnabled());
    }
}

TEST(GridMenu, ShowHandsBackTheChosenCommand) {
    test_objects::LoadShippedLanguage();
    GridTestScreen screen;
    screen.Fill(10, 4);
    CMyFlexGrid& grid = *screen.grid;
    SelectRows(grid, 3, 5);

    // Show returns only once the menu is done, so the answer must come from within its event loop.
    // The timer is queued beforehand and fires when that loop runs; action 2 is Delete.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->setActiveAction(menu->actions().at(2));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const CGridMenu::Choice chosen =
        CGridMenu::Show(&screen, grid, CGridMenu::kTriggerMenuKey, true, false);
    EXPECT_TRUE(chosen.shown);
    EXPECT_EQ(chosen.command, CGridMenu::kCommandDelete);
    // The menu does not count as the grid losing the focus.
    EXPECT_TRUE(screen.notices.empty());

    // Without the highlight no menu opens, so no timer is needed to answer one, and the command
    // stays 0.
    grid.SetRowSelectMode(false);
    const CGridMenu::Choice none =
        CGridMenu::Show(&screen, grid, CGridMenu::kTriggerMenuKey, true, false);
    EXPECT_FALSE(none.shown);
    EXPECT_EQ(none.command, 0);
}

}  // namespace
