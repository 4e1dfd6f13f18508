#pragma once

#include <Qt>

#include <memory>
#include <string>

class QPoint;
class QRect;
class QSize;
class QString;
class QWidget;

// The offscreen platform the tests run on has no primary selection, the text that the X11
// middle button pastes, so a line edit there never pastes on a middle click. A test of that
// runs again, whole, in a child process of its own test program on the X11 platform, over a
// virtual X server (Xvfb) started for it.
// Nor does the offscreen platform draw a frame around a window: a test of where a window's title
// bar and borders come out runs again the same way, with a window manager on the virtual X
// server: openbox, or one that tells the window's state and rectangle in another order, or one
// that keeps no maximised state, or none.
namespace x11_rerun {

enum class WindowManager {
    kOpenbox,  // tells a restored window its state first, then its rectangle
    kFluxbox,  // tells the rectangle first when it restores a window of its own accord
    kIcewm,    // tells the state alone
    kXfwm4,    // tells the new rectangle before the state, both ways
    kTwm,      // keeps no maximised state: nobody maximises a window under it
    kI3,       // tiles the windows, and keeps no maximised state either
    kNone,     // no window manager at all: the bare X server
};

// The variable naming the platform the test main starts on; offscreen when it is not set.
inline constexpr char kPlatformVariable[] = "ZTR5K_TEST_PLATFORM";

// Whether this process's platform has a primary selection.
bool HasPrimarySelection();

// Runs the test now running again on X11; answers "" when it passed there, else what went wrong
// (the child's output).
std::string RunCurrentTestOnX11();

// The same under a desktop's platform theme (Qt's name for it, "gtk3"), which hands Qt's standard
// dialogs to the desktop's own where a program lets it.
std::string RunCurrentTestOnX11UnderTheme(const QString& theme);
// Whether this process runs on X11 under such a theme.
bool HasDesktopTheme();

// Whether this process is the test run again under one of the choices above (none included).
bool HasWindowManager();

// Runs the test now running again on X11 under a window manager, on a screen of that size;
// answers "" when it passed there, else what went wrong.
std::string RunCurrentTestUnderWindowManager(int screenWidth, int screenHeight,
                                             WindowManager manager = WindowManager::kOpenbox);

// Asks the window manager to restore the maximised window, as its own Maximize toggle does
// (the message a pager or the window's menu sends), rather than the window asking for it.
void RestoreThroughWindowManager(const QWidget& window);

// Asks the window manager to maximise the window, as a pager or the window's menu does.
void MaximiseThroughWindowManager(const QWidget& window);

// Asks the window manager to show the window full screen, as its own key or window menu does: the
// program has no full-screen command of its own.
void FullScreenThroughWindowManager(const QWidget& window, bool on = true);

// Asks the window manager to maximise the window one way only (vertically: the available area's
// height, keeping its width), as the middle or right button on the Maximize button of some does.
// A window so maximised one way and then the other is maximised.
void MaximiseOneWayThroughWindowManager(const QWidget& window, Qt::Orientation way);

// Presses keys (xdotool's names, "alt+F10") for the window manager's own key bindings, which
// act on the active window.
void PressKeys(const char* keys);

// Asks the window manager to move the window so that its client area starts at the point, as a
// drag of its title bar does: unlike a move the window asks for, the window manager keeps no part
// of it on the screen.
void MoveThroughWindowManager(const QWidget& window, const QPoint& clientTopLeft);

// Asks the window manager to give the window's client area that rectangle, as a drag of its edges
// or `wmctrl -e` does.
void MoveResizeThroughWindowManager(const QWidget& window, const QRect& client);

// The same with the frame's top left corner given, as `wmctrl -e` does with north-west gravity:
// the window manager puts the frame there, around a client area of that size.
void MoveResizeFrameThroughWindowManager(const QWidget& window, const QPoint& frameTopLeft,
                                         const QSize& client);

// Asks the window manager to draw the window without its title bar and borders, or with them
// again, as a program that draws its own frame asks it (the Motif hints, which the window managers
// here read): the window manager draws the new frame around the client and leaves the client where
// it is.
void SetDecorated(const QWidget& window, bool decorated);

}  // namespace x11_rerun

namespace x11_rerun {

// Asks the window manager to close the window, as its title bar's close button and `wmctrl -c`
// do: the window manager then sends the window WM_DELETE_WINDOW. Returns once that request has
// reached this program and been handled; false when it never came.
bool CloseThroughWindowManager(const QWidget& window);

}  // namespace x11_rerun

namespace x11_rerun {

class RunningWindowManager;

// Whether a window manager started takes the screen over from the running one, as `--replace`
// has openbox, xfwm4 and icewm do.
enum class Replaces { kNone, kTheRunningOne };

// A window manager that the test itself starts on this process's display (a test run again under
// WindowManager::kNone), as at a session's start, where the program shows its window before the
// window manager runs, or in place of one that ended. Made once it has taken the screen, or has
// given up; it runs until it is ended or killed, or the object goes.
class StartedWindowManager {
public:
    explicit StartedWindowManager(WindowManager manager, Replaces replaces = Replaces::kNone);
    ~StartedWindowManager();
    StartedWindowManager(const StartedWindowManager&) = delete;
    StartedWindowManager& operator=(const StartedWindowManager&) = delete;

    // Whether it took the screen. One that ended at once is started again, a few times.
    bool Ready() const;
    // How its starts went and what it said, for a test's message when it did not take the screen.
    std::string Account() const;
    // Ends it as a session's end does: it hands the windows back as it pleases, and may take its
    // names off the root window.
    void End();
    // Kills it: its check window goes with it, its names stay behind on the root window.
    void Kill();

private:
    std::unique_ptr<RunningWindowManager> running_;
};

// Whether the root window names a window manager and the hints it supports, whether that one
// still runs or not.
bool RootNamesAWindowManager();

// Waits until the X server has taken in the end of the window manager that ended or was killed:
// nobody redirects what is asked of the root window's children any more, so what a client asks
// of the window is done, not handed to a window manager that is gone. Says whether it came.
bool ScreenIsFree();

// Puts that many other hints before those the running window manager lists as supported, as
// window managers that support many (mutter, KWin) list the maximised states late.
void ListManyHintsFirst(int count);

// The window's rectangle (its client area) as the X server has it now: a tiling window manager
// refuses what the program asks, and Qt may keep the rectangle asked for.
QRect RectangleOnTheServer(const QWidget& window);

}  // namespace x11_rerun
