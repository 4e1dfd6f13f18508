#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

#include <utility>

class QPainter;
class QRect;

// The grids' cell texts, laid out once for each text and font the program paints. Laying a text
// out costs many times more than drawing it, and the grids paint the same texts over and over:
// channel and row titles, OFF and the other list entries, the same frequencies on every screen
// that opens.
class CGridTextCache {
public:
    static CGridTextCache& Instance();

    // Draws the text on one line in the rectangle, with the painter's font and pen, where
    // QPainter::drawText(rect, alignment | Qt::TextSingleLine, text) puts it, clipped to the
    // rectangle as drawText clips it.
    void Draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const QString& text);

    void Clear() { texts_.clear(); }

private:
    CGridTextCache() = default;

    const QStaticText& LaidOut(const QString& text, const QFont& font);

    QHash<std::pair<QString, QFont>, QStaticText> texts_;
};
