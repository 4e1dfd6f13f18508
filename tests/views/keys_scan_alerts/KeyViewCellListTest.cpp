#include <QComboBox>

#include <vector>

#include "support/DropDownList.h"
#include "views/keys_scan_alerts/KeyViewFixture.h"

// The function list and the channel picker laid over the key grids' cells drop their lists as
// any combo box does; a pick from the dropped list is stored as Enter stores the entry, and Esc
// on the dropped list closes only the list.

namespace {

using drop_down::Way;

class KeyViewCellListTest : public KeyViewFixture {
protected:
    static std::vector<std::uint8_t> KeyBytes() {
        std::vector<std::uint8_t> bytes(Keys().begin(), Keys().end());
        const std::span<const std::uint8_t> common = CMemory::Instance().Sections().CommonArea;
        bytes.insert(bytes.end(), common.begin(), common.end());
        return bytes;
    }

    // Opens the list over the cell with a click, drops it, closes it with Esc, drops it again
    // and picks the entry after the one shown.
    void DropEscapeAndPick(int page, int row, int col, QComboBox& list, const Way& way) {
        SCOPED_TRACE(drop_down::NameOf(way));
        Click(page, row, col);
        CMyFlexGrid& grid = Grid(page);
        ASSERT_TRUE(list.isVisible());
        const int kind = grid.GetOverlayKind();
        ASSERT_NE(kind, CMyFlexGrid::kOverlayNone);
        const std::vector<std::uint8_t> before = KeyBytes();

        const QString picked = drop_down::NextEntry(list);
        drop_down::DropEscapeAndPick(list, picked, way, [&] {
            EXPECT_EQ(grid.GetOverlayKind(), kind);
            EXPECT_EQ(KeyBytes(), before);
        });
        EXPECT_NE(KeyBytes(), before);
        EXPECT_EQ(Cell(page, row, col), Cp932::FromUnicode(picked));
        // As after Enter: the list is closed and the grid has the focus again.
        EXPECT_EQ(grid.GetOverlayKind(), CMyFlexGrid::kOverlayNone);
        EXPECT_FALSE(list.isVisible());
        EXPECT_TRUE(grid.hasFocus());
    }
};

constexpr int kPressColumn = 1;
constexpr int kChannelColumn = 2;

TEST_F(KeyViewCellListTest, TheFunctionListDropsOpenAndAPickIsStoredAsEnterStoresIt) {
    int row = 1;
    for (const Way& way : drop_down::kEveryWay) {
        DropEscapeAndPick(CKeyViewRules::kFrontKeyPage, row++, kPressColumn, Picker(), way);
    }
}

TEST_F(KeyViewCellListTest, TheChannelPickerDropsOpenAndAPickIsStoredAsEnterStoresIt) {
    auto& picker = *view_->GetItem<QComboBox>(CKeyView::kChannelPicker);
    for (const Way& way : drop_down::kEveryWay) {
        DropEscapeAndPick(CKeyViewRules::kChannelKeyPage, 1, kChannelColumn, picker, way);
    }
}

}  // namespace
