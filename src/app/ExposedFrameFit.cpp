#include "app/ExposedFrameFit.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "app/WindowPlacement.h"

namespace {

constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;
// The checks after a restore: at once, then after 100, 200, 400 and 800 ms.
constexpr int kFirstSettlingCheckMs = 100;
constexpr int kLastSettlingCheckMs = 800;

}  // namespace

void CExposedFrameFit::Watch(QWidget& window) {
    // Only a window made in the window system has a handle that is exposed.
    window.winId();
    // Owned by the window.
    auto* fit = new CExposedFrameFit(window);
    window.installEventFilter(fit);
    window.windowHandle()->installEventFilter(fit);
}

CExposedFrameFit::CExposedFrameFit(QWidget& window) : QObject(&window), window_(window) {}

bool CExposedFrameFit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Expose:
            OnExposed(*watched);
            break;
        case QEvent::WindowStateChange:
            if (watched == &window_) {
                OnStateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == &window_) {
                OnGeometryChanged();
            }
            break;
        default:
            break;
    }
    return false;
}

// The first exposure only: the window system knows the frame by then.
void CExposedFrameFit::OnExposed(QObject& handle) {
    if (!window_.windowHandle()->isExposed()) {
        return;
    }
    handle.removeEventFilter(this);
    FitIfNormal();
}

void CExposedFrameFit::OnStateChanged(Qt::WindowStates oldState) {
    restore_ = Restore::kNone;
    if (window_.windowState() != Qt::WindowNoState) {
        return;
    }
    // Fitting the maximised rectangle would make the restored window as large as the screen.
    if ((oldState & kLargeStates) && StillCoversTheScreen()) {
        restore_ = Restore::kAwaitsRestoredGeometry;
        maximizedSize_ = window_.size();
        return;
    }
    FitIfNormal();
}

bool CExposedFrameFit::StillCoversTheScreen() const {
    const QScreen* screen = window_.screen();
    return screen != nullptr && window_.frameGeometry().contains(screen->availableGeometry());
}

void CExposedFrameFit::OnGeometryChanged() {
    if (restore_ != Restore::kAwaitsRestoredGeometry || window_.size() == maximizedSize_) {
        return;
    }
    restore_ = Restore::kSettles;
    // After the rest of the window system's news of the same change (the move that comes with the
    // resize, and the frame).
    QMetaObject::invokeMethod(
        this, [this] { FitWhileSettling(kFirstSettlingCheckMs); }, Qt::QueuedConnection);
}

// The window manager may draw the normal window's frame, and say how large it is, a moment after
// it has restored the rectangle, with no news to the window: a fit made with the maximised
// window's frame is checked again a few times over the next second.
void CExposedFrameFit::FitWhileSettling(int nextCheckMs) {
    if (restore_ != Restore::kSettles) {
        return;
    }
    FitIfNormal();
    if (nextCheckMs > kLastSettlingCheckMs) {
        restore_ = Restore::kNone;
        return;
    }
    QTimer::singleShot(nextCheckMs, this,
                       [this, nextCheckMs] { FitWhileSettling(2 * nextCheckMs); });
}

void CExposedFrameFit::FitIfNormal() {
    // A maximised or full-screen window is the window system's to fit.
    if (window_.windowState() != Qt::WindowNoState) {
        return;
    }
    const QRect fitted = WindowPlacement::FittedToScreen(window_, window_.geometry());
    if (fitted != window_.geometry()) {
        window_.setGeometry(fitted);
    }
}
