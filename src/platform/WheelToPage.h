#pragma once

class QEvent;
class QObject;
class QWidget;

// A control that the wheel turns through values (a drop-down list, a spin box, a slider) takes the
// wheel only while it has the keyboard focus, as on the desktop the forms come from. Without the
// focus the wheel passes on to the page it sits on, which scrolls: a user turning the wheel to
// scroll a form taller than the screen changes no setting that happens to pass under the pointer,
// and the wheel does not give such a control the focus either. Scroll bars and the grids keep
// their own wheel.
class WheelToPage final {
public:
    WheelToPage() = delete;

    // Makes the control one whose wheel follows the focus, when it is of such a kind.
    static void Follow(QWidget& control);

    // For an event filter on a followed control: true when the event is a wheel the control must
    // not take; the event is then ignored, which hands it on to the control's parent.
    static bool PassOn(const QObject& watched, QEvent& event);
};
