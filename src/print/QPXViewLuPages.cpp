// The report pages of the Lumarion trunking zones: ID records, zone fields, failsoft channels.

#include <algorithm>
#include <array>
#include <string>

#include "core/Language.h"
#include "model/LuZoneManage.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/ReportTexts.h"
#include "views/nxdn/LuFailsoftView.h"
#include "views/nxdn/LuIdEditView.h"
#include "views/nxdn/LuZoneEditView.h"

namespace {

// Prints the pages of one trunking zone, reading values from the shared CLuZoneManage and labels
// from the matching view classes. DrawLuZoneHeaderPage takes the sub-page from the print plan and
// passes control to the zone fields, the failsoft list or the scan list, while ID records go
// through the common two-column printer. The functions take a starting y and return one below what
// they drew. Where columns stand side by side, each restarts at a common top and the lowest end is
// returned.
constexpr int kZoneHeaderText = 10032003;
constexpr int kFailsoftText = 10039301;
constexpr int kMonitorNumberHeadText = 10039116;
constexpr int kMonitorIdHeadText = 10030030;

constexpr int kTitlePoints = 140;
constexpr int kColumnHeadPoints = 90;

constexpr int kScanListField = 10;
constexpr int kRangeField = 1;
constexpr int kRangeEndField = 2;
constexpr int kMonitorTableField = 14;
constexpr int kHuntTableField = 16;
constexpr int kLastZoneField = 16;
constexpr int kFirstSecondColumnField = 13;
// Beyond the last field of the main loop, so the monitor entries, fields 20 to 23, are reached
// only through the table printed at field 14.
constexpr int kFirstMonitorField = 20;
constexpr int kMonitorRows = 4;
constexpr int kHuntEntries = 2;
constexpr std::array<int, 3> kHeadingFields{7, 13, 15};

CLuZoneManage& LuZones() {
    return CLuZoneManage::Instance();
}

// The placeholder is the caller's choice because the two halves of a range need a narrower one
// than a full-width value.
std::string ZoneFieldValue(int zone, int field, const std::string& placeholder) {
    std::string text;
    if (!LuZones().IsLuZoneFieldEnabled(zone, field)) {
        return placeholder;
    }
    LuZones().GetZoneFieldText(zone, field, text);
    return text;
}

std::string ZoneFieldLabel(int field) {
    std::string text;
    CLuZoneEditView::GetFieldLabel(text, field);
    return text;
}

}  // namespace

int CQPXView::DrawLuIdRecords(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone) {
    const RecordFields fields{2, 11, 9, 7, [zone](int record, int field, std::string& label,
                                                 std::string& value) {
                                  CLuIdEditView::GetFieldLabel(label, field);
                                  // For a disabled field, value is left as DrawTwoColumnRecords
                                  // passed it in; for an enabled one it is emptied before being
                                  // filled.
                                  if (LuZones().IsIdFieldEnabled(zone, record, field)) {
                                      value.clear();
                                      LuZones().GetIdFieldText(zone, record, field, value);
                                  }
                              }};
    return DrawTwoColumnRecords(dc, info, index, y, fields);
}

int CQPXView::DrawLuZoneHeaderPage(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone) {
    const int subPage = Plan().ZonePlan(index)[CPrintPlan::kZoneSubPageField];
    if (subPage == 1) {
        return DrawFailsoftList(dc, info, y, zone);
    }
    if (subPage == 2) {
        // The scan list has a sub-page of its own, which stays empty with y unchanged while the
        // field is disabled. An unknown sub-page also returns y as it came.
        return LuZones().IsLuZoneFieldEnabled(zone, kScanListField) ? DrawZoneScanList(dc, info, y, zone)
                                                                     : y;
    }
    return subPage == 0 ? DrawLuZoneFields(dc, info, y, zone) : y;
}

// For ordinary fields y is the line last printed, so each moves down a step before drawing.
// Headings and tables instead leave y at the next free line. Keep this difference in mind when
// adding a field kind.
int CQPXView::DrawLuZoneFields(CPrintDC& dc, CPrintInfo& info, int y, int zone) {
    constexpr int kSecondShift = 100;
    constexpr int kMonitorRuleShift = 150;
    constexpr std::array<int, 3> kHuntShift{0, 100, 270};
    constexpr int kHuntRuleShift = 420;
    constexpr int kRangeDashShift = 50;
    constexpr int kRangeSecondShift = 70;
    const int step = RowStep(dc);
    const int top = DrawHeading(dc, info, 20, y, Text(kZoneHeaderText), kTitlePoints) - step;
    y = top;
    int lowest = y;
    int labelX = 20;
    int valueX = 300;
    for (int field = 0; field <= kLastZoneField; ++field) {
        // The scan list is left to its own sub-page, and the range end is printed together with
        // field 1.
        if (field == kScanListField || field == kRangeEndField ||
            !CLuZoneManage::IsZoneFieldAvailable(field)) {
            continue;
        }
        // In landscape, field 13 starts the second column: the depth of the first is saved, and
        // labels and values move to 570 and 830. In portrait the fields simply continue below.
        if (field == kFirstSecondColumnField && IsLandscape()) {
            lowest = std::min(lowest, y);
            labelX = 570;
            valueX = 830;
            y = top;
        }
        if (std::ranges::find(kHeadingFields, field) != kHeadingFields.end()) {
            y = DrawHeading(dc, info, labelX, y - step, ZoneFieldLabel(field), kColumnHeadPoints);
            continue;
        }
        // The table prints directly under its heading and reads the entries without an enable
        // check. Each number shares a line with its ID, and only the ID advances y.
        if (field == kMonitorTableField) {
            DrawHeading(dc, info, labelX, y, Text(kMonitorNumberHeadText), kColumnHeadPoints);
            y = DrawHeading(dc, info, labelX + kSecondShift, y, Text(kMonitorIdHeadText),
                            kColumnHeadPoints);
            y = DrawRule(dc, info, y, labelX, labelX + kMonitorRuleShift);
            for (int row = 0; row < kMonitorRows; ++row) {
                std::string text;
                LuZones().GetZoneFieldText(zone, kFirstMonitorField + row, text);
                DrawTextLine(dc, info, labelX, y, std::to_string(row + 1), kFontKindCurrent, 0);
                y = DrawTextLine(dc, info, labelX + kSecondShift, y, text, kFontKindValue, 0);
            }
            continue;
        }
        if (field == kHuntTableField) {
            // The headings are all drawn at y, and next takes the position below them only once
            // the loop is over; moving y inside the loop would print them as a staircase. The
            // cells below use the same scheme.
            int next = y;
            for (int column = 0; column < 3; ++column) {
                std::string head;
                CLuZoneEditView::GetHuntColumnLabel(head, column);
                next = DrawHeading(dc, info, labelX + kHuntShift[static_cast<std::size_t>(column)], y,
                                   head, kColumnHeadPoints);
            }
            y = DrawRule(dc, info, next, labelX, labelX + kHuntRuleShift);
            for (int entry = 0; entry < kHuntEntries; ++entry) {
                int below = y;
                for (int column = 0; column < 3; ++column) {
                    std::string text = report_text::kDisabled;
                    if (CLuZoneManage::IsHuntEntryFieldEnabled(zone, entry, column)) {
                        text.clear();
                        LuZones().GetHuntEntryText(zone, entry, column, text);
                    }
                    below = DrawTextLine(dc, info, labelX + kHuntShift[static_cast<std::size_t>(column)],
                                         y, text, kFontKindValue, 0);
                }
                y = below;
            }
            continue;
        }
        y -= step;
        DrawTextLine(dc, info, labelX, y, ZoneFieldLabel(field), kFontKindCurrent, 0);
        const bool range = field == kRangeField;
        DrawTextLine(dc, info, valueX, y,
                     ZoneFieldValue(zone, field, range ? report_text::kDisabledNarrow
                                                       : report_text::kDisabled),
                     kFontKindValue, 0);
        // Both ends of the range share a line: in the first column the start is at 300, the dash
        // at 350 and the end at 370. Each end is checked separately, so one can show its
        // placeholder beside a real value.
        if (range) {
            DrawTextLine(dc, info, valueX + kRangeDashShift, y, report_text::kRangeDash,
                         kFontKindValue, 0);
            DrawTextLine(dc, info, valueX + kRangeSecondShift, y,
                         ZoneFieldValue(zone, kRangeEndField, report_text::kDisabledNarrow),
                         kFontKindValue, 0);
        }
    }
    // The extra step clears the last line printed, and the minimum covers a first column that is
    // longer than the second.
    return std::min(lowest, y - step);
}

// Splits the 48 entries into blocks read downwards, then left to right. Landscape has 3 blocks of
// 16 and portrait 2 of 24, so the entry count must stay divisible by both block counts.
int CQPXView::DrawFailsoftList(CPrintDC& dc, CPrintInfo& info, int y, int zone) {
    constexpr int kEntries = 48;
    constexpr std::array<std::array<int, 2>, 3> kPairs{{{20, 120}, {320, 420}, {620, 720}}};
    constexpr int kRuleShift = 150;
    const int step = RowStep(dc);
    DrawHeading(dc, info, 20, y, Text(kFailsoftText), kTitlePoints);
    const int top = y - 2 * step;
    const int blocks = IsLandscape() ? 3 : 2;
    const int perBlock = kEntries / blocks;
    int lowest = top;
    for (int block = 0; block < blocks; ++block) {
        const auto& pair = kPairs[static_cast<std::size_t>(block)];
        for (int column = 0; column < 2; ++column) {
            std::string head;
            CLuFailsoftView::GetColumnLabel(head, column);
            DrawTextLine(dc, info, pair[static_cast<std::size_t>(column)], top, head,
                         kFontKindCurrent, 0);
        }
        DrawRule(dc, info, top - step + 4, pair[0], pair[1] + kRuleShift);
        int rowY = top - step;
        // In landscape, block 1 holds entries 16 to 31 at x 320 and 420. The third pair of
        // positions is used only in landscape.
        for (int entry = block * perBlock; entry < (block + 1) * perBlock; ++entry) {
            std::string number;
            std::string channel;
            LuZones().GetFailsoftEntryText(zone, entry, 0, number);
            LuZones().GetFailsoftEntryText(zone, entry, 1, channel);
            DrawTextLine(dc, info, pair[0], rowY, number, kFontKindCurrent, 0);
            rowY = DrawTextLine(dc, info, pair[1], rowY, channel, kFontKindValue, 0);
        }
        lowest = std::min(lowest, rowY);
    }
    return lowest;
}
