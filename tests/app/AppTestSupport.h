#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "app/BitmapClient.h"
#include "app/DocTemplates.h"
#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "platform/AppMessages.h"
#include "platform/FormView.h"
#include "ui/ChildFrame.h"
#include "ui/CmdTarget.h"
#include "ui/CmdUI.h"
#include "ui/RepeaterReferenceCheck.h"

// A small screen for the frame's tests: it takes the commands it is told to, counts the close
// requests and refreshes it gets, and keeps its frame open when told to.
class TestScreen : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    explicit TestScreen(const QString& title = QStringLiteral("Test screen")) {
        setWindowTitle(title);
    }

    std::set<int> handles;
    std::vector<int> received;
    bool keepOpen = false;
    int closeRequests = 0;
    int refreshes = 0;

    bool OnCmdMsg(int command) override {
        if (!handles.contains(command)) {
            return false;
        }
        received.push_back(command);
        return true;
    }
    bool OnUpdateCmdUI(CCmdUI& state) override {
        if (!handles.contains(state.Id())) {
            return false;
        }
        state.Enable(true);
        return true;
    }

protected:
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t, std::intptr_t) override {
        if (message == appmsg::kCloseRequest) {
            ++closeRequests;
            return keepOpen ? CChildFrame::kKeepFrameOpen : 0;
        }
        if (message == appmsg::kRefreshView) {
            ++refreshes;
        }
        return 0;
    }
};

// A repeater screen whose zone's home repeater is present or missing as the test says.
class RepeaterTestScreen final : public TestScreen, public RepeaterReferenceCheck {
    Q_OBJECT

public:
    using TestScreen::TestScreen;

    bool sound = true;
    bool IsRepeaterReferenceSound() const override { return sound; }
};

namespace app_test {

// Runs what was posted, closed frames' deletion included, as the event loop would.
inline void Pump() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Gives the class a factory that makes a TestScreen (or T) and remembers each one made.
template <class T = TestScreen>
inline void RegisterScreen(std::string_view viewClass, std::vector<T*>* made = nullptr,
                           FrameKind frame = FrameKind::Child) {
    CQPXApp::Instance().Templates().SetFactory(
        viewClass,
        [made, name = std::string(viewClass)] {
            auto screen = std::make_unique<T>(QString::fromStdString(name));
            if (made != nullptr) {
                made->push_back(screen.get());
            }
            return std::unique_ptr<FormView>(std::move(screen));
        },
        frame);
}

// Gives each screen the navigation tree opens a TestScreen factory that remembers what it made.
inline void RegisterTreeScreens(std::vector<TestScreen*>* made) {
    for (const char* screen : {"CZnInfoView", "CFeatureView", "CKeyView", "CDFCView",
                               "CEncryptionView", "CAlertToneView"}) {
        RegisterScreen<TestScreen>(screen, made);
    }
}

// Starts the application as far as its main frame, on the shipped language file.
inline CMainFrame& StartFrame() {
    CQPXApp& app = CQPXApp::Instance();
    if (!app.InitStartupCore() || !app.CreateMainFrame()) {
        throw std::runtime_error("the main frame did not start");
    }
    CMainFrame& frame = *app.MainFrame();
    frame.resize(800, 600);
    frame.show();
    // Keys reach the frame's shortcuts only while it is the active window.
    frame.activateWindow();
    if (!QTest::qWaitForWindowActive(&frame)) {
        throw std::runtime_error("the main frame did not become active");
    }
    return frame;
}

}  // namespace app_test
