/*
 * Runs the memory map dialog against a 64-byte image held in the test and checks the grid, the
 * edits and the address jump. A scripted handler stands in for the user: it is queued first, then
 * the modal call shows the window, the handler acts in it and presses the close button. Its return
 * value becomes the dialog's answer, and the image is examined after that.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QTableWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "model/MemMapDlg.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

// A small area of four lines at radio address 0x3400, with its work buffer.
class MemMapDlgTest : public testing::Test {
protected:
    static constexpr std::uint32_t kFirstAddress = 0x3400;
    static constexpr int kLines = 4;

    void SetUp() override {
        test_objects::LoadShippedLanguage();
        // Each byte holds its own offset, so a cell's expected text can be read straight from its
        // position: offset 0x21 shows 21.
        for (std::size_t index = 0; index < image.size(); ++index) {
            image[index] = static_cast<std::uint8_t>(index);
        }
        // A filler unlike the image, so a later match between the two buffers proves that opening
        // the dialog copied the image.
        work.fill(0xEE);
        ASSERT_EQ(dialog.BindAt(image, work, true, true, kFirstAddress), 1);
    }

    // Opens the window; the handler acts in it and the answer is the dialog's result.
    int Open(const std::function<void(CMemMapDlg&)>& act) {
        // Must come before DoModal, which blocks until the queued handler has run; that is also
        // why capturing act by reference works.
        test_objects::Modal().HandleNextDialog([&act](QDialog& shown) {
            auto& map = dynamic_cast<CMemMapDlg&>(shown);
            act(map);
            map.SendCommand(map.GetDlgItem(CMemMapDlg::kCloseButton), ctlnotify::kButtonClicked);
            return map.result();
        });
        return dialog.DoModal();
    }

    // The dialog works on these two arrays in place. Declared before it, they are destroyed after
    // it.
    std::array<std::uint8_t, kLines * 16> image{};
    std::array<std::uint8_t, kLines * 16> work{};
    CMemMapDlg dialog;
};

// Row 0 holds the headings, and the byte at offset n sits in row kLines - n / 16. Its hex column
// is 1 + n % 16 and its character column 18 + n % 16, so 0x21 is in row 2, columns 2 and 19.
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
    // One byte short of a 16-byte line, which Bind refuses with 0.
    std::array<std::uint8_t, 15> ragged{};
    EXPECT_EQ(unbound.Bind(ragged, ragged, false, false), 0) << "not a whole line";
}

TEST_F(MemMapDlgTest, AddressJumpSelectsTheByte) {
    Open([](CMemMapDlg& map) {
        // 0x3410 - 0x3400 is 0x10, the first byte of the second line, hence one row up from the
        // bottom and column 1.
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

}  // namespace
