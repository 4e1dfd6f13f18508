#include "ui/ScreenHost.h"

#include "platform/ProcessObjects.h"
#include "ui/GridMenu.h"

ScreenHost* ScreenHost::Instance() {
    if (!ProcessObjects::Exists()) {
        return nullptr;
    }
    // The main frame hands itself over as the application's main window.
    return dynamic_cast<ScreenHost*>(ProcessObjects::Current().MainWindow());
}

bool ScreenHost::IsEveryScreenClosing() {
    const ScreenHost* host = Instance();
    return host != nullptr && host->IsClosingAll();
}

int ScreenHost::NoGridMenu(FormView* view, CMyFlexGrid& grid, int trigger) {
    CGridMenu::Place(grid, view, trigger);
    return 0;
}
