/*
 * Checks how print options turn into numbered pages: the type of each page, its place in its
 * section, and the maps that lead from a page to its zone, system or format. Tests start from
 * default memory and freshly initialised options, change options or radio data, plan, and then
 * read the plan back, so planning must come before reading. Page numbers count from 1, while page
 * indexes and map entries count from 0. The memory and zone managers are process-wide singletons,
 * which is why the defaults are written again before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fivetone/MemoryFormat.h"
#include "model/FivetoneLayout.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "print/PrintPlan.h"
#include "support/TestObjects.h"

namespace {

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

class PagePlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CMemory::Instance().InitDefaults(true);
        InitPrintOptions(options_);
    }

    // The page types of the plan, page by page.
    std::vector<int> Types(int pages) const {
        std::vector<int> types;
        for (int page = 1; page <= pages; ++page) {
            types.push_back(plan_.Page(page).type);
        }
        return types;
    }

    // Overwrites the three list lengths in the shared memory as 16-bit little-endian values; the
    // list entries themselves stay as they were.
    void SetIdListCounts(int units, int groups, int statuses) {
        const auto directory = CMemory::Instance().Sections().IdListDirectory;
        byteorder::WriteLe16(directory, CMemory::kUnitListCountField, std::uint16_t(units));
        byteorder::WriteLe16(directory, CMemory::kGroupListCountField, std::uint16_t(groups));
        byteorder::WriteLe16(directory, CMemory::kStatusListCountField, std::uint16_t(statuses));
    }

    PrintOptions options_;
    CPrintPlan plan_;
    // The 5-tone areas of a model that has them, for the format pages.
    std::vector<std::uint8_t> parameters_;
    std::vector<std::uint8_t> formats_;
};

TEST_F(PagePlanTest, FixedSectionsCountTheirPagesByOrientation) {
    struct Case {
        int field;
        int type;
        int portrait;
        int landscape;
    };
    for (const Case& c : {Case{PrintOptions::kOptionalFeatures1, 5, 4, 4},
                          Case{PrintOptions::kDtmf, 9, 2, 3}, Case{PrintOptions::kTwoTone, 10, 7, 5},
                          Case{PrintOptions::kSpecialAlertTone, 15, 8, 4},
                          Case{PrintOptions::kKeyAssignment, 7, 4, 4},
                          Case{PrintOptions::kExtendedFunction, 17, 1, 1},
                          Case{PrintOptions::kSiteInformation, 37, 1, 1}}) {
        SCOPED_TRACE(c.field);
        // Clears the previous case's option, whose pages would otherwise be counted along with
        // this one's.
        InitPrintOptions(options_);
        options_[c.field] = 1;
        for (const auto& [orientation, pages] : {std::pair{kPortrait, c.portrait},
                                                 std::pair{kLandscape, c.landscape}}) {
            ASSERT_EQ(plan_.PlanPages(orientation, options_), pages);
            EXPECT_EQ(Types(pages), std::vector<int>(std::size_t(pages), c.type));
            // The index counts from 0 within the section: two-tone in portrait has 7 pages, so
            // page 7 has index 6, and page 8, past the plan, reads as type 0.
            EXPECT_EQ(plan_.Page(pages).index, pages - 1);
            EXPECT_EQ(plan_.Page(pages + 1).type, 0);
        }
    }
}

TEST_F(PagePlanTest, EmptySelectionGivesOneHeaderOnlyPageAndSectionsFollowTheirOrder) {
    EXPECT_EQ(plan_.PlanPages(kPortrait, options_), 1);
    EXPECT_EQ(plan_.Page(1).type, 0);

    options_[PrintOptions::kRadioInformation] = 1;
    options_[PrintOptions::kProductInformation] = 1;
    options_[PrintOptions::kIdentification] = 1;
    options_[PrintOptions::kScanInformation] = 1;
    ASSERT_EQ(plan_.PlanPages(kPortrait, options_), 4);
    // One page per section. The options are plain fields, so the order they were set in is lost
    // and the plan's own section order decides.
    EXPECT_EQ(Types(4), (std::vector<int>{4, 8, 44, 45}));
}

TEST_F(PagePlanTest, SignallingPagesFollowTheIdListCounts) {
    options_[PrintOptions::kDfc] = 1;
    // The new data set: 100 unit IDs, 250 group IDs, 50 statuses.
    EXPECT_EQ(plan_.PlanPages(kPortrait, options_), 13);
    EXPECT_EQ(plan_.PlanPages(kLandscape, options_), 14);
    // Orientation and options match the first plan, so the drop from 13 pages to 9 comes from the
    // list lengths alone.
    SetIdListCounts(70, 71, 0);
    EXPECT_EQ(plan_.PlanPages(kPortrait, options_), 9);
}

TEST_F(PagePlanTest, SystemRangePlansFourPagesPerSystemAndStaysInsideItsMap) {
    options_[PrintOptions::kSystemParameter] = 1;
    options_[PrintOptions::kSystemFrom] = 3;
    options_[PrintOptions::kSystemTo] = 5;
    ASSERT_EQ(plan_.PlanPages(kPortrait, options_), 12);
    EXPECT_EQ(Types(12), std::vector<int>(12, 25));
    // The options name systems from 1, the map from 0, so systems 3 to 5 fill entries 2 to 4. The
    // pages field is a running total: 4, 8, 12. Entries outside the range stay at 0.
    const auto& map = plan_.SystemMap();
    EXPECT_EQ(map[2].system, 2);
    EXPECT_EQ(map[2].pages, 4);
    EXPECT_EQ(map[3].pages, 8);
    EXPECT_EQ(map[4].system, 4);
    EXPECT_EQ(map[4].pages, 12);
    EXPECT_EQ(map[5].pages, 0);

    // A first system above the last adds none; ranges beyond 1-16 are brought inside.
    options_[PrintOptions::kSystemFrom] = 6;
    // The last system is still 5, so the range is empty and only the header page remains.
    EXPECT_EQ(plan_.PlanPages(kPortrait, options_), 1);
    options_[PrintOptions::kSystemFrom] = -40;
    options_[PrintOptions::kSystemTo] = 900;
    // The range becomes 1 to 16, and 16 systems of 4 pages make 64, which is also the running
    // total in the last map entry.
    EXPECT_EQ(plan_.PlanPages(kPortrait, options_), 64);
    EXPECT_EQ(plan_.SystemMap()[15].pages, 64);
}

TEST_F(PagePlanTest, FirstZoneGetsOnePagePerChannel) {
    const CZoneManage& zones = CZoneManage::Instance();
    const int channels = zones.GetConvChannelCount(0);
    // With no channels the loop below would check nothing.
    ASSERT_GT(channels, 0);
    options_[PrintOptions::kZoneInformation] = 1;
    ASSERT_EQ(plan_.PlanPages(kPortrait, options_), channels);
    for (int page = 1; page <= channels; ++page) {
        EXPECT_EQ(plan_.Page(page).type, 21);
        // A page leads to its zone entry through its index, not its page number.
        const auto& entry = plan_.ZonePlan(plan_.Page(page).index);
        EXPECT_EQ(entry[CPrintPlan::kZoneKindField], CZoneManage::kKindConv);
        EXPECT_EQ(entry[CPrintPlan::kZoneCountField], 1);
        // Page 1 shows the channel at position 0, so the channels print in zone order.
        EXPECT_EQ(entry[CPrintPlan::kZoneFirstRecordField],
                  zones.GetRecordNumberAt(CZoneManage::kKindConv, 0, page - 1));
    }
}

TEST_F(PagePlanTest, TrunkingZoneGetsHeaderPagesAndGidPagesByOrientation) {
    CLuZoneManage& zones = CLuZoneManage::Instance();
    constexpr int kZone = 5;
    ASSERT_EQ(zones.ResetZone(kZone, CZoneManage::kKindTrunk), CZoneManage::kDone);
    for (int gid = 0; gid < 7; ++gid) {
        ASSERT_EQ(zones.InsertChannel(kZone, gid), CZoneManage::kDone);
    }
    ASSERT_EQ(zones.GetGidCount(kZone), 7);
    // The number of header pages depends on whether field 14 is enabled for this zone, so it is
    // asked for here instead of being fixed.
    const int headers = zones.IsTrunkZoneFieldEnabled(kZone, 14) ? 3 : 2;
    // Seven GIDs go three to a page in portrait and two in landscape, with the remainder on a last
    // page of one.
    for (const auto& [orientation, counts] :
         {std::pair{kPortrait, std::vector<int>{3, 3, 1}},
          std::pair{kLandscape, std::vector<int>{2, 2, 2, 1}}}) {
        SCOPED_TRACE(orientation);
        // The zone range counts from 1, hence kZone + 1, while the entries hold the zone counted
        // from 0. The first argument is the number of pages already planned.
        const int pages = plan_.PlanZonePages(0, orientation, kZone + 1, kZone + 1);
        ASSERT_EQ(pages, headers + int(counts.size()));
        for (int d = 0; d < headers; ++d) {
            const auto& entry = plan_.ZonePlan(d);
            EXPECT_EQ(entry[CPrintPlan::kZoneKindField],
                      CZoneManage::kKindTrunk | CPrintPlan::kZoneHeaderFlag);
            // Header entries carry the flag on top of the zone kind and number their sub-pages
            // from 0.
            EXPECT_EQ(entry[CPrintPlan::kZoneSubPageField], d);
        }
        std::vector<int> held;
        std::vector<int> records;
        for (std::size_t k = 0; k < counts.size(); ++k) {
            const auto& entry = plan_.ZonePlan(headers + int(k));
            EXPECT_EQ(entry[CPrintPlan::kZoneKindField], CZoneManage::kKindTrunk);
            EXPECT_EQ(entry[CPrintPlan::kZoneField], kZone);
            held.push_back(entry[CPrintPlan::kZoneCountField]);
            for (int r = 0; r < entry[CPrintPlan::kZoneCountField]; ++r) {
                // The record numbers of a page lie side by side from the first record field, as
                // many as the count field says.
                records.push_back(entry[std::size_t(CPrintPlan::kZoneFirstRecordField + r)]);
            }
        }
        EXPECT_EQ(held, counts);
        // Read across the pages, each GID appears once and in order, so none is lost or repeated
        // at a page break.
        EXPECT_EQ(records, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    }
}

TEST_F(PagePlanTest, PlansStopAtTheEndOfTheirTables) {
    // Every zone a trunking zone: each brings its header pages, more than the table has left.
    CLuZoneManage& zones = CLuZoneManage::Instance();
    for (int zone = 0; zone < 128; ++zone) {
        // Zones that already have a kind keep it and their channels.
        if (zones.GetZoneKind(zone) == CZoneManage::kKindNone) {
            ASSERT_EQ(zones.ResetZone(zone, CZoneManage::kKindTrunk), CZoneManage::kDone);
        }
    }
    // Starts with 1290 pages taken and a zone range far outside 1 to 128; the plan must stop at
    // the table's end.
    const int pages = plan_.PlanZonePages(1290, kLandscape, -5, 500);
    EXPECT_EQ(pages, CPrintPlan::kPageTableSize);
    // Orientation 7 is neither portrait nor landscape, and the limit must hold for it too.
    EXPECT_LE(plan_.PlanZonePages(0, 7, 1, 128), CPrintPlan::kPageTableSize);
    // Ten pages are asked for after 1299. The result stops at the table size, yet page 1300 still
    // gets type 5.
    EXPECT_EQ(plan_.AddPages(1299, 10, 5), CPrintPlan::kPageTableSize);
    EXPECT_EQ(plan_.Page(1300).type, 5);
}

TEST_F(PagePlanTest, FormatPagesCountLinesOnAScratchFormatBlock) {
    namespace layout = fivetone_layout;
    CMemory& memory = CMemory::Instance();
    parameters_.assign(0x700, CMemory::kEmptyByte);
    formats_.assign(layout::kFormatListSize * 2, CMemory::kEmptyByte);
    memory.Sections().FivetoneParameterBlock = parameters_;
    memory.Sections().FivetoneFormatBlock = formats_;
    memory.CreateFivetoneObservers();
    // Eighteen named encode formats with empty codes: two lines each, so the eighteenth, which
    // brings the count past 34, starts page 2.
    for (int n = 0; n < 18; ++n) {
        // The records are written after the block was handed to the memory, so the plan counts
        // them only if the memory refers to this same storage.
        const auto record = layout::FormatRecord(formats_, n, layout::kEncodeList);
        // Only the four name bytes are set; the rest of the record keeps the empty byte, which
        // leaves the codes empty.
        std::fill_n(record.begin(), 4, std::uint8_t('A'));
    }
    options_[PrintOptions::kEncodeFormat] = 1;
    options_[PrintOptions::kDecodeFormat] = 1;
    // Encode: 2 pages; decode: no format, one page.
    ASSERT_EQ(plan_.PlanPages(kPortrait, options_), 3);
    EXPECT_EQ(Types(3), (std::vector<int>{33, 33, 34}));
    EXPECT_EQ(plan_.FormatMap(0)[16].page, 1);
    EXPECT_EQ(plan_.FormatMap(0)[17].format, 17);
    EXPECT_EQ(plan_.FormatMap(0)[17].page, 2);
}

}  // namespace
