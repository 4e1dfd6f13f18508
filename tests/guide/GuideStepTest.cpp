#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Far longer than the test lets the step take.
constexpr int kHangSeconds = 120;
constexpr int kTimeoutSeconds = 1;
constexpr int kMostWaitMs = 30000;

QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A step that hangs is stopped at its time limit and fails as any failed step does: the guide
// is removed and the reason is left for the guide's test, and the build goes on.
TEST(GuideStep, StopsAStepThatHangsAndLeavesTheReason) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString guide = folder.filePath(QStringLiteral("guide.pdf"));
    const QString copy = folder.filePath(QStringLiteral("copy.pdf"));
    const QString failed = folder.filePath(QStringLiteral("failed.txt"));
    for (const QString& old : {guide, copy}) {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QProcess step;
    QElapsedTimer clock;
    clock.start();
    step.start(QStringLiteral(ZTR5K_CMAKE_COMMAND),
               {QStringLiteral("-DGUIDE_STEP=pictures"), QStringLiteral("-DGUIDE_FAILED=") + failed,
                QStringLiteral("-DGUIDE_STAMP=") + folder.filePath(QStringLiteral("taken.stamp")),
                QStringLiteral("-DGUIDE_OUTPUTS=") + guide + QLatin1Char('|') + copy,
                QStringLiteral("-DGUIDE_TIMEOUT=%1").arg(kTimeoutSeconds), QStringLiteral("-P"),
                QStringLiteral(ZTR5K_GUIDE_STEP), QStringLiteral("RUN"),
                QStringLiteral(ZTR5K_CMAKE_COMMAND), QStringLiteral("-E"), QStringLiteral("sleep"),
                QString::number(kHangSeconds)});
    const bool ended = step.waitForFinished(kMostWaitMs);
    if (!ended) {
        step.kill();
        step.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the step still ran after " << clock.elapsed() << " ms";
    // The build goes on: the step itself reports the failure without failing.
    EXPECT_EQ(step.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(guide));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(ReadAll(failed).contains(QStringLiteral("time limit")))
        << ReadAll(failed).toStdString();
}

// The limit has a default: a step run without one is not refused (which would stop the build)
// but runs and succeeds as any other.
TEST(GuideStep, RunsWithoutATimeLimitGiven) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString stamp = folder.filePath(QStringLiteral("taken.stamp"));
    const QString failed = folder.filePath(QStringLiteral("failed.txt"));
    QProcess step;
    step.start(QStringLiteral(ZTR5K_CMAKE_COMMAND),
               {QStringLiteral("-DGUIDE_STEP=pictures"), QStringLiteral("-DGUIDE_FAILED=") + failed,
                QStringLiteral("-DGUIDE_STAMP=") + stamp,
                QStringLiteral("-DGUIDE_OUTPUTS=") + folder.filePath(QStringLiteral("guide.pdf")),
                QStringLiteral("-P"), QStringLiteral(ZTR5K_GUIDE_STEP), QStringLiteral("RUN"),
                QStringLiteral(ZTR5K_CMAKE_COMMAND), QStringLiteral("-E"), QStringLiteral("true")});
    ASSERT_TRUE(step.waitForFinished(kMostWaitMs));
    EXPECT_EQ(step.exitCode(), 0) << step.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(stamp));
    EXPECT_FALSE(QFile::exists(failed)) << ReadAll(failed).toStdString();
}

}  // namespace
