#include "ui/GridTextCache.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <cmath>

namespace {

// Texts kept at most; a long session starts afresh when they are all taken.
constexpr qsizetype kMostTexts = 4096;

// On one line every line break and tab is a space, as a single-line drawText shows them.
QString OnOneLine(const QString& text) {
    QString line = text;
    for (QChar& character : line) {
        if (character == u'\n' || character == u'\r' || character == u'\t') {
            character = u' ';
        }
    }
    return line;
}

}  // namespace

CGridTextCache& CGridTextCache::Instance() {
    static CGridTextCache cache;
    // Fonts and their engines go with the application: the texts go before them.
    static const bool cleared = [] {
        qAddPostRoutine([] { Instance().Clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    return cache;
}

const QStaticText& CGridTextCache::LaidOut(const QString& text, const QFont& font) {
    const std::pair key(text, font);
    if (const auto found = texts_.constFind(key); found != texts_.cend()) {
        return *found;
    }
    if (texts_.size() >= kMostTexts) {
        texts_.clear();
    }
    QStaticText laidOut(OnOneLine(text));
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.prepare(QTransform(), font);
    return *texts_.insert(key, laidOut);
}

void CGridTextCache::Draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment,
                          const QString& text) {
    const QStaticText& laidOut = LaidOut(text, painter.font());
    const QSizeF size = laidOut.size();
    qreal left = rect.x();
    qreal top = rect.y();
    if (alignment.testFlag(Qt::AlignRight)) {
        left += rect.width() - size.width();
    } else if (alignment.testFlag(Qt::AlignHCenter)) {
        left += (rect.width() - size.width()) / 2;
    }
    if (alignment.testFlag(Qt::AlignBottom)) {
        top += rect.height() - size.height();
    } else if (alignment.testFlag(Qt::AlignVCenter)) {
        top += std::ceil((rect.height() - size.height()) / 2);
    }
    // A text too long for its rectangle stops at the rectangle's edges, as drawText clips it,
    // instead of running over the cell's margin and border.
    const bool overflows = size.width() > rect.width() || size.height() > rect.height();
    if (overflows) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    painter.drawStaticText(QPointF(left, top), laidOut);
    if (overflows) {
        painter.restore();
    }
}
