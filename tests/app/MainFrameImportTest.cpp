#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include <vector>

#include "AppTestSupport.h"
#include "files/ImportData.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

namespace {

// The Import command of the frame: a text import that went in closes every screen and opens the
// Zone Information screen again; one that stopped leaves the screens as they were.
class ImportCommandTest : public testing::Test {
protected:
    void SetUp() override {
        frame_ = &app_test::StartFrame();
        app_test::RegisterScreen("CZnInfoView", &zoneScreens_, FrameKind::ZnInfo);
        app_test::RegisterScreen("CFeatureView", &otherScreens_, FrameKind::Special);
        frame_->RouteCommand(cmd::kOptionalFeatures);
        ASSERT_EQ(frame_->Client()->subWindowList().size(), 1);
    }
    void ImportAnswers(int result) {
        CQPXApp::Instance().SetCommandRunner(cmd::kImport, [result](QWidget*) { return result; });
    }

    CMainFrame* frame_ = nullptr;
    std::vector<TestScreen*> zoneScreens_;
    std::vector<TestScreen*> otherScreens_;
};

TEST_F(ImportCommandTest, AnImportReopensZoneInformation) {
    ImportAnswers(CImportData::kResultOk);
    frame_->RouteCommand(cmd::kImport);
    app_test::Pump();
    ASSERT_EQ(zoneScreens_.size(), 1u);
    EXPECT_EQ(frame_->Client()->subWindowList().size(), 1);
    EXPECT_EQ(otherScreens_.size(), 1u);
}

TEST_F(ImportCommandTest, AStoppedImportLeavesTheScreens) {
    for (const int result : {CImportData::kResultCancelled, CImportData::kResultRefused}) {
        ImportAnswers(result);
        frame_->RouteCommand(cmd::kImport);
        app_test::Pump();
        EXPECT_TRUE(zoneScreens_.empty());
        EXPECT_EQ(frame_->Client()->subWindowList().size(), 1);
    }
}

}  // namespace
