/*
 * Paints one key in two steps: DrawKey fills the face and lays three two-segment lines around it,
 * then DrawKeyText puts the character on top. Both steps take the pressed state from the key,
 * while the enabled state held here affects only the text colour. The colours are copied from the
 * palette at construction, so a later palette change needs a new object.
 */
#include "ui/DrawBtt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include "ui/SoftwareKey.h"

namespace {

constexpr int kTextLeftShift = 2;
constexpr int kTextUpShift = 8;
constexpr int kHeightDivisor = 10;
constexpr int kPressedOffset = 1;
// Wide enough for any one character of the key font.
constexpr int kTextBox = 64;

}  // namespace

CDrawBtt::CDrawBtt(const QPalette& palette)
    : font_(QStringLiteral("Courier")),
      face_(palette.color(QPalette::Active, QPalette::Button)),
      highlight_(palette.color(QPalette::Active, QPalette::Light)),
      darkShadow_(palette.color(QPalette::Active, QPalette::Shadow)),
      shadow_(palette.color(QPalette::Active, QPalette::Dark)),
      text_(palette.color(QPalette::Active, QPalette::WindowText)),
      greyText_(palette.color(QPalette::Disabled, QPalette::WindowText)) {
    font_.setPixelSize(kFontHeight);
    font_.setWeight(QFont::Normal);
    font_.setStyleHint(QFont::TypeWriter);
}

void CDrawBtt::DrawKey(QPainter& painter, const SoftwareKey& key) const {
    const int l = key.left;
    const int t = key.top;
    const int r = key.right;
    const int b = key.bottom;
    painter.save();
    const auto polyline = [&painter](const QColor& colour, QPoint a, QPoint m, QPoint z) {
        painter.setPen(QPen(colour, 1));
        const QPoint points[] = {a, m, z};
        painter.drawPolyline(points, 3);
    };
    if (key.pressed == 0) {
        // The fill stops short of the right and bottom lines: for a key from 0 to 40 it covers 1
        // to 38, leaving 39 and 40 to the two shadows.
        painter.fillRect(l + 1, t + 1, r - l - 2, b - t - 2, face_);
        // The lines share corner pixels and the later one wins, so their order is part of the
        // look.
        polyline(darkShadow_, {r, t}, {r, b}, {l, b});
        polyline(highlight_, {l + 1, b - 1}, {l + 1, t}, {r, t});
        polyline(shadow_, {r - 1, t + 1}, {r - 1, b - 1}, {l + 1, b - 1});
    } else {
        painter.fillRect(l + 2, t + 2, r - l - 2, b - t - 2, face_);
        polyline(darkShadow_, {l + 1, b}, {l + 1, t}, {r, t});
        polyline(highlight_, {r, t + 1}, {r, b}, {l + 1, b});
        polyline(shadow_, {l + 2, b - 1}, {l + 2, t + 1}, {r, t + 1});
    }
    painter.restore();
    DrawKeyText(painter, key);
}

QString CDrawBtt::KeyText(const SoftwareKey& key) {
    return QString(QChar::fromLatin1(static_cast<char>(key.code)));
}

void CDrawBtt::DrawKeyText(QPainter& painter, const SoftwareKey& key) const {
    painter.save();
    painter.setFont(font_);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(enabled_ ? text_ : greyText_);
    const QString text = KeyText(key);
    const int w = QFontMetrics(font_).horizontalAdvance(text);
    // Integer steps, moving left by only a quarter of the text width: left 0, right 40 and a
    // 15-pixel character give -2 + 20 - 3 = 15.
    int x = key.left - kTextLeftShift + (key.right - key.left) / 2 - (w / 2) / 2;
    int y = key.top - kTextUpShift + (key.bottom - key.top) / 2 - (key.height / kHeightDivisor) / 2;
    // The character moves one pixel right and down along with the sunken frame.
    if (key.pressed != 0) {
        x += kPressedOffset;
        y += kPressedOffset;
    }
    painter.drawText(QRect(x, y, kTextBox, kTextBox), Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}
