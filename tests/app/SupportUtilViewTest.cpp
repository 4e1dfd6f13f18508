/*
 * Drives the support utility screen the way a user would, by sending its control commands and
 * notifications, then compares the widgets with the flags held by the CQPXApp singleton. The
 * fixture starts the main frame and opens the view by name before each test body. The flags live
 * outside the fixture, so the tests expect the file information flag to be 0 when they begin.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <string>

#include "AppTestSupport.h"
#include "app/SupportUtilView.h"
#include "core/Language.h"
#include "ui/MySpin.h"

namespace {

// The support utility screen, opened through its template in a started main frame.
class SupportUtilViewTest : public testing::Test {
protected:
    void SetUp() override {
        frame_ = &app_test::StartFrame();
        view_ = qobject_cast<CSupportUtilView*>(frame_->OpenView("CSupportUtilView"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use view_
        // without a null check.
        ASSERT_NE(view_, nullptr);
    }

    // setChecked does not emit clicked, so the command is sent by hand. The tick is flipped first,
    // so the handler sees the new state.
    void Click(int id) {
        auto* box = view_->GetItem<QCheckBox>(id);
        box->setChecked(!box->isChecked());
        view_->SendCommand(box, ctlnotify::kButtonClicked);
    }

    CMainFrame* frame_ = nullptr;
    CSupportUtilView* view_ = nullptr;
};

TEST_F(SupportUtilViewTest, ShowsTheFlagsOfTheApplication) {
    const CLanguage& language = CLanguage::Instance();
    EXPECT_EQ(view_->windowTitle(), language.GetUiText(CSupportUtilView::kCaptionTextNumber));
    EXPECT_EQ(view_->GetItemText(CSupportUtilView::kFileInformationBox),
              language.GetText(10135003));
    EXPECT_TRUE(view_->IsItemVisible(CSupportUtilView::kFileInformationBox));
    // Hidden and disabled controls still exist and hold values, which the checks below read.
    for (const int hidden : {CSupportUtilView::kEncryptModeBox, CSupportUtilView::kWaitTimeEdit,
                             CSupportUtilView::kWaitTimeSpin}) {
        EXPECT_FALSE(view_->IsItemVisible(hidden)) << hidden;
        EXPECT_FALSE(view_->IsItemEnabled(hidden)) << hidden;
    }
    EXPECT_TRUE(view_->GetItem<QCheckBox>(CSupportUtilView::kEncryptModeBox)->isChecked());
    EXPECT_FALSE(view_->GetItem<QCheckBox>(CSupportUtilView::kFileInformationBox)->isChecked());
    EXPECT_EQ(view_->GetItemText(CSupportUtilView::kWaitTimeEdit), "0");

    struct Case {
        int row;
        int value;
        const char* text;
    };
    // Only row 2 yields text, "0" with value 0; row 0 reports its flag through the return value 1
    // alone.
    for (const Case& test : {Case{0, 1, ""}, Case{1, 0, ""}, Case{2, 0, "0"}, Case{3, 0, ""}}) {
        std::string text;
        EXPECT_EQ(CSupportUtilView::GetItemText(test.row, text), test.value) << test.row;
        EXPECT_EQ(text, test.text) << test.row;
    }
}

TEST_F(SupportUtilViewTest, OnlyTheFileInformationBoxChangesAFlag) {
    Click(CSupportUtilView::kFileInformationBox);
    EXPECT_EQ(CQPXApp::Instance().FileInformation(), 1);
    // The second click also puts the shared flag back to 0.
    Click(CSupportUtilView::kFileInformationBox);
    EXPECT_EQ(CQPXApp::Instance().FileInformation(), 0);

    Click(CSupportUtilView::kEncryptModeBox);
    EXPECT_FALSE(view_->GetItem<QCheckBox>(CSupportUtilView::kEncryptModeBox)->isChecked());
    EXPECT_EQ(CQPXApp::Instance().EncryptMode(), 1) << "the flag is fixed for the run";
    // The click left the box unticked while the flag stayed 1; refreshing the row brings the tick
    // back.
    view_->RefreshItem(CSupportUtilView::kEncryptModeRow);
    EXPECT_TRUE(view_->GetItem<QCheckBox>(CSupportUtilView::kEncryptModeBox)->isChecked());

    // The screen takes its key command and does nothing with it.
    EXPECT_TRUE(frame_->RouteCommand(CSupportUtilView::kServiceCommand));
}

TEST_F(SupportUtilViewTest, TheWaitTimeAlwaysReadsZero) {
    QWidget* edit = view_->GetDlgItem(CSupportUtilView::kWaitTimeEdit);
    view_->SetItemText(CSupportUtilView::kWaitTimeEdit, "1234");
    // Storing returns the typed number, 1234, yet the edit shows "0" once it loses focus.
    EXPECT_EQ(view_->StoreItem(CSupportUtilView::kWaitTimeRow), 1234);
    view_->SendCommand(edit, ctlnotify::kEditKillFocus);
    EXPECT_EQ(view_->GetItemText(CSupportUtilView::kWaitTimeEdit), "0");

    // Starting from 50 proves that the spin notification rewrites the text.
    view_->SetItemText(CSupportUtilView::kWaitTimeEdit, "50");
    view_->SendNotify(view_->GetDlgItem(CSupportUtilView::kWaitTimeSpin),
                      ctlnotify::kSpinDeltaPos, CMySpin::kUp);
    EXPECT_EQ(view_->GetItemText(CSupportUtilView::kWaitTimeEdit), "0");
}

TEST_F(SupportUtilViewTest, EnterMovesOnAndCloseClosesTheFrame) {
    QWidget* box = view_->GetDlgItem(CSupportUtilView::kFileInformationBox);
    box->setFocus();
    // Without focus here, the later check that focus has moved on would pass for nothing.
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(CQPXApp::Instance().FileInformation(), 0) << "Enter does not tick the box";

    // QPointer turns null if the subwindow is deleted, so the check after closing accepts either a
    // deleted or a hidden frame.
    QPointer<QMdiSubWindow> frame = view_->Frame();
    ASSERT_NE(frame, nullptr);
    view_->SendCommand(view_->GetDlgItem(CSupportUtilView::kCloseButton),
                       ctlnotify::kButtonClicked);
    app_test::Pump();
    EXPECT_TRUE(frame.isNull() || !frame->isVisible());
    EXPECT_EQ(frame_->FindOpenView("CSupportUtilView"), nullptr);
}

}  // namespace
