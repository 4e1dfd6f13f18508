#include "app/MenuLaunchFrame.h"

CMenuLaunchFrame::CMenuLaunchFrame(QWidget* parent) : CChildFrame(parent) {
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

void CMenuLaunchFrame::AfterViewSet() {
    adjustSize();
    setFixedSize(size());
}
