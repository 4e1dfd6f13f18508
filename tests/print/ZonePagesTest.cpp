/*
 * Draws single zone pages onto a TextRecorder and checks where their numbers and headings land.
 * Each test first resets a zone to the kind its page needs, then passes a drawing routine to
 * DrawBody, which prepares the view, device context and print info and runs the routine. The
 * results are read back through Body(), which refers to the recorder of the latest DrawBody call.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include <functional>
#include <string>

#include "core/Language.h"
#include "model/LuZoneManage.h"
#include "platform/Cp932.h"
#include "print/ReportFixture.h"
#include "views/nxdn/LuFailsoftView.h"

namespace {

using Drawn = TextRecorder::DrawnText;
using Zones = CZoneManage;

// Language texts are CP932 bytes, while the recorder stores QString, so they are converted before
// they are compared.
QString Q(int textNumber) {
    return Cp932::ToUnicode(CLanguage::Instance().GetText(textNumber));
}

// The zone pages of the models that print every zone, drawn by their routines on a page body
// set up as a job's page is.
class ZonePages : public ReportFixture {
protected:
    using Draw = std::function<void(CQPXView&, CPrintDC&, CPrintInfo&)>;

    void DrawBody(int orientation, const Draw& draw) {
        // Replaces the recorder of an earlier call, so DrawnText pointers taken from the old one
        // must not be used after this.
        page_ = std::make_unique<TextRecorder>(1200, 1200, 100);
        QPainter painter(page_.get());
        CPrintDC dc(painter);
        CPrintInfo info;
        CQPXView view;
        view.OnBeginPrinting(dc, info, orientation);
        info.drawRect = CQPXView::DrawingRect(orientation);
        info.drawRect.top = 0;
        info.drawRect.left = CQPXView::kBodyOriginX;
        dc.SelectFont(dc.MakeFont(view.Face1(), CQPXView::kPrintFontHeight));
        // The window origin has the same x as the left edge of the drawing rectangle. Font and
        // origin have to be set before the routine draws, since they decide the size and position
        // of its texts.
        dc.SetWindowOrigin(QPointF(CQPXView::kBodyOriginX, 0));
        draw(view, dc, info);
    }
    const TextRecorder& Body() const { return *page_; }

    CLuZoneManage& zones = CLuZoneManage::Instance();

private:
    std::unique_ptr<TextRecorder> page_;
};

TEST_F(ZonePages, TheScanListShowsEightColumnPairsOfSixteenZones) {
    ASSERT_EQ(zones.ResetZone(3, Zones::kKindConv), Zones::kDone);
    DrawBody(kPortrait, [](CQPXView& view, CPrintDC& dc, CPrintInfo& info) {
        view.DrawZoneScanList(dc, info, -200, 3);
    });
    const Drawn* first = Body().Find(QStringLiteral("1"));
    const Drawn* seventeen = Body().Find(QStringLiteral("17"));
    const Drawn* last = Body().Find(QStringLiteral("128"));
    ASSERT_NE(first, nullptr) << Body().Dump().toStdString();
    ASSERT_NE(seventeen, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(BodyX(*first), 20);
    // A pair of columns is 88 units wide and holds 16 zones, so zone 17 heads the second pair at x
    // 108, level with zone 1.
    EXPECT_EQ(BodyX(*seventeen), 44 * 2 + 20);
    EXPECT_NEAR(seventeen->at.y(), first->at.y(), 1);
    // Zone 128 = 8 * 16 closes the eighth pair, which starts at 44 * 14 + 20 = 636.
    EXPECT_EQ(BodyX(*last), 44 * 14 + 20);
    // The heading is repeated above each of the eight pairs.
    EXPECT_EQ(Body().Count(Q(10037002)), 8);
}

TEST_F(ZonePages, TheLandscapeFailsoftListStandsInThreeBlocksOfSixteen) {
    ASSERT_EQ(zones.ResetZone(5, Zones::kKindLu), Zones::kDone);
    for (const auto& [orientation, blocks] : {std::pair{kPortrait, 2}, std::pair{kLandscape, 3}}) {
        DrawBody(orientation, [](CQPXView& view, CPrintDC& dc, CPrintInfo& info) {
            view.DrawFailsoftList(dc, info, -200, 5);
        });
        std::string head;
        CLuFailsoftView::GetColumnLabel(head, 0);
        const auto heads = Body().FindAll(Cp932::ToUnicode(head));
        ASSERT_EQ(static_cast<int>(heads.size()), blocks) << Body().Dump().toStdString();
        // The 48 entries are shared out evenly: two blocks of 24 in portrait, three of 16 in
        // landscape. The landscape blocks therefore start with 1, 17 and 33 at x 20, 320 and 620.
        const int perBlock = 48 / blocks;
        for (int block = 0; block < blocks; ++block) {
            const Drawn* top = Body().Find(QString::number(block * perBlock + 1));
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(BodyX(*top), 20 + 300 * block);
            EXPECT_NEAR(top->at.y(), Body().Find(QStringLiteral("1"))->at.y(), 1);
        }
        EXPECT_NE(Body().Find(QStringLiteral("48")), nullptr);
        EXPECT_EQ(Body().Find(QStringLiteral("49")), nullptr);
    }
}

TEST_F(ZonePages, TheRepeaterPageNumbersItsTwentyRepeaters) {
    ASSERT_EQ(zones.ResetZone(2, Zones::kKindTrunk), Zones::kDone);
    DrawBody(kPortrait, [](CQPXView& view, CPrintDC& dc, CPrintInfo& info) {
        view.DrawRepeaterPage(dc, info, -200, 2);
    });
    EXPECT_NE(Body().Find(Q(10033001)), nullptr);
    const Drawn* one = Body().Find(QStringLiteral("19"));
    const Drawn* twenty = Body().Find(QStringLiteral("20"));
    ASSERT_NE(one, nullptr) << Body().Dump().toStdString();
    ASSERT_NE(twenty, nullptr);
    EXPECT_EQ(BodyX(*twenty), 20);
    EXPECT_EQ(BodyX(*one), 20);
    // Neighbouring repeaters stand 20 units apart; the tolerance of 1 allows for rounding in the
    // mapping to device pixels.
    EXPECT_NEAR(twenty->at.y() - one->at.y(), 20, 1);
    EXPECT_EQ(Body().Find(QStringLiteral("21")), nullptr);
}

}  // namespace
