#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

// A paint device that keeps what a page draws instead of drawing it: every text with the point
// where it was placed and every line, both in the device's coordinates. Report tests paint pages
// on it and read back which texts reached the page, where and in which order.
class TextRecorder : public QPaintDevice {
public:
    struct DrawnText {
        QString text;
        QPointF at;  // the text's base-line start
        double width = 0;
        QString family;
        double pixelHeight = 0;
    };
    struct DrawnLine {
        QPointF from;
        QPointF to;
    };

    // A page of the given size in device pixels at the given resolution (dots per inch).
    TextRecorder(int width, int height, int dpi);
    ~TextRecorder() override;

    QPaintEngine* paintEngine() const override;

    const std::vector<DrawnText>& Texts() const { return texts_; }
    const std::vector<DrawnLine>& Lines() const { return lines_; }
    void Clear();

    // The texts in drawing order, one per line, for a failure message.
    QString Dump() const;
    // The first drawn text equal to this, or null.
    const DrawnText* Find(const QString& text) const;
    // How many drawn texts equal this.
    int Count(const QString& text) const;
    // Every drawn text equal to this, in drawing order.
    std::vector<DrawnText> FindAll(const QString& text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;
    std::unique_ptr<Engine> engine_;
    std::vector<DrawnText> texts_;
    std::vector<DrawnLine> lines_;
    int width_;
    int height_;
    int dpi_;
};
