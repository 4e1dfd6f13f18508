/*
 * Checks which emergency settings are enabled, which mode the emergency channel has and what the
 * items print. The fixture builds two zones and presets two flag bytes; the tests then patch
 * single bytes of the emergency blocks or of a channel record and query the static functions of
 * CEmerViewRules. Those functions take no data arguments and read the shared memory image, so a
 * change is visible to the next query. The table-driven tests run several cases on one image, so
 * each case sets again the bytes it depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/RadioModel.h"
#include "model/ZoneFixture.h"
#include "platform/ByteOrder.h"
#include "core/Language.h"
#include "rules/features/EmerViewRules.h"
#include "support/TestObjects.h"

namespace {

// A new data set with zone 1 conventional (channels 1-15) and zone 2 trunking; the emergency
// channel is fixed (byte 60 bit 0 clear, byte 61 bit 1 set).
class EmerViewRulesTest : public ZoneFixture {
protected:
    void SetUp() override {
        memory.InitDefaults(true);
        // The zone helpers can fail with a fatal assertion, which only leaves the helper itself.
        // The wrapper ends the setup as well, so no test runs on a half-built image.
        ASSERT_NO_FATAL_FAILURE(MakeFilledZone(0, Z::kKindConv, 15));
        ASSERT_NO_FATAL_FAILURE(MakeZone(1, Z::kKindTrunk, {0}));
        // 0xF2 has bit 0 clear and bit 1 set, so the channel is fixed and the locator tones apply.
        // In the next byte, 0x02 leaves bit 0 clear, meaning that no cycle is stored.
        Emergency()[60] = 0xF2;
        Emergency()[61] = 0x02;
    }

    // Looked up anew on each call, so a block that a test replaces in Sections() is seen at once.
    std::span<std::uint8_t> Emergency() { return memory.Sections().EmergencyBlock; }
    std::span<std::uint8_t> EmergencyIds() { return memory.Sections().EmergencyIdBlock; }

    // Zone and channel are the stored numbers, counted from 1, and 0xFF means unset.
    // SetChannelMode below counts from 0, so its channel 2 is channel 3 here.
    void SetChannel(std::uint8_t zone, std::uint8_t channel) {
        Emergency()[0] = zone;
        Emergency()[1] = channel;
    }
    void SetChannelMode(int channel, std::uint8_t mode) {
        const std::size_t record = zones.FindChannel(0, channel);
        // FindChannel answers 0 for a channel that does not exist; writing on would then change
        // unrelated bytes near the start of the image.
        ASSERT_NE(record, 0u);
        // Replaces the low three bits only, so mode must lie within 0 to 7; the other bits of the
        // byte keep their value.
        Image()[record + Z::kChannelModeWord] =
            static_cast<std::uint8_t>((Image()[record + Z::kChannelModeWord] & ~0x07) | mode);
    }
    // The value alone does not tell whether a cycle is set: bit 0 of byte 61 says whether byte 2
    // counts.
    void SetCycle(std::uint8_t value, bool stored) {
        Emergency()[2] = value;
        Emergency()[61] =
            static_cast<std::uint8_t>(stored ? Emergency()[61] | 0x01 : Emergency()[61] & ~0x01);
    }
    static bool Enabled(int page, int item) { return CEmerViewRules::IsItemEnabled(page, item) == 1; }
};

TEST_F(EmerViewRulesTest, EmergencyChannelModeFollowsTheChannel) {
    struct Case {
        const char* name;
        std::uint8_t zone;
        std::uint8_t channel;
        std::uint8_t mode;  // of channel 3 of zone 1: type bits 0-1, transmit mode bit 2
        int expected;
    };
    // For a mixed channel, type 2, the transmit bit decides: 2 counts as NXDN, 2 | 4 = 6 as
    // analogue. Channel 50 is missing because zone 1 has 15 channels, and zone 9 was never made.
    // The trunking zone answers analogue although mode 0 would mean NXDN in the conventional zone.
    const std::vector<Case> cases{
        {"zone unset", 0xFF, 3, 0, CEmerViewRules::kNoEmergencyChannel},
        {"channel unset", 1, 0xFF, 0, CEmerViewRules::kNoEmergencyChannel},
        {"NXDN channel", 1, 3, 0, CEmerViewRules::kNxdnChannel},
        {"analogue channel", 1, 3, 1, CEmerViewRules::kAnalogChannel},
        {"mixed channel sending NXDN", 1, 3, 2, CEmerViewRules::kNxdnChannel},
        {"mixed channel sending analogue", 1, 3, 2 | 4, CEmerViewRules::kAnalogChannel},
        {"channel of another mode", 1, 3, 3, CEmerViewRules::kNoEmergencyChannel},
        {"missing channel", 1, 50, 0, CEmerViewRules::kNoEmergencyChannel},
        {"trunking zone", 2, 1, 0, CEmerViewRules::kAnalogChannel},
        {"absent zone", 9, 1, 0, CEmerViewRules::kNoEmergencyChannel},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Patches channel 3 of zone 1 in each case, including those whose emergency channel lies
        // elsewhere.
        ASSERT_NO_FATAL_FAILURE(SetChannelMode(2, test.mode));
        SetChannel(test.zone, test.channel);
        EXPECT_EQ(CEmerViewRules::GetEmergencyChannelMode(), test.expected);
    }
}

TEST_F(EmerViewRulesTest, CycleDecidesTheDurations) {
    struct Case {
        const char* name;
        std::uint8_t value;
        bool stored;
        bool modeBit;  // byte 60 bit 1: the locator tones apply
        int cycle;
        bool locatorTones;
        bool durations;
        bool background;
    };
    // The first and fourth cases both hold 0xFF; the stored bit alone separates off, cycle 0, from
    // continuous, cycle 255. Locator tones need a cycle as well as the mode bit, which is why they
    // stay off in the first case.
    const std::vector<Case> cases{
        {"off", 0xFF, false, true, 0, false, false, true},
        {"ten cycles", 10, true, true, 10, true, true, true},
        {"ten cycles without locator tones", 10, true, false, 10, false, true, true},
        {"continuous", 0xFF, true, true, 255, true, true, true},
        {"254 sends no background transmission", 254, true, true, 254, true, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetCycle(test.value, test.stored);
        // Changes bit 1 only, so the fixed-channel choice in bit 0 carries over from the setup.
        Emergency()[60] = static_cast<std::uint8_t>(test.modeBit ? Emergency()[60] | 0x02
                                                                 : Emergency()[60] & ~0x02);
        EXPECT_EQ(CEmerViewRules::GetEmergencyCycle(), test.cycle);
        EXPECT_EQ(Enabled(0, 4), test.locatorTones);
        EXPECT_EQ(Enabled(0, 6), test.locatorTones);
        EXPECT_EQ(Enabled(0, 5), test.durations);
        EXPECT_EQ(Enabled(0, 7), test.durations);
        EXPECT_EQ(Enabled(0, 14), test.background);
    }
}

// This model takes the emergency channel from zone 1 and offers no analogue emergency IDs: the
// zone item and the whole ID page stay disabled whatever the data says.
TEST_F(EmerViewRulesTest, ServedModelOffersNoZoneAndNoAnalogueIds) {
    SetChannel(1, 3);
    for (const std::uint8_t kind : {std::uint8_t{'0'}, std::uint8_t{'1'}, std::uint8_t{0xFF}}) {
        Emergency()[32] = kind;
        for (int item = 1; item <= 8; ++item) {
            EXPECT_FALSE(Enabled(1, item)) << "page 1 item " << item;
        }
    }
    EXPECT_FALSE(Enabled(0, 1));
    EXPECT_TRUE(Enabled(0, 2)) << "the channel of zone 1 is chosen while the type is fixed";
    // Setting bit 0 ends the fixed channel, so item 2, the choice of that channel, is disabled.
    // Items 0 and 35 and item 0 of page 2 are still enabled afterwards.
    Emergency()[60] |= 0x01;
    EXPECT_FALSE(Enabled(0, 2));
    EXPECT_TRUE(Enabled(0, 0));
    EXPECT_TRUE(Enabled(0, 35));
    EXPECT_TRUE(Enabled(2, 0));
}

TEST_F(EmerViewRulesTest, NxdnEmergencyIdNeedsAnNxdnChannelOtherThanTheCallChannel) {
    struct Case {
        const char* name;
        std::uint8_t channel;
        std::uint8_t mode;
        std::uint8_t nxdnId;  // byte 33
        bool id;
        bool idNumber;
    };
    // Byte 33 switches the ID on with '0'. With 0xFF item 32 remains enabled, so that the ID can
    // be switched on, while items 33 and 34 are disabled. An unset channel does not block the ID;
    // an analogue channel and channel 15 do.
    const std::vector<Case> cases{
        {"NXDN channel, ID on", 3, 0, '0', true, true},
        {"NXDN channel, ID off", 3, 0, 0xFF, true, false},
        {"analogue channel", 3, 1, '0', false, false},
        {"call channel 15", 15, 0, '0', false, false},
        {"no channel", 0xFF, 0, '0', true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_NO_FATAL_FAILURE(SetChannelMode(2, test.mode));
        // Channel 15 gets the same mode as channel 3, so the call-channel case differs from the
        // first case by its number alone.
        ASSERT_NO_FATAL_FAILURE(SetChannelMode(14, test.mode));
        SetChannel(1, test.channel);
        Emergency()[33] = test.nxdnId;
        EXPECT_EQ(Enabled(0, 32), test.id);
        EXPECT_EQ(Enabled(0, 33), test.idNumber);
        EXPECT_EQ(Enabled(0, 34), test.idNumber);
    }
}

// A portable radio offers the detectors; each detector's times follow its switch and its delay.
TEST_F(EmerViewRulesTest, DetectorItemsFollowTheirSwitches) {
    ASSERT_EQ(CRadioModel::Instance().GetRadioType(), CRadioModel::kPortableRadio);
    // In this word a set bit means off, so 0xFFFF switches off all the detectors.
    byteorder::WriteLe16(EmergencyIds(), 62, 0xFFFF);
    for (const int item : {21, 25, 28}) {
        EXPECT_TRUE(Enabled(0, item)) << item;
    }
    for (const int item : {22, 23, 24, 26, 27, 29, 30}) {
        EXPECT_FALSE(Enabled(0, item)) << item << " while every detector is off";
    }
    // Gives 0xFFF8: the three low bits are cleared, which switches three detectors on.
    byteorder::WriteLe16(EmergencyIds(), 62, 0xFFFF & ~0x07);
    Emergency()[53] = 10;
    // Of the three bytes set here, this one alone stays at 0xFF, and item 27 alone stays disabled
    // among the dependent items.
    EmergencyIds()[5] = 0xFF;
    EmergencyIds()[7] = 10;
    for (const int item : {22, 23, 24, 26, 29, 30}) {
        EXPECT_TRUE(Enabled(0, item)) << item;
    }
    EXPECT_FALSE(Enabled(0, 27)) << "no stationary pre-alert without a stationary delay";
    EXPECT_TRUE(Enabled(0, 17)) << "lone worker offered";
}

// Sets up what could call for an ID, with the detectors on and a key assigned, while the ID bytes
// hold 0xFF. The answer must still be 0 on this model.
TEST_F(EmerViewRulesTest, NoEmergencyIdIsMissingOnThisModel) {
    Emergency()[32] = '0';
    Emergency()[34] = 0xFF;
    for (const std::size_t count : {16u, 25u, 34u, 43u}) {
        EmergencyIds()[count] = 0xFF;
    }
    byteorder::WriteLe16(EmergencyIds(), 62, 0);
    // The sum is 16 + 56 + 2, so the byte changed is number 74 of the key block.
    Image()[CMemory::kKeyBlockOffset + 16 + 8 * 7 + 2] = 37;  // an emergency key
    EXPECT_EQ(CEmerViewRules::GetMissingEmergencyIds(), 0);
}

TEST_F(EmerViewRulesTest, AModelWithoutTheBlocksHasNothingMissing) {
    // Empty spans stand for a model without these blocks. The rules have to test for them before
    // indexing, since reading an element of an empty span is undefined.
    memory.Sections().EmergencyBlock = {};
    memory.Sections().EmergencyIdBlock = {};
    EXPECT_EQ(CEmerViewRules::GetEmergencyChannelMode(), CEmerViewRules::kNoEmergencyChannel);
    EXPECT_EQ(CEmerViewRules::GetMissingEmergencyIds(), 0);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the text tests a suite name of their own with the same
// setup.
class EmerViewItemTextTest : public EmerViewRulesTest {};

// Item 2 prints text 10029001 while channel 3 is analogue, but the stored number stays. Once the
// channel is NXDN again the item prints "3" without being set anew.
TEST_F(EmerViewItemTextTest, AnAnalogueEmergencyChannelShowsAsOffAndKeepsItsBytes) {
    test_objects::LoadShippedLanguage();
    ASSERT_NO_FATAL_FAILURE(SetChannelMode(2, 1));
    SetChannel(1, 3);
    std::string text;
    CEmerViewRules::GetItemText(text, CEmerViewRules::kMainPage, 2);
    EXPECT_EQ(text, CLanguage::Instance().GetText(10029001));
    EXPECT_EQ(Emergency()[1], 3) << "printing and the checks change nothing";

    ASSERT_NO_FATAL_FAILURE(SetChannelMode(2, 0));
    CEmerViewRules::GetItemText(text, CEmerViewRules::kMainPage, 2);
    EXPECT_EQ(text, "3");
}

// Every list of the screen tells its choices apart; the emergency channel reads "Fixed" for the
// zone-channel set on this screen and "Selected" for the channel the radio is on.
TEST_F(EmerViewItemTextTest, EveryListTellsItsChoicesApart) {
    test_objects::LoadShippedLanguage();
    const CLanguage& language = CLanguage::Instance();
    for (const int page : {CEmerViewRules::kMainPage, CEmerViewRules::kIdPage}) {
        for (std::size_t item = 0; item < CEmerViewRules::PageRows(page).size(); ++item) {
            std::vector<std::string> texts;
            for (const ComboVocabularyEntry& entry :
                 CEmerViewRules::GetItemChoices(page, static_cast<int>(item))) {
                texts.push_back(language.GetText(entry.textNumber));
            }
            // adjacent_find compares neighbours only, so sorting has to bring equal texts together
            // first.
            std::ranges::sort(texts);
            EXPECT_EQ(std::ranges::adjacent_find(texts), texts.end())
                << "page " << page << " item " << item;
        }
    }
    std::string text;
    Emergency()[60] = 0xF2;  // bit 0 clear: the fixed zone-channel
    CEmerViewRules::GetItemText(text, CEmerViewRules::kMainPage, 0);
    EXPECT_EQ(text, "Fixed");
    Emergency()[60] = 0xF3;
    CEmerViewRules::GetItemText(text, CEmerViewRules::kMainPage, 0);
    EXPECT_EQ(text, "Selected");
}

}  // namespace
