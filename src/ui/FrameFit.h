#pragma once

class QMdiSubWindow;
class QRect;
class QSize;
class QWidget;

// Fits a screen's frame to the screen's form and keeps it in the main frame's work area.
class CFrameFit {
public:
    // Fits at once and again when the form has been shown (a form's set-up hides controls that
    // its size still counts until it shows).
    static void FitToForm(QWidget* form);
    // Fits the frame to the form's laid-out size now. A maximised or minimised frame keeps its
    // place.
    static void FitNow(QWidget& form);
    // Moves the frame into its work area; one larger than the work area is cut to it, and its
    // form scrolls.
    static void KeepInsideWorkArea(QMdiSubWindow& frame);
    // The frame's size when it shows its whole form, as far as the room allows. A frame cut in
    // one direction takes the room of the scroll bar that then shows across the other, so that
    // it does not need a second bar; one cut both ways scrolls both ways.
    static QSize SizeWithin(const QMdiSubWindow& frame, const QSize& room);
    // Puts the frame in the place. One that cannot shrink to it is cut and its form scrolls;
    // each placing starts again from the frame's own least size, so one cut does not leave the
    // frame shrinkable for good.
    static void Place(QMdiSubWindow& frame, const QRect& place);
};
