#include "app/MenuLaunchFrame.h"

CMenuLaunchFrame::CMenuLaunchFrame(QWidget* parent) : CChildFrame(parent) {
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
}

void CMenuLaunchFrame::AfterViewSet() {
    FitToView();
}

void CMenuLaunchFrame::FitToView() {
    // The fixed size of an earlier fit must not hold the frame back.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    fitted_ = size();
    setFixedSize(fitted_);
}
