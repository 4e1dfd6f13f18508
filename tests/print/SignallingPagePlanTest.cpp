/*
 * Fills the ID list directory with chosen counts, builds a print plan from them and compares the
 * sequence of page kinds and the row range of single pages. The setup loads the language, resets
 * the radio model and creates new data, all in shared singletons. Each test then writes its counts
 * before it constructs a plan, because the plan takes no counts as arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "print/SignallingPagePlan.h"
#include "support/TestObjects.h"

namespace {

using Plan = CSignallingPagePlan;

class SignallingPagePlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
    }
    // Counts are stored as 16-bit little-endian words, so each argument must lie within 0 to
    // 65535.
    static void SetCounts(int units, int groups, int statuses) {
        const auto directory = CMemory::Instance().Sections().IdListDirectory;
        byteorder::WriteLe16(directory, CMemory::kUnitListCountField, static_cast<std::uint16_t>(units));
        byteorder::WriteLe16(directory, CMemory::kGroupListCountField, static_cast<std::uint16_t>(groups));
        byteorder::WriteLe16(directory, CMemory::kStatusListCountField, static_cast<std::uint16_t>(statuses));
        CMemory::Instance().SetIdListPointers();
    }
    static std::vector<int> Kinds(const Plan& plan) {
        std::vector<int> kinds;
        for (int page = 0; page < plan.PageCount(); ++page) {
            kinds.push_back(plan.At(page).kind);
        }
        return kinds;
    }
};

TEST_F(SignallingPagePlanTest, ListsTakeTheirPagesInOrderAndTheOptionsPageFollowsTheStatuses) {
    SetCounts(71, 70, 0);
    const Plan plan(false);
    EXPECT_EQ(Kinds(plan), (std::vector<int>{4, 5, 6, 1, 1, 2, 2, 7, 8}));
    EXPECT_EQ(plan.At(3).firstRow, 0);
    EXPECT_EQ(plan.At(3).endRow, 70);
    EXPECT_EQ(plan.At(4).firstRow, 70);
    // Row ranges are half open: 71 units on 70-row pages give rows 0 to 69, then row 70 alone.
    EXPECT_EQ(plan.At(4).endRow, 71);
    // The 70 groups would fill a single page, yet two pages of kind 2 are expected; the second
    // carries this flag.
    EXPECT_TRUE(plan.At(6).persistentGids);
    // The page after the lists prints the status options and then page 10's settings; the third
    // settings page is not printed a second time.
    EXPECT_TRUE(plan.At(7).withOtherSettings);
    EXPECT_EQ(std::ranges::count(Kinds(plan), Plan::kSettingsC), 1);
    EXPECT_EQ(plan.At(8).endRow, 10);
    // The plan has nine pages, 0 to 8, so index 9 is one past the end and must answer with kNone.
    EXPECT_EQ(plan.At(9).kind, Plan::kNone);
}

TEST_F(SignallingPagePlanTest, LandscapePagesHoldFiftyRows) {
    SetCounts(100, 250, 50);
    const Plan plan(true);
    // At 50 rows a page, 100 units take 2 pages, 250 groups 5 and 50 statuses 1.
    EXPECT_EQ(plan.PageCount(), 3 + 2 + 5 + 1 + 1 + 1 + 1);
    EXPECT_EQ(plan.At(4).firstRow, 50);
}

}  // namespace
