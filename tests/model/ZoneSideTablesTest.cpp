/*
 * Builds zones in a memory image through the shared fixture, plants raw bytes in the tables that
 * go with them, calls one zone operation and reads the bytes back. Channel side tables are indexed
 * by a global channel number that runs on from zone to zone, so removing a zone has to close the
 * gap in them. References to a zone or channel are stored one-based, with 0xFF as the empty mark,
 * and the scan list and encryption bits are inverted: a clear bit means listed or on. The cases
 * cover shifting, scan lists, reference clearing and the repair of invalid settings, where the
 * return value mostly tells whether something changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "model/ZoneFixture.h"
#include "support/TestObjects.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;

namespace {

class ShiftPrimitivesTest : public ZoneFixture {};

// Bits count from the low end of each byte, so bit 8 is 0x01 of byte 1. Inserting pushes later
// bits one place up and drops bit 511; removing pulls them down and fills bit 511 with 1, which is
// the off state.
TEST_F(ShiftPrimitivesTest, BitsMoveUpAndDownAcrossByteBorders) {
    std::array<std::uint8_t, 64> map{};
    map.fill(0xFF);
    Z::InsertBit(map, 0, false);
    EXPECT_EQ(map[0], 0xFE);
    EXPECT_EQ(map[63], 0xFF);  // bit 511 fell off, bit 510 moved up
    map.fill(0);
    map[63] = 0x80;
    Z::InsertBit(map, 0, false);
    EXPECT_EQ(map[63], 0x00);  // the set bit 511 fell off

    map.fill(0);
    Z::RemoveBit(map, 0);
    EXPECT_EQ(map[63], 0x80);  // the freed last bit reads off

    map.fill(0);
    map[1] = 0x01;  // bit 8
    // Inserting at bit 3 sets 0x08 in byte 0 and carries bit 8 to bit 9, so byte 1 goes from 0x01
    // to 0x02. Removing bit 3 undoes both steps.
    Z::InsertBit(map, 3, true);
    EXPECT_EQ(map[0], 0x08);
    EXPECT_EQ(map[1], 0x02);
    Z::RemoveBit(map, 3);
    EXPECT_EQ(map[0], 0x00);
    EXPECT_EQ(map[1], 0x01);
    Z::InsertBit(map, 512, true);  // outside the map: nothing
    // Had -1 been taken as position 0, bit 8 would have dropped to bit 7 and byte 1 would read
    // 0x00.
    Z::RemoveBit(map, -1);
    EXPECT_EQ(map[1], 0x01);
}

TEST_F(ShiftPrimitivesTest, BytesAndRanEntriesShiftWithinTheirTables) {
    std::array<std::uint8_t, 8> bytes{1, 2, 3, 4, 5, 6, 7, 8};
    Z::InsertByte(bytes, 2, 9);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{1, 2, 9, 3, 4, 5, 6, 7}));
    // Key numbers run from 1 to 16, and a value outside that range is inserted as 0xFF. Each
    // insert at 0 pushes the earlier ones back, so the last value, 16, ends up in front and the
    // row becomes 16, 0xFF, 0xFF, 1, 2, 9, 3, 4.
    Z::InsertKeyNumberByte(bytes, 0, 17);  // not a key number: none
    Z::InsertKeyNumberByte(bytes, 0, 0);
    Z::InsertKeyNumberByte(bytes, 0, 16);
    EXPECT_EQ(bytes[0], 16);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0xFF);
    Z::InsertByte(bytes, 8, 1);  // past the end: nothing
    EXPECT_EQ(bytes[7], 4);

    // 400 bytes make 100 four-byte entries, numbered 0 to 99. The first and the last are marked so
    // that one insert at 0 shows both the move up by one and the loss at the end.
    std::array<std::uint8_t, 400> ran{};
    byteorder::WriteLe32(ran, 4 * 99, 0x11112222);
    byteorder::WriteLe32(ran, 0, 0x33334444);
    Z::InsertDword(ran, 0, 0xFFFFFFFF);
    EXPECT_EQ(byteorder::ReadLe32(ran, 0), 0xFFFFFFFFu);
    EXPECT_EQ(byteorder::ReadLe32(ran, 4), 0x33334444u);
    EXPECT_EQ(byteorder::ReadLe32(ran, 4 * 99), 0u);  // the last entry fell off
    Z::InsertDword(ran, 100, 0x55555555);             // no entry 100
    EXPECT_EQ(byteorder::ReadLe32(ran, 4 * 99), 0u);
}

class ZoneRemovalSideTablesTest : public ZoneFixture {};

// Zone 0 owns indexes 0-34, zone 1 owns 35-69 and the single channel of zone 2 sits at 70. Taking
// zone 1 out must move what was at 70 and above down by 35 and leave 0-34 as they were.
TEST_F(ZoneRemovalSideTablesTest, TheZonesRunOfEntriesGoesAndLaterEntriesCloseUp) {
    MakeFilledZone(0, Z::kKindConv, 35);
    MakeFilledZone(1, Z::kKindConv, 35);
    MakeZone(2, Z::kKindTrunk, {0});
    MarkSideEntries();
    ASSERT_EQ(zones.ResetZone(1, Z::kKindNone), Z::kDone);
    // Zone 2 keeps its zone number; what changes is the global index of its first channel, from 70
    // to 35.
    EXPECT_EQ(zones.GetGlobalChannelIndex(2, 0), 35);
    for (const int index : {0, 34}) {
        EXPECT_EQ(ScramblerCodes()[std::size_t(index)], index);
        EXPECT_EQ(Ran(index), std::uint32_t(index) * 0x10001u);
    }
    // Each index now holds the mark planted 35 places higher. 64 is the last one that can be
    // checked in the Ran table, since its value comes from entry 99, the end of that table.
    for (const int index : {35, 36, 64}) {
        EXPECT_EQ(ScramblerCodes()[std::size_t(index)], index + 35);
        EXPECT_EQ(KeyNumbers()[std::size_t(index)], index + 35);
        EXPECT_EQ(Ran(index), std::uint32_t(index + 35) * 0x10001u);
        EXPECT_EQ(Bit(ScanAddMap(), index), (index + 35) % 3 == 0);
        EXPECT_EQ(Bit(VoiceMap(), index), (index + 35) % 3 == 0);
        EXPECT_EQ(Bit(EncryptionMap(), index), (index + 35) % 3 == 0);
    }
    // The freed tail reads empty and off.
    EXPECT_EQ(ScramblerCodes()[511], 0xFF);
    // The freed tail is as long as the removed zone: it starts at 512 - 35 = 477 in the 512-entry
    // tables and at 100 - 35 = 65 in the 100-entry Ran table.
    EXPECT_EQ(KeyNumbers()[477], 0xFF);
    EXPECT_EQ(Ran(99), 0xFFFFFFFFu);
    EXPECT_EQ(Ran(65), 0xFFFFFFFFu);
    EXPECT_TRUE(Bit(ScanAddMap(), 511));
}

// Zone 0 fills indexes 0-99, so zone 1 has 100-102 and no entry in the Ran table. The longer byte
// tables still close up by three, which is why index 100 then holds the mark 103.
TEST_F(ZoneRemovalSideTablesTest, AZoneWhoseRecordsStartPastTheRanTableLeavesItAlone) {
    MakeFilledZone(0, Z::kKindConv, 100);
    MakeFilledZone(1, Z::kKindTrunk, 3);
    MarkSideEntries();
    ASSERT_EQ(zones.ResetZone(1, Z::kKindNone), Z::kDone);
    for (const int index : {0, 98, 99}) {
        EXPECT_EQ(Ran(index), std::uint32_t(index) * 0x10001u) << index;
    }
    EXPECT_EQ(ScramblerCodes()[100], 103);
}

// Four channels go, but just 98 and 99 have Ran entries. The removal has to be cut to those two at
// the table end, so that entry 97 keeps its value and the two freed ones read empty.
TEST_F(ZoneRemovalSideTablesTest, AZoneAcrossTheEndOfTheRanTableTakesOnlyItsOwnEntries) {
    MakeFilledZone(0, Z::kKindConv, 98);
    MakeFilledZone(1, Z::kKindTrunk, 4);  // indexes 98-101
    MarkSideEntries();
    ASSERT_EQ(zones.ResetZone(1, Z::kKindNone), Z::kDone);
    EXPECT_EQ(Ran(97), 97u * 0x10001u);
    EXPECT_EQ(Ran(98), 0xFFFFFFFFu);
    EXPECT_EQ(Ran(99), 0xFFFFFFFFu);
}

class ScanListTest : public ZoneFixture {};

// Making a zone fills its own row and also its column in the rows of zones that exist already, so
// the cases check both directions. Trunk and conv zones without a subtype list each other, Lu
// zones list Lu zones, and a zone with a subtype stays out.
TEST_F(ScanListTest, ANewPlainZoneListsAndIsListedByTheOtherPlainZones) {
    MakeZone(0, Z::kKindTrunk);
    MakeZone(1, Z::kKindConv);
    MakeZone(2, Z::kKindLu);
    MakeZone(3, Z::kKindConv);
    // The subtype has to be in place before zone 6 is made, because the lists are filled at that
    // moment. It sits in the high nibble of this byte.
    Image()[TableEntry(3) + 5] = 0x1F;  // subtype 1
    MakeZone(6, Z::kKindConv);
    struct Case {
        int row;
        int column;
        bool inList;
    };
    // The last two cases cover the new zone itself, which is in its own list, and zone 5, which
    // does not exist and stays unlisted.
    for (const Case test :
         {Case{0, 6, true}, Case{1, 6, true}, Case{2, 6, false}, Case{3, 6, false},
          Case{6, 0, true}, Case{6, 1, true}, Case{6, 2, false}, Case{6, 3, false},
          Case{6, 6, true}, Case{6, 5, false}}) {
        EXPECT_EQ(!Bit(ScanRow(test.row), test.column), test.inList)
            << test.row << " lists " << test.column;
    }
    MakeZone(7, Z::kKindLu);
    EXPECT_TRUE(!Bit(ScanRow(2), 7));
    EXPECT_TRUE(!Bit(ScanRow(7), 2));
    EXPECT_TRUE(Bit(ScanRow(7), 0));
    EXPECT_TRUE(Bit(ScanRow(0), 7));
}

TEST_F(ScanListTest, ARemovedZoneLeavesEveryListAndItsRowEmpties) {
    for (const int zone : {0, 3, 5}) {
        MakeZone(zone, Z::kKindConv);
    }
    // Zeroed rows list every zone, so the one bit that the removal sets stands out. Row 0 must
    // lose zone 3 and still list zone 5.
    std::fill(ScanRow(0).begin(), ScanRow(0).end(), 0);
    std::fill(ScanRow(1).begin(), ScanRow(1).end(), 0);  // an absent zone's row stays
    ASSERT_EQ(zones.ResetZone(3, Z::kKindNone), Z::kDone);
    EXPECT_TRUE(Bit(ScanRow(0), 3));
    EXPECT_TRUE(Bit(ScanRow(5), 3));
    EXPECT_FALSE(Bit(ScanRow(0), 5));
    EXPECT_EQ(ScanRow(1)[0], 0);
    EXPECT_TRUE(std::all_of(ScanRow(3).begin(), ScanRow(3).end(),
                            [](std::uint8_t byte) { return byte == 0xFF; }));
}

// An entry is allowed when the listing zone has its own scan list switched on, both zones are of
// matching sorts and neither has a subtype. Trunk and conv zones also depend on a setting in the
// scan block. The switches are turned off and on again below to show that each condition blocks by
// itself.
TEST_F(ScanListTest, WhoMayBeTickedInAScanList) {
    MakeZone(0, Z::kKindTrunk);
    MakeZone(1, Z::kKindConv);
    MakeZone(2, Z::kKindLu);
    MakeZone(3, Z::kKindConv);
    MakeZone(4, Z::kKindLu);
    // Subtype 0 is a real subtype and not the absence of one, so zone 3 can neither list others
    // nor be listed.
    Image()[TableEntry(3) + 5] = 0x0F;  // subtype 0
    const auto scan = memory.Sections().ScanBlock;
    // The switches are inverted, so on clears a bit: 0x04 of the word at 46 for trunk, 0x20 of the
    // byte at 44 for conv and 0x04 of the word at 60 for Lu. The trunk and conv helpers keep the
    // neighbouring bits.
    const auto setTrunkScanList = [this](bool on) {
        const std::size_t word = TableEntry(0) + 46;
        WriteLe16(Image(), word,
                  std::uint16_t(on ? ReadLe16(Image(), word) & ~4u : ReadLe16(Image(), word) | 4u));
    };
    const auto setConvScanList = [this](bool on) {
        Image()[TableEntry(1) + 44] = std::uint8_t(on ? Image()[TableEntry(1) + 44] & ~0x20u
                                                      : Image()[TableEntry(1) + 44] | 0x20u);
    };
    const auto setLuScanList = [this](bool on) {
        const std::size_t word = TableEntry(2) + 60;
        WriteLe16(Image(), word, std::uint16_t(on ? 0xFFFB : 0xFFFF));
    };
    scan[12] = '2';
    scan[13] = '2';
    setTrunkScanList(true);
    setConvScanList(true);
    setLuScanList(true);
    EXPECT_TRUE(zones.IsScanListEntryAllowed(0, 1));
    EXPECT_TRUE(zones.IsScanListEntryAllowed(0, 0));
    EXPECT_FALSE(zones.IsScanListEntryAllowed(0, 2));  // Lumarion
    EXPECT_FALSE(zones.IsScanListEntryAllowed(0, 3));  // subtype
    EXPECT_TRUE(zones.IsScanListEntryAllowed(1, 0));
    EXPECT_FALSE(zones.IsScanListEntryAllowed(3, 0));  // a zone with subtype lists nobody
    EXPECT_TRUE(zones.IsScanListEntryAllowed(2, 4));
    EXPECT_FALSE(zones.IsScanListEntryAllowed(2, 1));
    EXPECT_FALSE(zones.IsScanListEntryAllowed(5, 0));  // absent
    setTrunkScanList(false);
    setConvScanList(false);
    setLuScanList(false);
    EXPECT_FALSE(zones.IsScanListEntryAllowed(0, 1));
    EXPECT_FALSE(zones.IsScanListEntryAllowed(1, 0));
    EXPECT_FALSE(zones.IsScanListEntryAllowed(2, 4));
    // The zone switches are back on here, so the refusals that follow come from scan[12] alone,
    // for the trunk and the conv zone alike.
    setTrunkScanList(true);
    setConvScanList(true);
    scan[12] = '1';
    EXPECT_FALSE(zones.IsScanListEntryAllowed(0, 1));
    EXPECT_FALSE(zones.IsScanListEntryAllowed(1, 0));
}

// The return value is 1 for listed, 0 for not listed and -1 when the zone is absent or is not of
// the kind the caller names. Zone 0 starts out listing zone 1 because making zone 1 entered it
// there.
TEST_F(ScanListTest, ScanListTexts) {
    test_objects::LoadShippedLanguage();
    MakeZone(0, Z::kKindConv);
    MakeZone(1, Z::kKindTrunk);
    std::string text;
    EXPECT_EQ(zones.GetZoneScanListText(0, Z::kKindConv, 1, text), 1);
    EXPECT_EQ(text, "Yes");
    SetBit(ScanRow(0), 1, true);
    EXPECT_EQ(zones.GetZoneScanListText(0, Z::kKindConv, 1, text), 0);
    EXPECT_EQ(text, "No");
    EXPECT_EQ(zones.GetZoneScanListText(0, Z::kKindTrunk, 1, text), -1);
    EXPECT_EQ(zones.GetZoneScanListText(2, Z::kKindConv, 1, text), -1);
}

// Where each reference pair to zones and channels lives outside the heap.
struct PairPlace {
    const char* name;
    // A function rather than a stored span, because the table is built once while the memory it
    // looks into belongs to the running test.
    std::span<std::uint8_t> (*pair)(CMemory&);
};
// Returns a two-byte view into the common block, so writing through it changes the memory under
// test.
std::span<std::uint8_t> CommonPair(CMemory& memory, std::size_t offset) {
    return std::span<std::uint8_t>(memory.Edit().common).subspan(offset, 2);
}
// Key pairs lie two bytes apart from 0x410, so key 5 is at 0x410 + 2 * 4 = 0x418.
const PairPlace kZonePairs[] = {
    {"scan priority 1", [](CMemory& m) { return CommonPair(m, 0x406); }},
    {"scan priority 2", [](CMemory& m) { return CommonPair(m, 0x408); }},
    {"key 1", [](CMemory& m) { return CommonPair(m, 0x410); }},
    {"key 5", [](CMemory& m) { return CommonPair(m, 0x418); }},
    {"fixed key", [](CMemory& m) { return CommonPair(m, 0x452); }},
    {"key block", [](CMemory& m) { return m.Sections().KeyBlock.subspan(10, 2); }},
    {"emergency", [](CMemory& m) { return m.Sections().EmergencyBlock.subspan(0, 2); }},
    {"feature", [](CMemory& m) { return m.Sections().FeatureBlock.subspan(100, 2); }},
    {"feature preset", [](CMemory& m) { return m.Sections().FeatureBlock.subspan(202, 2); }},
};

class ReferenceTest : public ZoneFixture {};

// Plants the same pair in every known place, removes the zone it names and expects both bytes to
// become 0xFF. Pairs naming another zone act as controls and must survive.
TEST_F(ReferenceTest, ARemovedZoneTakesEveryReferenceToItAlong) {
    MakeZone(0, Z::kKindConv, {0, 1});
    MakeZone(1, Z::kKindConv, {0});
    MakeZone(2, Z::kKindTrunk, {0});
    MakeZone(3, Z::kKindLu, {0});
    for (const PairPlace& place : kZonePairs) {
        // Both bytes are one-based, zone first and channel second, so 2 and 1 name channel 0 of
        // zone 1.
        place.pair(memory)[0] = 2;  // zone 1
        place.pair(memory)[1] = 1;
    }
    Common()[0x412] = 3;  // another zone stays
    const auto pairAt = [this](int zone, std::size_t offset) {
        return Image().subspan(TableEntry(zone) + offset, 2);
    };
    // Header pairs sit at different offsets by kind: 20 and 22 in conv zones, 24 in trunk zones
    // and 20 in Lu zones.
    for (const auto& [zone, offset] :
         std::vector<std::pair<int, std::size_t>>{{0, 20}, {0, 22}, {1, 20}, {2, 24}, {3, 20}}) {
        pairAt(zone, offset)[0] = 2;
        pairAt(zone, offset)[1] = 1;
    }
    Record(0, 1)[58] = 2;
    Record(0, 1)[59] = 1;
    // Names zone 0, so the removal of zone 1 has to leave it alone.
    Record(0, 0)[58] = 1;
    Record(0, 0)[59] = 1;

    ASSERT_EQ(zones.ResetZone(1, Z::kKindNone), Z::kDone);
    for (const PairPlace& place : kZonePairs) {
        EXPECT_EQ(place.pair(memory)[0], 0xFF) << place.name;
        EXPECT_EQ(place.pair(memory)[1], 0xFF) << place.name;
    }
    EXPECT_EQ(Common()[0x412], 3);
    // Zone 1's place now belongs to zone 2.
    EXPECT_EQ(ReadLe16(pairAt(0, 20), 0), 0xFFFF);
    EXPECT_EQ(ReadLe16(pairAt(0, 22), 0), 0xFFFF);
    EXPECT_EQ(ReadLe16(pairAt(2, 24), 0), 0xFFFF);
    EXPECT_EQ(ReadLe16(pairAt(3, 20), 0), 0xFFFF);
    EXPECT_EQ(ReadLe16(Record(0, 1), 58), 0xFFFF);
    EXPECT_EQ(Record(0, 0)[58], 1);
}

// Clears references to channel 4 of zone 0, stored as 1 and 5, one family of references at a time.
// Near misses such as channel 0, 3 or 5 check that the channel is compared as well as the zone.
TEST_F(ReferenceTest, ReferencesToOneChannel) {
    MakeZone(0, Z::kKindConv, {0, 4});
    MakeZone(1, Z::kKindConv, {0});
    MakeZone(2, Z::kKindTrunk, {0});
    const auto header = [this](int zone) { return Image().subspan(TableEntry(zone), 64); };
    // Zone 1 names channel 5 of zone 0 twice: only its first matching pair goes.
    header(1)[20] = 1;
    header(1)[21] = 5;
    header(1)[22] = 1;
    header(1)[23] = 5;
    header(2)[24] = 1;
    header(2)[25] = 5;
    header(0)[20] = 1;
    header(0)[21] = 1;  // another channel
    EXPECT_TRUE(zones.IsDataZoneChannel(0, 4));
    EXPECT_TRUE(zones.ClearDataZoneRefsToChannel(0, 4));
    EXPECT_EQ(ReadLe16(header(1), 20), 0xFFFF);
    EXPECT_EQ(header(1)[22], 1);
    EXPECT_EQ(ReadLe16(header(2), 24), 0xFFFF);
    EXPECT_EQ(header(0)[21], 1);
    // The answer is false even though the pair at 22 in zone 1 still names the channel, so false
    // does not prove that no header pair is left.
    EXPECT_FALSE(zones.IsDataZoneChannel(0, 4));  // the NXDN pair is not looked at

    // The two scan priority pairs differ in the channel alone: 5 is channel 4 and gets cleared, 6
    // is channel 5 and stays.
    Common()[0x406] = 1;
    Common()[0x407] = 5;
    Common()[0x408] = 1;
    Common()[0x409] = 6;
    zones.ClearScanChannelRefs(0, 4);
    EXPECT_EQ(Common()[0x406], 0xFF);
    EXPECT_EQ(Common()[0x408], 1);

    Common()[0x452] = 1;
    Common()[0x453] = 5;
    memory.Sections().KeyBlock[10] = 1;
    memory.Sections().KeyBlock[11] = 5;
    // Both planted pairs name channel 4, so asking for channel 3 finds no match and returns 0.
    EXPECT_EQ(zones.ClearFixedKeyPairRef(0, 3), 0);
    EXPECT_EQ(zones.ClearFixedKeyPairRef(0, 4), 1);
    EXPECT_EQ(memory.Sections().KeyBlock[10], 0xFF);

    // The served model is no VHF model: these keep the pairs.
    memory.Sections().EmergencyBlock[0] = 1;
    memory.Sections().EmergencyBlock[1] = 5;
    zones.ClearEmergencyChannelRef(0, 4);
    EXPECT_EQ(memory.Sections().EmergencyBlock[0], 1);
    // Unlike the call before it, this one empties the pair on the served model too.
    zones.ClearEmergencyPairRef(0, 4);
    EXPECT_EQ(memory.Sections().EmergencyBlock[0], 0xFF);
}

class ValidityTest : public ZoneFixture {
protected:
    // Takes a zero-based index, while the channel tables store key numbers one-based: index 4 is
    // key number 5. Key records are 32 bytes long, and the word at 16 is what makes a key count as
    // defined.
    void DefineKey(int index) {
        WriteLe16(memory.Sections().EncryptionKeyBlock, 32 * std::size_t(index) + 16, 100);
    }
    // An ID list of count records at an image offset, each with its ID set and usable unless
    // the test changes it.
    std::span<std::uint8_t> MakeIdList(std::size_t offsetField, std::size_t countField,
                                       std::uint32_t offset, int count) {
        byteorder::WriteLe32(memory.Sections().IdListDirectory, offsetField, offset);
        WriteLe16(memory.Sections().IdListDirectory, countField, std::uint16_t(count));
        // Has to follow the two directory writes, since the list pointers are set from the offset
        // and count stored there.
        memory.SetIdListPointers();
        const auto list = Image().subspan(offset, 32 * std::size_t(count));
        for (int index = 0; index < count; ++index) {
            // IDs start at 1 because 0xFFFF stands for an ID that is not set. The returned span
            // looks into the image, so a test can spoil single records afterwards.
            WriteLe16(list, 32 * std::size_t(index) + 18, std::uint16_t(index + 1));
        }
        return list;
    }
};

// A key number that is 0 or names an undefined key becomes 0xFF, and encryption goes off wherever
// no key is left. The result is true when either the number or the bit was changed.
TEST_F(ValidityTest, EncryptionEntriesNeedADefinedKey) {
    DefineKey(4);
    MakeZone(0, Z::kKindConv, {0, 1, 2, 3, 4});
    struct Case {
        std::uint8_t key;
        bool encryptionOn;
        bool changed;
        std::uint8_t keyAfter;
        bool onAfter;
    };
    const Case cases[] = {
        {0xFF, true, true, 0xFF, false},                               // on without a key: off
        {0xFF, false, false, 0xFF, false}, {5, true, false, 5, true},  // key 4 is defined
        {6, true, true, 0xFF, false},                                  // key 5 is not
        {0, false, true, 0xFF, false},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        KeyNumbers()[index] = cases[index].key;
        // Negated because a set bit means encryption is off. Zone 0 comes first, so its channels
        // have the global indexes 0 to 4 and the case number can serve as the index.
        SetBit(EncryptionMap(), int(index), !cases[index].encryptionOn);
    }
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_EQ(zones.FixEncryptionEntry(int(index)), cases[index].changed) << index;
        EXPECT_EQ(KeyNumbers()[index], cases[index].keyAfter) << index;
        EXPECT_EQ(!Bit(EncryptionMap(), int(index)), cases[index].onAfter) << index;
    }
    // 512 is one past the last entry and must be refused without a change.
    EXPECT_FALSE(zones.FixEncryptionEntry(512));
    EXPECT_FALSE(zones.ClearInvalidEncryptionKeyRefsAll());  // all fixed now
    KeyNumbers()[3] = 7;
    EXPECT_TRUE(zones.ClearInvalidEncryptionKeyRefs(0));
}

// Codes are one-based, so code 3 is the entry at byte offset 2 * 2. A code whose entry is not set
// falls back to 1, and so do 0 and 0xFF, but just for the channels of the zone.
TEST_F(ValidityTest, ScramblerCodesNeedASetListEntry) {
    WriteLe16(memory.Sections().EncryptionKeyIdBlock, 2 * 2, 0x1234);  // code 3
    MakeZone(0, Z::kKindConv, {0, 1, 2, 3});
    ScramblerCodes()[0] = 3;
    ScramblerCodes()[1] = 4;
    ScramblerCodes()[2] = 0;
    ScramblerCodes()[3] = 0xFF;
    EXPECT_TRUE(zones.FixChannelKeyIdRefs(0));
    EXPECT_EQ(ScramblerCodes()[0], 3);
    for (const std::size_t index : {1u, 2u, 3u}) {
        EXPECT_EQ(ScramblerCodes()[index], 1) << index;
    }
    EXPECT_EQ(ScramblerCodes()[4], 0xFF);  // not a record of the zone
}

// One row of the PTT ID table below. Equal code and after mean the value is kept, and the test
// derives the expected return value from that comparison.
struct PttIdCase {
    std::uint8_t setting;
    std::uint8_t code;
    bool noSignalling;
    std::uint8_t after;
};

// The fixture does not supply parameters itself, so the parameter interface is added as a second
// base, which TEST_P needs.
class PttIdTest : public ZoneFixture, public ::testing::WithParamInterface<PttIdCase> {};

TEST_P(PttIdTest, GidCodesFollowTheFeatureSettingAndTheSignallingType) {
    const PttIdCase test = GetParam();
    MakeZone(0, Z::kKindTrunk, {0});
    memory.Sections().FeatureBlock[65] = test.setting;
    Image()[TableEntry(0) + 21] = test.noSignalling ? 0x0F : 0x02;
    const auto gid = Record(0, 0, 32);
    gid[19] = test.code;
    WriteLe16(gid, 20, 3);
    EXPECT_EQ(zones.ClearInvalidOptionSignallingAll(), test.after != test.code);
    EXPECT_EQ(gid[19], test.after);
    // The word at 20 belongs to code '3' and is emptied with it. When another code is cleared, for
    // example '1' under setting '2', the word keeps its 3.
    EXPECT_EQ(ReadLe16(gid, 20), test.code == '3' && test.after == 0xFF ? 0xFFFF : 3);
}

// Setting '2' rejects code '1' and keeps '4', setting '0' does the reverse, and code '3' under
// setting '0' stands or falls with the signalling type.
INSTANTIATE_TEST_SUITE_P(
    Cases, PttIdTest,
    ::testing::Values(PttIdCase{'2', '1', false, 0xFF}, PttIdCase{'2', '4', false, '4'},
                      PttIdCase{'0', '4', false, 0xFF}, PttIdCase{'0', '1', false, '1'},
                      PttIdCase{'0', '3', true, 0xFF}, PttIdCase{'0', '3', false, '3'}));

TEST_F(ValidityTest, ConventionalPttIdFromTheListIsKeptOnNxdnChannels) {
    MakeZone(0, Z::kKindConv, {0, 1});
    memory.Sections().FeatureBlock[65] = '0';
    Record(0, 0)[37] = '3';
    Record(0, 1)[37] = '3';
    // The low two bits of this word hold the channel type, with 1 for analog. Code '3' needs a
    // signalling type on an analog channel, so this record loses it while the other keeps it.
    WriteLe16(Record(0, 1), 60, std::uint16_t(ReadLe16(Record(0, 1), 60) | 1));  // analog
    EXPECT_TRUE(zones.ClearInvalidOptionSignalling(0));  // the zone has no signalling type
    EXPECT_EQ(Record(0, 0)[37], '3');
    EXPECT_EQ(Record(0, 1)[37], 0xFF);
    EXPECT_EQ(ReadLe16(Record(0, 1), 38), 0xFFFF);
}

// Zone 0 has no signalling type, so '5' is cleared in its header and in its channel record while
// the '0' beside it stays. Zone 1 has a type, so the same '5' is kept and the call reports no
// change.
TEST_F(ValidityTest, OptionSignallingFiveGoesWithoutASignallingType) {
    MakeZone(0, Z::kKindTrunk, {0});
    MakeZone(1, Z::kKindConv, {0});
    const auto trunk = Image().subspan(TableEntry(0), 64);
    trunk[21] = 0x0F;
    trunk[40] = '5';
    trunk[42] = '0';
    Record(0, 0, 32)[18] = '5';
    Record(1, 0)[34] = '5';
    // The low nibble is the signalling type, here 2; an F there means none.
    Image()[TableEntry(1) + 5] = 0xF2;  // a signalling type
    EXPECT_TRUE(zones.ClearUnusableOptionSignalling(0));
    EXPECT_EQ(trunk[40], 0xFF);
    EXPECT_EQ(trunk[42], '0');
    EXPECT_EQ(Record(0, 0, 32)[18], 0xFF);
    EXPECT_FALSE(zones.ClearUnusableOptionSignalling(1));
    EXPECT_EQ(Record(1, 0)[34], '5');
}

TEST_F(ValidityTest, IdListReferencesOfChannels) {
    // Three records of 32 bytes end at 0x7D60, clear of the second list at 0x7E00.
    const auto groups =
        MakeIdList(CMemory::kGroupListOffsetField, CMemory::kGroupListCountField, 0x7D00, 3);
    MakeIdList(CMemory::kUnitListOffsetField, CMemory::kUnitListCountField, 0x7E00, 2);
    groups[32 * 1 + 20] = 0;  // group 2 is not usable
    MakeZone(0, Z::kKindConv, {0, 1, 2, 3, 4, 5, 6});
    struct Case {
        std::uint8_t kind;
        std::uint16_t index;
        bool analog;
        bool cleared;
    };
    // Kind '1' points into the group list and '0' into the unit list, with one-based indexes.
    // Group 2 is unusable, group 4 and unit 3 lie past the ends of their lists, and an analog
    // channel loses even a good reference. Index 0 names no entry and is left alone.
    const Case cases[] = {
        {'1', 1, false, false}, {'1', 2, false, true}, {'1', 4, false, true},
        {'0', 2, false, false}, {'0', 3, false, true}, {'1', 1, true, true},
        {'1', 0, false, false},
    };
    for (int number = 0; number < int(std::size(cases)); ++number) {
        const Case& test = cases[number];
        const auto record = Record(0, number);
        record[41] = test.kind;
        WriteLe16(record, 42, test.index);
        if (test.analog) {
            WriteLe16(record, 60, std::uint16_t((ReadLe16(record, 60) & ~3u) | 1u));
        }
    }
    EXPECT_TRUE(zones.ClearAllInvalidIdReferences());
    for (int number = 0; number < int(std::size(cases)); ++number) {
        EXPECT_EQ(Record(0, number)[41] == 0xFF, cases[number].cleared) << number;
    }
    EXPECT_FALSE(zones.ClearInvalidIdReferences(0));
}

TEST_F(ValidityTest, PersistentGidsNeedASetGroupId) {
    const auto groups =
        MakeIdList(CMemory::kGroupListOffsetField, CMemory::kGroupListCountField, 0x7D00, 2);
    WriteLe16(groups, 32 + 18, 0xFFFF);
    const auto list = memory.Sections().SignallingBlock.subspan(106, 16);
    // The second group has no ID and there is no third, so 2 and 3 are cleared. Unlike in channel
    // references, 0 is also turned into 0xFFFF here.
    const std::array<std::uint16_t, 8> before{1, 2, 3, 0, 0xFFFF, 1, 1, 1};
    for (std::size_t entry = 0; entry < before.size(); ++entry) {
        WriteLe16(list, 2 * entry, before[entry]);
    }
    EXPECT_TRUE(zones.ClearInvalidPersistentGidsAll());
    const std::array<std::uint16_t, 8> after{1, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 1, 1, 1};
    for (std::size_t entry = 0; entry < after.size(); ++entry) {
        EXPECT_EQ(ReadLe16(list, 2 * entry), after[entry]) << entry;
    }
    EXPECT_FALSE(zones.ClearInvalidPersistentGids(0));
}

// The flags are inverted: 0x80 means emergency is off for the channel. With emergency set per
// channel, such a channel also gets 0x20 and 0x08, so 0x0080 becomes 0x00A8, while a channel with
// emergency on keeps its word.
TEST_F(ValidityTest, PerChannelEmergencyTurnsLoneWorkerAndActivityDetectionOff) {
    MakeZone(0, Z::kKindConv, {0, 1});
    WriteLe16(Record(0, 0), 60, 0x0080);  // emergency off
    WriteLe16(Record(0, 1), 60, 0x0000);
    // With a single emergency zone in force the channel flags do not count, so the first update
    // must change nothing.
    memory.Sections().EmergencyBlock[61] = 0x02;  // one emergency zone for all
    zones.UpdateChannelEmergencyFlags();
    EXPECT_EQ(ReadLe16(Record(0, 0), 60), 0x0080);
    memory.Sections().EmergencyBlock[61] = 0x00;
    zones.UpdateChannelEmergencyFlags();
    EXPECT_EQ(ReadLe16(Record(0, 0), 60), 0x00A8);
    EXPECT_EQ(ReadLe16(Record(0, 1), 60), 0x0000);
}

}  // namespace
