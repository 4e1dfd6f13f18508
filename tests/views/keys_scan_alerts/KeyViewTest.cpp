#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "views/keys_scan_alerts/KeyViewFixture.h"

namespace {

TEST_F(KeyViewFixture, OpensWithSixTabsAndThePictureToItsRight) {
    EXPECT_EQ(Tabs().count(), 6);
    ASSERT_NE(Picture(), nullptr);
    QWidget* keyFrame = view_->parentWidget();
    QWidget* pictureFrame = Picture()->parentWidget();
    auto* area = qobject_cast<QMdiSubWindow*>(keyFrame)->mdiArea();
    EXPECT_LE(pictureFrame->geometry().right() + 20, area->viewport()->width());
    EXPECT_GT(pictureFrame->geometry().left(), keyFrame->geometry().left());
    EXPECT_EQ(Picture()->DrawnPicture(), CKeyImageView::kFrontPicture);
    EXPECT_FALSE(Picture()->IsKeyMarked());
    // Only Hold and the REM key show on the first page.
    EXPECT_TRUE(view_->GetDlgItem(CKeyView::kHoldCheck)->isVisible());
    EXPECT_TRUE(view_->GetDlgItem(CKeyView::kRemKeyCheck)->isVisible());
    for (const int hidden : {1256, 1257, 1127, 1129}) {
        EXPECT_FALSE(view_->GetDlgItem(hidden)->isVisible()) << hidden;
    }
    view_->grab().save("/tmp/wt24/key-page0.png");
    Picture()->grab().save("/tmp/wt24/key-picture.png");
    for (int page = 1; page < 6; ++page) {
        ShowPage(page);
        view_->grab().save(QString("/tmp/wt24/key-page%1.png").arg(page));
    }
}

}  // namespace
