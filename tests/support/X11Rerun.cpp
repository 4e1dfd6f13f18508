#include "support/X11Rerun.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace x11_rerun {

namespace {

constexpr int kServerStartMs = 20'000;
constexpr int kServerStopMs = 5'000;
constexpr int kChildMs = 600'000;

// A virtual X server on a display number of its own choosing, for as long as the object lives.
class VirtualServer {
public:
    VirtualServer() {
        // -displayfd 1: the server picks a free display and writes its number to our pipe once
        // it takes clients.
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                               QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1280x1024x24")});
        const QDeadlineTimer deadline(kServerStartMs);
        while (!server_.canReadLine() && server_.state() != QProcess::NotRunning &&
               !deadline.hasExpired()) {
            server_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        if (server_.canReadLine()) {
            display_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
        }
    }
    ~VirtualServer() {
        server_.terminate();
        if (!server_.waitForFinished(kServerStopMs)) {
            server_.kill();
            server_.waitForFinished(kServerStopMs);
        }
    }
    VirtualServer(const VirtualServer&) = delete;
    VirtualServer& operator=(const VirtualServer&) = delete;

    // ":n"; empty when the server did not start.
    const QString& Display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

QString CurrentTestFilter() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return test != nullptr ? QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') +
                                 QString::fromLatin1(test->name())
                           : QString();
}

}  // namespace

bool HasPrimarySelection() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr && clipboard->supportsSelection();
}

std::string RunCurrentTestOnX11() {
    const VirtualServer server;
    if (server.Display().isEmpty()) {
        return "no virtual X server (Xvfb) could be started; scripts/setup.sh installs it";
    }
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
    environment.insert(QStringLiteral("DISPLAY"), server.Display());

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

}  // namespace x11_rerun
