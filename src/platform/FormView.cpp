/*
 * Gives a form its one-time set-up and its link to the surrounding MDI frame. InitialUpdate runs
 * from the opener or the first showing, whichever comes first.
 */
#include "platform/FormView.h"

#include <QMdiSubWindow>
#include <QShowEvent>

FormView::FormView(QWidget* parent) : QWidget(parent) {}

void FormView::InitialUpdate() {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    OnInitialUpdate();
}

bool FormView::event(QEvent* event) {
    if (DispatchAppMessage(event)) {
        return true;
    }
    return QWidget::event(event);
}

void FormView::showEvent(QShowEvent* event) {
    InitialUpdate();
    QWidget::showEvent(event);
}

void FormView::CloseFrame() {
    if (QMdiSubWindow* frame = Frame(); frame != nullptr) {
        // Queued, so the click handler returns before closing can destroy the form it runs in.
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
    }
}

// A null form gives null; the search ends at the first top-level window.
QMdiSubWindow* FormView::FrameOf(const QWidget* form) {
    for (QWidget* up = form != nullptr ? form->parentWidget() : nullptr; up != nullptr;
         up = up->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(up)) {
            return frame;
        }
        if (up->isWindow()) {
            break;
        }
    }
    return nullptr;
}
