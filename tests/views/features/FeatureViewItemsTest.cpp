/*
 * Checks the rule tables behind the features screen without opening a window: which choices an
 * item offers, how the rows of page 0 stand for items on other pages, and which row is a password.
 * A setting is addressed by page and item number throughout. The fixture first resets the radio
 * model and the memory, because the lists can change with the stored bytes; the tests then alter
 * single bytes and ask the rules again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "model/Memory.h"
#include "model/RadioModel.h"
#include "views/features/FeatureViewRulesLayout.h"
#include "views/features/FeatureViewRules.h"

namespace {

using Rules = CFeatureViewRules;

class FeatureViewItemsTest : public testing::Test {
protected:
    void SetUp() override {
        CRadioModel::Instance().SetDefaultModelInfo();
        CMemory::Instance().InitDefaults(true);
        // No COM port carries a function unless a case gives one.
        for (int port = 0; port < feature_block::kPortCount; ++port) {
            Features()[feature_block::kFirstPortFunction + feature_block::kPortStride * port] =
                0xFF;
        }
    }
    static std::span<std::uint8_t> Features() { return CMemory::Instance().Sections().FeatureBlock; }
    // The count has to match both vectors, so an item that yields -1 fails here; such items are
    // tested by calling GetItemChoices directly.
    static std::vector<int> Values(int page, int item) {
        std::vector<int> texts;
        std::vector<int> values;
        const int count = Rules::GetItemChoices(page, item, texts, values);
        EXPECT_EQ(count, static_cast<int>(values.size()));
        EXPECT_EQ(texts.size(), values.size());
        return values;
    }
};

TEST_F(FeatureViewItemsTest, ChoicesFollowTheModelAndTheData) {
    struct Case {
        const char* name;
        int page;
        int item;
        std::uint8_t comFunction;     // of COM port 0
        std::uint8_t batteryWarning;  // byte 92
        std::vector<int> values;
    };
    // The values mix several forms: characters such as '0', plain numbers such as 10 or 60, 255,
    // and 0x130, which does not fit in a byte. They need not be unique either, as the two '1'
    // entries of the battery warning show.
    const std::vector<Case> cases{
        {"message type", 3, 29, 0xFF, '1', {255, '0', '3', 0x130}},
        {"message type on page 0", 0, 18, 0xFF, '1', {255, '0', '3', 0x130}},
        {"sub LCD without port function 1", 2, 1, 0xFF, '1', {255, '1'}},
        {"sub LCD with port function 1", 2, 1, '1', '1', {255, '1', '4'}},
        {"battery indicator while a warning is set", 4, 2, 0xFF, '1', {255, '0', '1', '2'}},
        {"battery indicator without warning", 4, 2, 0xFF, '0', {255, '1'}},
        {"PTT ID type", 1, 1, 0xFF, '1', {'0'}},
        {"backlight timer as numbers", 2, 10, 0xFF, '1', {255, 10, 15, 30, 60}},
        {"battery warning entries", 4, 3, 0xFF, '1', {'0', '1', '1'}},
    };
    for (const Case& test : cases) {
        // Both bytes are written for every case, so no case depends on the one before it.
        Features()[feature_block::kFirstPortFunction] = test.comFunction;
        Features()[feature_block::kBatteryWarning] = test.batteryWarning;
        EXPECT_EQ(Values(test.page, test.item), test.values) << test.name;
    }
    std::vector<int> texts;
    std::vector<int> values;
    // -1 and 0 are different answers, so code that only asks whether there are choices has to test
    // for more than 0, as the next test does.
    EXPECT_EQ(Rules::GetItemChoices(0, Rules::kEmergencyMicSenseRow, texts, values), -1);
    EXPECT_EQ(Rules::GetItemChoices(5, 0, texts, values), -1);
    EXPECT_EQ(Rules::GetItemChoices(2, 0, texts, values), 0) << "a spin item has no list";
    EXPECT_EQ(Rules::GetItemChoices(0, 0, texts, values), 14) << "page-0 mic sense";
}

TEST_F(FeatureViewItemsTest, AnItemHasChoicesExactlyWhenItsListIsNotEmpty) {
    // Page 0 is left out: all its rows but one are aliases of items on the pages walked here.
    for (int page = 1; page < Rules::kPageCount; ++page) {
        const auto rows = Rules::kPages[static_cast<std::size_t>(page)].rows;
        for (int item = 0; item < static_cast<int>(rows.size()); ++item) {
            std::vector<int> texts;
            std::vector<int> values;
            EXPECT_EQ(Rules::HasItemChoices(page, item),
                      Rules::GetItemChoices(page, item, texts, values) > 0)
                << page << "," << item;
        }
    }
}

TEST_F(FeatureViewItemsTest, PageZeroRowsMapToTheirLogicalItemsAndBack) {
    ASSERT_EQ(Rules::kCompactRows.size(), 20u);
    for (int row = 0; row < static_cast<int>(Rules::kCompactRows.size()); ++row) {
        int page = 0;
        int item = row;
        // Both arguments are changed in place, so row keeps the starting point for the comparison
        // after the way back. The one row without a logical item must leave them untouched.
        const bool mapped = Rules::ToLogicalItem(page, item);
        if (row == Rules::kEmergencyMicSenseRow) {
            EXPECT_FALSE(mapped);
            EXPECT_EQ(page, 0);
            EXPECT_EQ(item, row);
            continue;
        }
        ASSERT_TRUE(mapped) << row;
        EXPECT_NE(page, 0) << row;
        // The alias shows the logical item's label.
        SettingItemDesc logical;
        Rules::GetItemDesc(logical, page, item);
        EXPECT_EQ(logical.textNumber, Rules::kCompactRows[static_cast<std::size_t>(row)].textNumber)
            << row;
        EXPECT_TRUE(Rules::ToShownItem(page, item)) << row;
        EXPECT_EQ(page, 0);
        EXPECT_EQ(item, row);
    }
    // This item fails in both directions: it has no alias on page 0, and it is not itself on page
    // 0, so there is nothing to resolve.
    int page = 2;
    int item = 0;
    EXPECT_FALSE(Rules::ToShownItem(page, item)) << "an item without an alias stays";
    EXPECT_EQ(page, 2);
    EXPECT_FALSE(Rules::ToLogicalItem(page, item));
}

TEST_F(FeatureViewItemsTest, TheRadioPasswordRowIsMarkedAsAPassword) {
    SettingItemDesc desc;
    Rules::GetItemDesc(desc, 2, 11);
    EXPECT_TRUE(desc.isPassword);
    // The count over all pages shows that no second row carries the mark.
    int passwords = 0;
    for (const SettingPageDesc& page : Rules::kPages) {
        for (const SettingItemDesc& row : page.rows) {
            passwords += row.isPassword ? 1 : 0;
        }
    }
    EXPECT_EQ(passwords, 1);
}

}  // namespace
