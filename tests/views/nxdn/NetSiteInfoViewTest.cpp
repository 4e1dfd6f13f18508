/*
 * Tests the site name list through its grid: typing, copying, pasting and deleting names kept in a
 * scratch section. Name reads a site through the model and StoredName reads its raw bytes, so both
 * the shown text and the stored form can be checked. Grid rows count from 1 and sites from 0, so
 * row 48 is site 47, the last one.
 */
#include <algorithm>
#include <string>

#include "rules/nxdn/NetSiteNameCopy.h"
#include "views/nxdn/NetScreenFixture.h"
#include "views/nxdn/NetSiteInfoView.h"

namespace {

using namespace net_test;

constexpr int kColumn = CNetSiteInfoView::kNameColumn;

class NetSiteInfoViewTest : public NetScreenTest {
protected:
    void SetUp() override {
        NetScreenTest::SetUp();
        // Comes before Open, so that the screen finds the name section when it loads.
        UseSiteNames();
        view_ = Open<CNetSiteInfoView>(cmd::kNetSiteInformation);
        ASSERT_NE(view_, nullptr);
    }
    CMyFlexGrid& Grid() const { return *view_->Grid(); }
    static std::string Name(int site) {
        std::string text;
        CNetworkManage::Instance().GetSiteNameText(site, CNetworkManage::kSiteNameField, text);
        return text;
    }
    std::span<const std::uint8_t> StoredName(int site) const {
        // Names lie one after another at a fixed length, so a site's bytes start at its number
        // times that length past the start of the names.
        return std::span(names_).subspan(
            CNetworkManage::kSiteNamesStart + CNetworkManage::kSiteNameLength * std::size_t(site),
            CNetworkManage::kSiteNameLength);
    }
    void SelectRows(int first, int last) { LuScreenTest::SelectRows(Grid(), first, last); }
    void PasteAt(int row) { LuScreenTest::PasteAt(*view_, Grid(), row, kColumn); }

    CNetSiteInfoView* view_ = nullptr;
};

TEST_F(NetSiteInfoViewTest, TypingCopyPasteAndDeleteOfNames) {
    TypeInCell(Grid(), 2, kColumn, QStringLiteral("ABCDEFGHIJKLMN"));
    TypeInCell(Grid(), 4, kColumn, QStringLiteral("East"));
    // Fills the last site, so the paste below has an old name to remove.
    TypeInCell(Grid(), 48, kColumn, QStringLiteral("Old"));
    ASSERT_EQ(Name(1), "ABCDEFGHIJKLMN");
    ASSERT_EQ(Grid().GetCellText(4, kColumn), "East");

    // Takes sites 1 to 3: a full name, an empty one and "East". Pasted at row 47, the first two
    // land on sites 46 and 47 and the third is dropped.
    SelectRows(2, 4);
    ASSERT_TRUE(view_->OnCmdMsg(cmd::kCopy));
    PasteAt(47);
    // Two names fit before the sites end; the empty name empties its target.
    EXPECT_EQ(Name(46), "ABCDEFGHIJKLMN");
    EXPECT_EQ(Name(47), "");
    EXPECT_EQ(CNetworkManage::Instance().IsSiteNameEmpty(47), 1);
    EXPECT_TRUE(std::all_of(StoredName(47).begin(), StoredName(47).end(),
                            [](std::uint8_t byte) { return byte == 0xFF; }));
    EXPECT_EQ(Grid().GetCellText(47, kColumn), "ABCDEFGHIJKLMN");
    EXPECT_EQ(Grid().GetCellText(48, kColumn), "");

    TypeInCell(Grid(), 1, kColumn, QStringLiteral("West"));
    // Rows 1 to 3 are sites 0 to 2. "East" in site 3, right behind the selection, must stay.
    SelectRows(1, 3);
    ASSERT_TRUE(view_->OnCmdMsg(cmd::kGridDelete));
    for (const int site : {0, 1, 2}) {
        EXPECT_EQ(CNetworkManage::Instance().IsSiteNameEmpty(site), 1) << site;
    }
    EXPECT_EQ(Name(3), "East");

    // The copy is held by a singleton and would still contain the names from above. Once it is
    // cleared, pasting over "East" changes nothing.
    CNetSiteNameCopy::Instance().Clear();
    PasteAt(4);
    EXPECT_EQ(Name(3), "East");
    // Rows whose last lies before their first copy nothing.
    EXPECT_EQ(CNetSiteNameCopy::Instance().Copy(3, 2), 0);
    EXPECT_FALSE(CNetSiteNameCopy::Instance().HasData());
}

}  // namespace
