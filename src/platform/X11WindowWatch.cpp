#include "platform/X11WindowWatch.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(ZTR5K_HAS_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#define ZTR5K_WATCHES_X11 1
#endif

namespace {

#ifdef ZTR5K_WATCHES_X11

xcb_connection_t* Connection(void* connection) {
    return static_cast<xcb_connection_t*>(connection);
}

struct FreeDeleter {
    void operator()(void* memory) const { std::free(memory); }
};

std::uint32_t AtomNamed(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply != nullptr ? reply->atom : static_cast<std::uint32_t>(XCB_ATOM_NONE);
}

// The top bit of an event's type marks one sent by another client.
constexpr std::uint8_t kEventTypeMask = 0x7F;
// More states than any window manager sets at once.
constexpr std::uint32_t kMostStates = 64;

#endif

}  // namespace

CX11WindowWatch* CX11WindowWatch::Watch(QWindow& window) {
#ifdef ZTR5K_WATCHES_X11
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return nullptr;
    }
    // Owned by the window.
    return new CX11WindowWatch(window, x11->connection());
#else
    static_cast<void>(window);
    return nullptr;
#endif
}

CX11WindowWatch::CX11WindowWatch(QWindow& window, void* connection)
    : QObject(&window), window_(window), connection_(connection) {
#ifdef ZTR5K_WATCHES_X11
    stateAtom_ = AtomNamed(Connection(connection_), "_NET_WM_STATE");
    frameExtentsAtom_ = AtomNamed(Connection(connection_), "_NET_FRAME_EXTENTS");
    maximisedVertAtom_ = AtomNamed(Connection(connection_), "_NET_WM_STATE_MAXIMIZED_VERT");
    maximisedHorzAtom_ = AtomNamed(Connection(connection_), "_NET_WM_STATE_MAXIMIZED_HORZ");
    fullScreenAtom_ = AtomNamed(Connection(connection_), "_NET_WM_STATE_FULLSCREEN");
#endif
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CX11WindowWatch::~CX11WindowWatch() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool CX11WindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifdef ZTR5K_WATCHES_X11
    if (eventType != "xcb_generic_event_t" || message == nullptr) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & kEventTypeMask) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window == static_cast<xcb_window_t>(window_.winId())) {
        OnPropertyChanged(change->atom, change->state == XCB_PROPERTY_DELETE);
    }
#else
    static_cast<void>(eventType);
    static_cast<void>(message);
#endif
    // Qt handles every event as well.
    return false;
}

bool CX11WindowWatch::SaysLarge() const {
#ifdef ZTR5K_WATCHES_X11
    xcb_connection_t* connection = Connection(connection_);
    const std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window_.winId()), stateAtom_,
                         XCB_ATOM_ATOM, 0, kMostStates),
        nullptr));
    if (reply == nullptr || reply->format != 32) {
        return false;
    }
    const std::span<const xcb_atom_t> states(
        static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t));
    return std::any_of(states.begin(), states.end(), [this](xcb_atom_t state) {
        return state == maximisedVertAtom_ || state == maximisedHorzAtom_ ||
               state == fullScreenAtom_;
    });
#else
    return false;
#endif
}

void CX11WindowWatch::OnPropertyChanged(std::uint32_t atom, bool deleted) {
    if (atom == frameExtentsAtom_) {
        emit FrameExtentsChanged();
    } else if (atom == stateAtom_ && deleted && window_.isVisible()) {
        TellStateNormal();
    }
}

// A window manager keeps the state property of a window it manages; one that deletes it means
// the window has no state left. An empty state says the same in the way Qt reads.
void CX11WindowWatch::TellStateNormal() {
#ifdef ZTR5K_WATCHES_X11
    xcb_change_property(Connection(connection_), XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window_.winId()), stateAtom_, XCB_ATOM_ATOM, 32,
                        0, nullptr);
    xcb_flush(Connection(connection_));
#endif
}
