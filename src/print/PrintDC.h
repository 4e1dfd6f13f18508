#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

#include <string>

#include "print/PrintInfo.h"

class QPainter;

// Formatting bits of CPrintDC::DrawText, with the values report code has always used.
namespace text_format {
inline constexpr unsigned kLeft = 0x0;
inline constexpr unsigned kCenter = 0x1;
inline constexpr unsigned kRight = 0x2;
inline constexpr unsigned kWordBreak = 0x10;
inline constexpr unsigned kSingleLine = 0x20;
inline constexpr unsigned kNoPrefix = 0x800;
inline constexpr unsigned kWordEllipsis = 0x40000;
}  // namespace text_format

// The page as the report code sees it: logical units of 0.01 inch with y growing upwards (a line
// further down the page has a smaller y), a movable window origin, and one current font. Every
// operation converts to the painter's device coordinates itself, so the painter is never
// mirrored and text stays upright. Texts are the program's CP932 bytes.
class CPrintDC {
public:
    static constexpr int kUnitsPerInch = 100;
    // Point fonts are sized as on a 96-dpi screen, as reports always were.
    static constexpr int kScreenDpi = 96;
    static constexpr int kPointsPerInch = 72;
    static constexpr int kNormalWeight = 400;

    explicit CPrintDC(QPainter& painter);
    CPrintDC(const CPrintDC&) = delete;
    CPrintDC& operator=(const CPrintDC&) = delete;

    QPainter& Painter() { return painter_; }

    // The logical point that lies at the device's top-left corner.
    void SetWindowOrigin(QPointF origin) { origin_ = origin; }
    QPointF WindowOrigin() const { return origin_; }

    QPointF ToDevice(double x, double y) const;
    double ToDeviceLength(double units) const;
    double ToUnits(double deviceLength) const;

    // A font of this cell height in logical units (0.01 inch), weight and slant.
    QFont MakeFont(const QString& face, int height, int weight = kNormalWeight, bool italic = false,
                   bool fixedPitch = false) const;
    // A font of this size in tenths of a point, sized for the screen rather than the page.
    QFont MakePointFont(const QString& face, int tenthsOfPoint) const;

    // Makes the font current; answers the font that was current before.
    QFont SelectFont(const QFont& font);
    const QFont& CurrentFont() const { return font_; }
    // The character cell height of the current font (or of that font), in logical units.
    int FontHeight() const { return FontHeight(font_); }
    int FontHeight(const QFont& font) const;
    int TextWidth(const std::string& text) const;

    // The text with its top-left corner at (x, y), in the current font.
    void TextOut(int x, int y, const std::string& text);
    // The text inside the rectangle with the text_format bits; answers the drawn height.
    int DrawText(const LogicalRect& rect, const std::string& text, unsigned format);
    int DrawText(const LogicalRect& rect, const QString& text, unsigned format);
    // A solid black hairline.
    void Line(int x1, int y1, int x2, int y2);

private:
    QPainter& painter_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    QPointF origin_;
    QFont font_;
};
