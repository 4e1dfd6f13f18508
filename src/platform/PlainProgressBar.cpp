/*
 * Draws a flat progress bar: a sunken frame, a background and a filled part in proportion to the
 * value. SetRange and MoveTo keep the value within the range, and FilledWidth turns it into pixels
 * for both painting and deciding whether a repaint is needed.
 */
#include "platform/PlainProgressBar.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kFrameWidth = 1;
// The bar's height over its font's line height, and its least width in digits, as the styled bar
// of the toolkit sizes itself.
constexpr int kHeightOverLine = 8;
constexpr int kMinimumWidthInDigits = 10;

}  // namespace

PlainProgressBar::PlainProgressBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Every paint covers the whole bar, so what lies under it need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlainProgressBar::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    // A maximum below the minimum is raised to it first, since std::clamp requires ordered bounds.
    maximum_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, minimum_, maximum_);
    update();
}

void PlainProgressBar::MoveTo(int value) {
    const int moved = std::clamp(value, minimum_, maximum_);
    if (moved == value_) {
        return;
    }
    const int insideWidth = Inside().width();
    const int filledBefore = FilledWidth(insideWidth);
    value_ = moved;
    // Repaints only when the filled width changes. With a range of 0 to 1000 and 100 pixels
    // inside, moving from 500 to 505 stays at 50 pixels and paints nothing.
    if (FilledWidth(insideWidth) != filledBefore) {
        update();
    }
}

QSize PlainProgressBar::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(QLatin1Char('0')) * kMinimumWidthInDigits * 2,
            metrics.height() + kHeightOverLine};
}

QSize PlainProgressBar::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(QLatin1Char('0')) * kMinimumWidthInDigits,
            metrics.height() + kHeightOverLine};
}

void PlainProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = Inside();
    DrawSunkenFrame(painter);
    painter.fillRect(inside, palette().brush(QPalette::Base));
    const int filled = FilledWidth(inside.width());
    if (filled > 0) {
        painter.fillRect(QRect(inside.topLeft(), QSize(filled, inside.height())),
                         palette().brush(QPalette::Highlight));
    }
}

QRect PlainProgressBar::Inside() const {
    return rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
}

void PlainProgressBar::DrawSunkenFrame(QPainter& painter) const {
    // Filled edges rather than stroked lines: a pen goes through the line stroker every paint.
    const QRect all = rect();
    // The light edges are filled last, so they take the top right and bottom left corners.
    const QBrush& shadow = palette().brush(QPalette::Dark);
    const QBrush& light = palette().brush(QPalette::Light);
    painter.fillRect(QRect(all.left(), all.top(), all.width(), kFrameWidth), shadow);
    painter.fillRect(QRect(all.left(), all.top(), kFrameWidth, all.height()), shadow);
    // QRect's bottom is the last row inside it, hence the + 1; the right edge works the same way.
    painter.fillRect(QRect(all.left(), all.bottom() - kFrameWidth + 1, all.width(), kFrameWidth),
                     light);
    painter.fillRect(QRect(all.right() - kFrameWidth + 1, all.top(), kFrameWidth, all.height()),
                     light);
}

// Computed in 64 bits, since both the span and the product can exceed an int. The division rounds
// down: value 50 in 0 to 200 over 100 pixels gives 25. An empty range gives 0, which also avoids
// dividing by zero.
int PlainProgressBar::FilledWidth(int insideWidth) const {
    const qint64 span = static_cast<qint64>(maximum_) - minimum_;
    const qint64 done = static_cast<qint64>(value_) - minimum_;
    if (span <= 0 || done <= 0 || insideWidth <= 0) {
        return 0;
    }
    return static_cast<int>(std::min<qint64>(insideWidth, insideWidth * done / span));
}
