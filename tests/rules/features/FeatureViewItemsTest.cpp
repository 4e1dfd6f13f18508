/*
 * Covers the feature settings shown as pages of items: the choices an item offers, how typed or
 * chosen input is stored, and how stored bytes turn back into text. An item is addressed by page
 * and row, where page 0 is a compact page whose rows stand for items of the other pages. The tests
 * set bytes of the shared FeatureBlock, go through CFeatureViewRules and compare the bytes or
 * texts that result. Several items depend on each other, so some tests store one item and then
 * look at another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <span>
#include <vector>

#include "core/Language.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "support/TestObjects.h"
#include "model/Memory.h"
#include "model/RadioModel.h"

namespace {

using Rules = CFeatureViewRules;

class FeatureViewItemsTest : public testing::Test {
protected:
    // The COM ports are cleared after the defaults are loaded, as InitDefaults would otherwise
    // have the last word on them.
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
    // Meant for items that have a list. An item that does not exist returns -1, which would fail
    // the count check here, so those cases call GetItemChoices directly.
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
    // The value 0x130 has the same low byte as '0' (0x30) and is a separate choice only through
    // the bit above it. The battery warning list holds '1' twice, so its value alone does not say
    // which entry is meant.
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
    // Both bytes are written for each case, because one left over from the case before could
    // change the list.
    for (const Case& test : cases) {
        Features()[feature_block::kFirstPortFunction] = test.comFunction;
        Features()[feature_block::kBatteryWarning] = test.batteryWarning;
        EXPECT_EQ(Values(test.page, test.item), test.values) << test.name;
    }
    std::vector<int> texts;
    std::vector<int> values;
    // The return value separates two kinds of empty: -1 when there is no such item, 0 when the
    // item exists but is not chosen from a list.
    EXPECT_EQ(Rules::GetItemChoices(0, Rules::kEmergencyMicSenseRow, texts, values), -1);
    EXPECT_EQ(Rules::GetItemChoices(5, 0, texts, values), -1);
    EXPECT_EQ(Rules::GetItemChoices(2, 0, texts, values), 0) << "a spin item has no list";
    EXPECT_EQ(Rules::GetItemChoices(0, 0, texts, values), 14) << "page-0 mic sense";
}

TEST_F(FeatureViewItemsTest, AnItemHasChoicesExactlyWhenItsListIsNotEmpty) {
    // Starts at page 1, since the rows of page 0 are aliases and are covered by the mapping test.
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
        // Page and item are changed in place on success. On failure both keep their values, which
        // the branch below relies on.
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
        // Mapping back has to end on the row the loop started from, so no two compact rows may
        // share one logical item.
        EXPECT_TRUE(Rules::ToShownItem(page, item)) << row;
        EXPECT_EQ(page, 0);
        EXPECT_EQ(item, row);
    }
    int page = 2;
    int item = 0;
    EXPECT_FALSE(Rules::ToShownItem(page, item)) << "an item without an alias stays";
    EXPECT_EQ(page, 2);
    // Only page 0 rows are aliases; an item of page 2 is already logical and has nothing to map
    // to.
    EXPECT_FALSE(Rules::ToLogicalItem(page, item));
}

TEST_F(FeatureViewItemsTest, TheRadioPasswordRowIsMarkedAsAPassword) {
    SettingItemDesc desc;
    Rules::GetItemDesc(desc, 2, 11);
    EXPECT_TRUE(desc.isPassword);
    int passwords = 0;
    for (const SettingPageDesc& page : Rules::kPages) {
        for (const SettingItemDesc& row : page.rows) {
            passwords += row.isPassword ? 1 : 0;
        }
    }
    // Exactly one row carries the mark, so a second password row would have to be added here
    // knowingly.
    EXPECT_EQ(passwords, 1);
}

}  // namespace

namespace {

namespace fb = feature_block;

// The text starts empty, so an item that writes nothing reads as "".
std::string TextOf(int page, int item) {
    std::string text;
    Rules::GetItemText(page, item, text);
    return text;
}

TEST_F(FeatureViewItemsTest, TypedTextsAreStoredByTheItemsRules) {
    // Has to come before the table, which already calls Text() for the horn logic case.
    test_objects::LoadShippedLanguage();
    struct Case {
        const char* name;
        int page;
        int item;
        std::string typed;
        std::size_t offset;
        int stored;  // a byte, or a word when wide
        bool wide;
    };
    // Input out of range is cut to the nearest limit rather than refused: zone name length "9"
    // becomes 7 and is stored as 14, and offset "-9" becomes -5, the byte 0xFB. TOT goes down to a
    // step of 15, so "100" gives 90. An entry of 0 means off for some items and is a real value
    // for others, such as the tone volume.
    const std::vector<Case> cases{
        {"zone name length is twice the typed", 2, 0, "5", fb::kZoneNameLength, 10, false},
        {"zone name length over 7", 2, 0, "9", fb::kZoneNameLength, 14, false},
        {"zone name length 0 is off", 2, 0, "0", fb::kZoneNameLength, 0xFF, false},
        {"horn logic 0 is off", 2, 24, "0", fb::kHornAlertLogicSignal, 0xFF, false},
        {"horn logic over 30", 2, 24, "31", fb::kHornAlertLogicSignal, 30, false},
        {"horn logic far over 30", 2, 24, "99", fb::kHornAlertLogicSignal, 30, false},
        {"horn logic pulse text", 2, 24, Text(10041527), fb::kHornAlertLogicSignal, 0, false},
        {"minutes round down", 2, 31, "45", fb::kTimedPowerOff, 1 * 6 + 4, false},
        {"hours cut at 8 h 00", 2, 30, "8", fb::kTimedPowerOff, 48, false},
        {"tone volume 0", 0, 6, "0", fb::kFirstToneVolume + 1, 0, false},
        {"tone volume over 31", 0, 6, "40", fb::kFirstToneVolume + 1, 31, false},
        {"offset below -5", 0, 5, "-9", fb::kToneVolumeOffset, 0xFB, false},
        {"TOT steps of 15", 2, 36, "100", fb::kTotWord, 90, true},
        {"mode reset 0 is off", 2, 9, "0", fb::kModeResetTimerWord, 0xFFFF, true},
        {"six password digits at most", 2, 11, "1234567", fb::kRadioPasswordLength, 6, false},
        {"the text stops at 12 bytes", 3, 30, "ABCDEFGHIJKLMN", fb::kPowerOnText + 12, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Timed power off is one byte counting steps of ten minutes, and the hours and minutes
        // items each change their part of it. From 1 h 00, typing 45 minutes gives 1 * 6 + 4 = 10.
        Features()[fb::kTimedPowerOff] = 1 * 6 + 0;  // 1 h 00
        EXPECT_EQ(Rules::CommitEditItem(test.page, test.item, test.typed), 1);
        // Words are stored low byte first. The shift binds tighter than the OR, so two bytes of
        // 0xFF give 0xFFFF.
        const int stored = test.wide ? Features()[test.offset] | Features()[test.offset + 1] << 8
                                     : Features()[test.offset];
        EXPECT_EQ(stored, test.stored);
    }
    // 8 h 50 min is cut to 8 h 00.
    Rules::CommitEditItem(2, 31, "50");
    // The byte is 11 here (1 h 50). Eight hours would make it 53, which is over the limit of 48.
    Rules::CommitEditItem(2, 30, "8");
    EXPECT_EQ(Features()[fb::kTimedPowerOff], 48);
}

TEST_F(FeatureViewItemsTest, TotAtItsMaximumFixesTheRekeyTime) {
    Rules::CommitEditItem(2, 36, "150");
    Rules::CommitEditItem(2, 38, "20");
    // Confirms that the rekey time is open at 150, so it must be the 300 that closes it.
    ASSERT_TRUE(Rules::IsItemEnabled(2, 38));
    Rules::CommitEditItem(2, 36, "300");
    EXPECT_EQ(Features()[fb::kTotRekeyWord], 60);
    EXPECT_FALSE(Rules::IsItemEnabled(2, 38));
    // One step down is 15, from 300 to 285, and that is enough to open the rekey time again.
    Rules::StepItem(2, 36, -1);
    EXPECT_EQ(Features()[fb::kTotWord] | Features()[fb::kTotWord + 1] << 8, 285);
    EXPECT_TRUE(Rules::IsItemEnabled(2, 38));
}

TEST_F(FeatureViewItemsTest, ShownTextsOfStoredValues) {
    Features()[fb::kZoneNameLength] = 10;
    EXPECT_EQ(TextOf(2, 0), "5") << "the stored length is twice the shown one";
    // 0xFF is not blank for this item; it shows as "5".
    Features()[fb::kBacklightTimer] = 0xFF;
    EXPECT_EQ(TextOf(2, 10), "5");
    Features()[fb::kMicSense] = 0x20;
    EXPECT_EQ(TextOf(0, 0), "") << "a value outside the list shows nothing";
    Features()[fb::kToneVolumeOffset] = 3;
    EXPECT_EQ(TextOf(0, 5), "+3");
    // 15 steps of ten minutes are 2 * 6 + 3, shown as 2 hours and 30 minutes.
    Features()[fb::kTimedPowerOff] = 15;
    EXPECT_EQ(TextOf(2, 30), "2");
    EXPECT_EQ(TextOf(2, 31), "30");
}

TEST_F(FeatureViewItemsTest, BatteryWarningZeroMovesTheIndicator) {
    test_objects::LoadShippedLanguage();
    // '2' is offered only while a battery warning is set. Choosing entry 0 turns the warning off,
    // so the indicator must fall back to '1'.
    Features()[fb::kBatteryIndicator] = '2';
    ASSERT_TRUE(Rules::CommitChoiceItem(4, 3, 0));
    EXPECT_EQ(Features()[fb::kBatteryWarning], '0');
    EXPECT_EQ(Features()[fb::kBatteryIndicator], '1');
    // The third entry stores '1' too, told apart by word 108 bit 12.
    ASSERT_TRUE(Rules::CommitChoiceItem(4, 3, 2));
    EXPECT_EQ(Features()[fb::kBatteryWarning], '1');
    // Bit 12 of the word is bit 4 of its high byte, hence the + 1 and the shift by 8.
    EXPECT_EQ(Features()[fb::kWord108 + 1] & (fb::kBatteryWarningListBit >> 8), 0);
    EXPECT_EQ(TextOf(4, 3), Text(10041547));
}

TEST_F(FeatureViewItemsTest, AReportTellsOnlyWhetherTheRadioPasswordIsSet) {
    test_objects::LoadShippedLanguage();
    Rules::CommitEditItem(2, 11, "4321");
    EXPECT_EQ(TextOf(2, 11), "4321") << "the edit gets the digits";
    std::string printed;
    // The printed text is one of two fixed texts, so the digits do not reach a report.
    Rules::GetItemPrintText(2, 11, printed);
    EXPECT_EQ(printed, Text(10029011));
    // An empty entry removes the password.
    Rules::CommitEditItem(2, 11, "");
    Rules::GetItemPrintText(2, 11, printed);
    EXPECT_EQ(printed, Text(10029012));
}

TEST_F(FeatureViewItemsTest, DataInitialAndOffHookDecodeBits) {
    // The bit works inverted: clear means on. The complement is an int, so it is cast back to a
    // byte before the AND.
    Features()[fb::kWord142 + 1] &= static_cast<std::uint8_t>(~(fb::kDataInitialBit >> 8));
    EXPECT_TRUE(Rules::IsDataInitialOn());
    Features()[fb::kWord142 + 1] |= static_cast<std::uint8_t>(fb::kDataInitialBit >> 8);
    EXPECT_FALSE(Rules::IsDataInitialOn());
    // Inverted as well: passing 1 clears the stored bit and passing 0 sets it.
    Rules::SetFlag108Bit0(1);
    EXPECT_EQ(Features()[fb::kWord108] & fb::kOffHookDecodeBit, 0);
    Rules::SetFlag108Bit0(0);
    EXPECT_NE(Features()[fb::kWord108] & fb::kOffHookDecodeBit, 0);
}

}  // namespace
