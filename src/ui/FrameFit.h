#pragma once

class QMdiSubWindow;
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
};
