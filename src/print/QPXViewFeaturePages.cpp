// The report pages of the optional features with the radio passwords, the encryption keys and
// settings, and the emergency settings.

#include <algorithm>
#include <array>
#include <string>

#include "core/Language.h"
#include "core/SettingItemDesc.h"
#include "model/RadioModel.h"
#include "print/PrintDC.h"
#include "print/QPXView.h"
#include "print/ReportTexts.h"
#include "rules/features/DataPassDlgRules.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewConventionalRules.h"
#include "rules/features/FeatureViewRules.h"

namespace {

// Prints the feature, encryption and emergency report pages by walking item numbers, asking the
// matching rules class what is shown and enabled, and drawing each label beside its value or a
// placeholder. The Print functions draw the title, then pass y from row to row through the Draw
// helpers, which return the y for the next line. Since y falls as the page fills, a blank line is
// a subtraction and the lowest point is a minimum. Settings come from static rule calls and the
// shared CRadioModel, so the view is handed no radio data.
constexpr int kFeatureTitleText = 10027031;
// Indexed by the page index of PrintFeaturePage, whose range check uses this array's size. A
// further heading therefore admits a further index, which would land in the default branch of the
// switch there.
constexpr std::array<int, 4> kFeatureHeadings{10040001, 10040002, 10040003, 10040008};
constexpr int kPasswordHeading = 10046001;
constexpr int kEncryptionTitleText = 10027037;
constexpr int kEmergencyTitleText = 10027004;
constexpr int kEmergencyIdHeading = 10070004;

constexpr int kTitlePoints = 140;
constexpr int kHeadingPoints = 120;
constexpr int kSectionX = 20;
constexpr int kLabelX = 30;
constexpr int kValueX = 360;

// Feature pages: the page and item runs each report page prints.
constexpr int kPasswordPage = 2;
// Item numbers here and below are those of the rules class within one page, not printed positions,
// so hiding an item does not renumber the ones after it.
constexpr int kPasswordItem = 12;
constexpr int kGapItem = 33;
constexpr int kLastPage2Item = 38;
constexpr int kColumnsPage = 3;
constexpr int kSkippedPage3Item = 22;
constexpr int kLastPage3Item = 33;
constexpr int kLastLeftColumnItem = 13;
constexpr int kLastPage4Item = 23;
constexpr int kPage4GapItem = 9;
// Added to both label and value x: in landscape the right column has its labels at 530 and its
// values at 860.
constexpr int kColumnOffset = 500;
constexpr std::array<int, 2> kNamePage3Items{26, 30};
constexpr int kPasswordLabelX = 60;
constexpr int kSubHeadingStep = 18;
// A set password prints as this, whatever its digits; an unset one prints nothing.
constexpr const char* kPasswordSet = "******";

// The encryption key list: column x positions and the rule's right end.
constexpr std::array<int, 4> kKeyColumnX{30, 100, 210, 310};
constexpr int kKeyRuleEnd = 510;
constexpr int kKeyNumberColumn = CEncryptionViewRules::kNumberColumn;
constexpr int kKeyNameColumn = CEncryptionViewRules::kNameColumn;
constexpr int kFirstPrintedEncryptionItem = 1;
constexpr int kLastPrintedEncryptionItem = 5;

// Emergency items printed in other fonts: the main page's name, the ID page's digit strings.
constexpr int kEmergencyNameItem = 9;
constexpr int kNarrowIdItem = 1;
constexpr int kFirstDigitIdItem = 2;
constexpr int kLastDigitIdItem = 6;

}  // namespace

// Indexes 0, 1 and 2 print rule pages 2, 3 and 4; index 3 prints the conventional rows. An index
// outside the heading table draws nothing, not even the title. The result is 1 on each path, so it
// does not tell the caller how far down the page went.
int CQPXView::PrintFeaturePage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    if (index < 0 || index >= static_cast<int>(kFeatureHeadings.size())) {
        return 1;
    }
    y = DrawHeading(dc, info, 0, y, Text(kFeatureTitleText), kTitlePoints);
    // Read once after the title and reused as the height of each blank line on this page.
    const int h = dc.FontHeight();
    y = DrawHeading(dc, info, kSectionX, y, Text(kFeatureHeadings[static_cast<std::size_t>(index)]),
                    kHeadingPoints) -
        h;
    switch (index) {
        case 0:
            for (int item = 0; item <= kLastPage2Item; ++item) {
                // Item 12 bypasses DrawFeatureRow, and with it the show and enable checks made
                // there. The password block takes its place, followed by a blank line.
                if (item == kPasswordItem) {
                    y = DrawPasswordRows(dc, info, y) - h;
                    continue;
                }
                // The gap depends on the radio model alone; whether item 33 itself is shown is
                // tested afterwards, in DrawFeatureRow.
                if (item == kGapItem && CRadioModel::Instance().HasFeatureGapBeforeItem33()) {
                    y -= h;
                }
                y = DrawFeatureRow(dc, info, y, kPasswordPage, item);
            }
            break;
        case 1: {
            const int top = y;
            int lowest = y;
            for (int item = 0; item <= kLastPage3Item; ++item) {
                // In landscape, item 14 opens the right column: the depth of the left one is kept
                // in lowest and y goes back to the top. DrawFeatureRow shifts x by the same limit,
                // item above 13, so both tests must change together.
                if (item == kLastLeftColumnItem + 1 && IsLandscape()) {
                    lowest = std::min(lowest, y);
                    y = top;
                }
                if (item != kSkippedPage3Item) {
                    y = DrawFeatureRow(dc, info, y, kColumnsPage, item);
                }
            }
            y = std::min(lowest, y);
            break;
        }
        case 2:
            for (int item = 0; item <= kLastPage4Item; ++item) {
                y -= item == kPage4GapItem ? h : 0;
                y = DrawFeatureRow(dc, info, y, 4, item);
            }
            break;
        default:
            for (int row = 0; row < CFeatureViewConventionalRules::kRowCount; ++row) {
                // The test belongs here because DrawConventionalFeatureRow draws whatever row it
                // is given.
                if (CFeatureViewConventionalRules::IsItemShown(row)) {
                    y = DrawConventionalFeatureRow(dc, info, y, row);
                }
            }
            break;
    }
    return 1;
}

// Hidden items and push buttons return y unchanged, so they leave no empty line. For the rest,
// only the value's DrawTextLine sets the returned y.
int CQPXView::DrawFeatureRow(CPrintDC& dc, CPrintInfo& info, int y, int page, int item) {
    if (CFeatureViewRules::GetItemShowCmd(page, item) == CFeatureViewRules::kHide) {
        return y;
    }
    SettingItemDesc desc;
    CFeatureViewRules::GetItemDesc(desc, page, item);
    if (desc.kind == ItemKind::PushButton) {
        return y;
    }
    const int offset =
        IsLandscape() && page == kColumnsPage && item > kLastLeftColumnItem ? kColumnOffset : 0;
    // After a group box caption, y is already a step lower when the value is drawn. A plain label
    // discards its new y, which puts the value beside it on the same line.
    if (desc.kind == ItemKind::GroupBox) {
        y = DrawSubHeading(dc, info, kLabelX + offset, y, Text(desc.textNumber), kHeadingPoints);
    } else {
        DrawTextLine(dc, info, kLabelX + offset, y, report_text::HeadText(desc.textNumber),
                     kFontKindCurrent, 0);
    }
    std::string value = report_text::kDisabled;
    if (CFeatureViewRules::IsItemEnabled(page, item)) {
        // The print text of a password item says only whether one is set.
        CFeatureViewRules::GetItemPrintText(page, item, value);
    }
    // Both name items keep the value font while disabled, so their placeholder looks like that of
    // the other rows.
    const bool nameFont = page == kColumnsPage &&
                          std::ranges::find(kNamePage3Items, item) != kNamePage3Items.end() &&
                          CFeatureViewRules::IsItemEnabled(page, item);
    return DrawTextLine(dc, info, kValueX + offset, y, value,
                        nameFont ? kFontKindName : kFontKindValue, 0);
}

int CQPXView::DrawSubHeading(CPrintDC& dc, CPrintInfo& info, int x, int y, const std::string& text,
                             int pointSize) {
    // The y from DrawHeading is dropped for a fixed advance: from -200 the next line is at -218,
    // whatever the point size.
    DrawHeading(dc, info, x, y, text, pointSize);
    return y - kSubHeadingStep;
}

int CQPXView::DrawPasswordRows(CPrintDC& dc, CPrintInfo& info, int y) {
    y = DrawHeading(dc, info, kLabelX, y, Text(kPasswordHeading), kHeadingPoints);
    for (const int item : {CDataPassDlgRules::kReadItem, CDataPassDlgRules::kOverwriteItem}) {
        SettingItemDesc desc;
        CDataPassDlgRules::GetItemDesc(desc, item);
        std::string digits;
        CDataPassDlgRules::GetItemText(digits, item);
        DrawTextLine(dc, info, kPasswordLabelX, y, Text(desc.textNumber), kFontKindCurrent, 0);
        // The digits are used only to tell set from unset. The printed mask has a fixed length, so
        // it does not reveal how many digits there are.
        y = DrawTextLine(dc, info, kValueX, y, digits.empty() ? std::string() : kPasswordSet,
                         kFontKindValue, 0);
    }
    return y;
}

int CQPXView::DrawConventionalFeatureRow(CPrintDC& dc, CPrintInfo& info, int y, int row) {
    const SettingItemDesc& desc = CFeatureViewConventionalRules::kRows[static_cast<std::size_t>(row)];
    std::string value;
    // A disabled group box keeps an empty value, while other disabled rows get the placeholder.
    if (CFeatureViewConventionalRules::IsItemEnabled(row)) {
        CFeatureViewConventionalRules::GetItemText(value, row);
    } else if (desc.kind != ItemKind::GroupBox) {
        value = report_text::kDisabled;
    }
    return DrawSettingRow(dc, info, y, desc, value, kLabelX, kValueX, kFontKindValue);
}

// The page has a single layout, so the index is ignored. The key list comes first, then a blank
// line, then items 1 to 5; item 0 is not printed.
int CQPXView::PrintEncryptionPage(CPrintDC& dc, CPrintInfo& info, int /*index*/, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kEncryptionTitleText), kTitlePoints);
    y = DrawEncryptionKeyList(dc, info, y - dc.FontHeight());
    y -= dc.FontHeight();
    for (int item = kFirstPrintedEncryptionItem; item <= kLastPrintedEncryptionItem; ++item) {
        y = DrawEncryptionRow(dc, info, y, item);
    }
    return 1;
}

// Draws column by column, each restarting at top. A disabled cell still prints a placeholder, so
// each column has one line per key and the rows stay level.
int CQPXView::DrawEncryptionKeyList(CPrintDC& dc, CPrintInfo& info, int y) {
    const bool hidesNumber = CRadioModel::Instance().HidesEncryptionKeyNumber();
    const int top = y;
    for (int column = 0; column < CEncryptionViewRules::kColumnCount; ++column) {
        // A skipped column leaves its strip of the page blank; the others keep their x positions.
        if (column == kKeyNumberColumn && hidesNumber) {
            continue;
        }
        const int x = kKeyColumnX[static_cast<std::size_t>(column)];
        GridColumnDesc desc;
        CEncryptionViewRules::GetColumnDesc(desc, 0, 0, column);
        y = DrawTextLine(dc, info, x, top, report_text::HeadText(desc.textNumber), kFontKindCurrent, 0);
        // Drawn once, with the first column. y already points to the first key line, so adding 4
        // places the rule just above it.
        if (column == 0) {
            DrawRule(dc, info, y + 4, kKeyColumnX[0], kKeyRuleEnd);
        }
        for (int key = 0; key < CEncryptionViewRules::kKeyCount; ++key) {
            std::string text;
            // Column 0 is the running number, counted from 1 and printed without asking the rules:
            // key 0 prints as 1.
            if (column == 0) {
                text = std::to_string(key + 1);
            } else if (CEncryptionViewRules::IsKeyCellEnabled(key, column) != 0) {
                CEncryptionViewRules::GetKeyText(text, key, column);
            } else {
                text = report_text::kDisabledNarrow;
            }
            y = DrawTextLine(dc, info, x, y, text,
                             column == kKeyNameColumn ? kFontKindName : kFontKindValue, 0);
        }
    }
    return y;
}

int CQPXView::DrawEncryptionRow(CPrintDC& dc, CPrintInfo& info, int y, int item) {
    SettingItemDesc desc;
    CEncryptionViewRules::GetItemDesc(desc, item);
    std::string value;
    // Only a result of exactly 1 counts as enabled here; any other value prints the placeholder.
    if (CEncryptionViewRules::IsItemEnabled(item) == 1) {
        CEncryptionViewRules::GetItemText(value, item);
    } else {
        value = report_text::kDisabled;
    }
    return DrawSettingRow(dc, info, y, desc, value, kLabelX, kValueX, kFontKindValue);
}

int CQPXView::PrintEmergencyPage(CPrintDC& dc, CPrintInfo& info, int index, int y) {
    y = DrawHeading(dc, info, 0, y, Text(kEmergencyTitleText), kTitlePoints);
    const int page = index == 0 ? CEmerViewRules::kMainPage : CEmerViewRules::kIdPage;
    // Any index but 0 has selected the ID page just above, so this check is what stops indexes
    // other than 0 and 1, leaving them with the title alone.
    if (index == 1) {
        y = DrawHeading(dc, info, kSectionX, y, Text(kEmergencyIdHeading), kHeadingPoints);
    } else if (index != 0) {
        return 1;
    }
    y -= dc.FontHeight();
    const int items = page == CEmerViewRules::kMainPage ? CEmerViewRules::kMainItemCount
                                                        : CEmerViewRules::kIdItemCount;
    for (int item = 0; item < items; ++item) {
        if (CEmerViewRules::GetItemShowCmd(page, item) == CEmerViewRules::kHide) {
            continue;
        }
        SettingItemDesc desc;
        CEmerViewRules::GetItemDesc(desc, page, item);
        const bool idPage = page == CEmerViewRules::kIdPage;
        std::string value;
        if (CEmerViewRules::IsItemEnabled(page, item) != 0) {
            CEmerViewRules::GetItemText(value, page, item);
        } else {
            value = idPage && item == kNarrowIdItem ? report_text::kDisabledNarrow
                                                    : report_text::kDisabled;
        }
        int font = kFontKindValue;
        // The item numbers are only meaningful together with the page: item 9 is a name on the
        // main page, and items 2 to 6 are digit strings on the ID page.
        if (!idPage && item == kEmergencyNameItem) {
            font = kFontKindName;
        } else if (idPage && item >= kFirstDigitIdItem && item <= kLastDigitIdItem) {
            font = kFontKindFixed;
        }
        y = DrawSettingRow(dc, info, y, desc, value, kLabelX, kValueX, font);
    }
    return 1;
}
