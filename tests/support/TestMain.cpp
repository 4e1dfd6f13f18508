#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestObjects.h"
#include "support/WaylandRerun.h"
#include "support/X11Rerun.h"

namespace {

// A fresh set of process-wide objects for every test.
class FreshObjectsPerTest final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { test_objects::BeginTest(); }
    void OnTestEnd(const testing::TestInfo&) override {
        // By now a test on Wayland has shown its windows, and Mesa's driver is loaded.
        if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
            wayland_rerun::KeepGraphicsDriversLoaded();
        }
        test_objects::EndTest();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Offscreen, unless a test runs itself again on another platform.
    const QByteArray platform = qgetenv(x11_rerun::kPlatformVariable);
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    // Settings and standard folders go to temporary places, never to the user's own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    QStandardPaths::setTestModeEnabled(true);

    QApplication application(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshObjectsPerTest);
    return RUN_ALL_TESTS();
}
