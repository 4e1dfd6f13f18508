#include <QComboBox>

#include <vector>

#include "support/DropDownList.h"
#include "views/zones/ZnInfoFixture.h"

// The lists laid over the cells of the fixed-plan grid drop open as any drop-down list does; a
// pick from the dropped list is stored as Enter stores the entry, and Esc on the dropped list
// closes only the list.

namespace {

using ZnInfoCellListTest = ZnInfoViewTest;
using drop_down::Way;

TEST_F(ZnInfoCellListTest, TheCellsListDropsOpenAndAPickIsStoredAsEnterStoresIt) {
    int row = 1;
    for (const Way& way : drop_down::kEveryWay) {
        SCOPED_TRACE(drop_down::NameOf(way));
        GoTo(row, kPowerColumn);
        Key(&Grid(), Qt::Key_Return);
        auto* list = qobject_cast<QComboBox*>(Focused());
        ASSERT_NE(list, nullptr);
        const std::vector<std::uint8_t> before = ImageBytes();

        // Esc closes the dropped list; the editor stays open and nothing is stored.
        drop_down::DropEscapeAndPick(*list, QStringLiteral("Low"), way, [&] {
            EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayList);
            EXPECT_EQ(ImageBytes(), before);
        });
        EXPECT_EQ(Field(row - 1, kPowerField), "Low");
        EXPECT_EQ(Grid().GetCellText(row, kPowerColumn), "Low");
        EXPECT_NE(ImageBytes(), before);
        // As after Enter: the editor is closed and the grid has stepped on.
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(Grid().hasFocus());
        EXPECT_EQ(Grid().GetCurRow(), row);
        EXPECT_EQ(Grid().GetCurCol(), kScanAddColumn);
        ++row;
    }
}

// The arrow keys step the closed list through its entries, as on any list; that is no pick: the
// editor stays open over its cell with the keyboard, and the grid does not step on.
TEST_F(ZnInfoCellListTest, ArrowKeysOnTheClosedListStepItWithoutMovingOn) {
    GoTo(1, kPowerColumn);
    Key(&Grid(), Qt::Key_Return);
    auto* list = qobject_cast<QComboBox*>(Focused());
    ASSERT_NE(list, nullptr);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        const int shown = list->currentIndex();
        QTest::keyClick(list, key);
        drop_down::Settle();
        EXPECT_NE(list->currentIndex(), shown) << key;
        EXPECT_FALSE(drop_down::IsDropped(*list)) << key;
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayList) << key;
        EXPECT_TRUE(list->isVisible()) << key;
        EXPECT_EQ(Focused(), list) << key;
        EXPECT_EQ(Grid().GetCurRow(), 1) << key;
        EXPECT_EQ(Grid().GetCurCol(), kPowerColumn) << key;
    }
}

}  // namespace
