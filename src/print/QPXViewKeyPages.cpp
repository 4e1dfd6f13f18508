// The report pages of the keys with the key menu, the scan settings and the alert tones.

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/Language.h"
#include "core/SettingItemDesc.h"
#include "model/RadioModel.h"
#include "print/KeyMenuLayout.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/ReportTexts.h"
#include "rules/keys_scan_alerts/AlertToneViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/keys_scan_alerts/ScanViewRules.h"

namespace {

using Keys = CKeyViewRules;

// Prints the key, scan and alert tone report pages by asking the rules classes for labels, values
// and visibility and placing the texts at fixed x positions. Each Print function draws a title,
// picks sections by page index and lets y run downwards through the row helpers, which return the
// next free y. The key grids, key menu and tone pages instead return to a saved top for each
// column. Page orientation decides the number of columns, and with it which tone a page index
// means. CRadioModel decides which grids and rows apply.
constexpr int kKeyTitleText = 10027001;
constexpr int kScanTitleText = 10027003;
constexpr int kAlertTitleText = 10027015;
constexpr int kFirstToneNameText = 10050001;
constexpr int kStepsHeadingText = 10050120;
constexpr int kFrequencyHeadText = 10050102;
constexpr int kDurationHeadText = 10050103;
constexpr int kPressPrefixText = 10035017;
constexpr int kSecondPrefixText = 10035018;

constexpr int kTitlePoints = 140;
constexpr int kHeadingPoints = 120;
constexpr int kSectionX = 20;
constexpr int kLabelX = 30;
constexpr int kValueX = 360;

// Key grids: the grid kinds of the key screen and the value that picks a grid of a kind.
constexpr int kSideKeyGrid = Keys::kSideKeyPage;
constexpr int kFrontKeyGrid = Keys::kFrontKeyPage;
constexpr int kRemKeyGrid = Keys::kRemKeyPage;
constexpr int kChannelKeyGrid = Keys::kChannelKeyPage;
constexpr int kListKeyGrid = Keys::kListKeyPage;
constexpr int kTenKeyGrid = Keys::kTenKeyGridType;
constexpr int kKeypadGrid = Keys::kKeypadGridType;
constexpr int kChannelKeyValue = 1;

// Entry i is the x of column i, and the entry after the last column is the right end of the rule,
// so five columns need six entries. Columns 1 and 2 share 160 because portrait stacks them on two
// lines.
constexpr std::array<int, 6> kPortraitGridX{30, 160, 160, 400, 640, 740};
constexpr std::array<int, 5> kPortraitNarrowGridX{30, 190, 420, 600, 740};
constexpr std::array<int, 6> kLandscapeGridX{30, 190, 430, 670, 900, 1000};
constexpr int kPrefixX = 118;
constexpr int kPrefixGap = 8;
constexpr int kHoldTimeShift = 30;
constexpr int kSecondFunctionColumn = 2;
constexpr int kHoldTimeColumn = 4;

bool IsFiveColumnGrid(int grid) {
    return grid == kSideKeyGrid || grid == kFrontKeyGrid || grid == kRemKeyGrid ||
           grid == kTenKeyGrid || grid == kKeypadGrid;
}

int ColumnCountOf(int grid) {
    // Five-column grids are the ones DrawKeyGrid splits over two lines in portrait. A grid kind
    // that is not listed gets one column and so prints only its row titles.
    if (IsFiveColumnGrid(grid)) {
        return 5;
    }
    return grid == kChannelKeyGrid || grid == kListKeyGrid ? 3 : 1;
}

// Rows of the reduced front-panel grid of a mobile radio that are left out.
bool IsSkippedRow(int grid, int row) {
    // Rows count from 0 after the heading. When the model skips rows, 0 to 2, 5 and 6 drop out, so
    // the first ones printed are 3, 4 and 7.
    return grid == kTenKeyGrid && CRadioModel::Instance().SkipsKeyGrid8Rows() &&
           (row <= 2 || row == 5 || row == 6);
}

// Serves column 1 and up, since DrawKeyGrid prints the row title in column 0 itself; the text
// getters therefore receive column - 1, starting at 0. Queries that count the heading as row 0
// receive row + 1.
std::string KeyGridCell(int grid, int value, int row, int column) {
    std::string text;
    if (grid == kListKeyGrid) {
        if (!Keys::IsFunctionInUse(row + 1)) {
            return report_text::kDisabledNarrow;
        }
        Keys::GetListRefText(text, row, column - 1);
        return text;
    }
    if (grid == kChannelKeyGrid) {
        // Tested before the assignment check, so a hidden zone column stays blank for unassigned
        // keys too instead of showing the placeholder.
        if (column == 1 && CRadioModel::Instance().HidesKeyChannelZoneColumn()) {
            return text;
        }
        if (!Keys::IsChannelKeyAssigned(row + 1, value)) {
            return report_text::kDisabledNarrow;
        }
        Keys::GetKeyChannelText(text, row, column - 1);
        return text;
    }
    // The remaining grids go through a slot number, and both the visibility check and the text use
    // that slot rather than the row.
    const int slot = Keys::GetGridSlot(grid, row + 1);
    if (!Keys::IsKeyCellShown(slot, column - 1)) {
        return report_text::kDisabledNarrow;
    }
    Keys::GetKeySlotText(&text, slot, column - 1);
    return text;
}

}  // namespace

// Indexes 0 to 3 have content; any other index prints the title only. The y reached is returned.
int CQPXView::PrintKeyPage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kKeyTitleText), kTitlePoints);
    const int h = dc.FontHeight();
    const bool mobile = CRadioModel::Instance().GetRadioType() == CRadioModel::kMobileRadio;
    // Captures y by reference, so it draws at the current y. It does not move y itself; the caller
    // must assign the result, or the next text would overprint the heading.
    const auto section = [&](int text) {
        return DrawHeading(dc, info, kSectionX, y, Text(text), kHeadingPoints);
    };
    switch (index) {
        case 0:
            y = section(10100001) - h;
            for (int item = 0; item <= 5; ++item) {
                if (Keys::GetItemShowCmd(Keys::kOptionsPage, item) != Keys::kShowCmdHide) {
                    y = DrawKeyRow(dc, info, y, Keys::kOptionsPage, item);
                }
            }
            y -= h;
            y = section(mobile ? 10100002 : 10100004);
            // The mobile grid follows its heading directly, while the side key grid gets a blank
            // line first.
            y = DrawKeyGrid(dc, info, y - (mobile ? 0 : h), mobile ? kTenKeyGrid : kSideKeyGrid, 0);
            return y - h;
        case 1:
            // A mobile radio has just the keypad grid on this page; other radios get the front
            // grid and, after a blank line, the second one under the same heading number that
            // mobiles use.
            if (mobile) {
                y = section(10100003);
                return DrawKeyGrid(dc, info, y, kKeypadGrid, 0);
            }
            y = section(10100005);
            y = DrawKeyGrid(dc, info, y, kFrontKeyGrid, 0) - h;
            y = section(10100003);
            return DrawKeyGrid(dc, info, y, kRemKeyGrid, 0);
        case 2:
            y = section(10100006);
            y = DrawKeyGrid(dc, info, y, kListKeyGrid, 0) - h;
            y = section(10100017) - h;
            // The return item belongs to the channel key settings but is printed as an ordinary
            // row above their grid.
            y = DrawKeyRow(dc, info, y, Keys::kChannelKeyPage, Keys::kReturnItem);
            return DrawKeyGrid(dc, info, y, kChannelKeyGrid, kChannelKeyValue);
        case 3:
            y = section(10100013);
            return DrawKeyMenuColumns(dc, info, y);
        default:
            return y;
    }
}

int CQPXView::DrawKeyRow(CPrintDC& dc, CPrintInfo& info, int y, int page, int item) {
    SettingItemDesc desc;
    Keys::GetItemDesc(desc, page, item);
    std::string value;
    if (Keys::IsItemEnabled(page, item) != 0) {
        Keys::GetItemText(value, page, item);
    } else {
        value = report_text::kDisabled;
    }
    return DrawSettingRow(dc, info, y, desc, value, kLabelX, kValueX, kFontKindValue);
}

// Prints a whole column at a time, computing each line from top instead of carrying y along. All
// columns must therefore skip the same rows, which IsSkippedRow ensures by looking only at grid
// and row.
int CQPXView::DrawKeyGrid(CPrintDC& dc, CPrintInfo& info, int y, int grid, int value) {
    const bool landscape = IsLandscape();
    const int columns = ColumnCountOf(grid);
    // A five-column grid in portrait takes two lines a row: the second function goes on the
    // line below the first.
    const bool twoLines = !landscape && columns == 5;
    const int linesPerRow = twoLines ? 2 : 1;
    const std::span<const int> x =
        landscape ? std::span<const int>(kLandscapeGridX)
                  : (columns == 5 ? std::span<const int>(kPortraitGridX)
                                  : std::span<const int>(kPortraitNarrowGridX));
    // The row count includes the heading row: a count of 5 gives 4 data rows, passed on as 1 to 4
    // through row + 1. The clamp turns a count of 0 into no rows instead of -1.
    const int rows = std::max(0, Keys::GetGridRowCount(grid, value) - 1);
    const int step = RowStep(dc);
    const int top = y;
    DrawRule(dc, info, top - step + 4, x[0], x[static_cast<std::size_t>(columns)]);
    int printed = 0;
    for (int column = 0; column < columns; ++column) {
        // The shift applies only to five-column grids, as no other grid reaches column 4: the hold
        // time goes to 670 in portrait and 930 in landscape.
        const int columnX = column == kHoldTimeColumn ? x[4] + kHoldTimeShift
                                                     : x[static_cast<std::size_t>(column)];
        GridColumnDesc desc;
        // With two lines per row, columns 1 and 2 start at the same x, so a second heading would
        // print on top of the first.
        const bool hiddenHead = twoLines && column == kSecondFunctionColumn;
        if (!hiddenHead && Keys::GetGridColumnDesc(desc, grid, value, column)) {
            DrawTextLine(dc, info, columnX, top, report_text::HeadText(desc.textNumber), kFontKindCurrent, 0);
        }
        // Counts printed rows rather than grid rows, which closes the gaps left by skipped ones.
        // It restarts for each column, and the value left by the last column gives the height of
        // the grid.
        printed = 0;
        for (int row = 0; row < rows; ++row) {
            if (IsSkippedRow(grid, row)) {
                continue;
            }
            const bool secondLine = twoLines && column == kSecondFunctionColumn;
            // The 1 leaves room for the heading. With two lines per row and two rows already
            // printed, the first function goes 5 steps below top and the second 6.
            const int lineY = top - step * (1 + linesPerRow * printed + (secondLine ? 1 : 0));
            ++printed;
            if (column == 0) {
                std::string label;
                Keys::GetGridRowTitle(label, grid, value, row + 1);
                DrawTextLine(dc, info, columnX, lineY, label, kFontKindCurrent, 0);
                continue;
            }
            int valueX = columnX;
            if (twoLines && (column == 1 || secondLine)) {
                // A prefix wider than its room pushes the value right rather than under it.
                const std::string prefix = Text(column == 1 ? kPressPrefixText : kSecondPrefixText);
                DrawTextLine(dc, info, kPrefixX, lineY, prefix, kFontKindCurrent, 0);
                // With the column at 160, a prefix 30 wide ends at 156 including the gap, so the
                // value stays at 160; one 40 wide moves it to 166.
                valueX = std::max(valueX, kPrefixX + dc.TextWidth(prefix) + kPrefixGap);
            }
            DrawTextLine(dc, info, valueX, lineY, KeyGridCell(grid, value, row, column),
                         kFontKindValue, 0);
        }
    }
    return top - step * (1 + linesPerRow * printed);
}

// CKeyMenuLayout has already assigned the lines to columns, so this only follows line.column.
// Names are set at 30 and functions at 50 within a column 350 wide: column 2 has them at 730 and
// 750.
int CQPXView::DrawKeyMenuColumns(CPrintDC& dc, CPrintInfo& info, int y) {
    constexpr int kColumnWidth = 350;
    constexpr int kNameX = 30;
    constexpr int kFunctionX = 50;
    // Negative because y falls down the page; it is used only as the lower end of the column
    // separators.
    const int pageBottom = IsLandscape() ? -782 : -1054;
    const CKeyMenuLayout layout(IsLandscape());
    const int top = y;
    int column = 0;
    for (const CKeyMenuLayout::Line& line : layout.Lines()) {
        // A change of column draws the separator on its left edge and restarts at top. Column 0 is
        // the starting value, so it gets no separator.
        if (line.column != column) {
            column = line.column;
            dc.Line(column * kColumnWidth, top, column * kColumnWidth, pageBottom);
            y = top;
        }
        const int offset = column * kColumnWidth;
        y = line.isCategoryName ? DrawTextLine(dc, info, offset + kNameX, y, line.text, kFontKindName, 0)
                                : DrawTextLine(dc, info, offset + kFunctionX, y, line.text, kFontKindValue, 0);
    }
    return y;
}

// ---- Scan.

int CQPXView::PrintScanPage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kScanTitleText), kTitlePoints);
    // Only page index 0 has rows; other indexes stop after the title.
    if (index != 0) {
        return 1;
    }
    y -= dc.FontHeight();
    for (unsigned item = 0; item <= 20; ++item) {
        y = DrawScanRow(dc, info, y, 0, static_cast<int>(item));
    }
    return 1;
}

// Page selects the rule page and its text getter: 0 for scan, 1 for voting, anything else for site
// roaming. A hidden item returns y unchanged and takes no line.
int CQPXView::DrawScanRow(CPrintDC& dc, CPrintInfo& info, int y, int page, int item) {
    const auto shownItem = static_cast<unsigned>(item);
    if (CScanViewRules::GetItemShowCmd(page, shownItem) == 0) {
        return y;
    }
    constexpr int kPairDashX = 410;
    constexpr int kPairSecondX = 430;
    const bool separateRows = CRadioModel::Instance().HasSeparateScanPairRows();
    // Unless the model wants separate rows, items 2 and 3 share one line, and so do 4 and 5, as
    // first value, dash and second value.
    const bool pairItem = !separateRows && page == 0 && item >= 2 && item <= 5;
    SettingItemDesc desc;
    CScanViewRules::GetItemDesc(&desc, page, item);
    std::string value;
    if (CScanViewRules::IsItemEnabled(page, shownItem)) {
        switch (page) {
            case 0: CScanViewRules::GetScanItemText(value, shownItem); break;
            case 1: CScanViewRules::GetVotingItemText(value, shownItem); break;
            default: CScanViewRules::GetSiteRoamingItemText(value, shownItem); break;
        }
    } else {
        value = pairItem ? report_text::kDisabledNarrow : report_text::kDisabled;
    }
    if (!pairItem) {
        return DrawSettingRow(dc, info, y, desc, value, kLabelX, kValueX, kFontKindValue);
    }
    // The even item of a pair returns the same y, so the odd item that follows lands on that line.
    // Only the odd one moves on, which makes ascending item order necessary.
    if (item % 2 == 0) {
        DrawTextLine(dc, info, kLabelX, y, report_text::HeadText(desc.textNumber), kFontKindCurrent, 0);
        DrawTextLine(dc, info, kValueX, y, value, kFontKindValue, 0);
        return y;
    }
    DrawTextLine(dc, info, kPairDashX, y, report_text::kRangeDash, kFontKindValue, 0);
    return DrawTextLine(dc, info, kPairSecondX, y, value, kFontKindValue, 0);
}

// ---- Alert tones.

namespace {

constexpr int kToneColumnOffset = 500;
constexpr int kToneSteps = 16;
constexpr int kFirstStepItem = 2;

// Odd tones go to the right half in landscape. This agrees with the column loop in
// PrintAlertTonePage because each landscape page starts with an even tone.
int ToneOffset(bool landscape, int tone) {
    return landscape && tone % 2 == 1 ? kToneColumnOffset : 0;
}

}  // namespace

int CQPXView::PrintAlertTonePage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kAlertTitleText), kTitlePoints);
    const bool landscape = IsLandscape();
    const int columns = landscape ? 2 : 1;
    const int top = y;
    for (int column = 0; column < columns; ++column) {
        // Landscape holds two tones per page: index 3 prints tones 6 and 7, while in portrait it
        // prints tone 3. A tone beyond the last is skipped, which leaves the right half empty when
        // the number of tones is odd.
        const int tone = landscape ? 2 * index + column : index;
        if (tone < 0 || tone >= CAlertToneViewRules::kToneCount) {
            continue;
        }
        const int offset = ToneOffset(landscape, tone);
        // Starts from top, not y, so both tones begin at the same height. The heading text numbers
        // run in tone order: tone 5 uses 10050006.
        y = DrawHeading(dc, info, kSectionX + offset, top, Text(kFirstToneNameText + tone),
                        kHeadingPoints) -
            dc.FontHeight();
        y = DrawAlertToneRow(dc, info, y, tone, 0);
        y = DrawAlertToneRow(dc, info, y, tone, 1) - dc.FontHeight();
        DrawAlertToneSteps(dc, info, y, tone);
    }
    return 1;
}

int CQPXView::DrawAlertToneRow(CPrintDC& dc, CPrintInfo& info, int y, int tone, int item) {
    const int offset = ToneOffset(IsLandscape(), tone);
    SettingItemDesc desc;
    CAlertToneViewRules::GetItemDesc(&desc, static_cast<unsigned>(tone), item);
    std::string value;
    CAlertToneViewRules::GetItemText(value, tone, item);
    return DrawSettingRow(dc, info, y, desc, value, kLabelX + offset, kValueX + offset, kFontKindValue);
}

// Prints one line for each of the 16 steps under a shared rule. The fourth x is no column but the
// right end of that rule.
int CQPXView::DrawAlertToneSteps(CPrintDC& dc, CPrintInfo& info, int y, int tone) {
    const int offset = ToneOffset(IsLandscape(), tone);
    const std::array<int, 4> x{30 + offset, 130 + offset, 280 + offset, 430 + offset};
    y = DrawHeading(dc, info, kSectionX + offset, y, Text(kStepsHeadingText), kHeadingPoints) -
        RowStep(dc);
    DrawTextLine(dc, info, x[1], y, Text(kFrequencyHeadText), kFontKindCurrent, 0);
    y = DrawTextLine(dc, info, x[2], y, Text(kDurationHeadText), kFontKindCurrent, 0);
    DrawRule(dc, info, y + 4, x[0], x[3]);
    for (int step = 0; step < kToneSteps; ++step) {
        // Items 0 and 1 are the general rows, and each step then owns two items, frequency first:
        // step 0 uses 2 and 3, step 15 uses 32 and 33. The label comes from the frequency item.
        const int item = kFirstStepItem + 2 * step;
        SettingItemDesc desc;
        CAlertToneViewRules::GetItemDesc(&desc, static_cast<unsigned>(tone), item);
        std::string frequency;
        std::string duration;
        CAlertToneViewRules::GetItemText(frequency, tone, item);
        CAlertToneViewRules::GetItemText(duration, tone, item + 1);
        DrawTextLine(dc, info, x[0], y, report_text::HeadText(desc.textNumber), kFontKindCurrent, 0);
        DrawTextLine(dc, info, x[1], y, frequency, kFontKindValue, 0);
        y = DrawTextLine(dc, info, x[2], y, duration, kFontKindValue, 0);
    }
    return y;
}
