/*
 * Checks row copy, paste and delete on the normal and site hunt lists, without opening a screen.
 * Rows passed to the copy classes count from 1, while the model's entries count from 0, so row 10
 * is entry 9. Each copy class is a singleton that keeps its copied rows between calls, and the
 * steps of the test build on that buffer and on the entries left by earlier steps.
 */
#include <string>

#include "rules/nxdn/NormCtrlChCopy.h"
#include "rules/nxdn/SiteCtrlChCopy.h"
#include "views/nxdn/NetScreenFixture.h"

namespace {

using namespace net_test;
using N = CNetworkManage;

constexpr int kSite = 2;

class HuntRowCopyTest : public NetScreenTest {
protected:
    void SetUp() override {
        NetScreenTest::SetUp();
        UseHuntTables();
        // Holds the numbers that the test stores as frequencies.
        UseFrequencyTable({3, 7, 9});
    }
    static N& Net() { return N::Instance(); }
    static void SetNormal(int entry, const char* number) {
        std::string text = number;
        ASSERT_EQ(
            Net().SetNormalHuntFieldText(text, entry, N::kNormalFieldFrequency, false, nullptr),
            N::kStored);
    }
    static std::string Normal(int entry) {
        std::string text;
        Net().GetNormalHuntFieldText(entry, N::kNormalFieldFrequency, text);
        return text;
    }
    static std::string SiteEntry(int entry) {
        std::string text;
        Net().GetSiteHuntFieldText(kSite, entry, N::kSiteFieldFrequency, text);
        return text;
    }
};

TEST_F(HuntRowCopyTest, CopyPasteAndDeleteOfNormalAndSiteRows) {
    SetNormal(0, "3");
    SetNormal(2, "7");
    // Fills row 11 beforehand, so the later paste has something to empty there.
    SetNormal(10, "9");
    CNormCtrlChCopy& normal = CNormCtrlChCopy::Instance();
    // Buffers entries 0 to 2: "3", an empty one and "7".
    ASSERT_EQ(normal.Copy(1, 3), 1);
    ASSERT_EQ(normal.Paste(10, 0), 1);
    EXPECT_EQ(Normal(9), "3");
    // The entry's own number is not copied from the source. It is set to the target row, here 10
    // instead of 1.
    EXPECT_EQ(Net().GetNormalHuntEntry(9)[N::kEntryNumberByte], 10);
    EXPECT_EQ(Normal(10), "") << "the empty row 2 empties row 11";
    EXPECT_EQ(Normal(11), "7");
    EXPECT_EQ(Net().GetNormalHuntEntry(11)[N::kEntryNumberByte], 12);

    ASSERT_EQ(normal.Paste(48, 0), 1);
    // Row 48 takes the first buffered row.
    EXPECT_EQ(Normal(47), "3");
    // Rows whose last lies before their first copy nothing and keep the buffer.
    EXPECT_EQ(normal.Copy(3, 1), 0);
    EXPECT_EQ(normal.FirstRow(), 1);
    EXPECT_EQ(normal.LastRow(), 3);

    // Delete answers whether it deleted anything.
    EXPECT_EQ(normal.Delete(5, 6), 0);
    EXPECT_EQ(normal.Delete(11, 12), 1);
    EXPECT_EQ(Normal(11), "");
    EXPECT_EQ(Normal(9), "3");

    // A site's list has 30 positions: a paste at row 31 does nothing.
    CSiteCtrlChCopy& site = CSiteCtrlChCopy::Instance();
    // The site is chosen before Copy and Paste, whose arguments name rows but no site.
    site.SetSite(kSite);
    ASSERT_EQ(site.Copy(1, 1), 1);
    const std::vector<std::uint8_t> before = hunt_;
    // The answer is 1 even though no byte changes, so the result does not tell whether anything
    // was pasted.
    ASSERT_EQ(site.Paste(31, 0), 1);
    EXPECT_EQ(hunt_, before);
    std::string text = "7";
    ASSERT_EQ(Net().SetSiteHuntFieldText(text, kSite, 0, N::kSiteFieldFrequency, false, nullptr),
              N::kStored);
    ASSERT_EQ(site.Copy(1, 1), 1);
    ASSERT_EQ(site.Paste(30, 0), 1);
    EXPECT_EQ(SiteEntry(29), "7");
    EXPECT_EQ(Net().GetSiteHuntEntry(kSite, 29)[N::kEntryNumberByte], 30);
}

}  // namespace
