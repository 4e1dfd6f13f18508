#pragma once

class CCmdUI;

// What a screen offers the main frame's command routing. A command goes first to the active
// screen, then to the frame, then to the application; the first that takes it carries it out.
// A screen (a FormView) inherits this next to its form base.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Carries out the command; false when this target does not handle it.
    virtual bool OnCmdMsg(int command) = 0;
    // Sets the state of a command this target handles (at least enabling it: a command nobody
    // answers for is disabled); false when this target does not handle it.
    virtual bool OnUpdateCmdUI(CCmdUI& /*state*/) { return false; }

protected:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = default;
    CCmdTarget& operator=(const CCmdTarget&) = default;
};
