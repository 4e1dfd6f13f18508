// The report pages of the model information and of the zones: conventional channels and zone
// headers, zone scan lists, LTR trunking zones with their group IDs and repeaters.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/Language.h"
#include "model/ModelInfoItems.h"
#include "model/ZoneManage.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/ReportTexts.h"
#include "rules/zones/ChEditViewRules.h"
#include "rules/zones/RepInfoViewRules.h"
#include "views/zones/ConvEditView.h"
#include "views/zones/GidEditView.h"
#include "views/zones/TrunkEditView.h"

namespace {

constexpr int kModelInfoTitleText = 10027047;
constexpr int kFirstZoneTitleText = 10027012;
constexpr int kZoneTitleText = 10027014;
constexpr int kZoneNumberText = 10030002;
constexpr int kChannelText = 10030001;
constexpr int kGidText = 10030030;
constexpr int kZoneHeaderText = 10032003;
constexpr int kScanListText = 10037001;
constexpr int kScanZoneHeadText = 10028001;
constexpr int kScanStateHeadText = 10037002;
constexpr int kRepeaterTitleText = 10033001;

constexpr int kTitlePoints = 140;
constexpr int kHeadingPoints = 120;
constexpr int kColumnHeadPoints = 90;

constexpr int kKindTrunk = 1;
constexpr int kKindConv = 2;
constexpr int kKindLu = 3;

// A column of label and value positions.
struct Column {
    int label;
    int value;
};
constexpr Column kFirstColumn{20, 300};
constexpr Column kSecondColumnLandscape{570, 830};
constexpr int kModelLabelX = 30;
constexpr int kModelValueX = 360;
constexpr int kRecordNumberX = 300;
// Offsets from a column's value position. In the first column the low end starts at 300, the dash
// at 350 and the high end at 370, so the low end has 50 units before it would run into the dash.
constexpr int kRangeDashShift = 50;
constexpr int kRangeSecondShift = 70;

// Channel fields: the printed run, the fields left out, the indented ones and the range.
constexpr int kFirstChannelField = 2;
// Bounds the loop only: 52 is itself in the skipped list and 51 shares the row of 50, so no row
// starts after field 50.
constexpr int kLastChannelField = 52;
constexpr int kFirstSecondColumnChannelField = 28;
constexpr std::array<int, 4> kSkippedChannelFields{31, 45, 48, 52};
constexpr std::array<int, 4> kIndentedChannelFields{40, 41, 43, 44};
constexpr int kChannelIndent = 15;
constexpr int kChannelNameField = 13;
constexpr int kChannelRangeField = 50;
constexpr int kChannelRangeEndField = 51;

bool Contains(const auto& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

// Asks the show rule before fetching the text. The caller passes the placeholder because the two
// ends of a range need the narrow one to leave room for the dash.
std::string ChannelFieldValue(int zone, int record, int field, const std::string& placeholder) {
    std::string text;
    if (!Zones().IsChannelFieldShown(zone, record, field)) {
        return placeholder;
    }
    Zones().GetChannelFieldText(zone, record, field, text);
    return text;
}

std::string ConvZoneValue(int zone, int field, const std::string& placeholder) {
    std::string text;
    if (!Zones().IsConvZoneFieldEnabled(zone, field)) {
        return placeholder;
    }
    Zones().GetConvZoneFieldText(zone, field, text);
    return text;
}

std::string TrunkZoneValue(int zone, int field, const std::string& placeholder) {
    std::string text;
    if (!Zones().IsTrunkZoneFieldEnabled(zone, field)) {
        return placeholder;
    }
    Zones().GetTrunkZoneFieldText(zone, field, text);
    return text;
}

// Turns a label getter that fills a string into one that returns it, so the label can be passed
// straight to a draw call. It takes a plain function pointer, so static member functions fit but
// capturing lambdas don't.
std::string Label(void (*labelOf)(std::string&, int), int field) {
    std::string text;
    labelOf(text, field);
    return text;
}

}  // namespace

// ---- Model information.

int CQPXView::PrintModelInfoPage(CPrintDC& dc, CPrintInfo& info, int /*index*/, int y) {
    // Positions fall as the page fills: subtracting from y moves down the paper, here by one blank
    // line under the title. The same holds for every y in the pages below.
    y = DrawHeading(dc, info, 0, y, Text(kModelInfoTitleText), kTitlePoints) - dc.FontHeight();
    for (int item = 0; item < CModelInfoItems::kItemCount; ++item) {
        if (!CModelInfoItems::IsModelInfoItemListed(item)) {
            continue;
        }
        y = DrawModelInfoRow(dc, info, y, item);
    }
    return y - dc.FontHeight();
}

// Draws label and value at the same y and returns the position that the value's draw call gives,
// which the page loop uses for the next row. An item without a row entry gets an empty label but
// still prints its value.
int CQPXView::DrawModelInfoRow(CPrintDC& dc, CPrintInfo& info, int y, int item) {
    const auto row = CModelInfoItems::GetModelInfoItemRow(item);
    std::string value = report_text::kDisabled;
    if (CModelInfoItems::IsModelInfoItemAvailable(item, true)) {
        // Drops the placeholder before formatting, so none of it can remain in the value, however
        // the formatter fills the string.
        value.clear();
        CModelInfoItems::FormatModelInfoItemValue(item, value);
    }
    DrawTextLine(dc, info, kModelLabelX, y, row ? Text(row->textNumber) : std::string(),
                 kFontKindCurrent, 0);
    return DrawTextLine(dc, info, kModelValueX, y, value, kFontKindValue, 0);
}

// ---- Zone pages.

int CQPXView::PrintFirstZonePage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kFirstZoneTitleText), kTitlePoints);
    const CPrintPlan::ZonePlanEntry& entry = Plan().ZonePlan(index);
    // The kind shares its field with the header flag, so it has to be masked before the
    // comparison. Zones of another kind get just the title here.
    if ((entry[CPrintPlan::kZoneKindField] & CPrintPlan::kZoneKindMask) != kKindConv) {
        return y;
    }
    return DrawChannelRecords(dc, info, index, y, entry[CPrintPlan::kZoneField]);
}

// Prints the title and the zone number on one line, then picks the body from the plan entry. The
// first heading's result is dropped because the second one is drawn at the same y. Zone numbers
// are stored from 0 and printed from 1.
int CQPXView::PrintZonePage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    const CPrintPlan::ZonePlanEntry& entry = Plan().ZonePlan(index);
    const int zone = entry[CPrintPlan::kZoneField];
    DrawHeading(dc, info, 0, y, Text(kZoneTitleText), kTitlePoints);
    y = DrawHeading(dc, info, 20, y, Text(kZoneNumberText) + "   " + std::to_string(zone + 1),
                    kTitlePoints);
    y -= RowStep(dc) * 3 / 2;
    const int kind = entry[CPrintPlan::kZoneKindField] & CPrintPlan::kZoneKindMask;
    // One plan field holds both the kind and the header flag. Reading them apart lets the switch
    // treat a header page and a record page of the same kind in one case.
    const bool header = (entry[CPrintPlan::kZoneKindField] & CPrintPlan::kZoneHeaderFlag) != 0;
    switch (kind) {
        case kKindLu:
            return header ? DrawLuZoneHeaderPage(dc, info, index, y, zone)
                          : DrawLuIdRecords(dc, info, index, y, zone);
        case kKindTrunk:
            return header ? DrawTrunkZoneHeaderPage(dc, info, index, y, zone)
                          : DrawGidRecords(dc, info, index, y, zone);
        case kKindConv:
            return header ? DrawConvZoneHeaderPage(dc, info, index, y, zone)
                          : DrawChannelRecords(dc, info, index, y, zone);
        default:
            // An unknown kind leaves the page with its headings only and hands back the position
            // beneath them.
            return y;
    }
}

// Prints the plan's records one under another. Portrait runs all fields down one column; landscape
// continues in a second column level with the first. Each record then starts below the longer
// column of the one before it, and an empty record list returns y unchanged.
int CQPXView::DrawChannelRecords(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone) {
    for (const int record : PlanRecords(index)) {
        y -= 10;
        DrawHeading(dc, info, 20, y, Text(kChannelText), kHeadingPoints);
        // Remembers where the first field row starts, because the landscape second column has to
        // return to this height.
        const int top =
            DrawHeading(dc, info, kRecordNumberX, y, std::to_string(record + 1), kHeadingPoints) -
            10;
        y = top;
        int lowest = top;
        Column column = kFirstColumn;
        for (int field = kFirstChannelField; field <= kLastChannelField; ++field) {
            if (Contains(kSkippedChannelFields, field) || field == kChannelRangeEndField ||
                !CZoneManage::IsChannelFieldAvailable(field)) {
                continue;
            }
            // Tests for field 28 or later, not exactly 28, so the switch still happens when 28
            // itself is unavailable. Comparing the column's label position makes it happen once
            // per record; without that, each later field would jump back to the top and overprint.
            if (IsLandscape() && field >= kFirstSecondColumnChannelField &&
                column.label == kFirstColumn.label) {
                lowest = std::min(lowest, y);
                column = kSecondColumnLandscape;
                y = top;
            }
            const int indent = Contains(kIndentedChannelFields, field) ? kChannelIndent : 0;
            std::string label;
            CChEditViewRules::GetItemLabelText(label, field);
            DrawTextLine(dc, info, column.label + indent, y, label, kFontKindCurrent, 0);
            // Fields 50 and 51 share one row. All the draws use the same y and the last one alone
            // moves it on. In landscape this row is in the second column, so its parts start at
            // 830, 880 and 900.
            if (field == kChannelRangeField) {
                DrawTextLine(dc, info, column.value, y,
                             ChannelFieldValue(zone, record, field, report_text::kDisabledNarrow),
                             kFontKindValue, 0);
                DrawTextLine(dc, info, column.value + kRangeDashShift, y, report_text::kRangeDash,
                             kFontKindValue, 0);
                y = DrawTextLine(dc, info, column.value + kRangeSecondShift, y,
                                 ChannelFieldValue(zone, record, kChannelRangeEndField,
                                                   report_text::kDisabledNarrow),
                                 kFontKindValue, 0);
                continue;
            }
            y = DrawTextLine(dc, info, column.value, y,
                             ChannelFieldValue(zone, record, field, report_text::kDisabled),
                             field == kChannelNameField ? kFontKindName : kFontKindValue, 0);
        }
        // The smaller y is the lower one on paper. If the first column ended at 300 and the second
        // at 420, the next record continues from 300. In portrait lowest is still the top, so y
        // wins.
        y = std::min(lowest, y);
    }
    return y;
}

// Splits the header over sub-pages: 0 has the zone's fields and the persistent group table, 1 has
// the scan list if its field is enabled, and other numbers draw nothing and return y as given.
int CQPXView::DrawConvZoneHeaderPage(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone) {
    constexpr int kScanListField = 16;
    constexpr int kGidHeadField = 17;
    constexpr int kPersistentGidField = 18;
    constexpr int kNameField = 0;
    constexpr int kLastFieldBeforeGids = 15;
    constexpr int kGidColumnShift = 100;
    constexpr int kGidRuleShift = 280;
    constexpr int kPersistentGidEntries = 8;
    const int subPage = Plan().ZonePlan(index)[CPrintPlan::kZoneSubPageField];
    if (subPage == 1) {
        return Zones().IsConvZoneFieldEnabled(zone, kScanListField) ? DrawZoneScanList(dc, info, y, zone)
                                                                     : y;
    }
    if (subPage != 0) {
        return y;
    }
    const int top = DrawHeading(dc, info, 20, y - 10, Text(kZoneHeaderText), kTitlePoints) - 10;
    y = top;
    int lowest = top;
    for (int field = 0; field <= kPersistentGidField; ++field) {
        // Fields 2 and 4 are the upper ends of the ranges that start at 1 and 3 and are printed on
        // those rows. The scan list field is left to sub-page 1.
        if (field == kScanListField || field == 2 || field == 4 ||
            !CZoneManage::IsConvZoneFieldAvailable(field)) {
            continue;
        }
        // Chosen anew for each field, so portrait stays in the first column throughout. In
        // landscape the fields after 15 go to the second, and since 16 was skipped above, 17 is
        // the one that goes back to the top, after saving how far down the first column came.
        Column column = kFirstColumn;
        if (field > kLastFieldBeforeGids && IsLandscape()) {
            column = kSecondColumnLandscape;
            if (field == kGidHeadField) {
                lowest = std::min(lowest, y);
                y = top;
            }
        }
        const std::string label = Label(&CConvEditView::GetItemLabelText, field);
        if (field == kGidHeadField) {
            y = DrawHeading(dc, info, column.label, y, label, kColumnHeadPoints);
            continue;
        }
        // This field isn't a label and value row but a small table: two heads side by side, a
        // rule, then eight rows. The heads are drawn at an unchanged y, and the rule goes at the
        // position returned for the second.
        if (field == kPersistentGidField) {
            int next = y;
            for (int head = 0; head < 2; ++head) {
                next = DrawHeading(dc, info, column.label + head * kGidColumnShift, y,
                                   CConvEditView::GetPersistentGidColumnLabel(head),
                                   kColumnHeadPoints);
            }
            y = DrawRule(dc, info, next, column.label, column.label + kGidRuleShift);
            // One enable rule covers the whole table. When it says no, the entry numbers are still
            // printed and only the group column changes to the placeholder.
            const bool enabled = Zones().IsConvZoneFieldEnabled(zone, kPersistentGidField);
            for (int gid = 0; gid < kPersistentGidEntries; ++gid) {
                std::string number;
                std::string group;
                Zones().GetPersistentGidText(zone, gid, 0, number);
                Zones().GetPersistentGidText(zone, gid, 1, group);
                DrawTextLine(dc, info, column.label, y, number, kFontKindValue, 0);
                y = DrawTextLine(dc, info, column.label + kGidColumnShift, y,
                                 report_text::EnabledOr(enabled, group, report_text::kDisabled),
                                 kFontKindValue, 0);
            }
            continue;
        }
        DrawTextLine(dc, info, column.label, y, label, kFontKindCurrent, 0);
        // Both range rows print their own field and the next one. Field 1 puts its value at 300,
        // the dash at 350 and field 2 at 370; the ends are checked separately, so one can show a
        // value while the other shows the narrow placeholder.
        const bool range = field == 1 || field == 3;
        const std::string& placeholder = range ? report_text::kDisabledNarrow : report_text::kDisabled;
        const int next = DrawTextLine(dc, info, column.value, y, ConvZoneValue(zone, field, placeholder),
                                      field == kNameField ? kFontKindName : kFontKindValue, 0);
        if (range) {
            DrawTextLine(dc, info, column.value + kRangeDashShift, y, report_text::kRangeDash,
                         kFontKindValue, 0);
            DrawTextLine(dc, info, column.value + kRangeSecondShift, y,
                         ConvZoneValue(zone, field + 1, report_text::kDisabledNarrow),
                         kFontKindValue, 0);
        }
        y = next;
    }
    return std::min(lowest, y);
}

// Lays out 128 entries as eight pairs of columns with 16 rows each. Even columns carry the zone
// number and odd ones its scan state. Numbers run down a pair before going on to the next, so the
// first pair holds 1 to 16 and the second 17 to 32.
int CQPXView::DrawZoneScanList(CPrintDC& dc, CPrintInfo& info, int y, int zone) {
    constexpr int kColumns = 16;
    constexpr int kRows = 16;
    constexpr int kColumnWidth = 44;
    constexpr int kRuleStart = 20;
    constexpr int kRuleEnd = 724;
    // Gives the left edge of a column. Columns 0 to 3 start at 20, 50, 108 and 138: a state sits
    // 30 units right of its number, and each pair starts 88 units after the previous one.
    const auto columnX = [](int k) { return kColumnWidth * k + (k % 2 == 0 ? 20 : 6); };
    y = DrawHeading(dc, info, 20, y - 10, Text(kScanListText), kTitlePoints) - 10;
    for (int k = 0; k < kColumns; ++k) {
        DrawTextLine(dc, info, columnX(k), y, Text(k % 2 == 0 ? kScanZoneHeadText : kScanStateHeadText),
                     kFontKindCurrent, 0);
    }
    y = DrawRule(dc, info, y - RowStep(dc), kRuleStart, kRuleEnd);
    const int kind = Zones().GetZoneKind(zone);
    for (int row = 0; row < kRows; ++row) {
        int next = y;
        for (int k = 0; k < kColumns; ++k) {
            // Integer division makes both columns of a pair share one entry. In row 3, columns 4
            // and 5 give 2 * 16 + 3 = 35, printed as zone 36.
            const int other = (k / 2) * kRows + row;
            if (k % 2 == 0) {
                DrawTextLine(dc, info, columnX(k), y, std::to_string(other + 1), kFontKindCurrent, 0);
                continue;
            }
            // An entry that the zone may not list keeps the narrow placeholder, so the grid stays
            // complete and the text getter isn't called for it.
            std::string text = report_text::kDisabledNarrow;
            if (Zones().IsScanListEntryAllowed(zone, other)) {
                text.clear();
                Zones().GetZoneScanListText(zone, kind, other, text);
            }
            // Kept aside until the row is done, because all 16 columns must be drawn at the same
            // y. The last column is odd, so next is set in each row.
            next = DrawTextLine(dc, info, columnX(k), y, text, kFontKindValue, 0);
        }
        y = next;
    }
    return y;
}

// Copies the record numbers out of the plan entry, in the plan's order. They count from 0, and the
// drawing methods add 1 for the reader. A count of 0 gives an empty list, so the caller draws no
// record at all.
std::vector<int> CQPXView::PlanRecords(int index) const {
    const CPrintPlan::ZonePlanEntry& entry = Plan().ZonePlan(index);
    // The cap keeps the loop from reading more than the maximum number of record slots, even if
    // the count field holds a larger value.
    const int count = std::min<int>(entry[CPrintPlan::kZoneCountField], CPrintPlan::kZoneRecordsMax);
    std::vector<int> records;
    for (int i = 0; i < count; ++i) {
        records.push_back(entry[static_cast<std::size_t>(CPrintPlan::kZoneFirstRecordField + i)]);
    }
    return records;
}

// Shared layout for records described by a RecordFields: the field run, one field to leave out,
// the field that opens the second column and a callback for the texts. Unlike the channel records,
// it uses two columns in portrait too, only closer together.
int CQPXView::DrawTwoColumnRecords(CPrintDC& dc, CPrintInfo& info, int index, int y,
                                   const RecordFields& fields) {
    constexpr Column kFirst{20, 230};
    constexpr int kNumberX = 230;
    constexpr int kHeadingDrop = 10;
    const Column second = IsLandscape() ? Column{570, 780} : Column{375, 585};
    for (const int record : PlanRecords(index)) {
        y -= kHeadingDrop;
        DrawHeading(dc, info, 20, y, Text(kGidText), kHeadingPoints);
        const int top =
            DrawHeading(dc, info, kNumberX, y, std::to_string(record + 1), kHeadingPoints) -
            kHeadingDrop;
        y = top;
        int lowest = top;
        for (int field = fields.first; field <= fields.last; ++field) {
            if (field == fields.skipped) {
                continue;
            }
            // The return to the top depends on reaching exactly this field. The field to leave out
            // must therefore be a different one, since its continue would pass over the reset and
            // the second column would start below the first.
            if (field == fields.firstOfSecondColumn) {
                lowest = std::min(lowest, y);
                y = top;
            }
            const Column column = field < fields.firstOfSecondColumn ? kFirst : second;
            std::string label;
            // Filled afresh for each field before the callback runs, so a callback that leaves the
            // value alone gets the placeholder printed.
            std::string value = report_text::kDisabled;
            fields.text(record, field, label, value);
            DrawTextLine(dc, info, column.label, y, label, kFontKindCurrent, 0);
            y = DrawTextLine(dc, info, column.value, y, value, kFontKindValue, 0);
        }
        y = std::min(lowest, y);
    }
    return y;
}

// Supplies only the field layout and the texts; the drawing is left to DrawTwoColumnRecords. The
// label is set for each field, while the value is replaced only if the field is enabled for this
// zone and record. The zone is captured because the callback receives just record and field.
int CQPXView::DrawGidRecords(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone) {
    const RecordFields fields{2, 21, 19, 11, [zone](int record, int field, std::string& label,
                                                   std::string& value) {
                                  CGidEditView::GetItemLabelText(label, field);
                                  if (Zones().IsGidFieldEnabledForPrint(zone, record, field)) {
                                      value.clear();
                                      Zones().GetGidFieldText(zone, record, field, value);
                                  }
                              }};
    return DrawTwoColumnRecords(dc, info, index, y, fields);
}

// The meaning of sub-page 1 depends on the zone. With the scan list enabled, 0 is the fields, 1
// the scan list and 2 the repeaters; with it disabled, 1 already shows the repeaters. The page
// plan has to number its sub-pages by the same rule, or a page would be repeated or left out.
int CQPXView::DrawTrunkZoneHeaderPage(CPrintDC& dc, CPrintInfo& info, int index, int y, int zone) {
    constexpr int kScanListField = 14;
    const int subPage = Plan().ZonePlan(index)[CPrintPlan::kZoneSubPageField];
    const bool scanList = Zones().IsTrunkZoneFieldEnabled(zone, kScanListField);
    if (subPage == 1 && scanList) {
        return DrawZoneScanList(dc, info, y, zone);
    }
    if (subPage == 1 || subPage == 2) {
        return DrawRepeaterPage(dc, info, y, zone);
    }
    return subPage == 0 ? DrawTrunkZoneFields(dc, info, y, zone) : y;
}

// Steps y down before drawing each row, where the other field pages take the next y from the draw
// call. The first row is thus two steps below the heading's returned position. The two field
// tables follow underneath, in the same page.
int CQPXView::DrawTrunkZoneFields(CPrintDC& dc, CPrintInfo& info, int y, int zone) {
    constexpr int kScanListField = 14;
    constexpr int kLastField = 17;
    constexpr int kFirstSecondColumnField = 12;
    constexpr int kRangeField = 3;
    constexpr int kRangeEndField = 4;
    const int step = RowStep(dc);
    y = DrawHeading(dc, info, 20, y, Text(kZoneHeaderText), kTitlePoints);
    const int top = y - step;
    y = top;
    int lastFieldY = top;
    Column column = kFirstColumn;
    for (int field = 0; field <= kLastField; ++field) {
        if (field == kScanListField || field == kRangeEndField ||
            !CZoneManage::IsTrunkZoneFieldAvailable(field)) {
            continue;
        }
        // Landscape moves to the second column at field 12 and returns to the common top. Portrait
        // keeps going down the first column.
        if (field == kFirstSecondColumnField && IsLandscape()) {
            column = kSecondColumnLandscape;
            y = top;
        }
        y -= step;
        lastFieldY = y;
        DrawTextLine(dc, info, column.label, y, Label(&CTrunkEditView::GetItemLabelText, field),
                     kFontKindCurrent, 0);
        const bool range = field == kRangeField;
        DrawTextLine(dc, info, column.value, y,
                     TrunkZoneValue(zone, field, range ? report_text::kDisabledNarrow
                                                       : report_text::kDisabled),
                     kFontKindValue, 0);
        if (range) {
            DrawTextLine(dc, info, column.value + kRangeDashShift, y, report_text::kRangeDash,
                         kFontKindValue, 0);
            DrawTextLine(dc, info, column.value + kRangeSecondShift, y,
                         TrunkZoneValue(zone, kRangeEndField, report_text::kDisabledNarrow),
                         kFontKindValue, 0);
        }
    }
    // Leaves a gap before the tables, one step wider in landscape. With a step of 20 and the last
    // row at 500, the tables start at 460 in portrait and at 440 in landscape, where they go under
    // the second column.
    y = (IsLandscape() ? y - step : lastFieldY) - 2 * step;
    const Column blocks = IsLandscape() ? kSecondColumnLandscape : kFirstColumn;
    return DrawTrunkZoneBlocks(dc, info, y, zone, blocks.label, blocks.value);
}

// Draws two tables below each other at the column given by the caller. The first shows field pairs
// from 22 on as two value columns; the second shows the pairs from 30 on as ranges with a dash.
// Each field is checked on its own, so a disabled one turns into the narrow placeholder without
// affecting its partner.
int CQPXView::DrawTrunkZoneBlocks(CPrintDC& dc, CPrintInfo& info, int y, int zone, int labelX,
                                  int valueX) {
    const Column column{labelX, valueX};
    // Matched to the fields by position: the text at index n labels fields 22 + 2n and 23 + 2n.
    // Reordering the texts alone would put labels on the wrong values.
    constexpr std::array<int, 4> kBlockARowTexts{10072004, 10036006, 10035016, 10041019};
    constexpr int kBlockAFirstField = 22;
    constexpr int kFourthRowField = 28;
    constexpr int kBlockBFirstField = 30;
    constexpr int kBlockBPairs = 3;
    constexpr int kSecondShift = 100;
    constexpr int kRuleShift = 200;
    constexpr int kBlockBSecondShift = 70;
    DrawHeading(dc, info, column.label, y, Text(10035015), kColumnHeadPoints);
    DrawHeading(dc, info, column.value, y, Text(10035017), kColumnHeadPoints);
    y = DrawHeading(dc, info, column.value + kSecondShift, y, Text(10035018), kColumnHeadPoints);
    y = DrawRule(dc, info, y, column.label, column.value + kRuleShift);
    // Field 28 is the first of the fourth row, 22 + 2 * 3, and its availability decides for the
    // whole row, field 29 included.
    const int rows = CZoneManage::IsTrunkZoneFieldAvailable(kFourthRowField) ? 4 : 3;
    for (int row = 0; row < rows; ++row) {
        const int field = kBlockAFirstField + 2 * row;
        DrawTextLine(dc, info, column.label, y, Text(kBlockARowTexts[static_cast<std::size_t>(row)]),
                     kFontKindCurrent, 0);
        DrawTextLine(dc, info, column.value, y,
                     TrunkZoneValue(zone, field, report_text::kDisabledNarrow), kFontKindValue, 0);
        y = DrawTextLine(dc, info, column.value + kSecondShift, y,
                         TrunkZoneValue(zone, field + 1, report_text::kDisabledNarrow),
                         kFontKindValue, 0);
    }
    y -= RowStep(dc);
    DrawHeading(dc, info, column.label, y, Text(10035019), kColumnHeadPoints);
    DrawHeading(dc, info, column.value, y, Text(10035020), kColumnHeadPoints);
    // This head stands 70 units right of the value column, the same shift as the upper end of each
    // range in the rows below; the two constants have to change together.
    y = DrawHeading(dc, info, column.value + kBlockBSecondShift, y, Text(10035021),
                    kColumnHeadPoints);
    y = DrawRule(dc, info, y, column.label, column.value + kRuleShift);
    for (int pair = 0; pair < kBlockBPairs; ++pair) {
        // Pairs 0, 1 and 2 start at fields 30, 32 and 34. The row takes its label from the first
        // field of the pair, and the second is printed after the dash.
        const int field = kBlockBFirstField + 2 * pair;
        DrawTextLine(dc, info, column.label, y, Label(&CTrunkEditView::GetItemLabelText, field),
                     kFontKindCurrent, 0);
        DrawTextLine(dc, info, column.value, y,
                     TrunkZoneValue(zone, field, report_text::kDisabledNarrow), kFontKindValue, 0);
        DrawTextLine(dc, info, column.value + kRangeDashShift, y, report_text::kRangeDash,
                     kFontKindValue, 0);
        y = DrawTextLine(dc, info, column.value + kRangeSecondShift, y,
                         TrunkZoneValue(zone, field + 1, report_text::kDisabledNarrow),
                         kFontKindValue, 0);
    }
    return y;
}

// Prints two general lines, then a table with one row for each of 20 repeaters. Rows are spaced by
// the fixed row step and not by what the draw calls return, so the cells of a row can be drawn in
// any order.
int CQPXView::DrawRepeaterPage(CPrintDC& dc, CPrintInfo& info, int y, int zone) {
    constexpr int kRepeaters = 20;
    // Paired by index with the positions in kFieldX, so both arrays need the same length and
    // order. Field 6 has no column.
    constexpr std::array<int, 6> kFields{3, 4, 5, 7, 8, 9};
    constexpr std::array<int, 6> kFieldX{60, 230, 410, 490, 610, 670};
    constexpr int kRuleEnd = 770;
    const int step = RowStep(dc);
    const auto title = [](int index) {
        std::string text;
        CRepInfoViewRules::GetColumnTitle(text, index);
        return text;
    };
    y = DrawHeading(dc, info, 20, y, Text(kRepeaterTitleText), kTitlePoints) - 2 * step;
    for (int field = 0; field < 2; ++field) {
        std::string value;
        // The two general lines are fields 0 and 1, read through repeater 0 and printed once above
        // the table.
        Zones().GetRepeaterFieldText(zone, 0, field, value);
        DrawTextLine(dc, info, 20, y, title(field), kFontKindCurrent, 0);
        y = DrawTextLine(dc, info, 300, y, value, kFontKindValue, 0);
    }
    DrawTextLine(dc, info, 490, y, Text(10031012), kFontKindCurrent, 0);
    y -= step;
    // The first head stands over the repeater numbers, and its title is asked for with index -1.
    // The other six stand over the columns of kFields, so their positions in headX repeat those in
    // kFieldX and must follow any change there.
    const std::array<std::string, 7> heads{title(-1),           title(3),           title(4),
                                           title(5),            Text(10031059),     Text(10031060),
                                           Text(10031073)};
    const std::array<int, 7> headX{20, 60, 230, 410, 490, 610, 670};
    for (std::size_t head = 0; head < heads.size(); ++head) {
        DrawTextLine(dc, info, headX[head], y, heads[head], kFontKindCurrent, 0);
    }
    y = DrawRule(dc, info, y - step, 20, kRuleEnd);
    for (int repeater = 0; repeater < kRepeaters; ++repeater) {
        DrawTextLine(dc, info, 20, y, std::to_string(repeater + 1), kFontKindCurrent, 0);
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            std::string text;
            const int found = Zones().GetRepeaterFieldText(zone, repeater, kFields[i], text);
            // A result of -1 keeps whatever text the call left, even for an unavailable field. For
            // other results, a field that isn't available shows the narrow placeholder in place of
            // its text.
            if (found != -1 && !CZoneManage::IsRepeaterFieldAvailable(kFields[i])) {
                text = report_text::kDisabledNarrow;
            }
            DrawTextLine(dc, info, kFieldX[i], y, text, kFontKindValue, 0);
        }
        y -= step;
    }
    return y;
}
