#pragma once

#include <string>

// The offscreen platform the tests run on has no primary selection, the text that the X11
// middle button pastes, so a line edit there never pastes on a middle click. A test of that
// runs again, whole, in a child process of its own test program on the X11 platform, over a
// virtual X server (Xvfb) started for it.
namespace x11_rerun {

// The variable naming the platform the test main starts on; offscreen when it is not set.
inline constexpr char kPlatformVariable[] = "ZTR5K_TEST_PLATFORM";

// Whether this process's platform has a primary selection.
bool HasPrimarySelection();

// Runs the test now running again on X11; answers "" when it passed there, else what went wrong
// (the child's output).
std::string RunCurrentTestOnX11();

}  // namespace x11_rerun
