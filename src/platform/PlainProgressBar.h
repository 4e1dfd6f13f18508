#pragma once

#include <QSize>
#include <QWidget>

class QPaintEvent;
class QPainter;

// A progress bar drawn as a sunken panel with its done part filled: a few rectangles a paint.
// Moving it only notes the value and asks for a paint when the filled part grows or shrinks by a
// pixel; it paints with its neighbours in the next pass of the event loop. The styled bar of the
// toolkit draws rounded, antialiased gradients, formats its percentage and asks the style how far
// it has moved at every step, which over a long transfer cost many times the protocol's own work
// for no more information.
class PlainProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit PlainProgressBar(QWidget* parent = nullptr);

    // The values of the empty and the full bar; the value is kept within them.
    void SetRange(int minimum, int maximum);
    void MoveTo(int value);

    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int Value() const { return value_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawSunkenFrame(QPainter& painter) const;
    QRect Inside() const;
    // The part of the inside that the value fills, in pixels.
    int FilledWidth(int insideWidth) const;

    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
};
