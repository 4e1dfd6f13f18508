/*
 * Checks the repairs made to a zone after it was copied in from other data: references to data
 * channels are kept if their target exists and cleared to 0xFF if not, and frequencies survive
 * re-encoding. Each test starts with a trunking zone and a conventional zone as possible targets,
 * adds the copied zone behind them, writes raw header or channel bytes and then runs the fix.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ZoneFixture.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;
using byteorder::WriteLe32;

namespace {

// A zone that a merge copied in keeps only the Data Zone-CH/GID references that hold in the
// data it now lives in.
class ZoneMergeFixTest : public ZoneFixture {
protected:
    static constexpr int kTrunkZone = 0;
    static constexpr int kConvZone = 1;
    static constexpr int kCopied = 2;

    void SetUp() override {
        MakeZone(kTrunkZone, Z::kKindTrunk, {0, 3});
        MakeZone(kConvZone, Z::kKindConv, {0, 1});
    }
    // The copied zone of that kind, with one record.
    void MakeCopiedZone(int kind) {
        ASSERT_EQ(zones.ResetZone(kCopied, kind), Z::kDone);
        ASSERT_EQ(zones.InsertChannel(kCopied, 0), Z::kDone);
    }
    // Bit 0x40 of this word is active low: the fix clears it in the GID that a kept reference
    // points to.
    std::uint16_t GidWord(int gid) { return ReadLe16(Record(kTrunkZone, gid, 32), 28); }
};

// Both bytes of a reference are 1-based: 1/4 means zone 0, GID 3, which exists, while 1/3 means
// GID 2, which does not. A pair with both bytes 0xFF is unset and counts as valid; with only one
// byte set it is invalid and cleared as a whole.
TEST_F(ZoneMergeFixTest, DataZoneReferencesAreKeptOnlyWhenValid) {
    struct Case {
        int kind;
        std::uint8_t zoneByte;
        std::uint8_t recordByte;
        bool kept;
        int markedGid;  // -1: none
    };
    const std::vector<Case> cases{
        {Z::kKindConv, 1, 4, true, 3},        {Z::kKindConv, 9, 1, false, -1},  // no such zone
        {Z::kKindConv, 1, 3, false, -1},                                        // no such GID
        {Z::kKindConv, 1, 0xFF, false, -1},                                     // half set
        {Z::kKindConv, 0xFF, 0xFF, true, -1},                                   // unset
        {Z::kKindConv, 2, 1, false, -1},  // a conventional zone without analog channels
        {Z::kKindTrunk, 1, 1, true, 0},       {Z::kKindLu, 1, 4, true, 3},
        {Z::kKindLu, 1, 2, false, -1},
    };
    for (const Case& test : cases) {
        MakeCopiedZone(test.kind);
        // The marks sit in the trunking zone, which lives on between rounds, so they are reset
        // here; otherwise a mark from an earlier case would show up in the next.
        WriteLe16(Record(kTrunkZone, 0, 32), 28, 0xFFFF);
        WriteLe16(Record(kTrunkZone, 3, 32), 28, 0xFFFF);
        // The reference sits at header offset 24 in a trunking zone and at 20 in the other kinds.
        const std::size_t pair = test.kind == Z::kKindTrunk ? 24 : 20;
        const std::size_t header = zones.GetZoneStartOffset(kCopied);
        Image()[header + pair] = test.zoneByte;
        Image()[header + pair + 1] = test.recordByte;

        EXPECT_EQ(zones.FixDataZoneReference(kCopied), test.kept)
            << test.kind << ": " << int(test.zoneByte) << "/" << int(test.recordByte);
        const bool cleared = Image()[header + pair] == 0xFF && Image()[header + pair + 1] == 0xFF;
        // The pair reads 0xFF/0xFF afterwards either because it was rejected or because it was
        // unset to begin with.
        EXPECT_EQ(cleared, !test.kept || test.zoneByte == 0xFF) << int(test.zoneByte);
        for (const int gid : {0, 3}) {
            EXPECT_EQ((GidWord(gid) & 0x40) == 0, gid == test.markedGid)
                << "GID " << gid << " after " << int(test.zoneByte) << "/" << int(test.recordByte);
        }
    }
    EXPECT_FALSE(zones.FixDataZoneReference(7));
}

TEST_F(ZoneMergeFixTest, AnInvalidNxdnDataZoneReferenceOfAConventionalZoneIsCleared) {
    MakeCopiedZone(Z::kKindConv);
    const std::size_t header = zones.GetZoneStartOffset(kCopied);
    // The NXDN reference is a second pair, at offsets 22 and 23, also 1-based: 2/2 is channel 1 of
    // zone 1.
    Image()[header + 22] = kConvZone + 1;
    Image()[header + 23] = 2;  // NXDN channel 1
    EXPECT_TRUE(zones.FixDataZoneReference(kCopied));
    EXPECT_EQ(Image()[header + 22], kConvZone + 1);
    EXPECT_EQ(Image()[header + 23], 2);
    Image()[header + 23] = 7;  // no channel 6
    EXPECT_FALSE(zones.FixDataZoneReference(kCopied));
    EXPECT_EQ(Image()[header + 22], 0xFF);
    EXPECT_EQ(Image()[header + 23], 0xFF);
}

TEST_F(ZoneMergeFixTest, ReencodingLeavesTheCopiedFrequenciesAsTheyCame) {
    MakeCopiedZone(Z::kKindConv);
    const auto channel = Record(kCopied, 0);
    WriteLe32(channel, 4, 351200000);
    WriteLe32(channel, 8, 0xFFFFFFFF);
    // Saved after the two words are written, so the comparison covers just what re-encoding does.
    const std::vector<std::uint8_t> before(Image().begin(), Image().end());
    EXPECT_TRUE(zones.ReencodeZoneFrequencies(kCopied, 0));
    WriteLe32(channel, 8, 0);  // no frequency at all
    EXPECT_FALSE(zones.ReencodeZoneFrequencies(kCopied, 0));
    // Puts back the value the test itself changed, so that any remaining difference would come
    // from one of the two calls, the failed one included.
    WriteLe32(channel, 8, 0xFFFFFFFF);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Image().begin()));
    // A trunking zone holds GIDs instead of channels, and the call succeeds on it.
    EXPECT_TRUE(zones.ReencodeZoneFrequencies(kTrunkZone, 0));
}

}  // namespace
