#include "support/WaylandRerun.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "support/ChildTestRun.h"
#include "support/X11Rerun.h"

namespace wayland_rerun {

namespace {

// Generous: the tests run in parallel with everything else on a loaded machine.
constexpr int kCompositorStartMs = 60'000;
constexpr int kCompositorStopMs = 5'000;
constexpr int kReadyPollMs = 50;
constexpr char kSocketName[] = "wayland-test";
// The desktop shell, with its panel where the test asks for it and otherwise without one, so that
// a maximised window gets the whole output, and without the lock screen it would show after a few
// idle minutes.
QByteArray CompositorSettings(Panel panel) {
    return QByteArrayLiteral(
               "[core]\n"
               "idle-time=0\n"
               "[shell]\n"
               "locking=false\n"
               "panel-position=") +
           (panel == Panel::kTop ? "top" : "none") + '\n';
}
// What the compositor writes into its log, with the requests of its clients (its "proto" scope),
// once the desktop shell says it has drawn the desktop and its panel. Only then does a window
// maximised get the output without the panel: the compositor does not size it again when the panel
// comes later.
constexpr char kDesktopReady[] = "desktop_ready";
constexpr char kLogScopes[] = "--logger-scopes=log,proto";

void StopProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(kCompositorStopMs)) {
        process.kill();
        process.waitForFinished(kCompositorStopMs);
    }
}

bool HasWaylandPlugin() {
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             QStringLiteral("/platforms/libqwayland-generic.so"));
}

// weston on its headless back end, with one output of the given size and its desktop shell, for as
// long as the object lives. Its socket lies in a folder of its own (made 0700, as Wayland wants its
// runtime folder).
class HeadlessCompositor {
public:
    HeadlessCompositor(const QSize& output, Panel panel) {
        QFile settings(folder_.filePath(QStringLiteral("weston.ini")));
        if (!settings.open(QIODevice::WriteOnly) || settings.write(CompositorSettings(panel)) < 0) {
            return;
        }
        settings.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DEBUG"));
        compositor_.setProcessEnvironment(environment);
        // What it says goes to a file: a pipe nobody reads while the test runs would fill.
        compositor_.setStandardOutputFile(folder_.filePath(QStringLiteral("weston.log")));
        compositor_.setStandardErrorFile(folder_.filePath(QStringLiteral("weston.log")),
                                         QIODevice::Append);
        compositor_.start(
            QStringLiteral("weston"),
            {QStringLiteral("--backend=headless-backend.so"),
             QStringLiteral("--width=%1").arg(output.width()),
             QStringLiteral("--height=%1").arg(output.height()),
             QStringLiteral("--socket=") + QString::fromLatin1(kSocketName),
             QStringLiteral("--config=") + settings.fileName(), QString::fromLatin1(kLogScopes)});
        const QDeadlineTimer deadline(kCompositorStartMs);
        while (!DesktopReady() && compositor_.state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            compositor_.waitForFinished(kReadyPollMs);
        }
        ready_ = DesktopReady() && compositor_.state() == QProcess::Running;
    }
    ~HeadlessCompositor() { StopProcess(compositor_); }
    HeadlessCompositor(const HeadlessCompositor&) = delete;
    HeadlessCompositor& operator=(const HeadlessCompositor&) = delete;

    bool Ready() const { return ready_; }
    // The socket's full path: the child's own runtime folder is elsewhere.
    QString Socket() const { return folder_.filePath(QString::fromLatin1(kSocketName)); }
    std::string Account() const {
        return std::string("weston ") +
               (compositor_.state() == QProcess::Running ? "is running" : "has ended") +
               "; it said: " + Said().toStdString();
    }

private:
    QByteArray Said() const {
        QFile said(folder_.filePath(QStringLiteral("weston.log")));
        return said.open(QIODevice::ReadOnly) ? said.readAll() : QByteArray();
    }
    // The compositor takes clients once its socket is made, and its desktop shell has drawn.
    bool DesktopReady() const {
        return QFileInfo::exists(Socket()) && Said().contains(kDesktopReady);
    }

    QTemporaryDir folder_;
    QProcess compositor_;
    bool ready_ = false;
};

// Runs the test now running again, whole, in a child process on Wayland through the socket.
std::string RunCurrentTestThrough(const QString& socket) {
    QProcessEnvironment environment = child_test_run::ChildEnvironment();
    environment.insert(QStringLiteral("LSAN_OPTIONS"), LeakCheckOptions());
    // Mesa's EGL is left to the child, as a desktop has it, though the windows here are drawn in
    // shared memory: without it Qt's Wayland plugin draws no title bar and borders of its own.
    environment.insert(QString::fromLatin1(x11_rerun::kPlatformVariable),
                       QStringLiteral("wayland"));
    // A full path: the test main gives the child a runtime folder of its own.
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.remove(QStringLiteral("DISPLAY"));
    return child_test_run::RunCurrentTest(environment, "on Wayland");
}

// Mesa's drivers: its DRI drivers (swrast_dri.so, iris_dri.so, ...) and the libgallium library
// that later versions moved them into.
bool IsGraphicsDriver(std::string_view path) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return name.ends_with("_dri.so") || name.starts_with("libgallium-");
}

int KeepIfGraphicsDriver(dl_phdr_info* module, std::size_t, void*) {
    if (module->dlpi_name != nullptr && IsGraphicsDriver(module->dlpi_name)) {
        // Reaches only a module loaded already, and marks it to stay past its last dlclose.
        if (void* handle = dlopen(module->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) {
            dlclose(handle);
        }
    }
    return 0;
}

}  // namespace

QString LeakCheckOptions() {
    return child_test_run::SuppressionsOption(
        QStringLiteral(ZTR5K_SOURCE_DIR "/tests/support/lsan-wayland.supp"));
}

void KeepGraphicsDriversLoaded() {
    dl_iterate_phdr(KeepIfGraphicsDriver, nullptr);
}

Outcome RunCurrentTestOnWayland(const QSize& output, int starts, Panel panel) {
    if (!HasWaylandPlugin()) {
        return {false, "Qt's Wayland plugin is not installed; scripts/setup.sh installs it"};
    }
    const HeadlessCompositor compositor(output, panel);
    if (!compositor.Ready()) {
        return {false,
                "no Wayland compositor (weston) could be started; scripts/setup.sh "
                "installs it; " +
                    compositor.Account()};
    }
    for (int start = 1; start <= starts; ++start) {
        const std::string failure = RunCurrentTestThrough(compositor.Socket());
        if (!failure.empty()) {
            return {true, "start " + std::to_string(start) + " of " + std::to_string(starts) +
                              ": " + failure};
        }
    }
    return {true, {}};
}

}  // namespace wayland_rerun
