#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "print/PrintOptions.h"

// The page plan of one report: the print page table (one entry per printed page), the zone page
// plan and the maps of the 5-tone system, format and network channel pages. The planners turn a
// print options record into them; the page routines read them. Every planner stops at the size
// of its table, so no plan writes past it.
class CPrintPlan {
public:
    static constexpr int kPageTableSize = 1300;
    static constexpr int kZonePlanSize = 900;
    static constexpr int kSystemMapSize = 16;
    static constexpr int kFormatCount = 32;
    static constexpr int kFormatListCount = 2;
    static constexpr int kNetChannelCount = 1023;
    static constexpr int kNetChannelsPerPage = 4;

    // A zone page plan entry: kind (bits 0-3) with the header-page flag, zone, record count, up
    // to five record numbers and the header sub-page.
    static constexpr int kZoneRecordsMax = 5;
    static constexpr int kZoneKindField = 0;
    static constexpr int kZoneField = 1;
    static constexpr int kZoneCountField = 2;
    static constexpr int kZoneFirstRecordField = 3;
    static constexpr int kZoneSubPageField = 8;
    static constexpr std::uint8_t kZoneKindMask = 0x0F;
    static constexpr std::uint8_t kZoneHeaderFlag = 0x10;
    using ZonePlanEntry = std::array<std::uint8_t, 9>;

    struct PageEntry {
        std::uint8_t type = 0;
        std::int16_t index = 0;
    };
    struct SystemMapEntry {
        std::uint8_t system = 0;
        std::uint8_t pages = 0;
    };
    struct FormatMapEntry {
        std::uint8_t format = 0;
        std::uint8_t page = 0;
    };
    struct NetChannelGroup {
        std::int32_t group = 0;
        std::int32_t first = 0;
        std::int32_t last = 0;
    };

    CPrintPlan();

    // Plans the whole report for the orientation (2 landscape, anything else portrait); answers
    // the page count, at least 1.
    int PlanPages(int orientation, const PrintOptions& options);

    // Appends count pages of the type, indexed 0..count-1, at position p; answers the next
    // position.
    int AddPages(int p, int count, int type);
    // One page per channel of the first zone, when it is a conventional zone.
    int PlanFirstZoneChannelPages(int p, int orientation);
    // Header and record pages of the zones first..last (1-based).
    int PlanZonePages(int p, int orientation, int first, int last);
    int PlanNetworkChannelPages(int p);
    // The pages of the encode (0) or decode (1) format list; answers the last page number.
    int PlanFormatPages(int orientation, int list);

    // Page n, counted from 1; an empty entry outside the table.
    PageEntry Page(int page) const;
    const std::array<PageEntry, kPageTableSize>& PageTable() const { return pages_; }
    const ZonePlanEntry& ZonePlan(int index) const;
    const std::array<SystemMapEntry, kSystemMapSize>& SystemMap() const { return systemMap_; }
    const std::array<FormatMapEntry, kFormatCount>& FormatMap(int list) const;
    const std::vector<int>& NetChannels() const { return netChannels_; }
    const std::vector<NetChannelGroup>& NetChannelGroups() const { return netGroups_; }

    static bool IsLandscape(int orientation) { return orientation == 2; }

private:
    int AddPage(int p, int type, int index);
    int PlanSystemPages(int p, const PrintOptions& options);
    int PlanDfcPages(int p, bool landscape);
    int PlanDisplayTextPages(int p, bool landscape);
    int PlanExtFunctionPages(int p, bool landscape);
    int CloseZonePage(int d);

    std::array<PageEntry, kPageTableSize> pages_{};
    std::array<ZonePlanEntry, kZonePlanSize> zonePlan_{};
    std::array<SystemMapEntry, kSystemMapSize> systemMap_{};
    std::array<std::array<FormatMapEntry, kFormatCount>, kFormatListCount> formatMap_{};
    std::vector<int> netChannels_;
    std::vector<NetChannelGroup> netGroups_;
};
