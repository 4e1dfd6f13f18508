// The report pages of the NXDN network: site names, network channels, timers and counters.

#include <algorithm>
#include <array>
#include <string>

#include "core/Language.h"
#include "core/SettingItemDesc.h"
#include "model/NetworkManage.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/ReportTexts.h"
#include "rules/nxdn/NetChEditViewRules.h"
#include "rules/nxdn/NetCountersViewRules.h"
#include "rules/nxdn/NetTimersViewRules.h"
#include "views/nxdn/NetSiteInfoView.h"

namespace {

// Draws the bodies of four NXDN report pages. A routine prints its title, walks the site names or
// the items of a rules class, and puts label and value at the same y, taking the next row's y from
// what DrawTextLine returns. y falls towards the bottom of the page, so where columns stand side
// by side the lowest y reached is returned, not the last one. index picks the slice of data for
// sites and channels and is ignored for timers and counters.
constexpr int kSiteTitleText = 10027039;
constexpr int kNetChannelTitleText = 10027024;
constexpr int kTimerTitleText = 10027029;
constexpr int kCounterTitleText = 10027030;
constexpr std::array<int, 2> kCounterHeadings{10139001, 10139002};

constexpr int kTitlePoints = 140;
constexpr int kHeadingPoints = 120;
constexpr int kLabelX = 30;
constexpr int kValueX = 360;
constexpr int kCounterValueX = 460;

constexpr int kSites = 48;
// Number x and name x of up to three blocks side by side; portrait uses the first two. The rule
// below a block's heads ends kSiteRuleShift past the name x, so the second block has it from 320
// to 570.
constexpr std::array<std::array<int, 2>, 3> kSitePairs{{{20, 120}, {320, 420}, {620, 720}}};
constexpr int kSiteRuleShift = 150;
constexpr int kSiteRowsPortrait = 38;
constexpr int kSiteRowsLandscape = 25;

constexpr int kChannelsPerPage = CPrintPlan::kNetChannelsPerPage;
constexpr int kLandscapeChannelOffset = 500;
constexpr int kChannelItemGap = 10;

}  // namespace

int CQPXView::PrintSiteNamePage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kSiteTitleText), kTitlePoints);
    const int step = RowStep(dc);
    const int top = y - step;
    const int blocks = IsLandscape() ? 3 : 2;
    const int rows = IsLandscape() ? kSiteRowsLandscape : kSiteRowsPortrait;
    // Sites fill one block downwards before the next begins. A page has room for 38 * 2 = 76 in
    // portrait and 25 * 3 = 75 in landscape, so index 0 covers the 48 sites: portrait puts 0 to 37
    // in the first block and 38 to 47 in the second. From index 1 on, firstSite is past the end
    // and just heads and rules are drawn.
    const int firstSite = index * rows * blocks;
    int lowest = top;
    for (int block = 0; block < blocks; ++block) {
        const auto& pair = kSitePairs[static_cast<std::size_t>(block)];
        for (int column = 0; column < 2; ++column) {
            std::string head;
            CNetSiteInfoView::GetColumnLabel(&head, column);
            DrawTextLine(dc, info, pair[static_cast<std::size_t>(column)], top, head,
                         kFontKindCurrent, 0);
        }
        DrawRule(dc, info, top - step + 4, pair[0], pair[1] + kSiteRuleShift);
        int rowY = top - step;
        for (int site = firstSite + block * rows; site < kSites && site < firstSite + (block + 1) * rows;
             ++site) {
            std::string name;
            CNetworkManage::Instance().GetSiteNameText(site, 1, name);
            DrawTextLine(dc, info, pair[0], rowY, std::to_string(site + 1), kFontKindCurrent, 0);
            rowY = DrawTextLine(dc, info, pair[1], rowY, name, kFontKindValue, 0);
        }
        lowest = std::min(lowest, rowY);
    }
    return lowest;
}

int CQPXView::PrintNetChannelPage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kNetChannelTitleText), kTitlePoints);
    return DrawNetChannels(dc, info, index, y);
}

int CQPXView::DrawNetChannels(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    const auto& groups = Plan().NetChannelGroups();
    // The group whose number equals the page index gives an inclusive range of positions in
    // NetChannels(), not channel numbers. Without such a group the page keeps just its title.
    const auto group = std::ranges::find_if(
        groups, [index](const CPrintPlan::NetChannelGroup& g) { return g.group == index; });
    const std::vector<int>& used = Plan().NetChannels();
    if (group == groups.end()) {
        return y;
    }
    const int top = y;
    int lowest = y;
    // The cast comes before the subtraction so that an empty list gives -1 and not a wrapped
    // unsigned value.
    const int last = std::min(group->last, static_cast<int>(used.size()) - 1);
    for (int position = group->first; position <= last && position < group->first + kChannelsPerPage;
         ++position) {
        int offset = 0;
        // In landscape the first two channels stack on the left and later ones on the right. The
        // third goes back up to top after saving how far the left column reached; its label lands
        // at x 30 + 500 = 530.
        if (IsLandscape() && position - group->first >= 2) {
            offset = kLandscapeChannelOffset;
            if (position - group->first == 2) {
                lowest = std::min(lowest, y);
                y = top;
            }
        }
        const int channel = used[static_cast<std::size_t>(position)];
        for (int item = 0; item < CNetChEditViewRules::kItemCount; ++item) {
            SettingItemDesc desc;
            CNetChEditViewRules::GetItemDesc(&desc, item);
            std::string value = report_text::kDisabled;
            // Any result other than 1 leaves the disabled mark in place, while the counter page
            // accepts any nonzero result.
            if (CNetChEditViewRules::IsItemEnabled(channel, item) == 1) {
                value.clear();
                CNetChEditViewRules::GetItemText(channel, item, &value);
            }
            if (item == 0) {
                DrawHeading(dc, info, offset + kLabelX, y, Text(desc.textNumber), kHeadingPoints);
                y = DrawHeading(dc, info, offset + kValueX, y, value, kHeadingPoints) - kChannelItemGap;
                continue;
            }
            // A group box prints its heading without the value. Adding the gap moves y back up,
            // which brings the following rows closer to the heading.
            if (desc.kind == ItemKind::GroupBox) {
                y = DrawHeading(dc, info, offset + kLabelX, y, Text(desc.textNumber), kHeadingPoints) +
                    kChannelItemGap;
                continue;
            }
            DrawTextLine(dc, info, offset + kLabelX, y, Text(desc.textNumber), kFontKindCurrent, 0);
            y = DrawTextLine(dc, info, offset + kValueX, y, value, kFontKindValue, 0);
        }
        y -= kChannelItemGap;
    }
    return std::min(lowest, y);
}

int CQPXView::PrintNetTimerPage(CPrintDC& dc, CPrintInfo& info, int /*index*/, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kTimerTitleText), kTitlePoints) - RowStep(dc);
    for (int item = 0; item < CNetTimersViewRules::kItemCount; ++item) {
        SettingItemDesc desc;
        CNetTimersViewRules::GetItemDesc(desc, item);
        std::string value;
        CNetTimersViewRules::GetItemText(value, item);
        DrawTextLine(dc, info, kLabelX, y, Text(desc.textNumber), kFontKindCurrent, 0);
        y = DrawTextLine(dc, info, kValueX, y, value, kFontKindValue, 0);
    }
    return y;
}

int CQPXView::PrintNetCounterPage(CPrintDC& dc, CPrintInfo& info, int /*index*/, int y) {
    using Counters = CNetCountersViewRules;
    y = DrawHeading(dc, info, 0, y, Text(kCounterTitleText), kTitlePoints);
    for (int page = 0; page < Counters::kPageCount; ++page) {
        y = DrawHeading(dc, info, 20, y, Text(kCounterHeadings[static_cast<std::size_t>(page)]),
                        kHeadingPoints) -
            RowStep(dc);
        // Anything but page 0 is treated as page 1 here and in the choice of getter, and
        // kCounterHeadings has two entries, so a third page needs changes in all three places.
        const int items = page == 0 ? Counters::kPage0RowCount : Counters::kPage1RowCount;
        for (int item = 0; item < items; ++item) {
            SettingItemDesc desc;
            Counters::GetItemDesc(desc, page, item);
            std::string value = report_text::kDisabled;
            if (Counters::IsItemEnabled(page, item) != 0) {
                value.clear();
                if (page == 0) {
                    Counters::GetPage0ItemText(value, item);
                } else {
                    Counters::GetPage1ItemText(value, item);
                }
            }
            if (desc.kind == ItemKind::GroupBox) {
                y = DrawHeading(dc, info, kLabelX, y, Text(desc.textNumber), kHeadingPoints);
                continue;
            }
            DrawTextLine(dc, info, kLabelX, y, Text(desc.textNumber), kFontKindCurrent, 0);
            y = DrawTextLine(dc, info, kCounterValueX, y, value, kFontKindValue, 0);
        }
    }
    return y;
}
