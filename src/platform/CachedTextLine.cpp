/*
 * Paints a line from stored images of its pieces. SetText records the text and asks for a repaint;
 * paintEvent cuts it with PiecesOf and gets each image from ImageOf, which calls DrawPiece for a
 * piece not stored yet. SizeFor cuts the text the same way, so the size asked for matches what is
 * painted. The images have font and colour drawn in, so changeEvent empties the store when either
 * may change.
 */
#include "platform/CachedTextLine.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Room either side of a piece for glyphs that reach past their advance (italics, bearings): the
// line's height over this.
constexpr int kLineHeightOverOverhang = 4;
// Pieces kept at most; a text with many different runs starts the store over.
constexpr std::size_t kMostPieces = 64;

}  // namespace

CachedTextLine::CachedTextLine(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The line fills its own background, so a new text repaints the line alone and not the window
    // under it as well.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CachedTextLine::SetText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    updateGeometry();
    update();
}

QSize CachedTextLine::SizeFor(const QString& text) const {
    // Measured piece by piece, as it is painted.
    const QFontMetrics metrics = fontMetrics();
    int pen = 0;
    int reach = 0;
    for (const QString& piece : PiecesOf(text)) {
        // right() is the last pixel inside, hence the 1: at pen 30, a right() of 11 reaches 42,
        // past an advance of 10 ending at 40.
        reach = std::max(reach, pen + metrics.boundingRect(piece).right() + 1);
        pen += metrics.horizontalAdvance(piece);
    }
    return {std::max(pen, reach), metrics.height()};
}

void CachedTextLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Qt does not clear an opaque widget first; without this fill the old digits would stay under
    // the new ones.
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    const int lineHeight = fontMetrics().height();
    const int top = (height() - lineHeight) / 2;
    int pen = contentsRect().left();
    for (const QString& piece : PiecesOf(text_)) {
        const PieceImage& drawn = ImageOf(piece);
        // Stepping back by the margin puts the piece's own pen on the line's pen; neighbouring
        // margins overlap, so they must be transparent.
        painter.drawImage(QPoint(pen - drawn.penStart, top), drawn.image);
        pen += drawn.advance;
    }
}

void CachedTextLine::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::ActivationChange:
        case QEvent::StyleChange:
            images_.clear();
            updateGeometry();
            update();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

std::vector<QString> CachedTextLine::PiecesOf(const QString& text) {
    std::vector<QString> pieces;
    qsizetype runStart = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (!text.at(index).isDigit()) {
            continue;
        }
        // False between adjacent digits, so no piece is empty: "Ch 12/5" gives "Ch ", "1", "2",
        // "/", "5".
        if (index > runStart) {
            pieces.push_back(text.mid(runStart, index - runStart));
        }
        pieces.push_back(text.mid(index, 1));
        runStart = index + 1;
    }
    if (runStart < text.size()) {
        pieces.push_back(text.mid(runStart));
    }
    return pieces;
}

const CachedTextLine::PieceImage& CachedTextLine::ImageOf(const QString& piece) {
    if (const auto found = images_.find(piece); found != images_.end()) {
        return found->second;
    }
    // Clearing ends every reference returned earlier, so a caller finishes with one image before
    // asking for the next.
    if (images_.size() >= kMostPieces) {
        images_.clear();
    }
    return images_.emplace(piece, DrawPiece(piece)).first->second;
}

CachedTextLine::PieceImage CachedTextLine::DrawPiece(const QString& piece) const {
    const QFontMetrics metrics = fontMetrics();
    PieceImage drawn;
    drawn.advance = metrics.horizontalAdvance(piece);
    drawn.penStart = metrics.height() / kLineHeightOverOverhang;
    const qreal ratio = devicePixelRatioF();
    const QSize size(drawn.advance + 2 * drawn.penStart, metrics.height());
    // A logical 40 by 20 at ratio 1.5 takes 60 by 30 pixels; with the ratio set before painting,
    // drawing stays in logical units.
    drawn.image = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    drawn.image.setDevicePixelRatio(ratio);
    drawn.image.fill(Qt::transparent);
    QPainter painter(&drawn.image);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPoint(drawn.penStart, metrics.ascent()), piece);
    return drawn;
}
