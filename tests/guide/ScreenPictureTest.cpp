#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTabBar>

#include <algorithm>
#include <string>

#include "ScreenPicture.h"
#include "app/OfferedScreens.h"
#include "platform/FormView.h"
#include "support/NewDataFrameTest.h"

namespace {

struct WorkAreaCase {
    const char* name;
    QSize mainWindow;
    bool whole;  // every offered screen's frame shows its whole form there
};

void PrintTo(const WorkAreaCase& c, std::ostream* out) {
    *out << c.name;
}

class ScreenPictureTest : public NewDataFrameTest,
                          public testing::WithParamInterface<WorkAreaCase> {};

// A picture shows its screen's whole form, buttons and all, or is refused with the reason: in a
// main window too small for it, Key Assignment's frame is cut to the work area and would show
// scroll bars and its Help button cut, with no Close button.
TEST_P(ScreenPictureTest, ShowsTheWholeFormOrIsRefused) {
    frame_->resize(GetParam().mainWindow);
    app_test::Pump();
    bool anyRefused = false;
    for (const OfferedScreen& offered : kOfferedScreens) {
        const std::string screen(offered.viewClass);
        frame_->RouteCommand(offered.command);
        app_test::Pump();
        FormView* view = frame_->FindOpenView(offered.viewClass);
        ASSERT_NE(view, nullptr) << screen;
        if (auto* tabs = view->findChild<QTabBar*>()) {
            tabs->setCurrentIndex(offered.pictureTab);
            app_test::Pump();
        }
        QString problem;
        const QImage picture = ScreenPicture::Take(*view, problem);
        const QMdiSubWindow* frame = FormView::FrameOf(view);
        ASSERT_NE(frame, nullptr) << screen;
        const bool whole = frame->sizeHint().width() <= frame->width() &&
                           frame->sizeHint().height() <= frame->height();
        if (whole) {
            EXPECT_EQ(picture.size(), frame->size()) << screen << ": " << problem.toStdString();
        } else {
            anyRefused = true;
            EXPECT_TRUE(picture.isNull()) << screen << ": a cut frame was pictured";
            EXPECT_TRUE(problem.contains(view->windowTitle())) << problem.toStdString();
        }
    }
    EXPECT_EQ(anyRefused, !GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(WorkAreas, ScreenPictureTest,
                         testing::Values(WorkAreaCase{"Large", QSize(1600, 1200), true},
                                         WorkAreaCase{"Small", QSize(800, 600), false}),
                         [](const testing::TestParamInfo<WorkAreaCase>& workArea) {
                             return std::string(workArea.param.name);
                         });

}  // namespace
