#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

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
