#pragma once

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "files/DataFile.h"
#include "model/RadioModel.h"

// The start of every test of the served model's real screens: the main frame over new data of
// the served model, and the screens opened by their commands as the menus open them.
class NewDataFrameTest : public testing::Test {
protected:
    void SetUp() override {
        frame_ = &app_test::StartFrame();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
    }

    // The screen the command opened; null, and a failure, when none did.
    template <class View>
    View* OpenByCommand(int command) {
        frame_->RouteCommand(command);
        app_test::Pump();
        auto* view = frame_->FindView<View>();
        EXPECT_NE(view, nullptr) << "command " << command;
        return view;
    }

    // The screen the command opened, made the active one as a click on it does: the commands go
    // to the active screen. Null, and a failure, when none opened.
    template <class View>
    View* OpenActiveByCommand(int command) {
        View* view = OpenByCommand<View>(command);
        if (view != nullptr) {
            frame_->Client()->setActiveSubWindow(view->Frame());
            app_test::Pump();
        }
        return view;
    }

    CMainFrame* frame_ = nullptr;
};
