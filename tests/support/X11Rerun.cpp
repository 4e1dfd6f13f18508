#include "support/X11Rerun.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace x11_rerun {

namespace {

constexpr int kServerStartMs = 20'000;
constexpr int kServerStopMs = 5'000;
constexpr int kChildMs = 600'000;
// Generous: the tests run in parallel with everything else on a loaded machine.
constexpr int kWindowManagerStartMs = 60'000;
constexpr int kReadyPollMs = 50;
constexpr QSize kDefaultScreen(1280, 1024);
constexpr char kWindowManagerVariable[] = "ZTR5K_TEST_WINDOW_MANAGER";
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

private:
    QProcess server_;
    QString display_;
};

// The openbox window manager on a display, for as long as the object lives: it frames the windows
// as a desktop's window manager does, title bar and borders.
class WindowManager {
public:
    explicit WindowManager(const QString& display) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        manager_.setProcessEnvironment(environment);
        // It runs the start-up command once it manages the screen: only then are windows framed
        // from the moment they are shown.
        const QString readyMark = folder_.filePath(QStringLiteral("ready"));
        manager_.start(QStringLiteral("openbox"),
                       {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                        QStringLiteral("touch ") + readyMark});
        const QDeadlineTimer deadline(kWindowManagerStartMs);
        while (!QFileInfo::exists(readyMark) && manager_.state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            manager_.waitForFinished(kReadyPollMs);
        }
        ready_ = QFileInfo::exists(readyMark) && manager_.state() == QProcess::Running;
    }
    ~WindowManager() { StopProcess(manager_); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Ready() const { return ready_; }

private:
    QTemporaryDir folder_;
    QProcess manager_;
    bool ready_ = false;
};

QString CurrentTestFilter() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return test != nullptr ? QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') +
                                 QString::fromLatin1(test->name())
                           : QString();
}

// Runs the test now running again, whole, in a child process on X11 over the display.
std::string RunCurrentTestOn(const QString& display,
                             const std::vector<std::pair<QString, QString>>& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child runs the one test, whatever shard of the tests this process runs.
    for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // The X11 keyboard library copies a string with strndup from a buffer without its end, which
    // the strict string checks take for an overflow.
    QStringList sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"))
                                       .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    sanitizerOptions.removeIf([](const QString& option) {
        return option.startsWith(QStringLiteral("strict_string_checks"));
    });
    environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizerOptions.join(QLatin1Char(':')));
    environment.insert(QString::fromLatin1(kPlatformVariable), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    for (const auto& [name, value] : settings) {
        environment.insert(name, value);
    }

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + CurrentTestFilter()});
    const bool finished = child.waitForFinished(kChildMs);
    const std::string output = child.readAll().toStdString();
    if (!finished) {
        child.kill();
        child.waitForFinished(kServerStopMs);
        return "the test did not finish on X11:\n" + output;
    }
    // A filter that matched nothing would pass too.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
        output.find("[  PASSED  ] 1 test.") == std::string::npos) {
        return "the test failed on X11:\n" + output;
    }
    return {};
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

bool HasWindowManager() {
    return qEnvironmentVariableIsSet(kWindowManagerVariable);
}

std::string RunCurrentTestUnderWindowManager(int screenWidth, int screenHeight) {
    const VirtualServer server(QSize(screenWidth, screenHeight));
    if (server.Display().isEmpty()) {
        return kNoServerText;
    }
    const WindowManager manager(server.Display());
    if (!manager.Ready()) {
        return "the window manager (openbox) did not start; scripts/setup.sh installs it";
    }
    return RunCurrentTestOn(server.Display(),
                            {{QString::fromLatin1(kWindowManagerVariable), QStringLiteral("1")}});
}

}  // namespace x11_rerun
