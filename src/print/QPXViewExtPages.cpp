// The report pages of the extended functions with the option board, the display texts, the test
// frequencies and the special settings with the tuning frequencies.

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/Frequency.h"
#include "core/Language.h"
#include "core/NetFrequency.h"
#include "core/SettingItemDesc.h"
#include "model/RadioModel.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/ReportTexts.h"
#include "rules/features/DispCustomViewRules.h"
#include "rules/features/ExtFuncViewRules.h"
#include "rules/features/OptBoardViewRules.h"
#include "rules/features/SpecialViewRules.h"

namespace {

using Ext = CExtFuncViewRules;

constexpr int kExtTitleText = 10027018;
constexpr int kMobileIntroHeading = 10013006;
constexpr int kPortSectionHeading = 10120001;
constexpr int kChannelSectionHeading = 10120002;
constexpr int kFlagChannelSectionHeading = 10120006;
constexpr int kFlagSectionHeading = 10120004;
constexpr int kLevelSectionHeading = 10120005;
constexpr int kDisplayTitleText = 10027033;
constexpr std::array<int, 3> kDisplayTableHeadings{10140001, 10140002, 10140003};
constexpr std::array<int, 4> kDisplayHeadTexts{10028001, 10140101, 10140102, 10140104};
constexpr std::array<int, 4> kDisplayColumnX{30, 90, 410, 510};
constexpr int kDisplayRuleEnd = 610;
constexpr int kDisplayRowsPortrait = 38;
constexpr int kDisplayRowsLandscape = 25;
constexpr int kDisplayTables = 3;
constexpr int kTestTitleText = 10027010;
constexpr std::array<int, 3> kTestHeadTexts{10028001, 10028002, 10028003};
constexpr std::array<int, 3> kTestColumnX{20, 100, 250};
constexpr int kTestRuleEnd = 380;
constexpr int kSpecialTitleText = 10027020;
constexpr std::array<int, 3> kTuningColumnX{30, 170, 340};
constexpr int kTuningRuleEnd = 510;

constexpr int kTitlePoints = 140;
constexpr int kHeadingPoints = 120;
constexpr int kColumnHeadPoints = 90;
constexpr int kSectionX = 20;
constexpr int kLabelX = 30;
constexpr int kValueX = 360;
constexpr int kColumnOffset = 500;
constexpr int kIndent = 30;

// The option-board items that the portable radio's intro page prints.
constexpr std::array<int, 3> kIntroOptionBoardItems{6, 7, 8};

// Where a grid's columns start, where the rule under its heads ends and how many rows it has. The
// span does not own its positions, so the arrays must outlive the layout.
struct GridLayout {
    std::span<const int> x;
    int ruleEnd;
    int rows;
};

constexpr std::array<int, 5> kPortGridX{30, 160, 250, 510, 580};
constexpr std::array<int, 3> kChannelGridX{30, 80, 260};
constexpr std::array<int, 6> kFlagGridX{30, 220, 330, 440, 550, 670};

GridLayout ExtGridLayout(int grid) {
    const bool shortPorts = CRadioModel::Instance().HasShortPortGrid();
    // The port grid depends on the model: 8 rows with a rule to 745, or 11 rows with a rule to
    // 710. A kind that matches no case is laid out as the flag grid.
    switch (grid) {
        case Ext::kPortGridKind: return {kPortGridX, shortPorts ? 745 : 710, shortPorts ? 8 : 11};
        case Ext::kChannelGridKind: return {kChannelGridX, 440, Ext::kChannelListEntries};
        default: return {kFlagGridX, 740, 4};
    }
}

// Gives the text of one cell, or the narrow disabled mark. column starts at 1, because
// DrawExtFunctionGrid takes column 0 from GetRowTitle. The enable checks number rows differently
// from the text calls: the first row is asked as 1 for ports and channels but as 2 for flags,
// while the channel and flag texts are fetched with 0.
std::string ExtGridCell(int grid, int row, int column) {
    std::string text;
    if (grid == Ext::kPortGridKind) {
        const bool shortPorts = CRadioModel::Instance().HasShortPortGrid();
        if ((column == 1 && !shortPorts) || Ext::IsPortCellEnabled(row + 1, column) != Ext::kCellDisabled) {
            Ext::GetPortCellText(text, Ext::GetPortOfRow(row), column);
            return text;
        }
        return report_text::kDisabledNarrow;
    }
    if (grid == Ext::kChannelGridKind) {
        if (Ext::IsZoneChannelCellEnabled(row + 1, column) == 0) {
            return report_text::kDisabledNarrow;
        }
        Ext::GetZoneChannelCellText(text, row, column);
        return text;
    }
    if (Ext::IsFlagCellEnabled(row + 2, column) == 0) {
        return report_text::kDisabledNarrow;
    }
    Ext::GetFlagCellText(text, row, column);
    return text;
}

CFrequency& Frequencies() {
    return CNetFrequency::Instance();
}

}  // namespace

// Page numbers move down by one when the model skips the intro page. Otherwise index 0 is the
// intro, 1 the ports, 2 the channels and flags, and landscape puts the levels on 3. For radios
// that are not mobile, indexes after the intro draw just the title.
int CQPXView::PrintExtFunctionPage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kExtTitleText), kTitlePoints);
    const CRadioModel& model = CRadioModel::Instance();
    const int skipped = model.SkipsExtFunctionIntroPage() ? 1 : 0;
    const bool mobile = model.GetRadioType() == CRadioModel::kMobileRadio;
    const int h = dc.FontHeight();
    // Captures y by reference, so it draws at the y of the moment of the call. The caller must
    // store the result, or the next row overprints the heading.
    const auto section = [&](int text) {
        return DrawHeading(dc, info, kSectionX, y, Text(text), kHeadingPoints) - h;
    };
    if (index == 0 && skipped == 0) {
        if (mobile) {
            y = DrawHeading(dc, info, kSectionX, y, Text(kMobileIntroHeading), kHeadingPoints);
        }
        y = DrawExtFunctionRow(dc, info, y - h, 0, 0, 0, 0);
        if (!mobile) {
            for (const int item : kIntroOptionBoardItems) {
                y = DrawOptionBoardRow(dc, info, y, item, 0);
            }
        }
        return y - h;
    }
    if (!mobile) {
        return y;
    }
    if (index == 1 - skipped) {
        y = section(kPortSectionHeading);
        y = DrawExtFunctionGrid(dc, info, y, Ext::kPortGridKind, 0) - h;
        const int top = y;
        int lowest = y;
        int offset = 0;
        for (int item = 2; item <= 14; ++item) {
            // In landscape, items 2 to 9 stay on the left and 10 to 14 start again at the top, 500
            // units to the right. The bottom of the left column is kept in lowest, because the
            // page ends under the longer column, which is the one with the smaller y.
            if (item == 10 && IsLandscape()) {
                lowest = std::min(lowest, y);
                offset = kColumnOffset;
                y = top;
            }
            const bool indented = (item >= 7 && item <= 9) || item >= 12;
            // The two shifts cancel for the value: an indented label starts at 30 + 30 = 60, while
            // its value stays at 360 + 30 - 30 = 360, in line with the others.
            y = DrawExtFunctionRow(dc, info, y, 1, item, offset + (indented ? kIndent : 0),
                                   indented ? -kIndent : 0);
        }
        return std::min(lowest, y) - h;
    }
    if (index == 2 - skipped) {
        y = section(model.HasExtFunctionFlagHeading() ? kFlagChannelSectionHeading
                                                      : kChannelSectionHeading);
        y = DrawExtFunctionGrid(dc, info, y, Ext::kChannelGridKind, 0) - h;
        y = DrawExtFunctionRow(dc, info, y, 2, 1, 0, 0);
        y = section(kFlagSectionHeading);
        y = DrawExtFunctionGrid(dc, info, y, Ext::kFlagGridKind, 0) - h;
        // In portrait the levels follow on the same page. Landscape stops here and prints them on
        // the next index, so the code at the end is reached from portrait page 2 or landscape page
        // 3, each less the skipped page.
        if (IsLandscape()) {
            return y;
        }
    } else if (!(IsLandscape() && index == 3 - skipped)) {
        return y;
    }
    y = section(kLevelSectionHeading);
    y = DrawExtFunctionRow(dc, info, y, 4, 0, 0, 0);
    return DrawExtFunctionRow(dc, info, y, 4, 1, 0, 0);
}

int CQPXView::DrawExtFunctionRow(CPrintDC& dc, CPrintInfo& info, int y, int page, int item,
                                 int offset, int valueShift) {
    // A hidden item takes no space, so the following rows close up. A disabled one is still drawn,
    // with the disabled mark as its value.
    if (Ext::GetItemShowCmd(page, item) == Ext::kHide) {
        return y;
    }
    SettingItemDesc desc;
    Ext::GetItemDesc(&desc, page, item);
    std::string value;
    if (Ext::IsItemEnabled(page, item) != 0) {
        Ext::GetItemText(value, page, item);
    } else {
        value = report_text::kDisabled;
    }
    return DrawSettingRow(dc, info, y, desc, value, kLabelX + offset,
                          kValueX + offset + valueShift, kFontKindValue);
}

int CQPXView::DrawOptionBoardRow(CPrintDC& dc, CPrintInfo& info, int y, int item, int offset) {
    SettingItemDesc desc;
    COptBoardViewRules::GetItemDesc(&desc, item);
    std::string value;
    // Only 1 counts as enabled here; other results print the disabled mark. There is no hide test
    // as in DrawExtFunctionRow, so each requested item is drawn.
    if (COptBoardViewRules::IsItemEnabled(item) == 1) {
        COptBoardViewRules::GetItemText(value, item);
    } else {
        value = report_text::kDisabled;
    }
    return DrawSettingRow(dc, info, y, desc, value, kLabelX + offset, kValueX + offset,
                          kFontKindValue);
}

// Draws column by column, going back to top for each. Rows line up because DrawTextLine steps by
// the font selected on entry, whichever font the cell uses, so the y left by the last column is
// the bottom of the whole grid.
int CQPXView::DrawExtFunctionGrid(CPrintDC& dc, CPrintInfo& info, int y, int grid, int value) {
    const GridLayout layout = ExtGridLayout(grid);
    // A hidden zone column keeps its place in the grid, and its cells stay blank instead of
    // showing the disabled mark.
    const bool hidesZone = grid == Ext::kChannelGridKind &&
                           CRadioModel::Instance().HidesZoneChannelZoneColumn();
    const int top = y;
    for (std::size_t column = 0; column < layout.x.size(); ++column) {
        const int c = static_cast<int>(column);
        GridColumnDesc desc;
        std::string head;
        if (Ext::GetColumnDesc(desc, grid, value, c) != 0) {
            head = report_text::HeadText(desc.textNumber);
        }
        y = DrawTextLine(dc, info, layout.x[column], top, head, kFontKindCurrent, 0);
        if (column == 0) {
            // Drawn once, in the gap under the heads. With a font height of 20 and top at 700, y
            // is 674 and the rule lies at 674 + 4 - 2 = 676. The returned y is ignored so that the
            // rows keep their place.
            DrawRule(dc, info, y + 4, layout.x[0], layout.ruleEnd);
        }
        for (int row = 0; row < layout.rows; ++row) {
            std::string text;
            if (column == 0) {
                Ext::GetRowTitle(text, grid, value, row);
            } else if (!(hidesZone && c == Ext::kZoneColumn)) {
                text = ExtGridCell(grid, row, c);
            }
            y = DrawTextLine(dc, info, layout.x[column], y, text,
                             column == 0 ? kFontKindCurrent : kFontKindValue, 0);
        }
    }
    return y;
}

// ---- Display texts.

int CQPXView::PrintDisplayTextPage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    const int rowsPerPage = IsLandscape() ? kDisplayRowsLandscape : kDisplayRowsPortrait;
    y = DrawHeading(dc, info, 0, y, Text(kDisplayTitleText), kTitlePoints);
    int pagesBefore = 0;
    // Finds the table that index falls in; each table starts on a new page. With 38 rows a page, a
    // table of 40 rows takes (40 + 37) / 38 = 2 pages, so indexes 0 and 1 belong to it if it comes
    // first. A table without rows takes 0 pages and is passed over, and an index past the last
    // table leaves only the title.
    for (int table = 0; table < kDisplayTables; ++table) {
        const int rows = CDispCustomViewRules::GetRowCount(table);
        const int pages = (rows + rowsPerPage - 1) / rowsPerPage;
        if (index >= pagesBefore + pages) {
            pagesBefore += pages;
            continue;
        }
        const int first = (index - pagesBefore) * rowsPerPage;
        y = DrawHeading(dc, info, kSectionX, y,
                        Text(kDisplayTableHeadings[static_cast<std::size_t>(table)]),
                        kHeadingPoints) -
            dc.FontHeight();
        for (std::size_t column = 0; column < kDisplayColumnX.size(); ++column) {
            DrawTextLine(dc, info, kDisplayColumnX[column], y, Text(kDisplayHeadTexts[column]),
                         kFontKindCurrent, 0);
        }
        DrawRule(dc, info, y - dc.FontHeight() + 1, kDisplayColumnX[0], kDisplayRuleEnd);
        y -= RowStep(dc);
        for (int row = first; row < std::min(rows, first + rowsPerPage); ++row) {
            y = DrawDisplayTextRow(dc, info, y, table, row);
        }
        break;
    }
    return 1;
}

int CQPXView::DrawDisplayTextRow(CPrintDC& dc, CPrintInfo& info, int y, int table, int row) {
    // The info texts are looked up by this index, but the value below by the row itself, so the
    // two numbers must not be swapped.
    const int index = CDispCustomViewRules::GetRowIndex(table, row);
    // The value is drawn at position 3, so kLengthColumn must stay below 3 or an info text would
    // land on top of it.
    for (int column = 0; column <= CDispCustomViewRules::kLengthColumn; ++column) {
        std::string text;
        CDispCustomViewRules::GetRowInfoText(text, table, index, column);
        DrawTextLine(dc, info, kDisplayColumnX[static_cast<std::size_t>(column)], y, text,
                     kFontKindCurrent, 0);
    }
    std::string value;
    CDispCustomViewRules::GetRowValueText(value, table, row);
    const int font =
        CRadioModel::Instance().UsesMinchoForDisplayTexts() ? kFontKindMincho : kFontKindFixed;
    return DrawTextLine(dc, info, kDisplayColumnX[3], y, value, font, 0);
}

// ---- Test frequencies.

int CQPXView::PrintTestFrequencyPage(CPrintDC& dc, CPrintInfo& info, int /*index*/, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kTestTitleText), kTitlePoints) - RowStep(dc);
    const int headsTop = y;
    for (std::size_t column = 0; column < kTestColumnX.size(); ++column) {
        // Each head starts from headsTop, not y, so that they share a row. The y left by the last
        // one only places the rule.
        y = DrawHeading(dc, info, kTestColumnX[column], headsTop, Text(kTestHeadTexts[column]),
                        kColumnHeadPoints);
    }
    DrawRule(dc, info, y + 4, kTestColumnX[0], kTestRuleEnd);
    // The rows are placed from the top of the heads, one and a half row steps down. The product is
    // taken before the division, so a step of 25 gives 75 / 2 = 37.
    y = headsTop - RowStep(dc) * 3 / 2;
    for (int entry = 0; entry < CFrequency::kTestFrequencyCount; ++entry) {
        std::array<char, 8> number{};
        std::snprintf(number.data(), number.size(), "%2d", entry + 1);
        std::string receive;
        std::string transmit;
        Frequencies().FormatTestFrequency(entry, CFrequency::kReceive, receive);
        Frequencies().FormatTestFrequency(entry, CFrequency::kTransmit, transmit);
        DrawTextLine(dc, info, kTestColumnX[0], y, number.data(), kFontKindCurrent, 0);
        DrawTextLine(dc, info, kTestColumnX[1], y, receive, kFontKindValue, 0);
        y = DrawTextLine(dc, info, kTestColumnX[2], y, transmit, kFontKindValue, 0);
    }
    return 1;
}

// ---- Special settings.

int CQPXView::PrintSpecialPage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kSpecialTitleText), kTitlePoints);
    if (index != 0) {
        return y;
    }
    y = DrawSpecialRow(dc, info, y - dc.FontHeight());
    return DrawTuningFrequencyGrid(dc, info, y) - dc.FontHeight();
}

int CQPXView::DrawSpecialRow(CPrintDC& dc, CPrintInfo& info, int y) {
    SettingItemDesc desc;
    CSpecialViewRules::GetItemDesc(&desc, CSpecialViewRules::kTuningPage, 0);
    // Printed with an empty value, so the row acts as a caption for the grid that PrintSpecialPage
    // draws under it.
    return DrawSettingRow(dc, info, y, desc, std::string(), kLabelX, kValueX, kFontKindValue);
}

// Works like DrawExtFunctionGrid: each column restarts at top, and the y of the last one is
// returned as the bottom.
int CQPXView::DrawTuningFrequencyGrid(CPrintDC& dc, CPrintInfo& info, int y) {
    const int top = y;
    for (std::size_t column = 0; column < kTuningColumnX.size(); ++column) {
        const int c = static_cast<int>(column);
        GridColumnDesc desc;
        CSpecialViewRules::GetColumnDesc(&desc, CSpecialViewRules::kTuningPage,
                                         CSpecialViewRules::kTuningGridItem, c);
        y = DrawTextLine(dc, info, kTuningColumnX[column], top, report_text::HeadText(desc.textNumber),
                         kFontKindCurrent, 0);
        if (column == 0) {
            DrawRule(dc, info, y + 4, kTuningColumnX[0], kTuningRuleEnd);
        }
        for (int entry = 0; entry < CFrequency::kTuningFrequencyCount; ++entry) {
            std::string text;
            if (column == 0) {
                CSpecialViewRules::GetRowTitle(text, CSpecialViewRules::kTuningPage,
                                               CSpecialViewRules::kTuningGridItem, entry);
            } else {
                // Column 0 holds the row titles, so columns 1 and 2 ask for frequencies 0 and 1 of
                // the entry. An empty result shows as the disabled mark.
                Frequencies().FormatTuningFrequency(entry, c - 1, text);
                if (text.empty()) {
                    text = report_text::kDisabled;
                }
            }
            y = DrawTextLine(dc, info, kTuningColumnX[column], y, text,
                             column == 0 ? kFontKindCurrent : kFontKindValue, 0);
        }
    }
    return y;
}
