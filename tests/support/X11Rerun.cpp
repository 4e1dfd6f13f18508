#include "support/X11Rerun.h"

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "support/ChildTestRun.h"
#include "support/XcbReplies.h"

namespace x11_rerun {

namespace {

constexpr int kServerStartMs = 20'000;
constexpr int kServerStopMs = 5'000;
// Generous: the tests run in parallel with everything else on a loaded machine.
constexpr int kWindowManagerStartMs = 60'000;
constexpr int kReadyPollMs = 50;
constexpr int kWindowManagerAttempts = 5;
constexpr int kWindowManagerRetryPauseMs = 2'000;
constexpr QSize kDefaultScreen(1280, 1024);
// The longest a window manager waits between the two clicks of a double-click on a title bar: the
// tests' clicks come 100 ms apart, which a busy machine may stretch past the window managers' own
// 250 to 500 ms.
constexpr int kDoubleClickMs = 3'000;
constexpr char kWindowManagerVariable[] = "ZTR5K_TEST_WINDOW_MANAGER";
constexpr char kThemeVariable[] = "QT_QPA_PLATFORMTHEME";
constexpr char kNoServerText[] =
    "no virtual X server (Xvfb) could be started; scripts/setup.sh installs it";

void StopProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(kServerStopMs)) {
        process.kill();
        process.waitForFinished(kServerStopMs);
    }
}

// A virtual X server on a display number of its own choosing, for as long as the object lives.
class VirtualServer {
public:
    explicit VirtualServer(QSize screen = kDefaultScreen) {
        // What the server says goes to a file: a pipe nobody reads while the test runs would
        // fill and stop the server.
        server_.setStandardErrorFile(log_.filePath(QStringLiteral("server.log")));
        // -displayfd 1: the server picks a free display and writes its number to our pipe once
        // it takes clients.
        server_.start(
            QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
             QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
        const QDeadlineTimer deadline(kServerStartMs);
        while (!server_.canReadLine() && server_.state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            server_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        if (server_.canReadLine()) {
            display_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
        }
    }
    ~VirtualServer() { StopProcess(server_); }
    VirtualServer(const VirtualServer&) = delete;
    VirtualServer& operator=(const VirtualServer&) = delete;

    // ":n"; empty when the server did not start.
    const QString& Display() const { return display_; }
    // How the server fares and what it said, for a message when a client could not reach it.
    std::string Account() const {
        QFile said(log_.filePath(QStringLiteral("server.log")));
        const bool running = server_.state() == QProcess::Running;
        return "the X server on " + display_.toStdString() +
               (running ? " is running" : " has ended") + "; it said: " +
               (said.open(QIODevice::ReadOnly) ? said.readAll().toStdString() : std::string());
    }

private:
    QTemporaryDir log_;
    QProcess server_;
    QString display_;
};

xcb_window_t RootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

bool RootHasProperty(xcb_connection_t* connection, const char* name) {
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, RootOf(connection), AtomNamed(connection, name),
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        nullptr));
    return reply != nullptr && reply->type != XCB_ATOM_NONE;
}

// Asks the X server on the display, over a connection of its own; `unreached` where it cannot be
// reached.
template <class Answer, class Ask>
Answer AskTheServerOn(const QString& display, Answer unreached, const Ask& ask) {
    const QByteArray name = display.toLatin1();
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const Answer answer = xcb_connection_has_error(connection) == 0 ? ask(connection) : unreached;
    xcb_disconnect(connection);
    return answer;
}

// Whether a window manager has taken the screen, and said what part of it windows may fill: the
// window manager's check window and the work area, which every one of ours sets once it manages
// the screen.
bool ManagesTheScreen(const QString& display) {
    return AskTheServerOn(display, false, [](xcb_connection_t* connection) {
        return RootHasProperty(connection, "_NET_SUPPORTING_WM_CHECK") &&
               RootHasProperty(connection, "_NET_WORKAREA");
    });
}

// Whether a window manager has taken the screen without saying so on the root window (twm): it
// alone may redirect what other clients ask of the root window's children.
bool RedirectsTheScreen(const QString& display) {
    return AskTheServerOn(display, false, [](xcb_connection_t* connection) {
        const ReplyPointer<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, RootOf(connection)), nullptr));
        return reply != nullptr &&
               (reply->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    });
}

QString ProgramOf(WindowManager manager) {
    switch (manager) {
        case WindowManager::kTwm:
            return QStringLiteral("twm");
        case WindowManager::kNone:
            return QStringLiteral("none");
        case WindowManager::kFluxbox:
            return QStringLiteral("fluxbox");
        case WindowManager::kIcewm:
            return QStringLiteral("icewm");
        case WindowManager::kXfwm4:
            return QStringLiteral("xfwm4");
        case WindowManager::kI3:
            return QStringLiteral("i3");
        case WindowManager::kOpenbox:
            break;
    }
    return QStringLiteral("openbox");
}

// The window owning ICCCM's window manager selection for the first screen; none where no window
// manager holds it (twm and fluxbox take none).
xcb_window_t SelectionOwner(const QString& display) {
    const xcb_window_t none = XCB_WINDOW_NONE;
    return AskTheServerOn(display, none, [](xcb_connection_t* connection) {
        const ReplyPointer<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, AtomNamed(connection, "WM_S0")),
            nullptr));
        return reply != nullptr ? reply->owner : none;
    });
}

// Whether a window manager names itself on the root window (i3 says no work area).
bool NamesItself(const QString& display) {
    return AskTheServerOn(display, false, [](xcb_connection_t* connection) {
        return RootHasProperty(connection, "_NET_SUPPORTING_WM_CHECK");
    });
}

}  // namespace

// How the process fares, for an account.
std::string StateOf(const QProcess& process) {
    switch (process.state()) {
        case QProcess::Starting:
            return "was starting";
        case QProcess::Running:
            return "was running";
        case QProcess::NotRunning:
            break;
    }
    return "had ended";
}

// A window manager on a display, for as long as the object lives or until it is ended or killed:
// it frames the windows as a desktop's window manager does, title bar and borders.
class RunningWindowManager {
public:
    RunningWindowManager(const QString& display, WindowManager manager,
                         Replaces replaces = Replaces::kNone)
        : program_(ProgramOf(manager)) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        // Its settings, which some write on their first start, go into a folder of its own.
        environment.insert(QStringLiteral("HOME"), folder_.path());
        manager_.setProcessEnvironment(environment);
        // What it says goes to a file, for the account of a start that failed.
        manager_.setStandardErrorFile(folder_.filePath(QStringLiteral("said.log")),
                                      QIODevice::Append);
        // openbox runs the start-up command once it manages the screen; the others are watched
        // for it. Only then are windows framed from the moment they are shown.
        const QString readyMark = folder_.filePath(QStringLiteral("ready"));
        QStringList arguments;
        if (manager == WindowManager::kOpenbox) {
            arguments = {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                         QStringLiteral("touch ") + readyMark};
            const QString settings = OpenboxSettingsWithLongDoubleClick();
            if (!settings.isEmpty()) {
                arguments << QStringLiteral("--config-file") << settings;
            }
        } else if (manager == WindowManager::kXfwm4) {
            GiveXfwm4LongDoubleClick(environment);
            // xfwm4 reads its settings from the settings daemon over a session bus of its own,
            // which starts the daemon; no compositor, no session manager.
            StartSessionBus(environment);
            manager_.setProcessEnvironment(environment);
            arguments = {QStringLiteral("--compositor=off"), QStringLiteral("--sm-client-disable")};
        } else if (manager == WindowManager::kI3) {
            arguments = {QStringLiteral("-c"), I3SettingsWithNothingElse()};
        }
        // Nothing to start on a bare X server.
        if (manager == WindowManager::kNone) {
            ready_ = true;
            return;
        }
        // One that replaces the running one has taken the screen once it owns the selection the
        // other let go; the other's names stay on the root window until then.
        const xcb_window_t forerunner = SelectionOwner(display);
        if (replaces == Replaces::kTheRunningOne) {
            arguments << QStringLiteral("--replace");
        }
        const auto tookOver = [&] {
            const xcb_window_t owner = SelectionOwner(display);
            return replaces == Replaces::kNone || (owner != XCB_WINDOW_NONE && owner != forerunner);
        };
        const auto ready = [&] {
            if (!tookOver()) {
                return false;
            }
            switch (manager) {
                case WindowManager::kOpenbox:
                    return QFileInfo::exists(readyMark);
                case WindowManager::kTwm:
                    return RedirectsTheScreen(display);
                case WindowManager::kI3:
                    return NamesItself(display);
                default:
                    return ManagesTheScreen(display);
            }
        };
        // One that ends at once, before it took the screen, is started again a moment later,
        // as RunCurrentTestUnderWindowManager starts a fresh server: what kept it may pass.
        for (int attempt = 0; attempt < kWindowManagerAttempts && !ready_; ++attempt) {
            if (attempt > 0) {
                QTest::qWait(kReadyPollMs);
            }
            manager_.start(program_, arguments);
            const QDeadlineTimer deadline(kWindowManagerStartMs);
            // Asked once a poll: the answer that ends the wait is the one that counts.
            bool tookIt = false;
            while (!(tookIt = ready()) && manager_.state() != QProcess::NotRunning &&
                   !deadline.hasExpired()) {
                manager_.waitForFinished(kReadyPollMs);
            }
            ready_ = tookIt && manager_.state() != QProcess::NotRunning;
            if (!ready_ && manager_.state() == QProcess::NotRunning) {
                account_ += program_.toStdString() + " ended at once, exit code " +
                            std::to_string(manager_.exitCode()) +
                            (manager_.exitStatus() == QProcess::CrashExit ? " (crashed)" : "") +
                            "; ";
            } else if (!ready_) {
                account_ += program_.toStdString() +
                            (tookIt ? " took the screen, then its process "
                                    : " did not take the screen, and its process ") +
                            StateOf(manager_) + "; ";
                break;
            }
        }
    }
    ~RunningWindowManager() {
        StopProcess(manager_);
        // The settings daemon leaves with its bus.
        StopProcess(bus_);
    }
    RunningWindowManager(const RunningWindowManager&) = delete;
    RunningWindowManager& operator=(const RunningWindowManager&) = delete;

    bool Ready() const { return ready_; }
    const QString& Program() const { return program_; }
    // How its starts went, and what it said.
    std::string Account() const {
        QFile said(folder_.filePath(QStringLiteral("said.log")));
        return account_ + program_.toStdString() + " said: " +
               (said.open(QIODevice::ReadOnly) ? said.readAll().toStdString() : std::string());
    }

    void End() { StopProcess(manager_); }
    void Kill() {
        manager_.kill();
        manager_.waitForFinished(kServerStopMs);
    }

private:
    // No bar, no first-start wizard: the program's window is the only one it tiles.
    QString I3SettingsWithNothingElse() const {
        const QString path = folder_.filePath(QStringLiteral("i3.config"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write("# i3 config file (v4)\ngaps outer 12\n");
        }
        return path;
    }

    // The system's openbox settings with the long double-click time; empty where openbox keeps
    // none, and it runs with its own.
    QString OpenboxSettingsWithLongDoubleClick() const {
        QFile system(QStringLiteral("/etc/xdg/openbox/rc.xml"));
        if (!system.open(QIODevice::ReadOnly)) {
            return {};
        }
        QByteArray settings = system.readAll();
        const QByteArray start("<doubleClickTime>");
        const qsizetype from = settings.indexOf(start);
        const qsizetype to = settings.indexOf("</doubleClickTime>", from);
        if (from < 0 || to < 0) {
            return {};
        }
        settings.replace(from + start.size(), to - from - start.size(),
                         QByteArray::number(kDoubleClickMs));
        const QString path = folder_.filePath(QStringLiteral("rc.xml"));
        QFile own(path);
        if (!own.open(QIODevice::WriteOnly) || own.write(settings) != settings.size()) {
            return {};
        }
        return path;
    }

    // In its settings store, which the settings daemon reads from the folder.
    void GiveXfwm4LongDoubleClick(QProcessEnvironment& environment) const {
        const QString settings = folder_.filePath(QStringLiteral(".config"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings);
        const QString channels = settings + QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml");
        QDir().mkpath(channels);
        QFile file(channels + QStringLiteral("/xfwm4.xml"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfwm4" version="1.0">
  <property name="general" type="empty">
    <property name="double_click_time" type="int" value=")" +
                       QByteArray::number(kDoubleClickMs) + R"("/>
  </property>
</channel>
)");
        }
    }

    void StartSessionBus(QProcessEnvironment& environment) {
        // The daemons it starts keep their settings in the folder too.
        bus_.setProcessEnvironment(environment);
        bus_.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
        const QDeadlineTimer deadline(kServerStartMs);
        while (!bus_.canReadLine() && bus_.state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            bus_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QString::fromLatin1(bus_.readLine().trimmed()));
        // No accessibility bus: nothing here reads the screen aloud.
        environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    }

    QTemporaryDir folder_;
    QString program_;
    QProcess bus_;
    QProcess manager_;
    bool ready_ = false;
    std::string account_;
};

namespace {

// Runs the test now running again, whole, in a child process on X11 over the display.
std::string RunCurrentTestOn(const QString& display,
                             const std::vector<std::pair<QString, QString>>& settings) {
    QProcessEnvironment environment = child_test_run::ChildEnvironment();
    environment.insert(QString::fromLatin1(kPlatformVariable), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    for (const auto& [name, value] : settings) {
        environment.insert(name, value);
    }
    return child_test_run::RunCurrentTest(environment, "on X11");
}

}  // namespace

bool HasPrimarySelection() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr && clipboard->supportsSelection();
}

std::string RunCurrentTestOnX11() {
    const VirtualServer server;
    if (server.Display().isEmpty()) {
        return kNoServerText;
    }
    return RunCurrentTestOn(server.Display(), {});
}

std::string RunCurrentTestOnX11UnderTheme(const QString& theme) {
    const VirtualServer server;
    if (server.Display().isEmpty()) {
        return kNoServerText;
    }
    // Without a session bus the desktop's accessibility bridge and settings store only complain
    // and keep what they allocated; the theme's dialogs need neither.
    return RunCurrentTestOn(server.Display(),
                            {{QString::fromLatin1(kThemeVariable), theme},
                             {QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1")},
                             {QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory")},
                             {QStringLiteral("LSAN_OPTIONS"),
                              child_test_run::SuppressionsOption(QStringLiteral(
                                  ZTR5K_SOURCE_DIR "/tests/support/lsan-desktop-theme.supp"))}});
}

bool HasDesktopTheme() {
    return QGuiApplication::platformName() == QStringLiteral("xcb") &&
           qEnvironmentVariableIsSet(kThemeVariable);
}

bool HasWindowManager() {
    return qEnvironmentVariableIsSet(kWindowManagerVariable);
}

std::string RunCurrentTestUnderWindowManager(int screenWidth, int screenHeight,
                                             WindowManager manager) {
    // With many virtual servers starting and stopping beside it, now and then a server goes
    // before its window manager could reach it: a fresh server and window manager are tried.
    std::string failure;
    for (int attempt = 0; attempt < kWindowManagerAttempts; ++attempt) {
        const VirtualServer server(QSize(screenWidth, screenHeight));
        if (server.Display().isEmpty()) {
            return kNoServerText;
        }
        const RunningWindowManager running(server.Display(), manager);
        if (running.Ready()) {
            return RunCurrentTestOn(server.Display(), {{QString::fromLatin1(kWindowManagerVariable),
                                                        running.Program()}});
        }
        failure = "the window manager (" + running.Program().toStdString() +
                  ") did not start; scripts/setup.sh installs it; " + running.Account() + "; " +
                  server.Account();
        // Whatever kept it from the display may pass: the next server starts a moment later.
        QTest::qSleep(kWindowManagerRetryPauseMs);
    }
    return failure;
}

namespace {

// This process's connection to the X server; none on another platform.
xcb_connection_t* OwnConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// A message to the window manager about the window, as a pager or the user's own action sends
// it.
void SendToWindowManager(const QWidget& window, const char* type,
                         const std::array<std::uint32_t, 5>& data) {
    xcb_connection_t* connection = OwnConnection();
    if (connection == nullptr) {
        return;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = AtomNamed(connection, type);
    for (std::size_t i = 0; i < data.size(); ++i) {
        message.data.data32[i] = data[i];
    }
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

constexpr std::uint32_t kUserAction = 2;

constexpr std::uint32_t kAdd = 1;

constexpr Qt::Orientations kBothWays = Qt::Vertical | Qt::Horizontal;

// Asks the window manager to add or remove the maximised state, as its own controls do.
void AskForMaximised(const QWidget& window, std::uint32_t action,
                     Qt::Orientations ways = kBothWays) {
    xcb_connection_t* connection = OwnConnection();
    if (connection == nullptr) {
        return;
    }
    const auto stateOf = [&](Qt::Orientation way, const char* name) {
        return ways.testFlag(way) ? AtomNamed(connection, name)
                                  : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    };
    SendToWindowManager(window, "_NET_WM_STATE",
                        {action, stateOf(Qt::Vertical, "_NET_WM_STATE_MAXIMIZED_VERT"),
                         stateOf(Qt::Horizontal, "_NET_WM_STATE_MAXIMIZED_HORZ"), kUserAction, 0});
}

}  // namespace

void RestoreThroughWindowManager(const QWidget& window) {
    constexpr std::uint32_t kRemove = 0;
    AskForMaximised(window, kRemove);
}

void MaximiseThroughWindowManager(const QWidget& window) {
    AskForMaximised(window, kAdd);
}

void FullScreenThroughWindowManager(const QWidget& window, bool on) {
    xcb_connection_t* connection = OwnConnection();
    if (connection == nullptr) {
        return;
    }
    SendToWindowManager(window, "_NET_WM_STATE",
                        {on ? kAdd : 0, AtomNamed(connection, "_NET_WM_STATE_FULLSCREEN"),
                         XCB_ATOM_NONE, kUserAction, 0});
}

void MaximiseOneWayThroughWindowManager(const QWidget& window, Qt::Orientation way) {
    AskForMaximised(window, kAdd, way);
}

void PressKeys(const char* keys) {
    QProcess::execute(
        QStringLiteral("xdotool"),
        {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QString::fromLatin1(keys)});
}

void MoveThroughWindowManager(const QWidget& window, const QPoint& clientTopLeft) {
    MoveResizeThroughWindowManager(window, QRect(clientTopLeft, window.size()));
}

namespace {

// A window's new place and size, as the window manager's move and resize message asks it: the
// point is the corner of the frame (north-west gravity) or of the client area (static gravity).
void AskForRectangle(const QWidget& window, std::uint32_t gravity, const QPoint& corner,
                     const QSize& client) {
    // Position and size are both given, as some window managers take the message only so.
    constexpr std::uint32_t kAllGiven = 0xF << 8;
    constexpr int kSourceShift = 12;
    SendToWindowManager(
        window, "_NET_MOVERESIZE_WINDOW",
        {gravity | kAllGiven | (kUserAction << kSourceShift),
         static_cast<std::uint32_t>(corner.x()), static_cast<std::uint32_t>(corner.y()),
         static_cast<std::uint32_t>(client.width()), static_cast<std::uint32_t>(client.height())});
}

}  // namespace

void MoveResizeThroughWindowManager(const QWidget& window, const QRect& client) {
    constexpr std::uint32_t kStaticGravity = 10;
    AskForRectangle(window, kStaticGravity, client.topLeft(), client.size());
}

void MoveResizeFrameThroughWindowManager(const QWidget& window, const QPoint& frameTopLeft,
                                         const QSize& client) {
    constexpr std::uint32_t kNorthWestGravity = 1;
    AskForRectangle(window, kNorthWestGravity, frameTopLeft, client);
}

void SetDecorated(const QWidget& window, bool decorated) {
    xcb_connection_t* connection = OwnConnection();
    if (connection == nullptr) {
        return;
    }
    // The hints' fields: which of them are given, the functions, the decorations, the input mode
    // and the status; only the decorations are given, all of them or none.
    constexpr std::uint32_t kDecorationsGiven = 1U << 1;
    constexpr std::uint32_t kAllDecorations = 1;
    constexpr std::size_t kHintFields = 5;
    const std::array<std::uint32_t, kHintFields> hints{kDecorationsGiven, 0,
                                                       decorated ? kAllDecorations : 0, 0, 0};
    const xcb_atom_t motifHints = AtomNamed(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), motifHints, motifHints, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

}  // namespace x11_rerun

namespace x11_rerun {

namespace {

// Generous: the window manager answers late on a loaded machine.
constexpr int kWindowManagerAnswerMs = 30'000;
// The bit of an event's type that marks it as sent by another client.
constexpr std::uint8_t kEventTypeMask = 0x7F;

// Notes the window manager's request to close one window (a WM_PROTOCOLS message naming
// WM_DELETE_WINDOW) when it reaches this program, for as long as the object lives.
class DeleteRequestWatch final : public QAbstractNativeEventFilter {
public:
    DeleteRequestWatch(xcb_connection_t* connection, xcb_window_t window)
        : window_(window),
          protocols_(AtomNamed(connection, "WM_PROTOCOLS")),
          deleteWindow_(AtomNamed(connection, "WM_DELETE_WINDOW")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DeleteRequestWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    DeleteRequestWatch(const DeleteRequestWatch&) = delete;
    DeleteRequestWatch& operator=(const DeleteRequestWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & kEventTypeMask) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->window == window_ && client->type == protocols_ &&
            client->data.data32[0] == deleteWindow_) {
            arrived_ = true;
        }
        return false;
    }

    bool Arrived() const { return arrived_; }

private:
    xcb_window_t window_;
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
    bool arrived_ = false;
};

}  // namespace

bool CloseThroughWindowManager(const QWidget& window) {
    xcb_connection_t* connection = OwnConnection();
    if (connection == nullptr) {
        return false;
    }
    const DeleteRequestWatch watch(connection, static_cast<xcb_window_t>(window.winId()));
    constexpr std::uint32_t kNoTimestamp = 0;
    SendToWindowManager(window, "_NET_CLOSE_WINDOW", {kNoTimestamp, kUserAction, 0, 0, 0});
    if (!QTest::qWaitFor([&] { return watch.Arrived(); }, kWindowManagerAnswerMs)) {
        return false;
    }
    // The request is handed to the window as a close in the same pass of the event loop; one
    // more pass delivers it wherever it was queued.
    QCoreApplication::processEvents();
    return true;
}

}  // namespace x11_rerun

namespace x11_rerun {

StartedWindowManager::StartedWindowManager(WindowManager manager, Replaces replaces)
    : running_(std::make_unique<RunningWindowManager>(qEnvironmentVariable("DISPLAY"), manager,
                                                      replaces)) {}

StartedWindowManager::~StartedWindowManager() = default;

bool StartedWindowManager::Ready() const {
    return running_->Ready();
}

std::string StartedWindowManager::Account() const {
    return running_->Account();
}

void StartedWindowManager::End() {
    running_->End();
}

void StartedWindowManager::Kill() {
    running_->Kill();
}

bool RootNamesAWindowManager() {
    xcb_connection_t* connection = OwnConnection();
    return connection != nullptr && RootHasProperty(connection, "_NET_SUPPORTING_WM_CHECK") &&
           RootHasProperty(connection, "_NET_SUPPORTED");
}

bool ScreenIsFree() {
    const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    return QTest::qWaitFor([&] { return !RedirectsTheScreen(display); }, kWindowManagerStartMs);
}

void ListManyHintsFirst(int count) {
    xcb_connection_t* connection = OwnConnection();
    if (connection == nullptr) {
        return;
    }
    const xcb_window_t root = RootOf(connection);
    const xcb_atom_t supported = AtomNamed(connection, "_NET_SUPPORTED");
    std::vector<xcb_atom_t> hints;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "_ZTR5K_TEST_HINT_" + QByteArray::number(i);
        hints.push_back(AtomNamed(connection, name.constData()));
    }
    constexpr std::uint32_t kMostListed = 4096;
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, kMostListed),
        nullptr));
    if (reply != nullptr && reply->format == 32) {
        const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        hints.insert(hints.end(), listed,
                     listed + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(connection);
}

QRect RectangleOnTheServer(const QWidget& window) {
    xcb_connection_t* connection = OwnConnection();
    if (connection == nullptr) {
        return {};
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const ReplyPointer<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    const ReplyPointer<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, RootOf(connection), 0, 0), nullptr));
    if (size == nullptr || place == nullptr) {
        return {};
    }
    return QRect(place->dst_x, place->dst_y, size->width, size->height);
}

}  // namespace x11_rerun
