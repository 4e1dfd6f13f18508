/*
 * Runs the zone manager's consistency checks against zone images that the tests spoil byte by
 * byte. Each test builds zones, channels or group IDs through the fixture, overwrites header,
 * record or shared bytes through spans into the image, and compares the check's return code. The
 * codes differ by check: some give 1 for a pass and 0 for a failure, others add up fault values so
 * that 0 is the pass. Two checks also append the failing zone's number to a string the caller
 * owns. State carries on from step to step within a test, so the order of the lines matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ZoneFieldTestFixture.h"

using byteorder::WriteLe16;

namespace {

class ZonePreWriteCheckTest : public ZoneFieldFixture {
protected:
    std::span<std::uint8_t> Header(int zone) { return Image().subspan(TableEntry(zone), 64); }
    std::uint8_t& Home(int zone) { return Common()[Z::kHomeChannelTable + std::size_t(zone)]; }
};

TEST_F(ZonePreWriteCheckTest, HomeChannels) {
    MakeChannels(0, {0});
    MakeChannels(1, {0});
    // The first zone with a home channel decides.
    Home(0) = 1;
    // Zone 1 holds channel 1 alone, so 9 names no channel of it, yet it is not looked at while
    // zone 0 has a home channel.
    Home(1) = 9;
    EXPECT_TRUE(zones.IsFirstHomeChannelValid());
    // 0xFF means unset, which hands the decision to zone 1 and its bad 9. With both unset the
    // answer is false as well.
    Home(0) = 0xFF;
    EXPECT_FALSE(zones.IsFirstHomeChannelValid());
    Home(1) = 0xFF;
    EXPECT_FALSE(zones.IsFirstHomeChannelValid());
    // The check asks only while something needs a home channel: on this model neither a key
    // (function 45 is never offered) nor a port can carry it.
    memory.Sections().KeyBlock[16 + 2] = 45;
    EXPECT_EQ(zones.CheckHomeChannels(), 1);
}

TEST_F(ZonePreWriteCheckTest, SubtypeZoneChannelCounts) {
    MakeChannels(2, {0});
    zones.SetZoneSubtype(2, 1);
    MakeChannels(4, {0});
    zones.SetZoneSubtype(4, 2);
    std::string text = "List:";
    // The number goes behind what the text already holds, and zone index 2 prints as 3.
    EXPECT_EQ(zones.CheckSubtypeZoneChannelCounts(text), 0);
    EXPECT_EQ(text, "List: 3,");  // only the first failing zone
    MakeChannels(2, {1});
    MakeChannels(4, {1});
    text.clear();
    EXPECT_EQ(zones.CheckSubtypeZoneChannelCounts(text), 1);
    EXPECT_EQ(text, "");
}

TEST_F(ZonePreWriteCheckTest, ZoneRepeaterNumbers) {
    MakeZone(3, Z::kKindTrunk);
    MakeZone(5, Z::kKindTrunk);
    Header(3)[38] = 3;
    Header(5)[38] = 0xFF;
    std::string text;
    EXPECT_EQ(zones.CheckZoneRepeaterNumbers(text), 0);
    EXPECT_EQ(text, " 4,");
    EXPECT_EQ(zones.IsZoneRepeaterNumberValid(3), 0);
    EXPECT_EQ(zones.IsZoneRepeaterNumberValid(5), 1);
    EXPECT_EQ(zones.IsZoneRepeaterNumberValid(6), -1);
    // Repeater index 2 is number 3, the one that byte 38 of zone 3 names, so the same check passes
    // afterwards.
    ASSERT_EQ(zones.SetRepeaterFrequencyText(Plan(0), 3, 2, 3, false, nullptr), 1);
    text.clear();
    EXPECT_EQ(zones.CheckZoneRepeaterNumbers(text), 1);
    EXPECT_EQ(text, "");
}

TEST_F(ZonePreWriteCheckTest, DataZoneChannels) {
    MakeChannels(1, {0});  // NXDN channels only
    ASSERT_EQ(zones.SetGidIdText("5", 2, 0, 2, false, nullptr), 1);
    MakeZone(0, Z::kKindConv);
    EXPECT_EQ(zones.CheckDataZoneChannels(-1), 0);
    Header(0)[20] = 2;  // zone 2, channel 1: no analog channel there
    Header(0)[21] = 1;
    EXPECT_EQ(zones.CheckDataZoneChannels(-1), 1);
    Header(0)[20] = 3;  // the trunking zone's first GID
    EXPECT_EQ(zones.CheckDataZoneChannels(-1), 0);
    Header(0)[22] = 2;  // a half-set NXDN pair
    EXPECT_EQ(zones.CheckDataZoneChannels(-1), 2);
    Header(0)[23] = 1;
    EXPECT_EQ(zones.CheckDataZoneChannels(0), 0);
    // The first pair is now half set (1) and the second names channel 9, which zone 2 does not
    // have (2), so the result is 3.
    Header(0)[21] = 0xFF;
    Header(0)[23] = 9;
    EXPECT_EQ(zones.CheckDataZoneChannels(-1), 3);
    EXPECT_TRUE(zones.CanBeDataZone(2, 5));
    EXPECT_FALSE(zones.CanBeDataZone(2, 6));
    EXPECT_TRUE(zones.CanBeDataZone(1, 6));
}

TEST_F(ZonePreWriteCheckTest, EmergencyZoneChannels) {
    MakeChannels(0, {0, 1});
    const auto record = Record(0, 1);
    Emergency()[61] = 0xFD;  // chosen per channel
    // Bit 7 of word 60 is active-low: clearing it switches the emergency on for this channel.
    WriteLe16(record, 60, std::uint16_t(byteorder::ReadLe16(record, 60) & ~(1u << 7)));
    EXPECT_EQ(zones.CheckEmergencyZoneChannels(-1, -1, false), 0);  // on, with no zone-CH
    EXPECT_EQ(zones.CheckEmergencyZoneChannels(-1, -1, true), 1);
    record[58] = 1;
    EXPECT_EQ(zones.CheckEmergencyZoneChannels(-1, -1, true), 0);  // half set
    record[59] = 1;
    EXPECT_EQ(zones.CheckEmergencyZoneChannels(-1, -1, false), 1);
    record[58] = 5;  // no such zone
    EXPECT_EQ(zones.CheckEmergencyZoneChannels(0, 1, false), 0);
    EXPECT_EQ(zones.CheckEmergencyZoneChannels(0, 0, false), 1);
    Emergency()[61] = 0xFF;  // one emergency zone for all: the channels are not asked
    EXPECT_EQ(zones.CheckEmergencyZoneChannels(-1, -1, false), 1);
}

TEST_F(ZonePreWriteCheckTest, PttIdCodes) {
    ASSERT_EQ(zones.SetGidIdText("5", 1, 0, 2, false, nullptr), 1);
    ASSERT_EQ(zones.SetGidFieldValue(1, 0, 7, '2'), 1);
    Feature()[65] = '0';
    Feature()[66] = 0xFF;
    Feature()[75] = 0xFF;
    // Bytes 66 and 75 report separately: 1 for the first, 2 for the second, 3 when both are unset.
    EXPECT_EQ(zones.CheckPttIdCodes(), 3);
    Feature()[66] = 1;
    EXPECT_EQ(zones.CheckPttIdCodes(), 2);
    Feature()[75] = 1;
    EXPECT_EQ(zones.CheckPttIdCodes(), 0);
    Feature()[66] = 0xFF;
    zones.SetGidFieldValue(1, 0, 7, '1');
    EXPECT_EQ(zones.CheckPttIdCodes(), 0);
    Feature()[65] = '1';
    zones.SetGidFieldValue(1, 0, 7, '0');
    EXPECT_EQ(zones.CheckPttIdCodes(), 0);
}

TEST_F(ZonePreWriteCheckTest, SignallingChecks) {
    MakeChannels(0, {0});
    // This model never asks for the NXDN signalling IDs.
    memory.Sections().SignallingBlock[9] = 0xFF;
    EXPECT_EQ(zones.CheckNxdnSignallingIds(), 1);
    EXPECT_TRUE(zones.HasNxdnChannel());
    EXPECT_EQ(zones.IsSignallingInUse(), 0);
    zones.SetConvZoneSignalling(0, 0x1000F);
    EXPECT_EQ(zones.IsSignallingInUse(), 0);  // only NXDN channels
    MakeAnalog(0, 0);
    EXPECT_EQ(zones.IsSignallingInUse(), 1);
    // Zone 0 is taken away so that the trunking zone alone decides; its value 15 counts as in use
    // once bit 16 comes with it.
    MakeZone(0, Z::kKindNone);
    MakeZone(1, Z::kKindTrunk);
    zones.SetTrunkZoneSignalling(1, 15);
    EXPECT_EQ(zones.IsSignallingInUse(), 0);
    zones.SetTrunkZoneSignalling(1, 0x1000F);
    EXPECT_EQ(zones.IsSignallingInUse(), 1);
}

}  // namespace
