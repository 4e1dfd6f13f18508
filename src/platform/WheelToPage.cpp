/*
 * Settles whether a wheel turn belongs to a control or to its parent, keeping no state of its own.
 * Follow stops the wheel from giving focus, and PassOn turns wheel events away until the control
 * has focus by other means.
 */
#include "platform/WheelToPage.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace {

bool TurnsThroughValues(const QObject& control) {
    // A scroll bar is a QAbstractSlider too, so it has to be ruled out before the slider test.
    if (qobject_cast<const QScrollBar*>(&control) != nullptr) {
        return false;
    }
    return qobject_cast<const QComboBox*>(&control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&control) != nullptr ||
           qobject_cast<const QAbstractSlider*>(&control) != nullptr;
}

// The focus may sit in a part of the control, such as the line edit of an editable list.
bool HoldsFocus(const QWidget& control) {
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr && (focused == &control || control.isAncestorOf(focused));
}

}  // namespace

void WheelToPage::Follow(QWidget& control) {
    // Only WheelFocus is narrowed; a control with NoFocus or TabFocus keeps its policy.
    if (TurnsThroughValues(control) && control.focusPolicy() == Qt::WheelFocus) {
        control.setFocusPolicy(Qt::StrongFocus);
    }
}

bool WheelToPage::PassOn(const QObject& watched, QEvent& event) {
    if (event.type() != QEvent::Wheel || !TurnsThroughValues(watched)) {
        return false;
    }
    // The cast holds because each kind accepted above is a QWidget.
    const auto& control = static_cast<const QWidget&>(watched);
    if (HoldsFocus(control)) {
        return false;
    }
    event.ignore();
    return true;
}
