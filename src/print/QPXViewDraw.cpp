// The drawing operations every page uses, and the page header.
#include <QFont>

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/Language.h"
#include "model/ModelInfoItems.h"
#include "platform/Cp932.h"
#include "print/QPXView.h"
#include "rules/features/EmbPassViewRules.h"
#include "rules/features/EmbViewRules.h"

namespace {

// Blank space under a text line. Page y falls as drawing moves down, so the methods here subtract
// the height they used and return the y for the next row.
constexpr int kLineGap = 6;
constexpr int kLabelX = 100;
constexpr int kValueX = 400;
constexpr int kRuleDrop = 2;
constexpr int kRuleStep = 4;
constexpr int kHeadingDrop = 10;
constexpr int kHeadingGap = 4;

// The header.
constexpr int kHeaderPointSize = 90;
constexpr int kPageNumberInset = 15;
constexpr int kDateInset = 45;
constexpr int kTitleGap = 2;
constexpr int kTitleHeight = 25;
constexpr int kModelBlockGap = 3;
constexpr int kPageTextNumber = 10009006;
constexpr int kTitleTextNumber = 10009003;
constexpr int kIdentificationTextNumber = 10009007;
constexpr int kEmbeddedMessageTextNumber = 10015002;
constexpr int kProtectedMessageTextNumber = 10027011;
constexpr std::size_t kIdentificationSize = 12;
constexpr std::uint8_t kEmptyByte = 0xFF;

// Radio text bytes up to the first NUL, with empty bytes shown as blanks.
template <std::size_t N>
std::string RadioLine(const std::array<std::uint8_t, N>& bytes) {
    // An array with no NUL is read to its full N bytes and no further. The hex bytes 41 FF 42 00
    // 43 give "A B". Bytes above 7F other than FF are copied unchanged, so multi-byte characters
    // stay whole.
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (byte == 0) {
            break;
        }
        text.push_back(byte == kEmptyByte ? ' ' : static_cast<char>(byte));
    }
    return text;
}

}  // namespace

// Draws one line with its top at y. x is the left edge, or the right edge when format has kRight.
// The font kind applies to this text alone: an unwrapped line steps by the font selected on entry,
// so cells of one row drawn in different fonts still return the same y.
int CQPXView::DrawTextLine(CPrintDC& dc, CPrintInfo& info, int x, int y, const std::string& text,
                           int fontKind, unsigned format) {
    const int currentHeight = dc.FontHeight();
    // Null means keep the selected font, because the caller asked for the current one or PrintFont
    // returned null. The restore below tests the same pointer, so select and restore stay paired.
    const QFont* font = fontKind == kFontKindCurrent ? nullptr : PrintFont(fontKind);
    const QFont previous = font != nullptr ? dc.SelectFont(*font) : dc.CurrentFont();
    LogicalRect rect = info.drawRect;
    rect.top = y;
    if ((format & text_format::kRight) != 0) {
        rect.right = x;
    } else {
        rect.left = x;
    }
    const int drawn =
        dc.DrawText(rect, text, format | text_format::kNoPrefix | text_format::kWordEllipsis);
    if (font != nullptr) {
        dc.SelectFont(previous);
    }
    // Wrapped text steps by the height DrawText reports, other text by one line of the entry font.
    // With a font height of 20 and y at 700, an unwrapped line returns 700 - 6 - 20 = 674.
    const int height = (format & text_format::kWordBreak) != 0 ? drawn : currentHeight;
    return y - kLineGap - height;
}

// The indent moves the label but not the value column. The step is one font height with no extra
// gap, so a caller that wants space between rows subtracts it, as DrawModelBlock does.
int CQPXView::DrawLabelValue(CPrintDC& dc, CPrintInfo& info, int y, const std::string& label,
                             const std::string& value, int indent) {
    constexpr unsigned kFormat = text_format::kNoPrefix | text_format::kWordEllipsis;
    LogicalRect rect = info.drawRect;
    rect.top = y;
    rect.left = indent + kLabelX;
    // The label ends where the value begins. An indent above 300 would put its left edge past 400;
    // max then gives a rectangle of no width, not a reversed one.
    rect.right = std::max(rect.left, kValueX);
    dc.DrawText(rect, label, kFormat);
    rect = info.drawRect;
    rect.top = y;
    rect.left = kValueX;
    dc.DrawText(rect, value, kFormat);
    return y - dc.FontHeight();
}

// The line lies 2 units under y and the rule uses up 4: from 700 it is drawn at 698 and 696 is
// returned.
int CQPXView::DrawRule(CPrintDC& dc, CPrintInfo& info, int y, int x1, int x2) {
    if (x1 > x2) {
        return y;
    }
    // A negative end stands for the margin of the draw area, so the pair -1, -1 gives a full-width
    // rule.
    const int from = x1 < 0 ? info.drawRect.left : x1;
    const int to = x2 < 0 ? info.drawRect.right : x2;
    dc.Line(from, y - kRuleDrop, to, y - kRuleDrop);
    return y - kRuleStep;
}

int CQPXView::DrawHeading(CPrintDC& dc, CPrintInfo& info, int x, int y, const std::string& text,
                          int pointSize) {
    const QFont previous = dc.SelectFont(dc.MakePointFont(face1_, pointSize));
    LogicalRect rect = info.drawRect;
    rect.left = x;
    rect.top = y - kHeadingDrop;
    dc.DrawText(rect, text, text_format::kNoPrefix | text_format::kWordEllipsis);
    // Measured while the heading font is still selected; after the restore it would be the height
    // of the caller's font. With a height of 30, y = 700 puts the text at 690 and returns 700 - 10
    // - 30 - 4 = 656.
    const int height = dc.FontHeight();
    dc.SelectFont(previous);
    return y - kHeadingDrop - height - kHeadingGap;
}

int CQPXView::DrawPageHeader(CPrintDC& dc, CPrintInfo& info) {
    const CLanguage& language = CLanguage::Instance();
    const QFont headerFont = dc.MakePointFont(face1_, kHeaderPointSize);
    // Stays the base font until the end of the method, because the blocks below draw their labels
    // with the current font and DrawLabelValue takes its row height from it.
    const QFont previous = dc.SelectFont(headerFont);
    constexpr unsigned kRightAligned =
        text_format::kRight | text_format::kNoPrefix | text_format::kWordEllipsis;

    LogicalRect rect = info.drawRect;
    rect.right = info.drawRect.right - kPageNumberInset;
    dc.DrawText(rect, std::to_string(info.currentPage), kRightAligned);
    rect.right = info.drawRect.right - kDateInset;
    // The date keeps the characters of any locale: it goes to the page as text, not as CP932.
    const QString dateLine = dateTimeText_ + QStringLiteral("   ") +
                             language.GetUiText(kPageTextNumber) + QStringLiteral(" :");
    dc.DrawText(rect, dateLine, kRightAligned);

    int y = info.drawRect.top - dc.FontHeight() - kTitleGap;
    const QFont titleFont = dc.MakeFont(face1_, kTitleHeight, CPrintDC::kNormalWeight, true);
    const QFont headerSelected = dc.SelectFont(titleFont);
    rect = info.drawRect;
    rect.top = y;
    dc.DrawText(rect, Cp932::FromUnicode(kJobName) + " " + language.GetText(kTitleTextNumber),
                text_format::kCenter | text_format::kNoPrefix | text_format::kWordEllipsis);
    dc.SelectFont(headerSelected);
    // The step is the fixed title height, so it does not matter that the header font has already
    // been put back.
    y -= kTitleHeight;
    y = DrawRule(dc, info, y, -1, -1);

    if (options_.IsOn(PrintOptions::kModel)) {
        y = DrawModelBlock(dc, info, y);
    }
    if (options_.IsOn(PrintOptions::kEmbeddedMessage)) {
        y = DrawEmbeddedMessage(dc, info, y);
    }
    if (options_.IsOn(PrintOptions::kProtectedMessage)) {
        y = DrawProtectedMessage(dc, info, y);
    }
    if (options_.IsOn(PrintOptions::kIdentification)) {
        y = DrawIdentificationLine(dc, info, y);
    }
    y = DrawRule(dc, info, y, -1, -1);
    dc.SelectFont(previous);
    return y;
}

int CQPXView::DrawModelBlock(CPrintDC& dc, CPrintInfo& info, int y) {
    constexpr bool kForReport = true;
    for (const int item : {CModelInfoItems::kModelTypeItem, CModelInfoItems::kFrequencyItem}) {
        if (!CModelInfoItems::IsModelInfoItemAvailable(item, kForReport)) {
            continue;
        }
        const auto row = CModelInfoItems::GetModelInfoItemRow(item);
        const std::string label = row ? Text(row->textNumber) : std::string();
        std::string value;
        CModelInfoItems::FormatModelInfoItemValue(item, value);
        y = DrawLabelValue(dc, info, y, label, value, 0) - kModelBlockGap;
    }
    return y;
}

namespace {

// The two lines of an embedded message under its label, the label on the first line's row.
template <class Rules>
int DrawMessageBlock(CQPXView& view, CPrintDC& dc, CPrintInfo& info, int y, int labelText) {
    constexpr unsigned kFormat = text_format::kNoPrefix | text_format::kWordEllipsis;
    LogicalRect rect = info.drawRect;
    rect.left = kLabelX;
    rect.right = std::max(rect.left, kValueX);
    rect.top = y;
    dc.DrawText(rect, Text(labelText), kFormat);
    // Its height sets the step between message lines even when the name font draws them, so the
    // spacing does not depend on what PrintFont returns.
    const QFont fixed =
        dc.MakeFont(view.Face2(), CQPXView::kPrintFontHeight, CPrintDC::kNormalWeight, false, true);
    const int lineHeight = dc.FontHeight(fixed);
    const QFont* lineFont = view.PrintFont(CQPXView::kFontKindName);
    const QFont previous = dc.SelectFont(lineFont != nullptr ? *lineFont : fixed);
    for (std::size_t line = 0; line < CEmbViewRules::kLineCount; ++line) {
        // Zero-filled before the call, so bytes that GetMessageLine leaves untouched end the text
        // in RadioLine.
        std::array<std::uint8_t, Rules::kLineSize> bytes{};
        Rules::GetMessageLine(bytes, static_cast<int>(line));
        rect = info.drawRect;
        rect.left = kValueX;
        rect.top = y;
        dc.DrawText(rect, RadioLine(bytes), kFormat);
        y -= lineHeight;
    }
    dc.SelectFont(previous);
    return y;
}

}  // namespace

int CQPXView::DrawEmbeddedMessage(CPrintDC& dc, CPrintInfo& info, int y) {
    return DrawMessageBlock<CEmbViewRules>(*this, dc, info, y, kEmbeddedMessageTextNumber);
}

int CQPXView::DrawProtectedMessage(CPrintDC& dc, CPrintInfo& info, int y) {
    return DrawMessageBlock<CEmbPassViewRules>(*this, dc, info, y, kProtectedMessageTextNumber);
}

int CQPXView::DrawIdentificationLine(CPrintDC& dc, CPrintInfo& info, int y) {
    // Nothing in the program fills the identification text, so its value prints empty.
    const std::array<std::uint8_t, kIdentificationSize> identification{};
    return DrawLabelValue(dc, info, y, Text(kIdentificationTextNumber), RadioLine(identification),
                          0);
}
