#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <string>

#include "WindowManagerWays.h"
#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "support/X11Rerun.h"

namespace {

using window_manager_ways::kWindowManagerMs;
using window_manager_ways::Way;
using x11_rerun::WindowManager;

SettingsStore& Settings() {
    return ProcessObjects::Current().Settings();
}

// The user's normal window, kept from the last run: 600 x 420 at 100, 80, inside the screen under
// every window manager here.
constexpr char kStoredNormal[] = "0:1:-1:-1:-1:-1:100:80:700:500";
const QRect kUsersNormal(100, 80, 600, 420);
// What the next start must find once the user has left the window maximised.
constexpr char kStoredMaximised[] = "2:3:-1:-1:-1:-1:100:80:700:500";
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

struct MaximisedCase {
    const char* name;
    WindowManager manager;
    Way way;
    // Maximised once, or maximised, restored and maximised again.
    bool restoredInBetween;
};

void PrintTo(const MaximisedCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredNormalRectangleTest : public testing::TestWithParam<MaximisedCase> {};

// Whichever window manager frames the window, in whatever order it tells the maximised rectangle
// and the state, and whichever way the user maximised the window (and restored and maximised it
// again), the placement stored when the program ends keeps the user's normal rectangle, never the
// maximised one: the next start restores the window to it.
TEST_P(StoredNormalRectangleTest, KeepsTheUsersNormalRectangleOfAMaximisedWindow) {
    const MaximisedCase& c = GetParam();
    if (!x11_rerun::HasWindowManager()) {
        const std::string failure =
            x11_rerun::RunCurrentTestUnderWindowManager(kScreenWidth, kScreenHeight, c.manager);
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    Settings().WriteString(QStringLiteral("LastWinPos"), QString::fromLatin1(kStoredNormal));
    Settings().WriteInt(CQPXApp::kMenuLaunchStartupKey, 0);
    CQPXApp& app = CQPXApp::Instance();
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, kWindowManagerMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return frame.frameGeometry() != frame.geometry() && frame.geometry() == kUsersNormal;
        },
        kWindowManagerMs))
        << "framed where the user had it";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    ASSERT_NO_FATAL_FAILURE(window_manager_ways::Maximise(frame, c.way));
    ASSERT_TRUE(window_manager_ways::ComesMaximised(frame, area));
    if (c.restoredInBetween) {
        ASSERT_NO_FATAL_FAILURE(window_manager_ways::Restore(frame, c.way));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !frame.isMaximized() && frame.geometry() == kUsersNormal; },
            kWindowManagerMs))
            << "restored where the user had it";
        ASSERT_NO_FATAL_FAILURE(window_manager_ways::Maximise(frame, c.way));
        ASSERT_TRUE(window_manager_ways::ComesMaximised(frame, area)) << "maximised again";
    }

    // File > Exit, answered OK; nothing to save.
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    ASSERT_TRUE(frame.close());
    EXPECT_EQ(Settings().ReadString(QStringLiteral("LastWinPos")),
              QString::fromLatin1(kStoredMaximised));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StoredNormalRectangleTest,
    testing::Values(
        MaximisedCase{"openbox", WindowManager::kOpenbox, Way::kTheProgram, false},
        MaximisedCase{"openboxMessage", WindowManager::kOpenbox, Way::kTheWindowManager, false},
        MaximisedCase{"openboxDoubleClick", WindowManager::kOpenbox, Way::kDoubleClickOnTheTitle,
                      false},
        MaximisedCase{"fluxbox", WindowManager::kFluxbox, Way::kTheProgram, false},
        // Height first, then the width after the state.
        MaximisedCase{"fluxboxMessage", WindowManager::kFluxbox, Way::kTheWindowManager, false},
        MaximisedCase{"fluxboxKey", WindowManager::kFluxbox, Way::kTheWindowManagersKey, false},
        // Its own toggle restores by deleting the state.
        MaximisedCase{"fluxboxKeyThrice", WindowManager::kFluxbox, Way::kTheWindowManagersKey,
                      true},
        MaximisedCase{"xfwm4", WindowManager::kXfwm4, Way::kTheProgram, false},
        // The maximised rectangle first, then the state.
        MaximisedCase{"xfwm4Message", WindowManager::kXfwm4, Way::kTheWindowManager, false},
        MaximisedCase{"xfwm4Key", WindowManager::kXfwm4, Way::kTheWindowManagersKey, false},
        MaximisedCase{"xfwm4KeyThrice", WindowManager::kXfwm4, Way::kTheWindowManagersKey, true},
        MaximisedCase{"xfwm4DoubleClick", WindowManager::kXfwm4, Way::kDoubleClickOnTheTitle,
                      false},
        MaximisedCase{"icewmMessage", WindowManager::kIcewm, Way::kTheWindowManager, false}),
    [](const testing::TestParamInfo<MaximisedCase>& param) { return param.param.name; });

}  // namespace
