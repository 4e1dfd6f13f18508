/*
 * Turns report coordinates, font sizes and text into QPainter calls. The constructor takes the
 * scales from the device's dpi, and ToDevice, ToDeviceLength and ToUnits apply them for drawing
 * and measuring. Positions depend on the window origin, lengths don't. The current font is shared
 * state: SelectFont sets it, and TextWidth, TextOut and DrawText use whichever was chosen last.
 */
#include "print/PrintDC.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <cmath>

#include "platform/Cp932.h"
#include "ui/FontTypeface.h"

CPrintDC::CPrintDC(QPainter& painter) : painter_(painter), font_(painter.font()) {
    // Without a device both scales stay 1.0, so a logical unit equals a device unit. At 600 dpi
    // they are 6.
    if (const QPaintDevice* device = painter.device(); device != nullptr) {
        scaleX_ = device->logicalDpiX() / static_cast<double>(kUnitsPerInch);
        scaleY_ = device->logicalDpiY() / static_cast<double>(kUnitsPerInch);
    }
}

QPointF CPrintDC::ToDevice(double x, double y) const {
    // The minus turns the upward y over: with origin (0, 0) and scales of 6, the point (100, -50)
    // lands at (600, 300).
    return {(x - origin_.x()) * scaleX_, -(y - origin_.y()) * scaleY_};
}

double CPrintDC::ToDeviceLength(double units) const {
    return units * scaleY_;
}

double CPrintDC::ToUnits(double deviceLength) const {
    return deviceLength / scaleY_;
}

QFont CPrintDC::MakeFont(const QString& face, int height, int weight, bool italic,
                         bool fixedPitch) const {
    QFont font(face);
    font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    if (fixedPitch) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    // The height is the whole character cell.
    return util::CFontTypeface::WithCellHeight(font, ToDeviceLength(height));
}

QFont CPrintDC::MakePointFont(const QString& face, int tenthsOfPoint) const {
    QFont font(face);
    // 90 tenths are 9 points, or 9 * 96 / 72 = 12 units, which is 72 pixels at 600 dpi. The
    // minimum of 1 below is there because Qt rejects a pixel size of zero.
    const double emUnits = tenthsOfPoint / 10.0 * kScreenDpi / kPointsPerInch;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(ToDeviceLength(emUnits)))));
    return font;
}

QFont CPrintDC::SelectFont(const QFont& font) {
    QFont previous = font_;
    font_ = font;
    painter_.setFont(font_);
    return previous;
}

int CPrintDC::FontHeight(const QFont& font) const {
    return static_cast<int>(std::lround(ToUnits(QFontMetricsF(font).height())));
}

int CPrintDC::TextWidth(const std::string& text) const {
    const double width = QFontMetricsF(font_).horizontalAdvance(Cp932::ToUnicode(text));
    return static_cast<int>(std::lround(width / scaleX_));
}

void CPrintDC::TextOut(int x, int y, const std::string& text) {
    painter_.setFont(font_);
    const QFontMetricsF metrics(font_);
    const QPointF topLeft = ToDevice(x, y);
    // Qt places this text by its baseline, so the ascent moves it down from the wanted top edge.
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), Cp932::ToUnicode(text));
}

int CPrintDC::DrawText(const LogicalRect& rect, const std::string& text, unsigned format) {
    return DrawText(rect, Cp932::ToUnicode(text), format);
}

int CPrintDC::DrawText(const LogicalRect& rect, const QString& text, unsigned format) {
    painter_.setFont(font_);
    const QRectF device(ToDevice(rect.left, rect.top), ToDevice(rect.right, rect.bottom));
    int flags = Qt::AlignTop;
    if ((format & text_format::kRight) != 0) {
        flags |= Qt::AlignRight;
    } else if ((format & text_format::kCenter) != 0) {
        flags |= Qt::AlignHCenter;
    } else {
        flags |= Qt::AlignLeft;
    }
    const QFontMetricsF metrics(font_);
    QString shown = text;
    // Word break wins when both bits are set, and the text is then not shortened.
    if ((format & text_format::kWordBreak) != 0) {
        flags |= Qt::TextWordWrap;
    } else if ((format & text_format::kWordEllipsis) != 0) {
        shown = metrics.elidedText(shown, Qt::ElideRight, device.width());
    }
    QRectF drawn;
    painter_.drawText(device.normalized(), flags, shown, &drawn);
    return static_cast<int>(std::lround(ToUnits(drawn.height())));
}

void CPrintDC::Line(int x1, int y1, int x2, int y2) {
    painter_.save();
    // Width 0 gives a cosmetic pen, one pixel wide at any scale.
    painter_.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    painter_.drawLine(ToDevice(x1, y1), ToDevice(x2, y2));
    painter_.restore();
}
