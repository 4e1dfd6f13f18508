#pragma once

#include <string>

class QSize;
class QString;

// The tests run on Qt's offscreen platform. A test of what a window does on a Wayland desktop runs
// again, whole, in a child process of its own test program on Qt's Wayland platform, under a
// compositor started for it: weston on its headless back end, with its desktop shell and, unless
// a test asks for its panel, no panel, so that a maximised window fills the output.
namespace wayland_rerun {

// The desktop shell's panel, along the top of the output: a maximised window gets the output
// without it.
enum class Panel { kNone, kTop };

// How the run on Wayland went.
struct Outcome {
    // False where no compositor could be started (weston or Qt's Wayland plugin missing): the
    // test cannot be run there, and the account says why.
    bool ran = false;
    // What went wrong: the child's output; empty when the test passed there.
    std::string account;
};

// Runs the test now running again on Wayland, `starts` times one after the other, each in a
// fresh child process (a fresh start of the program), under one compositor with an output of
// that size, once its desktop shell has drawn its desktop. Stops at the first start that fails.
Outcome RunCurrentTestOnWayland(const QSize& output, int starts, Panel panel = Panel::kNone);

// The leak checker's options of the child on Wayland: the suppressions of lsan-wayland.supp.
QString LeakCheckOptions();

// Keeps Mesa's graphics drivers that are loaded now (its DRI drivers, *_dri.so, and the
// libgallium library that holds them in later versions) in the process until it ends. Mesa
// unloads its driver when Qt ends its EGL display, before the leak check at exit; what the driver
// left allocated then stands in that check with frames of no module, which no suppression can
// name. Kept, the frames name the driver, and lsan-wayland.supp suppresses its leaks alone.
void KeepGraphicsDriversLoaded();

}  // namespace wayland_rerun
