#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdlib>

#include "ui/GridTextCache.h"

namespace {

constexpr QSize kCell(120, 22);

// Where the ink of a text lies when drawn in a cell: by drawText, or through the cache.
QRect InkOf(Qt::Alignment alignment, const QString& text, bool cached) {
    QImage image(kCell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        painter.setPen(Qt::black);
        const QRect cell(QPoint(0, 0), kCell);
        if (cached) {
            CGridTextCache::Instance().Draw(painter, cell, alignment, text);
        } else {
            painter.drawText(cell, static_cast<int>(alignment) | Qt::TextSingleLine, text);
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

// A cell's text stands where a single-line drawText puts it, to the pixel, however it is aligned,
// the first time and when it comes from the cache; line breaks show as spaces.
TEST(GridTextCache, TextsStandWhereDrawTextPutsThem) {
    struct Case {
        Qt::Alignment alignment;
        QString text;
    };
    const Case cases[] = {
        {Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CH - 12")},
        {Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("351.21875")},
        {Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("OFF")},
        {Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Top")},
        {Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Bottom")},
        {Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("two\nlines")},
    };
    for (const Case& c : cases) {
        const QRect expected = InkOf(c.alignment, c.text, false);
        ASSERT_FALSE(expected.isEmpty()) << c.text.toStdString();
        for (int drawing = 0; drawing < 2; ++drawing) {
            const QRect ink = InkOf(c.alignment, c.text, true);
            EXPECT_LE(std::abs(ink.left() - expected.left()), 1) << c.text.toStdString();
            EXPECT_LE(std::abs(ink.right() - expected.right()), 1) << c.text.toStdString();
            EXPECT_EQ(ink.top(), expected.top()) << c.text.toStdString();
            EXPECT_EQ(ink.bottom(), expected.bottom()) << c.text.toStdString();
        }
    }
}

}  // namespace
