#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <optional>
#include <string>

#include "support/X11Rerun.h"

// The ways a user maximises and restores a window under a window manager: through the program,
// through the window manager's own controls (the message a pager or the window's menu sends, its
// key, a double-click on the title bar). The key and the double-click toggle.
namespace window_manager_ways {

enum class Way {
    kTheProgram,
    kTheWindowManager,       // as a pager, or the window menu, asks it
    kTheWindowManagersKey,   // Alt+F10 under fluxbox and xfwm4
    kDoubleClickOnTheTitle,  // under openbox and xfwm4
};

// Generous: the window manager answers late on a loaded machine; a window that never gets there
// fails only after it.
inline constexpr int kWindowManagerMs = 30'000;

inline std::string NameOf(x11_rerun::WindowManager manager) {
    switch (manager) {
        case x11_rerun::WindowManager::kFluxbox:
            return "Fluxbox";
        case x11_rerun::WindowManager::kIcewm:
            return "Icewm";
        case x11_rerun::WindowManager::kXfwm4:
            return "Xfwm4";
        case x11_rerun::WindowManager::kTwm:
            return "Twm";
        case x11_rerun::WindowManager::kI3:
            return "I3";
        case x11_rerun::WindowManager::kNone:
            return "NoWindowManager";
        case x11_rerun::WindowManager::kOpenbox:
            break;
    }
    return "Openbox";
}

// A key of the window manager's acts on the active window.
inline void ActivateForTheKeys(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kWindowManagerMs));
}

inline void DoubleClickOnTheTitle(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QPoint title(frame.center().x(), (frame.top() + window.geometry().top()) / 2);
    QProcess::execute(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
         QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
         QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1")});
}

inline void Toggle(QWidget& window, Way way) {
    if (way == Way::kTheWindowManagersKey) {
        ASSERT_NO_FATAL_FAILURE(ActivateForTheKeys(window));
        x11_rerun::PressKeys("alt+F10");
    } else {
        DoubleClickOnTheTitle(window);
    }
}

// A window manager busy taking in a change of the focus may drop a key or a click that comes
// meanwhile (xfwm4 on a loaded machine): where the window has not turned after a while, the user
// presses again.
inline constexpr int kToggleTries = 3;
inline constexpr int kToggleAnswerMs = 10'000;

inline void ToggleUntil(QWidget& window, Way way, bool maximised) {
    for (int attempt = 0; attempt < kToggleTries; ++attempt) {
        ASSERT_NO_FATAL_FAILURE(Toggle(window, way));
        if (QTest::qWaitFor([&] { return window.isMaximized() == maximised; }, kToggleAnswerMs)) {
            return;
        }
    }
}

// Maximises the window, or restores it, the given way.
inline void SetMaximised(QWidget& window, Way way, bool maximised) {
    switch (way) {
        case Way::kTheProgram:
            if (maximised) {
                window.showMaximized();
            } else {
                window.showNormal();
            }
            break;
        case Way::kTheWindowManager:
            if (maximised) {
                x11_rerun::MaximiseThroughWindowManager(window);
            } else {
                x11_rerun::RestoreThroughWindowManager(window);
            }
            break;
        case Way::kTheWindowManagersKey:
        case Way::kDoubleClickOnTheTitle:
            ASSERT_NO_FATAL_FAILURE(ToggleUntil(window, way, maximised));
            break;
    }
}

inline void Maximise(QWidget& window, Way way) {
    SetMaximised(window, way, true);
}

inline void Restore(QWidget& window, Way way) {
    SetMaximised(window, way, false);
}

// Once the window manager has said the window is maximised and given it all of the work area: the
// given one, or, where none is given, the one the window system tells while the test waits (a
// window manager that starts late tells its work area as it starts).
inline testing::AssertionResult ComesMaximised(const QWidget& window,
                                               const std::optional<QRect>& given = std::nullopt) {
    const auto area = [&] {
        return given ? *given : QGuiApplication::primaryScreen()->availableGeometry();
    };
    if (QTest::qWaitFor(
            [&] { return window.isMaximized() && window.frameGeometry().contains(area()); },
            kWindowManagerMs)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "not maximised: " << (window.isMaximized() ? "said maximised" : "said normal")
           << ", frame " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
           << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

}  // namespace window_manager_ways
