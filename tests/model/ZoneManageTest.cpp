/*
 * Checks how zones are packed into a fixed 16064-byte heap of a configuration image, and how
 * inserting, copying, deleting and rebuilding keep that packing intact. A table of 16-bit offsets
 * at 0x3D00 leads to the heap at 0x3E00, where a zone is a 64-byte header followed by 64-byte
 * channels or by 32-byte GIDs and then 16-byte repeaters. Tests build zones through the fixture,
 * act on `zones`, then compare its answers with the raw bytes, so both the API and the stored
 * layout are pinned. Side tables outside the heap are indexed by a record's global position across
 * zones, so they must shift whenever a record goes in.
 */
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <vector>

#include "model/FullWidthText.h"
#include "model/ZoneFixture.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

using byteorder::ReadLe16;

namespace {

class ZoneLayoutTest : public ZoneFixture {};

// An absent zone answers with a different "nothing" value per query: offset 0xFFFF, marker 0xFF,
// channel count -1 rather than 0, subtype 0xFF0F. Callers can thus tell a missing zone from one
// without records.
TEST_F(ZoneLayoutTest, AnEmptyImageHasNoZonesAndTheWholeHeapFree) {
    for (int zone = 0; zone < Z::kMaxZones; ++zone) {
        EXPECT_EQ(zones.GetZoneOffset(zone), 0xFFFF);
        EXPECT_EQ(zones.GetZoneKind(zone), Z::kKindNone);
        EXPECT_EQ(zones.GetZoneMarker(zone), 0xFF);
        EXPECT_EQ(zones.GetConvChannelCount(zone), -1);
    }
    EXPECT_EQ(zones.GetFreeHeapSize(), 16064u);
    EXPECT_EQ(zones.GetTotalRecordCount(), 0);
    EXPECT_EQ(zones.GetZoneSubtype(0), 0xFF0F);
}

// Zone 5 is made first and gets the heap's start, 0x3E00. Zone 2 must lie before it, so making
// zone 2 pushes zone 5 up by one 64-byte header to 0x3E40, and both its table entry and its bytes
// have to move.
TEST_F(ZoneLayoutTest, ZonesArePackedInZoneOrderWhateverOrderTheyAreMadeIn) {
    MakeZone(5, Z::kKindConv);
    EXPECT_EQ(TableEntry(5), 0x3E00);
    MakeZone(2, Z::kKindTrunk);
    EXPECT_EQ(TableEntry(2), 0x3E00);
    EXPECT_EQ(TableEntry(5), 0x3E40);
    EXPECT_EQ(Image()[0x3E40], 6);  // zone 5's header moved with it
    EXPECT_EQ(Image()[0x3E41], Z::kConvMarker);
    // For an absent zone the start offset is the place it would take: zone 3 would follow zone 2
    // at 0x3E40, and zone 6 would follow zone 5 at 0x3E80.
    EXPECT_EQ(zones.GetZoneStartOffset(3), 0x3E40u);
    EXPECT_EQ(zones.GetZoneStartOffset(6), 0x3E80u);
    EXPECT_EQ(zones.GetFreeHeapSize(), 16064u - 128u);
}

// Pins the initial bytes of an empty zone of each kind. Byte 0 is the zone number plus one and
// byte 1 the kind's marker; the meaning of the later offsets depends on the kind, as with byte 5,
// which holds subtype and signalling type in a conventional zone but the repeater count in a
// trunking zone.
TEST_F(ZoneLayoutTest, NewZoneHeadersOfEachKind) {
    MakeZone(0, Z::kKindConv);
    MakeZone(1, Z::kKindTrunk);
    MakeZone(2, Z::kKindLu);
    const auto conv = Image().subspan(TableEntry(0), 64);
    EXPECT_EQ(conv[0], 1);
    EXPECT_EQ(conv[1], 0x31);
    // The first global number is 0 while the zone has no record; once zone 0 holds channels the
    // same word reads 1.
    EXPECT_EQ(ReadLe16(conv, 2), 0);
    EXPECT_EQ(conv[4], 0xFF);
    EXPECT_EQ(conv[5], 0xFF);  // no subtype, no signalling type
    EXPECT_EQ(conv[44], 0xE0);
    EXPECT_EQ(ReadLe16(conv, 24), 60);
    EXPECT_EQ(ReadLe16(conv, 26), 0xFFFF);
    // The default name is the 1-based zone number padded to three places. Conventional zones store
    // it converted to full width, so its byte length is taken from the converted string, while the
    // other two kinds store plain characters.
    const std::string fullWidthOne = CFullWidthText::Convert("  1");
    EXPECT_EQ(Text(conv, 6, fullWidthOne.size()), fullWidthOne);
    EXPECT_EQ(conv[6 + fullWidthOne.size()], 0);

    const auto trunk = Image().subspan(TableEntry(1), 64);
    EXPECT_EQ(trunk[1], 0xAA);
    EXPECT_EQ(trunk[5], 0);  // repeater count
    EXPECT_EQ(std::string(trunk.begin() + 6, trunk.begin() + 9), "  2");
    EXPECT_EQ(trunk[20], 1);
    EXPECT_EQ(ReadLe16(trunk, 22), 15);
    EXPECT_EQ(ReadLe16(trunk, 26), 60);
    EXPECT_EQ(ReadLe16(trunk, 28), 180);
    EXPECT_EQ(trunk[38], 1);
    // Bits 6, 8 and 9 start cleared and the rest set, which gives 0xFCBF.
    EXPECT_EQ(ReadLe16(trunk, 46), 0xFFFF & ~((1 << 6) | (1 << 8) | (1 << 9)));

    const auto lu = Image().subspan(TableEntry(2), 64);
    EXPECT_EQ(lu[1], 0xDD);
    EXPECT_EQ(std::string(lu.begin() + 6, lu.begin() + 9), "  3");
    EXPECT_EQ(ReadLe16(lu, 24), 60);
    EXPECT_EQ(ReadLe16(lu, 40), 10);
    EXPECT_EQ(lu[52], 1);
    EXPECT_EQ(lu[56], 2);

    // A new zone is in the zone-add list and has no home channel.
    for (int zone = 0; zone < 3; ++zone) {
        // The map is inverted: a clear bit means the zone is in the list, a set bit means it is
        // not.
        EXPECT_FALSE(Bit(Common().subspan(Z::kZoneAddMap, 16), zone));
        EXPECT_EQ(Common()[Z::kHomeChannelTable + std::size_t(zone)], 0xFF);
    }
}

// A zone's size is never stored on its own here but follows from its counts: 64 for the header, 3
// x 32 for the GIDs and 2 x 16 for the repeaters make 192.
TEST_F(ZoneLayoutTest, ZoneSizesFollowTheirCounts) {
    MakeZone(0, Z::kKindTrunk, {0, 1, 2});
    ASSERT_EQ(zones.InsertRepeater(0, 4), Z::kDone);
    ASSERT_EQ(zones.InsertRepeater(0, 1), Z::kDone);
    EXPECT_EQ(zones.GetZoneSize(0), 192u);
    // Repeaters start behind the GIDs, at 64 + 96 = 160, and are kept in number order: number 1
    // was inserted after number 4 yet comes first, with 4 at 176.
    EXPECT_EQ(zones.FindRepeater(0, 1), 0x3E00u + 160u);
    EXPECT_EQ(zones.FindRepeater(0, 4), 0x3E00u + 176u);
    EXPECT_EQ(zones.GetGidCount(0), 3);
    EXPECT_EQ(zones.GetRepeaterCount(0), 2);

    MakeZone(1, Z::kKindConv, {0, 1});
    EXPECT_EQ(zones.GetZoneSize(1), 64u + 128u);
    MakeZone(2, Z::kKindTrunk);
    EXPECT_EQ(zones.GetZoneSize(2), 64u);  // record count 0xFF counts as none
    EXPECT_EQ(zones.GetTrunkZoneCount(), 2);
    EXPECT_EQ(zones.GetTotalConvChannelCount(), 2);
    // Channels and GIDs count together, 3 + 2 + 0, and the two repeaters are left out.
    EXPECT_EQ(zones.GetTotalRecordCount(), 5);
}

// The global index counts stored records, not record numbers. Zone 0 takes 0 to 34, GIDs 0 and 3
// of zone 1 take 35 and 36, and channel 4 of zone 3 takes 37; the absent zone 2 adds nothing. A
// record or zone that does not exist gives -1.
TEST_F(ZoneLayoutTest, GlobalIndexNumbersRecordsOfAllZonesInZoneOrder) {
    MakeFilledZone(0, Z::kKindConv, 35);
    MakeZone(1, Z::kKindTrunk, {3, 0});
    MakeZone(3, Z::kKindConv, {4});
    EXPECT_EQ(zones.GetGlobalChannelIndex(1, 0), 35);
    EXPECT_EQ(zones.GetGlobalChannelIndex(1, 3), 36);
    EXPECT_EQ(zones.GetGlobalChannelIndex(3, 4), 37);
    EXPECT_EQ(zones.GetGlobalChannelIndex(3, 5), -1);
    EXPECT_EQ(zones.GetGlobalChannelIndex(2, 0), -1);
    // Header +2 keeps each zone's first global number, 1-based.
    EXPECT_EQ(ReadLe16(Image(), TableEntry(0) + 2), 1);
    EXPECT_EQ(ReadLe16(Image(), TableEntry(1) + 2), 36);
    EXPECT_EQ(ReadLe16(Image(), TableEntry(3) + 2), 38);
    // The reverse lookup, from position within the zone to record number: position 1 of GIDs {0,
    // 3} is 3.
    EXPECT_EQ(zones.GetRecordNumberAt(Z::kKindTrunk, 1, 1), 3);
    EXPECT_EQ(zones.GetRecordNumberAt(Z::kKindConv, 1, 0), -1);   // wrong kind
    EXPECT_EQ(zones.GetRecordNumberAt(Z::kKindTrunk, 1, 2), -1);  // past the records
}

TEST_F(ZoneLayoutTest, LimitsAndSubtypes) {
    EXPECT_EQ(Z::GetMaxRecordCount(Z::kKindConv), 100);
    EXPECT_EQ(Z::GetMaxRecordCount(Z::kKindLu), 250);
    EXPECT_EQ(Z::GetMaxRecordCount(Z::kKindNone), 0);
    // The record limit is a separate figure from the maximum: 35 against 100 for conventional
    // zones. InsertChannel is not held to it, since FullHeapTest puts a hundredth channel in.
    EXPECT_EQ(zones.GetRecordLimit(Z::kKindConv), 35);
    EXPECT_EQ(zones.GetRecordLimit(Z::kKindTrunk), 250);

    MakeZone(0, Z::kKindConv);
    MakeZone(1, Z::kKindConv);
    MakeZone(2, Z::kKindTrunk);
    // The subtype sits in the high four bits of header byte 5, so 0x2F gives 2. A new conventional
    // zone has 0xFF there, which gives 15, the value for no subtype.
    Image()[TableEntry(1) + 5] = 0x2F;  // subtype 2
    EXPECT_EQ(zones.GetZoneSubtype(0), 15);
    EXPECT_EQ(zones.GetZoneSubtype(1), 2);
    // In a trunking zone byte 5 is the repeater count, 0 here, so the subtype cannot be read from
    // it and the fixed value 0x0F comes back.
    EXPECT_EQ(zones.GetZoneSubtype(2), 0x0F);
    EXPECT_FALSE(zones.HasConvZoneSubtype(0));
    EXPECT_TRUE(zones.HasConvZoneSubtype(1));
    EXPECT_TRUE(zones.IsNonSubtypeZone(0));
    EXPECT_FALSE(zones.IsNonSubtypeZone(1));
    EXPECT_TRUE(zones.IsNonSubtypeZone(2));
    // An absent zone is neither kind of zone: the answer is false although it has no subtype.
    EXPECT_FALSE(zones.IsNonSubtypeZone(3));
}

class ZoneOperationTest : public ZoneFixture {};

// Channel 7 lands between 3 and 9 in zone 1. Zone 0 holds one record, so the new one gets global
// index 2, and each side table has to open at 2 or later records would take on their neighbours'
// settings.
TEST_F(ZoneOperationTest, ARecordGoesBetweenItsNeighboursAndTheSideTablesOpenAtItsIndex) {
    MakeZone(0, Z::kKindConv, {1});
    MakeZone(1, Z::kKindConv, {3, 9});
    // Gives each side entry a value derived from its index, so that a shifted entry can be
    // recognised: code and key hold the index, RAN holds the index times 0x10001, and the map bits
    // are set at multiples of 3.
    MarkSideEntries();
    ASSERT_EQ(zones.InsertChannel(1, 7), Z::kDone);
    EXPECT_EQ(zones.GetRecordNumberAt(Z::kKindConv, 1, 0), 3);
    EXPECT_EQ(zones.GetRecordNumberAt(Z::kKindConv, 1, 1), 7);
    EXPECT_EQ(zones.GetRecordNumberAt(Z::kKindConv, 1, 2), 9);
    EXPECT_EQ(zones.GetGlobalChannelIndex(1, 7), 2);
    // The new entry: scrambler code 1, key none, RAN none, scan add on, voice scrambler and
    // encryption off.
    EXPECT_EQ(ScramblerCodes()[2], 1);
    EXPECT_EQ(KeyNumbers()[2], 0xFF);
    EXPECT_EQ(Ran(2), 0xFFFFFFFFu);
    // The three maps are inverted too, so a clear bit means on and a set bit means off.
    EXPECT_FALSE(Bit(ScanAddMap(), 2));
    EXPECT_TRUE(Bit(VoiceMap(), 2));
    EXPECT_TRUE(Bit(EncryptionMap(), 2));
    // Entries before it stay; entries from it on move up by one; the last falls off.
    for (const int index : {0, 1}) {
        EXPECT_EQ(ScramblerCodes()[std::size_t(index)], index);
        EXPECT_EQ(Ran(index), std::uint32_t(index) * 0x10001u);
    }
    for (const int index : {3, 50, 99}) {
        EXPECT_EQ(ScramblerCodes()[std::size_t(index)], index - 1);
        EXPECT_EQ(KeyNumbers()[std::size_t(index)], index - 1);
        EXPECT_EQ(Ran(index), std::uint32_t(index - 1) * 0x10001u);
        EXPECT_EQ(Bit(ScanAddMap(), index), (index - 1) % 3 == 0);
        EXPECT_EQ(Bit(EncryptionMap(), index), (index - 1) % 3 == 0);
    }
    // The table has 512 entries and the codes are bytes: the entry from index 510 moves to 511,
    // and 510 & 0xFF is 254.
    EXPECT_EQ(ScramblerCodes()[511], 510 & 0xFF);
}

TEST_F(ZoneOperationTest, NewRecordsOfEachKindGetTheirInitialValues) {
    MakeZone(0, Z::kKindConv, {8, 14, 30});
    MakeZone(1, Z::kKindTrunk, {4});
    MakeZone(2, Z::kKindLu, {0});
    struct Label {
        int channel;
        const char* text;
    };
    // Channel numbers are 0-based and labels 1-based, so 8 becomes "CH 9", while channel 30 has a
    // label of its own pattern. The middle literal is split because a hex escape takes in as many
    // hex digits as follow it: joined up, the digits 15 would become part of \x6F.
    for (const Label& label : {Label{8, "CH 9"},
                               Label{14,
                                     "\x8C\xC4\x8F\x6F"
                                     "15"},
                               Label{30, "CHS1"}}) {
        const auto record = Record(0, label.channel);
        const std::string expected = CFullWidthText::Convert(label.text);
        EXPECT_EQ(Text(record, 20, expected.size()), expected) << label.text;
        // The converted label is zero-terminated, and its end depends on the converted length.
        EXPECT_EQ(record[20 + expected.size()], 0) << label.text;
    }
    const auto channel = Record(0, 8);
    EXPECT_EQ(channel[0], 9);
    EXPECT_EQ(ReadLe16(channel, 60) & 0x7, 0);         // NXDN, transmit mode clear
    EXPECT_EQ((ReadLe16(channel, 62) >> 8) & 0xF, 1);  // narrow
    EXPECT_EQ(ReadLe16(channel, 62) >> 12, 0);         // NXDN spacing
    EXPECT_EQ(ReadLe16(channel, 62) & 0x2, 0);         // mute hold
    EXPECT_EQ(ReadLe16(channel, 60) & 0x300, 0);       // spacing copy from the NXDN spacing
    EXPECT_EQ(channel[40], '0');
    EXPECT_EQ(byteorder::ReadLe32(channel, 4), 0xFFFFFFFFu);

    // GID and LU records are 32 bytes, half a channel, and hold a ten-character name at offset 4
    // with the 1-based number right-aligned, closed by a zero at 14.
    const auto gid = Record(1, 4, 32);
    EXPECT_EQ(std::string(gid.begin() + 4, gid.begin() + 14), "    GR   5");
    EXPECT_EQ(gid[14], 0);
    const auto id = Record(2, 0, 32);
    EXPECT_EQ(std::string(id.begin() + 4, id.begin() + 14), "    GR   1");
    EXPECT_EQ(id[1], '0');
    // The LU record has global index 4, after three channels and one GID. Its scrambler code
    // starts as 0xFF, whereas a new channel's starts as 1.
    EXPECT_EQ(ScramblerCodes()[std::size_t(zones.GetGlobalChannelIndex(2, 0))], 0xFF);
}

// A refused insert must leave the image byte for byte as it was. The cases sit just outside the
// valid ranges: channels 0 to 99, GIDs 0 to 249, zones 0 to 127.
TEST_F(ZoneOperationTest, InsertRefusals) {
    MakeZone(0, Z::kKindConv, {5});
    MakeZone(1, Z::kKindTrunk);
    const std::vector<std::uint8_t> before(Image().begin(), Image().end());
    struct Case {
        const char* what;
        int zone;
        int number;
    };
    for (const Case& test :
         {Case{"absent zone", 7, 0}, Case{"number in use", 0, 5},
          Case{"conventional number past 99", 0, 100}, Case{"GID number past 249", 1, 250},
          Case{"negative number", 1, -1}, Case{"zone past 127", 128, 0}}) {
        EXPECT_EQ(zones.InsertChannel(test.zone, test.number), Z::kRefused) << test.what;
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Image().begin()));
}

// A hundred channels use up the numbers 0 to 99, so the next number, 100, is also the first one
// out of range.
TEST_F(ZoneOperationTest, AFullZoneRefusesAnotherRecord) {
    MakeFilledZone(0, Z::kKindConv, 100);
    EXPECT_EQ(zones.InsertChannel(0, 100), Z::kRefused);
    EXPECT_EQ(zones.GetConvChannelCount(0), 100);
}

// 6400 + 64 + 6464 + 64 + 32 x 96 = 16064: the heap is full after zone 2's last GID goes in.
class FullHeapTest : public ZoneFixture {
protected:
    // The three zones take 6400 + 6464 + 3136 = 16000 bytes, which leaves 64, exactly one channel.
    // Zone 0 is one channel short of its maximum, so a last channel can still go in there and has
    // to push zones 1 and 2 up.
    void SetUp() override {
        MakeFilledZone(0, Z::kKindConv, 99);
        MakeFilledZone(1, Z::kKindConv, 100);
        MakeFilledZone(2, Z::kKindTrunk, 96);
        ASSERT_EQ(zones.GetFreeHeapSize(), 64u);
    }
};

TEST_F(FullHeapTest, ExactlyOneChannelStillFitsThenNothingMoreGoesIn) {
    ASSERT_EQ(zones.InsertChannel(0, 99), Z::kDone);
    EXPECT_EQ(zones.GetFreeHeapSize(), 0u);
    // Both the image and the common area are saved, because a record operation touches the heap
    // and the side tables; a failure for lack of room must not leave one changed without the
    // other.
    const std::vector<std::uint8_t> before(Image().begin(), Image().end());
    const std::vector<std::uint8_t> common(Common().begin(), Common().end());
    // These calls report lack of room differently: InsertChannel and CopyChannel return kNotDone,
    // InsertRepeater and MakeHeapRoom return kRefused. Code that tests for one of the two values
    // has to know which call it made.
    EXPECT_EQ(zones.InsertChannel(2, 96), Z::kNotDone);
    EXPECT_EQ(zones.CopyChannel(2, 0, 200), Z::kNotDone);
    EXPECT_EQ(zones.InsertRepeater(2, 0), Z::kRefused);
    EXPECT_EQ(zones.MakeHeapRoom(3, 0x7CC0, 16, false), Z::kRefused);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Image().begin()));
    EXPECT_TRUE(std::equal(common.begin(), common.end(), Common().begin()));
    EXPECT_EQ(zones.GetTotalRecordCount(), 296);
}

// A repeater takes 16 of the 64 free bytes. The remaining 48 are too few for a 64-byte channel but
// enough for a 32-byte GID, so the room check depends on the record size of the zone's kind.
TEST_F(FullHeapTest, LessRoomThanARecordNeedsChangesNothing) {
    ASSERT_EQ(zones.InsertRepeater(2, 0), Z::kDone);  // 48 bytes left
    const std::vector<std::uint8_t> before(Image().begin(), Image().end());
    EXPECT_EQ(zones.InsertChannel(0, 99), Z::kNotDone);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Image().begin()));
    EXPECT_EQ(zones.InsertChannel(2, 96), Z::kDone);
}

TEST_F(FullHeapTest, ANewZoneNeedsRoomForItsHeaderAndAFailedRebuildLeavesTheZoneRemoved) {
    // Filling the last 64 bytes leaves no room even for an empty header, so zone 3 cannot be made
    // and its table entry stays 0xFFFF.
    ASSERT_EQ(zones.InsertChannel(0, 99), Z::kDone);
    EXPECT_EQ(zones.ResetZone(3, Z::kKindConv), Z::kRefused);
    EXPECT_EQ(TableEntry(3), 0xFFFF);
    // Rebuilding zone 2 (3136 bytes) as a trunking zone: it goes, the new zone comes.
    EXPECT_EQ(zones.ResetZone(2, Z::kKindTrunk), Z::kDone);
    EXPECT_EQ(zones.GetFreeHeapSize(), 3072u);
}

// Fills the whole table, cycling through kinds 1 to 3 with one record per zone. Since each zone
// holds exactly one record, the record's global index equals the zone number whatever its own
// number is.
TEST_F(ZoneOperationTest, HundredTwentyEightZonesOfEveryKind) {
    for (int zone = 0; zone < Z::kMaxZones; ++zone) {
        const int kind = 1 + zone % 3;
        MakeZone(zone, kind, {zone % 7});
    }
    EXPECT_EQ(zones.GetTotalRecordCount(), 128);
    std::size_t expected = 0x3E00;
    for (int zone = 0; zone < Z::kMaxZones; ++zone) {
        EXPECT_EQ(TableEntry(zone), expected);
        EXPECT_EQ(zones.GetGlobalChannelIndex(zone, zone % 7), zone);
        // Kind 2 has 64-byte records and the other two kinds have 32-byte ones. The sizes add up
        // to 13664 bytes, so 2400 stay free.
        expected += 64 + (zone % 3 == 1 ? 64 : 32);
    }
    EXPECT_EQ(zones.GetFreeHeapSize(), 0x7CC0 - expected);
}

TEST_F(ZoneOperationTest, RepeatersAreSortedCountedAndDeleted) {
    MakeZone(0, Z::kKindTrunk, {0});
    MakeZone(1, Z::kKindConv, {0});
    // Puts the count at the unset value 0xFF; adding one to it as it stands would wrap to 0 and
    // lose the repeater.
    Image()[TableEntry(0) + 5] = 0xFF;
    ASSERT_EQ(zones.InsertRepeater(0, 9), Z::kDone);  // a count of 0xFF starts from 0
    ASSERT_EQ(zones.InsertRepeater(0, 2), Z::kDone);
    EXPECT_EQ(zones.InsertRepeater(0, 2), Z::kNotDone);  // in use
    EXPECT_EQ(zones.InsertRepeater(1, 0), Z::kNotDone);  // not a trunking zone
    EXPECT_EQ(zones.GetRecordNumberAt(Z::kKindTrunk, 0, 0), 0);
    // With one GID the repeaters begin at 64 + 32 = 96, and number 2 goes in before number 9,
    // moving it to 112. Zone 1 above moves up by 16 for each of them, to 128 past the heap's
    // start.
    EXPECT_EQ(zones.FindRepeater(0, 2), TableEntry(0) + 96u);
    EXPECT_EQ(zones.FindRepeater(0, 9), TableEntry(0) + 112u);
    EXPECT_EQ(TableEntry(1), 0x3E00 + 128);
    EXPECT_EQ(zones.GetTotalRecordCount(), 2);  // repeaters do not count

    // Deleting a number that is not there is refused. Each real deletion closes the gap, so zone 1
    // ends up back at 96 past the heap's start.
    EXPECT_EQ(zones.DeleteRepeater(0, 5), Z::kRefused);
    EXPECT_EQ(zones.DeleteRepeater(0, 2), Z::kDone);
    EXPECT_EQ(zones.DeleteRepeater(0, 9), Z::kDone);
    EXPECT_EQ(Image()[TableEntry(0) + 5], 0);
    EXPECT_EQ(zones.DeleteRepeater(0, 9), Z::kRefused);
    EXPECT_EQ(TableEntry(1), 0x3E00 + 96);
    ASSERT_EQ(zones.InsertRepeater(0, 3), Z::kDone);
    EXPECT_EQ(Image()[TableEntry(0) + 5], 1);

    // Number 3 is already there, so the loop passes over it: 0 to 2 and 4 to 19 are nineteen
    // inserts, which bring the zone to twenty repeaters.
    for (int number = 0; number < 19; ++number) {
        ASSERT_EQ(zones.InsertRepeater(0, number < 3 ? number : number + 1), Z::kDone);
    }
    EXPECT_EQ(zones.InsertRepeater(0, 19), Z::kNotDone);  // twenty already
}

// Zones 3 to 7 take 64 + 2 x 64 = 192 bytes each. Rebuilding zone 4 without records drops it to
// 64, so the zones above it move down by 128 and their first global numbers drop by two.
TEST_F(ZoneOperationTest, RebuildingAZoneMovesTheZonesAboveItBothWays) {
    for (int zone = 3; zone < 8; ++zone) {
        MakeZone(zone, Z::kKindConv, {0, 1});
    }
    const std::uint16_t fifth = TableEntry(5);
    ASSERT_EQ(zones.ResetZone(4, Z::kKindTrunk), Z::kDone);
    EXPECT_EQ(zones.GetZoneKind(4), Z::kKindTrunk);
    EXPECT_EQ(TableEntry(5), fifth - 192 + 64);
    // Zone 7's header starts with its number plus one, which shows that the table entry still
    // leads to the right bytes after the move.
    EXPECT_EQ(Image()[TableEntry(7)], 8);
    EXPECT_EQ(zones.GetGlobalChannelIndex(5, 0), 2);
    // Only zone 3's two channels come before zone 5 now, so its first record has index 2, stored
    // 1-based as 3.
    EXPECT_EQ(ReadLe16(Image(), TableEntry(5) + 2), 3);
}

// Resetting a zone to kKindNone removes it. The freed heap bytes return to 0xFF and the zone's own
// entries outside the heap are cleared as well, or a zone made there later would inherit its home
// channel.
TEST_F(ZoneOperationTest, RemovingAZoneEmptiesItsPlaceAndItsZoneEntries) {
    MakeZone(0, Z::kKindConv, {0});
    MakeZone(1, Z::kKindConv, {0});
    Common()[Z::kHomeChannelTable + 1] = 1;
    ASSERT_EQ(zones.ResetZone(1, Z::kKindNone), Z::kDone);
    EXPECT_EQ(TableEntry(1), 0xFFFF);
    EXPECT_EQ(zones.GetFreeHeapSize(), 16064u - 128u);
    // Zone 0 with its one channel ends at 0x3E00 + 128 = 0x3E80; from there to the heap's end at
    // 0x7CC0 nothing of zone 1 may remain.
    EXPECT_TRUE(std::all_of(Image().begin() + 0x3E80, Image().begin() + 0x7CC0,
                            [](std::uint8_t byte) { return byte == 0xFF; }));
    EXPECT_TRUE(Bit(Common().subspan(Z::kZoneAddMap, 16), 1));
    EXPECT_EQ(Common()[Z::kHomeChannelTable + 1], 0xFF);
    EXPECT_EQ(zones.RemoveZoneIfEmpty(0, Z::kKindConv), 1);  // it has a channel
    // The result 1 means the zone was kept and 0 that it was removed. Removal needs a zone of the
    // asked kind without records.
    EXPECT_EQ(zones.RemoveZoneIfEmpty(0, Z::kKindTrunk), 1);
    MakeZone(2, Z::kKindTrunk);
    EXPECT_EQ(zones.RemoveZoneIfEmpty(2, Z::kKindTrunk), 0);
    EXPECT_FALSE(zones.IsZonePresent(2));
    EXPECT_EQ(zones.ResetZone(3, 4), Z::kNotDone);  // no such kind
}

// A copy before and a copy after its source: either way it gets the source's own entries.
class CopyChannelTest : public ZoneFixture, public ::testing::WithParamInterface<int> {};

// The zone holds 1, 5 and 9 at indexes 0, 1 and 2. Target 2 goes in before the source and moves it
// from index 1 to 2, while target 8 goes in after and leaves it at 1. The copy must follow the
// source through that shift, or with target 2 it would take entries from the wrong index.
TEST_P(CopyChannelTest, TheCopyTakesTheSourcesOwnSideEntries) {
    const int target = GetParam();
    MakeZone(0, Z::kKindConv, {1, 5, 9});
    // The source (index 1) has values of its own; its neighbours others.
    ScramblerCodes()[1] = 7;
    ScramblerCodes()[2] = 3;
    KeyNumbers()[1] = 4;
    KeyNumbers()[2] = 9;
    SetRan(1, 0x00050006);
    ScanAddMap()[0] = 0b010;  // scan add off for the source only
    std::fill_n(Record(0, 5).begin() + 20, 14, std::uint8_t('N'));

    ASSERT_EQ(zones.CopyChannel(0, 5, target), Z::kDone);
    // The indexes are looked up after the copy, as the insert may have moved the source.
    const int copy = zones.GetGlobalChannelIndex(0, target);
    const int source = zones.GetGlobalChannelIndex(0, 5);
    for (const int index : {copy, source}) {
        EXPECT_EQ(ScramblerCodes()[std::size_t(index)], 7) << index;
        EXPECT_EQ(KeyNumbers()[std::size_t(index)], 4) << index;
        EXPECT_EQ(Ran(index), 0x00050006u) << index;
        EXPECT_TRUE(Bit(ScanAddMap(), index)) << index;
    }
    // Channel 9 was at index 2 and is at 3 after either copy; it must have carried its code 3
    // along.
    EXPECT_EQ(ScramblerCodes()[std::size_t(zones.GetGlobalChannelIndex(0, 9))], 3);
    const auto copied = Record(0, target);
    // The record's bytes are copied except for its number, which is written anew as the target
    // plus one.
    EXPECT_EQ(copied[0], target + 1);
    EXPECT_EQ(copied[20], 'N');
    EXPECT_EQ(zones.GetConvChannelCount(0), 4);
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfter, CopyChannelTest, ::testing::Values(2, 8));

// Copying a channel onto itself counts as done and adds nothing, although the target number is in
// use; that case has to be told apart before the check for a used target.
TEST_F(ZoneOperationTest, CopyRefusals) {
    MakeZone(0, Z::kKindConv, {1, 2});
    EXPECT_EQ(zones.CopyChannel(0, 1, 1), Z::kDone);
    EXPECT_EQ(zones.CopyChannel(0, 1, 2), Z::kRefused);    // target in use
    EXPECT_EQ(zones.CopyChannel(0, 3, 4), Z::kRefused);    // no source
    EXPECT_EQ(zones.CopyChannel(0, 1, 100), Z::kRefused);  // past the zone's numbers
    EXPECT_EQ(zones.CopyChannel(5, 1, 4), Z::kRefused);    // no zone
    EXPECT_EQ(zones.GetConvChannelCount(0), 2);
}

class ZoneKindQuestionTest : public ZoneFixture {
protected:
    // The message texts come from the language data, so it must be loaded before a test compares
    // them.
    void SetUp() override { test_objects::LoadShippedLanguage(); }
};

// The answer is 1 to go ahead, 0 for a cancelled question and -1 when the zone already has that
// kind. An absent zone has nothing to lose, so it gives 1 without a question.
TEST_F(ZoneKindQuestionTest, AskingBeforeARebuild) {
    MakeZone(2, Z::kKindTrunk);
    EXPECT_EQ(zones.ConfirmZoneKindChange(4, Z::kKindConv), 1);
    EXPECT_EQ(zones.ConfirmZoneKindChange(2, Z::kKindTrunk), -1);
    EXPECT_TRUE(test_objects::Modal().Shown().empty());

    // The presenter is scripted, so the answer has to be queued before the call that shows the
    // box.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    EXPECT_EQ(zones.ConfirmZoneKindChange(2, Z::kKindConv), 0);
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    EXPECT_EQ(zones.ConfirmZoneKindChange(2, Z::kKindLu), 1);
    ASSERT_EQ(test_objects::Modal().Shown().size(), 2u);
    const ShownMessageBox& box = test_objects::Modal().Shown().front();
    // The text names the zone 1-based, so index 2 appears as zone 3.
    EXPECT_TRUE(box.text.contains(QStringLiteral("Zone 3 ")));
    EXPECT_EQ(box.caption, QStringLiteral("Warning"));
    // The second button, Cancel, is the default, so pressing Enter by habit does not discard the
    // zone.
    EXPECT_EQ(box.style, msgbox::kIconWarning | msgbox::kOkCancel | msgbox::kDefaultButton2);
}

TEST_F(ZoneKindQuestionTest, ClearingEveryZoneEmptiesTheStorageAndTheReferences) {
    MakeZone(0, Z::kKindConv, {0});
    MakeZone(1, Z::kKindTrunk, {0});
    // Plants values other than 0xFF in places outside the heap, so that the checks below can only
    // pass if the clearing reaches them.
    Common()[0x406] = 1;
    Common()[0x41B] = 1;
    memory.Sections().FeatureBlock[202] = 1;
    memory.Sections().KeyBlock[11] = 1;
    zones.ClearAllZones();
    // The range covers the offset table from 0x3D00 as well as the heap behind it.
    EXPECT_TRUE(std::all_of(Image().begin() + 0x3D00, Image().begin() + 0x7CC0,
                            [](std::uint8_t byte) { return byte == 0xFF; }));
    for (const std::size_t place : {0x406, 0x41B, 0x500, 0xE00, 0x1000}) {
        EXPECT_EQ(Common()[place], 0xFF) << place;
    }
    EXPECT_EQ(memory.Sections().FeatureBlock[202], 0xFF);
    EXPECT_EQ(memory.Sections().KeyBlock[11], 0xFF);
    EXPECT_EQ(zones.GetFreeHeapSize(), 16064u);
}

// Compares only the start of each text, so the rest of a wording may change. The box is taken from
// the back of the list because the presenter keeps the earlier ones.
TEST_F(ZoneKindQuestionTest, MessagesUseTheirTexts) {
    struct Case {
        void (*show)(QWidget*);
        const char* start;
    };
    for (const Case& test :
         {Case{&Z::ShowNoSpaceMessage, "There is not enough"},
          Case{&Z::ShowTotalLimitMessage, "The maximum of 512"},
          Case{&Z::ShowInvalidDataZoneMessage, "The selected Data Zone-CH/GID cannot"},
          Case{&Z::ShowInvalidNxdnDataZoneMessage, "The selected Data Zone-CH/GID (NXDN)"},
          Case{&Z::ShowDataChannelInUseMessage, "This channel or GID is used"},
          Case{&Z::ShowInvalidGroupIdMessage, "This group ID cannot"}}) {
        test.show(nullptr);
        ASSERT_FALSE(test_objects::Modal().Shown().empty());
        EXPECT_TRUE(
            test_objects::Modal().Shown().back().text.startsWith(QString::fromLatin1(test.start)))
            << test.start;
        EXPECT_EQ(test_objects::Modal().Shown().back().style, msgbox::kIconError);
    }
    // Counts from the boxes already shown: of the codes 1, 3 and 4, two bring up a message and one
    // stays silent.
    const std::size_t shown = test_objects::Modal().Shown().size();
    Z::ShowFieldRefusedMessage(nullptr, 1);
    Z::ShowFieldRefusedMessage(nullptr, 3);
    Z::ShowFieldRefusedMessage(nullptr, 4);
    EXPECT_EQ(test_objects::Modal().Shown().size(), shown + 2);
}

}  // namespace

namespace {

// What a damaged file may bring: a zone whose place, counts or size do not fit is taken as
// absent, and so are the zones after it, whose places then no longer follow the packing.
struct DamageCase {
    const char* what;
    void (*damage)(std::span<std::uint8_t> image, std::size_t zone1);
};

class DamagedTableTest : public ZoneFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedTableTest, TheBadZoneAndTheZonesAfterItCountAsAbsent) {
    MakeZone(0, Z::kKindConv, {0});
    MakeZone(1, Z::kKindTrunk, {0});
    MakeZone(2, Z::kKindConv, {0});
    // The header offset is read while the table is still intact, since some of the damages
    // overwrite that very entry.
    GetParam().damage(Image(), TableEntry(1));
    EXPECT_TRUE(zones.IsZonePresent(0));
    EXPECT_FALSE(zones.IsZonePresent(1));
    EXPECT_FALSE(zones.IsZonePresent(2));
    // FindChannel gives 0 for a record it cannot reach; no record lies at offset 0, as the heap
    // starts at 0x3E00.
    EXPECT_EQ(zones.FindChannel(1, 0), 0u);
    EXPECT_EQ(zones.GetTotalRecordCount(), 1);
    // Only zone 0 still counts, with 64 + 64 bytes, so the room of the zones taken as absent is
    // reported as free.
    EXPECT_EQ(zones.GetFreeHeapSize(), 16064u - 128u);
    // Rebuilding the bad zone starts it afresh where the packing puts it.
    ASSERT_EQ(zones.ResetZone(1, Z::kKindTrunk), Z::kDone);
    EXPECT_EQ(TableEntry(1), 0x3E80);
    EXPECT_EQ(zones.GetZoneSize(1), 64u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedTableTest,
    ::testing::Values(
        DamageCase{"offset off the packing",
                   [](std::span<std::uint8_t> image, std::size_t) {
                       // Zone 1's entry is the second 16-bit word of the table, at 0x3D02. Zone 0
                       // ends at 0x3E80, so 0x3E90 lies inside the heap but leaves a gap of 16
                       // bytes, and a gap alone makes the zone invalid.
                       byteorder::WriteLe16(image, 0x3D02, 0x3E90);
                   }},
        DamageCase{"offset past the heap",
                   [](std::span<std::uint8_t> image, std::size_t) {
                       // The heap ends at 0x7CC0, well below 0xFF00. The two cases after this one
                       // go one past the limits of 250 GIDs and 20 repeaters.
                       byteorder::WriteLe16(image, 0x3D02, 0xFF00);
                   }},
        DamageCase{"more GIDs than a zone holds",
                   [](std::span<std::uint8_t> image, std::size_t zone) { image[zone + 4] = 251; }},
        DamageCase{"more repeaters than a zone holds",
                   [](std::span<std::uint8_t> image, std::size_t zone) { image[zone + 5] = 21; }}));

}  // namespace
