/*
 * Drives the Simple Operation screen with mouse and keyboard inside a started main frame and
 * checks which command each picture button leads to, how focus and hovering show, and whether the
 * form fits its frame. Commands end in recording screens or runners, and Opened reads those
 * records back as one string to compare with the expected list. The records add up until Forget
 * clears them, so a test that tries several buttons clears them before each one. Opening another
 * screen may replace the view, so OpenView has to run again before the view is used after that.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/MenuLaunchView.h"
#include "core/Language.h"
#include "model/Memory.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

namespace {

// The Simple Operation screen in a started main frame; every command a button leads to has a
// recording screen or dialog behind it.
class MenuLaunchViewTest : public testing::Test {
protected:
    // The byte directly behind the model info block.
    static constexpr std::size_t kWriteMarkOffset =
        CMemory::kModelInfoOffset + CMemory::kModelInfoSize;

    void SetUp() override {
        for (const char* screen :
             {"CZnInfoView", "CFeatureView", "CKeyView", "CDFCView", "CEncryptionView"}) {
            // All five screens record into the same list, so its last entry is the screen opened
            // most recently.
            app_test::RegisterScreen<TestScreen>(screen, &made_);
        }
        for (const int command : {cmd::kProgramRead, cmd::kProgramWrite}) {
            CQPXApp::Instance().SetCommandRunner(command, [this, command](QWidget*) {
                // The command number is all that is recorded; no dialog opens.
                dialogs_.push_back(command);
                return 1;
            });
        }
        frame_ = &app_test::StartFrame();
        CMemory::Instance().Edit().main[kWriteMarkOffset] = 0xFF;
        // An ASSERT inside OpenView leaves only that method. The wrapper passes the failure on, so
        // no test body runs with a null view.
        ASSERT_NO_FATAL_FAILURE(OpenView());
    }

    // Opens the screen, or activates it when it is open.
    void OpenView() {
        frame_->RouteCommand(cmd::kSimpleOperation);
        app_test::Pump();
        // Looked up again on every call, because the view found earlier may have been closed and
        // its pointer would then be stale.
        view_ = frame_->findChild<CMenuLaunchView*>();
        ASSERT_NE(view_, nullptr);
    }

    // Gives the point in the view's own coordinates; index has to be from 0 to kButtonCount - 1.
    static QPoint Centre(int index) {
        const auto& button = CMenuLaunchView::kButtons[static_cast<std::size_t>(index)];
        return {button.x + CMenuLaunchView::kButtonWidth / 2,
                button.y + CMenuLaunchView::kButtonHeight / 2};
    }

    // What the last command opened: a screen's title or a dialog's command.
    std::string Opened() const {
        // Dialogs are looked at first, so a dialog number left from an earlier command would hide
        // a screen opened later. Forget prevents that. The result is empty when nothing was
        // recorded.
        if (!dialogs_.empty()) {
            return std::to_string(dialogs_.back());
        }
        return made_.empty() ? std::string() : made_.back()->windowTitle().toStdString();
    }

    // Drops the records only; the screens themselves stay open.
    void Forget() {
        dialogs_.clear();
        made_.clear();
    }

    CMainFrame* frame_ = nullptr;
    CMenuLaunchView* view_ = nullptr;
    std::vector<TestScreen*> made_;
    std::vector<int> dialogs_;
};

// Entry n is what button n opens: a screen title for 0 to 4 and a command number as text for 5 and
// 6.
const std::vector<std::string> kOpened{"CZnInfoView",
                                       "CFeatureView",
                                       "CKeyView",
                                       "CDFCView",
                                       "CEncryptionView",
                                       std::to_string(cmd::kProgramRead),
                                       std::to_string(cmd::kProgramWrite)};

TEST_F(MenuLaunchViewTest, EachButtonOpensItsCommand) {
    for (int index = 0; index < CMenuLaunchView::kButtonCount; ++index) {
        // A screen that was opened may have taken the others' place.
        ASSERT_NO_FATAL_FAILURE(OpenView());
        Forget();
        QTest::mouseClick(view_, Qt::LeftButton, {}, Centre(index));
        app_test::Pump();
        EXPECT_EQ(Opened(), kOpened[static_cast<std::size_t>(index)]) << index;
    }
}

TEST_F(MenuLaunchViewTest, PressOnOneButtonAndReleaseOnAnotherPostsNothing) {
    QTest::mousePress(view_, Qt::LeftButton, {}, Centre(0));
    QTest::mouseRelease(view_, Qt::LeftButton, {}, Centre(1));
    // Pending events are worked off before the check; without this, a command still waiting in the
    // queue would go unnoticed.
    app_test::Pump();
    EXPECT_EQ(Opened(), "");
}

TEST_F(MenuLaunchViewTest, KeyboardFocusAndEnterOrSpace) {
    struct Case {
        int button;
        Qt::Key key;
    };
    // The last button, Write Data to Radio, as well as the others.
    const int last = CMenuLaunchView::kButtonCount - 1;
    for (const Case& test :
         {Case{0, Qt::Key_Space}, Case{5, Qt::Key_Return}, Case{last, Qt::Key_Space}}) {
        ASSERT_NO_FATAL_FAILURE(OpenView());
        Forget();
        // The push buttons have consecutive ids, so the button index is simply added to the first
        // one.
        auto* push = view_->GetItem<QWidget>(CMenuLaunchView::kFirstPushButton + test.button);
        push->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(view_->FocusedButton(), test.button);
        QTest::keyClick(push, test.key);
        app_test::Pump();
        EXPECT_EQ(Opened(), kOpened[static_cast<std::size_t>(test.button)]) << test.button;
    }
    // Tab goes on to the next picture button.
    ASSERT_NO_FATAL_FAILURE(OpenView());
    auto* first = view_->GetItem<QWidget>(CMenuLaunchView::kFirstPushButton);
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(view_->FocusedButton(), 1);
}

// Only the areas asked to be painted again are painted, so what the window shows is read from
// what it keeps on screen, not drawn afresh.
QImage Shown(QWidget& window) {
    app_test::Pump();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// Pixels of the focus frame's colour on the button and the frame around it.
int FocusFramePixels(const QImage& shown, const CMenuLaunchView& view, int index) {
    static const QRgb kFrameColour = qRgb(60, 127, 177);
    static constexpr int kFrameReach = 3;  // the frame's pen stands out over the button's edge
    const auto& button = CMenuLaunchView::kButtons[static_cast<std::size_t>(index)];
    // The picture covers the whole window while the button position is relative to the view, so
    // the corner is mapped to the window first.
    const QPoint origin = view.mapTo(view.window(), QPoint(button.x, button.y));
    int count = 0;
    // The scan starts at the button's top left corner and runs 3 pixels past its right and bottom
    // edges, where a leftover of the frame could remain.
    for (int y = 0; y < CMenuLaunchView::kButtonHeight + kFrameReach; ++y) {
        for (int x = 0; x < CMenuLaunchView::kButtonWidth + kFrameReach; ++x) {
            // Only an exact match of the colour counts.
            count += shown.pixel(origin + QPoint(x, y)) == kFrameColour ? 1 : 0;
        }
    }
    return count;
}

TEST_F(MenuLaunchViewTest, AFocusFrameIsErasedWhole) {
    // Goes through view_ at the time of the call, so it still finds the right button after
    // OpenView has replaced the view.
    const auto push = [this](int index) {
        return view_->GetItem<QWidget>(CMenuLaunchView::kFirstPushButton + index);
    };
    // Three ways for the focus to leave button 0: to the next button, to the check box, and to
    // another screen and back.
    const std::function<void()> moves[] = {
        [&] { QTest::keyClick(push(0), Qt::Key_Tab); },
        [&] { view_->GetDlgItem(CMenuLaunchView::kStartupCheck)->setFocus(Qt::TabFocusReason); },
        [&] {
            frame_->RouteCommand(cmd::kKeyAssignment);
            app_test::Pump();
            OpenView();
        },
    };
    int move = 0;
    for (const auto& moveFocus : moves) {
        push(0)->setFocus(Qt::TabFocusReason);
        // Proves that the frame can be seen in the picture at all; otherwise the zero counts
        // further down would pass without testing anything.
        ASSERT_GT(FocusFramePixels(Shown(*frame_), *view_, 0), 0) << "move " << move;
        moveFocus();
        const QImage shown = Shown(*frame_);
        for (int index = 0; index < CMenuLaunchView::kButtonCount; ++index) {
            // The button that has the focus now rightly shows a frame, so it is left out.
            if (index != view_->FocusedButton()) {
                EXPECT_EQ(FocusFramePixels(shown, *view_, index), 0)
                    << "move " << move << ", button " << index;
            }
        }
        ++move;
    }
}

TEST_F(MenuLaunchViewTest, HeadingFollowsTheMouse) {
    const CLanguage& language = CLanguage::Instance();
    // With the mouse on no button the heading is the general text; over a button it is that
    // button's description.
    EXPECT_EQ(view_->HeadingText(), language.GetUiText(CMenuLaunchView::kGeneralHeadingTextNumber));
    QTest::mouseMove(view_, Centre(3));
    EXPECT_EQ(view_->HoveredButton(), 3);
    EXPECT_EQ(view_->HeadingText(),
              language.GetUiText(CMenuLaunchView::kButtons[3].descriptionText));
    // This point lies outside the buttons, so the hover has to end.
    QTest::mouseMove(view_, QPoint(5, 5));
    EXPECT_EQ(view_->HoveredButton(), CMenuLaunchView::kNone);

    // Both ends of a button's hit area count; the area stops 2 pixels above the drawing's end.
    const auto& button = CMenuLaunchView::kButtons[4];
    EXPECT_EQ(CMenuLaunchView::HitTest({button.x, button.y}), 4);
    EXPECT_EQ(CMenuLaunchView::HitTest({button.x + 268, button.y + 66}), 4);
    // The column stays at 268 and only the row changes from 66 to 67, so the row alone decides the
    // miss.
    EXPECT_EQ(CMenuLaunchView::HitTest({button.x + 268, button.y + 67}), CMenuLaunchView::kNone);
}

TEST_F(MenuLaunchViewTest, StartupChoiceAndLook) {
    auto* startup = view_->GetItem<QCheckBox>(CMenuLaunchView::kStartupCheck);
    // Starts from a known state, so the first click has to clear the choice and the second has to
    // set it again.
    startup->setChecked(true);
    // A check box reacts to clicks on its box and label only, so the click goes near the left edge
    // at half height, where the box is.
    QTest::mouseClick(startup, Qt::LeftButton, {}, QPoint(4, startup->height() / 2));
    EXPECT_FALSE(CQPXApp::Instance().MenuLaunchStartup());
    QTest::mouseClick(startup, Qt::LeftButton, {}, QPoint(4, startup->height() / 2));
    EXPECT_TRUE(CQPXApp::Instance().MenuLaunchStartup());

    // Hovering over a button first puts the highlighted state into the picture.
    QTest::mouseMove(view_, Centre(1));
    const QString folder = qEnvironmentVariable("ZTR5K_SCREENSHOTS");
    const QPixmap picture = view_->grab();
    EXPECT_FALSE(picture.isNull());
    // The picture is written only when the environment variable names a folder; an ordinary run
    // just checks that it can be taken.
    if (!folder.isEmpty()) {
        picture.save(folder + QStringLiteral("/simple_operation.png"));
    }
}

// The frame is sized once the form has its texts, so nothing of the form is cut off.
TEST_F(MenuLaunchViewTest, TheFrameShowsTheWholeForm) {
    auto* frame = view_->Frame();
    ASSERT_NE(frame, nullptr);
    // The view's corner is mapped into the frame's coordinates, because contentsRect is given in
    // those.
    EXPECT_TRUE(frame->contentsRect().contains(
        QRect(view_->mapTo(frame, QPoint(0, 0)), view_->size())));
    // A view lower than its size hint would cut off part of the layout.
    EXPECT_GE(view_->height(), view_->sizeHint().height());
    for (const int id : {CMenuLaunchView::kCloseButton, CMenuLaunchView::kHelpButton,
                         CMenuLaunchView::kStartupCheck}) {
        EXPECT_TRUE(view_->rect().contains(view_->GetDlgItem(id)->geometry())) << id;
    }
    const auto& rightmost = CMenuLaunchView::kButtons[4];
    // The right edge of button 4 has to lie within the view as well, since the picture buttons are
    // placed by fixed coordinates.
    EXPECT_GE(view_->width(), rightmost.x + CMenuLaunchView::kButtonWidth);
}

}  // namespace
