#include "app/ExposedFrameFit.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "app/WindowPlacement.h"

void CExposedFrameFit::Watch(QWidget& window) {
    if (QWindow* handle = window.windowHandle()) {
        // Owned by the window, and gone with it if it is never exposed.
        handle->installEventFilter(new CExposedFrameFit(window));
    }
}

CExposedFrameFit::CExposedFrameFit(QWidget& window) : QObject(&window), window_(window) {}

bool CExposedFrameFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose || !window_.windowHandle()->isExposed()) {
        return false;
    }
    watched->removeEventFilter(this);
    deleteLater();
    // A maximised or full-screen window is the window system's to fit.
    if (window_.windowState() == Qt::WindowNoState) {
        const QRect fitted = WindowPlacement::FittedToScreen(window_, window_.geometry());
        if (fitted != window_.geometry()) {
            window_.setGeometry(fitted);
        }
    }
    return false;
}
