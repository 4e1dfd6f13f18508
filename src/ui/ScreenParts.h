#pragma once

#include <functional>

class ControlHost;
class FormView;
class QHBoxLayout;
class QWidget;

// Parts that many screens' forms have alike.
class CScreenParts {
public:
    // The row of the Help and Close buttons at the foot of a form, registered under their ids.
    static QHBoxLayout* MakeHelpCloseRow(ControlHost& host, QWidget* form);
    // A click of the Help button opens the user's guide, one of the Close button closes the
    // form's frame. False for any other control.
    static bool OnHelpCloseClicked(FormView& form, int id);
    // Runs onActivated each time the form's frame becomes the active frame of its area. Called
    // when the form shows; it connects once.
    static void WatchActivation(QWidget* form, const std::function<void()>& onActivated);
};
