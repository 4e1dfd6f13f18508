#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

class QEvent;
class QWidget;

// The main window on a Wayland desktop. There the compositor places every window and gives a
// maximised one its size: a client can neither place itself nor learn where it lies. The window is
// shown maximised or at its normal size, and the rest is the compositor's. Watched are:
// - The window draws nothing until the compositor has first said how large it is. Qt draws a
//   newly shown window at once, at the size it was given, and sends that picture as the window's
//   first one right after it takes the compositor's maximised size: a compositor may then keep
//   the maximised window at the picture's size (GNOME Shell and KWin do).
// - The rectangle the window had as a normal window: Qt's own record loses it when the compositor
//   maximises the window.
// - The room the compositor gives a window: the size, with its frame, it gives the maximised
//   window (the screen without the desktop's panels). A window restored from maximised comes back
//   with its frame inside that room. Qt binds the compositor's shell at a version too old to be
//   told the room any other way.
// A normal window with its frame (the title bar and borders Qt draws itself where the compositor
// draws none) is no larger than the screen, and no larger than the room once it is known.
class CWaylandWindowWatch : public QObject {
    Q_OBJECT

public:
    // Whether the program runs natively on Wayland.
    static bool OnWayland();
    // Watches the window from now on; call it before the window is first shown.
    static void Watch(QWidget& window);
    // Gives the window its normal rectangle (a valid one) and shows it maximised, or normal with
    // its size cut so that the window with its frame fits the screen.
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
    void OnStateChanged(Qt::WindowStates oldState);
    void OnResized(bool toldByTheCompositor);
    void FitRestoredWindow();
    void NoteNormalWindow();

    QWidget& window_;
    QRect normal_;
    // Invalid until the compositor has maximised the window.
    QSize room_;
    // Made normal from maximised, its restored size not told yet.
    bool restoring_ = false;
};
