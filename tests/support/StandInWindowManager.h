#pragma once

#include <QRect>

#include <cstdint>
#include <memory>

namespace x11_rerun {

// A window manager of the test's own, for the ways of real ones that none installed here has:
// mutter and GNOME Shell, replacing another, leave the root window naming no window manager while
// they run; a window manager may list one of the two maximised states only and leave the other
// on the window as the window asked it. It runs on a thread of this process, with a connection of
// its own to the display, from the moment it is made until it goes; it takes the screen over from
// the window manager that runs, as `--replace` does, through ICCCM's WM_S0 selection. It draws no
// frame: it maximises a window to the whole screen (or its height alone), and restores one to a
// rectangle of its own, for it never had the window normal.
class StandInWindowManager {
public:
    struct Ways {
        // Names itself on the root window (_NET_SUPPORTING_WM_CHECK); when it does not, it takes
        // away the name its forerunner left, as mutter's forerunner does when it ends.
        bool namesItself = false;
        // Lists both maximised states as supported, and keeps them; else the vertical one alone.
        bool listsBothMaximisedStates = true;
        // Lists on the root window what it supports; when it does not, it takes away the list its
        // forerunner left, as openbox does when it leaves after mutter has taken over.
        bool listsWhatItSupports = true;
        // The client rectangle it restores a maximised window to.
        QRect restoresTo{};
        // Where it puts the windows shown as it takes them in, when it says what it supports, and
        // maximises the windows that ask it, only this long after: as fluxbox started late reports
        // a window moved by its border before it names itself, and a window manager replacing
        // another maximises a window a moment after the other let go of it at a rectangle of the
        // handover's (marco, kwin_x11).
        QRect putsFirstAt{};
        int saysItsWaysAfterMs = 0;
        // Busy from the moment it has taken the screen until the test says it is done starting,
        // as metacity and marco started at the same moment as the program: what the windows ask
        // meanwhile waits, and is then handled in the order it was asked, stale requests and all.
        bool startsBusy = false;
    };

    explicit StandInWindowManager(const Ways& ways);
    ~StandInWindowManager();
    StandInWindowManager(const StandInWindowManager&) = delete;
    StandInWindowManager& operator=(const StandInWindowManager&) = delete;

    // Whether it took the screen: the selection, the root window's requests, and the windows shown.
    bool Ready() const;
    // Whether the window asked to be shown while the window manager was busy starting.
    bool AskedToShow(std::uint32_t window) const;
    // Ends its busy start: it handles what it was asked meanwhile.
    void FinishStarting();

private:
    class Running;
    std::unique_ptr<Running> running_;
};

}  // namespace x11_rerun
