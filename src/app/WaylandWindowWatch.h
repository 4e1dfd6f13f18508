#pragma once

#include <QObject>
#include <QRect>

class QEvent;
class QWidget;

// The main window on a Wayland desktop. There the compositor places every window and gives a
// maximised one its size: a client can neither place itself nor learn where it lies. The window is
// shown maximised or at its normal size, and the rest is the compositor's. Two things are watched:
// - The window draws nothing until the compositor has first said how large it is. Qt draws a
//   newly shown window at once, at the size it was given, and sends that picture as the window's
//   first one right after it takes the compositor's maximised size: a compositor may then keep
//   the maximised window at the picture's size (GNOME Shell and KWin do).
// - The rectangle the window had as a normal window: Qt's own record loses it when the compositor
//   maximises the window.
class CWaylandWindowWatch : public QObject {
    Q_OBJECT

public:
    // Whether the program runs natively on Wayland.
    static bool OnWayland();
    // Watches the window from now on; call it before the window is first shown.
    static void Watch(QWidget& window);
    // Gives the window the size of its normal rectangle (a valid one), no larger than the screen,
    // and shows it maximised or normal.
    static void Show(QWidget& window, const QRect& normal, bool maximised);
    // The rectangle the watched window last had as a normal window; an invalid one for a window
    // not watched, or not yet sized as a normal one.
    static QRect KeptNormalGeometry(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CWaylandWindowWatch(QWidget& window);
    static CWaylandWindowWatch* Of(const QWidget& window);

    void OnExposed(QObject& handle);
    void NoteNormalWindow();

    QWidget& window_;
    QRect normal_;
};
