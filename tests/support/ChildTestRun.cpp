#include "support/ChildTestRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <string>

namespace child_test_run {

namespace {

// Generous: the tests run in parallel with everything else on a loaded machine, where a child
// takes seconds, and its longest wait for a window manager half a minute. Shorter than the test
// runner's own limit for the whole shard, so that a child that hangs (Qt's Wayland teardown once
// waited for ever on its event thread) is told as one, with what it said, and the shard goes on.
constexpr int kChildMs = 180'000;
constexpr int kChildStopMs = 5'000;
constexpr int kMsPerSecond = 1'000;
constexpr char kPassed[] = "[  PASSED  ] 1 test.";

QString CurrentTestFilter() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return test != nullptr ? QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') +
                                 QString::fromLatin1(test->name())
                           : QString();
}

}  // namespace

QProcessEnvironment ChildEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QStringList sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"))
                                       .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    sanitizerOptions.removeIf([](const QString& option) {
        return option.startsWith(QStringLiteral("strict_string_checks"));
    });
    environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizerOptions.join(QLatin1Char(':')));
    return environment;
}

QString SuppressionsOption(const QString& file) {
    const QChar quote = file.contains(QLatin1Char('"')) ? QLatin1Char('\'') : QLatin1Char('"');
    return QStringLiteral("suppressions=") + quote + file + quote;
}

std::string RunCurrentTest(const QProcessEnvironment& environment, const std::string& where) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + CurrentTestFilter()});
    const bool finished = child.waitForFinished(kChildMs);
    const std::string output = child.readAll().toStdString();
    const bool passed = output.find(kPassed) != std::string::npos;
    if (!finished) {
        child.kill();
        child.waitForFinished(kChildStopMs);
        return "the test did not finish " + where + " within " +
               std::to_string(kChildMs / kMsPerSecond) + " s" +
               (passed ? ": it passed, then hung as it quit" : ": it hung") +
               ", and was killed; it said:\n" + output;
    }
    // A filter that matched nothing would pass too.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !passed) {
        return "the test failed " + where + ":\n" + output;
    }
    return {};
}

}  // namespace child_test_run
