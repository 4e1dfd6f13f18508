/*
 * Runs CMyFlexGrid's in-cell editing on a test screen: which cells open an editor, where it lies,
 * how its text gets back into the cell, and what the mouse and the scroll bar do while it is open.
 * The grid empties a cell when its editor opens and keeps the old text aside, so an edit has to
 * end in a commit or in putting that text back. Several tests depend on order, since the editor
 * must be committed and closed before the grid moves or scrolls. The last tests cover choosing
 * list entries and copying selected rows to the clipboard.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <string>
#include <vector>

#include "GridTestScreen.h"
#include "platform/Cp932.h"
#include "ui/MyFlexGrid.h"

namespace {

using grid_test::GridTestScreen;
using Cell = std::pair<int, int>;

// What a table screen does with its in-cell editor: Enter, or a digit typed on the grid, opens
// the edit over the current cell (the digit passed on to it); the edit's loss of focus commits
// its text into the cell, its Enter commits and moves on, its Esc puts the saved text back.
class EditingScreen : public GridTestScreen {
public:
    EditingScreen() {
        edit = new QLineEdit(this);
        edit->hide();
        edit->installEventFilter(this);
        grid->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
    }

    void BeginEdit() {
        // The cell is noted at opening, so that Commit and Cancel write to the cell the edit was
        // opened on and do not depend on where the current cell is by then.
        editing_ = {grid->GetCurRow(), grid->GetCurCol()};
        // The cell's text is read as an argument, before the call empties the cell. The first flag
        // gives the edit the focus, the second limits editing to the data columns.
        grid->EditCellEx(edit, grid->GetCurCellText(), true, true);
    }

    QLineEdit* edit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit) {
            return GridTestScreen::eventFilter(watched, event);
        }
        // Cancel hides the edit, which can take the focus from it. The flag keeps that loss of
        // focus from committing the text being thrown away.
        if (event->type() == QEvent::FocusOut && !cancelling_) {
            Commit();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return) {
                // Qt delivers the loss of focus inside this call, so Commit has finished before
                // AdvanceCell changes the current cell. In the other order the grid would move
                // under an open editor.
                grid->SetFocus();  // commits on the loss of focus
                grid->AdvanceCell(1);
                return true;
            }
            if (key == Qt::Key_Escape) {
                Cancel();
                return true;
            }
        }
        // The loss of focus and the other keys still go on to the edit, which needs them for its
        // own work; Return and Escape were taken above.
        return false;
    }

private:
    bool OnGridKey(QKeyEvent& key) {
        if (key.type() != QEvent::KeyPress) {
            return false;
        }
        if (key.key() == Qt::Key_Return) {
            BeginEdit();
            return true;
        }
        // Qt numbers the digit keys consecutively, so one range covers all ten.
        if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) {
            BeginEdit();
            // The editor is open with its old text selected by the time the digit arrives, so the
            // digit replaces that text. The press is a new heap object because the posted event
            // outlives this handler and the event queue takes ownership of it.
            QCoreApplication::postEvent(
                edit, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
            return true;
        }
        return false;
    }

    void Commit() {
        // The edit may lose the focus with no editor open. Without this check its text would then
        // be written into the cell of the last edit.
        if (grid->GetOverlayKind() == CMyFlexGrid::kOverlayNone) {
            return;
        }
        // Cells hold CP932 bytes while the edit holds Unicode. The text is taken before
        // HideOverlay closes the edit.
        const std::string text = Cp932::FromUnicode(edit->text());
        grid->SetCellText(editing_.first, editing_.second, text);
        // Logged before the editor is hidden, so the entry's place in the log can be compared with
        // the grid's own events.
        events.push_back("commit " + text);
        grid->HideOverlay(edit, true);
    }

    void Cancel() {
        cancelling_ = true;
        // The cell has been empty since the edit was opened, so hiding the editor alone would lose
        // the old text.
        grid->SetCellText(editing_.first, editing_.second, grid->GetSavedCellText());
        grid->HideOverlay(edit, true);
        cancelling_ = false;
    }

    Cell editing_{0, 0};
    bool cancelling_ = false;
};

// The cell's rectangle in the screen's coordinates.
QRect CellOnScreen(const GridTestScreen& screen, int row, int col) {
    // The editors are children of the screen, so their geometry is relative to it and not to the
    // grid.
    const QRect inGrid = screen.grid->CellRectInGrid(row, col);
    return QRect(screen.grid->mapTo(&screen, inGrid.topLeft()), inGrid.size());
}

std::ptrdiff_t IndexOf(const std::vector<std::string>& events, const std::string& event) {
    // A missing event gives events.size(), an index past every entry. On the left of a less-than
    // check it therefore fails the check.
    return std::find(events.begin(), events.end(), event) - events.begin();
}

TEST(MyFlexGridEditing, TitleCellsOpenNoEditor) {
    GridTestScreen screen;
    screen.Fill(4, 4);
    CMyFlexGrid& grid = *screen.grid;
    auto* edit = new QLineEdit(&screen);
    auto* spin = new QWidget(&screen);
    auto* list = new QComboBox(&screen);
    edit->hide();
    spin->hide();
    list->hide();
    struct Case {
        const char* name;
        Cell cell;
        std::function<bool()> open;
        bool result;
        bool opens;
    };
    // EditCell answers true on a title cell although it opens nothing, while the other calls
    // answer false there. The expected result and the expected opening are therefore separate
    // fields. The last flag of EditCellEx decides about the title column: false allows it, true
    // refuses it.
    const Case cases[] = {
        {"EditCell, title row",
         {0, 2},
         [&] { return grid.EditCell(edit, "t", true); },
         true,
         false},
        {"EditCell, title column",
         {2, 0},
         [&] { return grid.EditCell(edit, "t", true); },
         true,
         false},
        {"EditCellEx, title row",
         {0, 2},
         [&] { return grid.EditCellEx(edit, "t", true, false); },
         false,
         false},
        {"EditCellEx, title column allowed",
         {2, 0},
         [&] { return grid.EditCellEx(edit, "t", true, false); },
         true,
         true},
        {"EditCellEx, data columns only",
         {2, 0},
         [&] { return grid.EditCellEx(edit, "t", true, true); },
         false,
         false},
        {"EditCellWithSpin, title row",
         {0, 1},
         [&] { return grid.EditCellWithSpin(edit, spin, "t", true, false); },
         false,
         false},
        {"EditCellWithList, title column",
         {2, 0},
         [&] { return grid.EditCellWithList(list, "t", true); },
         false,
         false},
        {"EditCellWithCombo, title row",
         {0, 2},
         [&] { return grid.EditCellWithCombo(list, "t", true); },
         false,
         false},
        {"EditCell, data cell", {2, 2}, [&] { return grid.EditCell(edit, "t", true); }, true, true},
    };
    for (const Case& c : cases) {
        grid.SetCurRow(c.cell.first);
        grid.SetCurCol(c.cell.second);
        EXPECT_EQ(c.open(), c.result) << c.name;
        EXPECT_EQ(grid.GetOverlayKind() != CMyFlexGrid::kOverlayNone, c.opens) << c.name;
        // The answer tells whether an editor was open. The call also closes it, so the next case
        // starts without one.
        EXPECT_EQ(grid.EndOverlayEdit(false), c.opens) << c.name;
        EXPECT_FALSE(edit->isVisible() || list->isVisible()) << c.name;
    }
}

TEST(MyFlexGridEditing, EditorsLieOverTheCurrentCell) {
    GridTestScreen screen;
    screen.Fill(40, 4);
    CMyFlexGrid& grid = *screen.grid;
    auto* edit = new QLineEdit(&screen);
    auto* spin = new QWidget(&screen);
    auto* combo = new QComboBox(&screen);
    grid.SetCurRow(30);  // off the shown rows: opening scrolls it in
    grid.SetCurCol(2);

    ASSERT_TRUE(grid.EditCellEx(edit, "new", true, true));
    QCoreApplication::processEvents();
    // Taken after the opening, because scrolling row 30 into view changes where the cell lies.
    const QRect cell = CellOnScreen(screen, 30, 2);
    EXPECT_TRUE(grid.IsRowVisible(30));
    // The edit lies one pixel inside the cell on each side, so a cell of 100 by 20 gives an edit
    // of 98 by 18.
    EXPECT_EQ(edit->geometry(), cell.adjusted(1, 1, -1, -1));
    EXPECT_TRUE(edit->isVisible() && edit->isEnabled() && edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("new"));
    EXPECT_EQ(grid.GetCellText(30, 2), "");
    EXPECT_EQ(grid.GetSavedCellText(), "30,2");
    EXPECT_EQ(grid.GetOverlayKind(), CMyFlexGrid::kOverlayEdit);
    grid.EndOverlayEdit(true);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(edit->isEnabled());

    grid.SetCurCol(3);
    ASSERT_TRUE(grid.EditCellWithSpin(edit, spin, "5", true, true));
    const QRect spun = CellOnScreen(screen, 30, 3);
    // For a cell 100 wide whose left edge is at 10, the edit starts at 11 and is 83 wide, so its
    // last pixel column is 93. The spin below starts right after it, at 94.
    EXPECT_EQ(edit->geometry(),
              QRect(spun.left() + 1, spun.top() + 1, spun.width() + 4 - 21, spun.height() - 2));
    // QRect::right() is left + width - 1, here 109, so the spin covers 94 to 111. It sticks out of
    // the cell by two pixels on the right, at the top and at the bottom.
    EXPECT_EQ(spin->geometry(),
              QRect(spun.right() + 3 - 18, spun.top() - 2, 18, spun.height() + 4));
    EXPECT_TRUE(spin->isVisible());
    EXPECT_TRUE(grid.EndOverlayEdit(false));
    EXPECT_FALSE(spin->isVisible() || edit->isVisible());
    EXPECT_FALSE(grid.EndOverlayEdit(false));

    ASSERT_TRUE(grid.EditCellWithList(combo, "x", false));
    // Still the cell in row 30, column 3, so the same rectangle serves. The list is narrower than
    // the cell by a pixel on each side and taller by a pixel above and below.
    EXPECT_EQ(combo->geometry(),
              QRect(spun.left() + 1, spun.top() - 1, spun.width() - 2, spun.height() + 2));
}

TEST(MyFlexGridEditing, TypingOnTheGridOpensTheEditorAndEnterCommitsAndMovesOn) {
    EditingScreen screen;
    screen.Fill(5, 4);
    CMyFlexGrid& grid = *screen.grid;
    grid.SetCurRow(2);
    grid.SetCurCol(2);

    screen.Key(Qt::Key_7);
    EXPECT_TRUE(screen.edit->isVisible());
    EXPECT_EQ(screen.edit->text(), QStringLiteral("7"));  // the old text was all selected
    screen.Key(Qt::Key_5);
    screen.Key(Qt::Key_Return);

    EXPECT_EQ(grid.GetCellText(2, 2), "75");
    EXPECT_EQ(std::make_pair(grid.GetCurRow(), grid.GetCurCol()), std::make_pair(2, 3));
    EXPECT_EQ(grid.GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    EXPECT_FALSE(screen.edit->isVisible());
    EXPECT_TRUE(grid.hasFocus());
    // One commit for the whole edit: neither hiding the editor nor moving on to the next cell
    // writes the text a second time.
    EXPECT_EQ(std::count(screen.events.begin(), screen.events.end(), "commit 75"), 1);
}

TEST(MyFlexGridEditing, EscapePutsTheSavedTextBack) {
    EditingScreen screen;
    screen.Fill(5, 4);
    CMyFlexGrid& grid = *screen.grid;
    grid.SetCurRow(3);
    grid.SetCurCol(1);

    screen.Key(Qt::Key_Return);
    // Fill writes "row,column" into the data cells, hence "3,1". Opened by Return, the edit starts
    // with the old text, and the 9 typed next replaces it.
    EXPECT_EQ(screen.edit->text(), QStringLiteral("3,1"));
    EXPECT_EQ(grid.GetCellText(3, 1), "");
    screen.Key(Qt::Key_9);
    screen.Key(Qt::Key_Escape);

    EXPECT_EQ(grid.GetCellText(3, 1), "3,1");
    EXPECT_EQ(grid.GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    EXPECT_TRUE(grid.hasFocus());
    for (const std::string& event : screen.events) {
        // With position 0, rfind looks at the start of the string alone, so this means that no
        // event begins with "commit".
        EXPECT_EQ(event.rfind("commit", 0), std::string::npos) << event;
    }
}

TEST(MyFlexGridEditing, ClickingAnotherCellCommitsBeforeTheGridMoves) {
    EditingScreen screen;
    screen.Fill(6, 4);
    CMyFlexGrid& grid = *screen.grid;
    grid.SetCurRow(2);
    grid.SetCurCol(2);
    screen.Key(Qt::Key_4);
    // Drops what the opening logged, so the positions below belong to the click.
    screen.ClearLogs();

    screen.Click(5, 1);
    EXPECT_EQ(grid.GetCellText(2, 2), "4");
    EXPECT_EQ(std::make_pair(grid.GetCurRow(), grid.GetCurCol()), std::make_pair(5, 1));
    const auto commit = IndexOf(screen.events, "commit 4");
    ASSERT_LT(commit, static_cast<std::ptrdiff_t>(screen.events.size()));
    // The press takes the focus from the edit first. The text therefore reaches cell 2,2 before
    // the current cell changes and before the screen hears of the mouse.
    EXPECT_LT(commit, IndexOf(screen.events, "RowColChange"));
    EXPECT_LT(IndexOf(screen.events, "RowColChange"), IndexOf(screen.events, "MouseDown 1"));
    EXPECT_LT(IndexOf(screen.events, "MouseDown 1"), IndexOf(screen.events, "Click"));
    EXPECT_LT(commit, IndexOf(screen.events, "GridFocus 1"));
}

TEST(MyFlexGridEditing, TheScrollBarNeverMovesTheGridUnderAnOpenEditor) {
    EditingScreen screen;
    screen.Fill(40, 4);
    screen.ShowRows(10);
    CMyFlexGrid& grid = *screen.grid;
    QScrollBar* bar = grid.verticalScrollBar();
    // With the first rows showing, a press this far down the bar scrolls towards the end.
    const QPoint nearBottom(bar->width() / 2, bar->height() - 30);

    // An editor with the focus: the press gives the grid the focus first, so the edit is
    // committed and closed before the grid scrolls.
    grid.SetCurRow(3);
    grid.SetCurCol(1);
    screen.Key(Qt::Key_8);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, nearBottom);
    // Checked between press and release without running the event loop: the commit happens inside
    // the press.
    EXPECT_EQ(grid.GetCellText(3, 1), "8");
    EXPECT_EQ(grid.GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, nearBottom);
    EXPECT_GT(grid.GetTopRow(), 1);

    // An editor shown without the focus: the grid holds still until the release, which hands
    // the focus to the grid.
    grid.SetTopRow(1);
    // This edit has no event filter of the screen, so nothing commits it when the focus moves.
    auto* shownOnly = new QLineEdit(&screen);
    ASSERT_TRUE(grid.EditCell(shownOnly, "x", false));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, nearBottom);
    EXPECT_EQ(grid.GetTopRow(), 1);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, nearBottom);
    EXPECT_EQ(grid.GetTopRow(), 1);
    EXPECT_TRUE(grid.hasFocus());
}

TEST(MyFlexGridEditing, ListsAndCombosShowTheCellsEntry) {
    GridTestScreen screen;
    screen.Fill(4, 4);
    CMyFlexGrid& grid = *screen.grid;
    auto* list = new QComboBox(&screen);
    list->addItems({"Off", "Low", "High"});
    auto* combo = new QComboBox(&screen);
    combo->setEditable(true);
    combo->addItems({"Off", "Low", "High"});
    grid.SetCurRow(1);
    grid.SetCurCol(2);

    grid.EditCellWithList(list, "High", true);
    EXPECT_EQ(list->currentText(), QStringLiteral("High"));
    grid.EditCellWithList(list, "high", true);  // exact matches only: the entry stays
    EXPECT_EQ(list->currentText(), QStringLiteral("High"));

    grid.EditCellWithCombo(combo, "Low", true);
    EXPECT_EQ(combo->currentIndex(), 1);
    // A text that is not in the list stays in the editable combo as free text with no entry
    // chosen, whereas the plain list above kept its previous entry.
    grid.EditCellWithCombo(combo, "Medium", true);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Medium"));
    EXPECT_EQ(grid.GetOverlayKind(), CMyFlexGrid::kOverlayCombo);

    // The key's text is compared with the first letters of the entries, ignoring case: "h" finds
    // High and "L" finds Low. The key code is 0 throughout, so the text alone decides.
    const std::pair<QString, bool> keys[] = {{"h", true}, {"L", true}, {"x", false}, {" ", false}};
    for (const auto& [text, inCombo] : keys) {
        const QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
        EXPECT_EQ(CMyFlexGrid::IsKeyInCombo(*list, key), inCombo) << text.toStdString();
    }
}

// The rows text a screen puts on the clipboard: tab-separated cells, its own line ends, an
// optional title line.
std::string SelectedRowsText(const CMyFlexGrid& grid, const std::string& lineEnd, bool withTitle) {
    // Both rows belong to the selection, so the loop below includes the last one. The columns
    // start at 0, which puts the title column into each line.
    const auto [first, last] = grid.GetSelectedRows();
    std::string text;
    auto addRow = [&](int row) {
        for (int col = 0; col < grid.GetColCount(); ++col) {
            if (col > 0) {
                text += '\t';
            }
            text += grid.GetCellText(row, col);
        }
        text += lineEnd;
    };
    if (withTitle) {
        addRow(0);
    }
    for (int row = first; row <= last; ++row) {
        addRow(row);
    }
    return text;
}

TEST(MyFlexGridEditing, SelectedRowsGoToTheClipboardAsCp932WithTheScreensLineEnds) {
    GridTestScreen screen;
    screen.Fill(6, 3);
    CMyFlexGrid& grid = *screen.grid;
    // Three characters of two bytes each. The second bytes 0x5e, 0x43 and 0x76 are also ASCII
    // codes, so a conversion byte by byte would spoil the text.
    const std::string katakana = "\x83\x5e\x83\x43\x83\x76";  // "type"
    grid.SetCellText(0, 1, katakana);
    grid.SetRowSelectMode(true);
    screen.Click(4, 0);
    screen.Click(3, 0, Qt::LeftButton, Qt::ShiftModifier);
    // The selection was made upwards, from row 4 to row 3, yet the smaller row comes first.
    ASSERT_EQ(grid.GetSelectedRows(), std::make_pair(3, 4));

    struct Case {
        std::string lineEnd;
        bool withTitle;
        std::string expected;
    };
    const Case cases[] = {
        {"\n", false, "3\t3,1\t3,2\n4\t4,1\t4,2\n"},
        {"\r\n", false, "3\t3,1\t3,2\r\n4\t4,1\t4,2\r\n"},
        {"\r\n", true, "C0\t" + katakana + "\tC2\r\n3\t3,1\t3,2\r\n4\t4,1\t4,2\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.CopyTextToClipboard(SelectedRowsText(grid, c.lineEnd, c.withTitle)), 0);
        const QString onClipboard = QGuiApplication::clipboard()->text();
        // The clipboard holds Unicode. Converting it back to CP932 must give the very bytes of the
        // cells, with the line ends the screen chose and no "\n" turned into "\r\n".
        EXPECT_EQ(Cp932::FromUnicode(onClipboard), c.expected);
        EXPECT_EQ(onClipboard.contains(QStringLiteral("\r\n")), c.lineEnd == "\r\n");
    }
}

}  // namespace
