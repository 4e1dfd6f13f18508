/*
 * Builds key menus directly in the radio memory's menu block and checks how the layout splits them
 * into columns of category names and functions. The block is a shared singleton, so SetMenu must
 * run before a layout is constructed; each later call replaces the whole menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "print/KeyMenuLayout.h"
#include "support/TestObjects.h"

namespace {

// Eight records of 16 bytes fill the 128 bytes before the codes. A ninth count given to SetMenu
// would land in the code area and be overwritten by the fill that ends it.
constexpr std::size_t kRecordSize = 16;
constexpr std::size_t kCodeArea = 128;
constexpr std::uint8_t kMenuFunction = 43;

class KeyMenuLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
    }

    // Categories named "CAT1".. with these counts; every code one menu function.
    static void SetMenu(std::initializer_list<int> counts) {
        const std::span<std::uint8_t> menu = CMemory::Instance().Sections().KeyMenuBlock;
        std::fill(menu.begin(), menu.end(), std::uint8_t{0xFF});
        std::size_t category = 0;
        for (const int count : counts) {
            const std::span<std::uint8_t> record = menu.subspan(kRecordSize * category, kRecordSize);
            // The count takes one byte, so 255 is the largest a test can ask for; the name
            // follows, padded with zeros.
            record[0] = static_cast<std::uint8_t>(count);
            const std::string name = "CAT" + std::to_string(category + 1);
            std::fill(record.begin() + 1, record.end(), std::uint8_t{0});
            std::copy(name.begin(), name.end(), record.begin() + 1);
            ++category;
        }
        std::fill(menu.begin() + kCodeArea, menu.end(), kMenuFunction);
    }

    static int CountNames(const CKeyMenuLayout& layout, const std::string& name) {
        return static_cast<int>(std::ranges::count_if(layout.Lines(), [&](const auto& line) {
            return line.isCategoryName && line.text == name;
        }));
    }
};

// The counts add up to 64. Column 0 takes all 20 of CAT1 and 12 of CAT2; the other 8 of CAT2 open
// column 1, followed by CAT3 and CAT4.
TEST_F(KeyMenuLayoutTest, ACategoryBrokenByTheColumnEndGoesOnWithoutItsNameAgain) {
    SetMenu({20, 20, 20, 4});
    const CKeyMenuLayout layout(false);
    ASSERT_EQ(layout.ColumnCount(), 2);
    const auto& lines = layout.Lines();
    // Column 0: CAT1 with 20 functions, CAT2 with the functions up to place 31.
    const auto firstInSecond = std::ranges::find_if(lines, [](const auto& line) { return line.column == 1; });
    ASSERT_NE(firstInSecond, lines.end());
    EXPECT_FALSE(firstInSecond->isCategoryName);
    // Counting up to the first line of column 1 works because the lines come column by column.
    EXPECT_EQ(std::count_if(lines.begin(), firstInSecond, [](const auto& l) { return !l.isCategoryName; }), 32);
    EXPECT_EQ(CountNames(layout, "CAT2"), 1);
    EXPECT_EQ(CountNames(layout, "CAT4"), 1);
    EXPECT_EQ(std::ranges::count_if(lines, [](const auto& l) { return !l.isCategoryName; }), 64);
}

TEST_F(KeyMenuLayoutTest, ALandscapeColumnHoldsFewerFunctionsAndShrinksWithItsCategories) {
    SetMenu({5, 5, 5, 5, 5});
    const CKeyMenuLayout layout(true);
    // 21 places in the first column, one fewer once it holds more than two categories.
    const auto& lines = layout.Lines();
    const auto functionsInFirst = std::ranges::count_if(
        lines, [](const auto& l) { return l.column == 0 && !l.isCategoryName; });
    // Four categories of five fill the 20 places exactly, so CAT5 moves to the second column.
    EXPECT_EQ(functionsInFirst, 20);
    EXPECT_EQ(layout.ColumnCount(), 2);
}

TEST_F(KeyMenuLayoutTest, CountsPastTheCodeListEndAtTheListAndThePage) {
    for (const bool landscape : {false, true}) {
        // Asks for 2040 functions, far more than the 64 the layout may return, so the counts alone
        // must not decide how far it reads.
        SetMenu({255, 255, 255, 255, 255, 255, 255, 255});
        const CKeyMenuLayout layout(landscape);
        EXPECT_LE(layout.ColumnCount(), landscape ? 3 : 2);
        EXPECT_LE(std::ranges::count_if(layout.Lines(), [](const auto& l) { return !l.isCategoryName; }),
                  64);
    }
}

}  // namespace
