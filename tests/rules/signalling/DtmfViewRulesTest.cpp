/*
 * Runs the DTMF settings' rules on a new data set: values are typed, ticked, chosen or spun, or
 * planted directly in the block, and the stored values are compared with the shown texts. The
 * getters return a number and fill a text separately, and the two can differ, so several tests
 * look at both. Descriptors and lists are passed in already filled, which exposes a write that
 * should not happen or a clearing that was left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Language.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/signalling/DtmfMemCopy.h"
#include "rules/signalling/DtmfViewRules.h"
#include "support/TestObjects.h"

namespace {

using R = CDtmfViewRules;

std::string TextOf(int number) {
    return CLanguage::Instance().GetText(number);
}

// The rules on a new data set, with the shipped texts.
class DtmfViewRulesTest : public testing::Test {
protected:
    // The size is asserted because the tests index the block by the rules' own offsets. A fatal
    // failure here keeps the test body from running.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CMemory::Instance().InitDefaults(true);
        ASSERT_EQ(R::Block().size(), R::kBlockSize);
    }
    static int Word(std::size_t offset) { return byteorder::ReadLe16(R::Block(), offset); }
    static void SetWord(std::size_t offset, int value) {
        byteorder::WriteLe16(R::Block(), offset, static_cast<std::uint16_t>(value));
    }
    // The starting text tells a row that empties its text from one that does not touch it.
    static std::string Page0Text(int row) {
        std::string text = "unchanged";
        R::GetPage0ItemText(text, row);
        return text;
    }
    static std::string Page1Text(int row) {
        std::string text = "unchanged";
        R::GetPage1ItemText(text, row);
        return text;
    }
    static std::string CodeText(int codeRow, int column) {
        std::string text = "unchanged";
        R::GetCodeGridText(text, codeRow, column);
        return text;
    }
};

// The hold time cannot be typed on the served model (its row is disabled), so its store and spin
// rules are driven here.
TEST_F(DtmfViewRulesTest, HoldTimeIsStoredInMillisecondsAndShownInSeconds) {
    // Seconds are stored in steps of 500 ms from 500 to 2000: 0.7 is 700 and is cut to 500, 0.2 is
    // raised to 500 and 3 is lowered to 2000. Zero, an empty text and the off text itself give
    // 0xFFFF.
    const std::string off = TextOf(R::kOffText);
    struct Case {
        std::string typed;
        int stored;
        std::string shown;
    };
    const Case cases[] = {
        {"0.7", 500, "0.5"}, {"3", 2000, "2.0"}, {"1.5", 1500, "1.5"}, {"0", 0xFFFF, off},
        {"", 0xFFFF, off},   {off, 0xFFFF, off}, {"0.2", 500, "0.5"},
    };
    for (const Case& test : cases) {
        R::StoreItemText(R::kDialPage, R::kHoldTimeItem, test.typed);
        EXPECT_EQ(Word(R::kHoldTimeWord), test.stored) << test.typed;
        EXPECT_EQ(Page0Text(R::kHoldTimeItem), test.shown) << test.typed;
    }
    SetWord(R::kHoldTimeWord, 1500);
    // Off lies between the two ends of the range. Upwards 1500 goes to 2000, off, 500 and 1000;
    // downwards 500 goes to off and then 2000.
    for (const int expected : {2000, 0xFFFF, 500, 1000}) {
        R::SpinItem(R::kDialPage, R::kHoldTimeItem, +1);
        EXPECT_EQ(Word(R::kHoldTimeWord), expected);
    }
    SetWord(R::kHoldTimeWord, 500);
    for (const int expected : {0xFFFF, 2000}) {
        R::SpinItem(R::kDialPage, R::kHoldTimeItem, -1);
        EXPECT_EQ(Word(R::kHoldTimeWord), expected);
    }
}

TEST_F(DtmfViewRulesTest, StoredValuesOutsideTheirRangesShowEmpty) {
    // Planted directly, since a store could clamp such values: a hold time of 2500 lies above its
    // limit of 2000. The getters must empty the text and not show the nearest valid value in its
    // place.
    R::Block()[R::kSpeedByte] = 'x';
    SetWord(R::kFirstDelayWord, 1001);
    SetWord(R::kFirstDigitTimeWord, 7);
    SetWord(R::kHoldTimeWord, 2500);
    R::Block()[R::kDKeyByte] = 17;
    R::Block()[R::kStunCountByte] = 11;
    R::Block()[R::kStunResponseByte] = 'x';
    SetWord(R::kAutoResetWord, 301);
    for (const int row : {R::kSpeedItem, R::kFirstDelayItem, R::kFirstDigitTimeItem,
                          R::kHoldTimeItem, R::kDKeyItem}) {
        EXPECT_EQ(Page0Text(row), "") << row;
    }
    for (const int row : {R::kStunCodeItem, R::kStunResponseItem, R::kAutoResetItem}) {
        EXPECT_EQ(Page1Text(row), "") << row;
    }
    std::string text = "kept";
    EXPECT_EQ(R::GetPage0ItemText(text, R::kDKeyItem), 17) << "the value is the stored number";
    // The group row does not write the text. It is empty here only because the D key call before
    // it cleared "kept".
    EXPECT_EQ(R::GetPage1ItemText(text, R::kStunGroupItem), 0);
    EXPECT_EQ(text, "") << "a row without a value leaves the text as it is";

    // A view of the first code row inside the block, so these writes reach the data that CodeText
    // reads. The choice byte takes 0 or 255, which makes 5 invalid.
    const auto row = R::CodeRow(0);
    row[R::kCodeCountByte] = 0;
    row[R::kCodeChoiceByte] = 5;
    row[R::kCodeNumberByte] = 9;
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(CodeText(0, column), "") << column;
    }
    EXPECT_EQ(CodeText(2, 0), "") << "there are two code rows";
}

TEST_F(DtmfViewRulesTest, CheckBoxesAndChoicesHaveTheirTexts) {
    // For the LED boxes a clear bit means ticked. 0xFFFF without bit 1 is 0xFFFD, so the call LED
    // reads 1, while the other LED, whose bit is still set, reads 0.
    SetWord(R::kFlags2Word, 0xFFFF & ~(1 << 1));  // the selective call alert LED ticked
    std::string text;
    EXPECT_EQ(R::GetPage1ItemText(text, R::kCallLedItem), 1);
    EXPECT_EQ(text, TextOf(10029009));
    EXPECT_EQ(R::GetPage1ItemText(text, R::kLedItem), 0);
    EXPECT_EQ(text, TextOf(10029014));
    R::StoreCheck(R::kCodePage, R::kLedItem, true);
    EXPECT_EQ(R::GetPage1ItemText(text, R::kLedItem), 1);
    EXPECT_EQ(text, TextOf(10029013));

    struct Case {
        int page;
        int row;
        std::vector<int> shown;
        std::vector<int> stored;
    };
    const Case cases[] = {
        {R::kDialPage, R::kSpeedItem, {6, 8, 10, 15}, {'0', '1', '2', '3'}},
        {R::kDialPage, R::kStarHashTimeItem, {0, 100, 500, 1000}, {0, 100, 500, 1000}},
        {R::kCodePage, R::kCodeGridItem, {10029011, 10029012}, {0, 255}},
        {R::kCodePage, R::kStunResponseItem, {10092013, 10092014}, {'0', '1'}},
        {R::kCodePage, R::kStunCodeItem, {}, {}},
    };
    for (const Case& test : cases) {
        // Filled with 99 so that a leftover entry would show: the lists must be replaced, and
        // emptied for a row without choices.
        std::vector<int> shown{99};
        std::vector<int> stored{99};
        EXPECT_EQ(R::GetChoices(test.page, test.row, shown, stored),
                  static_cast<int>(test.shown.size()));
        EXPECT_EQ(shown, test.shown);
        EXPECT_EQ(stored, test.stored);
    }
    // The last argument is the code row. Value 0 goes to row 1, and row 0 must keep the other
    // choice.
    R::StoreChoice(R::kCodePage, R::kCodeGridItem, 0, 1);
    EXPECT_EQ(CodeText(1, 1), TextOf(10029011));
    EXPECT_EQ(CodeText(0, 1), TextOf(10029012));
}

TEST_F(DtmfViewRulesTest, ItemRowsAndGridColumnsForPrinting) {
    for (int page = 0; page < R::kPageCount; ++page) {
        for (int row = 0; row < static_cast<int>(R::PageRows(page).size()); ++row) {
            EXPECT_EQ(R::GetItemShowCmd(page, row), R::kShown) << page << " " << row;
        }
    }
    SettingItemDesc desc{};
    EXPECT_EQ(R::GetItemDesc(&desc, R::kCodePage, R::kAutoResetItem), &desc);
    EXPECT_EQ(desc.inputId, 1113);
    EXPECT_EQ(desc.extraId, 1114);
    EXPECT_EQ(desc.textNumber, 10092007);
    EXPECT_EQ(desc.kind, ItemKind::EditWithSpin);
    // The same descriptor is passed again without being cleared, so a write for either of these
    // rows would show. A caller that reuses a descriptor cannot tell from it that the row does not
    // exist.
    R::GetItemDesc(&desc, R::kMemoryPage, 0);
    R::GetItemDesc(&desc, R::kDialPage, 9);
    EXPECT_EQ(desc.inputId, 1113) << "no row there: left as it was";

    GridColumnDesc column{};
    R::GetColumnDesc(&column, R::kCodeGrid, 0, 3);
    EXPECT_EQ(column.textNumber, 10092003);
    EXPECT_EQ(column.width, 110);
    // The descriptor still holds the code grid's column from above, and neither this call nor the
    // next may alter it.
    R::GetColumnDesc(&column, R::kCodeGrid, 1, 1);
    R::GetColumnDesc(&column, R::kMemoryGrid, 0, 3);
    EXPECT_EQ(column.textNumber, 10092003) << "print flag 1 and column 3 leave it";
    R::GetColumnDesc(&column, R::kMemoryGrid, 1, 1);
    EXPECT_EQ(column.textNumber, 10093001);
    EXPECT_EQ(column.width, 155);
    EXPECT_EQ(column.fontKind, 3);
}

TEST_F(DtmfViewRulesTest, TheMemoryCopyBufferNeverHoldsRows) {
    CDtmfMemCopy& buffer = CDtmfMemCopy::Instance();
    EXPECT_EQ(buffer.Copy(1, 3), 0);
    EXPECT_FALSE(buffer.HasData());
    const auto& main = CMemory::Instance().Edit().main;
    // A copy of the bytes, because main refers to the live data and comparing that with itself
    // would prove nothing.
    const std::vector<std::uint8_t> before(main.begin(), main.end());
    // Copy took no rows, so this paste must leave the data as it is, and so must the delete and
    // the clear after it.
    buffer.Paste(1, 1);
    EXPECT_EQ(buffer.Delete(1, 32), 0);
    buffer.Clear();
    EXPECT_FALSE(buffer.HasData());
    EXPECT_TRUE(std::ranges::equal(main, before));
}

}  // namespace
