#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QTest>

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
const QSize kStoredNormalSize(600, 420);

SettingsStore& Settings() {
    return ProcessObjects::Current().Settings();
}

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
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
    const char* stored;  // "LastWinPos"
    bool maximised;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

// What the user sees once the compositor has shown the window: maximised over the whole output
// (the frame the program draws itself included), or normal at the stored size.
bool ComesUpAsStored(const CMainFrame& frame, const StartCase& c) {
    if (c.maximised) {
        return frame.isMaximized() && frame.frameGeometry().size() == kOutput;
    }
    return !frame.isMaximized() && frame.size() == kStoredNormalSize;
}

// File > Exit, answered OK (nothing to save): the placement stored for the next start.
std::string StoredOnExit(CMainFrame& frame) {
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    EXPECT_TRUE(frame.close());
    return Settings().ReadString(QStringLiteral("LastWinPos")).toStdString();
}

class WaylandStartTest : public testing::TestWithParam<StartCase> {};

// Natively on Wayland, a window left maximised comes back maximised at the size the compositor
// gives it, and one left normal at its stored size; the compositor places either. The window
// draws itself at that size only: a picture at another size, sent as the maximised window's first,
// is what a compositor keeps (GNOME Shell and KWin draw the window at the picture's size while they
// say it is maximised). Each start stores the placement again as it was.
TEST_P(WaylandStartTest, ComesUpAsStoredAndDrawsAtThatSizeOnly) {
    const StartCase& c = GetParam();
    if (!CWaylandWindowWatch::OnWayland()) {
        const wayland_rerun::Outcome outcome =
            wayland_rerun::RunCurrentTestOnWayland(kOutput, kStarts);
        if (!outcome.ran) {
            GTEST_SKIP() << outcome.account;
        }
        EXPECT_TRUE(outcome.account.empty()) << outcome.account;
        return;
    }
    const DrawnSizes drawn;
    Settings().WriteString(QStringLiteral("LastWinPos"), QString::fromLatin1(c.stored));
    Settings().WriteInt(CQPXApp::kMenuLaunchStartupKey, 0);
    CQPXApp& app = CQPXApp::Instance();
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.MainFrame();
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
    EXPECT_EQ(StoredOnExit(frame), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, WaylandStartTest,
    testing::Values(StartCase{"maximised", "2:3:-1:-1:-1:-1:100:80:700:500", true},
                    StartCase{"normal", "0:1:-1:-1:-1:-1:100:80:700:500", false}),
    [](const testing::TestParamInfo<StartCase>& param) { return param.param.name; });

}  // namespace
