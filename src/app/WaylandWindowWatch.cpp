#include "app/WaylandWindowWatch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {

constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;

// The title bar and borders Qt draws around the window itself. Qt makes them as the window is
// shown, so a window not shown yet has none; so has one whose compositor draws its frame (KWin).
QMargins FrameMarginsOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// The size of the window inside its frame, cut where the window with its frame would be larger
// than the screen, or than the room the compositor gives a window where that is known (valid).
QSize FittedInside(const QWidget& window, const QSize& size, const QSize& room) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return size;
    }
    QSize limit = screen->availableGeometry().size();
    if (room.isValid()) {
        limit = limit.boundedTo(room);
    }
    return size.boundedTo(limit.shrunkBy(FrameMarginsOf(window)));
}

}  // namespace

bool CWaylandWindowWatch::OnWayland() {
    // Qt names its Wayland platforms "wayland", "wayland-egl" and so on.
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void CWaylandWindowWatch::Watch(QWidget& window) {
    // Only a window made in the window system has a handle that is exposed.
    window.winId();
    // Owned by the window.
    auto* watch = new CWaylandWindowWatch(window);
    window.installEventFilter(watch);
    window.windowHandle()->installEventFilter(watch);
    // Nothing is drawn before the compositor's first configure: a picture drawn now would have
    // the size the window was given, not the one the compositor gives.
    window.setUpdatesEnabled(false);
}

CWaylandWindowWatch::CWaylandWindowWatch(QWidget& window) : QObject(&window), window_(window) {}

CWaylandWindowWatch* CWaylandWindowWatch::Of(const QWidget& window) {
    return window.findChild<CWaylandWindowWatch*>(QString(), Qt::FindDirectChildrenOnly);
}

void CWaylandWindowWatch::Show(QWidget& window, const QRect& normal, bool maximised) {
    // The compositor places the window: the place is kept only to be stored again.
    window.setGeometry(normal);
    if (CWaylandWindowWatch* watch = Of(window)) {
        watch->normal_ = normal;
    }
    if (maximised) {
        // Restored, it is fitted once the compositor has given its size.
        window.showMaximized();
        return;
    }
    window.showNormal();
    // Shown, the window has its frame, and the compositor's first configure, which takes the
    // window's size for its first picture, is still to come.
    window.resize(FittedInside(window, normal.size(), QSize()));
}

QRect CWaylandWindowWatch::KeptNormalGeometry(const QWidget& window) {
    const CWaylandWindowWatch* watch = Of(window);
    return watch != nullptr ? watch->normal_ : QRect();
}

bool CWaylandWindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose) {
        OnExposed(*watched);
        return false;
    }
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::WindowStateChange:
            OnStateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
            break;
        case QEvent::Move:
            NoteNormalWindow();
            break;
        case QEvent::Resize:
            OnResized(event->spontaneous());
            break;
        default:
            break;
    }
    return false;
}

// The first exposure follows the compositor's first configure, whose size the window has taken by
// then: from now on the window draws, at that size. The filter runs before the window handles the
// exposure, which then draws it.
void CWaylandWindowWatch::OnExposed(QObject& handle) {
    if (&handle != window_.windowHandle() || !window_.windowHandle()->isExposed()) {
        return;
    }
    handle.removeEventFilter(this);
    window_.setUpdatesEnabled(true);
}

// The compositor gives a window restored from maximised the size it had before, or lets Qt give
// it: either may not fit the room.
void CWaylandWindowWatch::OnStateChanged(Qt::WindowStates oldState) {
    restoring_ = (oldState & kLargeStates) != 0 && window_.windowState() == Qt::WindowNoState;
}

// A size the compositor gives the maximised window is the room it gives a window. The restored
// size is fitted in the same turn, before the window draws at it.
void CWaylandWindowWatch::OnResized(bool toldByTheCompositor) {
    if (toldByTheCompositor && window_.isMaximized()) {
        room_ = window_.size().grownBy(FrameMarginsOf(window_));
        return;
    }
    if (toldByTheCompositor && restoring_ && window_.windowState() == Qt::WindowNoState) {
        restoring_ = false;
        FitRestoredWindow();
    }
    NoteNormalWindow();
}

void CWaylandWindowWatch::FitRestoredWindow() {
    const QSize fitted = FittedInside(window_, window_.size(), room_);
    if (fitted != window_.size()) {
        window_.resize(fitted);
    }
}

// Only the rectangle a normal window is moved or resized to is its normal one. The compositor tells
// a new state before the size that goes with it: a window said maximised keeps the normal rectangle
// it had, and one said normal takes the size that follows.
void CWaylandWindowWatch::NoteNormalWindow() {
    if (window_.windowState() == Qt::WindowNoState) {
        normal_ = window_.geometry();
    }
}
