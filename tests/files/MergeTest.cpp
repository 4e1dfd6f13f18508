/*
 * Exercises the merge store, a set of slots that zones are taken into from the memory image, kept
 * in a source file, and put back into the image. A take map says which zone each slot receives and
 * a put map says which slot each zone receives, so a map entry has to be set before the copy that
 * reads it. The store, the zone manager and the image are singletons shared by every step, and the
 * fixture builds one known zone in the image before each test. The file tests change single bytes
 * of a good file and check both the result code and what became of the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DataFileFixture.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "files/Merge.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace files_test {
namespace {

// Offsets into a saved source file, where the section follows 64 bytes of file header. The
// per-slot tables start with 16-bit sizes at the section start, and the tests alter only the first
// entry of each table, which is slot 0.
constexpr std::size_t kSectionStart = 64;
constexpr std::size_t kVersionInFile = kSectionStart + 457;
constexpr std::size_t kMarkerInFile = kSectionStart + 460;
constexpr std::size_t kKindCodesInFile = kSectionStart + 40;
constexpr std::size_t kRecordCountsInFile = kSectionStart + 60;
// Bytes a filled slot adds to the file besides its zone bytes: 2 + 16 + 1250 + 1000 = 2268.
constexpr std::size_t kSlotBodyExtra = 2 + 16 + 5 * 250 + 1000;
// The conventional zone the tests take: zone 10 (1-based) with three channels.
constexpr int kZone = 9;

CMerge& Merge() {
    return CMerge::Instance();
}
CLuZoneManage& Zones() {
    return CLuZoneManage::Instance();
}

// The row counts from 0 but the typed number counts from 1: in the take map, row 0 with "10" fills
// slot 0 from zone index 9, and in the put map, row 9 with "1" fills zone index 9 from slot 0.
void SetMap(int row, int which, const char* text) {
    Merge().SetZoneNumberText(text, row, which);
}

class MergeStore : public DataFileTest {
protected:
    // The base fixture has to run first, as the zone is then built in the image. Channels 0, 4 and
    // 7 leave gaps on purpose: the zone has three records, and channel 4 is the second of them.
    void SetUp() override {
        DataFileTest::SetUp();
        ASSERT_EQ(Zones().ResetZone(kZone, CZoneManage::kKindConv), CZoneManage::kDone);
        for (const int channel : {0, 4, 7}) {
            ASSERT_EQ(Zones().InsertChannel(kZone, channel), CZoneManage::kDone);
        }
        // Per-channel values the store must carry along.
        const int global = Zones().GetGlobalChannelIndex(kZone, 4);
        CMemory::CommonArea& common = CMemory::Instance().Edit().common;
        // Both tables lie in the common area and are indexed by the global channel, one byte per
        // scrambler code and four little-endian bytes per RAN entry, hence the factor 4 below.
        common[CZoneManage::kScramblerCodeTable + static_cast<std::size_t>(global)] = 0x07;
        byteorder::WriteLe32(common,
                             CZoneManage::kChannelRanTable + 4 * static_cast<std::size_t>(global),
                             0x01020304);
    }

    // Takes image zone kZone into slot 0.
    static void TakeZone() {
        SetMap(0, CMerge::kTakeMap, "10");
        Merge().CopyFromImage();
    }

    static Bytes SavedSource() {
        QString error;
        EXPECT_EQ(CDataFile::Instance().WriteSourceFile(PathOf("store.sdt"), error),
                  CDataFile::kResultOk);
        return ReadBytes(PathOf("store.sdt"));
    }

    static int ReadSource(const Bytes& file) {
        CDataFile::ProductField header{};
        return CDataFile::Instance().ReadSourceFile(WriteBytes(QStringLiteral("case.sdt"), file),
                                                    header);
    }
};

TEST_F(MergeStore, TakesAZoneWithItsSettingsOutsideTheHeap) {
    TakeZone();
    const CMerge::Slot& slot = Merge().GetSlot(0);
    ASSERT_FALSE(slot.IsEmpty());
    EXPECT_EQ(slot.zoneBytes.size(), Zones().GetZoneSize(kZone));
    EXPECT_EQ(slot.kindCode, CMerge::kKindCodeConv);
    EXPECT_EQ(slot.recordCount, 3);
    // Slot tables follow the order of the records, not the channel numbers: channel 4 is record 1,
    // so its code is at index 1 and its RAN entry at byte 1 * 4.
    EXPECT_EQ(slot.scramblerCodes[1], 0x07);
    EXPECT_EQ(byteorder::ReadLe32(slot.ranEntries, 4), 0x01020304u);

    // A take entry for an absent zone empties the slot.
    SetMap(0, CMerge::kTakeMap, "100");
    Merge().CopyFromImage();
    EXPECT_TRUE(Merge().GetSlot(0).IsEmpty());
}

TEST_F(MergeStore, SourceFileCarriesTheStoreBackAndForth) {
    TakeZone();
    // A copy rather than a reference, because Clear and the read below change the slot in place.
    const CMerge::Slot taken = Merge().GetSlot(0);
    const Bytes file = SavedSource();

    // File header, section header, then one slot body; the empty slots add no body.
    const std::size_t expectedSize = 64 + 463 + taken.zoneBytes.size() + kSlotBodyExtra;
    ASSERT_EQ(file.size(), expectedSize);
    EXPECT_EQ(file[32], 'S');
    EXPECT_EQ(std::string(file.begin() + kVersionInFile, file.begin() + kVersionInFile + 3), "101");
    EXPECT_EQ(Bytes(file.begin() + kMarkerInFile, file.begin() + kMarkerInFile + 3),
              (Bytes{0x02, 0xF5, 0xF6}));

    // Emptied first, so that the values compared below can only have come from the file.
    Merge().Clear();
    ASSERT_EQ(ReadSource(file), CDataFile::kResultOk);
    const CMerge::Slot& read = Merge().GetSlot(0);
    EXPECT_EQ(read.zoneBytes, taken.zoneBytes);
    EXPECT_EQ(read.recordCount, taken.recordCount);
    EXPECT_EQ(read.homeByte, taken.homeByte);
    EXPECT_EQ(read.scanRow, taken.scanRow);
    EXPECT_EQ(read.scramblerCodes, taken.scramblerCodes);
    EXPECT_EQ(read.keyNumbers, taken.keyNumbers);
    EXPECT_EQ(read.ranEntries, taken.ranEntries);
}

TEST_F(MergeStore, DamagedSectionsGiveTheirCodesAndLeaveTheStore) {
    TakeZone();
    const Bytes good = SavedSource();
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        int code;
    };
    // Each change spoils one thing and leaves the rest good, so the code can be traced to it. A
    // higher last version digit still loads, while a higher first digit is refused as newer. The
    // second cut leaves 100 of the section header's 463 bytes; the first removes the last 100
    // bytes of the slot body.
    const std::vector<Case> cases{
        {"version 102 loads", [](Bytes& f) { f[kVersionInFile + 2] = '2'; }, CDataFile::kResultOk},
        {"version 201", [](Bytes& f) { f[kVersionInFile] = '2'; }, CDataFile::kResultNewerVersion},
        {"marker", [](Bytes& f) { f[kMarkerInFile + 1] = 0x00; }, CDataFile::kResultFileError},
        {"trunking slot", [](Bytes& f) { f[kKindCodesInFile] = 1; },
         CDataFile::kResultUnloadableZone},
        {"slot size beyond any zone",
         [](Bytes& f) { byteorder::WriteLe16(f, kSectionStart, 0xFFFF); },
         CDataFile::kResultFileError},
        {"record count that disagrees", [](Bytes& f) { f[kRecordCountsInFile] = 9; },
         CDataFile::kResultFileError},
        {"cut inside the slot", [](Bytes& f) { f.resize(f.size() - 100); },
         CDataFile::kResultFileError},
        {"cut inside the header", [](Bytes& f) { f.resize(kSectionStart + 100); },
         CDataFile::kResultFileError},
        {"data file type", [](Bytes& f) { f[32] = 'D'; }, CDataFile::kResultWrongType},
        {"sister product letters",
         [](Bytes& f) {
             // Ten characters, written over the first ten bytes of the file without changing its
             // size.
             const std::string letters = "WLS470F\xFF\xFF\xFF";
             std::ranges::copy(letters, f.begin());
         },
         CDataFile::kResultNotDataFile},
        {"another frequency code", [](Bytes& f) { f[16 + 11] = 0x09; },
         CDataFile::kResultWrongModel},
    };
    for (const Case& c : cases) {
        Merge().Clear();
        // A witness for the maps: the good file was saved with row 3 unset, so a load turns this 5
        // into 0, and a refused file leaves it at 5.
        SetMap(3, CMerge::kTakeMap, "5");
        Bytes file = good;
        c.change(file);
        const int code = ReadSource(file);
        EXPECT_EQ(code, c.code) << c.what;
        // Only a good section replaces the store (and its maps).
        EXPECT_EQ(Merge().GetSlot(0).IsEmpty(), code != CDataFile::kResultOk) << c.what;
        EXPECT_EQ(Merge().GetTakeZone(3), code == CDataFile::kResultOk ? 0 : 5) << c.what;
    }
}

TEST_F(MergeStore, StoreThatCouldNotBeReadBackIsNotWritten) {
    TakeZone();
    CMerge::ZoneCopyBuffer buffer;
    // Copy and paste count slots from 1. The zone of slot 0 goes through the buffer into slot 1
    // with its kind changed to trunking, a kind the reader refuses.
    Merge().CopyZones(1, 1, buffer);
    buffer[0].zoneKind = CZoneManage::kKindTrunk;
    Merge().PasteZones(1, 1, 2, 2, buffer);
    QString error;
    EXPECT_EQ(CDataFile::Instance().WriteSourceFile(PathOf("trunk.sdt"), error),
              CDataFile::kResultUnloadableZone);
    EXPECT_FALSE(QFile::exists(PathOf("trunk.sdt")));
    // The same refusal through the path that reports to the user: it returns false and the last
    // box shown carries the message.
    EXPECT_FALSE(CDataFile::Instance().SaveSourceToPath(nullptr, PathOf("trunk.sdt")));
    EXPECT_EQ(test_objects::Modal().Shown().back().text, CLanguage::Instance().GetUiText(10026106));
}

TEST_F(MergeStore, PutsAStoredZoneBackOverTheSameZone) {
    TakeZone();
    const std::vector<std::uint8_t> zoneBefore = Merge().GetSlot(0).zoneBytes;
    // Copied by value, since CopyToImage writes into the image that Edit refers to.
    const CMemory::CommonArea commonBefore = CMemory::Instance().Edit().common;
    SetMap(kZone, CMerge::kPutMap, "1");
    // The same number of records never fails the total test.
    EXPECT_EQ(Merge().CopyToImage(), CMerge::kCopyDone);
    // Looked up after the put, so the comparison uses the place where the zone lies now.
    const std::size_t start = Zones().GetZoneStartOffset(kZone);
    const auto& image = CMemory::Instance().Edit().main;
    ASSERT_EQ(Zones().GetZoneSize(kZone), zoneBefore.size());
    EXPECT_TRUE(std::equal(zoneBefore.begin(), zoneBefore.end(),
                           image.begin() + static_cast<std::ptrdiff_t>(start)));
    // The channels' RAN entries came back to their places.
    const CMemory::CommonArea& common = CMemory::Instance().Edit().common;
    const std::size_t ranTableSize = CZoneManage::kRanEntries * CZoneManage::kRanEntrySize;
    EXPECT_TRUE(std::equal(common.begin(), common.begin() + ranTableSize, commonBefore.begin()));
}

TEST_F(MergeStore, PutOfAnEmptySlotDeletesTheZone) {
    // Nothing was taken in this test, so "2" names slot 1 while it is empty.
    SetMap(kZone, CMerge::kPutMap, "2");
    EXPECT_EQ(Merge().CopyToImage(), CMerge::kCopyDone);
    EXPECT_FALSE(Zones().IsZonePresent(kZone));
}

TEST_F(MergeStore, PasteStopsAtTheLastSlot) {
    TakeZone();
    CMerge::ZoneCopyBuffer buffer;
    // Three slots are asked for but only the first is filled, so the result is 1; the other two
    // buffer entries are then filled by hand to have three zones to paste.
    ASSERT_EQ(Merge().CopyZones(1, 3, buffer), 1);
    buffer[1] = buffer[0];
    buffer[2] = buffer[0];
    // Slots 19 to 21 counted from 1 are indexes 18 to 20, and index 19 is the last, so the third
    // zone has no place. The result is 1 although two slots were filled, so it must not be read as
    // the number of slots pasted.
    EXPECT_EQ(Merge().PasteZones(1, 3, 19, 21, buffer), 1);
    for (int slot = 0; slot < CMerge::kSlotCount; ++slot) {
        EXPECT_EQ(Merge().GetSlot(slot).IsEmpty(), slot != 0 && slot != 18 && slot != 19) << slot;
    }
    EXPECT_EQ(Merge().GetSlot(19).recordCount, 3);
}

TEST_F(MergeStore, RowsShowKindNameAndMapNumbers) {
    TakeZone();
    std::string text;
    // The first argument is the slot and the second the column: column 0 gives the kind, with a
    // text of its own for an empty slot such as slot 1, and column 1 gives the name.
    Merge().GetSlotText(0, 0, text);
    EXPECT_EQ(text, CLanguage::Instance().GetText(10038509));
    Merge().GetSlotText(1, 0, text);
    EXPECT_EQ(text, CLanguage::Instance().GetText(10038501));
    Merge().GetSlotText(0, 1, text);
    const auto& bytes = Merge().GetSlot(0).zoneBytes;
    // The name is the 14 bytes at offsets 6 to 19 of the zone, compared at full length with
    // nothing trimmed.
    EXPECT_EQ(text, std::string(bytes.begin() + 6, bytes.begin() + 20));

    struct Case {
        int which;
        const char* typed;
        int stored;
    };
    // Typed numbers are brought into range rather than refused: a take entry of 200 becomes 128
    // and 0 becomes 1, and a put entry of 25 becomes 20, the number of the last slot. Only empty
    // text stores 0, which means unset and shows as blank.
    for (const Case& c : {Case{CMerge::kTakeMap, "200", 128}, Case{CMerge::kTakeMap, "0", 1},
                          Case{CMerge::kPutMap, "25", 20}, Case{CMerge::kPutMap, "", 0}}) {
        SetMap(1, c.which, c.typed);
        EXPECT_EQ(Merge().GetZoneNumberText(1, c.which, text), c.stored) << c.typed;
        EXPECT_EQ(text, c.stored == 0 ? std::string() : std::to_string(c.stored));
    }
}

}  // namespace
}  // namespace files_test
