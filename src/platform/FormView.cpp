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
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame != nullptr) {
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
    }
}
