/*
 * Records what is painted on it instead of drawing it. A QPainter on the device reaches the nested
 * engine, which turns texts and lines into units and appends them to the device's lists, where a
 * test looks them up. The page size is given in hundredths of an inch and reported to Qt through
 * metric.
 */
#include "support/RecordingPaintDevice.h"

#include <QLineF>
#include <QTextItem>

// Holds a reference to the device and writes straight into its lists, so it must not outlive the
// device.
class RecordingPaintDevice::Engine final : public QPaintEngine {
public:
    explicit Engine(RecordingPaintDevice& device)
        : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    // State changes are dropped: pen, clip and transform have no part in what is recorded.
    void updateState(const QPaintEngineState& /*state*/) override {}
    void drawPixmap(const QRectF& /*target*/, const QPixmap& /*pixmap*/,
                    const QRectF& /*source*/) override {}
    Type type() const override { return QPaintEngine::User; }

    // The painter's y grows downwards; the sign is turned so that recorded heights grow upwards,
    // with the page below zero.
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        device_.texts_.push_back({item.text(), ToUnits(point.x()), -ToUnits(point.y()),
                                  item.font()});
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            device_.lines_.push_back({Units(lines[i].p1()), Units(lines[i].p2())});
        }
    }
    // Integer lines take the path of the floating-point overload, so both kinds are converted
    // alike and stay in drawing order.
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

private:
    static QPointF Units(QPointF point) { return {ToUnits(point.x()), -ToUnits(point.y())}; }

    RecordingPaintDevice& device_;
};

// Needs a font sized in pixels; Qt reports -1 as the pixel size of one set in points.
double RecordingPaintDevice::DrawnText::FontUnits() const {
    return ToUnits(font.pixelSize());
}

RecordingPaintDevice::RecordingPaintDevice(int widthUnits, int heightUnits)
    : widthUnits_(widthUnits), heightUnits_(heightUnits), engine_(std::make_unique<Engine>(*this)) {}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const {
    return engine_.get();
}

// Returns the first match in drawing order, or null. The pointer leads into texts_, so it must not
// be used after Clear.
const RecordingPaintDevice::DrawnText* RecordingPaintDevice::Find(const QString& text) const {
    for (const DrawnText& drawn : texts_) {
        if (drawn.text == text) {
            return &drawn;
        }
    }
    return nullptr;
}

const RecordingPaintDevice::DrawnText* RecordingPaintDevice::FindContaining(
    const QString& part) const {
    for (const DrawnText& drawn : texts_) {
        if (drawn.text.contains(part)) {
            return &drawn;
        }
    }
    return nullptr;
}

void RecordingPaintDevice::Clear() {
    texts_.clear();
    lines_.clear();
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const {
    constexpr int kMmPerInchTimes100 = 2540;
    switch (metric) {
        case PdmWidth:
            return widthUnits_ * kDpi / 100;
        case PdmHeight:
            return heightUnits_ * kDpi / 100;
        case PdmWidthMM:
            // A hundredth of an inch is 0.254 mm, and the division cuts off the fraction: 850
            // units give 215 mm.
            return widthUnits_ * kMmPerInchTimes100 / 10000;
        case PdmHeightMM:
            return heightUnits_ * kMmPerInchTimes100 / 10000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this value by the same scale, so the fractional ratio is 1 as well.
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
    }
}
