/*
 * Checks which tuning items a radio type presents, how stored bytes become printed values and how
 * the value labels are put together. Without arguments CTuningItem works on the current model; the
 * read test instead hands it two byte arrays, so that each expected value can be traced to an
 * offset. The radio type is held in a singleton, and switching it with StandInRadioType changes
 * the set of items that PresentItems collects.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/Language.h"
#include "model/RadioModel.h"
#include "print/TuningItem.h"
#include "support/TestObjects.h"

namespace {

class TuningItemTest : public ::testing::Test {
protected:
    void SetUp() override { test_objects::LoadShippedLanguage(); }

    static std::vector<int> PresentItems() {
        // A new object on each call, so a radio type switched beforehand is taken into account.
        const CTuningItem tuning;
        std::vector<int> items;
        for (int item = 0; item < CTuningItem::kItemCount; ++item) {
            if (tuning.IsItemPresent(item) != 0) {
                items.push_back(item);
            }
        }
        return items;
    }
};

TEST_F(TuningItemTest, PresentItemsOfThisModelEachPrintOneValueOfOne) {
    EXPECT_EQ(PresentItems(),
              (std::vector<int>{0, 4, 5, 6, 10, 11, 13, 15, 45, 49, 53, 57, 61, 62}));
    const CTuningItem tuning;
    for (const int item : PresentItems()) {
        SCOPED_TRACE(item);
        EXPECT_EQ(tuning.GetValueCount(item), 1);
        EXPECT_EQ(tuning.GetValue(item, 0, tuning.GetValueFormat(item)), 1);
    }
    // Items 16 and 31 have no row, which FindRow reports as -1.
    EXPECT_EQ(tuning.FindRow(16), -1);
    EXPECT_EQ(tuning.FindRow(31), -1);
    EXPECT_EQ(tuning.GetValueFormat(37), 4);
    EXPECT_EQ(tuning.GetValueFormat(38), 0);
}

TEST_F(TuningItemTest, MobileRadioPresentsItsOwnItems) {
    // Compared with the default model, items 7, 8, 9 and 12 appear while 13 and 62 disappear.
    CRadioModel::Instance().StandInRadioType(2);
    EXPECT_EQ(PresentItems(),
              (std::vector<int>{0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 45, 49, 53, 57, 61}));
    // Item 7 prints its stored value centred on 62; with nothing stored it prints -62.
    EXPECT_EQ(CTuningItem().GetValue(7, 0, 4), -62);
}

TEST_F(TuningItemTest, CentredValuesAndTheReadMapOfStoredValues) {
    struct Case {
        int stored;
        int printed;
    };
    // The samples fit a subtraction of 62 up to 62 and of 61 from 63 on, so 63 prints 2 and the
    // result 1 is skipped.
    for (const Case& c : {Case{0, -62}, Case{62, 0}, Case{63, 2}, Case{122, 61}, Case{123, 62}}) {
        EXPECT_EQ(CTuningItem::MapCentredValue(c.stored), c.printed) << c.stored;
    }
    // Everything starts at zero and the bytes set below differ from each other, so a read at a
    // wrong offset shows up as 0 or as another item's value.
    std::array<std::uint8_t, CTuningItem::kValueAreaSize> values{};
    std::array<std::uint8_t, CTuningItem::kBaseValueAreaSize> base{};
    values[30] = 0x34;
    values[31] = 0x12;
    values[263 + 2] = 9;
    base[142] = 7;
    values[78 + 2 * (3 + 4 * 2)] = 0x21;
    base[84 + 2 * 1] = 5;
    values[2 * 3] = 0x44;
    base[69] = 0x55;
    values[273] = 200;
    const CTuningItem tuning(values, base);
    // Bytes 30 and 31 hold 0x34 and 0x12 and are read as one little-endian word. Item 1 reaches
    // the same word in the next check.
    EXPECT_EQ(tuning.ReadTuningValue(0, 3, 1), 0x1234);
    EXPECT_EQ(tuning.ReadTuningValue(1, 0, 0), 0x1234);
    EXPECT_EQ(tuning.ReadTuningValue(59, 2, 0), 9);
    EXPECT_EQ(tuning.ReadTuningValue(121, 0, 0), 7);
    // The offset is 78 + 2 * (3 + 4 * 2) = 100: two-byte entries in groups of four, with the
    // second argument choosing the entry and the third the group.
    EXPECT_EQ(tuning.ReadTuningValue(79, 3, 2), 0x21);
    EXPECT_EQ(tuning.ReadTuningValue(78, 0, 1), 5);
    // For item 66 the second argument also chooses the area: 3 reads byte 6 of values, while 0
    // reads byte 69 of base.
    EXPECT_EQ(tuning.ReadTuningValue(66, 3, 0), 0x44);
    EXPECT_EQ(tuning.ReadTuningValue(66, 0, 0), 0x55);
    EXPECT_EQ(tuning.ReadTuningValue(124, 1, 0), 200);
    EXPECT_EQ(tuning.ReadTuningValue(7, 1, 0), 0);
    EXPECT_EQ(tuning.ReadTuningValue(125, 1, 0), 0);
    EXPECT_EQ(tuning.GetValue(69, 0, 0), CTuningItem::MapCentredValue(0));
}

TEST_F(TuningItemTest, ValueLabelsCarryTheSubLabelOfTheirSet) {
    const CTuningItem tuning;
    const std::string name8 = Text(10010144);
    std::string label;
    // Item 8 is a six-value item of the mobile radio.
    CRadioModel::Instance().StandInRadioType(2);
    tuning.GetValueLabel(label, 8, 0, 1);
    EXPECT_EQ(label, name8 + " (" + Text(10024005) + ")");
    tuning.GetValueLabel(label, 8, 4, 1);
    EXPECT_EQ(label, name8 + " (" + Text(10024009) + ")");
    // With a last argument of 0 the name stands alone, even for an item with several values.
    tuning.GetValueLabel(label, 8, 4, 0);
    EXPECT_EQ(label, name8);
    tuning.GetValueLabel(label, 4, 0, 1);
    EXPECT_EQ(label, Text(10010142));

    std::string sub;
    // Items 66 and 70 number their sub-labels differently: index 1 gives text 10024005 for item 66
    // but 10024009 for item 70.
    tuning.GetValueSubLabel(66, 1, 3, sub);
    EXPECT_EQ(sub, Text(10024005));
    tuning.GetValueSubLabel(66, 2, 3, sub);
    EXPECT_EQ(sub, Text(10024009));
    tuning.GetValueSubLabel(70, 1, 3, sub);
    EXPECT_EQ(sub, Text(10024009));
    tuning.GetValueSubLabel(70, 2, 3, sub);
    EXPECT_EQ(sub, Text(10024038));
    tuning.GetValueSubLabel(70, 3, 3, sub);
    EXPECT_EQ(sub, "");
    tuning.GetValueSubLabel(70, 0, 2, sub);
    EXPECT_EQ(sub, "");
}

}  // namespace
