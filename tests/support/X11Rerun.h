#pragma once

#include <string>

// The offscreen platform the tests run on has no primary selection, the text that the X11
// middle button pastes, so a line edit there never pastes on a middle click. A test of that
// runs again, whole, in a child process of its own test program on the X11 platform, over a
// virtual X server (Xvfb) started for it.
// Nor does the offscreen platform draw a frame around a window: a test of where a window's title
// bar and borders come out runs again the same way, with a window manager (openbox) on the
// virtual X server.
namespace x11_rerun {

// The variable naming the platform the test main starts on; offscreen when it is not set.
inline constexpr char kPlatformVariable[] = "ZTR5K_TEST_PLATFORM";

// Whether this process's platform has a primary selection.
bool HasPrimarySelection();

// Runs the test now running again on X11; answers "" when it passed there, else what went wrong
// (the child's output).
std::string RunCurrentTestOnX11();

// Whether this process runs under a window manager that frames its windows.
bool HasWindowManager();

// Runs the test now running again on X11 under a window manager, on a screen of that size;
// answers "" when it passed there, else what went wrong.
std::string RunCurrentTestUnderWindowManager(int screenWidth, int screenHeight);

}  // namespace x11_rerun
