/*
 * Checks how a Lumarion zone's size, references and field states follow from its header, records
 * and lists. AddLists writes failsoft and GPS entries straight into the heap, so the tests can
 * reach states without passing through the text setters. Other tests then remove zones, channels
 * or records and look for references that should vanish with them. Zones lie one after another
 * from 0x3E00, so the expected addresses depend on which zones exist and how large each one is.
 */
#include <gtest/gtest.h>

#include <array>

#include "model/ZoneFixture.h"

using byteorder::WriteLe16;

namespace {

class LuZoneTest : public ZoneFixture {
protected:
    // Appends failsoft and GPS entries behind the zone's records: each GPS entry names a zone
    // and a channel.
    void AddLists(int zone, int failsoftEntries, std::initializer_list<std::array<int, 2>> gps) {
        // The zone must have no lists yet, since the entries go at its end and the counts below
        // are overwritten.
        const std::size_t end = zones.GetZoneStartOffset(zone) + zones.GetZoneSize(zone);
        const std::size_t size = 4 * (std::size_t(failsoftEntries) + gps.size());
        // The gap is opened before the counts are set, because the zone's size is computed from
        // them and would otherwise include entries that have no room yet.
        ASSERT_EQ(zones.MakeHeapRoom(zone, end, size, false), Z::kDone);
        const auto header = zones.GetLuZoneHeader(zone);
        header[CLuZoneManage::kFailsoftCount] = std::uint8_t(failsoftEntries);
        header[CLuZoneManage::kGpsCount] = std::uint8_t(gps.size());
        std::size_t at = end;
        for (int entry = 0; entry < failsoftEntries; ++entry, at += 4) {
            Image()[at] = std::uint8_t(entry + 1);
        }
        int number = 0;
        for (const auto& [gpsZone, gpsChannel] : gps) {
            Image()[at] = std::uint8_t(++number);
            // Callers pass indexes from 0, but the image holds numbers from 1, so {2, 0} is stored
            // as 3 and 1.
            Image()[at + 2] = std::uint8_t(gpsZone + 1);
            Image()[at + 3] = std::uint8_t(gpsChannel + 1);
            at += 4;
        }
    }
};

TEST_F(LuZoneTest, ListsCountInTheZonesSize) {
    MakeZone(1, Z::kKindLu, {0, 1});
    MakeZone(2, Z::kKindConv, {0});
    AddLists(1, 2, {{2, 0}, {0, 0}, {2, 0}});
    // Entries are four bytes: two failsoft make 8 and three GPS make 12. Header, two records and
    // lists come to 64 + 64 + 20 = 148, which is where zone 2 begins after zone 1.
    EXPECT_EQ(zones.GetNumberListSize(1), 8u);
    EXPECT_EQ(zones.GetGpsChannelListSize(1), 12u);
    EXPECT_EQ(zones.GetZoneSize(1), 64u + 64u + 20u);
    EXPECT_EQ(TableEntry(2), 0x3E00 + 148);
    EXPECT_EQ(zones.GetLuRecordCount(1), 2);
    EXPECT_EQ(zones.GetLuRecordCount(2), -1);
    EXPECT_EQ(zones.GetGpsChannelListSize(2), 0u);
    // A new record goes before the lists.
    ASSERT_EQ(zones.InsertChannel(1, 5), Z::kDone);
    EXPECT_EQ(zones.FindChannel(1, 5), 0x3E00u + 64 + 64);
    EXPECT_EQ(Image()[0x3E00 + 64 + 96], 1);  // the first failsoft entry moved up
}

TEST_F(LuZoneTest, RemovingAZoneOrChangingAChannelDropsTheGpsEntriesNamingIt) {
    MakeZone(0, Z::kKindLu, {0});
    MakeZone(2, Z::kKindConv, {0, 1});
    AddLists(0, 1, {{2, 0}, {2, 1}, {3, 0}});
    // One of the three entries names this channel, so 12 bytes shrink to 8. Resetting zone 2 drops
    // the other entry that names it and leaves 4.
    EXPECT_TRUE(zones.RemoveChannelReferences(2, 1));
    EXPECT_EQ(zones.GetGpsChannelListSize(0), 8u);
    EXPECT_FALSE(zones.RemoveChannelReferences(2, 1));
    ASSERT_EQ(zones.ResetZone(2, Z::kKindNone), Z::kDone);
    EXPECT_EQ(zones.GetGpsChannelListSize(0), 4u);
    // Header, one record and one failsoft entry come before the GPS list.
    const std::size_t gps = zones.GetZoneStartOffset(0) + 64 + 32 + 4;
    EXPECT_EQ(Image()[gps + 2], 4);  // the entry naming zone 3 stays
    EXPECT_TRUE(zones.RemoveZoneReferences(3));
    EXPECT_EQ(Image()[0x3E00 + 22], 0xFF);  // the last entry gone: no count
    EXPECT_EQ(zones.GetZoneSize(0), 64u + 32u + 4u);
}

TEST_F(LuZoneTest, IdReferencesZonesAndRecordsOfANewZone) {
    MakeZone(3, Z::kKindLu, {1, 2});
    // The argument is a zone to leave out of the search: -1 leaves out none, and leaving out zone
    // 3 finds no other.
    EXPECT_TRUE(zones.HasLuZone(-1));
    EXPECT_FALSE(zones.HasLuZone(3));
    EXPECT_TRUE(zones.IsLuZone(3));
    const auto header = zones.GetLuZoneHeader(3);
    ASSERT_FALSE(header.empty());
    // Bytes 34 to 37 hold record numbers counted from 1, so 2 means record 1. Removing it clears
    // both places, while the 3 for record 2 stays.
    header[34] = 2;
    header[37] = 2;
    header[35] = 3;
    EXPECT_TRUE(zones.RemoveIdReferences(3, 1));
    EXPECT_EQ(header[34], 0xFF);
    EXPECT_EQ(header[37], 0xFF);
    EXPECT_EQ(header[35], 3);
    EXPECT_FALSE(zones.RemoveIdReferences(4, 1));

    EXPECT_TRUE(zones.GetImagePointer(0).empty());
    EXPECT_TRUE(zones.GetImagePointer(0x10000).empty());
    EXPECT_EQ(zones.GetImagePointer(0x3E00).data(), Image().data() + 0x3E00);

    // True while a Lumarion zone is left, false once zone 3 has been reset.
    EXPECT_TRUE(zones.OnZoneRemoved());
    ASSERT_EQ(zones.ResetZone(3, Z::kKindNone), Z::kDone);
    EXPECT_FALSE(zones.OnZoneRemoved());
    EXPECT_TRUE(zones.GetLuZoneHeader(3).empty());
}

TEST_F(LuZoneTest, ZoneFieldEnableRules) {
    MakeZone(0, Z::kKindLu);
    MakeZone(1, Z::kKindConv);
    const auto header = zones.GetLuZoneHeader(0);
    const auto scan = memory.Sections().ScanBlock;
    struct Case {
        std::uint8_t scanMode;
        bool scanListOn;
        std::array<bool, 3> fields8to10;
    };
    // Mode '1' opens field 8 alone. Mode '2' opens field 9, and field 10 too if the zone's scan
    // list is on, which is a clear bit 2 in word +60.
    for (const Case& test :
         {Case{'1', true, {true, false, false}}, Case{'2', true, {false, true, true}},
          Case{'2', false, {false, true, false}}, Case{'0', true, {false, false, false}}}) {
        scan[13] = test.scanMode;
        WriteLe16(header, 60, test.scanListOn ? 0xFFFB : 0xFFFF);
        for (int field = 8; field <= 10; ++field) {
            EXPECT_EQ(zones.IsLuZoneFieldEnabled(0, field),
                      test.fields8to10[std::size_t(field - 8)])
                << test.scanMode << " field " << field;
        }
    }
    EXPECT_FALSE(zones.IsLuZoneFieldEnabled(0, 2));
    // The byte holds a zone number from 1: 2 is the conventional zone at index 1, and 3 names no
    // zone, so field 2 closes again.
    header[20] = 2;
    EXPECT_TRUE(zones.IsLuZoneFieldEnabled(0, 2));
    header[20] = 3;
    EXPECT_FALSE(zones.IsLuZoneFieldEnabled(0, 2));
    EXPECT_TRUE(zones.IsLuZoneFieldEnabled(0, 4));
    EXPECT_FALSE(zones.IsLuZoneFieldEnabled(1, 4));  // not a Lumarion zone
}

TEST_F(LuZoneTest, IdListReferencesOfRecords) {
    byteorder::WriteLe32(memory.Sections().IdListDirectory, CMemory::kUnitListOffsetField, 0x7D00);
    WriteLe16(memory.Sections().IdListDirectory, CMemory::kUnitListCountField, 2);
    // The directory's offset and count must be written before the list pointers are set from them.
    memory.SetIdListPointers();
    WriteLe16(Image(), 0x7D00 + 18, 5);  // unit 1 usable, unit 2 not set
    MakeZone(0, Z::kKindLu, {0, 1, 2, 3});
    MakeZone(1, Z::kKindConv, {0});
    struct Case {
        std::uint8_t kind;
        std::uint16_t index;
        bool cleared;
    };
    // Index 1 is a unit with an ID and stays. Index 2 has no ID, kind '1' points into a group list
    // that is not there, and index 0 names nothing because entries count from 1.
    const std::array<Case, 4> cases{
        {{'0', 1, false}, {'0', 2, true}, {'1', 1, true}, {'0', 0, true}}};
    for (std::size_t number = 0; number < cases.size(); ++number) {
        const auto record = Record(0, int(number), 32);
        record[19] = cases[number].kind;
        WriteLe16(record, 20, cases[number].index);
    }
    Record(1, 0)[41] = '1';  // a channel naming a group-list entry that does not exist
    WriteLe16(Record(1, 0), 42, 1);
    EXPECT_TRUE(zones.ClearAllInvalidIdReferences());
    for (std::size_t number = 0; number < cases.size(); ++number) {
        EXPECT_EQ(Record(0, int(number), 32)[19] == 0xFF, cases[number].cleared) << number;
    }
    EXPECT_EQ(Record(1, 0)[41], 0xFF);
    // The pass above cleared the bad references, so nothing is left to change.
    EXPECT_FALSE(zones.ClearInvalidIdReferences(0));
}

}  // namespace
