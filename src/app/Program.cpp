#include "app/Program.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "app/ProcessObjectOrder.h"
#include "app/QPXApp.h"
#include "app/WaylandWindowWatch.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr int kStartUpFailed = 1;

int RunWithTheProcessObjects(QApplication& application) {
    ProcessObjects objects(application.arguments());
    CreateProcessObjects(objects);
    CQPXApp& app = CQPXApp::Instance();
    if (!app.InitInstance()) {
        app.ExitInstance();
        return kStartUpFailed;
    }
    const int result = application.exec();
    app.ExitInstance();
    return result;
}

}  // namespace

// Everything the program keeps is written by the time its objects are gone. On Wayland, Qt's
// teardown of the display connection may then wait for ever on its own event thread, blocked in
// reading the compositor's events (once in some thousands of test runs, which quit the same way):
// the window would be gone and the process left behind. There the process ends without it.
int RunProgram(QApplication& application) {
    const int result = RunWithTheProcessObjects(application);
    if (CWaylandWindowWatch::OnWayland()) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
