#pragma once

#include <functional>
#include <span>

#include "core/SettingItemDesc.h"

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

    // The control a row is edited with: the box or button itself for a check box, push button
    // or caption, else its input.
    static int InputControlOf(const SettingItemDesc& row);
    // The spin of an edit with spin; 0 for any other row.
    static int SpinControlOf(const SettingItemDesc& row);
    // The row whose input or spin is the control; -1 for none.
    static int FindRowOfControl(std::span<const SettingItemDesc> rows, int id);
    // Enables or disables a row's input and spin; the focus first moves on from a control that
    // is being disabled.
    static void EnableRow(ControlHost& host, QWidget* form, const SettingItemDesc& row,
                          bool enable);
};
