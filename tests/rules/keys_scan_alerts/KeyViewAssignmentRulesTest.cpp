/*
 * Tests how CKeyViewRules assigns functions to programmable keys and takes them away again,
 * together with the key menu and the list references that keys use. Each test starts from a new
 * data set, calls a rule and then checks the raw slot, menu or common bytes. A slot keeps its
 * press function in byte 0, or in byte 3 once byte 2 holds a hold function, so changing the hold
 * also moves the press. Removing a function affects both the slots and the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <string>
#include <vector>

#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "support/TestObjects.h"

namespace {

using Rules = CKeyViewRules;

class KeyAssignmentRulesTest : public ::testing::Test {
protected:
    // The language is loaded because some results are compared with shipped texts.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
    }
    static std::span<std::uint8_t> Keys() { return CMemory::Instance().Sections().KeyBlock; }
    // Slots are 8 bytes each and start at byte 16, so byte 2 of slot 2 is byte 34 of the block.
    static std::uint8_t& Slot(int slot, int byte) {
        return Keys()[16 + 8 * std::size_t(slot) + std::size_t(byte)];
    }
    // Milliseconds, low byte first.
    static int HoldTime(int slot) { return Slot(slot, 4) | (Slot(slot, 5) << 8); }
};

TEST_F(KeyAssignmentRulesTest, TypedHoldTimesAreClampedAndCutToATenth) {
    // The limits are 0.1 and 5 seconds. Digits beyond a tenth are dropped, not rounded: 1.27
    // becomes 1200, not 1300.
    for (const auto& [typed, stored] :
         std::vector<std::pair<std::string, int>>{{"7", 5000}, {"0.05", 100}, {"1.27", 1200},
                                                  {"2.5", 2500}}) {
        EXPECT_TRUE(Rules::CommitKeyCell(0, typed));
        EXPECT_EQ(HoldTime(0), stored) << typed;
    }
    std::string text;
    Rules::GetKeySlotText(&text, 0, Rules::kHoldTimeColumn);
    EXPECT_EQ(text, "2.5");
}

TEST_F(KeyAssignmentRulesTest, ThePressPickerOffersTheModelsFunctionsInTableOrder) {
    CMemory::Instance().Sections().CommonArea[0x449] |= 1u << 5;  // Auto Backlight off
    std::vector<std::string> texts;
    std::vector<int> codes;
    Rules::GetOfferedFunctions(0, Rules::kPressColumn, texts, codes);
    // The order is part of the check and is not numeric: 148 comes before 8, and 80 after 154.
    EXPECT_EQ(codes, (std::vector{255, 148, 8, 16, 19, 26, 41, 43, 44, 48, 49, 51, 53,
                                  54,  55,  56, 57, 65, 67, 68, 69, 145, 154, 80, 150}));
    // Reuses the filled vectors, so the call must replace their contents; a leftover 41 from the
    // press list would fail the check.
    Rules::GetOfferedFunctions(0, Rules::kSecondColumn, texts, codes);
    EXPECT_TRUE(std::ranges::none_of(codes, [](int code) {
        return code == 41 || code == 51 || code == 57 || code == 69;
    }));
}

TEST_F(KeyAssignmentRulesTest, UnassigningAFunctionTakesItFromEveryKeyAndTheMenu) {
    ASSERT_TRUE(Rules::CommitKeyCell(2, Rules::kPressColumn, 67));  // 67 with its hold 65
    // Key 1 holds 65 on its own, without 67, so removing 67 must leave it alone until 65 itself is
    // removed.
    ASSERT_TRUE(Rules::CommitKeyCell(1, Rules::kHoldColumn, 65));
    Rules::UnassignFunction(67);
    EXPECT_EQ(Slot(2, 0), 0xFF);
    EXPECT_EQ(Slot(2, 2), 0xFF) << "the companion hold goes with its press function";
    EXPECT_EQ(Slot(2, 3), 0xFF);
    EXPECT_EQ(HoldTime(2), 1000);
    Rules::UnassignFunction(65);
    EXPECT_EQ(Slot(1, 2), 0xFF);
    EXPECT_EQ(Slot(1, 0), 16) << "the press function moves to byte 0";

    // The menu closes the gap: the remaining codes 153 and 150 stand side by side, followed by
    // 0xFF, and the count in byte 0 is 2.
    Rules::UnassignFunction(69);
    const auto menu = CMemory::Instance().Sections().KeyMenuBlock;
    EXPECT_EQ(menu[0], 2);
    EXPECT_EQ(menu[128], 153);
    EXPECT_EQ(menu[129], 150);
    EXPECT_EQ(menu[130], 0xFF);
}

TEST_F(KeyAssignmentRulesTest, MenuFunctionsOfThisModel) {
    std::vector<int> allowed;
    // Tries each possible byte value. The result is not the press list: 94, 153, 157 and 164 are
    // allowed only in the menu, for instance.
    for (int code = 0; code < 256; ++code) {
        if (Rules::IsMenuFunction(code)) {
            allowed.push_back(code);
        }
    }
    EXPECT_EQ(allowed, (std::vector{43, 44, 48, 49, 53, 54, 56, 65, 67, 68, 69, 80, 94, 145, 148,
                                    150, 153, 157, 164}));
}

TEST_F(KeyAssignmentRulesTest, ListKeyTextsLeaveTheImageAsItIs) {
    auto common = CMemory::Instance().Sections().CommonArea;
    // Entry 1 names status record 200, which the list does not hold.
    common[0x420] = '3';
    common[0x422] = 200;
    common[0x423] = 0;
    // Copied after the bad entry is in place, so the comparison shows that reading its text
    // repairs nothing. Only ClearInvalidListRefs writes 0xFF over the record number.
    const std::vector<std::uint8_t> before(common.begin(), common.end());
    std::string text;
    EXPECT_EQ(Rules::GetListRefText(text, 0, 1), '3');
    EXPECT_EQ(text, Text(10029001)) << "an entry the clean-up would reset shows as none";
    EXPECT_TRUE(std::ranges::equal(before, common));
    Rules::ClearInvalidListRefs();
    EXPECT_EQ(common[0x422], 0xFF);
    EXPECT_EQ(common[0x423], 0xFF);
}

TEST_F(KeyAssignmentRulesTest, LookupsOutsideTheirRangeAnswerNothing) {
    std::string text = "x";
    EXPECT_FALSE(Rules::GetCategoryName(text, 8));
    EXPECT_FALSE(Rules::GetCategoryName(text, -1));
    EXPECT_FALSE(Rules::GetMenuFunctionText(text, 3));
    EXPECT_TRUE(Rules::GetMenuFunctionText(text, 2));
    // A category before the first starts at 0, and one past the last starts behind all 3 codes,
    // which is why index 2 has a menu text and index 3 has none.
    EXPECT_EQ(Rules::GetMenuCodeStart(-1), 0);
    EXPECT_EQ(Rules::GetMenuCodeStart(9), 3);
    EXPECT_EQ(Rules::GetKeySlotText(&text, 29, 0), 0);
    // "Nothing" differs by method: this one answers 0xFF, others 0 or false.
    EXPECT_EQ(Rules::GetKeyChannelText(text, 5, 1), 0xFF);
    EXPECT_EQ(Rules::GetListRefText(text, 6, 1), 0);
    EXPECT_EQ(Rules::GetGridSlot(2, 5), 0);
    EXPECT_FALSE(Rules::GetGridRowTitle(text, 1, 0, 3));
    EXPECT_FALSE(Rules::CommitKeyCell(29, Rules::kPressColumn, 16));
    EXPECT_FALSE(Rules::IsChannelKeyAssigned(0, 1));
    int keypadRows = 0;
    // Returns whether the count changed: 0 becomes 12 at first, and the second call finds 12
    // already there.
    EXPECT_TRUE(Rules::UpdateKeypadRowCount(keypadRows));
    EXPECT_EQ(keypadRows, 12);
    EXPECT_FALSE(Rules::UpdateKeypadRowCount(keypadRows));
}

}  // namespace
