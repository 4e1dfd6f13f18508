#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "app/WaylandWindowWatch.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "support/WaylandRerun.h"

namespace {

// Generous: the compositor answers late on a loaded machine.
constexpr int kCompositorMs = 30'000;
const QSize kOutput(1024, 768);
// The fault came now and then only: the program is started this many times in a row.
constexpr int kStarts = 8;
constexpr int kRestoreStarts = 1;

SettingsStore& Settings() {
    return ProcessObjects::Current().Settings();
}

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// "LastWinPos" with the flags and show command given ("2:3") and that normal rectangle.
std::string Placement(const char* flagsAndShow, const QRect& normal) {
    return std::string(flagsAndShow) + ":-1:-1:-1:-1:" + std::to_string(normal.left()) + ":" +
           std::to_string(normal.top()) + ":" + std::to_string(normal.right() + 1) + ":" +
           std::to_string(normal.bottom() + 1);
}

// The size of the window at that normal size with the frame it has (the title bar and borders Qt
// draws itself), cut where the room is smaller.
QSize FramedSize(const CMainFrame& frame, const QSize& normal, const QSize& room) {
    return normal.grownBy(frame.windowHandle()->frameMargins()).boundedTo(room);
}

// Where the test does not run on Wayland, it runs itself again there, and that run is its outcome.
void RunAgainOnWayland(int starts, wayland_rerun::Panel panel) {
    const wayland_rerun::Outcome outcome =
        wayland_rerun::RunCurrentTestOnWayland(kOutput, starts, panel);
    if (!outcome.ran) {
        GTEST_SKIP() << outcome.account;
    }
    EXPECT_TRUE(outcome.account.empty()) << outcome.account;
}

// The program started with the placement the last run stored; null where it does not start.
CMainFrame* StartedWith(const std::string& stored) {
    Settings().WriteString(QStringLiteral("LastWinPos"), QString::fromStdString(stored));
    Settings().WriteInt(CQPXApp::kMenuLaunchStartupKey, 0);
    CQPXApp& app = CQPXApp::Instance();
    return app.InitInstance() ? app.MainFrame() : nullptr;
}

// File > Exit, answered OK (nothing to save): the placement stored for the next start.
std::string StoredOnExit(CMainFrame& frame) {
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    EXPECT_TRUE(frame.close());
    return Settings().ReadString(QStringLiteral("LastWinPos")).toStdString();
}

// The sizes at which the main window drew itself, in order: each picture goes to the compositor
// as the window's content.
class DrawnSizes final : public QObject {
public:
    DrawnSizes() { QCoreApplication::instance()->installEventFilter(this); }

    const std::vector<std::string>& Sizes() const { return sizes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (const auto* frame = qobject_cast<const CMainFrame*>(watched)) {
                sizes_.push_back(SizeText(frame->size()));
            }
        }
        return false;
    }

private:
    std::vector<std::string> sizes_;
};

struct StartCase {
    const char* name;
    // The flags and show command, and the normal rectangle, the last run stored.
    const char* stored;
    QRect normal;
    bool maximised;
    // The flags and show command stored on exit.
    const char* storedAgain;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

// What the user sees once the compositor has shown the window: maximised over the whole output
// (the frame the program draws itself included), or normal at the stored size with its frame,
// cut so that the window with its frame fits the output.
bool ComesUpAsStored(const CMainFrame& frame, const StartCase& c) {
    if (c.maximised) {
        return frame.isMaximized() && frame.frameGeometry().size() == kOutput;
    }
    return !frame.isMaximized() &&
           frame.frameGeometry().size() == FramedSize(frame, c.normal.size(), kOutput);
}

class WaylandStartTest : public testing::TestWithParam<StartCase> {};

// Natively on Wayland, a window left maximised (or minimised from maximised) comes back maximised
// at the size the compositor gives it, and one left normal at its stored size, cut where the
// window with its title bar and borders would not fit the output; the compositor places either.
// The window draws itself at that size only: a picture at another size, sent as the maximised
// window's first, is what a compositor keeps (GNOME Shell and KWin draw the window at the
// picture's size while they say it is maximised). Each start stores the placement again as the
// user saw it.
TEST_P(WaylandStartTest, ComesUpAsStoredAndDrawsAtThatSizeOnly) {
    const StartCase& c = GetParam();
    if (!CWaylandWindowWatch::OnWayland()) {
        RunAgainOnWayland(kStarts, wayland_rerun::Panel::kNone);
        return;
    }
    const DrawnSizes drawn;
    CMainFrame* started = StartedWith(Placement(c.stored, c.normal));
    ASSERT_NE(started, nullptr);
    CMainFrame& frame = *started;
    // The program's own queued work runs before the compositor's first answer comes, as it does
    // beside a compositor that is busy when the window is first shown.
    QCoreApplication::sendPostedEvents();

    const auto shown = [&] {
        return ComesUpAsStored(frame, c) &&
               std::find(drawn.Sizes().begin(), drawn.Sizes().end(), SizeText(frame.size())) !=
                   drawn.Sizes().end();
    };
    ASSERT_TRUE(QTest::qWaitFor(shown, kCompositorMs))
        << (frame.isMaximized() ? "maximised" : "normal") << ", frame "
        << SizeText(frame.frameGeometry().size()) << ", drawn at "
        << testing::PrintToString(drawn.Sizes());
    EXPECT_THAT(drawn.Sizes(), testing::Each(SizeText(frame.size()))) << "drawn only at its size";
    const QRect shownNormal(c.normal.topLeft(), c.maximised ? c.normal.size() : frame.size());
    EXPECT_EQ(StoredOnExit(frame), Placement(c.storedAgain, shownNormal));
}

INSTANTIATE_TEST_SUITE_P(
    Stored, WaylandStartTest,
    testing::Values(
        StartCase{"maximised", "2:3", QRect(100, 80, 600, 420), true, "2:3"},
        StartCase{"minimised_from_maximised", "2:2", QRect(100, 80, 600, 420), true, "2:3"},
        StartCase{"normal", "0:1", QRect(100, 80, 600, 420), false, "0:1"},
        StartCase{"normal_larger_than_the_output", "0:1", QRect(0, 0, 1030, 801), false, "0:1"},
        StartCase{"normal_as_large_as_the_output", "0:1", QRect(0, 0, 1024, 768), false, "0:1"},
        // Fits the output, but not with its title bar.
        StartCase{"normal_nearly_as_large_as_the_output", "0:1", QRect(12, 9, 1000, 750), false,
                  "0:1"}),
    [](const testing::TestParamInfo<StartCase>& param) { return param.param.name; });

// Whether the compositor has said that the window is normal, as it does when it has restored it
// from maximised.
class CompositorSaysNormal final : public QObject {
public:
    explicit CompositorSaysNormal(QWindow& handle) : handle_(handle) {
        handle_.installEventFilter(this);
    }

    bool Said() const { return said_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous() &&
            handle_.windowStates() == Qt::WindowNoState) {
            said_ = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow& handle_;
    bool said_ = false;
};

struct RestoreCase {
    const char* name;
    // The normal rectangle stored with the window maximised.
    QRect normal;
};

void PrintTo(const RestoreCase& c, std::ostream* out) {
    *out << c.name;
}

class WaylandRestoreTest : public testing::TestWithParam<RestoreCase> {};

// On a desktop with a panel, a window kept maximised and then restored comes back at its normal
// size, cut so that the window with its title bar and borders fits the room the compositor gives
// a maximised window: the output without the panel. What it comes back at is stored.
TEST_P(WaylandRestoreTest, ComesBackWithItsFrameInsideTheRoomOfAMaximisedWindow) {
    const RestoreCase& c = GetParam();
    if (!CWaylandWindowWatch::OnWayland()) {
        RunAgainOnWayland(kRestoreStarts, wayland_rerun::Panel::kTop);
        return;
    }
    CMainFrame* started = StartedWith(Placement("2:3", c.normal));
    ASSERT_NE(started, nullptr);
    CMainFrame& frame = *started;
    QWindow& handle = *frame.windowHandle();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frame.isMaximized() && handle.isExposed(); }, kCompositorMs));
    const QSize room = frame.frameGeometry().size();
    ASSERT_LT(room.height(), kOutput.height()) << "the panel takes its part of the output";

    const CompositorSaysNormal restored(handle);
    // As the title bar's button does.
    frame.showNormal();
    const QSize expected = FramedSize(frame, c.normal.size(), room);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return restored.Said() && frame.frameGeometry().size() == expected; }, kCompositorMs))
        << "frame " << SizeText(frame.frameGeometry().size()) << ", expected " << SizeText(expected)
        << (restored.Said() ? "" : ", not restored");
    EXPECT_EQ(StoredOnExit(frame), Placement("0:1", QRect(c.normal.topLeft(), frame.size())));
}

INSTANTIATE_TEST_SUITE_P(
    StoredMaximised, WaylandRestoreTest,
    testing::Values(RestoreCase{"larger_than_the_output", QRect(0, 0, 1030, 801)},
                    RestoreCase{"as_large_as_the_output", QRect(0, 0, 1024, 768)},
                    RestoreCase{"smaller_than_the_room", QRect(100, 80, 600, 420)}),
    [](const testing::TestParamInfo<RestoreCase>& param) { return param.param.name; });

}  // namespace
