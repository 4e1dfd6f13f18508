#include "platform/X11WindowWatch.h"

#include <QGuiApplication>
#include <QWindow>

#if defined(ZTR5K_HAS_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#define ZTR5K_WATCHES_X11 1
#endif

namespace {

// X11's "None" for a window, off X11 too.
constexpr std::uint32_t kNoWindow = 0;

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
// More than the names a window manager lists as supported (some list a few hundred).
constexpr std::uint32_t kMostSupported = 4096;

// The 32-bit values (atoms or windows) of a window's property of that type; none where the window
// or the property is not there.
std::vector<std::uint32_t> PropertyValues(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type,
                                          std::uint32_t most) {
    const std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, most), nullptr));
    if (reply == nullptr || reply->format != 32 || reply->type != type) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) /
                       sizeof(std::uint32_t);
    return {values, values + count};
}

bool Holds(const std::vector<std::uint32_t>& values, std::uint32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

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
    supportedAtom_ = AtomNamed(Connection(connection_), "_NET_SUPPORTED");
    supportingCheckAtom_ = AtomNamed(Connection(connection_), "_NET_SUPPORTING_WM_CHECK");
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
    const std::vector<std::uint32_t> states =
        PropertyValues(Connection(connection_), static_cast<xcb_window_t>(window_.winId()),
                       stateAtom_, XCB_ATOM_ATOM, kMostStates);
    return (Holds(states, maximisedVertAtom_) || Holds(states, maximisedHorzAtom_) ||
            Holds(states, fullScreenAtom_)) &&
           KeepsMaximisedState();
#else
    return false;
#endif
}

bool CX11WindowWatch::KeepsMaximisedState() const {
#ifdef ZTR5K_WATCHES_X11
    const std::uint32_t root = RootWindow();
    if (root == XCB_WINDOW_NONE || ManagerOf(root) == XCB_WINDOW_NONE) {
        return false;
    }
    const std::vector<std::uint32_t> supported = PropertyValues(
        Connection(connection_), root, supportedAtom_, XCB_ATOM_ATOM, kMostSupported);
    // A window manager that replaced another may have had its list taken away by the other as it
    // left (openbox replaced by mutter): the owner of the selection keeps the states all the same.
    if (supported.empty()) {
        return SelectionOwner(root) != kNoWindow;
    }
    return Holds(supported, maximisedVertAtom_) && Holds(supported, maximisedHorzAtom_);
#else
    return false;
#endif
}

std::uint32_t CX11WindowWatch::RunningWindowManager() const {
    const std::uint32_t root = RootWindow();
    return root != kNoWindow ? ManagerOf(root) : kNoWindow;
}

std::uint32_t CX11WindowWatch::ManagerOf(std::uint32_t root) const {
    const std::uint32_t owner = SelectionOwner(root);
    return owner != kNoWindow ? owner : NamedWindowManager(root);
}

std::uint32_t CX11WindowWatch::RootWindow() const {
#ifdef ZTR5K_WATCHES_X11
    xcb_connection_t* connection = Connection(connection_);
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeDeleter> reply(xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, static_cast<xcb_window_t>(window_.winId())),
        nullptr));
    return reply != nullptr ? reply->root : static_cast<std::uint32_t>(XCB_WINDOW_NONE);
#else
    return 0;
#endif
}

// The owner of the selection ICCCM names after the root window's screen: "WM_S" and its number.
std::uint32_t CX11WindowWatch::SelectionOwner(std::uint32_t root) const {
#ifdef ZTR5K_WATCHES_X11
    xcb_connection_t* connection = Connection(connection_);
    int screen = 0;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it), ++screen) {
        if (it.data->root == root) {
            break;
        }
    }
    const std::string name = "WM_S" + std::to_string(screen);
    const std::unique_ptr<xcb_get_selection_owner_reply_t, FreeDeleter> reply(
        xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, AtomNamed(connection, name.c_str())),
            nullptr));
    return reply != nullptr ? reply->owner : static_cast<std::uint32_t>(XCB_WINDOW_NONE);
#else
    static_cast<void>(root);
    return 0;
#endif
}

// The window a running window manager names itself by. One that ended may leave its name on the
// root window: the window named must name itself too, which a window gone cannot.
std::uint32_t CX11WindowWatch::NamedWindowManager(std::uint32_t root) const {
#ifdef ZTR5K_WATCHES_X11
    xcb_connection_t* connection = Connection(connection_);
    const std::vector<std::uint32_t> named =
        PropertyValues(connection, root, supportingCheckAtom_, XCB_ATOM_WINDOW, 1);
    if (named.empty() || PropertyValues(connection, named.front(), supportingCheckAtom_,
                                        XCB_ATOM_WINDOW, 1) != named) {
        return XCB_WINDOW_NONE;
    }
    return named.front();
#else
    static_cast<void>(root);
    return 0;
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
