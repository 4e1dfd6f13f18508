// The report pages of the NXDN signalling data (settings, ID lists, persistent GIDs, status
// options, short messages) and of the DTMF settings.

#include <algorithm>
#include <array>
#include <string>

#include "core/Language.h"
#include "core/SettingItemDesc.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/ReportTexts.h"
#include "print/SignallingPagePlan.h"
#include "rules/signalling/DFCViewPages.h"
#include "rules/signalling/DFCViewRules.h"
#include "rules/signalling/DtmfViewRules.h"

namespace {

using SubPages = CSignallingPagePlan;

// Draws the signalling and DTMF report pages. For signalling, CSignallingPagePlan turns the page
// index into an entry, DrawSignallingSubPage picks the drawing routine by the entry's kind, and
// settings go through DrawSignallingRow while lists and grids are drawn column by column. DTMF has
// no such plan: PrintDtmfPage chooses its blocks from the index and the orientation. Texts and
// visibility come from the rules classes at drawing time. y falls down the page, and the
// signalling helpers pass on the y where the next piece starts.
constexpr int kTitleText = 10027023;
constexpr int kNameUnitText = 10133140;
constexpr int kDtmfTitleText = 10027017;
constexpr int kDtmfDialHeading = 10090001;
constexpr int kDtmfCodeHeading = 10090002;
constexpr int kDtmfMemoryHeading = 10090003;
constexpr int kStoreSendLabelText = 10091012;

constexpr int kTitlePoints = 140;
constexpr int kHeadingPoints = 120;
constexpr int kColumnHeadPoints = 90;

// The signalling screen's pages as the report addresses them.
constexpr int kGroupPage = CDFCViewPages::kGroupPage;
constexpr int kOptionPage = CDFCViewPages::kOptionPage;
constexpr int kListGridItem = CDFCViewPages::kListGridItem;
constexpr int kPersistentGidItem = CDFCViewPages::kPersistentGidItem;
constexpr int kSinglePairItem = CDFCViewPages::kSinglePairItem;
constexpr int kBlockPairItem = CDFCViewPages::kBlockPairItem;

// Settings rows: label x, value x, pair value x and pair dash x.
constexpr int kLabelX = 30;
constexpr int kValueX = 382;
constexpr int kPairDashX = 432;
constexpr int kPairSecondX = 447;
constexpr int kNameUnitX = 442;
constexpr int kColumnOffset = 500;
constexpr int kIndent = 30;

// A settings row named by screen page and item number. The defaulted equality is what
// std::ranges::find and the comparisons in DrawSignallingRow rely on.
struct Item {
    int page;
    int item;
    bool operator==(const Item&) const = default;
};

// The first and second values of the pairs that print as one row: value, "-", value.
constexpr std::array<Item, 3> kPairFirsts{{{4, 7}, {4, 11}, {10, 5}}};
// Entry n here closes the pair opened by entry n of kPairFirsts. The first half leaves y where it
// is and the second half advances it, so the second must be drawn straight after the first, as the
// ascending item loops do.
constexpr std::array<Item, 3> kPairSeconds{{{4, 8}, {4, 12}, {10, 6}}};
constexpr Item kOwnName{4, 2};
// This row has no label of its own; its value is printed at kNameUnitX with the unit text behind
// it.
constexpr Item kNameWithUnit{6, 26};

bool IsOneOf(Item item, const std::array<Item, 3>& items) {
    return std::ranges::find(items, item) != items.end();
}

// Gives the text number of a sub-page's heading, or 0 for a kind without one. It looks at
// entry.kind alone, which is why DrawSignallingSubPage hands it a copy with the kind replaced.
int HeadingOf(const SubPages::Entry& entry) {
    switch (entry.kind) {
        case SubPages::kSettingsA: return 10110001;
        case SubPages::kSettingsB: return 10110002;
        case SubPages::kSettingsC: return 10040004;
        case SubPages::kUnitIds: return 10133001;
        case SubPages::kGroupIds: return 10133003;
        case SubPages::kStatuses: return 10110005;
        case SubPages::kStatusOptions: return 10133004;
        case SubPages::kShortMessages: return 10133006;
        case SubPages::kOtherSettings: return 10110006;
        default: return 0;
    }
}

std::string ColumnHead(int page, int item, int column) {
    GridColumnDesc desc;
    // A column that has no description gets an empty head, so the caller can draw it like the
    // others.
    return CDFCViewPages::GetColumnDesc(desc, page, item, column) ? report_text::HeadText(desc.textNumber)
                                                                  : std::string();
}

// Reads a cell of an ID list by zero-based row. Kinds other than unit and group IDs fall through
// to the status table, and DrawIdList makes the row numbers of column 0 itself.
std::string ListCellText(int kind, int row, int column) {
    std::string text;
    switch (kind) {
        case SubPages::kUnitIds: CDFCViewRules::GetUnitIdText(text, row, column); break;
        case SubPages::kGroupIds: CDFCViewRules::GetGroupIdText(text, row, column); break;
        default: CDFCViewRules::GetStatusText(text, row, column); break;
    }
    return text;
}

// Column x positions of one block of an ID list and the end of its rule.
struct ListBlock {
    std::array<int, 4> x;
    int ruleEnd;
};
constexpr ListBlock kListBlock0{{20, 60, 140, 290}, 380};
constexpr ListBlock kListBlock1Portrait{{390, 430, 510, 660}, 750};
constexpr ListBlock kListBlock1Landscape{{520, 560, 640, 790}, 880};
constexpr int kListRowsPortrait = 35;
constexpr int kListRowsLandscape = 25;
constexpr int kListNameColumn = 2;

}  // namespace

int CQPXView::PrintSignallingPage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kTitleText), kTitlePoints);
    // The plan is built for the current orientation, so the same index can mean another sub-page
    // after the paper is turned.
    const SubPages::Entry entry = SubPages(IsLandscape()).At(index);
    if (entry.kind == SubPages::kNone) {
        return y;
    }
    y = DrawSignallingSubPage(dc, info, y, entry.kind, entry);
    // The other settings share the page with the main sub-page and start at the y it returned, so
    // a wrong y from any sub-page routine would make the two overlap.
    if (entry.withOtherSettings) {
        y = DrawSignallingSubPage(dc, info, y, SubPages::kOtherSettings, entry);
    }
    return y;
}

int CQPXView::DrawSignallingSubPage(CPrintDC& dc, CPrintInfo& info, int y, int kind,
                                    const CSignallingPagePlan::Entry& entry) {
    const int h = dc.FontHeight();
    // The kind is passed apart from the entry because the other settings are drawn with the main
    // sub-page's entry. The copy carries the kind being drawn, so that heading and list cells
    // match it, and keeps the row range.
    SubPages::Entry shown = entry;
    shown.kind = kind;
    y = DrawHeading(dc, info, 20, y, Text(HeadingOf(shown)), kHeadingPoints) - h;
    switch (kind) {
        case SubPages::kSettingsA:
            for (int item = 0; item <= 24; ++item) {
                y = DrawSignallingRow(dc, info, y, 4, item, kFontKindCurrent, 0);
            }
            return y;
        case SubPages::kSettingsB:
            return DrawSignallingSettingsB(dc, info, y);
        case SubPages::kSettingsC:
            return DrawSignallingSettingsC(dc, info, y);
        case SubPages::kUnitIds:
        case SubPages::kStatuses:
            return DrawIdList(dc, info, y, shown);
        // The group ID kind covers two layouts: the flag in the entry swaps the ID list for the
        // block of persistent GIDs.
        case SubPages::kGroupIds:
            return entry.persistentGids ? DrawPersistentGidBlock(dc, info, y)
                                        : DrawIdList(dc, info, y, shown);
        case SubPages::kStatusOptions:
            for (int item = 0; item <= 3; ++item) {
                y = DrawSignallingRow(dc, info, y, kOptionPage, item, kFontKindCurrent, 0);
            }
            // The two grids are tested for visibility separately; a hidden one takes up no space,
            // and the gap above it is left out too.
            if (CDFCViewRules::IsItemVisible(kOptionPage, kSinglePairItem) != 0) {
                y = DrawPairGrid(dc, info, y - h, kSinglePairItem, 0);
            }
            if (CDFCViewRules::IsItemVisible(kOptionPage, kBlockPairItem) != 0) {
                y = DrawPairGrid(dc, info, y - 2 * h, kBlockPairItem, 0);
            }
            return y;
        case SubPages::kShortMessages:
            return DrawShortMessageList(dc, info, y, shown);
        case SubPages::kOtherSettings:
            for (int item = 0; item <= 9; ++item) {
                // The blank line ahead of item 8 is taken before DrawSignallingRow tests
                // visibility, so it stays even if that item is hidden.
                y -= item == 8 ? h : 0;
                y = DrawSignallingRow(dc, info, y, SubPages::kOtherSettings, item, kFontKindCurrent, 0);
            }
            return y - h;
        default:
            return y;
    }
}

int CQPXView::DrawSignallingSettingsB(CPrintDC& dc, CPrintInfo& info, int y) {
    constexpr int kPage = SubPages::kSettingsB;
    constexpr int kSecondColumnItem = 8;
    constexpr int kIndentedItem = 10;
    const int top = y;
    int lowest = y;
    int offset = 0;
    for (int item = 0; item <= 17; ++item) {
        // In landscape, items from 8 on go back to the top in a second column 500 to the right.
        // The depth of the first column is saved beforehand, since either column may be the longer
        // one once hidden rows drop out.
        if (IsLandscape() && item == kSecondColumnItem) {
            lowest = std::min(lowest, y);
            y = top;
            offset = kColumnOffset;
        }
        const bool indented = item >= kIndentedItem;
        // The negative value offset cancels the indent, so labels move in while values stay
        // aligned. In portrait, item 10 has its label at 30 + 30 = 60 and its value at 382 + 30 -
        // 30 = 382; in landscape they are at 560 and 882.
        y = DrawSignallingRow(dc, info, y, kPage, item, offset + (indented ? kIndent : 0),
                              indented ? -kIndent : 0);
    }
    return std::min(lowest, y);
}

int CQPXView::DrawSignallingSettingsC(CPrintDC& dc, CPrintInfo& info, int y) {
    constexpr int kPage = SubPages::kSettingsC;
    constexpr int kSecondColumnItem = 13;
    const int h = dc.FontHeight();
    const int top = y;
    int lowest = y;
    int offset = 0;
    for (int item = 0; item <= 26; ++item) {
        if (IsLandscape() && item == kSecondColumnItem) {
            lowest = std::min(lowest, y);
            y = top;
            offset = kColumnOffset;
        }
        // An extra line sets off the groups that begin at items 11, 17 and 24, whether or not
        // those items are visible. In landscape the first gap falls in the left column and the
        // other two in the right one, which starts at item 13.
        if (item == 11 || item == 17 || item == 24) {
            y -= h;
        }
        // Just items 8 to 10 are indented here, with the same cancelling value offset as in
        // DrawSignallingSettingsB.
        const bool indented = item >= 8 && item <= 10;
        y = DrawSignallingRow(dc, info, y, kPage, item, offset + (indented ? kIndent : 0),
                              indented ? -kIndent : 0);
    }
    return std::min(lowest, y);
}

// Draws one settings row in three steps: the label, heading or dash, then the choice of value
// text, then the value at an x that depends on the row. The returned y is where the next row goes.
// offset shifts the whole row, while valueOffset shifts the value of ordinary rows and is not
// applied to pairs, so an indented pair would move as a whole.
int CQPXView::DrawSignallingRow(CPrintDC& dc, CPrintInfo& info, int y, int page, int item,
                                int offset, int valueOffset) {
    // A hidden row returns y untouched, so the rows below close up without a gap.
    if (CDFCViewRules::IsItemVisible(page, item) == 0) {
        return y;
    }
    const Item at{page, item};
    SettingItemDesc desc;
    CDFCViewPages::GetItemDesc(desc, page, item);
    const bool groupBox = desc.kind == ItemKind::GroupBox;
    // The heading moves y down, so the value of a group box ends up below it and not beside it.
    if (groupBox) {
        y = DrawHeading(dc, info, kLabelX + offset, y, report_text::HeadText(desc.textNumber), kHeadingPoints);
    } else if (IsOneOf(at, kPairSeconds)) {
        DrawTextLine(dc, info, kPairDashX + offset, y, report_text::kRangeDash, kFontKindCurrent, 0);
    } else if (at != kNameWithUnit) {
        DrawTextLine(dc, info, kLabelX + offset, y, report_text::HeadText(desc.textNumber), kFontKindCurrent, 0);
    }

    std::string value;
    if (CDFCViewRules::IsItemEnabled(page, item) == 1) {
        CDFCViewRules::GetItemText(value, page, item);
    } else if (IsOneOf(at, kPairFirsts) || IsOneOf(at, kPairSeconds)) {
        value = report_text::kDisabledNarrow;
    } else if (!groupBox) {
        value = report_text::kDisabled;
    }

    // y is returned unchanged so that the second half lands on the same line: label at 30, first
    // value at 382, dash at 432, second value at 447.
    if (IsOneOf(at, kPairFirsts)) {
        DrawTextLine(dc, info, kValueX + offset, y, value, kFontKindValue, 0);
        return y;
    }
    if (IsOneOf(at, kPairSeconds)) {
        return DrawTextLine(dc, info, kPairSecondX + offset, y, value, kFontKindValue, 0);
    }
    if (at == kOwnName) {
        return DrawTextLine(dc, info, kValueX + offset + valueOffset, y, value, kFontKindName, 0);
    }
    if (at == kNameWithUnit) {
        return DrawTextLine(dc, info, kNameUnitX + offset + valueOffset, y,
                            value + " " + Text(kNameUnitText), kFontKindValue, 0);
    }
    return DrawTextLine(dc, info, kValueX + offset + valueOffset, y, value, kFontKindValue, 0);
}

int CQPXView::DrawPersistentGidBlock(CPrintDC& dc, CPrintInfo& info, int y) {
    constexpr int kSlots = 8;
    constexpr std::array<int, 2> kX{30, 130};
    constexpr int kRuleEnd = 310;
    y = DrawSignallingRow(dc, info, y, kGroupPage, 2, kFontKindCurrent, 0);
    y = DrawSignallingRow(dc, info, y, kGroupPage, 3, kFontKindCurrent, 0);
    // Both column heads are drawn from the same y; next holds the result until the loop ends, as
    // changing y inside it would put the second head lower than the first.
    int next = y;
    for (int column = 0; column < 2; ++column) {
        next = DrawHeading(dc, info, kX[column], y,
                           ColumnHead(kGroupPage, kPersistentGidItem, column), kColumnHeadPoints);
    }
    y = next;
    DrawRule(dc, info, y + 4, kX[0], kRuleEnd);
    // One flag governs the whole grid. Slot numbers print either way, and the group column shows
    // the narrow disabled mark in all eight slots when the grid is not enabled.
    const bool enabled = CDFCViewRules::IsItemEnabled(kGroupPage, kPersistentGidItem) == 1;
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string number;
        std::string group;
        CDFCViewRules::GetPersistentGidText(slot, 0, number);
        CDFCViewRules::GetPersistentGidText(slot, 1, group);
        DrawTextLine(dc, info, kX[0], y, number, kFontKindValue, 0);
        y = DrawTextLine(dc, info, kX[1], y,
                         report_text::EnabledOr(enabled, group, report_text::kDisabledNarrow), 1,
                         0);
    }
    return y;
}

// Draws rows firstRow up to but not including endRow in one or two blocks, column by column, going
// back to top for each column. A page holds two blocks at most, 70 rows in portrait or 50 in
// landscape; rows beyond that would not be drawn, so the entry's range must stay within it.
int CQPXView::DrawIdList(CPrintDC& dc, CPrintInfo& info, int y,
                         const CSignallingPagePlan::Entry& entry) {
    const int rowsPerBlock = IsLandscape() ? kListRowsLandscape : kListRowsPortrait;
    const int blocks = entry.endRow - entry.firstRow > rowsPerBlock ? 2 : 1;
    const int top = y;
    int lowest = y;
    for (int block = 0; block < blocks; ++block) {
        const ListBlock& layout =
            block == 0 ? kListBlock0 : (IsLandscape() ? kListBlock1Landscape : kListBlock1Portrait);
        // With rows 0 to 49 in portrait, 50 is more than 35, so the first block takes rows 0 to 34
        // and the second 35 to 49. The second block then ends higher up, which is why the lowest y
        // is kept.
        const int first = entry.firstRow + block * rowsPerBlock;
        const int end = std::min(first + rowsPerBlock, entry.endRow);
        for (int column = 0; column < 4; ++column) {
            const int x = layout.x[static_cast<std::size_t>(column)];
            DrawTextLine(dc, info, x, top, ColumnHead(entry.kind, kListGridItem, column), kFontKindCurrent, 0);
            y = top - RowStep(dc);
            if (column == 0) {
                DrawRule(dc, info, y + 4, layout.x[0], layout.ruleEnd);
            }
            for (int row = first; row < end; ++row) {
                const std::string text =
                    column == 0 ? std::to_string(row + 1) : ListCellText(entry.kind, row, column);
                y = DrawTextLine(dc, info, x, y, text, column == kListNameColumn ? kFontKindName : kFontKindValue, 0);
            }
            lowest = std::min(lowest, y);
        }
    }
    return lowest;
}

int CQPXView::DrawPairGrid(CPrintDC& dc, CPrintInfo& info, int y, int item, int offset) {
    constexpr std::array<int, 3> kX{20, 400, 470};
    constexpr int kRuleEnd = 530;
    // The single-pair grid has one row and the block-pair grid six. Rows count from 1, and that is
    // the number the title and text getters receive.
    const int rows = item == kSinglePairItem ? 1 : 6;
    const int top = y;
    for (int column = 0; column < 3; ++column) {
        const int x = kX[static_cast<std::size_t>(column)] + offset;
        DrawTextLine(dc, info, x, top, ColumnHead(kOptionPage, item, column), kFontKindCurrent, 0);
        y = top - RowStep(dc);
        if (column == 0) {
            DrawRule(dc, info, y + 4, kX[0] + offset, kRuleEnd + offset);
        }
        for (int row = 1; row <= rows; ++row) {
            std::string text;
            if (column == 0) {
                CDFCViewPages::GetPairGridRowTitle(text, kOptionPage, item, row);
            } else if (item == kSinglePairItem) {
                CDFCViewRules::GetSinglePairText(text, column);
            } else if (CDFCViewRules::IsRadioType2() == 1) {
                CDFCViewRules::GetBlockPairText(text, row, column);
            } else {
                text = report_text::kDisabledNarrow;
            }
            y = DrawTextLine(dc, info, x, y, text, kFontKindValue, 0);
        }
    }
    return y;
}

// Prints message numbers and then message texts for the entry's half-open row range. Both columns
// have the same number of rows, so the y left by the second one serves as the result; an empty
// range leaves just the heads and the rule.
int CQPXView::DrawShortMessageList(CPrintDC& dc, CPrintInfo& info, int y,
                                   const CSignallingPagePlan::Entry& entry) {
    constexpr std::array<int, 2> kX{20, 60};
    constexpr int kRuleEnd = 550;
    const int top = y;
    for (int column = 0; column < 2; ++column) {
        const int x = kX[static_cast<std::size_t>(column)];
        DrawTextLine(dc, info, x, top,
                     ColumnHead(CDFCViewPages::kShortMessagePage, kListGridItem, column), kFontKindCurrent, 0);
        y = top - RowStep(dc);
        if (column == 0) {
            DrawRule(dc, info, y + 4, kX[0], kRuleEnd);
        }
        for (int message = entry.firstRow; message < entry.endRow; ++message) {
            std::string text;
            if (column == 0) {
                text = std::to_string(message + 1);
            } else {
                CDFCViewRules::GetShortMessageText(text, message, 1);
            }
            y = DrawTextLine(dc, info, x, y, text, column == 0 ? kFontKindValue : kFontKindName, 0);
        }
    }
    return y;
}

// ---- DTMF.

namespace {

struct DtmfMemoryBlock {
    std::array<int, 3> x;
    int ruleEnd;
};
constexpr DtmfMemoryBlock kMemoryBlock0{{30, 75, 210}, 350};
constexpr DtmfMemoryBlock kMemoryBlock1Portrait{{375, 420, 555}, 695};
constexpr DtmfMemoryBlock kMemoryBlock1Landscape{{530, 575, 710}, 850};
// Two blocks of 16 rows give 32 memories, numbered 1 to 16 on the left and 17 to 32 on the right.
constexpr int kMemoryRowsPerBlock = 16;
constexpr std::array<int, 4> kCodeGridX{30, 75, 210, 330};
constexpr int kCodeGridRuleEnd = 450;
constexpr int kDtmfValueX = 360;

bool IsDtmfItemShown(int page, int row) {
    return CDtmfViewRules::GetItemShowCmd(page, row) != CDtmfViewRules::kHidden;
}

// Returns the label and also fills desc, which the callers need straight afterwards to tell a
// group box from an ordinary row.
std::string DtmfLabel(int page, int row, SettingItemDesc& desc) {
    CDtmfViewRules::GetItemDesc(&desc, page, row);
    return report_text::HeadText(desc.textNumber);
}

}  // namespace

// In landscape the dial, code and memory blocks have a page each, index 0 to 2. In portrait, index
// 0 holds dial and code together and index 1 the memories. Other indexes print just the title. The
// result is 1 whatever was drawn, so it cannot be used as a y position.
int CQPXView::PrintDtmfPage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kDtmfTitleText), kTitlePoints);
    if (IsLandscape()) {
        switch (index) {
            case 0: DrawDtmfDialBlock(dc, info, y); break;
            case 1: DrawDtmfCodeBlock(dc, info, y); break;
            case 2: DrawDtmfMemoryBlock(dc, info, y); break;
            default: break;
        }
        return 1;
    }
    if (index == 0) {
        y = DrawDtmfDialBlock(dc, info, y);
        // DrawDtmfDialBlock returns the y of its last row and not the free one below it, so a row
        // step is needed before the next heading.
        DrawDtmfCodeBlock(dc, info, y - RowStep(dc));
    } else if (index == 1) {
        DrawDtmfMemoryBlock(dc, info, y);
    }
    return 1;
}

int CQPXView::DrawDtmfDialBlock(CPrintDC& dc, CPrintInfo& info, int y) {
    constexpr int kPage = 0;
    y = DrawHeading(dc, info, 20, y, Text(kDtmfDialHeading), kHeadingPoints);
    for (int row = 0; row <= 8; ++row) {
        if (!IsDtmfItemShown(kPage, row)) {
            continue;
        }
        // The step comes before the row is drawn and after the hidden test, so hidden rows leave
        // no gap. DrawTextLine's result is not used in this block; keeping it as well would space
        // the rows twice.
        y -= RowStep(dc);
        SettingItemDesc desc;
        std::string label = DtmfLabel(kPage, row, desc);
        // The label from the item description is replaced for this row by a fixed text.
        if (row == CDtmfViewRules::kStoreSendItem) {
            label = Text(kStoreSendLabelText);
        }
        if (desc.kind == ItemKind::GroupBox) {
            y = DrawHeading(dc, info, kLabelX, y, label, kHeadingPoints);
            continue;
        }
        DrawTextLine(dc, info, kLabelX, y, label, kFontKindCurrent, 0);
        std::string value;
        if (CDtmfViewRules::IsItemEnabled(kPage, row) != 0) {
            CDtmfViewRules::GetPage0ItemText(value, row);
        } else {
            value = report_text::kDisabled;
        }
        DrawTextLine(dc, info, kDtmfValueX, y, value, kFontKindValue, 0);
    }
    return y;
}

int CQPXView::DrawDtmfCodeBlock(CPrintDC& dc, CPrintInfo& info, int y) {
    constexpr int kPage = 1;
    y = DrawHeading(dc, info, 20, y, Text(kDtmfCodeHeading), kHeadingPoints);
    for (int row = 0; row <= 10; ++row) {
        if (!IsDtmfItemShown(kPage, row)) {
            continue;
        }
        y -= RowStep(dc);
        SettingItemDesc desc;
        const std::string label = DtmfLabel(kPage, row, desc);
        if (desc.kind == ItemKind::GroupBox) {
            y = DrawHeading(dc, info, kLabelX, y, label, kHeadingPoints);
        } else if (row == CDtmfViewRules::kCodeGridItem) {
            // The grid takes the place of a label and value. It returns the y below its last row,
            // and the step at the top of the loop then adds a blank row before the next item.
            y = DrawDtmfCodeGrid(dc, info, y);
        } else {
            DrawTextLine(dc, info, kLabelX, y, label, kFontKindCurrent, 0);
            std::string value;
            if (CDtmfViewRules::IsItemEnabled(kPage, row) != 0) {
                CDtmfViewRules::GetPage1ItemText(value, row);
            } else {
                value = report_text::kDisabled;
            }
            DrawTextLine(dc, info, kDtmfValueX, y, value,
                         row == CDtmfViewRules::kStunCodeItem ? kFontKindFixed : kFontKindValue, 0);
            // The extra step leaves an empty row after the monitor item.
            if (row == CDtmfViewRules::kMonitorItem) {
                y -= RowStep(dc);
            }
        }
    }
    return y;
}

int CQPXView::DrawDtmfCodeGrid(CPrintDC& dc, CPrintInfo& info, int y) {
    const int top = y;
    // kCodeGridX has four positions, so a column count above 4 would read past its end.
    for (int column = 0; column < CDtmfViewRules::kCodeColumnCount; ++column) {
        const int x = kCodeGridX[static_cast<std::size_t>(column)];
        GridColumnDesc desc;
        CDtmfViewRules::GetColumnDesc(&desc, CDtmfViewRules::kCodeGrid, 0, column);
        DrawTextLine(dc, info, x, top, report_text::HeadText(desc.textNumber), kFontKindCurrent, 0);
        y = top - RowStep(dc);
        if (column == 0) {
            DrawRule(dc, info, y + 4, kCodeGridX[0], kCodeGridRuleEnd);
        }
        for (int row = 1; row <= CDtmfViewRules::kCodeRowCount; ++row) {
            std::string text;
            if (column == 0) {
                text = std::to_string(row);
            } else {
                // The printed grid counts rows from 1 and has the number column in front, while
                // the getter counts from 0 without it: printed row 1, column 1 reads cell 0, 0.
                CDtmfViewRules::GetCodeGridText(text, row - 1, column - 1);
            }
            y = DrawTextLine(dc, info, x, y, text,
                             column == CDtmfViewRules::kDigitsColumn ? kFontKindFixed : kFontKindValue, 0);
        }
    }
    return y;
}

int CQPXView::DrawDtmfMemoryBlock(CPrintDC& dc, CPrintInfo& info, int y) {
    y = DrawHeading(dc, info, 20, y, Text(kDtmfMemoryHeading), kHeadingPoints) - RowStep(dc);
    const int top = y;
    int lowest = y;
    for (int block = 0; block < 2; ++block) {
        const DtmfMemoryBlock& layout =
            block == 0 ? kMemoryBlock0
                       : (IsLandscape() ? kMemoryBlock1Landscape : kMemoryBlock1Portrait);
        // Heads and rows are drawn per column from the shared top, so both blocks line up. The
        // layouts hold three x positions, which is the limit for kMemoryColumnCount.
        for (int column = 0; column < CDtmfViewRules::kMemoryColumnCount; ++column) {
            const int x = layout.x[static_cast<std::size_t>(column)];
            GridColumnDesc desc;
            CDtmfViewRules::GetColumnDesc(&desc, CDtmfViewRules::kMemoryGrid, 0, column);
            DrawTextLine(dc, info, x, top, report_text::HeadText(desc.textNumber), kFontKindCurrent, 0);
            y = top - RowStep(dc);
            if (column == 0) {
                DrawRule(dc, info, y + 4, layout.x[0], layout.ruleEnd);
            }
            // The memory rows keep no data of their own: names and numbers print empty.
            for (int row = 0; row < kMemoryRowsPerBlock; ++row) {
                const int memory = block * kMemoryRowsPerBlock + row;
                const std::string text = column == 0 ? std::to_string(memory + 1) : std::string();
                y = DrawTextLine(dc, info, x, y, text, column == 0 ? kFontKindValue : (column == 1 ? kFontKindName : kFontKindFixed),
                                 0);
            }
            lowest = std::min(lowest, y);
        }
    }
    return lowest;
}
