/*
 * Records painted text and lines so that they can be searched afterwards. QPainter gets the engine
 * from paintEngine(), reports state changes through updateState and then issues its draw calls.
 * The engine maps each text or line through the last transform it was given and appends it to the
 * device's vectors, which the search functions scan in drawing order. Pixmaps, polygons and paths
 * are dropped. Records pile up over several painters until Clear is called.
 */
#include "print/TextRecorder.h"

#include <QLineF>
#include <QPainterPath>
#include <QTextItem>

class TextRecorder::Engine : public QPaintEngine {
public:
    // Claiming all features stops QPainter from emulating transforms itself, so the engine
    // receives untransformed coordinates and has to map them.
    explicit Engine(TextRecorder& device) : QPaintEngine(AllFeatures), device_(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& changed) override {
        if (changed.state() & DirtyTransform) {
            transform_ = changed.transform();
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QFont font = item.font();
        // pixelSize() is -1 for a font sized in points, hence the fallback. With a vertical scale
        // of 2, a 12-pixel font is recorded as 24.
        const double height = transform_.m22() * (font.pixelSize() > 0 ? font.pixelSize()
                                                                         : font.pointSizeF());
        device_.texts_.push_back(
            {item.text(), transform_.map(p), transform_.m11() * item.width(), font.family(), height});
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            device_.lines_.push_back({transform_.map(lines[i].p1()), transform_.map(lines[i].p2())});
        }
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            // Goes through the floating-point overload so that the transform is applied in one
            // place.
            drawLines(&line, 1);
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}

private:
    TextRecorder& device_;
    QTransform transform_;
};

TextRecorder::TextRecorder(int width, int height, int dpi)
    : engine_(std::make_unique<Engine>(*this)), width_(width), height_(height), dpi_(dpi) {}

// Defined here because unique_ptr needs the complete Engine type to delete it, and the header only
// declares it.
TextRecorder::~TextRecorder() = default;

QPaintEngine* TextRecorder::paintEngine() const {
    return engine_.get();
}

void TextRecorder::Clear() {
    texts_.clear();
    lines_.clear();
}

QString TextRecorder::Dump() const {
    QString out;
    for (const DrawnText& drawn : texts_) {
        out += QStringLiteral("(%1, %2) %3\n").arg(drawn.at.x()).arg(drawn.at.y()).arg(drawn.text);
    }
    return out;
}

// The result points into texts_, so further drawing or Clear can leave it dangling.
const TextRecorder::DrawnText* TextRecorder::Find(const QString& text) const {
    for (const DrawnText& drawn : texts_) {
        if (drawn.text == text) {
            return &drawn;
        }
    }
    return nullptr;
}

std::vector<TextRecorder::DrawnText> TextRecorder::FindAll(const QString& text) const {
    std::vector<DrawnText> found;
    for (const DrawnText& drawn : texts_) {
        if (drawn.text == text) {
            found.push_back(drawn);
        }
    }
    return found;
}

int TextRecorder::Count(const QString& text) const {
    int count = 0;
    for (const DrawnText& drawn : texts_) {
        count += drawn.text == text ? 1 : 0;
    }
    return count;
}

int TextRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return width_;
    case PdmHeight:
        return height_;
    case PdmWidthMM:
        // Inches times 25.4 in integer arithmetic, rounded down: 1200 pixels at 100 dpi give
        // 304800 / 1000 = 304 mm. The resolution must not be zero.
        return width_ * 254 / (dpi_ * 10);
    case PdmHeightMM:
        return height_ * 254 / (dpi_ * 10);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}
