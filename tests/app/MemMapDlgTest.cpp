#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTest>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/MemMapDlg.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/InputChar.h"

namespace {

// A small area of four lines at radio address 0x3400, with its work buffer.
class MemMapDlgTest : public testing::Test {
protected:
    static constexpr std::uint32_t kFirstAddress = 0x3400;
    static constexpr int kLines = 4;

    void SetUp() override {
        test_objects::LoadShippedLanguage();
        for (std::size_t index = 0; index < image.size(); ++index) {
            image[index] = static_cast<std::uint8_t>(index);
        }
        work.fill(0xEE);
        ASSERT_EQ(dialog.BindAt(image, work, true, true, kFirstAddress), 1);
    }

    // Opens the window; the handler acts in it and the answer is the dialog's result.
    int Open(const std::function<void(CMemMapDlg&)>& act) {
        test_objects::Modal().HandleNextDialog([&act](QDialog& shown) {
            auto& map = dynamic_cast<CMemMapDlg&>(shown);
            act(map);
            map.SendCommand(map.GetDlgItem(CMemMapDlg::kCloseButton), ctlnotify::kButtonClicked);
            return map.result();
        });
        return dialog.DoModal();
    }

    // Opens the window on screen with the grid focused, so that keys go where a user's would.
    int OpenShown(const std::function<void(CMemMapDlg&)>& act) {
        return Open([&act](CMemMapDlg& map) {
            map.show();
            map.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&map));
            map.Grid().setFocus();
            act(map);
        });
    }

    // Types the keys where the focus is now, letting posted keys arrive.
    static void Type(std::initializer_list<QKeyCombination> keys) {
        for (const QKeyCombination key : keys) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, key.key(), key.keyboardModifiers());
            QCoreApplication::processEvents();
        }
    }

    static void TypeCharacter(char character) {
        QTest::keyClick(QApplication::focusWidget(), character);
        QCoreApplication::processEvents();
    }

    std::array<std::uint8_t, kLines * 16> image{};
    std::array<std::uint8_t, kLines * 16> work{};
    CMemMapDlg dialog;
};

TEST_F(MemMapDlgTest, GridShowsTheAreaBottomUp) {
    Open([](CMemMapDlg& map) {
        QTableWidget& grid = map.Grid();
        EXPECT_EQ(grid.rowCount(), kLines + 1);
        EXPECT_EQ(grid.columnCount(), CMemMapDlg::kAllColumnCount);
        EXPECT_EQ(grid.item(kLines, 0)->text(), "   0340_") << "first line at the bottom";
        EXPECT_EQ(grid.item(1, 0)->text(), "   0343_");
        EXPECT_EQ(grid.item(kLines, 1)->text(), "00");
        EXPECT_EQ(grid.item(1, 16)->text(), "3F");
        EXPECT_EQ(grid.item(0, 3)->text(), "__2");
        EXPECT_EQ(grid.item(kLines - 2, 18 + 1)->text(), "!") << "byte 0x21 as a character";
    });
}

TEST_F(MemMapDlgTest, EditsReachTheImageOnlyOnClose) {
    struct Case {
        int row;
        int column;
        const char* text;
        std::size_t index;
        std::uint8_t byte;
    };
    const Case cases[] = {
        {kLines, 1, "", 0x00, 0xFF},   // an empty hex cell is FF
        {kLines, 2, "7", 0x01, 0x07},  // one digit gets a leading 0
        {kLines, 3, "a5", 0x02, 0xA5},
        {kLines, 18 + 4, "", 0x04, 0x00},  // an empty character cell is 0
        {1, 18 + 15, "Z", 0x3F, 'Z'},
    };
    const int result = Open([&cases](CMemMapDlg& map) {
        for (const Case& test : cases) {
            map.CommitCellText(test.row, test.column, test.text);
        }
        // Typing into the grid goes the same way.
        map.Grid().item(kLines, 6)->setText("c");
        EXPECT_EQ(map.Grid().item(kLines, 6)->text(), "0C");
        EXPECT_EQ(map.Grid().item(kLines, 3)->text(), "A5");
        EXPECT_EQ(map.Grid().item(1, 18 + 15)->text(), "Z");
        EXPECT_EQ(map.Grid().item(1, 16)->text(), "5A") << "the hex cell follows a character edit";
    });
    EXPECT_EQ(result, FormDialog::kIdOk);
    for (const Case& test : cases) {
        EXPECT_EQ(image[test.index], test.byte) << test.index;
    }
    EXPECT_EQ(image[0x05], 0x0C);
    EXPECT_EQ(image[0x06], 0x06) << "untouched bytes stay";
}

TEST_F(MemMapDlgTest, CloseWithoutChangesIsCancelAndOpeningRereadsTheImage) {
    EXPECT_EQ(Open([](CMemMapDlg&) {}), FormDialog::kIdCancel);
    EXPECT_EQ(work, image) << "the work buffer is refilled from the image";

    CMemMapDlg unbound;
    EXPECT_EQ(unbound.DoModal(), 0);
    std::array<std::uint8_t, 15> ragged{};
    EXPECT_EQ(unbound.Bind(ragged, ragged, false, false), 0) << "not a whole line";
}

TEST_F(MemMapDlgTest, AddressJumpSelectsTheByte) {
    Open([](CMemMapDlg& map) {
        map.JumpToAddress("3410");
        EXPECT_EQ(map.Grid().currentRow(), kLines - 1);
        EXPECT_EQ(map.Grid().currentColumn(), 1);
        EXPECT_EQ(map.GetItemText(CMemMapDlg::kAddressEdit), "03410");
        map.JumpToAddress("343f");
        EXPECT_EQ(map.Grid().currentRow(), 1);
        EXPECT_EQ(map.Grid().currentColumn(), 16);
        // Outside the area nothing moves.
        for (const char* outside : {"33FF", "3440", "XYZ", ""}) {
            map.JumpToAddress(outside);
            EXPECT_EQ(map.Grid().currentRow(), 1) << outside;
            EXPECT_EQ(map.Grid().currentColumn(), 16) << outside;
        }
        map.ShowCharacters(false);
        EXPECT_EQ(map.Grid().columnCount(), CMemMapDlg::kHexColumnCount);
    });
}

// Keys on the grid: the arrows wrap from line to line within the hex cells and within the
// character cells, Ctrl+Tab goes between the two cells of a byte, Home and End keep to their side.
TEST_F(MemMapDlgTest, GridKeysMoveWithinTheSides) {
    struct Case {
        const char* name;
        int row;
        int column;
        QKeyCombination key;
        int toRow;
        int toColumn;
    };
    const Case cases[] = {
        {"Right at a line's end", 2, 16, QKeyCombination(Qt::Key_Right), 1, 1},
        {"Right at the top line's end", 1, 16, QKeyCombination(Qt::Key_Right), 1, 16},
        {"Left at a line's start", 1, 1, QKeyCombination(Qt::Key_Left), 2, 16},
        {"Left at the first line's start", kLines, 1, QKeyCombination(Qt::Key_Left), kLines, 1},
        {"Right at a character line's end", 2, 33, QKeyCombination(Qt::Key_Right), 1, 18},
        {"Left at a character line's start", 1, 18, QKeyCombination(Qt::Key_Left), 2, 33},
        {"Ctrl+Tab to the character", 2, 5, Qt::CTRL | Qt::Key_Tab, 2, 22},
        {"Ctrl+Tab back to the hex", 2, 22, Qt::CTRL | Qt::Key_Tab, 2, 5},
        {"Ctrl+Tab from the separator", 2, 17, Qt::CTRL | Qt::Key_Tab, 2, 1},
        {"Home among the characters", 2, 25, QKeyCombination(Qt::Key_Home), 2, 18},
        {"Ctrl+Home among the characters", 3, 25, Qt::CTRL | Qt::Key_Home, 1, 18},
        {"End among the hex cells", 2, 3, QKeyCombination(Qt::Key_End), 2, 16},
        {"Ctrl+End among the hex cells", 2, 3, Qt::CTRL | Qt::Key_End, kLines, 16},
        {"Enter on the separator", 3, 17, QKeyCombination(Qt::Key_Return), 3, 18},
    };
    OpenShown([&cases](CMemMapDlg& map) {
        for (const Case& test : cases) {
            map.Grid().setCurrentCell(test.row, test.column);
            map.Grid().setFocus();
            Type({test.key});
            EXPECT_EQ(map.Grid().currentRow(), test.toRow) << test.name;
            EXPECT_EQ(map.Grid().currentColumn(), test.toColumn) << test.name;
            EXPECT_FALSE(map.IsEditing()) << test.name;
        }
    });
    EXPECT_EQ(image, work) << "moving changes no byte";
}

TEST_F(MemMapDlgTest, TypedBytesGoThroughTheCellEditor) {
    const int result = OpenShown([](CMemMapDlg& map) {
        QTableWidget& grid = map.Grid();
        // Hex digits open the editor; Enter stores the byte and moves on.
        grid.setCurrentCell(kLines, 1);
        Type({QKeyCombination(Qt::Key_A), QKeyCombination(Qt::Key_B)});
        EXPECT_TRUE(map.IsEditing());
        EXPECT_EQ(map.CellEditor().text(), "AB");
        Type({QKeyCombination(Qt::Key_Return)});
        EXPECT_FALSE(map.IsEditing());
        EXPECT_EQ(grid.item(kLines, 1)->text(), "AB");
        EXPECT_EQ(grid.currentColumn(), 2);

        // A key the hex cell cannot take opens nothing.
        Type({QKeyCombination(Qt::Key_Z)});
        EXPECT_FALSE(map.IsEditing());

        // Delete empties the cell: the byte becomes FF.
        grid.setCurrentCell(kLines, 3);
        Type({QKeyCombination(Qt::Key_Delete), QKeyCombination(Qt::Key_Return)});

        // Esc gives the cell back what it held.
        grid.setCurrentCell(kLines, 4);
        Type({QKeyCombination(Qt::Key_1), QKeyCombination(Qt::Key_Escape)});
        EXPECT_FALSE(map.IsEditing());

        // A character cell takes one character.
        grid.setCurrentCell(kLines, 18 + 5);
        TypeCharacter('Q');
        Type({QKeyCombination(Qt::Key_Return)});
        EXPECT_EQ(grid.item(kLines, 6)->text(), "51") << "the hex cell follows";

        // Home while editing a character cell moves the current cell, but the typed character
        // still goes into the byte it was typed for.
        grid.setCurrentCell(kLines, 18 + 6);
        TypeCharacter('W');
        Type({QKeyCombination(Qt::Key_Home), QKeyCombination(Qt::Key_Return)});
    });
    EXPECT_EQ(result, FormDialog::kIdOk);
    EXPECT_EQ(image[0], 0xAB) << "Home while editing wrote nothing into the first byte";
    EXPECT_EQ(image[2], 0xFF);
    EXPECT_EQ(image[3], 0x03) << "Esc keeps the byte";
    EXPECT_EQ(image[5], 'Q');
    EXPECT_EQ(image[6], 'W');
    EXPECT_EQ(image[0x10], 0x10) << "the rest stays";
}

TEST_F(MemMapDlgTest, EveryOpeningStartsFromTheImage) {
    Open([](CMemMapDlg& map) { map.CommitCellText(kLines, 1, "55"); });
    EXPECT_EQ(image[0], 0x55);
    // The work copy is overwritten behind the window's back, as a radio read does.
    work.fill(0x00);
    const int result = Open([](CMemMapDlg& map) {
        EXPECT_EQ(map.Grid().item(kLines, 2)->text(), "01");
    });
    EXPECT_EQ(result, FormDialog::kIdCancel) << "nothing was edited";
    EXPECT_EQ(image[1], 0x01);
}

}  // namespace
