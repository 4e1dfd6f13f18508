#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "views/keys_scan_alerts/KeyViewFixture.h"

// The keyboard of the key assignment screen: the pickers over the grid cells, the page steps
// with Ctrl+Tab and the menu page's list keys, all pressed on the focused control.

namespace {

constexpr int kFrontKeys = CKeyViewRules::kFrontKeyPage;
constexpr int kChannelKey = CKeyViewRules::kChannelKeyPage;
constexpr int kMenu = CKeyViewRules::kMenuPage;
constexpr int kChannelColumn = 2;
constexpr std::size_t kChannelPair = 0x410;

class KeyViewKeysTest : public KeyViewFixture {
protected:
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(Focused(), nullptr);
        QTest::keyClick(Focused(), static_cast<Qt::Key>(key), modifiers);
        app_test::Pump();
    }
    static void Type(char digit) {
        ASSERT_NE(Focused(), nullptr);
        QTest::keyClick(Focused(), digit);
        app_test::Pump();
    }
    QComboBox& ChannelPicker() const {
        return *view_->GetItem<QComboBox>(CKeyView::kChannelPicker);
    }
    static std::vector<std::uint8_t> SlotBytes(int slot) {
        const auto bytes = Keys().subspan(16 + 8 * static_cast<std::size_t>(slot), 8);
        return {bytes.begin(), bytes.end()};
    }
    static std::uint8_t PairByte(int byte) {
        return CMemory::Instance()
            .Sections()
            .CommonArea[kChannelPair + static_cast<std::size_t>(byte)];
    }
    // Stores the channel key's channel (in zone 1) and puts the focus on its cell.
    void FocusChannelCell(std::uint8_t channel) {
        CMemory::Instance().Sections().CommonArea[kChannelPair] = 1;
        CMemory::Instance().Sections().CommonArea[kChannelPair + 1] = channel;
        view_->RefreshAllPages();
        FocusCell(kChannelKey, 1, kChannelColumn);
    }
    void OpenChannelPicker(std::uint8_t channel) {
        FocusChannelCell(channel);
        Key(Qt::Key_Return);
        ASSERT_TRUE(ChannelPicker().isVisible());
    }
    // Puts the focus on the grid's cell, as the arrow keys would.
    void FocusCell(int page, int row, int col) {
        ShowPage(page);
        CMyFlexGrid& grid = Grid(page);
        grid.SetFocus();
        grid.SetCurRow(row);
        grid.SetCurCol(col);
        app_test::Pump();
    }
};

// ---- Esc in the pickers.

struct FunctionCell {
    int row;
    int col;
    int slot;
};

TEST_F(KeyViewKeysTest, EscInAFunctionPickerLeavesTheKeyAsItWas) {
    // The fourth front key's press function; the first front key's press function, whose pick
    // also rewrites the key's hold function 148, and its hold function.
    for (const FunctionCell cell :
         {FunctionCell{4, 1, 3}, FunctionCell{1, 1, 0}, FunctionCell{1, 3, 0}}) {
        for (const bool picked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "row " << cell.row << " col " << cell.col
                                            << (picked ? " after a pick" : ""));
            FocusCell(kFrontKeys, cell.row, cell.col);
            const std::string shown = Cell(kFrontKeys, cell.row, cell.col);
            const std::vector<std::uint8_t> before = SlotBytes(cell.slot);
            Key(Qt::Key_Return);
            ASSERT_TRUE(PickerOpen(kFrontKeys));
            if (picked) {
                Key(Qt::Key_Down);
                ASSERT_NE(SlotBytes(cell.slot), before) << "the pick is stored at once";
            }
            Key(Qt::Key_Escape);
            EXPECT_EQ(SlotBytes(cell.slot), before);
            EXPECT_EQ(Cell(kFrontKeys, cell.row, cell.col), shown);
            EXPECT_EQ(Focused(), &Grid(kFrontKeys));
        }
    }
}

TEST_F(KeyViewKeysTest, EscInTheChannelPickerKeepsTheStoredChannel) {
    ASSERT_NO_FATAL_FAILURE(OpenChannelPicker(5));
    Key(Qt::Key_Down);
    ASSERT_NE(ChannelPicker().currentText(), QStringLiteral("5"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(PairByte(0), 1);
    EXPECT_EQ(PairByte(1), 5);
    EXPECT_EQ(Cell(kChannelKey, 1, kChannelColumn), "5");
    EXPECT_EQ(Focused(), &Grid(kChannelKey));
    EXPECT_FALSE(ChannelPicker().isVisible());
}

// ---- Typing on the channel key.

struct TypedChannel {
    std::uint8_t stored;
    char typed;
};

TEST_F(KeyViewKeysTest, ADigitTypedOnTheChannelCellStartsANewEntry) {
    for (const TypedChannel typed : {TypedChannel{1, '3'}, TypedChannel{15, '2'}}) {
        SCOPED_TRACE(testing::Message()
                     << "stored " << int{typed.stored} << " typed " << typed.typed);
        FocusChannelCell(typed.stored);
        Type(typed.typed);
        ASSERT_TRUE(ChannelPicker().isVisible());
        EXPECT_EQ(ChannelPicker().currentText().toStdString(), std::string(1, typed.typed));
        Key(Qt::Key_Return);
        EXPECT_EQ(PairByte(1), typed.typed - '0');
    }
}

TEST_F(KeyViewKeysTest, BackspaceInsideTheChannelPickerTakesOneDigit) {
    ASSERT_NO_FATAL_FAILURE(OpenChannelPicker(15));
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(ChannelPicker().currentText().toStdString(), "1");
    Key(Qt::Key_F1);
    EXPECT_EQ(PairByte(0), 1);
    EXPECT_EQ(PairByte(1), 1);
}

// ---- Ctrl+Tab.

TEST_F(KeyViewKeysTest, CtrlTabStepsRoundThePagesFromAnyFocusOntoTheTabs) {
    ASSERT_EQ(view_->CurrentPage(), CKeyViewRules::kOptionsPage);
    for (int step = 1; step <= CKeyViewRules::kTabCount; ++step) {
        Key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(Tabs().currentIndex(), step % CKeyViewRules::kTabCount);
        EXPECT_EQ(Focused(), &Tabs()) << "step " << step;
    }
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Tabs().currentIndex(), kMenu);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Tabs().currentIndex(), kChannelKey);

    // From inside a page: a list of the menu page, the page itself (where a page switch used to
    // leave the focus), and the channel picker left with Esc.
    for (QWidget* focus :
         {static_cast<QWidget*>(view_->GetItem<QListWidget>(CKeyView::kAvailableList)),
          view_->GetDlgItem(CKeyView::kAvailableList)->parentWidget()}) {
        ShowPage(kMenu);
        focus->setFocus();
        Key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(Tabs().currentIndex(), CKeyViewRules::kOptionsPage);
    }
    OpenChannelPicker(5);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Tabs().currentIndex(), kMenu);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Tabs().currentIndex(), CKeyViewRules::kOptionsPage);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Tabs().currentIndex(), kMenu);
}

// ---- The key picture follows the keyboard.

// A point inside each key of the portable radio's front and side pictures, away from the keys
// of the other picture, and the mark's orange.
struct PictureKey {
    int key;
    QPoint inside;
};
constexpr PictureKey kPictureKeys[] = {{1, {140, 205}}, {2, {103, 205}},  {3, {160, 205}},
                                       {4, {75, 205}},  {20, {126, 216}}, {21, {126, 234}}};
const QRgb kMarkOrange = qRgb(255, 140, 0);

// The key marked on the picture as it is shown: 0 none, -1 more than one.
int MarkedKey(CKeyImageView& picture) {
    const QImage shown = picture.GetDlgItem(CKeyImageView::kPictureControl)->grab().toImage();
    int marked = 0;
    for (const PictureKey& key : kPictureKeys) {
        if (shown.pixel(key.inside) == kMarkOrange) {
            marked = marked == 0 ? key.key : -1;
        }
    }
    return marked;
}

TEST_F(KeyViewKeysTest, ThePictureMarksTheKeyOfTheRowTheKeyboardReaches) {
    struct Case {
        int page;
        int firstKey;  // the first row's key on the picture; 0: the grid's keys are not on it
    };
    for (const Case test : {Case{CKeyViewRules::kSideKeyPage, 20}, Case{kFrontKeys, 1},
                            Case{CKeyViewRules::kRemKeyPage, 0}, Case{kChannelKey, 0}}) {
        SCOPED_TRACE(test.page);
        CMyFlexGrid& grid = Grid(test.page);
        const auto rowKey = [&] {
            return test.firstKey == 0 ? 0 : test.firstKey + grid.GetCurRow() - 1;
        };
        ShowPage(test.page);
        Tabs().setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Tab);
        ASSERT_EQ(Focused(), &grid);
        ASSERT_NE(Picture(), nullptr);
        EXPECT_EQ(MarkedKey(*Picture()), rowKey()) << "Tab into the grid";
        Key(Qt::Key_PageDown);
        const int lastRow = grid.GetCurRow();
        EXPECT_EQ(MarkedKey(*Picture()), rowKey()) << "Page Down";
        Key(Qt::Key_PageUp);
        EXPECT_EQ(MarkedKey(*Picture()), rowKey()) << "Page Up";

        // Enter opens the key's list and keeps the mark; Enter in the list stores and moves on.
        Key(Qt::Key_Return);
        EXPECT_EQ(MarkedKey(*Picture()), rowKey()) << "Enter on the row";
        for (int presses = 0; presses < 8 && grid.GetCurRow() == 1; ++presses) {
            Key(Qt::Key_Return);
        }
        EXPECT_EQ(grid.GetCurRow(), std::min(lastRow, 2));
        EXPECT_EQ(MarkedKey(*Picture()), rowKey()) << "Enter moving on";

        // A click marks its row; the keyboard takes the mark on from there.
        Click(test.page, 1, 1);
        EXPECT_EQ(MarkedKey(*Picture()), test.firstKey) << "click";
        Key(Qt::Key_Escape);
        Key(Qt::Key_PageDown);
        EXPECT_EQ(grid.GetCurRow(), lastRow);
        EXPECT_EQ(MarkedKey(*Picture()), rowKey()) << "Page Down after a click";

        view_->GetDlgItem(CKeyView::kCloseButton)->setFocus(Qt::TabFocusReason);
        app_test::Pump();
        EXPECT_EQ(MarkedKey(*Picture()), 0) << "focus gone";
    }
}

// The side keys are drawn on the side picture. When the focus leaves their grid, by the keyboard
// or by a click on the picture, from the grid or from a key's open list, the picture drops the mark
// and stays the side picture, as the tab showed it when it opened: the front picture has no side
// keys to look at.
TEST_F(KeyViewKeysTest, TheSidePictureStaysWithoutAMarkWhenTheFocusLeavesTheSideKeys) {
    ASSERT_NE(Picture(), nullptr);
    const auto shown = [this] {
        return Picture()->GetDlgItem(CKeyImageView::kPictureControl)->grab().toImage();
    };
    const QImage front = shown();
    ShowPage(CKeyViewRules::kSideKeyPage);
    const QImage side = shown();
    ASSERT_NE(side, front);
    ASSERT_EQ(MarkedKey(*Picture()), 0);

    CMyFlexGrid& grid = Grid(CKeyViewRules::kSideKeyPage);
    const auto clickPicture = [this] {
        QWidget* control = Picture()->GetDlgItem(CKeyImageView::kPictureControl);
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
        app_test::Pump();
    };
    struct Way {
        const char* what;
        bool fromList;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"Tab", false, [] { Key(Qt::Key_Tab); }},
        {"Shift+Tab", false, [] { Key(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on the picture", false, clickPicture},
        {"Tab in the key's list", true, [] { Key(Qt::Key_Tab); }},
        {"a click on the picture from the key's list", true, clickPicture},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        view_->Frame()->raise();
        FocusCell(CKeyViewRules::kSideKeyPage, 2, 1);
        Key(Qt::Key_Down);
        Key(Qt::Key_Up);
        ASSERT_EQ(Focused(), &grid);
        ASSERT_EQ(MarkedKey(*Picture()), 21);
        if (way.fromList) {
            Key(Qt::Key_Return);
            ASSERT_TRUE(PickerOpen(CKeyViewRules::kSideKeyPage));
            ASSERT_EQ(MarkedKey(*Picture()), 21);
        }
        way.leave();
        ASSERT_NE(Focused(), &grid);
        ASSERT_FALSE(PickerOpen(CKeyViewRules::kSideKeyPage));
        EXPECT_EQ(shown(), side);
    }
}

// ---- The menu page's lists.

TEST_F(KeyViewKeysTest, F3F4AndF5FocusTheMenuPagesLists) {
    ShowPage(kMenu);
    view_->GetItem<QPushButton>(CKeyView::kCallAddButton)->setFocus();
    app_test::Pump();
    for (const auto& [key, list] : {std::pair{Qt::Key_F5, CKeyView::kAvailableList},
                                    std::pair{Qt::Key_F4, CKeyView::kFunctionList},
                                    std::pair{Qt::Key_F3, CKeyView::kCategoryList}}) {
        Key(key);
        EXPECT_EQ(Focused(), view_->GetDlgItem(list)) << list;
    }
}

}  // namespace
