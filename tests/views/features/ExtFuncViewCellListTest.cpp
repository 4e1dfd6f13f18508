#include <QComboBox>

#include <vector>

#include "platform/Cp932.h"
#include "support/DropDownList.h"
#include "views/features/ExtFuncViewFixture.h"

// The port function list laid over the port grid's cells drops its list as any combo box does;
// a pick from the dropped list is stored as Enter stores the entry, and Esc on the dropped list
// closes only the list.

namespace {

using drop_down::Way;

TEST_F(ExtFuncViewTest, ThePortListDropsOpenAndAPickIsStoredAsEnterStoresIt) {
    constexpr int kFunctionColumn = 2;
    CMyFlexGrid& grid = Grid(CExtFuncView::kPortGrid);
    QComboBox& list = List(CExtFuncView::kPortList);
    int row = 1;
    for (const Way& way : drop_down::kEveryWay) {
        SCOPED_TRACE(drop_down::NameOf(way));
        Click(CExtFuncViewRules::kPortPage, CExtFuncView::kPortGrid, row, kFunctionColumn);
        ASSERT_TRUE(list.isVisible());
        const std::vector<std::uint8_t> before(Block().begin(), Block().end());

        const QString picked = drop_down::NextEntry(list);
        drop_down::DropEscapeAndPick(list, picked, way, [&] {
            EXPECT_EQ(grid.GetOverlayKind(), CMyFlexGrid::kOverlayList);
            EXPECT_EQ(std::vector<std::uint8_t>(Block().begin(), Block().end()), before);
        });
        EXPECT_NE(std::vector<std::uint8_t>(Block().begin(), Block().end()), before);
        EXPECT_EQ(Cell(CExtFuncView::kPortGrid, row, kFunctionColumn), Cp932::FromUnicode(picked));
        // As after Enter, which on this screen moves the focus on and so closes the list.
        EXPECT_EQ(grid.GetOverlayKind(), CMyFlexGrid::kOverlayNone);
        EXPECT_FALSE(list.isVisible());
        EXPECT_NE(QApplication::focusWidget(), &list);
        ++row;
    }
}

}  // namespace
