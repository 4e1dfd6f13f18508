#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include "app/AppTestSupport.h"
#include "files/DataFile.h"
#include "model/RadioModel.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/ZnInfoView.h"

namespace {

// The main frame's Zone Information command, which the program posts at start-up and after every
// load, opens this screen in its frame at the client area's corner.
TEST(ZnInfoStartUp, TheZoneInformationCommandOpensTheScreen) {
    CMainFrame& frame = app_test::StartFrame();
    CRadioModel::Instance().SetDefaultModelInfo();
    CDataFile::Instance().InitNewData();
    EXPECT_TRUE(frame.QueryCommandState(cmd::kZoneInformation).IsEnabled());
    frame.RouteCommand(cmd::kZoneInformation);
    app_test::Pump();

    auto* view = frame.FindView<CZnInfoView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->CurrentGrid()->GetRowCount(), 36);
    auto* child = view->Frame();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->pos(), QPoint(0, 0));
    EXPECT_EQ(child->windowTitle(), QStringLiteral("Channel Information [ CH - 1 ]"));
}

}  // namespace
