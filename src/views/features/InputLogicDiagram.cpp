/*
 * Paints a diagram of three switched input lines that run through two boxes to an output arrow.
 * SetRow keeps the row and asks for a repaint; paintEvent then clears the background and has
 * DrawPicture draw the row once, or twice for an inactive one. Positions are fixed pixels, with a
 * shift to the right for Japanese texts.
 */
#include "views/features/InputLogicDiagram.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <string>

#include "core/Language.h"
#include "platform/Cp932.h"
#include "ui/InitCtrl.h"

namespace {

// The area the picture is laid out in, in pixels; Japanese texts need 40 pixels more.
constexpr int kWidth = 700;
constexpr int kHeight = 180;
constexpr int kJapaneseShift = 40;

// The position is the top left corner of the text; japaneseX replaces x when the language is
// Japanese.
struct Label {
    int x;
    int y;
    int japaneseX;
    int textNumber;
};
constexpr int kTitleText = 10124001;
constexpr std::array<Label, 6> kLabels{{
    {20, 55, 20, 10124002},
    {20, 103, 20, 10124003},
    {20, 146, 20, 10124004},
    {260, 80, 292, 10124005},
    {450, 80, 510, 10124006},
    {580, 30, 620, 10124007},
}};
constexpr QPoint kTitlePosition{10, 10};

// The three input lines and their switch levers.
constexpr std::array<int, CInputLogicDiagram::kSwitchCount> kInputLines{62, 110, 153};
constexpr int kLineStart = 100;
constexpr int kLeverStart = 136;
constexpr int kLeverEnd = 164;
constexpr int kLeverRaise = 10;
constexpr int kOffLabelX = 130;
constexpr int kOnLabelX = 123;
constexpr int kLeverLabelAbove = 26;
constexpr int kOffText = 10124008;
constexpr int kOnText = 10124009;

// The logic boxes, the joining arcs and the output path.
constexpr QRect kFirstBox{210, 45, 110, 125};
constexpr QRect kSecondBox{400, 65, 110, 60};
constexpr int kOutputY = 95;
constexpr int kOutputEnd = 680;
constexpr int kArrowSize = 6;

bool IsJapanese() {
    return CLanguage::Instance().GetLanguageName() == "Japanese";
}

QString TextOf(int number) {
    return Cp932::ToUnicode(Text(number));
}

// Draws two strokes back from the tip, for an arrow that points right.
void DrawArrowHead(QPainter& painter, const QPoint& tip) {
    painter.drawLine(tip, tip + QPoint(-kArrowSize, -kArrowSize));
    painter.drawLine(tip, tip + QPoint(-kArrowSize, kArrowSize));
}

}  // namespace

CInputLogicDiagram::CInputLogicDiagram(QWidget* parent) : QWidget(parent) {
    // The minimum size is set once here, from the language at construction.
    setMinimumSize(sizeHint());
}

QSize CInputLogicDiagram::sizeHint() const {
    return {kWidth + (IsJapanese() ? kJapaneseShift : 0), kHeight};
}

void CInputLogicDiagram::SetRow(const Row& row) {
    row_ = row;
    update();
}

void CInputLogicDiagram::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(area, palette().color(QPalette::Button));
    // A name text of 0 stands for no row and leaves just the background.
    if (row_.nameText == 0) {
        return;
    }
    painter.setFont(CInitCtrl::Instance().GetLanguageFont());
    painter.setBackgroundMode(Qt::TransparentMode);
    if (row_.active) {
        DrawPicture(painter, QPoint(0, 0), palette().color(QPalette::ButtonText));
        return;
    }
    // An inactive row is drawn in white one pixel down and to the right, then in the disabled
    // colour on top, which gives an engraved look. The order matters: the white copy must lie
    // beneath.
    DrawPicture(painter, QPoint(1, 1), Qt::white);
    DrawPicture(painter, QPoint(0, 0), palette().color(QPalette::Disabled, QPalette::Text));
}

void CInputLogicDiagram::DrawPicture(QPainter& painter, const QPoint& offset,
                                     const QColor& color) const {
    const bool japanese = IsJapanese();
    // Saved and restored around the whole picture, so the offset of one pass does not add to the
    // next.
    painter.save();
    painter.translate(offset);
    painter.setPen(QPen(color, 0));
    painter.setBrush(Qt::NoBrush);
    // drawText takes the baseline, so the ascent is added to let callers give the top of the text.
    // It is read after paintEvent has set the font.
    const int ascent = painter.fontMetrics().ascent();
    const auto text = [&painter, ascent](int x, int y, const QString& shown) {
        painter.drawText(QPoint(x, y + ascent), shown);
    };
    text(kTitlePosition.x(), kTitlePosition.y(), TextOf(kTitleText) + TextOf(row_.nameText));
    for (const Label& label : kLabels) {
        text(japanese ? label.japaneseX : label.x, label.y, TextOf(label.textNumber));
    }

    // The labels above have their own Japanese x, so the shift starts here and moves the shapes.
    painter.translate(japanese ? kJapaneseShift : 0, 0);
    for (std::size_t index = 0; index < kInputLines.size(); ++index) {
        const int y = kInputLines[index];
        const bool on = row_.switchesOn[index];
        painter.drawLine(kLineStart, y, kLeverStart, y);
        painter.drawEllipse(QPoint(kLeverStart, y), 2, 2);
        // An open lever lies flat and a switched-on one rises 10 pixels: on the first line its end
        // goes from y 62 to y 52.
        painter.drawLine(kLeverStart, y, kLeverEnd, on ? y - kLeverRaise : y);
        painter.drawLine(kLeverEnd + 4, y, kFirstBox.left(), y);
        if (row_.showSwitches) {
            painter.save();
            // Takes the shift back for the switch text, which keeps the same x in both languages.
            painter.translate(japanese ? -kJapaneseShift : 0, 0);
            text(on ? kOnLabelX : kOffLabelX, y - kLeverLabelAbove, TextOf(on ? kOnText : kOffText));
            painter.restore();
        }
    }
    painter.drawRect(kFirstBox);
    painter.drawRect(kSecondBox);
    // The arcs that join the inputs inside the first box and lead to the second.
    for (int arc = 0; arc < 9; ++arc) {
        // Nine arcs stand in three columns and three rows. Arc 5 is in column 2, row 1, which puts
        // it at x 210 + 10 + 60 = 280 and y 45 + 15 + 38 = 98.
        const int x = kFirstBox.left() + 10 + (arc % 3) * 30;
        const int y = kFirstBox.top() + 15 + (arc / 3) * 38;
        // Qt counts angles in sixteenths of a degree, so this is the upper half of a circle.
        painter.drawArc(QRect(x, y, 24, 24), 0, 180 * 16);
    }
    painter.drawLine(kFirstBox.right(), kOutputY, kSecondBox.left(), kOutputY);
    DrawArrowHead(painter, QPoint(kSecondBox.left(), kOutputY));
    // The output line and its arrow tip end at x 640, 40 short of kOutputEnd.
    painter.drawLine(kSecondBox.right(), kOutputY, kOutputEnd - 40, kOutputY);
    DrawArrowHead(painter, QPoint(kOutputEnd - 40, kOutputY));
    painter.restore();
}
