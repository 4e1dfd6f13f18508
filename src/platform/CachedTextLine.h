#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <map>
#include <vector>

class QEvent;
class QPaintEvent;

// One line of text, left-aligned and centred in its height, for a count that changes many times
// a second. It keeps the image of every piece of text it has drawn, a run of anything but digits
// whole (so its letters keep their shaping and kerning) and each digit on its own, and paints a
// new text by placing those images side by side. Laying out and rasterising the text anew at every
// change, as a label does, costs many times more, and over a long transfer, painting the count
// after every wait for the line, came to several times the protocol's own work.
class CachedTextLine : public QWidget {
    Q_OBJECT

public:
    explicit CachedTextLine(QWidget* parent = nullptr);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }

    // The room the text takes on this line: its advance, or as far as its last glyph reaches
    // past it, by the line's height.
    QSize SizeFor(const QString& text) const;

    QSize sizeHint() const override { return SizeFor(text_); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct PieceImage {
        QImage image;
        // Where the piece's pen starts in the image, and how far the next piece starts from it.
        int penStart = 0;
        int advance = 0;
    };

    // The text cut where a digit starts or ends, digits one by one.
    static std::vector<QString> PiecesOf(const QString& text);
    const PieceImage& ImageOf(const QString& piece);
    PieceImage DrawPiece(const QString& piece) const;

    QString text_;
    std::map<QString, PieceImage> images_;
};
