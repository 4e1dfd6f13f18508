#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>

#include "WindowManagerWays.h"
#include "app/ExposedFrameFit.h"
#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "app/WindowPlacement.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "support/ScriptedModalPresenter.h"
#include "support/StandInWindowManager.h"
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

// Outside a window manager's virtual screen, runs the test again on one under the window manager
// and says so.
bool RanUnderTheWindowManager(WindowManager manager) {
    if (x11_rerun::HasWindowManager()) {
        return false;
    }
    const std::string failure =
        x11_rerun::RunCurrentTestUnderWindowManager(kScreenWidth, kScreenHeight, manager);
    EXPECT_TRUE(failure.empty()) << failure;
    return true;
}

// The program started with that placement kept from the last run: its window shown, maybe not
// drawn yet.
void StartFrom(const char* stored, CMainFrame*& started) {
    Settings().WriteString(QStringLiteral("LastWinPos"), QString::fromLatin1(stored));
    Settings().WriteInt(CQPXApp::kMenuLaunchStartupKey, 0);
    CQPXApp& app = CQPXApp::Instance();
    ASSERT_TRUE(app.InitInstance());
    started = app.MainFrame();
}

// The program started with the user's normal window kept from the last run, once the window
// manager has framed the window where the user had it.
void StartFramedWhereTheUserHadIt(CMainFrame*& started) {
    ASSERT_NO_FATAL_FAILURE(StartFrom(kStoredNormal, started));
    CMainFrame& frame = *started;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, kWindowManagerMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return frame.frameGeometry() != frame.geometry() && frame.geometry() == kUsersNormal;
        },
        kWindowManagerMs))
        << "framed where the user had it";
}

// Maximised the given way, once the window manager has said so and given it all of the work area.
void MaximiseAndWait(CMainFrame& frame, Way way) {
    ASSERT_NO_FATAL_FAILURE(window_manager_ways::Maximise(frame, way));
    ASSERT_TRUE(window_manager_ways::ComesMaximised(
        frame, QGuiApplication::primaryScreen()->availableGeometry()));
}

// File > Exit, answered OK (nothing to save): the placement stored for the next start.
std::string StoredOnExit(CMainFrame& frame) {
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    EXPECT_TRUE(frame.close());
    return Settings().ReadString(QStringLiteral("LastWinPos")).toStdString();
}

// What the settings keep for a window left normal, or maximised, with that normal rectangle.
std::string StoredNormalAt(const QRect& normal) {
    WindowPlacement stored;
    stored.normal = normal;
    return stored.Format().toStdString();
}

std::string StoredMaximisedAt(const QRect& normal) {
    WindowPlacement stored;
    stored.flags = WindowPlacement::kRestoreToMaximized;
    stored.showCommand = WindowPlacement::kShowMaximized;
    stored.normal = normal;
    return stored.Format().toStdString();
}

// The program started with the window left maximised in the last run, once it is on the screen.
void StartLeftMaximised(CMainFrame*& started) {
    ASSERT_NO_FATAL_FAILURE(StartFrom(kStoredMaximised, started));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(started, kWindowManagerMs));
}

// The program started with the window left maximised where nobody maximises it (no window manager,
// or one that keeps no maximised state): at the user's normal rectangle.
void StartLeftMaximisedAtTheUsersNormal(CMainFrame*& started) {
    ASSERT_NO_FATAL_FAILURE(StartLeftMaximised(started));
    const CMainFrame& frame = *started;
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.geometry() == kUsersNormal; }, kWindowManagerMs))
        << "shown at the normal rectangle, " << frame.geometry().x() << "," << frame.geometry().y()
        << " " << frame.width() << "x" << frame.height();
}

class StoredNormalRectangleTest : public testing::TestWithParam<MaximisedCase> {};

// Whichever window manager frames the window, in whatever order it tells the maximised rectangle
// and the state, and whichever way the user maximised the window (and restored and maximised it
// again), the placement stored when the program ends keeps the user's normal rectangle, never the
// maximised one: the next start restores the window to it.
TEST_P(StoredNormalRectangleTest, KeepsTheUsersNormalRectangleOfAMaximisedWindow) {
    const MaximisedCase& c = GetParam();
    if (RanUnderTheWindowManager(c.manager)) {
        return;
    }
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFramedWhereTheUserHadIt(started));
    CMainFrame& frame = *started;

    ASSERT_NO_FATAL_FAILURE(MaximiseAndWait(frame, c.way));
    if (c.restoredInBetween) {
        ASSERT_NO_FATAL_FAILURE(window_manager_ways::Restore(frame, c.way));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !frame.isMaximized() && frame.geometry() == kUsersNormal; },
            kWindowManagerMs))
            << "restored where the user had it";
        ASSERT_NO_FATAL_FAILURE(MaximiseAndWait(frame, c.way)) << "maximised again";
    }

    EXPECT_EQ(StoredOnExit(frame), kStoredMaximised);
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

// How the user sized the normal window through the window manager: its frame stretched to the
// sides of the available area, all four, or left and right only, or top and bottom only.
enum class Sized { kFilled, kAsWide, kAsTall };
// What the user does once the sized window is maximised.
enum class Then { kRestores, kQuits };
// The corner the window manager is asked to put where the user wants it: the client area's, or
// the frame's, as `wmctrl -e` asks it.
enum class Corner { kClients, kFrames };

struct SizedByHandCase {
    const char* name;
    WindowManager manager;
    Way way;
    Sized sized;
    Then then;
    Corner asked = Corner::kClients;
};

void PrintTo(const SizedByHandCase& c, std::ostream* out) {
    *out << c.name;
}

// The client rectangle whose frame reaches the sides of the available area the case names; the
// other edges stay where the user had them.
QRect SizedByHand(const QWidget& window, const QRect& area, Sized sized) {
    const QRect room = area.marginsRemoved(window.windowHandle()->frameMargins());
    switch (sized) {
        case Sized::kAsWide:
            return QRect(room.left(), kUsersNormal.top(), room.width(), kUsersNormal.height());
        case Sized::kAsTall:
            return QRect(kUsersNormal.left(), room.top(), kUsersNormal.width(), room.height());
        case Sized::kFilled:
            break;
    }
    return room;
}

std::string Described(const QRect& rect) {
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " +
           std::to_string(rect.x()) + "," + std::to_string(rect.y());
}

// Longer than a window manager takes to tell all of a maximising or a restore; a user looks at
// the window a moment before maximising it.
constexpr int kMomentMs = 2'000;

class SizedByHandTest : public testing::TestWithParam<SizedByHandCase> {};

// A normal window the user made as large, as wide or as tall as the available area is the user's
// normal window like any other: maximised, it comes back at that size and place when restored,
// and the program quitting while it is maximised stores that rectangle for the next start.
TEST_P(SizedByHandTest, KeepsTheSizeTheUserGaveThroughMaximiseAndRestore) {
    const SizedByHandCase& c = GetParam();
    if (RanUnderTheWindowManager(c.manager)) {
        return;
    }
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFramedWhereTheUserHadIt(started));
    CMainFrame& frame = *started;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    const QRect sized = SizedByHand(frame, area, c.sized);
    if (c.asked == Corner::kFrames) {
        const QMargins margins = frame.windowHandle()->frameMargins();
        x11_rerun::MoveResizeFrameThroughWindowManager(
            frame, sized.topLeft() - QPoint(margins.left(), margins.top()), sized.size());
    } else {
        x11_rerun::MoveResizeThroughWindowManager(frame, sized);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.geometry() == sized; }, kWindowManagerMs))
        << "sized by hand";
    QTest::qWait(kMomentMs);
    ASSERT_EQ(Described(frame.geometry()), Described(sized)) << "left as the user sized it";
    ASSERT_FALSE(frame.isMaximized());

    ASSERT_NO_FATAL_FAILURE(MaximiseAndWait(frame, c.way));
    if (c.then == Then::kRestores) {
        ASSERT_NO_FATAL_FAILURE(window_manager_ways::Restore(frame, c.way));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isMaximized(); }, kWindowManagerMs))
            << "said normal";
        static_cast<void>(
            QTest::qWaitFor([&] { return frame.geometry() == sized; }, kWindowManagerMs));
        // The program checks a restore once the window system has been quiet a moment.
        QTest::qWait(kMomentMs);
        EXPECT_EQ(Described(frame.geometry()), Described(sized)) << "restored";
        ASSERT_NO_FATAL_FAILURE(MaximiseAndWait(frame, c.way)) << "maximised again";
    }

    EXPECT_EQ(StoredOnExit(frame), StoredMaximisedAt(sized));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SizedByHandTest,
    testing::Values(
        SizedByHandCase{"icewmFilledRestored", WindowManager::kIcewm, Way::kTheWindowManager,
                        Sized::kFilled, Then::kRestores},
        SizedByHandCase{"icewmFilledQuit", WindowManager::kIcewm, Way::kTheProgram, Sized::kFilled,
                        Then::kQuits},
        SizedByHandCase{"icewmWideRestored", WindowManager::kIcewm, Way::kTheProgram,
                        Sized::kAsWide, Then::kRestores},
        SizedByHandCase{"icewmWideQuit", WindowManager::kIcewm, Way::kTheWindowManager,
                        Sized::kAsWide, Then::kQuits},
        SizedByHandCase{"icewmTallRestored", WindowManager::kIcewm, Way::kTheWindowManager,
                        Sized::kAsTall, Then::kRestores},
        SizedByHandCase{"icewmTallQuit", WindowManager::kIcewm, Way::kTheWindowManager,
                        Sized::kAsTall, Then::kQuits},
        SizedByHandCase{"xfwm4FilledRestored", WindowManager::kXfwm4, Way::kTheWindowManagersKey,
                        Sized::kFilled, Then::kRestores},
        SizedByHandCase{"xfwm4FilledQuit", WindowManager::kXfwm4, Way::kTheWindowManager,
                        Sized::kFilled, Then::kQuits},
        SizedByHandCase{"xfwm4WideRestored", WindowManager::kXfwm4, Way::kDoubleClickOnTheTitle,
                        Sized::kAsWide, Then::kRestores},
        SizedByHandCase{"xfwm4WideQuit", WindowManager::kXfwm4, Way::kTheWindowManagersKey,
                        Sized::kAsWide, Then::kQuits},
        SizedByHandCase{"xfwm4TallRestored", WindowManager::kXfwm4, Way::kTheWindowManager,
                        Sized::kAsTall, Then::kRestores},
        SizedByHandCase{"xfwm4TallQuit", WindowManager::kXfwm4, Way::kTheProgram, Sized::kAsTall,
                        Then::kQuits},
        SizedByHandCase{"fluxboxFilledRestored", WindowManager::kFluxbox, Way::kTheWindowManager,
                        Sized::kFilled, Then::kRestores},
        SizedByHandCase{"fluxboxFilledQuit", WindowManager::kFluxbox, Way::kTheWindowManagersKey,
                        Sized::kFilled, Then::kQuits},
        SizedByHandCase{"fluxboxWideRestored", WindowManager::kFluxbox, Way::kTheWindowManagersKey,
                        Sized::kAsWide, Then::kRestores},
        SizedByHandCase{"fluxboxWideQuit", WindowManager::kFluxbox, Way::kTheProgram,
                        Sized::kAsWide, Then::kQuits},
        SizedByHandCase{"fluxboxTallRestored", WindowManager::kFluxbox, Way::kTheProgram,
                        Sized::kAsTall, Then::kRestores},
        SizedByHandCase{"fluxboxTallQuit", WindowManager::kFluxbox, Way::kTheWindowManager,
                        Sized::kAsTall, Then::kQuits},
        SizedByHandCase{"openboxFilledRestored", WindowManager::kOpenbox,
                        Way::kDoubleClickOnTheTitle, Sized::kFilled, Then::kRestores},
        SizedByHandCase{"openboxFilledQuit", WindowManager::kOpenbox, Way::kTheWindowManager,
                        Sized::kFilled, Then::kQuits},
        SizedByHandCase{"openboxWideRestored", WindowManager::kOpenbox, Way::kTheWindowManager,
                        Sized::kAsWide, Then::kRestores},
        SizedByHandCase{"openboxWideQuit", WindowManager::kOpenbox, Way::kDoubleClickOnTheTitle,
                        Sized::kAsWide, Then::kQuits},
        SizedByHandCase{"openboxTallRestored", WindowManager::kOpenbox, Way::kTheProgram,
                        Sized::kAsTall, Then::kRestores},
        SizedByHandCase{"openboxTallQuit", WindowManager::kOpenbox, Way::kTheWindowManager,
                        Sized::kAsTall, Then::kQuits},
        // openbox then tells the restored window where its frame lies, as if the client were
        // there.
        SizedByHandCase{"openboxWideByTheFrameRestored", WindowManager::kOpenbox,
                        Way::kTheWindowManager, Sized::kAsWide, Then::kRestores, Corner::kFrames},
        SizedByHandCase{"openboxFilledByTheFrameRestored", WindowManager::kOpenbox,
                        Way::kDoubleClickOnTheTitle, Sized::kFilled, Then::kRestores,
                        Corner::kFrames},
        SizedByHandCase{"openboxTallByTheFrameQuit", WindowManager::kOpenbox, Way::kTheProgram,
                        Sized::kAsTall, Then::kQuits, Corner::kFrames},
        SizedByHandCase{"icewmWideByTheFrameRestored", WindowManager::kIcewm,
                        Way::kTheWindowManager, Sized::kAsWide, Then::kRestores, Corner::kFrames},
        SizedByHandCase{"xfwm4WideByTheFrameRestored", WindowManager::kXfwm4,
                        Way::kTheWindowManagersKey, Sized::kAsWide, Then::kRestores,
                        Corner::kFrames},
        SizedByHandCase{"fluxboxWideByTheFrameRestored", WindowManager::kFluxbox,
                        Way::kTheWindowManager, Sized::kAsWide, Then::kRestores, Corner::kFrames}),
    [](const testing::TestParamInfo<SizedByHandCase>& param) { return param.param.name; });

struct WindowManagerCase {
    const char* name;
    WindowManager manager;
};

void PrintTo(const WindowManagerCase& c, std::ostream* out) {
    *out << c.name;
}

std::string NameOfCase(const testing::TestParamInfo<WindowManagerCase>& param) {
    return param.param.name;
}

// The size and place a user gives the window through the X server, as `xdotool windowsize` and
// `windowmove` give them: inside the screen, away from the kept rectangle.
const QRect kGivenByTheUser(230, 160, 520, 380);

void GiveThroughTheServer(const QWidget& window, const QRect& client) {
    const QString id = QString::number(window.winId());
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowsize"), id, QString::number(client.width()),
                       QString::number(client.height())});
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowmove"), id, QString::number(client.x()),
                       QString::number(client.y())});
}

class NobodyMaximisesTest : public testing::TestWithParam<WindowManagerCase> {};

// With no window manager, or one that keeps no maximised state, a window left maximised comes back
// at its normal rectangle, for nobody maximises it: it is a normal window, and the size and place
// the user then gives it are stored when the program ends.
TEST_P(NobodyMaximisesTest, StoresTheSizeAndPlaceTheUserGaveTheWindow) {
    const WindowManagerCase& c = GetParam();
    if (RanUnderTheWindowManager(c.manager)) {
        return;
    }
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartLeftMaximisedAtTheUsersNormal(started));
    CMainFrame& frame = *started;

    GiveThroughTheServer(frame, kGivenByTheUser);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frame.geometry() == kGivenByTheUser; }, kWindowManagerMs))
        << "given a new size and place, " << Described(frame.geometry());

    EXPECT_EQ(StoredOnExit(frame), StoredNormalAt(kGivenByTheUser));
}

INSTANTIATE_TEST_SUITE_P(Managers, NobodyMaximisesTest,
                         testing::Values(WindowManagerCase{"noWindowManager", WindowManager::kNone},
                                         WindowManagerCase{"twm", WindowManager::kTwm}),
                         NameOfCase);

// When a window manager starts while the program runs without one: before the program's window is
// first exposed (shown, not yet drawn), or seconds after it was drawn.
enum class Starts { kBeforeExposed, kSecondsAfter };

struct LateCase {
    const char* name;
    WindowManager manager;
    Starts starts;
};

void PrintTo(const LateCase& c, std::ostream* out) {
    *out << c.name;
}

class LateWindowManagerTest : public testing::TestWithParam<LateCase> {};

// At a session's start, or where the window manager is slow to come up, the program shows its
// window before any window manager runs. A window left maximised is at its normal rectangle then;
// once the window manager runs, it maximises the window, and the program quitting stores the
// maximised state with the user's normal rectangle, not the maximised one.
TEST_P(LateWindowManagerTest, MaximisesTheWindowLeftMaximisedAndStoresTheUsersNormalRectangle) {
    const LateCase& c = GetParam();
    if (RanUnderTheWindowManager(WindowManager::kNone)) {
        return;
    }
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFrom(kStoredMaximised, started));
    CMainFrame& frame = *started;
    if (c.starts == Starts::kBeforeExposed) {
        ASSERT_FALSE(frame.windowHandle()->isExposed()) << "drawn already";
    } else {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, kWindowManagerMs));
        QTest::qWait(kMomentMs);
        ASSERT_EQ(Described(frame.geometry()), Described(kUsersNormal)) << "nobody maximised it";
    }

    const x11_rerun::StartedWindowManager manager(c.manager);
    ASSERT_TRUE(manager.Ready()) << manager.Account();
    ASSERT_TRUE(window_manager_ways::ComesMaximised(frame)) << "once the window manager runs";
    EXPECT_EQ(StoredOnExit(frame), kStoredMaximised);
}

INSTANTIATE_TEST_SUITE_P(
    Managers, LateWindowManagerTest,
    testing::Values(
        LateCase{"openboxBeforeExposed", WindowManager::kOpenbox, Starts::kBeforeExposed},
        LateCase{"openboxSecondsAfter", WindowManager::kOpenbox, Starts::kSecondsAfter},
        LateCase{"fluxboxBeforeExposed", WindowManager::kFluxbox, Starts::kBeforeExposed},
        LateCase{"fluxboxSecondsAfter", WindowManager::kFluxbox, Starts::kSecondsAfter},
        LateCase{"xfwm4BeforeExposed", WindowManager::kXfwm4, Starts::kBeforeExposed},
        LateCase{"xfwm4SecondsAfter", WindowManager::kXfwm4, Starts::kSecondsAfter},
        LateCase{"icewmSecondsAfter", WindowManager::kIcewm, Starts::kSecondsAfter}),
    [](const testing::TestParamInfo<LateCase>& param) { return param.param.name; });

// A window left maximised at a normal rectangle at the top of the screen, which twm frames with its
// title bar above the screen: the program brings the title bar onto the screen. Replaced by a
// window manager that keeps maximised states, the window is maximised, and stored so with the
// rectangle it had under twm.
TEST(LateWindowManager, MaximisesAWindowFittedUnderTwmWhenItReplacesTwm) {
    if (RanUnderTheWindowManager(WindowManager::kNone)) {
        return;
    }
    x11_rerun::StartedWindowManager twm(WindowManager::kTwm);
    ASSERT_TRUE(twm.Ready()) << twm.Account();
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFrom("2:3:-1:-1:-1:-1:0:0:600:420", started));
    CMainFrame& frame = *started;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !frame.windowHandle()->frameMargins().isNull() &&
                   screen.contains(frame.frameGeometry());
        },
        kWindowManagerMs))
        << "title bar on the screen, frame at " << Described(frame.frameGeometry());
    QTest::qWait(kMomentMs);
    const QRect underTwm = frame.geometry();

    twm.End();
    const x11_rerun::StartedWindowManager openbox(WindowManager::kOpenbox);
    ASSERT_TRUE(openbox.Ready()) << openbox.Account();
    ASSERT_TRUE(window_manager_ways::ComesMaximised(frame)) << "once openbox runs";
    EXPECT_EQ(StoredOnExit(frame), StoredMaximisedAt(underTwm));
}

// How the window manager that maximised the window goes: ended as at a session's end, and twm
// started in its place; or killed, which leaves its names on the root window, and twm or no window
// manager in its place.
enum class Goes { kEndedForTwm, kKilledForTwm, kKilledForNone };

struct GoingCase {
    const char* name;
    WindowManager manager;
    Goes goes;
    // What the user then gives the window through the X server.
    QRect given = kGivenByTheUser;
};

void PrintTo(const GoingCase& c, std::ostream* out) {
    *out << c.name;
}

// As wide as the screen: a rectangle a window manager that keeps maximised states might give on its
// way to maximising the window, the user's where none runs.
const QRect kAsWideAsTheScreen(0, 160, kScreenWidth, 380);

class WindowManagerGoesTest : public testing::TestWithParam<GoingCase> {};

// From the moment no running window manager keeps the maximised state, the window left maximised
// counts as normal, whatever the state its window manager left on it: the size and place the user
// then gives it are stored when the program ends.
TEST_P(WindowManagerGoesTest, StoresTheSizeAndPlaceTheUserThenGives) {
    const GoingCase& c = GetParam();
    if (RanUnderTheWindowManager(WindowManager::kNone)) {
        return;
    }
    x11_rerun::StartedWindowManager manager(c.manager);
    ASSERT_TRUE(manager.Ready()) << manager.Account();
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartLeftMaximised(started));
    CMainFrame& frame = *started;
    ASSERT_TRUE(window_manager_ways::ComesMaximised(frame));

    std::optional<x11_rerun::StartedWindowManager> twm;
    if (c.goes == Goes::kEndedForTwm) {
        manager.End();
    } else {
        manager.Kill();
        ASSERT_TRUE(x11_rerun::RootNamesAWindowManager()) << "its names left behind";
    }
    ASSERT_TRUE(x11_rerun::ScreenIsFree());
    if (c.goes != Goes::kKilledForNone) {
        twm.emplace(WindowManager::kTwm);
        ASSERT_TRUE(twm->Ready()) << twm->Account();
    }

    // Left at the maximised size by a window manager that is gone, the window goes back to the
    // user's normal rectangle by itself; the user gives a new one once it has.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return frame.geometry() == x11_rerun::RectangleOnTheServer(frame) &&
                   !CExposedFrameFit::IsSettling(frame);
        },
        kWindowManagerMs));
    GiveThroughTheServer(frame, c.given);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.geometry() == c.given; }, kWindowManagerMs))
        << "given a new size and place, " << Described(frame.geometry());
    // Longer than the program holds back a rectangle as wide as the screen.
    QTest::qWait(kMomentMs);

    EXPECT_EQ(StoredOnExit(frame), StoredNormalAt(c.given));
}

INSTANTIATE_TEST_SUITE_P(
    Managers, WindowManagerGoesTest,
    testing::Values(GoingCase{"openboxEndedForTwm", WindowManager::kOpenbox, Goes::kEndedForTwm},
                    GoingCase{"fluxboxEndedForTwm", WindowManager::kFluxbox, Goes::kEndedForTwm},
                    GoingCase{"xfwm4KilledForTwm", WindowManager::kXfwm4, Goes::kKilledForTwm},
                    GoingCase{"icewmKilledForNone", WindowManager::kIcewm, Goes::kKilledForNone},
                    GoingCase{"fluxboxKilledForNoneAsWide", WindowManager::kFluxbox,
                              Goes::kKilledForNone, kAsWideAsTheScreen}),
    [](const testing::TestParamInfo<GoingCase>& param) { return param.param.name; });

// A window manager that lists many hints before the maximised states, as mutter and KWin do, keeps
// those states all the same: a window it maximised is stored maximised, with the user's normal
// rectangle.
TEST(ManyHints, AWindowManagerThatListsTheMaximisedStatesLateKeepsThem) {
    if (RanUnderTheWindowManager(WindowManager::kOpenbox)) {
        return;
    }
    constexpr int kHintsBefore = 100;
    x11_rerun::ListManyHintsFirst(kHintsBefore);
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartLeftMaximised(started));
    ASSERT_TRUE(window_manager_ways::ComesMaximised(*started));
    EXPECT_EQ(StoredOnExit(*started), kStoredMaximised);
}

// What the user does once the window manager that kept the window maximised has been replaced.
enum class Afterwards { kQuits, kRestores };

// Where marco, replacing another window manager, had the window a moment before it maximised it.
const QRect kAtTheHandover(0, 23, 600, 443);

struct ReplacedCase {
    const char* name;
    // The window manager that replaces openbox; none: the test's own, which leaves the root window
    // naming no window manager, as mutter and GNOME Shell do.
    std::optional<WindowManager> by;
    Afterwards then;
    // Where the test's own puts the window before it maximises it, a moment later; none: it
    // maximises it at once.
    QRect putsFirstAt = QRect();
    // Whether the root window lists what the test's own supports: openbox replaced by mutter
    // takes the list away as it leaves, after mutter has made it.
    bool listed = true;
};

void PrintTo(const ReplacedCase& c, std::ostream* out) {
    *out << c.name;
}

// Where the test's own window manager restores a window it never had normal: as kwin_x11 does, a
// size and place of its own.
const QRect kItsOwnRestore(0, 41, 682, 471);

class ReplacedWhileMaximisedTest : public testing::TestWithParam<ReplacedCase> {};

// The user's window manager is replaced while the window is maximised (GNOME's own restart of its
// shell, `kwin_x11 --replace`): the new one keeps the window maximised. The program quitting then
// stores it maximised with the user's normal rectangle, not the maximised one nor the one the old
// window manager let go of the window at; restored, the window gets the user's normal rectangle
// back, not a size of the new window manager's own.
TEST_P(ReplacedWhileMaximisedTest, KeepsTheUsersNormalRectangle) {
    const ReplacedCase& c = GetParam();
    if (RanUnderTheWindowManager(WindowManager::kNone)) {
        return;
    }
    const x11_rerun::StartedWindowManager openbox(WindowManager::kOpenbox);
    ASSERT_TRUE(openbox.Ready()) << openbox.Account();
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFramedWhereTheUserHadIt(started));
    CMainFrame& frame = *started;
    ASSERT_NO_FATAL_FAILURE(MaximiseAndWait(frame, Way::kTheProgram));

    std::optional<x11_rerun::StartedWindowManager> replacing;
    std::optional<x11_rerun::StandInWindowManager> standIn;
    if (c.by) {
        replacing.emplace(*c.by, x11_rerun::Replaces::kTheRunningOne);
        ASSERT_TRUE(replacing->Ready()) << replacing->Account();
    } else {
        standIn.emplace(x11_rerun::StandInWindowManager::Ways{
            .listsWhatItSupports = c.listed,
            .restoresTo = kItsOwnRestore,
            .putsFirstAt = c.putsFirstAt,
            .saysItsWaysAfterMs = c.putsFirstAt.isValid() ? kMomentMs : 0});
        ASSERT_TRUE(standIn->Ready());
        ASSERT_FALSE(x11_rerun::RootNamesAWindowManager()) << "names none, as mutter";
    }
    ASSERT_TRUE(window_manager_ways::ComesMaximised(frame)) << "kept maximised";
    // Longer than the program holds back a rectangle told in the handover.
    QTest::qWait(kMomentMs);

    if (c.then == Afterwards::kRestores) {
        frame.showNormal();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !frame.isMaximized() && frame.geometry() == kUsersNormal; },
            kWindowManagerMs))
            << "restored to " << Described(frame.geometry());
        EXPECT_EQ(StoredOnExit(frame), kStoredNormal);
    } else {
        EXPECT_EQ(StoredOnExit(frame), kStoredMaximised);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, ReplacedWhileMaximisedTest,
    testing::Values(ReplacedCase{"byOpenboxQuit", WindowManager::kOpenbox, Afterwards::kQuits},
                    ReplacedCase{"byIcewmQuit", WindowManager::kIcewm, Afterwards::kQuits},
                    ReplacedCase{"byXfwm4Restored", WindowManager::kXfwm4, Afterwards::kRestores},
                    ReplacedCase{"byOneThatNamesNoneQuit", std::nullopt, Afterwards::kQuits},
                    ReplacedCase{"byOneThatNamesNoneRestored", std::nullopt, Afterwards::kRestores},
                    ReplacedCase{"byOneThatMaximisesItAMomentAfterTheHandoverQuit", std::nullopt,
                                 Afterwards::kQuits, kAtTheHandover},
                    ReplacedCase{"byOneWhoseListWasTakenAwayQuit", std::nullopt, Afterwards::kQuits,
                                 QRect(), false},
                    ReplacedCase{"byOneWhoseListWasTakenAwayRestored", std::nullopt,
                                 Afterwards::kRestores, QRect(), false}),
    [](const testing::TestParamInfo<ReplacedCase>& param) { return param.param.name; });

// A window manager that had the window normal, with the user's rectangle, may restore it to a place
// of its own all the same: that is where the window goes, as long as it is inside the screen, and
// it is the rectangle stored.
TEST(SameWindowManager, RestoresTheWindowWhereItPleases) {
    if (RanUnderTheWindowManager(WindowManager::kNone)) {
        return;
    }
    const x11_rerun::StandInWindowManager standIn(
        {.namesItself = true, .restoresTo = kItsOwnRestore});
    ASSERT_TRUE(standIn.Ready());
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFrom(kStoredNormal, started));
    CMainFrame& frame = *started;
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.geometry() == kUsersNormal; }, kWindowManagerMs))
        << "shown where the user had it, " << Described(frame.geometry());
    // Longer than the program holds back a rectangle told.
    QTest::qWait(kMomentMs);
    ASSERT_NO_FATAL_FAILURE(MaximiseAndWait(frame, Way::kTheProgram));

    frame.showNormal();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !frame.isMaximized() && frame.geometry() == kItsOwnRestore; },
                        kWindowManagerMs))
        << "restored to " << Described(frame.geometry());
    // The program checks a restore once the window system has been quiet a moment.
    QTest::qWait(kMomentMs);
    EXPECT_EQ(StoredOnExit(frame), StoredNormalAt(kItsOwnRestore));
}

// A window manager that starts late, as at a session's start, may report the window at a place of
// its own before it names itself and maximises the window left maximised (fluxbox, by its border's
// width), seconds later on a busy machine: that place is not the user's, and the stored one does
// not creep from start to start.
TEST(LateWindowManager, APlaceReportedBeforeItNamesItselfIsNotTheUsers) {
    if (RanUnderTheWindowManager(WindowManager::kNone)) {
        return;
    }
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartLeftMaximisedAtTheUsersNormal(started));
    CMainFrame& frame = *started;

    const x11_rerun::StandInWindowManager late({.namesItself = true,
                                                .putsFirstAt = kUsersNormal.translated(-1, -1),
                                                .saysItsWaysAfterMs = kMomentMs});
    ASSERT_TRUE(late.Ready());
    ASSERT_TRUE(window_manager_ways::ComesMaximised(frame)) << "once it names itself";
    EXPECT_EQ(StoredOnExit(frame), kStoredMaximised);
}

// At a session's start a window manager may take the screen just before the program shows its
// window and be busy starting a while longer (metacity and marco): it then handles what the
// program asked meanwhile, in the order asked, though the window was not its own when asked. A
// window left maximised comes up maximised, and is stored so: nothing the program asks on the way
// restores it.
TEST(LateWindowManager, ABusyStartMaximisesTheWindowLeftMaximised) {
    if (RanUnderTheWindowManager(WindowManager::kNone)) {
        return;
    }
    x11_rerun::StandInWindowManager busy(
        {.namesItself = true, .restoresTo = QRect(26, 60, 600, 420), .startsBusy = true});
    ASSERT_TRUE(busy.Ready());
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFrom(kStoredMaximised, started));
    CMainFrame& frame = *started;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return busy.AskedToShow(static_cast<std::uint32_t>(frame.winId())); },
                        kWindowManagerMs))
        << "the window asked to be shown";
    busy.FinishStarting();
    // Said maximised and given the whole screen. Only the size is awaited: Qt tells the widget no
    // move when the first place the window system reports is the one the window was made at, the
    // top left corner, where the stand-in maximises it.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isMaximized() && frame.size() == screen; },
                                kWindowManagerMs))
        << (frame.isMaximized() ? "said maximised, " : "said normal, ")
        << Described(frame.geometry());
    EXPECT_EQ(StoredOnExit(frame), kStoredMaximised);
}

// A window manager that lists one of the two maximised states only keeps no maximised window,
// though it leaves the other state on the window as the window asked it: the window counts as
// normal, and is stored so, with the rectangle it has. The window asks both before the window
// manager starts, as a window left maximised does at a session's start.
TEST(OneMaximisedState, AWindowManagerThatListsOneKeepsNoMaximisedWindow) {
    if (RanUnderTheWindowManager(WindowManager::kNone)) {
        return;
    }
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartLeftMaximisedAtTheUsersNormal(started));
    CMainFrame& frame = *started;

    const x11_rerun::StandInWindowManager vertical(
        {.namesItself = true, .listsBothMaximisedStates = false});
    ASSERT_TRUE(vertical.Ready());
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return frame.height() == screenHeight && frame.width() == kUsersNormal.width(); },
        kWindowManagerMs))
        << "maximised vertically, " << Described(frame.geometry());
    ASSERT_TRUE(frame.isMaximized()) << "both states left on the window";

    const QRect has = frame.geometry();
    EXPECT_EQ(StoredOnExit(frame), StoredNormalAt(has));
}

// How the user leaves the window neither normal nor maximised when the program ends: minimised,
// or full screen through the window manager's own command (the program has none).
enum class LeftAs { kMinimised, kFullScreen };

struct LeftCase {
    const char* name;
    LeftAs left;
    bool fromMaximised;
    // Left full screen again, the same way, before the program ends.
    bool thenBack = false;
    WindowManager manager = WindowManager::kOpenbox;
};

void PrintTo(const LeftCase& c, std::ostream* out) {
    *out << c.name;
}

void LeaveAs(CMainFrame& frame, LeftAs left) {
    if (left == LeftAs::kMinimised) {
        frame.showMinimized();
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isMinimized(); }, kWindowManagerMs));
        return;
    }
    x11_rerun::FullScreenThroughWindowManager(frame);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isFullScreen() && frame.geometry() == screen; },
                                kWindowManagerMs))
        << "full screen, " << Described(frame.geometry());
}

// Full screen left through the window manager: the window is as it was before, maximised or at the
// user's normal rectangle, its client area where it was and not where its frame was (a full-screen
// window has no frame, and gets it back only as it leaves full screen).
void BackFromFullScreen(CMainFrame& frame, bool toMaximised) {
    x11_rerun::FullScreenThroughWindowManager(frame, false);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !frame.isFullScreen() && !CExposedFrameFit::IsSettling(frame); },
        kWindowManagerMs))
        << "left full screen";
    if (toMaximised) {
        ASSERT_TRUE(window_manager_ways::ComesMaximised(frame)) << "maximised again";
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return frame.geometry() == kUsersNormal &&
                   x11_rerun::RectangleOnTheServer(frame) == kUsersNormal;
        },
        kWindowManagerMs))
        << "back where the user had it, " << Described(frame.geometry());
}

class LeftTest : public testing::TestWithParam<LeftCase> {};

// A window minimised or made full screen from normal comes back normal at the next start; one
// minimised or made full screen from maximised comes back maximised (openbox takes the maximised
// states off a full-screen window, and gives them back when it leaves full screen). Either keeps
// the user's normal rectangle; so does one made full screen and back again.
TEST_P(LeftTest, ComesBackAsItWouldBeRestored) {
    const LeftCase& c = GetParam();
    if (RanUnderTheWindowManager(c.manager)) {
        return;
    }
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFramedWhereTheUserHadIt(started));
    CMainFrame& frame = *started;
    if (c.fromMaximised) {
        ASSERT_NO_FATAL_FAILURE(MaximiseAndWait(frame, Way::kTheProgram));
    }
    ASSERT_NO_FATAL_FAILURE(LeaveAs(frame, c.left));
    if (c.thenBack) {
        ASSERT_NO_FATAL_FAILURE(BackFromFullScreen(frame, c.fromMaximised));
    }
    EXPECT_EQ(StoredOnExit(frame), c.fromMaximised ? kStoredMaximised : kStoredNormal);
}

INSTANTIATE_TEST_SUITE_P(
    From, LeftTest,
    testing::Values(LeftCase{"minimisedFromNormal", LeftAs::kMinimised, false},
                    LeftCase{"minimisedFromMaximised", LeftAs::kMinimised, true},
                    LeftCase{"fullScreenFromNormal", LeftAs::kFullScreen, false},
                    LeftCase{"fullScreenFromMaximised", LeftAs::kFullScreen, true},
                    LeftCase{"fullScreenAndBack", LeftAs::kFullScreen, false, true},
                    LeftCase{"fullScreenAndBackToMaximised", LeftAs::kFullScreen, true, true},
                    LeftCase{"fluxboxFullScreenAndBack", LeftAs::kFullScreen, false, true,
                             WindowManager::kFluxbox},
                    LeftCase{"xfwm4FullScreenAndBack", LeftAs::kFullScreen, false, true,
                             WindowManager::kXfwm4},
                    LeftCase{"xfwm4FullScreenAndBackToMaximised", LeftAs::kFullScreen, true, true,
                             WindowManager::kXfwm4},
                    LeftCase{"icewmFullScreenAndBack", LeftAs::kFullScreen, false, true,
                             WindowManager::kIcewm}),
    [](const testing::TestParamInfo<LeftCase>& param) { return param.param.name; });

struct TilingCase {
    const char* name;
    const char* stored;
};

void PrintTo(const TilingCase& c, std::ostream* out) {
    *out << c.name;
}

class TilingTest : public testing::TestWithParam<TilingCase> {};

// A tiling window manager (i3) places and sizes the window itself and keeps no maximised state: the
// window counts as normal, and the program quitting stores it normal, with the rectangle the
// window had or the user's normal rectangle kept from the last run, never a mix of the two.
TEST_P(TilingTest, StoresWhatTheWindowWasOrTheUsersNormalRectangle) {
    const TilingCase& c = GetParam();
    if (RanUnderTheWindowManager(WindowManager::kI3)) {
        return;
    }
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFrom(c.stored, started));
    CMainFrame& frame = *started;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, kWindowManagerMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return x11_rerun::RectangleOnTheServer(frame).size() != kUsersNormal.size(); },
        kWindowManagerMs))
        << "tiled";
    QTest::qWait(kMomentMs);
    const QRect tiled = x11_rerun::RectangleOnTheServer(frame);

    const std::string stored = StoredOnExit(frame);
    EXPECT_TRUE(stored == StoredNormalAt(tiled) || stored == StoredNormalAt(kUsersNormal))
        << "stored " << stored << ", the window tiled at " << Described(tiled);
}

INSTANTIATE_TEST_SUITE_P(Stored, TilingTest,
                         testing::Values(TilingCase{"maximised", kStoredMaximised},
                                         TilingCase{"normal", kStoredNormal}),
                         [](const testing::TestParamInfo<TilingCase>& param) {
                             return param.param.name;
                         });

class VerticallyMaximisedTest : public testing::TestWithParam<WindowManagerCase> {};

// A window the window manager maximised vertically only is as tall as the available area because
// it is maximised, not because the user sized it so: maximised horizontally too a moment later,
// and left so, it stores the user's normal rectangle, not the tall one.
TEST_P(VerticallyMaximisedTest, KeepsTheUsersNormalRectangleNotTheTallOne) {
    const WindowManagerCase& c = GetParam();
    if (RanUnderTheWindowManager(c.manager)) {
        return;
    }
    CMainFrame* started = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFramedWhereTheUserHadIt(started));
    CMainFrame& frame = *started;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    x11_rerun::MaximiseOneWayThroughWindowManager(frame, Qt::Vertical);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QRect framed = frame.frameGeometry();
            return framed.top() <= area.top() && framed.bottom() >= area.bottom() &&
                   frame.width() == kUsersNormal.width();
        },
        kWindowManagerMs))
        << "maximised vertically, " << Described(frame.geometry());
    ASSERT_FALSE(frame.isMaximized());
    QTest::qWait(kMomentMs);

    x11_rerun::MaximiseOneWayThroughWindowManager(frame, Qt::Horizontal);
    ASSERT_TRUE(window_manager_ways::ComesMaximised(frame, area)) << "maximised both ways";
    EXPECT_EQ(StoredOnExit(frame), kStoredMaximised);
}

INSTANTIATE_TEST_SUITE_P(Managers, VerticallyMaximisedTest,
                         testing::Values(WindowManagerCase{"openbox", WindowManager::kOpenbox},
                                         WindowManagerCase{"fluxbox", WindowManager::kFluxbox}),
                         NameOfCase);

}  // namespace
