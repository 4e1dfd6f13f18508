#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/CachedTextLine.h"

namespace {

// A line of the text at its own size, as a transfer dialog sizes it.
std::unique_ptr<CachedTextLine> LineOf(const QString& text, const QFont& font = QFont()) {
    auto line = std::make_unique<CachedTextLine>();
    line->setFont(font);
    line->SetText(text);
    line->resize(line->sizeHint());
    return line;
}

QImage Painted(CachedTextLine& line) {
    return line.grab().toImage();
}

// The columns that hold anything but the background.
struct Ink {
    int left = -1;
    int right = -1;
};

Ink InkOf(const QImage& image) {
    const QRgb background = QApplication::palette().color(QPalette::Window).rgb();
    Ink ink;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                ink.left = ink.left < 0 ? x : ink.left;
                ink.right = x;
                break;
            }
        }
    }
    return ink;
}

}  // namespace

// A line that has drawn other counts first paints a text exactly as a new line does: the pieces
// it keeps are put back in the right order and place, whatever their order of first use.
TEST(CachedTextLineTest, KeptPiecesPaintEveryTextAsANewLineDoes) {
    const QStringList texts{"Block 0 / 284", "Block 101 / 284", "Block 110 / 284",
                            "Block 284 / 284", "7", "Read 12 of 34 blocks", ""};
    const auto reused = LineOf(texts.front());
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        reused->SetText(text);
        reused->resize(reused->sizeHint());
        const auto fresh = LineOf(text);
        EXPECT_EQ(Painted(*reused), Painted(*fresh));
    }
}

// Every text is painted whole within the line's size: it starts at the left edge and a wider
// line shows no more of it at the right; two counts never look alike.
TEST(CachedTextLineTest, TextIsPaintedWholeWithinItsSize) {
    const auto line = LineOf("Block 101 / 284");
    const QImage painted = Painted(*line);
    const Ink ink = InkOf(painted);
    ASSERT_GE(ink.left, 0);
    EXPECT_LE(ink.left, line->fontMetrics().height() / 4);
    EXPECT_GT(ink.right, painted.width() * 3 / 4);

    line->resize(line->width() + line->fontMetrics().height(), line->height());
    EXPECT_EQ(InkOf(Painted(*line)).right, ink.right);

    EXPECT_NE(painted, Painted(*LineOf("Block 110 / 284")));
}

// A new font draws the pieces anew, in the new size, and the text is still read back as set.
TEST(CachedTextLineTest, FontChangeDrawsThePiecesAnew) {
    const QString text = "Block 42 / 284";
    const auto line = LineOf(text);
    const QImage before = Painted(*line);

    QFont larger = line->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    line->setFont(larger);
    line->resize(line->sizeHint());

    EXPECT_EQ(line->Text(), text);
    EXPECT_GT(line->height(), before.height());
    EXPECT_EQ(Painted(*line), Painted(*LineOf(text, larger)));
}
