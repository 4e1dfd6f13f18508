#pragma once

#include <QProgressBar>

class QPaintEvent;
class QPainter;

// A progress bar drawn as a sunken panel with its done part filled: a few rectangles a paint.
// The styled bar draws rounded, antialiased gradients and stripes, which over a long transfer
// cost many times the protocol's own work for no more information.
class PlainProgressBar : public QProgressBar {
public:
    explicit PlainProgressBar(QWidget* parent = nullptr);

    // Moves the bar without painting it at once: it paints with its neighbours in the next pass
    // of the event loop, where the styled bar repaints itself on the spot at every visible step.
    void MoveTo(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawSunkenFrame(QPainter& painter) const;
    // The part of the inside that the value fills, in pixels.
    int FilledWidth(int insideWidth) const;
};
