#pragma once

#include <QMdiSubWindow>
#include <QPoint>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

#include "app/AppTestSupport.h"

// The close box on a screen's title bar, as the user's mouse reaches it.
namespace close_box {

// Clicks the close box on the frame's title bar, the mouse brought over it first as the user's
// is.
inline void Click(QMdiSubWindow& frame) {
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = frame.windowState() | Qt::WindowActive;
    option.state |= QStyle::State_Active;
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, frame.width(),
                        frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame));
    const QPoint box =
        frame.style()
            ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &frame)
            .center();
    // A move to where the mouse already is moves nothing: it comes from inside the frame.
    for (const QPoint at : {frame.rect().center(), box}) {
        QTest::mouseMove(&frame, at);
        app_test::Pump();
    }
    QTest::mouseClick(&frame, Qt::LeftButton, {}, box);
}

}  // namespace close_box
