/*
 * Runs a small X11 window manager on a thread of its own, which takes the screen over from the one
 * that holds it, if any. The constructor connects, starts the thread and waits, with Qt's events
 * running, until taking_ leaves kUnderWay. The thread then answers map, configure and state
 * requests until it is told to stop, or holds them back while busy_ is set. While it runs, the
 * test's thread shares with it the atomics taking_ and busy_ and the list askedToShow_, which
 * askedMutex_ guards.
 */
#include "support/StandInWindowManager.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QTest>
#include <QtGlobal>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "support/XcbReplies.h"

namespace x11_rerun {

namespace {

// Generous: the window manager it replaces lets go late on a loaded machine.
constexpr int kTakeOverMs = 30'000;
constexpr int kRetryMs = 20;
// How often the thread looks whether it is to end while no event comes.
constexpr int kPollMs = 50;
// The top bit of an event's type marks one that came through SendEvent. Without the mask a client
// message sent by another program, 33 + 128 = 161, would match no case.
constexpr std::uint8_t kEventTypeMask = 0x7F;
// Counted in 32-bit units, as the property request wants its length; an atom is one unit, so at
// most 64 states are read.
constexpr std::uint32_t kMostStates = 64;

}  // namespace

// The connection, screen and atoms are set before the thread starts and stay as they are while it
// runs, so it reads them without a lock.
class StandInWindowManager::Running {
public:
    explicit Running(const Ways& ways)
        : ways_(ways), connection_(xcb_connect(qgetenv("DISPLAY").constData(), nullptr)) {
        // xcb_connect gives back a connection object even when it fails, so the error has to be
        // asked for. No thread is started then, and Ready() answers false.
        if (xcb_connection_has_error(connection_) != 0) {
            taking_ = Taking::kFailed;
            return;
        }
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        selection_ = AtomNamed(connection_, "WM_S0");
        state_ = AtomNamed(connection_, "_NET_WM_STATE");
        vertical_ = AtomNamed(connection_, "_NET_WM_STATE_MAXIMIZED_VERT");
        horizontal_ = AtomNamed(connection_, "_NET_WM_STATE_MAXIMIZED_HORZ");
        // The program's window hears all of it as it comes: the test waits for the take-over
        // with the program's events running.
        thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
        // Twice the limit, 60 seconds, because taking the selection and redirecting the root may
        // each use up kTakeOverMs. The result is dropped, as Ready() tells how it went.
        static_cast<void>(QTest::qWaitFor([this] { return taking_.load() != Taking::kUnderWay; },
                                          kTakeOverMs + kTakeOverMs));
    }
    ~Running() {
        // Assigning an empty jthread asks the running one to stop and joins it. This has to come
        // before the disconnect, because the thread uses the connection until it ends.
        thread_ = {};
        xcb_disconnect(connection_);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    bool Ready() const { return taking_.load() == Taking::kTaken; }

    // Called from the test's thread while the other may be adding to the list, hence the lock. A
    // window is listed when its request is held back, and stays listed after the request has been
    // handled.
    bool AskedToShow(xcb_window_t window) const {
        const std::scoped_lock lock(askedMutex_);
        return std::find(askedToShow_.begin(), askedToShow_.end(), window) != askedToShow_.end();
    }

    // Just lowers the flag: the thread handles what it held on its next turn, so the windows may
    // not be shown yet when this returns.
    void FinishStarting() { busy_ = false; }

private:
    // As ICCCM has a window manager replace another: it owns the selection, tells the root
    // window, and waits until the other's owner window has gone.
    bool TakeTheSelection() {
        const ReplyPointer<xcb_get_selection_owner_reply_t> before(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, selection_), nullptr));
        const xcb_window_t forerunner =
            before != nullptr ? before->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
        // The forerunner's DestroyNotify is asked for before the selection is taken from it. Asked
        // for afterwards, the window could be gone already and the wait below would not see the
        // event.
        if (forerunner != XCB_WINDOW_NONE) {
            const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection_, forerunner, XCB_CW_EVENT_MASK, &structure);
        }
        owner_ = xcb_generate_id(connection_);
        // Override-redirect keeps window managers from handling the owner window, and makes
        // ForEachWindowShown pass it over.
        const std::uint32_t overrideRedirect = 1;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, owner_, screen_->root, -100, -100, 1,
                          1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_set_selection_owner(connection_, owner_, selection_, XCB_CURRENT_TIME);
        // The MANAGER message of ICCCM carries the time, the selection and its new owner. Clients
        // listening for StructureNotify on the root window learn from it that the manager has
        // changed.
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = screen_->root;
        manager.type = AtomNamed(connection_, "MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection_;
        manager.data.data32[2] = owner_;
        xcb_send_event(connection_, 0, screen_->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&manager));
        // Polling for events does not send anything, so without the flush the message could stay
        // in the buffer during the wait.
        xcb_flush(connection_);
        if (forerunner == XCB_WINDOW_NONE) {
            return true;
        }
        const QDeadlineTimer deadline(kTakeOverMs);
        while (!deadline.hasExpired()) {
            const std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(
                xcb_poll_for_event(connection_));
            if (event == nullptr) {
                if (xcb_connection_has_error(connection_) != 0) {
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
                continue;
            }
            // Other events are dropped here. No map or configure request is among them, as those
            // come only once RedirectTheRoot has succeeded.
            if ((event->response_type & kEventTypeMask) == XCB_DESTROY_NOTIFY &&
                reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window ==
                    forerunner) {
                return true;
            }
        }
        return false;
    }

    // The forerunner's connection may outlive its owner window a moment: only one client at a
    // time may redirect what the others ask of the root window's children.
    bool RedirectTheRoot() {
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                                   XCB_EVENT_MASK_PROPERTY_CHANGE;
        const QDeadlineTimer deadline(kTakeOverMs);
        while (!deadline.hasExpired()) {
            // The checked form waits for the server's verdict. Null counts as granted; an error is
            // taken to mean that the forerunner still holds the redirect, and the request is
            // repeated.
            const std::unique_ptr<xcb_generic_error_t, FreeDeleter> error(xcb_request_check(
                connection_, xcb_change_window_attributes_checked(connection_, screen_->root,
                                                                  XCB_CW_EVENT_MASK, &mask)));
            if (error == nullptr) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
        }
        return false;
    }

    // A property that is not wanted is deleted and not just left alone, because the forerunner's
    // value could still stand there. With listsBothMaximisedStates and namesItself set the list
    // holds four atoms, with neither just the state and vertical ones.
    void SayWhatItSupports() {
        std::vector<xcb_atom_t> supported{state_, vertical_};
        if (ways_.listsBothMaximisedStates) {
            supported.push_back(horizontal_);
        }
        const xcb_atom_t check = AtomNamed(connection_, "_NET_SUPPORTING_WM_CHECK");
        if (ways_.namesItself) {
            supported.push_back(check);
            // EWMH wants the property on both windows, each naming the owner window, so that
            // clients can tell a running manager from a value left behind.
            for (const xcb_window_t window : {screen_->root, owner_}) {
                xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, check,
                                    XCB_ATOM_WINDOW, 32, 1, &owner_);
            }
        } else {
            xcb_delete_property(connection_, screen_->root, check);
        }
        const xcb_atom_t list = AtomNamed(connection_, "_NET_SUPPORTED");
        if (!ways_.listsWhatItSupports) {
            xcb_delete_property(connection_, screen_->root, list);
            return;
        }
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, screen_->root, list, XCB_ATOM_ATOM,
                            32, static_cast<std::uint32_t>(supported.size()), supported.data());
    }

    template <class Act>
    void ForEachWindowShown(const Act& act) {
        const ReplyPointer<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, screen_->root), nullptr));
        if (tree == nullptr) {
            return;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        for (int i = 0; i < count; ++i) {
            const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(
                    connection_, xcb_get_window_attributes(connection_, children[i]), nullptr));
            // The attributes are null when the window has gone since the tree was read.
            if (attributes != nullptr && attributes->override_redirect == 0 &&
                attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
                act(children[i]);
            }
        }
    }

    // A window without the property gives a reply of format 0 and so an empty list. The value's
    // length is in bytes: two atoms take 8, and 8 / 4 = 2.
    std::vector<xcb_atom_t> StatesOf(xcb_window_t window) {
        const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, state_, XCB_ATOM_ATOM, 0, kMostStates),
            nullptr));
        if (reply == nullptr || reply->format != 32) {
            return {};
        }
        const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        return {states, states + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t)};
    }

    // It keeps the state the window has, the states it does not know among it, and gives the
    // window the rectangle of the maximised states it knows.
    void Manage(xcb_window_t window) {
        if (IsMaximised(window)) {
            Maximise(window);
        }
    }

    // The vertical state alone decides, as it is the one kept whichever way ways_ is set. A window
    // with just the horizontal state does not count.
    bool IsMaximised(xcb_window_t window) {
        const std::vector<xcb_atom_t> states = StatesOf(window);
        return std::find(states.begin(), states.end(), vertical_) != states.end();
    }

    // Without the horizontal state the window keeps its x and width. The values have to stand in
    // the order of the mask's bits: x, y, width, height.
    void Maximise(xcb_window_t window) {
        if (ways_.listsBothMaximisedStates) {
            const std::array<std::uint32_t, 4> whole{0, 0, screen_->width_in_pixels,
                                                     screen_->height_in_pixels};
            xcb_configure_window(connection_, window,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                     XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                 whole.data());
        } else {
            const std::array<std::uint32_t, 2> tall{0, screen_->height_in_pixels};
            xcb_configure_window(connection_, window,
                                 XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_HEIGHT, tall.data());
        }
    }

    // No earlier rectangle is remembered; each window goes back to the same one.
    void Restore(xcb_window_t window) { Put(window, ways_.restoresTo); }

    // A negative x or y survives the cast: -8 goes out as 0xFFFFFFF8, which the server reads as
    // signed.
    void Put(xcb_window_t window, const QRect& rect) {
        const std::array<std::uint32_t, 4> values{
            static_cast<std::uint32_t>(rect.x()), static_cast<std::uint32_t>(rect.y()),
            static_cast<std::uint32_t>(rect.width()), static_cast<std::uint32_t>(rect.height())};
        xcb_configure_window(connection_, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values.data());
    }

    // Has to agree with the list in SayWhatItSupports, which names the horizontal state under the
    // same condition.
    bool Keeps(xcb_atom_t state) const {
        return state == vertical_ || (ways_.listsBothMaximisedStates && state == horizontal_);
    }

    // A request to add, remove or toggle states: it acts on those it knows.
    void OnStateRequest(const xcb_client_message_event_t& message) {
        // The message's first value is the action, the next two name states. EWMH's third action,
        // 2 for toggle, needs no constant: it passes both tests below, so it erases a state that
        // is there and adds one that is not.
        constexpr std::uint32_t kRemove = 0;
        constexpr std::uint32_t kAdd = 1;
        std::vector<xcb_atom_t> states = StatesOf(message.window);
        // Has to be read before the property is replaced, since IsMaximised asks the server.
        const bool wasMaximised = IsMaximised(message.window);
        for (const std::uint32_t asked : {message.data.data32[1], message.data.data32[2]}) {
            // When just the vertical state is kept, a request to add both adds the vertical one
            // and leaves the horizontal as it was.
            if (!Keeps(asked)) {
                continue;
            }
            const auto found = std::find(states.begin(), states.end(), asked);
            const bool has = found != states.end();
            const std::uint32_t action = message.data.data32[0];
            if (has && action != kAdd) {
                states.erase(found);
            } else if (!has && action != kRemove) {
                states.push_back(asked);
            }
        }
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, message.window, state_,
                            XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(states.size()),
                            states.data());
        const bool maximised = std::find(states.begin(), states.end(), vertical_) != states.end();
        // The rectangle changes only when the vertical state does, so adding it to a window that
        // has it already moves nothing.
        if (maximised && !wasMaximised) {
            Maximise(message.window);
        } else if (!maximised && wasMaximised) {
            Restore(message.window);
        }
    }

    // What the window asks goes through as asked, but for what a maximised state gives it.
    void OnConfigureRequest(const xcb_configure_request_event_t& request) {
        // One value is needed for each bit of the mask, from the lowest bit up. A request for y
        // and height alone gives two values, y first.
        std::vector<std::uint32_t> values;
        const auto give = [&](std::uint16_t flag, std::int32_t value) {
            if ((request.value_mask & flag) != 0) {
                values.push_back(static_cast<std::uint32_t>(value));
            }
        };
        give(XCB_CONFIG_WINDOW_X, request.x);
        give(XCB_CONFIG_WINDOW_Y, request.y);
        give(XCB_CONFIG_WINDOW_WIDTH, request.width);
        give(XCB_CONFIG_WINDOW_HEIGHT, request.height);
        // The border, sibling and stacking bits are cut off because no values were gathered for
        // them; left in, xcb would read past the end of the values.
        const std::uint16_t mask =
            request.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                  XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT);
        xcb_configure_window(connection_, request.window, mask, values.data());
        // The rectangle asked for was just given even to a maximised window; this puts the
        // maximised one back.
        Manage(request.window);
    }

    void Handle(const xcb_generic_event_t& event) {
        switch (event.response_type & kEventTypeMask) {
            case XCB_MAP_REQUEST: {
                const auto& request = reinterpret_cast<const xcb_map_request_event_t&>(event);
                // The server carries out what the holder of the redirect asks and does not send it
                // back as a request, so mapping and configuring from here cannot loop.
                xcb_map_window(connection_, request.window);
                Manage(request.window);
                break;
            }
            case XCB_CONFIGURE_REQUEST:
                OnConfigureRequest(reinterpret_cast<const xcb_configure_request_event_t&>(event));
                break;
            case XCB_CLIENT_MESSAGE: {
                const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
                if (message.type == state_ && message.format == 32) {
                    OnStateRequest(message);
                }
                break;
            }
            default:
                break;
        }
    }

    // The redirect is granted only after the forerunner has let go, so the selection comes first.
    // Windows shown before the redirect sent no map request here, which is why they are gone
    // through at the end.
    void TakeOver(const std::stop_token& stop) {
        if (!TakeTheSelection() || !RedirectTheRoot()) {
            taking_ = Taking::kFailed;
            return;
        }
        // With a valid putsFirstAt, kTaken is set early and the constructor can return before the
        // manager has announced itself. Requests that arrive during the wait stay queued, as the
        // loop in Run has not begun.
        if (ways_.putsFirstAt.isValid()) {
            ForEachWindowShown([this](xcb_window_t window) { Put(window, ways_.putsFirstAt); });
            xcb_flush(connection_);
            // It has the screen, and says so only later.
            taking_ = Taking::kTaken;
            const QDeadlineTimer later(ways_.saysItsWaysAfterMs);
            // Looking at the stop request keeps the destructor from having to sit out the whole
            // delay.
            while (!later.hasExpired() && !stop.stop_requested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
            }
        }
        SayWhatItSupports();
        ForEachWindowShown([this](xcb_window_t window) { Manage(window); });
        xcb_flush(connection_);
        taking_ = Taking::kTaken;
    }

    using EventPointer = std::unique_ptr<xcb_generic_event_t, FreeDeleter>;

    // The lock covers just the list the test reads; held_ is touched by this thread alone.
    void Hold(EventPointer event) {
        if ((event->response_type & kEventTypeMask) == XCB_MAP_REQUEST) {
            const std::scoped_lock lock(askedMutex_);
            askedToShow_.push_back(
                reinterpret_cast<const xcb_map_request_event_t*>(event.get())->window);
        }
        held_.push_back(std::move(event));
    }

    void HandleHeld() {
        for (const EventPointer& event : held_) {
            Handle(*event);
        }
        held_.clear();
    }

    void Run(const std::stop_token& stop) {
        TakeOver(stop);
        if (taking_.load() != Taking::kTaken) {
            return;
        }
        pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (!stop.stop_requested() && xcb_connection_has_error(connection_) == 0) {
            while (EventPointer event{xcb_poll_for_event(connection_)}) {
                if (busy_.load()) {
                    Hold(std::move(event));
                } else {
                    // FinishStarting may have come since the last event was held, and the older
                    // requests have to be handled before this one.
                    HandleHeld();
                    Handle(*event);
                }
            }
            // Handles the held requests even when no new event follows FinishStarting.
            if (!busy_.load()) {
                HandleHeld();
            }
            // Requests may still be in xcb's buffer, and would wait there through the sleep.
            xcb_flush(connection_);
            // Wakes for new data or after kPollMs, to look at the stop request and busy_ again.
            // The limit also picks up events xcb read while waiting for a reply: they sit in its
            // own queue, and poll watches just the socket.
            poll(&wait, 1, kPollMs);
        }
    }

    // A copy, declared ahead of busy_, which is initialised from it.
    Ways ways_;
    xcb_connection_t* connection_;
    xcb_screen_t* screen_ = nullptr;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t state_ = XCB_ATOM_NONE;
    xcb_atom_t vertical_ = XCB_ATOM_NONE;
    xcb_atom_t horizontal_ = XCB_ATOM_NONE;
    xcb_window_t owner_ = XCB_WINDOW_NONE;
    enum class Taking { kUnderWay, kTaken, kFailed };
    std::atomic<Taking> taking_ = Taking::kUnderWay;
    std::atomic<bool> busy_ = ways_.startsBusy;
    // What it was asked while busy, in order, and the windows among it that asked to be shown.
    std::vector<EventPointer> held_;
    mutable std::mutex askedMutex_;
    std::vector<xcb_window_t> askedToShow_;
    std::jthread thread_;
};

// Blocks until the take-over has succeeded, failed or run out of time, so the caller has to ask
// Ready() before relying on it.
StandInWindowManager::StandInWindowManager(const Ways& ways)
    : running_(std::make_unique<Running>(ways)) {}

// Defined here because the unique_ptr needs the complete Running to delete it, which ends the
// thread and closes the connection.
StandInWindowManager::~StandInWindowManager() = default;

bool StandInWindowManager::Ready() const {
    return running_->Ready();
}

bool StandInWindowManager::AskedToShow(std::uint32_t window) const {
    return running_->AskedToShow(window);
}

void StandInWindowManager::FinishStarting() {
    running_->FinishStarting();
}

}  // namespace x11_rerun
