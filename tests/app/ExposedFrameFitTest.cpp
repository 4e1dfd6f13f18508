#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AppTestSupport.h"
#include "WindowManagerWays.h"
#include "app/ExposedFrameFit.h"
#include "app/WindowPlacement.h"
#include "support/X11Rerun.h"

namespace {

QRect AvailableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A window that reaches past the screen when it is first exposed, as one fitted before the window
// system told the size of its frame does, is fitted onto the screen then; once it has been
// exposed, a window the user puts partly off the screen stays where it is.
TEST(ExposedFrameFit, FitsTheWindowOnItsFirstExposureOnly) {
    const QRect area = AvailableArea();
    QWidget window;
    window.setGeometry(area.adjusted(-40, -30, 900, 700));
    window.winId();
    CExposedFrameFit::Watch(window);
    window.show();
    app_test::Pump();
    ASSERT_TRUE(window.windowHandle()->isExposed());
    EXPECT_TRUE(area.contains(window.frameGeometry())) << "fitted on exposure";

    const QRect movedByUser(area.left() + area.width() / 2, area.top() + area.height() / 4,
                            area.width(), area.height() / 2);
    window.setGeometry(movedByUser);
    QExposeEvent exposedAgain{QRegion(QRect(QPoint(), movedByUser.size()))};
    QCoreApplication::sendEvent(window.windowHandle(), &exposedAgain);
    app_test::Pump();
    EXPECT_EQ(window.geometry(), movedByUser) << "left where the user put it";
}

// What a window manager tells the window while it restores it from maximised: that the window
// is normal, or a rectangle it gave the normal window. (The offscreen platform moves no window
// that is not normal: the order with the rectangle first is tried under a window manager, in
// StartUpTest.)
struct ToldNormal {};
// The rectangle at the available area's corner, the client there and so the frame above and left
// of the area, as a window manager that keeps the client where it asked to be puts it.
struct ToldAtTheCorner {
    int width;   // 0: the area's width
    int height;  // 0: the area's height
};
using Told = std::variant<ToldNormal, ToldAtTheCorner>;

struct RestoreCase {
    const char* name;
    const char* stored;  // "LastWinPos" as the settings file holds it, maximised
    std::vector<Told> told;
};

void PrintTo(const RestoreCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr char kStoredSmall[] = "2:3:-1:-1:-1:-1:0:0:640:480";
constexpr QSize kSmallSize(640, 480);
// Larger than any screen the tests run on: the window is cut to the available area.
constexpr char kStoredLarge[] = "2:3:-1:-1:-1:-1:0:0:4000:3000";
// Generous: the window manager answers late on a loaded machine; a window that never gets there
// fails only after it.
constexpr int kSettledMs = 10'000;
// Longer than a window manager takes to tell all of a restore.
constexpr int kLaterMs = 2'000;

void Tell(QWidget& window, const Told& told) {
    const QRect area = AvailableArea();
    if (std::holds_alternative<ToldNormal>(told)) {
        window.overrideWindowState(Qt::WindowNoState);
    } else {
        const auto& corner = std::get<ToldAtTheCorner>(told);
        window.setGeometry(
            QRect(area.topLeft(), QSize(corner.width > 0 ? corner.width : area.width(),
                                        corner.height > 0 ? corner.height : area.height())));
    }
    app_test::Pump();
}

// The window's normal size once restored: the stored one, cut where it does not fit.
QSize RestoredSize(const QWidget& window, const char* stored) {
    const QSize kept = WindowPlacement::Parse(QString::fromLatin1(stored))->normal.size();
    const QSize room = AvailableArea().marginsRemoved(window.windowHandle()->frameMargins()).size();
    return kept.boundedTo(room);
}

testing::AssertionResult InsideAtSize(const QWidget& window, const QSize& size) {
    const QRect area = AvailableArea();
    const QRect frame = window.frameGeometry();
    if (area.contains(frame) && window.size() == size) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
           << frame.height() << ", window " << window.width() << "x" << window.height()
           << "; wanted inside " << area.width() << "x" << area.height() << " at " << size.width()
           << "x" << size.height();
}

// The window shown from the stored placement, as the program starts it, and exposed.
void ShowWatchedFrom(QWidget& window, const char* stored) {
    CExposedFrameFit::Watch(window);
    WindowPlacement::Parse(QString::fromLatin1(stored))->ApplyAndShow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kSettledMs));
}

// The window shown maximised from the stored placement, as the program starts it.
void ShowMaximisedFrom(QWidget& window, const char* stored) {
    ASSERT_NO_FATAL_FAILURE(ShowWatchedFrom(window, stored));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }, kSettledMs));
}

class RestoreOrderTest : public testing::TestWithParam<RestoreCase> {};

// Whatever the order in which the window manager tells the normal state and the restored
// rectangle, or if it tells the state alone, the restored window ends with its frame inside the
// available area at its stored size, cut where that does not fit.
TEST_P(RestoreOrderTest, EndsInsideAtTheStoredSize) {
    const RestoreCase& c = GetParam();
    QWidget window;
    ShowMaximisedFrom(window, c.stored);
    for (const Told& told : c.told) {
        Tell(window, told);
    }
    const QSize size = RestoredSize(window, c.stored);
    static_cast<void>(QTest::qWaitFor([&] { return InsideAtSize(window, size); }, kSettledMs));
    EXPECT_TRUE(InsideAtSize(window, size));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RestoreOrderTest,
    testing::Values(RestoreCase{"stateThenRectangle",
                                kStoredSmall,
                                {ToldNormal{},
                                 ToldAtTheCorner{kSmallSize.width(), kSmallSize.height()}}},
                    RestoreCase{"stateThenRectangleAsLargeAsTheArea",
                                kStoredLarge,
                                {ToldNormal{}, ToldAtTheCorner{0, 0}}},
                    // The height given back first, the width after it.
                    RestoreCase{"stateInTwoSteps",
                                kStoredSmall,
                                {ToldNormal{}, ToldAtTheCorner{0, kSmallSize.height()},
                                 ToldAtTheCorner{kSmallSize.width(), kSmallSize.height()}}},
                    RestoreCase{"stateOnly", kStoredSmall, {ToldNormal{}}},
                    RestoreCase{"stateOnlyLarge", kStoredLarge, {ToldNormal{}}}),
    [](const testing::TestParamInfo<RestoreCase>& param) { return param.param.name; });

// Once the restored window is inside, it is the user's: one the user moves partly off the screen
// is not pulled back, however long the session goes on.
TEST(RestoreSettling, LeavesAWindowTheUserMovesWhereItIsPut) {
    QWidget window;
    ShowMaximisedFrom(window, kStoredSmall);
    Tell(window, ToldNormal{});
    Tell(window, ToldAtTheCorner{kSmallSize.width(), kSmallSize.height()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return InsideAtSize(window, kSmallSize); }, kSettledMs));

    const QRect area = AvailableArea();
    const QRect movedByUser(QPoint(area.right() - kSmallSize.width() / 2, area.top() + 40),
                            kSmallSize);
    window.setGeometry(movedByUser);
    app_test::Pump();
    ASSERT_EQ(window.geometry(), movedByUser);
    QTest::qWait(kLaterMs);
    EXPECT_EQ(window.geometry(), movedByUser) << "left where the user put it";
}

// That the window is maximised.
struct ToldMaximised {};

// The window at its size, moved right and down by a border's width: fluxbox gives the border back
// around a window it restores, at the maximised size, before it gives the restored size.
struct ToldBorderBack {};
constexpr int kBorderWidth = 1;

// What a window manager tells the window, told as the window system tells it (so the window takes
// it for the window system's news, not the program's own doing), with the time the window manager
// took before it told the next part. On a busy machine a part may come seconds after the others.
struct ToldByTheSystem {
    // a QRect: that one
    std::variant<ToldNormal, ToldMaximised, ToldAtTheCorner, ToldBorderBack, QRect> told;
};

void TellAsTheWindowSystem(QWidget& window, const ToldByTheSystem& news) {
    QWindow& handle = *window.windowHandle();
    const QRect area = AvailableArea();
    if (std::holds_alternative<ToldNormal>(news.told)) {
        QWindowSystemInterface::handleWindowStateChanged<
            QWindowSystemInterface::SynchronousDelivery>(&handle, Qt::WindowNoState);
    } else if (std::holds_alternative<ToldMaximised>(news.told)) {
        QWindowSystemInterface::handleWindowStateChanged<
            QWindowSystemInterface::SynchronousDelivery>(&handle, Qt::WindowMaximized);
    } else if (const auto* corner = std::get_if<ToldAtTheCorner>(&news.told)) {
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            &handle,
            QRect(area.topLeft(), QSize(corner->width > 0 ? corner->width : area.width(),
                                        corner->height > 0 ? corner->height : area.height())));
    } else if (std::holds_alternative<ToldBorderBack>(news.told)) {
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            &handle, window.geometry().translated(kBorderWidth, kBorderWidth));
    } else {
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            &handle, std::get<QRect>(news.told));
    }
    app_test::Pump();
}

struct SlowRestoreCase {
    const char* name;
    const char* stored;  // "LastWinPos", normal
    std::vector<ToldByTheSystem> told;
};

// The window shown normal from the stored placement, moved by the user to the available area's
// corner (its frame partly above and left of the area), and then maximised: the rectangle a window
// manager restores it to lies partly outside.
void ShowMovedToTheCornerThenMaximised(QWidget& window, const char* stored) {
    ASSERT_NO_FATAL_FAILURE(ShowWatchedFrom(window, stored));
    const QRect atTheCorner(AvailableArea().topLeft(), window.size());
    TellAsTheWindowSystem(window, {atTheCorner});
    ASSERT_EQ(window.geometry(), atTheCorner);
    window.showMaximized();
    // Once the window system has told all of the maximising.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window.windowHandle()->windowStates() == Qt::WindowMaximized &&
                   window.frameGeometry().contains(AvailableArea());
        },
        kSettledMs));
    app_test::Pump();
}

// The window moved partly off the available area's right edge, as the user moves it through the
// window manager.
QRect MovePartlyOffAsTheUser(QWidget& window) {
    const QRect area = AvailableArea();
    const QRect moved(QPoint(area.right() - kSmallSize.width() / 2, area.top() + 40), kSmallSize);
    TellAsTheWindowSystem(window, {moved});
    return moved;
}

void PrintTo(const SlowRestoreCase& c, std::ostream* out) {
    *out << c.name;
}

// The stored small window where the stored placement has it, inside the available area: the
// rectangle a window manager that tells the rectangle first gives back.
const QRect kSmallInside(QPoint(60, 50), kSmallSize);

class SlowRestoreTest : public testing::TestWithParam<std::tuple<SlowRestoreCase, int>> {};

// However long the window manager takes between the parts of a restore, and in whatever order it
// tells them, the window ends inside the available area at its stored size: a part that comes
// after the window was fitted is the window manager's, never the user's.
TEST_P(SlowRestoreTest, EndsInsideAtTheStoredSize) {
    const auto& [c, pauseMs] = GetParam();
    QWidget window;
    ShowMovedToTheCornerThenMaximised(window, c.stored);
    for (std::size_t i = 0; i < c.told.size(); ++i) {
        if (i > 0) {
            QTest::qWait(pauseMs);
        }
        TellAsTheWindowSystem(window, c.told[i]);
    }
    const QSize size = RestoredSize(window, c.stored);
    static_cast<void>(QTest::qWaitFor([&] { return InsideAtSize(window, size); }, kSettledMs));
    EXPECT_TRUE(InsideAtSize(window, size));
}

constexpr char kStoredSmallInside[] = "2:3:-1:-1:-1:-1:60:50:700:530";
constexpr char kStoredSmallNormal[] = "0:1:-1:-1:-1:-1:60:50:700:530";
constexpr char kStoredLargeNormal[] = "0:1:-1:-1:-1:-1:0:0:4000:3000";

INSTANTIATE_TEST_SUITE_P(
    Orders, SlowRestoreTest,
    testing::Combine(
        testing::Values(
            SlowRestoreCase{
                "stateThenRectangle",
                kStoredSmallNormal,
                {{ToldNormal{}}, {ToldAtTheCorner{kSmallSize.width(), kSmallSize.height()}}}},
            SlowRestoreCase{"stateThenRectangleAsLargeAsTheArea",
                            kStoredLargeNormal,
                            {{ToldNormal{}}, {ToldAtTheCorner{0, 0}}}},
            // The normal rectangle, cut to the area, is the maximised one's size: the restore finds
            // nothing to fit before the window manager, held up, gives the restored rectangle, and
            // the border it gives back first is not that rectangle.
            SlowRestoreCase{"stateThenBorderThenRectangleAsLargeAsTheArea",
                            kStoredLargeNormal,
                            {{ToldNormal{}}, {ToldBorderBack{}}, {ToldAtTheCorner{0, 0}}}},
            SlowRestoreCase{"stateInTwoSteps",
                            kStoredSmallNormal,
                            {{ToldNormal{}},
                             {ToldAtTheCorner{0, kSmallSize.height()}},
                             {ToldAtTheCorner{kSmallSize.width(), kSmallSize.height()}}}},
            // As xfwm4 and icewm tell it: the restored rectangle first, then the state.
            SlowRestoreCase{
                "rectangleThenState",
                kStoredSmallNormal,
                {{ToldAtTheCorner{kSmallSize.width(), kSmallSize.height()}}, {ToldNormal{}}}},
            SlowRestoreCase{
                "insideRectangleThenState", kStoredSmallNormal, {{kSmallInside}, {ToldNormal{}}}},
            SlowRestoreCase{"stateOnly", kStoredSmallNormal, {{ToldNormal{}}}}),
        // No pause, a short one, and one longer than a window manager takes on a quiet machine.
        testing::Values(0, 500, 2'000)),
    [](const testing::TestParamInfo<std::tuple<SlowRestoreCase, int>>& param) {
        return std::string(std::get<0>(param.param).name) + "After" +
               std::to_string(std::get<1>(param.param)) + "ms";
    });

// How the window became the user's normal window before it is maximised again; returns the user's
// normal rectangle.
struct NormalBefore {
    const char* name;
    QRect (*make)(QWidget& window);
};

void PrintTo(const NormalBefore& c, std::ostream* out) {
    *out << c.name;
}

QRect ShownNormalThenMovedPartlyOff(QWidget& window) {
    ShowWatchedFrom(window, kStoredSmallNormal);
    return MovePartlyOffAsTheUser(window);
}

// Restored from maximised by a window manager that tells the restored rectangle first, and left
// as it was restored: no rectangle comes after the state.
QRect RestoredRectangleFirst(QWidget& window) {
    ShowMovedToTheCornerThenMaximised(window, kStoredSmallNormal);
    TellAsTheWindowSystem(window, {kSmallInside});
    TellAsTheWindowSystem(window, {ToldNormal{}});
    return kSmallInside;
}

// The order in which a window manager tells a maximising.
struct MaximisingOrder {
    const char* name;
    std::vector<ToldByTheSystem> told;
};

void PrintTo(const MaximisingOrder& c, std::ostream* out) {
    *out << c.name;
}

class MaximisingTest
    : public testing::TestWithParam<std::tuple<NormalBefore, MaximisingOrder, int>> {};

// A window manager that maximises a window may give it the maximised rectangle, or first only the
// maximised height, and say it is maximised only later, seconds later on a busy machine (xfwm4
// and icewm give the rectangle first, fluxbox the height). Such a rectangle is never taken for a
// restore to fit, nor for the user's: the window ends maximised over all of the available area,
// and the rectangle the user had stays the one to store.
TEST_P(MaximisingTest, TheRectangleBeforeTheStateIsLeftToTheWindowManager) {
    const auto& [before, order, pauseMs] = GetParam();
    QWidget window;
    const QRect usersNormal = before.make(window);
    ASSERT_FALSE(window.isMaximized());
    ASSERT_EQ(window.geometry(), usersNormal);
    QTest::qWait(kLaterMs);

    for (std::size_t i = 0; i < order.told.size(); ++i) {
        if (i > 0) {
            QTest::qWait(pauseMs);
        }
        TellAsTheWindowSystem(window, order.told[i]);
    }
    QTest::qWait(kLaterMs);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.geometry(), AvailableArea()) << "maximised over the available area";
    EXPECT_EQ(CExposedFrameFit::UsersNormalGeometry(window), usersNormal);
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, MaximisingTest,
    testing::Combine(testing::Values(NormalBefore{"movedByTheUser", ShownNormalThenMovedPartlyOff},
                                     NormalBefore{"restoredRectangleFirst",
                                                  RestoredRectangleFirst}),
                     testing::Values(MaximisingOrder{"RectangleThenState",
                                                     {{ToldAtTheCorner{0, 0}}, {ToldMaximised{}}}},
                                     // As tall as the area but no wider than the user's window,
                                     // then the state, then the whole rectangle.
                                     MaximisingOrder{"HeightThenStateThenRectangle",
                                                     {{ToldAtTheCorner{kSmallSize.width(), 0}},
                                                      {ToldMaximised{}},
                                                      {ToldAtTheCorner{0, 0}}}}),
                     testing::Values(0, 500, 2'000)),
    [](const testing::TestParamInfo<std::tuple<NormalBefore, MaximisingOrder, int>>& param) {
        return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name +
               "After" + std::to_string(std::get<2>(param.param)) + "ms";
    });

// A window manager may give a restored window its size in steps, the width first and the height
// after it (fluxbox), far apart on a busy machine. A user who minimises the window in between gets
// the rest of the restore while the window is minimised. The step, as tall as the available area,
// is never the user's normal rectangle: the rectangle the restore ends at is, and the window back
// from minimised, to store whether the program ends with the window minimised or maximised.
TEST(RestoreSettling, AStepOfARestoreCutShortByMinimisingIsNotTheUsers) {
    QWidget window;
    ShowMaximisedFrom(window, kStoredSmallInside);
    TellAsTheWindowSystem(window, {ToldNormal{}});
    TellAsTheWindowSystem(window, {ToldAtTheCorner{kSmallSize.width(), 0}});
    window.showMinimized();
    app_test::Pump();
    // Inside the area, where no fit moves it.
    const QRect restored(kSmallInside.translated(40, 30));
    TellAsTheWindowSystem(window, {restored});
    EXPECT_EQ(CExposedFrameFit::UsersNormalGeometry(window), restored) << "minimised";

    window.showNormal();
    app_test::Pump();
    const QRect back = window.geometry();
    ASSERT_TRUE(InsideAtSize(window, kSmallSize));
    window.showMaximized();
    app_test::Pump();
    EXPECT_EQ(CExposedFrameFit::UsersNormalGeometry(window), back) << "maximised";
}

// A restore whose window is already inside at its size when the window system says it is normal,
// with nothing told after it, is over: a window the user then moves partly off the screen stays
// where it is put.
TEST(RestoreSettling, EndsARestoreThatFoundTheWindowInside) {
    QWidget window;
    ShowMaximisedFrom(window, kStoredSmallInside);
    TellAsTheWindowSystem(window, {kSmallInside});
    TellAsTheWindowSystem(window, {ToldNormal{}});
    ASSERT_TRUE(InsideAtSize(window, kSmallSize));
    ASSERT_EQ(window.geometry(), kSmallInside);
    QTest::qWait(kLaterMs);

    const QRect movedByUser = MovePartlyOffAsTheUser(window);
    ASSERT_EQ(window.geometry(), movedByUser);
    QTest::qWait(kLaterMs);
    EXPECT_EQ(window.geometry(), movedByUser) << "left where the user put it";
}

// The window with the frame the window manager draws now, as it says it.
QRect FrameNow(const QWidget& window) {
    return window.geometry().marginsAdded(window.windowHandle()->frameMargins());
}

// Drawn without its title bar, the window has a thinner frame, or none, before the window manager
// draws it a thicker one.
struct UndecoratedWindow {
    const char* name;
    void (*show)(QWidget& window);
};

void PrintTo(const UndecoratedWindow& c, std::ostream* out) {
    *out << c.name;
}

// Shown normal and framed inside, then drawn without its title bar and moved by the user to the
// top of the available area.
void MovedToTheTopOfTheArea(QWidget& window) {
    using window_manager_ways::kWindowManagerMs;
    ASSERT_NO_FATAL_FAILURE(ShowWatchedFrom(window, kStoredSmallNormal));
    const QRect area = AvailableArea();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window.windowHandle()->frameMargins().top() > 0 &&
                   area.contains(FrameNow(window));
        },
        kWindowManagerMs))
        << "framed inside";
    const int titled = window.windowHandle()->frameMargins().top();

    x11_rerun::SetDecorated(window, false);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.windowHandle()->frameMargins().top() < titled; }, kWindowManagerMs))
        << "drawn without its title bar";
    const QMargins thin = window.windowHandle()->frameMargins();
    const QPoint atTheTop = area.topLeft() + QPoint(thin.left(), thin.top());
    x11_rerun::MoveThroughWindowManager(window, atTheTop);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.geometry().topLeft() == atTheTop; }, kWindowManagerMs))
        << "moved by the user to the top of the area";
}

// Shown as large as the available area, fitted to it before any frame was known, and drawn no
// frame: as a window manager held up on a busy machine draws one only after it showed the window.
void ShownOverTheWholeArea(QWidget& window) {
    window.winId();
    x11_rerun::SetDecorated(window, false);
    ASSERT_NO_FATAL_FAILURE(ShowWatchedFrom(window, kStoredLargeNormal));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FrameNow(window) == AvailableArea(); },
                                window_manager_ways::kWindowManagerMs))
        << "shown without a frame over the area";
}

class NewFrameTest : public testing::TestWithParam<UndecoratedWindow> {};

// A window manager may draw a normal window a new, thicker frame, with a title bar it had not
// before, and leave the client where it is, telling nothing but the new frame. Over a client at
// the top of the available area, or one as large as the area, the frame then reaches past the
// area: the window is fitted again, and its frame comes back inside.
TEST_P(NewFrameTest, AThickerFrameAloneBringsTheWindowBackInside) {
    using window_manager_ways::kWindowManagerMs;
    if (!x11_rerun::HasWindowManager()) {
        constexpr QSize kScreen(800, 600);
        const std::string failure =
            x11_rerun::RunCurrentTestUnderWindowManager(kScreen.width(), kScreen.height());
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    QWidget window;
    ASSERT_NO_FATAL_FAILURE(GetParam().show(window));
    const int thin = window.windowHandle()->frameMargins().top();

    x11_rerun::SetDecorated(window, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.windowHandle()->frameMargins().top() > thin; },
                                kWindowManagerMs))
        << "drawn with its title bar";
    const QRect area = AvailableArea();
    static_cast<void>(
        QTest::qWaitFor([&] { return area.contains(FrameNow(window)); }, kWindowManagerMs));
    EXPECT_TRUE(area.contains(FrameNow(window)));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, NewFrameTest,
    testing::Values(UndecoratedWindow{"atTheTopOfTheArea", MovedToTheTopOfTheArea},
                    UndecoratedWindow{"overTheWholeArea", ShownOverTheWholeArea}),
    [](const testing::TestParamInfo<UndecoratedWindow>& param) { return param.param.name; });

}  // namespace
