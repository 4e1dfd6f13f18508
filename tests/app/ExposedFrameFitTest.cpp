#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "AppTestSupport.h"
#include "app/ExposedFrameFit.h"

namespace {

QRect AvailableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A window that reaches past the screen when it is first exposed, as one fitted before the window
// system told the size of its frame does, is fitted onto the screen then; once it has been
// exposed, a window the user puts partly off the screen stays where it is.
TEST(ExposedFrameFit, FitsTheWindowOnItsFirstExposureOnly) {
    const QRect area = AvailableArea();
    QWidget window;
    window.setGeometry(area.adjusted(-40, -30, 900, 700));
    window.winId();
    CExposedFrameFit::Watch(window);
    window.show();
    app_test::Pump();
    ASSERT_TRUE(window.windowHandle()->isExposed());
    EXPECT_TRUE(area.contains(window.frameGeometry())) << "fitted on exposure";

    const QRect movedByUser(area.left() + area.width() / 2, area.top() + area.height() / 4,
                            area.width(), area.height() / 2);
    window.setGeometry(movedByUser);
    QExposeEvent exposedAgain{QRegion(QRect(QPoint(), movedByUser.size()))};
    QCoreApplication::sendEvent(window.windowHandle(), &exposedAgain);
    app_test::Pump();
    EXPECT_EQ(window.geometry(), movedByUser) << "left where the user put it";
}

}  // namespace
