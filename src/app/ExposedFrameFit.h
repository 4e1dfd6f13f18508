#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <optional>

class CX11WindowWatch;
class QEvent;
class QWidget;

// Fits a window's normal rectangle, with the frame the window system draws around it, onto its
// screen whenever the window becomes normal: when it is first exposed as a normal window, and when
// it is restored from maximised or minimised. Some window systems (X11 window managers among
// them) say how large a frame they draw only once they have taken the window in, after it is
// shown; and a window manager restores a maximised window to the rectangle the window asked for
// before, whose title bar may lie above the screen. Once the restored window is inside, a window
// the user moves or resizes stays where the user puts it.
// It also keeps the user's normal rectangle, which the window system's own record loses when a
// window manager gives the maximised rectangle before it says the window is maximised. On X11 a
// rectangle the window system tells is the user's only once the window has kept it a moment while
// the running window manager says on the X server that the window is not maximised: a window
// manager gives rectangles of its own on its way to maximising the window, while it takes the
// window over from another, and as it starts. A window manager that never had the window normal
// (one that replaced another while the window was maximised, or started after it was shown)
// restores it to the user's normal rectangle.
// A window that Qt takes for maximised while no running window manager keeps a maximised state (no
// window manager, one that knows none, or one that has ended) counts as normal, with the rectangle
// it has; its request to be maximised stays on the window for a window manager that starts later.
class CExposedFrameFit : public QObject {
    Q_OBJECT

public:
    // Watches the window from now on; call it before the window is first shown.
    static void Watch(QWidget& window);
    // The rectangle the watched window has, or comes back to, as a normal window; Qt's own
    // record for a window that is not watched.
    static QRect UsersNormalGeometry(const QWidget& window);
    // Whether the watched window counts as maximised now: Qt takes it for maximised, and a running
    // window manager keeps that state. Qt's own record for a window that is not watched.
    static bool CountsAsMaximised(const QWidget& window);
    // Whether the watch is still taking in what the window system told of the watched window (a
    // restore it checks, or news it waits to settle), after which it may place the window itself.
    static bool IsSettling(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CExposedFrameFit(QWidget& window);
    static const CExposedFrameFit* Of(const QWidget& window);

    void OnExposed(QObject& handle);
    void OnStateChanged(Qt::WindowStates oldState);
    void NoteFullScreen(Qt::WindowStates oldState);
    // The window's state as Qt has it, less a maximised state that nobody keeps.
    Qt::WindowStates CountedState() const;
    bool IsLarge() const;
    bool IsNormal() const;
    // A rectangle the window system told, or one the program asked for.
    void OnGeometryChanged(const QRect& before, bool toldByTheSystem);
    void OnFrameChanged();
    bool SpansTheAvailableArea() const;
    bool InThinnerFrame() const;
    bool InThickerFrame() const;
    bool IsPassingRectangle() const;
    bool MayBeOnTheWayToMaximised() const;
    bool AtTheMaximisedSize() const;
    bool FrameInside() const;
    void RememberLargeWindow();
    void NoteNormalWindow(bool toldByTheSystem);
    void KeepNormalWindow();
    void AwaitSettling();
    void OnSettled();
    bool IsWindowManagersRestore(const QRect& before) const;
    void BeginRestore();
    void CheckRestore();
    void EndRestore();
    QRect RestoredTarget();
    bool RestoredByAnotherWindowManager() const;
    bool ClientWhereItsFrameWas() const;
    void FitTo(const QRect& rect);
    void FitIfNormal();

    QWidget& window_;
    // The rectangle of the maximised (or full-screen) window, and the user's normal one.
    QRect largeGeometry_;
    QRect normalGeometry_;
    // The frame the window system drew around the user's normal rectangle.
    QMargins normalFrame_;
    // A normal rectangle as wide or as tall as the available area, or given in a thinner frame, or
    // any the X server told: the user's, or one a window manager gives on its way to maximising
    // the window before it says so, or while it takes the window over. It becomes the user's once
    // the running window manager says, after a moment, that the window is not maximised, or when
    // the user minimises the window; it is dropped when the window is maximised first.
    std::optional<QRect> passingGeometry_;
    // Where the window manager puts the window when it restores it: the normal rectangle the
    // window had when it was maximised.
    QRect restoresTo_;
    // The X11 window manager that ran when the user's normal rectangle was last kept: another one
    // restoring the window never had that rectangle.
    std::uint32_t managerOfNormal_ = 0;
    // Made full screen from maximised: it goes back to maximised.
    bool maximisedUnderFullScreen_ = false;

    // A window manager tells a restore as it pleases: the state first and the restored rectangle
    // after it, the rectangle first, in steps, the state alone, or part of it long after the rest
    // on a busy machine. The restore is checked once the window system has gone quiet, and fitted
    // where the window is not inside at its size. News that comes later and can only be the window
    // manager's (a new size, the restored rectangle, or a new frame, that leaves the window
    // outside) is a restore again, however late it comes; a window the user moves is left alone.
    bool restoring_ = false;
    // Said normal after maximised, with the restored rectangle not told yet: a rectangle as large
    // as the available area may still be the one the window manager restores the window to.
    bool restoredRectangleDue_ = false;
    bool ownFit_ = false;
    QTimer quiet_;
    // Runs out once the window system has told nothing of the window for a moment.
    QTimer settled_;
    // What the X11 window manager says of the window on the X server; none elsewhere.
    QPointer<const CX11WindowWatch> x11_;
};
