/*
 * Checks the model information report item by item: which items are available, what text they
 * show, and which label, input and kind of control their rows carry. The fixture loads the
 * language and sets the default model information before each test, and both feed the expected
 * texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ModelInfoItems.h"
#include "model/RadioModel.h"
#include "support/TestObjects.h"

namespace {

class ModelInfoItemsTest : public testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
    }
};

TEST_F(ModelInfoItemsTest, TheReportOfTheServedModel) {
    // Availability and text are independent: items 2, 3 and 5 are unavailable but still give a
    // value. Items 8 and -1 lie outside the list.
    const struct {
        int item;
        bool available;
        std::string value;
    } cases[] = {
        {0, true, "HVN-R716  [Portable] [UHF]"},
        {1, true, "351.16875-351.38125 MHz"},
        {2, false, "351.16875-351.38125 MHz"},
        {3, false, "Digital"},
        {4, false, ""},
        {5, false, "Off"},
        {6, true, "Off"},
        {7, true, "Off"},
        {8, false, ""},
        {-1, false, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.item);
        EXPECT_EQ(CModelInfoItems::IsModelInfoItemAvailable(test.item, true), test.available);
        // The stale start value proves that the text is replaced, even by an empty one.
        std::string value = "stale";
        EXPECT_TRUE(CModelInfoItems::FormatModelInfoItemValue(test.item, value));
        EXPECT_EQ(value, test.value);
    }
}

TEST_F(ModelInfoItemsTest, RowsAndTextItems) {
    const auto row = CModelInfoItems::GetModelInfoItemRow(3);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->labelId, 2270);
    EXPECT_EQ(row->inputId, 2269);
    EXPECT_EQ(row->textNumber, 10013014);
    EXPECT_EQ(row->kind, ItemKind::Combo);
    EXPECT_EQ(CModelInfoItems::GetModelInfoItemRow(7)->kind, ItemKind::CheckBox);
    EXPECT_FALSE(CModelInfoItems::GetModelInfoItemRow(8).has_value());
    EXPECT_FALSE(CModelInfoItems::GetModelInfoItemRow(-1).has_value());

    // Items 2 to 7 are not text items, while the out-of-range -1 and 8 count as text.
    for (int item = -1; item <= 8; ++item) {
        EXPECT_EQ(CModelInfoItems::IsModelInfoTextItem(item), item < 2 || item > 7) << item;
    }
}

}  // namespace
