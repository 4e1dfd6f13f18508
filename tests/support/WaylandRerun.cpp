#include "support/WaylandRerun.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QTemporaryDir>

#include <string>

#include "support/ChildTestRun.h"
#include "support/X11Rerun.h"

namespace wayland_rerun {

namespace {

// Generous: the tests run in parallel with everything else on a loaded machine.
constexpr int kCompositorStartMs = 60'000;
constexpr int kCompositorStopMs = 5'000;
constexpr int kReadyPollMs = 50;
constexpr char kSocketName[] = "wayland-test";
// The desktop shell without its panel, so that a maximised window gets the whole output, and
// without the lock screen it would show after a few idle minutes.
constexpr char kCompositorSettings[] =
    "[core]\n"
    "idle-time=0\n"
    "[shell]\n"
    "panel-position=none\n"
    "locking=false\n";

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

// weston on its headless back end, with one output of the given size, for as long as the object
// lives. Its socket lies in a folder of its own (made 0700, as Wayland wants its runtime folder).
class HeadlessCompositor {
public:
    explicit HeadlessCompositor(const QSize& output) {
        QFile settings(folder_.filePath(QStringLiteral("weston.ini")));
        if (!settings.open(QIODevice::WriteOnly) || settings.write(kCompositorSettings) < 0) {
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
        compositor_.start(QStringLiteral("weston"),
                          {QStringLiteral("--backend=headless-backend.so"),
                           QStringLiteral("--width=%1").arg(output.width()),
                           QStringLiteral("--height=%1").arg(output.height()),
                           QStringLiteral("--socket=") + QString::fromLatin1(kSocketName),
                           QStringLiteral("--config=") + settings.fileName()});
        // The socket is made once the compositor takes clients.
        const QDeadlineTimer deadline(kCompositorStartMs);
        while (!QFileInfo::exists(Socket()) && compositor_.state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            compositor_.waitForFinished(kReadyPollMs);
        }
        ready_ = QFileInfo::exists(Socket()) && compositor_.state() == QProcess::Running;
    }
    ~HeadlessCompositor() { StopProcess(compositor_); }
    HeadlessCompositor(const HeadlessCompositor&) = delete;
    HeadlessCompositor& operator=(const HeadlessCompositor&) = delete;

    bool Ready() const { return ready_; }
    // The socket's full path: the child's own runtime folder is elsewhere.
    QString Socket() const { return folder_.filePath(QString::fromLatin1(kSocketName)); }
    std::string Account() const {
        QFile said(folder_.filePath(QStringLiteral("weston.log")));
        return std::string("weston ") +
               (compositor_.state() == QProcess::Running ? "is running" : "has ended") +
               "; it said: " +
               (said.open(QIODevice::ReadOnly) ? said.readAll().toStdString() : std::string());
    }

private:
    QTemporaryDir folder_;
    QProcess compositor_;
    bool ready_ = false;
};

// Runs the test now running again, whole, in a child process on Wayland through the socket.
std::string RunCurrentTestThrough(const QString& socket) {
    QProcessEnvironment environment = child_test_run::ChildEnvironment();
    environment.insert(
        QStringLiteral("LSAN_OPTIONS"),
        QStringLiteral("suppressions=" ZTR5K_SOURCE_DIR "/tests/support/lsan-wayland.supp"));
    // No OpenGL: the windows here are drawn in shared memory all the same, and the GL library
    // unloads its driver at the end of the process, before the leak check, which then cannot
    // tell where the driver's memory came from.
    environment.insert(QStringLiteral("__EGL_VENDOR_LIBRARY_FILENAMES"),
                       QStringLiteral("/dev/null"));
    environment.insert(QString::fromLatin1(x11_rerun::kPlatformVariable),
                       QStringLiteral("wayland"));
    // A full path: the test main gives the child a runtime folder of its own.
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.remove(QStringLiteral("DISPLAY"));
    return child_test_run::RunCurrentTest(environment, "on Wayland");
}

}  // namespace

Outcome RunCurrentTestOnWayland(const QSize& output, int starts) {
    if (!HasWaylandPlugin()) {
        return {false, "Qt's Wayland plugin is not installed; scripts/setup.sh installs it"};
    }
    const HeadlessCompositor compositor(output);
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
