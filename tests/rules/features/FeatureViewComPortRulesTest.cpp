/*
 * Exercises the COM port grid of CFeatureViewRules: which functions a port may take, what its
 * cells show, and what else changes when a cell is stored. The tests place function and settings
 * bytes straight into the FeatureBlock, which bypasses the rules, then call a rule and read the
 * bytes back. Storing a function can reach beyond its own port, to another port, pin 11, the
 * programmable keys and the sub LCD choice. The radio type decides much of the outcome, so it is
 * set before the rule is called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/features/ExtFuncViewRulesLayout.h"
#include "rules/features/FeatureViewRules.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace {

namespace fb = feature_block;
using Rules = CFeatureViewRules;

// The COM ports of a new data set: ports 0-2 at FeatureBlock bytes 26, 28 and 30, each followed
// by its settings byte.
class FeatureViewComPortRulesTest : public testing::Test {
protected:
    // The tests write into the shared memory image directly, so each one starts again from a new
    // data set of the default model.
    void SetUp() override {
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
    }
    // CRadioModel is a singleton; without this a type of 1 or 2 set by one test would still be in
    // force in the next.
    void TearDown() override { CRadioModel::Instance().StandInRadioType(0); }

    static std::span<std::uint8_t> Features() { return CMemory::Instance().Sections().FeatureBlock; }
    static std::uint8_t& Function(int port) { return Features()[26 + 2 * std::size_t(port)]; }
    static std::uint8_t& Settings(int port) { return Features()[27 + 2 * std::size_t(port)]; }
    // The function byte holds '3' for both forms of that function. This bit tells them apart: it
    // is clear for the variant and set otherwise.
    static bool VariantBit() {
        return (byteorder::ReadLe16(Features(), fb::kWord110) & fb::kComFunction3VariantBit) != 0;
    }
    // The return value is dropped, so a port without a list looks like an empty list here. A test
    // that needs the -1 has to call GetComGridChoices itself.
    static std::vector<int> Choices(int port, int column = Rules::kComFunctionColumn) {
        std::vector<std::string> texts;
        std::vector<int> values;
        Rules::GetComGridChoices(texts, values, column, port);
        return values;
    }
};

TEST_F(FeatureViewComPortRulesTest, StoringACellFollowsThroughTheOtherSettings) {
    struct Case {
        const char* name;
        int radioType;
        std::vector<std::uint8_t> functionsBefore;  // ports 0-2
        int port;
        int value;
        std::vector<std::uint8_t> functionsAfter;
        std::uint8_t settingsAfter;  // of the port stored
        bool variantBitAfter;
        std::uint8_t pin11After;
    };
    // In the settings bytes the low four bits are the baud rate (1 is 2400, 2 is 4800, 3 is 9600,
    // 4 is 19200), 0x20 selects "2" in column 3 instead of "1", and 0x40 is column 2 value 1. So
    // 0x43 reads 9600, "1", value 1. The value 307 is 0x133: its low byte 0x33 is the '3' that
    // gets stored, and the bit above it marks the variant.
    const std::vector<Case> cases{
        {"'1' on port 0 of a portable: 9600, column 3 \"1\", pin 11 '3'", 1, {0xFF, 0xFF, 0xFF},
         0, '1', {'1', 0xFF, 0xFF}, 0x43, true, '3'},
        {"'1' on port 0 of a mobile: 4800", 2, {0xFF, 0xFF, 0xFF}, 0, '1', {'1', 0xFF, 0xFF}, 0x42,
         true, 0xFF},
        {"leaving '3' sets the variant bit", 1, {'3', 0xFF, 0xFF}, 0, '0', {'0', 0xFF, 0xFF}, 0x63,
         true, 0xFF},
        {"the variant clears it", 1, {0xFF, 0xFF, 0xFF}, 0, 307, {'3', 0xFF, 0xFF}, 0x63, false,
         0xFF},
        {"port 1 leaving '3' resets port 2's '4'", 2, {0xFF, '3', '4'}, 1, '0', {0xFF, '0', 0xFF},
         0x63, true, 0xFF},
        {"port 1 leaving '3' keeps another port 2", 2, {0xFF, '3', '6'}, 1, '0', {0xFF, '0', '6'},
         0x63, true, 0xFF},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CRadioModel::Instance().StandInRadioType(test.radioType);
        // Pin 11 starts without a function, so the '3' expected in the first case can only come
        // from storing the cell.
        CMemory::Instance().Sections().ExtFunctionBlock[ext_function_block::kPin11Function] = 0xFF;
        for (int port = 0; port < 3; ++port) {
            Function(port) = test.functionsBefore[std::size_t(port)];
            Settings(port) = 0x21;  // 2400, column 3 "2", column 2 value 0
        }
        // Port 2 starts with a byte that differs from the reset value 0x63, which makes a reset
        // visible.
        Settings(2) = 0x00;
        EXPECT_EQ(Rules::SetComPortCell(Rules::kComFunctionColumn, test.port, test.value), 1);
        for (int port = 0; port < 3; ++port) {
            EXPECT_EQ(Function(port), test.functionsAfter[std::size_t(port)]) << port;
        }
        EXPECT_EQ(Settings(test.port), test.settingsAfter);
        // Function '4' on port 2 depends on a '3' on another port. When port 1 gives up its '3',
        // port 2 loses both its function and its old settings, while a '6' there stays.
        if (test.functionsBefore[2] == '4' && test.functionsAfter[2] == 0xFF) {
            EXPECT_EQ(Settings(2), 0x63) << "port 2 reset: 9600, column 3 \"2\", column 2 value 1";
        }
        EXPECT_EQ(VariantBit(), test.variantBitAfter);
        EXPECT_EQ(CMemory::Instance().Sections().ExtFunctionBlock[ext_function_block::kPin11Function],
                  test.pin11After);
    }
}

TEST_F(FeatureViewComPortRulesTest, ListsOfferNoConflictingFunction) {
    // This model's port 0: none, '0', '1', '3'; the others have no list.
    EXPECT_EQ(Choices(0), (std::vector<int>{0xFF, '0', '1', '3'}));
    EXPECT_EQ(Choices(1), std::vector<int>{});
    std::vector<std::string> texts;
    std::vector<int> values;
    EXPECT_EQ(Rules::GetComGridChoices(texts, values, Rules::kComFunctionColumn, 2), -1);

    // A mobile radio's ports see each other: '2' covers '0' and '1'.
    CRadioModel::Instance().StandInRadioType(2);
    Function(1) = '0';
    EXPECT_EQ(Choices(2), (std::vector<int>{0xFF, '1', '3', Rules::kComFunctionThreeVariant}))
        << "'0' and '2' conflict with port 1's '0'; '4' needs '3' elsewhere; '2' is not this "
           "model's";
    // With '3' taken by port 1, port 2 may have '4' but neither form of '3'. '0' is free again
    // because port 1 no longer holds it.
    Function(1) = '3';
    EXPECT_EQ(Choices(2), (std::vector<int>{0xFF, '0', '1', '4'}));
    EXPECT_EQ(Choices(0), (std::vector<int>{0xFF, '0'})) << "a mobile port 0 takes no '1' or '3'";
}

TEST_F(FeatureViewComPortRulesTest, CellTextsAndStates) {
    Function(0) = '3';
    Settings(0) = 0x24;  // 19200, column 3 "2", column 2 value 0
    std::string text;
    Rules::GetComGridCellText(text, 0, Rules::kComFunctionColumn);
    // Either text is correct for a stored '3', depending on the variant bit the new data set came
    // with.
    EXPECT_EQ(text, VariantBit() ? Text(10041544) : Text(10041552));
    Rules::GetComGridCellText(text, 0, Rules::kComSettingColumn);
    EXPECT_EQ(text, Text(10043501));
    Rules::GetComGridCellText(text, 0, Rules::kComSettingColumn3);
    EXPECT_EQ(text, "2");
    Rules::GetComGridCellText(text, 0, Rules::kComBaudRateColumn);
    EXPECT_EQ(text, "19200");
    // 0x1F has 15 as its baud rate and 0x10 in the column 3 bits, and neither is a listed value.
    Settings(0) = 0x1F;  // values outside the lists
    for (const int column : {Rules::kComSettingColumn3, Rules::kComBaudRateColumn}) {
        Rules::GetComGridCellText(text, 0, column);
        EXPECT_EQ(text, "") << column;
    }
    Rules::GetComGridCellText(text, 1, Rules::kComFunctionColumn);
    EXPECT_EQ(text, "") << "a portable's port 1 has no list";

    EXPECT_TRUE(Rules::IsComGridCellEnabled(0, Rules::kComFunctionColumn, false));
    EXPECT_FALSE(Rules::IsComGridCellEnabled(0, Rules::kComSettingColumn, false));
    EXPECT_TRUE(Rules::IsComGridCellEnabled(0, Rules::kComSettingColumn, true));
    EXPECT_FALSE(Rules::IsComGridCellEnabled(1, Rules::kComFunctionColumn, false));
    // Without a function on the port its baud rate cell is closed.
    Function(0) = 0xFF;
    EXPECT_FALSE(Rules::IsComGridCellEnabled(0, Rules::kComBaudRateColumn, false));
}

TEST_F(FeatureViewComPortRulesTest, FunctionOneLeavingTakesKey42AndTheSubLcdChoice) {
    Rules::SetComPortCell(Rules::kComFunctionColumn, 0, '1');
    const std::span<std::uint8_t> keys = CMemory::Instance().Sections().KeyBlock;
    keys[16] = 42;  // the press of the first key
    // Byte 2 of a key slot is its hold function. Only while that is 0xFF does byte 0 count as the
    // press function; behind a hold it sits in byte 3.
    keys[18] = 0xFF;
    Features()[fb::kSubLcdDisplay] = '4';
    // Storing another column must not trigger the clean-up, which belongs to a change away from
    // function '1'.
    Rules::SetComPortCell(Rules::kComBaudRateColumn, 0, 4);
    EXPECT_EQ(keys[16], 42) << "the function stays '1'";
    // Leaving '1' clears key function 42 and puts the sub LCD back from '4' to '1'.
    Rules::SetComPortCell(Rules::kComFunctionColumn, 0, '0');
    EXPECT_EQ(keys[16], 0xFF);
    EXPECT_EQ(Features()[fb::kSubLcdDisplay], '1');
}

TEST_F(FeatureViewComPortRulesTest, PttIdTypeIsStored) {
    Rules::SetPttIdType('2');
    EXPECT_EQ(Features()[fb::kPttIdType], '2');
}

}  // namespace
