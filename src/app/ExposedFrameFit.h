#pragma once

#include <QObject>

class QEvent;
class QWidget;

// Fits a shown window onto its screen once more when it is first exposed. Some window systems
// (X11 window managers among them) say how large a frame they draw around a window only once
// they have taken the window in, after it is shown: a window fitted before that, with its title
// bar and borders unknown, can then still reach past the screen by the frame. Watches only that
// first exposure, so a window the user moves later stays where the user puts it.
class CExposedFrameFit : public QObject {
    Q_OBJECT

public:
    // Watches the window, which must already exist in the window system (winId()).
    static void Watch(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CExposedFrameFit(QWidget& window);

    QWidget& window_;
};
