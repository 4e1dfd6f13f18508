#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

class QEvent;
class QWidget;

// Fits a window's normal rectangle, with the frame the window system draws around it, onto its
// screen whenever the window becomes normal: when it is first exposed as a normal window, and when
// it is restored from maximised or minimised. Some window systems (X11 window managers among
// them) say how large a frame they draw only once they have taken the window in, after it is
// shown; and a window manager restores a maximised window to the rectangle the window asked for
// before, whose title bar may lie above the screen. Once the restored window is inside, a window
// the user moves or resizes stays where the user puts it.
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
    bool CoversTheAvailableArea() const;
    void RememberLargeWindow();
    void RememberNormalWindow();
    bool RestoredUntold() const;
    void BeginRestore();
    void CheckRestore();
    void EndRestore();
    QRect RestoredTarget();
    void FitTo(const QRect& rect);
    void FitIfNormal();

    QWidget& window_;
    // The rectangle of the maximised (or full-screen) window, and the normal one it had last.
    QRect largeGeometry_;
    QRect normalGeometry_;

    // A window manager tells a restore as it pleases: the state first and the restored rectangle
    // after it, the rectangle first, in two steps, or the state alone. The restore is checked
    // once the window manager has gone quiet, whatever it told in whichever order, and fitted
    // once where it is not inside; then the window is the user's.
    bool restoring_ = false;
    bool ownFit_ = false;
    QRect geometryAtRestore_;
    QTimer quiet_;
    QTimer settlingLimit_;
};
