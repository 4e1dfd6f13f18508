/*
 * Turns a print options record into the list of pages a report will print. PlanPages visits the
 * sections in print order and passes each planner the next free position p; the planner appends
 * entries of a page type and an index and answers the position after them. Sections whose pages
 * need more than an index also fill a side map: systems, zones, formats or network channels. When
 * a page is drawn, its entry's type selects the routine and its index leads into that map. A side
 * map is cleared only by its own planner, so it describes the current report only if its section
 * was planned.
 */
#include "print/PrintPlan.h"

#include <algorithm>
#include <string>

#include "fivetone/Compile.h"
#include "fivetone/MemoryFormat.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/features/DispCustomViewRules.h"
#include "rules/nxdn/NetFreqTblViewRules.h"

namespace {

// Pages of the fixed-size sections, portrait and landscape.
struct FixedSection {
    int field;
    int type;
    int portraitPages;
    int landscapePages;
};

constexpr int kPagesPerSystem = 4;
// Rows a page of the signalling lists, the site names and the display texts.
constexpr int kDfcRowsPortrait = 70;
constexpr int kDfcRowsLandscape = 50;
constexpr int kDfcFixedPages = 5;
constexpr int kDfcExtraRows = 10;
constexpr int kSiteNames = 48;
constexpr int kSiteRowsPortrait = 114;
constexpr int kSiteRowsLandscape = 50;
constexpr int kDisplayRowsPortrait = 38;
constexpr int kDisplayRowsLandscape = 25;
// Lines of the format report: a page holds 35 (25 in landscape); a format takes one line per
// 51 characters of its text and one more; an empty format two.
constexpr int kFormatLinesPortrait = 35;
constexpr int kFormatLinesLandscape = 25;
constexpr int kFormatLineWidth = 51;
constexpr int kEmptyFormatLines = 2;
constexpr int kExtFunctionPagesPortrait = 3;
constexpr int kExtFunctionPagesLandscape = 4;
constexpr int kMobileRadioType = 2;

// Zone pages by kind: header pages (the extra one when the field is enabled) and records a page.
struct ZonePaging {
    int headerPages;
    int perPagePortrait;
    int perPageLandscape;
};
constexpr ZonePaging kTrunkPaging{2, 3, 2};
constexpr ZonePaging kConvPaging{1, 1, 1};
constexpr ZonePaging kLuPaging{2, 5, 3};
constexpr int kTrunkExtraHeaderField = 14;
constexpr int kConvExtraHeaderField = 16;
constexpr int kLuExtraHeaderField = 10;

// Rounds up, so a partly filled last page still counts: 120 rows at 50 a page give (120 + 49) / 50
// = 3. A count of 0 gives 0, so an empty list takes no page. The test on perPage keeps a zero out
// of the division.
int CeilDiv(int count, int perPage) {
    return perPage <= 0 ? 0 : (count + perPage - 1) / perPage;
}

int PagesOf(const FixedSection& section, bool landscape) {
    return landscape ? section.landscapePages : section.portraitPages;
}

}  // namespace

CPrintPlan::CPrintPlan() = default;

// Answers p unchanged when it lies outside the table. Once the table is full, later calls
// therefore write nothing and the page count stays at kPageTableSize.
int CPrintPlan::AddPage(int p, int type, int index) {
    if (p < 0 || p >= kPageTableSize) {
        return p;
    }
    pages_[static_cast<std::size_t>(p)] = {static_cast<std::uint8_t>(type),
                                           static_cast<std::int16_t>(index)};
    return p + 1;
}

int CPrintPlan::AddPages(int p, int count, int type) {
    // The index restarts at 0 with each call, so a page routine receives the page's place within
    // its own section, not within the report.
    for (int index = 0; index < count && p < kPageTableSize; ++index) {
        p = AddPage(p, type, index);
    }
    return p;
}

int CPrintPlan::PlanPages(int orientation, const PrintOptions& options) {
    // Entries behind the new last page would otherwise keep the types of an earlier, longer plan.
    pages_.fill({});
    const bool landscape = IsLandscape(orientation);
    const CRadioModel& model = CRadioModel::Instance();
    int p = 0;
    // Captures p by reference, so each call moves the shared position on. The count is an argument
    // and is worked out even when the option is off, which is why planners that fill a map are
    // called under their own test instead.
    auto addIf = [&](int field, int count, int type) {
        if (options.IsOn(field)) {
            p = AddPages(p, count, type);
        }
    };
    // The order of the calls from here on is the order of the printed pages. The last argument is
    // the page type and has to match the kPage constants of CQPXView, by which the routine is
    // found.
    addIf(PrintOptions::kProductInformation, 1, 4);
    addIf(PrintOptions::kOptionalFeatures1, 4, 5);
    // Optional Features 2 prints no page of its own.
    addIf(PrintOptions::kKeyAssignment, 4, 7);
    addIf(PrintOptions::kScanInformation, 1, 8);
    if (options.IsOn(PrintOptions::kSystemParameter)) {
        p = PlanSystemPages(p, options);
    }
    addIf(PrintOptions::kEncode, 1, 28);
    addIf(PrintOptions::kDecode, 1, 29);
    addIf(PrintOptions::kVorlaneTone, 1, 32);
    if (options.IsOn(PrintOptions::kEncodeFormat)) {
        // The inner call runs first: it fills the format map and answers the page count, which
        // then becomes that many table entries. The map's page numbers count from 1, while the
        // indexes AddPages stores count from 0.
        p = AddPages(p, PlanFormatPages(orientation, 0), 33);
    }
    if (options.IsOn(PrintOptions::kDecodeFormat)) {
        p = AddPages(p, PlanFormatPages(orientation, 1), 34);
    }
    static constexpr FixedSection kDtmf{PrintOptions::kDtmf, 9, 2, 3};
    static constexpr FixedSection kTwoTone{PrintOptions::kTwoTone, 10, 7, 5};
    for (const FixedSection& section : {kDtmf, kTwoTone}) {
        addIf(section.field, PagesOf(section, landscape), section.type);
    }
    if (options.IsOn(PrintOptions::kDfc)) {
        p = PlanDfcPages(p, landscape);
    }
    // The 48 names fit on one page either way: (48 + 113) / 114 and (48 + 49) / 50 are both 1.
    addIf(PrintOptions::kSiteInformation,
          CeilDiv(kSiteNames, landscape ? kSiteRowsLandscape : kSiteRowsPortrait), 37);
    if (options.IsOn(PrintOptions::kFrequencyTable)) {
        p = PlanNetworkChannelPages(p);
    }
    addIf(PrintOptions::kHuntOptions, 1, 40);
    addIf(PrintOptions::kTimers, 1, 41);
    addIf(PrintOptions::kCounters, 1, 42);
    addIf(PrintOptions::kEncryption, 1, 14);
    addIf(PrintOptions::kSpecialAlertTone, landscape ? 4 : 8, 15);
    addIf(PrintOptions::kEmergency, 1, 16);
    if (options.IsOn(PrintOptions::kExtendedFunction)) {
        p = PlanExtFunctionPages(p, landscape);
    }
    if (options.IsOn(PrintOptions::kDisplayCustomization)) {
        p = PlanDisplayTextPages(p, landscape);
    }
    addIf(PrintOptions::kTestFrequency, 1, 19);
    addIf(PrintOptions::kTechnicianSetting, 1, 20);
    if (options.IsOn(PrintOptions::kZoneInformation)) {
        // A model that prints the first zone only ignores the zone range in the options. Both
        // planners rebuild the same zone plan, so just one of them may run for a report.
        p = model.PrintsFirstZoneOnly()
                ? PlanFirstZoneChannelPages(p, orientation)
                : PlanZonePages(p, orientation, options[PrintOptions::kZoneFrom],
                                options[PrintOptions::kZoneTo]);
    }
    addIf(PrintOptions::kIdentification, 1, 44);
    addIf(PrintOptions::kRadioInformation, 1, 45);
    // With nothing selected the answer is still 1; that page has the cleared entry of type 0.
    return std::max(p, 1);
}

int CPrintPlan::PlanSystemPages(int p, const PrintOptions& options) {
    systemMap_.fill({});
    // A range from outside 1-16 is brought inside it, so the map is never written past its end.
    const int first = std::clamp(options[PrintOptions::kSystemFrom], PrintOptions::kSystemMin,
                                 PrintOptions::kSystemMax) - 1;
    const int last = std::clamp(options[PrintOptions::kSystemTo], PrintOptions::kSystemMin,
                                PrintOptions::kSystemMax) - 1;
    int total = 0;
    // A range whose start lies behind its end runs no step, so it plans no pages and leaves the
    // map empty.
    for (int system = first; system <= last; ++system) {
        total += kPagesPerSystem;
        // The second value is a running total, not the system's own page count. For systems 3 to
        // 5, map entries 2, 3 and 4 receive 4, 8 and 12, so page index 5 falls to system 4, the
        // first whose total is above 5.
        systemMap_[static_cast<std::size_t>(system)] = {static_cast<std::uint8_t>(system),
                                                        static_cast<std::uint8_t>(total)};
    }
    return AddPages(p, total, 25);
}

int CPrintPlan::PlanDfcPages(int p, bool landscape) {
    const int rows = landscape ? kDfcRowsLandscape : kDfcRowsPortrait;
    const auto directory = CMemory::Instance().Sections().IdListDirectory;
    auto count = [&](std::size_t field) {
        // A count takes two bytes. A directory too short to hold both is treated as an empty list
        // instead of being read past its end.
        return directory.size() < field + 2 ? 0 : byteorder::ReadLe16(directory, field);
    };
    // Each list is rounded up by itself because it starts on a page of its own. In landscape, 120
    // units, 10 groups and no status entries give 3 + 1 + 0 + 5 = 9 pages.
    int pages = CeilDiv(count(CMemory::kUnitListCountField), rows) +
                CeilDiv(count(CMemory::kGroupListCountField), rows) +
                CeilDiv(count(CMemory::kStatusListCountField), rows) + kDfcFixedPages;
    if (CRadioModel::Instance().HasExtraDfcPrintPage()) {
        pages += CeilDiv(kDfcExtraRows, rows);
    }
    return AddPages(p, pages, 13);
}

int CPrintPlan::PlanExtFunctionPages(int p, bool landscape) {
    const CRadioModel& model = CRadioModel::Instance();
    if (model.GetRadioType() != kMobileRadioType) {
        return AddPages(p, 1, 17);
    }
    int pages = landscape ? kExtFunctionPagesLandscape : kExtFunctionPagesPortrait;
    // Either property drops one page, and both together still drop only one: a mobile radio has 3
    // or 2 pages in portrait and 4 or 3 in landscape.
    if (model.PrintsExtFunctionsWithoutIntro() || model.PrintsCompactExtFunctions()) {
        --pages;
    }
    return AddPages(p, pages, 17);
}

int CPrintPlan::PlanDisplayTextPages(int p, bool landscape) {
    const int rows = landscape ? kDisplayRowsLandscape : kDisplayRowsPortrait;
    int pages = 0;
    for (int table = 0; table < CDispCustomViewRules::kTableCount; ++table) {
        // Rounding up per table means two tables never share a page; in portrait, tables of 39 and
        // 10 rows take 2 + 1 pages.
        pages += CeilDiv(CDispCustomViewRules::GetRowCount(table), rows);
    }
    return AddPages(p, pages, 18);
}

// Plan entry and page index are both the channel's position in the zone, so a page finds its entry
// directly. A first zone of another kind adds no page and leaves the zone plan cleared.
int CPrintPlan::PlanFirstZoneChannelPages(int p, int /*orientation*/) {
    zonePlan_.fill({});
    const CZoneManage& zones = CZoneManage::Instance();
    constexpr int kFirstZone = 0;
    if (zones.GetZoneKind(kFirstZone) != CZoneManage::kKindConv) {
        return p;
    }
    const int channels = zones.GetConvChannelCount(kFirstZone);
    for (int position = 0; position < channels && position < kZonePlanSize; ++position) {
        if (p >= kPageTableSize) {
            break;
        }
        ZonePlanEntry& entry = zonePlan_[static_cast<std::size_t>(position)];
        entry[kZoneKindField] = CZoneManage::kKindConv;
        entry[kZoneField] = kFirstZone;
        const int record = zones.GetRecordNumberAt(CZoneManage::kKindConv, kFirstZone, position);
        // A channel without a record number still gets its page, with a record count of 0 in its
        // entry.
        if (record >= 0) {
            entry[kZoneCountField] = 1;
            entry[kZoneFirstRecordField] = static_cast<std::uint8_t>(record);
        }
        p = AddPage(p, 21, position);
    }
    return p;
}

// Walks the zones with two positions: p in the page table and d in the zone plan, where d is also
// the index stored with the page. A trunk zone with 7 records and the extra header, in landscape,
// takes 2 + 1 header pages and 4 record pages of 2, 2, 2 and 1.
int CPrintPlan::PlanZonePages(int p, int orientation, int first, int last) {
    zonePlan_.fill({});
    const CZoneManage& zones = CZoneManage::Instance();
    const bool landscape = IsLandscape(orientation);
    first = std::clamp(first, PrintOptions::kZoneMin, PrintOptions::kZoneMax);
    last = std::clamp(last, PrintOptions::kZoneMin, PrintOptions::kZoneMax);
    int d = 0;
    for (int zone = first - 1; zone <= last - 1; ++zone) {
        const int kind = zones.GetZoneKind(zone);
        ZonePaging paging{};
        int records = 0;
        bool extraHeader = false;
        switch (kind) {
            case CZoneManage::kKindTrunk:
                paging = kTrunkPaging;
                extraHeader = zones.IsTrunkZoneFieldEnabled(zone, kTrunkExtraHeaderField);
                records = zones.GetGidCount(zone);
                break;
            case CZoneManage::kKindConv:
                paging = kConvPaging;
                extraHeader = zones.IsConvZoneFieldEnabled(zone, kConvExtraHeaderField);
                records = zones.GetConvChannelCount(zone);
                break;
            case CZoneManage::kKindLu:
                paging = kLuPaging;
                extraHeader = zones.IsLuZoneFieldEnabled(zone, kLuExtraHeaderField);
                records = zones.GetLuRecordCount(zone);
                break;
            default:
                // Continues with the next zone: a zone of no known kind has neither header nor
                // record pages.
                continue;
        }
        const int headerPages = paging.headerPages + (extraHeader ? 1 : 0);
        for (int sub = 0; sub < headerPages; ++sub) {
            // Both tables need room before an entry is written, so no page points to a missing
            // plan entry. When either is full, the remaining zones are dropped.
            if (d >= kZonePlanSize || p >= kPageTableSize) {
                return p;
            }
            ZonePlanEntry& entry = zonePlan_[static_cast<std::size_t>(d)];
            // The flag lies above the four bits of kZoneKindMask, so a reader can test for a
            // header page and still mask out the zone kind.
            entry[kZoneKindField] = static_cast<std::uint8_t>(kind | kZoneHeaderFlag);
            entry[kZoneField] = static_cast<std::uint8_t>(zone);
            entry[kZoneSubPageField] = static_cast<std::uint8_t>(sub);
            p = AddPage(p, 21, d);
            ++d;
        }
        // An entry has slots for five record numbers, fields 3 to 7. A sixth would overwrite the
        // header sub-page in field 8, hence the cap.
        const int perPage = std::min(landscape ? paging.perPageLandscape : paging.perPagePortrait,
                                     kZoneRecordsMax);
        bool open = false;
        for (int position = 0; position < records; ++position) {
            // A page is opened only when a position needs one, so a zone without records gets no
            // record page after its headers.
            if (!open) {
                if (d >= kZonePlanSize || p >= kPageTableSize) {
                    return p;
                }
                ZonePlanEntry& entry = zonePlan_[static_cast<std::size_t>(d)];
                entry[kZoneKindField] = static_cast<std::uint8_t>(kind);
                entry[kZoneField] = static_cast<std::uint8_t>(zone);
                p = AddPage(p, 21, d);
                open = true;
            }
            ZonePlanEntry& entry = zonePlan_[static_cast<std::size_t>(d)];
            const int record = zones.GetRecordNumberAt(kind, zone, position);
            // Positions without a record number are skipped and take no slot, so the page fills up
            // with the numbers that do exist.
            if (record >= 0 && entry[kZoneCountField] < kZoneRecordsMax) {
                entry[static_cast<std::size_t>(kZoneFirstRecordField + entry[kZoneCountField])] =
                    static_cast<std::uint8_t>(record);
                ++entry[kZoneCountField];
            }
            if (entry[kZoneCountField] >= perPage) {
                ++d;
                open = false;
            }
        }
        // A last page that is not full has not moved d on yet. Without this step the next zone's
        // header would be written over its entry.
        if (open) {
            ++d;
        }
    }
    return p;
}

int CPrintPlan::PlanNetworkChannelPages(int p) {
    netChannels_.clear();
    netGroups_.clear();
    for (int number = 0; number < kNetChannelCount; ++number) {
        if (CNetFreqTblViewRules::IsNumberInUse(number)) {
            netChannels_.push_back(number);
        }
    }
    const int used = static_cast<int>(netChannels_.size());
    // Here first and last are positions in netChannels_, not channel numbers. Ten channels in use
    // give the groups 0-3, 4-7 and 8-9, the last cut short by the minimum.
    for (int first = 0; first < used; first += kNetChannelsPerPage) {
        const int group = first / kNetChannelsPerPage;
        netGroups_.push_back({group, first, std::min(first + kNetChannelsPerPage, used) - 1});
        p = AddPage(p, 38, group);
    }
    return p;
}

int CPrintPlan::PlanFormatPages(int orientation, int list) {
    const int which = list == 0 ? 0 : 1;
    // Cleared before the observer is tested, so a plan without format memory leaves an empty map
    // and not the previous one.
    formatMap_[static_cast<std::size_t>(which)].fill({});
    const auto* formats = CMemory::Instance().FormatObserver();
    if (formats == nullptr) {
        return 0;
    }
    const Transceiver::Fivetone::CCompile compiler;
    const int limit = IsLandscape(orientation) ? kFormatLinesLandscape : kFormatLinesPortrait;
    // Starts at 1, so a list without a single format still answers one page.
    int page = 1;
    int lines = 0;
    for (int n = 0; n < kFormatCount; ++n) {
        if (!formats->HasFormat(n, which)) {
            continue;
        }
        std::string text;
        compiler.GetFormatText(text, n, which);
        const int length = static_cast<int>(text.size());
        // A text of 120 characters takes 3 lines of 51 and one more, 4 in all.
        const int count = length == 0 ? kEmptyFormatLines : CeilDiv(length, kFormatLineWidth) + 1;
        lines += count;
        // A format that would bring the count up to the limit moves to the next page as a whole.
        // In portrait, eight formats of 4 lines make 32; the ninth would make 36, so it opens page
        // 2, whose count restarts at 4.
        if (lines >= limit) {
            ++page;
            lines = count;
        }
        // Indexed by format number. Formats that do not exist keep page 0, which no planned format
        // can have.
        formatMap_[static_cast<std::size_t>(which)][static_cast<std::size_t>(n)] = {
            static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(page)};
    }
    return page;
}

CPrintPlan::PageEntry CPrintPlan::Page(int page) const {
    if (page < 1 || page > kPageTableSize) {
        return {};
    }
    return pages_[static_cast<std::size_t>(page - 1)];
}

const CPrintPlan::ZonePlanEntry& CPrintPlan::ZonePlan(int index) const {
    // Static because the method answers a reference, which must stay valid after the return.
    static constexpr ZonePlanEntry kEmpty{};
    if (index < 0 || index >= kZonePlanSize) {
        return kEmpty;
    }
    return zonePlan_[static_cast<std::size_t>(index)];
}

const std::array<CPrintPlan::FormatMapEntry, CPrintPlan::kFormatCount>& CPrintPlan::FormatMap(
    int list) const {
    return formatMap_[list == 0 ? 0u : 1u];
}
