#include "support/ChildTestRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace child_test_run {

namespace {

// Generous: the tests run in parallel with everything else on a loaded machine.
constexpr int kChildMs = 600'000;
constexpr int kChildStopMs = 5'000;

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
    if (!finished) {
        child.kill();
        child.waitForFinished(kChildStopMs);
        return "the test did not finish " + where + ":\n" + output;
    }
    // A filter that matched nothing would pass too.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
        output.find("[  PASSED  ] 1 test.") == std::string::npos) {
        return "the test failed " + where + ":\n" + output;
    }
    return {};
}

}  // namespace child_test_run
