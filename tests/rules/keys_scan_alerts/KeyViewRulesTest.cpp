#include <gtest/gtest.h>

#include "model/Memory.h"
#include "model/RadioModel.h"
#include "rules/features/ExtFuncViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

namespace {

class KeyViewRulesTest : public ::testing::Test {
protected:
    void SetUp() override { CRadioModel::Instance().SetDefaultModelInfo(); }
    std::span<std::uint8_t> Keys() { return CMemory::Instance().Sections().KeyBlock; }
    std::uint8_t& Slot(int slot, int byte) {
        return Keys()[16 + 8 * std::size_t(slot) + std::size_t(byte)];
    }
};

TEST_F(KeyViewRulesTest, FindsAssignedFunctionsWhereTheyAreAllowed) {
    int slot = -1;
    EXPECT_EQ(CKeyViewRules::IsFunctionAssigned(16, &slot), 0);
    Slot(2, 3) = 16;  // press function in byte 3 behind a hold function
    Slot(2, 2) = 51;
    EXPECT_EQ(CKeyViewRules::IsFunctionAssigned(16, &slot), 1);
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(CKeyViewRules::IsFunctionAssigned(51, nullptr), 1);
    // Function 45 is never offered on this model, so a stored 45 does not count.
    Slot(4, 0) = 45;
    EXPECT_EQ(CKeyViewRules::IsFunctionAssigned(45, nullptr), 0);
    // A second function counts only while some key holds function 41.
    Slot(5, 1) = 19;
    EXPECT_EQ(CKeyViewRules::IsFunctionAssigned(19, nullptr), 0);
    Slot(6, 0) = 41;
    EXPECT_EQ(CKeyViewRules::IsFunctionAssigned(19, &slot), 1);
    EXPECT_EQ(slot, 5);
    // An emergency hold function closes the other columns of its key.
    Slot(7, 2) = 37;
    EXPECT_TRUE(CKeyViewRules::IsSlotColumnEnabled(7, CKeyViewRules::kHoldColumn));
    EXPECT_FALSE(CKeyViewRules::IsSlotColumnEnabled(7, CKeyViewRules::kPressColumn));
    EXPECT_EQ(CKeyViewRules::IsFunctionAssigned(37, &slot), 1);
    EXPECT_FALSE(CKeyViewRules::IsSlotColumnEnabled(11, CKeyViewRules::kPressColumn));  // no keypad
}

// The * key (slot 25) and the # key (slot 26) exist by the keypad and its operation (byte 3);
// word 12 bit 3 clear takes # away from operation '2'.
TEST_F(KeyViewRulesTest, TheStarAndHashKeysFollowTheKeypadOperation) {
    constexpr int kStar = 25;
    constexpr int kHash = 26;
    const struct {
        std::uint8_t keypad;
        std::uint8_t operation;
        bool patternBit;
        bool star;
        bool hash;
    } cases[] = {
        {'0', '1', true, false, false}, {'0', '2', true, false, true},
        {'0', '2', false, false, false}, {'0', '3', true, false, false},
        {'0', '@', true, false, true},  {'0', 'H', true, false, false},
        {'0', 0xFF, true, true, true},  {'0', '0', true, true, true},
        {0xFF, 0xFF, true, false, false},
    };
    for (const auto& c : cases) {
        Keys()[1] = c.keypad;
        Keys()[2] = 0xFF;
        Keys()[3] = c.operation;
        Keys()[12] = c.patternBit ? 0xFF : 0xF7;
        Keys()[13] = 0xFF;
        for (const int slot : {kStar, kHash}) {
            Slot(slot, 2) = 0xFF;
        }
        SCOPED_TRACE(testing::Message() << "keypad " << int{c.keypad} << ", operation "
                                        << int{c.operation} << ", bit 3 " << c.patternBit);
        EXPECT_EQ(CKeyViewRules::IsSlotColumnEnabled(kStar, CKeyViewRules::kPressColumn), c.star);
        EXPECT_EQ(CKeyViewRules::IsSlotColumnEnabled(kHash, CKeyViewRules::kPressColumn), c.hash);
    }
}

TEST_F(KeyViewRulesTest, EmergencyKeyIsTheFirstSlotHoldingTheEmergencyFunction) {
    CMemory::Instance().InitDefaults(true);
    int slot = -1;
    EXPECT_FALSE(CKeyViewRules::FindEmergencyKey(&slot)) << "a new data set has none";
    EXPECT_EQ(slot, CKeyViewRules::kSlotCount);
    Slot(27, 2) = 37;
    Slot(7, 2) = 37;
    Slot(3, 0) = 37;  // a press function is no emergency key
    EXPECT_TRUE(CKeyViewRules::FindEmergencyKey(&slot));
    EXPECT_EQ(slot, 7);
    EXPECT_TRUE(CKeyViewRules::FindEmergencyKey());
}

TEST_F(KeyViewRulesTest, MenuFunctionsAndBacklight) {
    const auto menu = CMemory::Instance().Sections().KeyMenuBlock;
    menu[0] = 2;
    menu[16] = 1;
    menu[128] = 153;
    menu[129] = 69;
    menu[130] = 157;
    menu[131] = 150;  // behind the last category's codes
    EXPECT_EQ(CKeyViewRules::IsFunctionInMenu(157), 1);
    EXPECT_EQ(CKeyViewRules::IsFunctionInMenu(150), 0);
    EXPECT_FALSE(CKeyViewRules::IsFunctionAllowed(0, CKeyViewRules::kPressColumn, 8));
    menu[16] = 0;
    CMemory::Instance().Sections().CommonArea[0x449] = 0xFF;  // Auto Backlight off
    EXPECT_TRUE(CKeyViewRules::IsFunctionAllowed(0, CKeyViewRules::kPressColumn, 8));
}

TEST_F(KeyViewRulesTest, PortsOfAPortableRadioCarryNoFunction) {
    CMemory::Instance().Sections().ExtFunctionBlock[16] = 'A';
    EXPECT_EQ(CExtFuncViewRules::IsPortFunctionAssigned('A', 1, -1), 0);
}

}  // namespace
