#include "platform/PlainProgressBar.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kFrameWidth = 1;

}  // namespace

PlainProgressBar::PlainProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
}

void PlainProgressBar::MoveTo(int value) {
    setUpdatesEnabled(false);
    setValue(value);
    setUpdatesEnabled(true);
}

void PlainProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    DrawSunkenFrame(painter);
    painter.fillRect(inside, palette().brush(QPalette::Base));
    const int filled = FilledWidth(inside.width());
    if (filled > 0) {
        painter.fillRect(QRect(inside.topLeft(), QSize(filled, inside.height())),
                         palette().brush(QPalette::Highlight));
    }
}

void PlainProgressBar::DrawSunkenFrame(QPainter& painter) const {
    // Filled edges rather than stroked lines: a pen goes through the line stroker every paint.
    const QRect all = rect();
    const QBrush& shadow = palette().brush(QPalette::Dark);
    const QBrush& light = palette().brush(QPalette::Light);
    painter.fillRect(QRect(all.left(), all.top(), all.width(), kFrameWidth), shadow);
    painter.fillRect(QRect(all.left(), all.top(), kFrameWidth, all.height()), shadow);
    painter.fillRect(QRect(all.left(), all.bottom() - kFrameWidth + 1, all.width(), kFrameWidth),
                     light);
    painter.fillRect(QRect(all.right() - kFrameWidth + 1, all.top(), kFrameWidth, all.height()),
                     light);
}

int PlainProgressBar::FilledWidth(int insideWidth) const {
    const qint64 span = static_cast<qint64>(maximum()) - minimum();
    const qint64 done = static_cast<qint64>(value()) - minimum();
    if (span <= 0 || done <= 0 || insideWidth <= 0) {
        return 0;
    }
    return static_cast<int>(std::min<qint64>(insideWidth, insideWidth * done / span));
}
