/*
 * Checks the static rule classes for emergency, encryption and scrambler data by writing raw bytes
 * into sections of the CMemory singleton and then asking the rule about them. The rules take no
 * data argument, so a block has to be filled before the call. Indexes just outside a list and
 * emptied sections are tried as well, and the answer there is no.
 */
#include <gtest/gtest.h>

#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewConventionalRules.h"

namespace {

TEST(EmerViewRules, ZoneSelectionAndCycleBits) {
    const auto block = CMemory::Instance().Sections().EmergencyBlock;
    struct Case {
        std::uint8_t mode;
        std::uint8_t cycle;
        bool perChannel;
        bool cycle254;
    };
    for (const Case& test :
         {Case{0x00, 254, true, false}, Case{0x01, 254, true, true}, Case{0x03, 254, false, true},
          Case{0x01, 253, true, false}, Case{0xFF, 0xFF, false, false}}) {
        // In these cases the per-channel answer is yes while bit 1 is clear (0x00, 0x01) and no
        // once it is set (0x03, 0xFF).
        block[61] = test.mode;
        // Cycle 254 needs bit 0 of the mode as well as this exact value: mode 0x00 with 254 fails,
        // and so does mode 0x01 with 253.
        block[2] = test.cycle;
        EXPECT_EQ(CEmerViewRules::IsPerChannelEmergency(), test.perChannel) << int(test.mode);
        EXPECT_EQ(CEmerViewRules::IsCycle254(), test.cycle254) << int(test.mode);
    }
}

TEST(EmerViewRules, AModelWithoutTheBlockAnswersNo) {
    CMemory::Instance().Sections().EmergencyBlock = {};
    EXPECT_FALSE(CEmerViewRules::IsPerChannelEmergency());
    EXPECT_FALSE(CEmerViewRules::IsCycle254());
}

TEST(EncryptionViewRules, AKeyIsDefinedByEitherOfItsIds) {
    const auto keys = CMemory::Instance().Sections().EncryptionKeyBlock;
    byteorder::WriteLe16(keys, 32 * 3 + 16, 7);
    // An ID of 0 is a defined ID, so key 15 counts although its word is zero.
    byteorder::WriteLe16(keys, 32 * 15 + 18, 0);
    for (int index = -1; index <= 16; ++index) {
        EXPECT_EQ(CEncryptionViewRules::IsKeyDefined(index), index == 3 || index == 15) << index;
    }
}

TEST(EncryptionViewRules, KeyNumbersAreNotCheckedOnThisModel) {
    const auto keys = CMemory::Instance().Sections().EncryptionKeyBlock;
    byteorder::WriteLe16(keys, 32 * 2 + 16, 7);
    keys[32 * 2] = 0xFF;  // an ID without a key number
    EXPECT_EQ(CEncryptionViewRules::CheckKeyNumbers(), 1);
}

TEST(FeatureViewConventionalRules, ScramblerListEntries) {
    const auto list = CMemory::Instance().Sections().EncryptionKeyIdBlock;
    // A stored 0 is a set entry, too.
    byteorder::WriteLe16(list, 0, 0);
    byteorder::WriteLe16(list, 2 * 31, 0x1234);
    for (int index = -1; index <= 32; ++index) {
        EXPECT_EQ(CFeatureViewConventionalRules::IsListEntrySet(index), index == 0 || index == 31)
            << index;
    }
    CMemory::Instance().Sections().EncryptionKeyIdBlock = {};
    EXPECT_FALSE(CFeatureViewConventionalRules::IsListEntrySet(0));
}

}  // namespace
