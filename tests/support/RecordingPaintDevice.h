#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

// A page that remembers what was painted on it instead of showing it: every text with its
// position and font, and every line. Positions are given back in report units (0.01 inch, y
// negative downwards from the top of the page), so tests compare them with the layout directly.
class RecordingPaintDevice final : public QPaintDevice {
public:
    static constexpr int kDpi = 600;

    struct DrawnText {
        QString text;
        double x = 0;         // left edge, report units
        double baseline = 0;  // report units, negative downwards
        QFont font;
        // The font's pixel size in report units.
        double FontUnits() const;
    };
    struct DrawnLine {
        QPointF from;  // report units
        QPointF to;
    };

    // A page of the size in report units.
    RecordingPaintDevice(int widthUnits, int heightUnits);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    const std::vector<DrawnText>& Texts() const { return texts_; }
    const std::vector<DrawnLine>& Lines() const { return lines_; }
    // The first text that equals the text; null when none was drawn.
    const DrawnText* Find(const QString& text) const;
    // The first text that contains the part; null when none was drawn.
    const DrawnText* FindContaining(const QString& part) const;
    void Clear();

    static double ToUnits(double devicePixels) { return devicePixels * 100.0 / kDpi; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;

    int widthUnits_;
    int heightUnits_;
    std::unique_ptr<Engine> engine_;
    std::vector<DrawnText> texts_;
    std::vector<DrawnLine> lines_;
};
