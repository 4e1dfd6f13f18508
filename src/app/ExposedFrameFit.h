#pragma once

#include <QObject>
#include <QSize>

class QEvent;
class QWidget;

// Fits a window's normal rectangle, with the frame the window system draws around it, onto its
// screen whenever the window becomes normal: when it is first exposed as a normal window, and when
// it is restored from maximised or minimised. Some window systems (X11 window managers among
// them) say how large a frame they draw only once they have taken the window in, after it is
// shown; and a window manager restores a maximised window to the rectangle the window asked for
// before, whose title bar may lie above the screen. Once the window manager has settled the
// normal window, a window the user moves or resizes stays where the user puts it.
class CExposedFrameFit : public QObject {
    Q_OBJECT

public:
    // Watches the window from now on; call it before the window is first shown.
    static void Watch(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CExposedFrameFit(QWidget& window);

    void OnExposed(QObject& handle);
    void OnStateChanged(Qt::WindowStates oldState);
    void OnGeometryChanged();
    bool StillCoversTheScreen() const;
    void FitWhileSettling(int nextCheckMs);
    void FitIfNormal();

    // A window manager may tell the state first and the restored rectangle after it: the
    // restore is then fitted once the window has left the size it had while maximised, and
    // checked again while the window manager settles the frame.
    enum class Restore { kNone, kAwaitsRestoredGeometry, kSettles };

    QWidget& window_;
    Restore restore_ = Restore::kNone;
    QSize maximizedSize_;
};
