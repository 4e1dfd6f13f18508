#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

class QWindow;

// What the X11 window manager tells about a top-level window that Qt does not pass on:
// - that it changed the frame it draws around the window (its title bar and borders grow when a
//   maximised window is restored): Qt learns the new frame only when asked, with no event;
// - that it took the window's state away by deleting the state property, as fluxbox's own
//   Maximize toggle does when it restores a window: Qt ignores a deleted property, so it would
//   go on taking the window for maximised and miss the next maximising. The watch puts an empty
//   state in the property's place, which tells Qt the window is normal.
// Elsewhere than on X11 the watch is not made.
class CX11WindowWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Watches the window, made in the window system, for as long as it lives; none off X11.
    static CX11WindowWatch* Watch(QWindow& window);
    ~CX11WindowWatch() override;
    CX11WindowWatch(const CX11WindowWatch&) = delete;
    CX11WindowWatch& operator=(const CX11WindowWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Whether a running window manager that keeps maximised states says now, in the window's state
    // property on the X server, that the window is maximised (in either direction) or full screen.
    // Asked of the server itself: what Qt has heard of the state may lag behind on a busy machine.
    // The state that a window manager which has ended left on the window is nobody's word.
    bool SaysLarge() const;
    // Whether a window manager runs that keeps a window's maximised state: one that runs (see
    // RunningWindowManager), and lists both maximised states among those it supports, or owns
    // the window manager selection where the root window lists nothing. Under any other (twm, i3)
    // or none, nobody maximises the window, whatever the window asks.
    bool KeepsMaximisedState() const;
    // The window that tells the running window manager from any other: the owner of the screen's
    // window manager selection (WM_S0 for the first screen), which ICCCM has a manager take and
    // hand over when it is replaced, or else the window it names itself by on the root window
    // (fluxbox takes no selection). None while no window manager that says so runs (twm says
    // neither). Asked of the X server each time: a window manager may start, end or be replaced
    // at any moment, and mutter, replaced, leaves the root window naming none while it runs.
    std::uint32_t RunningWindowManager() const;

signals:
    void FrameExtentsChanged();

private:
    CX11WindowWatch(QWindow& window, void* connection);

    void OnPropertyChanged(std::uint32_t atom, bool deleted);
    void TellStateNormal();
    std::uint32_t RootWindow() const;
    std::uint32_t ManagerOf(std::uint32_t root) const;
    std::uint32_t SelectionOwner(std::uint32_t root) const;
    std::uint32_t NamedWindowManager(std::uint32_t root) const;

    QWindow& window_;
    void* connection_;
    std::uint32_t stateAtom_ = 0;
    std::uint32_t frameExtentsAtom_ = 0;
    // What the window manager says of itself on the root window.
    std::uint32_t supportedAtom_ = 0;
    std::uint32_t supportingCheckAtom_ = 0;
    // The states that make a window larger than its normal rectangle.
    std::uint32_t maximisedVertAtom_ = 0;
    std::uint32_t maximisedHorzAtom_ = 0;
    std::uint32_t fullScreenAtom_ = 0;
};
