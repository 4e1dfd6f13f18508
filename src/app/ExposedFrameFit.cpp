#include "app/ExposedFrameFit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "app/WindowPlacement.h"

namespace {

constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;
// A window manager tells the parts of one restore within a few milliseconds of each other: a
// restore is checked once this long has passed without news of the window's rectangle.
constexpr int kQuietMs = 150;
// A window manager that tells the state alone, leaving the window where it is, is given this
// long to bring the restored rectangle after all; no restore is checked any longer than this.
constexpr int kSettlingLimitMs = 1500;

bool IsLarge(const QWidget& window) {
    return (window.windowState() & kLargeStates) != 0;
}

bool IsNormal(const QWidget& window) {
    return window.windowState() == Qt::WindowNoState;
}

}  // namespace

void CExposedFrameFit::Watch(QWidget& window) {
    // Only a window made in the window system has a handle that is exposed.
    window.winId();
    // Owned by the window.
    auto* fit = new CExposedFrameFit(window);
    window.installEventFilter(fit);
    window.windowHandle()->installEventFilter(fit);
}

CExposedFrameFit::CExposedFrameFit(QWidget& window) : QObject(&window), window_(window) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &CExposedFrameFit::CheckRestore);
    settlingLimit_.setSingleShot(true);
    settlingLimit_.setInterval(kSettlingLimitMs);
    connect(&settlingLimit_, &QTimer::timeout, this, [this] {
        CheckRestore();
        EndRestore();
    });
}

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
    if (IsLarge(window_)) {
        EndRestore();
        RememberLargeWindow();
        return;
    }
    if (!IsNormal(window_)) {
        EndRestore();
        return;
    }
    if (oldState & kLargeStates) {
        BeginRestore();
        return;
    }
    EndRestore();
    FitIfNormal();
}

void CExposedFrameFit::OnGeometryChanged() {
    if (ownFit_) {
        return;
    }
    // A window manager may give the restored rectangle before it says the window is normal, or
    // say it in a way the window system does not pass on.
    if (IsLarge(window_)) {
        if (RestoredUntold()) {
            window_.showNormal();
            return;
        }
        RememberLargeWindow();
        return;
    }
    if (restoring_) {
        quiet_.start();
        return;
    }
    RememberNormalWindow();
}

// A window whose frame covers all of the available area is maximised, or being maximised: a
// window manager may give the maximised rectangle before it says the window is maximised.
bool CExposedFrameFit::CoversTheAvailableArea() const {
    const QScreen* screen = window_.screen();
    return screen != nullptr && window_.frameGeometry().contains(screen->availableGeometry());
}

// The rectangle the window had while maximised: the restored rectangle, given while the window
// still says it is maximised, is not taken for it. Qt keeps the rectangle before the first
// maximising.
void CExposedFrameFit::RememberLargeWindow() {
    if (CoversTheAvailableArea()) {
        largeGeometry_ = window_.geometry();
    }
    if (!normalGeometry_.isValid()) {
        normalGeometry_ = window_.normalGeometry();
    }
}

void CExposedFrameFit::RememberNormalWindow() {
    if (IsNormal(window_) && !CoversTheAvailableArea()) {
        normalGeometry_ = window_.geometry();
    }
}

// A window that said it was maximised and is given its normal size back has been restored, told
// or not: fluxbox takes the state away (deletes it) when its own Maximize toggle restores a
// window, which the window system takes for no news at all.
bool CExposedFrameFit::RestoredUntold() const {
    return normalGeometry_.isValid() && largeGeometry_.isValid() &&
           largeGeometry_.size() != normalGeometry_.size() &&
           window_.size() == normalGeometry_.size();
}

void CExposedFrameFit::BeginRestore() {
    restoring_ = true;
    geometryAtRestore_ = window_.geometry();
    quiet_.start();
    settlingLimit_.start();
}

// Checks a restore once the window manager has gone quiet: a window not inside the available
// area, or left as large as it was while maximised, is fitted, and the restore has settled; so it
// has when the window manager has put the window inside at its size. Only when nothing at all has
// come since the window was told normal does the check wait on: a window manager that tells the
// rectangle after the state may still bring it.
void CExposedFrameFit::CheckRestore() {
    if (!restoring_) {
        return;
    }
    if (!IsNormal(window_)) {
        EndRestore();
        return;
    }
    const QRect target = RestoredTarget();
    if (target != window_.geometry()) {
        FitTo(target);
        EndRestore();
        return;
    }
    if (window_.geometry() != geometryAtRestore_) {
        EndRestore();
    }
}

// From now on the window stays wherever it is put.
void CExposedFrameFit::EndRestore() {
    if (restoring_) {
        restoring_ = false;
        RememberNormalWindow();
    }
    quiet_.stop();
    settlingLimit_.stop();
}

// Where the restored window goes: where the window manager put it, at the size it gave; a window
// manager that left it at the maximised size has given no normal size, so the window takes the one
// it had before it was maximised. Either is cut and moved to bring the frame inside the screen.
QRect CExposedFrameFit::RestoredTarget() {
    QRect rect = window_.geometry();
    if (rect.size() == largeGeometry_.size() && normalGeometry_.isValid()) {
        rect.setSize(normalGeometry_.size());
    }
    return WindowPlacement::FittedToScreen(window_, rect);
}

void CExposedFrameFit::FitTo(const QRect& rect) {
    ownFit_ = true;
    window_.setGeometry(rect);
    ownFit_ = false;
}

void CExposedFrameFit::FitIfNormal() {
    // A maximised or full-screen window is the window system's to fit.
    if (!IsNormal(window_)) {
        return;
    }
    const QRect fitted = WindowPlacement::FittedToScreen(window_, window_.geometry());
    if (fitted != window_.geometry()) {
        FitTo(fitted);
    }
}
