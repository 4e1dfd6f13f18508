#include "app/WaylandWindowWatch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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
    QRect sized = normal;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        sized.setSize(normal.size().boundedTo(screen->availableGeometry().size()));
    }
    window.setGeometry(sized);
    if (CWaylandWindowWatch* watch = Of(window)) {
        watch->normal_ = sized;
    }
    if (maximised) {
        window.showMaximized();
    } else {
        window.showNormal();
    }
}

QRect CWaylandWindowWatch::KeptNormalGeometry(const QWidget& window) {
    const CWaylandWindowWatch* watch = Of(window);
    return watch != nullptr ? watch->normal_ : QRect();
}

bool CWaylandWindowWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Expose:
            OnExposed(*watched);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == &window_) {
                NoteNormalWindow();
            }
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

// Only the rectangle a normal window is moved or resized to is its normal one. The compositor tells
// a new state before the size that goes with it: a window said maximised keeps the normal rectangle
// it had, and one said normal takes the size that follows.
void CWaylandWindowWatch::NoteNormalWindow() {
    if (window_.windowState() == Qt::WindowNoState) {
        normal_ = window_.geometry();
    }
}
