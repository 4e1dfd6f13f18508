/*
 * Runs the zone manager on random input to find accesses outside its buffers and layouts that no
 * longer add up. One test damages the image itself, checks the layout and then applies operations
 * with arguments that are partly out of range. The other starts from an empty image, uses
 * plausible arguments only and demands the stricter result that records stay sorted and globally
 * numbered without gaps. Both share the generator and CheckLayoutFits, which ties the zone sizes
 * to the free heap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model/ZoneFixture.h"

namespace {

// Images as a damaged file or a radio might bring them: zone tables whose offsets, markers and
// counts are random or slightly off, random side tables, ID-list directories and reference
// pairs. Every query and operation must stay inside the buffers (the sanitizers watch) and
// leave a layout that still fits the heap.
class ZoneFuzzTest : public ZoneFixture {
protected:
    // The fixed seed makes a failure repeatable with the same build. The test framework creates a
    // new fixture for each test, so the tests start from the same state, but an added or removed
    // draw changes everything drawn after it.
    std::mt19937 random{20240611u};

    // Both ends are included, and low must not exceed high.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // Compares a draw from 0 to 99, so 60 is true for 60 of the 100 values and 100 would be true
    // for all.
    bool Chance(int percent) { return Pick(0, 99) < percent; }

    void FillRandom(std::span<std::uint8_t> bytes) {
        for (std::uint8_t& byte : bytes) {
            // Drawn as int and narrowed, because the standard distribution is not defined for
            // byte-sized types.
            byte = std::uint8_t(Pick(0, 255));
        }
    }

    // A packed table with random kinds and counts, some of them off, over random heap bytes.
    void MakeRandomImage() {
        // The heap runs from 0x3E00 up to 0x7CC0, which is 16064 bytes, the total that
        // CheckLayoutFits expects.
        FillRandom(Image().subspan(0x3E00, 0x7CC0 - 0x3E00));
        FillRandom(Common());
        FillRandom(ChannelSide());
        FillRandom(Image().subspan(0x200, 0x3D00 - 0x200));  // settings blocks and ID lists
        // Must follow the fill, so that the list pointers are taken from the random directory and
        // not from an earlier one.
        memory.SetIdListPointers();
        std::size_t cursor = 0x3E00;
        // Drawn evenly, the three known markers come up two times in seven each and the unknown
        // 0x00 once.
        static constexpr std::uint8_t kMarkers[] = {0x31, 0xAA, 0xDD, 0x00, 0x31, 0xAA, 0xDD};
        for (int zone = 0; zone < Z::kMaxZones; ++zone) {
            if (Chance(60) || cursor + 64 > 0x7CC0) {
                // Most absent zones get the usual 0xFFFF; one in ten gets a random offset that may
                // point anywhere. The cursor stays, so the next zone takes this place.
                SetTableEntry(zone, Chance(90) ? 0xFFFF : std::uint16_t(Pick(0, 0xFFFF)));
                continue;
            }
            // Three in a hundred entries are shifted by up to 80 bytes, enough to overlap a
            // neighbour or start below the heap. The cursor ignores the shift.
            const std::uint16_t entry =
                Chance(97) ? std::uint16_t(cursor) : std::uint16_t(cursor + Pick(-80, 80));
            SetTableEntry(zone, entry);
            // The entry stays in the table, but no header is written where it would cross the heap
            // end.
            if (entry + 64u > 0x7CC0u) {
                continue;
            }
            const auto header = Image().subspan(entry, 64);
            header[1] = kMarkers[Pick(0, 6)];
            header[4] = std::uint8_t(Chance(95) ? Pick(0, 12) : Pick(0, 255));
            header[5] = std::uint8_t(Chance(95) ? Pick(0, 4) : Pick(0, 255));
            header[22] = std::uint8_t(Chance(95) ? Pick(0, 4) : Pick(0, 255));
            std::size_t size = 64;
            // A count byte of 0xFF means none, not 255 records.
            const int records = header[4] == 0xFF ? 0 : header[4];
            const int second = header[5] == 0xFF ? 0 : header[5];
            const int gps = header[22] == 0xFF ? 0 : header[22];
            switch (header[1]) {
                case 0x31:
                    // With 12 records this kind takes 64 + 12 * 64 = 832 bytes. The kind 0xAA with
                    // 12 records and 4 second entries takes 64 + 384 + 64 = 512.
                    size += 64 * std::size_t(records);
                    break;
                case 0xAA:
                    size += 32 * std::size_t(records) + 16 * std::size_t(second);
                    break;
                case 0xDD:
                    size += 32 * std::size_t(records) + 4 * std::size_t(second + gps);
                    break;
                default:
                    // An unknown marker takes no room, so the next zone can be written over this
                    // header and two table entries may share one place.
                    size = 0;
                    break;
            }
            // Records numbered in order, now and then not.
            const std::size_t step = header[1] == 0x31 ? 64 : 32;
            for (int position = 0; position < records; ++position) {
                const std::size_t at = entry + 64 + step * std::size_t(position);
                // A count up to 254 can run past the heap end, so the number is written only where
                // the record starts inside it.
                if (at < 0x7CC0) {
                    Image()[at] = std::uint8_t(Chance(90) ? position + 1 : Pick(0, 255));
                }
            }
            cursor += size;
        }
    }

    // The stored offset of a present zone must equal the one GetZoneStartOffset gives, and the
    // zone must end within the heap. All sizes plus the free space must give the whole heap, so a
    // byte counted twice or lost shows up.
    void CheckLayoutFits() {
        std::size_t used = 0;
        for (int zone = 0; zone < Z::kMaxZones; ++zone) {
            const std::size_t size = zones.GetZoneSize(zone);
            if (zones.IsZonePresent(zone)) {
                EXPECT_EQ(zones.GetZoneOffset(zone), zones.GetZoneStartOffset(zone));
                EXPECT_LE(zones.GetZoneOffset(zone) + size, 0x7CC0u);
            }
            used += size;
        }
        EXPECT_EQ(used + zones.GetFreeHeapSize(), 16064u);
    }

    void RunRandomOperation() {
        // The ranges go below zero and high on purpose, to reach the argument checks. Results are
        // ignored, as a refusal is as good as a success here.
        const int zone = Pick(-2, 130);
        const int number = Pick(-2, 260);
        const int other = Pick(-2, 260);
        std::string text;
        // Cases 0 to 23 and the default for 24 are equally likely, so a new case needs a larger
        // upper bound.
        switch (Pick(0, 24)) {
            case 0:
                zones.InsertChannel(zone, number);
                break;
            case 1:
                zones.CopyChannel(zone, number, other);
                break;
            case 2:
                zones.InsertRepeater(zone, Pick(-1, 21));
                break;
            case 3:
                zones.DeleteRepeater(zone, Pick(-1, 21));
                break;
            case 4:
                zones.ResetZone(zone, Pick(-1, 4));
                break;
            case 5:
                zones.RemoveZoneIfEmpty(zone, Pick(0, 3));
                break;
            case 6:
                zones.ClearInvalidEncryptionKeyRefsAll();
                break;
            case 7:
                zones.FixChannelKeyIdRefs(zone);
                break;
            case 8:
                zones.ClearInvalidPersistentGidsAll();
                break;
            case 9:
                zones.ClearInvalidOptionSignallingAll();
                break;
            case 10:
                zones.ClearUnusableOptionSignalling(zone);
                break;
            case 11:
                zones.ClearAllInvalidIdReferences();
                break;
            case 12:
                zones.UpdateChannelEmergencyFlags();
                break;
            case 13:
                zones.RemoveZoneReferences(zone);
                break;
            case 14:
                zones.RemoveChannelReferences(zone, number);
                break;
            case 15:
                zones.IsScanListEntryAllowed(zone, other);
                break;
            case 16:
                zones.GetZoneScanListText(zone, Pick(0, 3), other, text);
                break;
            case 17:
                zones.ClearDataZoneRefsToChannel(zone, number);
                break;
            case 18:
                zones.InitZoneScanList(zone);
                break;
            case 19:
                zones.GetRecordNumberAt(Pick(0, 3), zone, number);
                break;
            case 20:
                zones.FindRepeater(zone, number);
                break;
            case 21:
                zones.StoreChannelType(zone, number, 5, Pick(0, 3));
                break;
            case 22:
                zones.StoreChannelFrequencyText(Chance(50) ? "351.2" : "", zone, number, Pick(1, 8),
                                                false);
                break;
            case 23:
                // The offsets reach from 512 bytes below the heap to 320 bytes past its end.
                zones.MakeHeapRoom(zone, std::size_t(Pick(0x3C00, 0x7E00)),
                                   std::size_t(Pick(0, 64)), Chance(50));
                break;
            default:
                zones.RemoveHeapBytes(zone, std::size_t(Pick(0x3C00, 0x7E00)),
                                      std::size_t(Pick(0, 64)));
                break;
        }
    }
};

TEST_F(ZoneFuzzTest, RandomTablesAndCountsStayInsideTheBuffers) {
    // Summed over all rounds; the final check wants more than 500, an average above five present
    // zones a round.
    int presentZones = 0;
    for (int round = 0; round < 100; ++round) {
        MakeRandomImage();
        for (int zone = 0; zone < Z::kMaxZones; ++zone) {
            presentZones += zones.IsZonePresent(zone) ? 1 : 0;
            // Only run for their memory accesses, with record numbers that may not exist.
            zones.GetGlobalChannelIndex(zone, Pick(0, 20));
            zones.FindChannel(zone, Pick(0, 20));
        }
        // Stands before the operations, because the raw heap moves among them can break the
        // packing.
        CheckLayoutFits();
        for (int step = 0; step < 12; ++step) {
            RunRandomOperation();
        }
        // Operations other than the raw heap moves keep the layout whole.
        if (!HasFailure()) {
            zones.RenumberChannels();
        }
    }
    // The generator must give the checks real zones to work on.
    EXPECT_GT(presentZones, 100 * 5);
}

TEST_F(ZoneFuzzTest, OperationsOnAConsistentImageKeepItConsistent) {
    for (int round = 0; round < 40; ++round) {
        zones.ClearAllZones();
        for (int step = 0; step < 60; ++step) {
            // Few zones for 60 steps, so the same zone is reset, filled and copied within
            // repeatedly and its neighbours have to move.
            const int zone = Pick(0, 12);
            switch (Pick(0, 5)) {
                case 0:
                    zones.ResetZone(zone, Pick(0, 3));
                    break;
                case 1:
                    zones.CopyChannel(zone, Pick(0, 30), Pick(0, 30));
                    break;
                case 2:
                    zones.InsertRepeater(zone, Pick(0, 19));
                    break;
                case 3:
                    zones.DeleteRepeater(zone, Pick(0, 19));
                    break;
                default:
                    zones.InsertChannel(zone, Pick(0, 30));
                    break;
            }
        }
        CheckLayoutFits();
        // Counts records across the zones in order: with two in zone 0 and one in zone 3 the
        // global indexes must be 0, 1 and 2.
        int expected = 0;
        for (int zone = 0; zone < Z::kMaxZones; ++zone) {
            const int kind = zones.GetZoneKind(zone);
            const int count = kind == Z::kKindConv    ? zones.GetConvChannelCount(zone)
                              : kind == Z::kKindTrunk ? zones.GetGidCount(zone)
                              : kind == Z::kKindLu    ? zones.GetLuRecordCount(zone)
                                                      : 0;
            for (int position = 0; position < count; ++position) {
                const int number = zones.GetRecordNumberAt(kind, zone, position);
                // Fatal, because the number is used for the lookups that follow.
                ASSERT_GE(number, 0);
                EXPECT_EQ(zones.GetGlobalChannelIndex(zone, number), expected++);
                if (position > 0) {
                    // Strictly ascending numbers also rule out duplicates within a zone.
                    EXPECT_LT(zones.GetRecordNumberAt(kind, zone, position - 1), number);
                }
            }
        }
        EXPECT_EQ(expected, zones.GetTotalRecordCount());
    }
}

}  // namespace
