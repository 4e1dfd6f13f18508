#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdlib>

#include "ui/GridTextCache.h"

namespace {

constexpr QSize kImage(160, 40);
// A cell inside the image, so that ink outside the cell can show.
const QRect kCell(20, 9, 120, 22);

QFont CellFont(double points = 9) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

// Where the ink of a text lies when drawn in the cell: by drawText, or through the cache.
QRect InkOf(Qt::Alignment alignment, const QString& text, bool cached,
            const QFont& font = CellFont()) {
    QImage image(kImage, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        if (cached) {
            CGridTextCache::Instance().Draw(painter, kCell, alignment, text);
        } else {
            painter.drawText(kCell, static_cast<int>(alignment) | Qt::TextSingleLine, text);
        }
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

void ExpectSameInk(Qt::Alignment alignment, const QString& text, const QFont& font = CellFont()) {
    const QRect expected = InkOf(alignment, text, false, font);
    ASSERT_FALSE(expected.isEmpty()) << text.toStdString();
    const QRect ink = InkOf(alignment, text, true, font);
    EXPECT_LE(std::abs(ink.left() - expected.left()), 1) << text.toStdString();
    EXPECT_LE(std::abs(ink.right() - expected.right()), 1) << text.toStdString();
    EXPECT_EQ(ink.top(), expected.top()) << text.toStdString();
    EXPECT_EQ(ink.bottom(), expected.bottom()) << text.toStdString();
}

// A cell's text stands where a single-line drawText puts it, to the pixel, however it is aligned,
// the first time and when it comes from the cache; line breaks show as spaces; a text too long
// for the cell stops at the cell's edges.
TEST(GridTextCache, TextsStandWhereDrawTextPutsThem) {
    struct Case {
        Qt::Alignment alignment;
        QString text;
    };
    const QString overLong = QStringLiteral("A name far too long for its cell, and more");
    const Case cases[] = {
        {Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CH - 12")},
        {Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("351.21875")},
        {Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("OFF")},
        {Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Top")},
        {Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Bottom")},
        {Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("two\nlines")},
        {Qt::AlignLeft | Qt::AlignVCenter, overLong},
        {Qt::AlignRight | Qt::AlignVCenter, overLong},
        {Qt::AlignHCenter | Qt::AlignVCenter, overLong},
    };
    for (const Case& c : cases) {
        for (int drawing = 0; drawing < 2; ++drawing) {
            ExpectSameInk(c.alignment, c.text);
            EXPECT_TRUE(kCell.contains(InkOf(c.alignment, c.text, true))) << c.text.toStdString();
        }
    }
}

// The same text in another font is laid out in that font, not taken from the first one's layout.
TEST(GridTextCache, AnotherFontLaysTheTextOutAgain) {
    const QString text = QStringLiteral("High");
    const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The grids' own sizes, and a larger one.
    for (const double points : {8.25, 8.75, 9.0, 10.5, 12.0, 14.0}) {
        ExpectSameInk(alignment, text, CellFont(points));
    }
    QFont bold = CellFont(9);
    bold.setBold(true);
    ExpectSameInk(alignment, text, bold);
    EXPECT_GT(InkOf(alignment, text, true, CellFont(12)).width(),
              InkOf(alignment, text, true, CellFont(9)).width());
}

// Past the most texts it keeps, the cache starts afresh: texts drawn before and after stand
// where they belong.
TEST(GridTextCache, TextsStandRightAfterTheCacheStartsAfresh) {
    const Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    ExpectSameInk(alignment, QStringLiteral("kept before"));
    QImage scratch(kImage, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(CellFont());
    constexpr int kMoreThanKept = 5000;
    for (int number = 0; number < kMoreThanKept; ++number) {
        CGridTextCache::Instance().Draw(painter, kCell, alignment, QString::number(number));
    }
    painter.end();
    ExpectSameInk(alignment, QStringLiteral("kept before"));
    ExpectSameInk(alignment, QString::number(kMoreThanKept - 1));
    ExpectSameInk(alignment, QString::number(0));
}

}  // namespace
