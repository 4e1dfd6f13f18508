#include "ui/GridFocusReturn.h"

#include <QApplication>
#include <QMenuBar>
#include <QWidget>

namespace {

bool IsMenuBar(const QWidget* widget) {
    return qobject_cast<const QMenuBar*>(widget) != nullptr;
}

// A control the focus can go back to; the menu bar holds it only while its menus are in use.
bool CanTakeFocusBack(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->isEnabled() && !IsMenuBar(widget);
}

}  // namespace

CGridFocusReturn::~CGridFocusReturn() {
    StopWatching();
}

void CGridFocusReturn::EditorClosing(const QWidget& editor) {
    QWidget* window = grid_.window();
    if (!window->isActiveWindow()) {
        // A dialog or another program has the focus. When this window is active again the focus
        // goes back to the control that had it last here: the grid, not the closed editor (nor,
        // once the editor is disabled, the control after it).
        const QWidget* returnsTo = window->focusWidget();
        if (returnsTo == &editor || returnsTo == nullptr) {
            grid_.setFocus(Qt::OtherFocusReason);  // an inactive window only records it
        }
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && !IsMenuBar(focus)) {
        return;  // the user went on to another control
    }
    // The menu bar has the focus, or nothing has: the grid takes it once the menu has closed.
    Watch();
    if (focus == nullptr) {
        QMetaObject::invokeMethod(
            this, [this] { TakeBackIfLost(); }, Qt::QueuedConnection);
    }
}

void CGridFocusReturn::Watch() {
    if (!watch_) {
        watch_ = connect(qApp, &QApplication::focusChanged, this,
                         [this](const QWidget*, const QWidget* now) { OnFocusChanged(now); });
    }
}

void CGridFocusReturn::StopWatching() {
    if (watch_) {
        disconnect(watch_);
        watch_ = {};
    }
}

void CGridFocusReturn::OnFocusChanged(const QWidget* now) {
    if (now == nullptr || now->window() != grid_.window()) {
        // The menu closed and gave the focus back to the closed editor, which cannot take it, or
        // a window opened over this one. Once the change is over:
        QMetaObject::invokeMethod(
            this, [this] { TakeBackIfLost(); }, Qt::QueuedConnection);
    } else if (!IsMenuBar(now)) {
        StopWatching();  // a control of this window has it
    }
}

void CGridFocusReturn::TakeBackIfLost() {
    if (!watch_) {
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* window = grid_.window();
    if (focus != nullptr && focus->window() == window) {
        if (!IsMenuBar(focus)) {
            StopWatching();
        }
        return;
    }
    if (!grid_.isVisible() || !grid_.isEnabled() ||
        (focus != nullptr && CanTakeFocusBack(window->focusWidget()))) {
        StopWatching();
        return;
    }
    grid_.setFocus(Qt::OtherFocusReason);
    StopWatching();
}
