/*
 * Drives the encode/decode screen and the decode configuration screen through the keyboard, the
 * mouse and their controls, then checks which controls are enabled, which screens remain open and
 * which bytes were stored. Screens open through the shared fixture's frame, and the tests look
 * them up there again to see whether they have closed. Events must be pumped between an action and
 * its check, as closing is posted and not done at once.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>

#include "fivetone/DecodeConfigurationView.h"
#include "fivetone/EncodeDecodeView.h"
#include "fivetone/FivetoneScreensFixture.h"

namespace {

namespace layout = fivetone_layout;

// Listed in the order in which they must be filled.
constexpr int kFrameEdits[] = {2195, 2158, 2159};
constexpr int kDisplayEdit = 2160;
constexpr int kTextEdit = 2161;
constexpr int kTranspondEdit = 2168;
constexpr int kStoreQueue = 2192;
constexpr int kQueueTypeEdit = 2157;
constexpr int kTypeText = 10150051;
constexpr int kDecodePage = 1;

class EncodeDecodeScreensTest : public FivetoneScreensFixture {
protected:
    // Pumps events before the lookup so that the new screen has settled. Callers check the result
    // for null before using it.
    CDecodeConfigurationView* OpenDecode() {
        // No command opens it: only its screen template.
        frame_->OpenView("CDecodeConfigurationView");
        app_test::Pump();
        return frame_->FindView<CDecodeConfigurationView>();
    }
    // Closing a frame posts its close, which may post the next one.
    static void Settle() {
        // A single pass could stop between two linked closes, so several are run.
        for (int round = 0; round < 4; ++round) {
            app_test::Pump();
        }
    }
};

TEST_F(EncodeDecodeScreensTest, SingleToneDisablesTheFramesTheDisplayTheTextAndStoreQueue) {
    CDecodeConfigurationView* screen = OpenDecode();
    ASSERT_NE(screen, nullptr);
    // A frame takes input once the frames before it hold a code.
    for (const int frame : {kFrameEdits[0], kFrameEdits[1]}) {
        // Keys go to whichever widget holds the focus afterwards, since a control may pass it to a
        // shared one, as the queue type field does.
        Focus(screen->GetDlgItem(frame));
        QTest::keyClicks(Focused(), "12345");
        Press(Qt::Key_Tab);
    }
    std::vector<int> ruled(std::begin(kFrameEdits), std::end(kFrameEdits));
    ruled.insert(ruled.end(), {kDisplayEdit, kTextEdit, kStoreQueue});
    // Without this check the later one would prove nothing, as a control might have been disabled
    // from the start.
    for (const int id : ruled) {
        EXPECT_TRUE(screen->IsItemEnabled(id)) << id;
    }

    auto* box = screen->GetItem<QCheckBox>(CDecodeConfigurationView::kSingleTone);
    // Clicks near the left edge, on the box itself, because a check box ignores clicks beyond its
    // box and label.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    app_test::Pump();
    ASSERT_TRUE(box->isChecked());
    for (const int id : ruled) {
        EXPECT_FALSE(screen->IsItemEnabled(id)) << id;
    }
    // Shows that the rule picks out certain controls and does not disable the whole screen.
    EXPECT_TRUE(screen->IsItemEnabled(kTranspondEdit));
}

TEST_F(EncodeDecodeScreensTest, EscapeClosesTheDecodeScreenUnlessAListIsOpen) {
    CDecodeConfigurationView* screen = OpenDecode();
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->GetDlgItem(kTranspondEdit), Qt::LeftButton);
    auto* shared = screen->GetItem<QComboBox>(CDecodeConfigurationView::kShareCombo);
    app_test::Pump();
    ASSERT_TRUE(shared->view()->isVisible());
    // Sent to the open list itself, so the list gets the first chance to use the key.
    QTest::keyClick(shared->view(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(shared->view()->isVisible());
    ASSERT_EQ(frame_->FindView<CDecodeConfigurationView>(), screen) << "only the list closed";

    Focus(screen->GetDlgItem(kTextEdit));
    Press(Qt::Key_Escape);
    Settle();
    // The screen pointer must not be used from here on; the lookup by type does not touch it.
    EXPECT_EQ(frame_->FindView<CDecodeConfigurationView>(), nullptr);
}

TEST_F(EncodeDecodeScreensTest, TheQueueTypeChoiceWritesItsFourCharacters) {
    auto* screen = OpenBy<CEncodeDecodeView>(cmd::kEncodeDecode);
    ASSERT_NE(screen, nullptr);
    screen->GetItem<QTabBar>(CEncodeDecodeView::kTabs)->setCurrentIndex(kDecodePage);
    app_test::Pump();
    Focus(screen->GetDlgItem(kQueueTypeEdit));
    auto* shared = screen->GetItem<QComboBox>(CEncodeDecodeView::kShareCombo);
    // The field hands its focus to the combo box that several fields share, so the choice has to
    // be made there.
    ASSERT_EQ(Focused(), shared);
    ChooseInCombo(shared, UiText(kTypeText) + " 6");
    // Leaves the field before the stored bytes are read.
    Press(Qt::Key_Tab);
    const std::vector<std::uint8_t> queue(
        parameters_.begin() + layout::kQueueType,
        parameters_.begin() + layout::kQueueType + layout::kQueueTypeSize);
    // The bytes are the characters '0' and '1', not the numbers 0 and 1.
    EXPECT_EQ(queue, (std::vector<std::uint8_t>{'0', '1', '0', '1'}));
}

// Only the encode/decode screen is told to close; the decode screen was opened separately and has
// to follow by itself.
TEST_F(EncodeDecodeScreensTest, ClosingTheEncodeDecodeScreenClosesTheDecodeScreen) {
    auto* screen = OpenBy<CEncodeDecodeView>(cmd::kEncodeDecode);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(OpenDecode(), nullptr);
    screen->GetItem<QPushButton>(CEncodeDecodeView::kCloseButton)->click();
    Settle();

    EXPECT_EQ(frame_->FindView<CEncodeDecodeView>(), nullptr);
    EXPECT_EQ(frame_->FindView<CDecodeConfigurationView>(), nullptr);
}

}  // namespace
