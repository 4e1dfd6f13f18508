#include "app/Program.h"

#include <QApplication>
#include <QMainWindow>

#include "app/ProcessObjectOrder.h"
#include "app/QPXApp.h"
#include "platform/ProcessObjects.h"
#include "ui/ProductName.h"

namespace {

constexpr int kStartUpFailed = 1;

}  // namespace

int RunProgram(QApplication& application) {
    ProcessObjects objects(application.arguments());
    CreateProcessObjects(objects);
    if (!CQPXApp::Instance().LoadLanguage()) {
        return kStartUpFailed;
    }
    QMainWindow mainWindow;
    mainWindow.setWindowTitle(
        QString::fromLatin1(kProductName.data(), static_cast<qsizetype>(kProductName.size())));
    objects.SetMainWindow(&mainWindow);
    mainWindow.showMaximized();
    return application.exec();
}
