#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <dlfcn.h>

#include <string>

#include "support/ChildTestRun.h"
#include "support/WaylandRerun.h"

namespace {

// What the child does with the stand-in driver before it ends: "unload" or "keep".
constexpr char kStepVariable[] = "ZTR5K_TEST_DRIVER_STEP";
constexpr char kKeepStep[] = "keep";
constexpr char kUnloadStep[] = "unload";

#ifdef ZTR5K_LEAKING_DRIVER
// Loads the stand-in driver, lets it leak and unloads it, as Qt's EGL display does with Mesa's
// driver on Wayland; with the step "keep" the driver is first kept loaded as the test main does on
// Wayland.
void LoadLeakAndUnload(bool keep) {
    void* driver = dlopen(ZTR5K_LEAKING_DRIVER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(driver, nullptr) << dlerror();
    auto* leak = reinterpret_cast<void (*)()>(dlsym(driver, "LeakOnPurpose"));
    ASSERT_NE(leak, nullptr) << dlerror();
    leak();
    if (keep) {
        wayland_rerun::KeepGraphicsDriversLoaded();
    }
    dlclose(driver);
}
#endif

struct LeakCase {
    const char* name;
    const char* step;
    bool waylandSuppressions;
    // "" where the child passes; otherwise what its leak report says of the leak's frame.
    const char* report;
};

// The leak check at the end of a child on Wayland cannot name a driver unloaded before it, so no
// suppression can match its leaks; kept loaded, the driver is named, and only the suppressions of
// the children on Wayland let its leaks pass. Shown with a stand-in driver that leaks on purpose,
// loaded and unloaded by a child of this test program.
TEST(UnloadedDriverLeak, IsNamedAndSuppressedOnlyWhenKeptLoaded) {
#ifndef ZTR5K_LEAKING_DRIVER
    GTEST_SKIP() << "this build has no leak check";
#else
    const QByteArray step = qgetenv(kStepVariable);
    if (!step.isEmpty()) {
        LoadLeakAndUnload(step == kKeepStep);
        return;
    }
    for (const LeakCase& c :
         {LeakCase{"unloaded", kUnloadStep, true, "(<unknown module>)"},
          LeakCase{"kept, without the suppressions", kKeepStep, false, "in LeakOnPurpose"},
          LeakCase{"kept", kKeepStep, true, ""}}) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = child_test_run::ChildEnvironment();
        environment.insert(QString::fromLatin1(kStepVariable), QString::fromLatin1(c.step));
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           c.waylandSuppressions
                               ? wayland_rerun::LeakCheckOptions()
                               : child_test_run::SuppressionsOption(
                                     QStringLiteral(ZTR5K_SOURCE_DIR "/tests/support/lsan.supp")));
        const std::string failure =
            child_test_run::RunCurrentTest(environment, "with the stand-in driver");
        if (*c.report == '\0') {
            EXPECT_EQ(failure, "");
        } else {
            EXPECT_THAT(failure, testing::HasSubstr("LeakSanitizer: detected memory leaks"));
            EXPECT_THAT(failure, testing::HasSubstr(c.report));
        }
    }
#endif
}

}  // namespace
