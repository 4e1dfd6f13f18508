#include "app/Program.h"

#include <QApplication>

#include "app/ProcessObjectOrder.h"
#include "app/QPXApp.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr int kStartUpFailed = 1;

}  // namespace

int RunProgram(QApplication& application) {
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
