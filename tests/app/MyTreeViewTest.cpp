/*
 * Tests the navigation tree and the bar that holds it against a started main frame. The fixture
 * registers the test screens, starts the frame and only then fills the tree, so each test begins
 * with a built tree. Activating an item runs through the event loop and ends in made_, where the
 * tests read which screen was created.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidgetItem>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/MyTreeBar.h"
#include "app/MyTreeView.h"
#include "core/Language.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "ui/CommandIds.h"

namespace {

class MyTreeViewTest : public testing::Test {
protected:
    void SetUp() override {
        app_test::RegisterTreeScreens(&made_);
        frame_ = &app_test::StartFrame();
        tree_.Rebuild();
    }

    CMainFrame* frame_ = nullptr;
    // Constructed with the fixture, before SetUp has started the frame, so its items come from the
    // explicit Rebuild there.
    CMyTreeView tree_;
    std::vector<TestScreen*> made_;
};

TEST_F(MyTreeViewTest, ThisModelGetsItsNameAndElevenScreens) {
    std::string name;
    CRadioModel::Instance().FormatCurrentModelName(name);
    EXPECT_EQ(tree_.Root()->text(0), Cp932::ToUnicode(name));
    ASSERT_EQ(tree_.Root()->childCount(), 11);
    EXPECT_TRUE(tree_.Root()->isExpanded());
    EXPECT_EQ(tree_.Root()->child(0)->text(0), CLanguage::Instance().GetUiText(10027012));
    // Removed rows leave gaps instead of renumbering: ItemAt still takes the original row numbers.
    for (const int removed : CMyTreeView::kRemovedRows) {
        EXPECT_EQ(tree_.ItemAt(removed), nullptr) << removed;
    }
    // One past the last row is also answered with null.
    EXPECT_EQ(tree_.ItemAt(CMyTreeView::kItemCount), nullptr);
    tree_.Rebuild();
    EXPECT_EQ(tree_.Root()->childCount(), 11) << "a rebuild starts afresh";
    EXPECT_EQ(tree_.topLevelItemCount(), 1);
}

TEST_F(MyTreeViewTest, ItemsOpenTheirScreens) {
    struct Case {
        int row;
        const char* screen;  // empty: nothing opens
    };
    const Case cases[] = {
        {0, "CZnInfoView"},     {1, "CFeatureView"},   {2, "CKeyView"}, {4, "CDFCView"},
        {5, "CEncryptionView"}, {7, "CAlertToneView"}, {3, ""},  // a command without a screen of
                                                                 // its own
    };
    for (const Case& test : cases) {
        // Emptied for each case, so back() can only be a screen this case opened; row 3 must leave
        // it empty.
        made_.clear();
        tree_.ActivateItem(tree_.ItemAt(test.row));
        app_test::Pump();
        const std::string opened = made_.empty() ? "" : made_.back()->windowTitle().toStdString();
        EXPECT_EQ(opened, test.screen) << test.row;
    }
}

TEST_F(MyTreeViewTest, EnterOpensTheSelectedScreenOnce) {
    tree_.show();
    tree_.setCurrentItem(tree_.ItemAt(1));
    QTest::keyClick(&tree_, Qt::Key_Return);
    app_test::Pump();
    ASSERT_EQ(made_.size(), 1U);
    // The same Return with the screen already open: the count has to stay at 1.
    QTest::keyClick(&tree_, Qt::Key_Return);
    app_test::Pump();
    EXPECT_EQ(made_.size(), 1U) << "the open screen is activated, not opened again";
}

TEST_F(MyTreeViewTest, BarHoldsTheTreeAndStartsHidden) {
    CMyTreeBar bar(frame_);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(bar.windowTitle(), CLanguage::Instance().GetUiText(CMyTreeBar::kCaptionTextNumber));
    // The bar's own tree is empty of rows until this call, separate from the fixture's tree_.
    EXPECT_EQ(bar.Rebuild(), 1);
    ASSERT_NE(bar.Tree()->Root(), nullptr);
    EXPECT_EQ(bar.Tree()->Root()->childCount(), 11);
}

}  // namespace
