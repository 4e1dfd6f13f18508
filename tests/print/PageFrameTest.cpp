#include <gtest/gtest.h>

#include <QPainter>

#include <string>

#include "core/Language.h"
#include "model/Memory.h"
#include "model/ModelInfoItems.h"
#include "platform/Cp932.h"
#include "print/QPXView.h"
#include "support/RecordingPaintDevice.h"
#include "support/TestObjects.h"
#include "support/VirtualClock.h"
#include "ui/ScopedLocale.h"

namespace {

// A page of the size of letter paper, in report units.
constexpr int kPageWidth = 850;
constexpr int kPageHeight = 1100;

class PageFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        test_objects::Clock().SetLocalTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)));
    }

    // Prints the first page of the view's job on the recording page.
    void PrintFirstPage(CQPXView& view, int orientation) {
        QPainter painter(&page_);
        CPrintDC dc(painter);
        CPrintInfo info;
        view.OnBeginPrinting(dc, info, orientation);
        info.currentPage = 1;
        view.OnPrint(dc, info);
    }

    // The texts drawn between the page number and the title, joined: the date's line, which
    // comes in pieces where its characters come from more than one font.
    QString DateLine() const {
        QString line;
        bool afterNumber = false;
        for (const auto& drawn : page_.Texts()) {
            if (drawn.text.startsWith(QStringLiteral("ZTR-5K "))) {
                break;
            }
            if (afterNumber) {
                line += drawn.text;
            }
            afterNumber = afterNumber || drawn.text == QStringLiteral("1");
        }
        return line;
    }

    RecordingPaintDevice page_{kPageWidth, kPageHeight};
    // The date in the C library's own format unless a test sets another locale's.
    ScopedLocale timeFormat_{LC_TIME, "C"};
};

TEST_F(PageFrameTest, HeaderCarriesPageNumberDateAndCentredTitleByOrientation) {
    struct Case {
        int orientation;
        LogicalRect rect;
    };
    for (const Case& c : {Case{CQPXView::kPortrait, {20, -40, 782, -1054}},
                          Case{CQPXView::kLandscape, {40, -20, 1054, -782}}}) {
        SCOPED_TRACE(c.orientation);
        page_.Clear();
        CQPXView view;
        PrintFirstPage(view, c.orientation);
        const auto* number = page_.Find(QStringLiteral("1"));
        ASSERT_NE(number, nullptr);
        const auto* date = page_.FindContaining(QStringLiteral("03/07/26 14:05:09"));
        ASSERT_NE(date, nullptr);
        EXPECT_TRUE(date->text.endsWith(CLanguage::Instance().GetUiText(10009006) + " :"));
        // Right-aligned: the page number ends 15 units inside the right edge, the date 45.
        EXPECT_NEAR(number->x, c.rect.right - 15, 12);
        EXPECT_LT(date->x, c.rect.right - 45 - 50);
        EXPECT_LT(number->baseline, c.rect.top);
        EXPECT_GT(number->baseline, c.rect.top - 20);
        const auto* title = page_.FindContaining(QStringLiteral("ZTR-5K "));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->font.italic());
        const double middle = (c.rect.left + c.rect.right) / 2.0;
        const double titleLeft = title->x;
        EXPECT_LT(titleLeft, middle);
        EXPECT_GT(titleLeft, c.rect.left + 100);
        // Two rules across the drawing rectangle, nothing else on an empty page.
        ASSERT_EQ(page_.Lines().size(), 2u);
        for (const auto& line : page_.Lines()) {
            EXPECT_NEAR(line.from.x(), c.rect.left, 0.5);
            EXPECT_NEAR(line.to.x(), c.rect.right, 0.5);
        }
    }
}

// The date is the C library's locale date and time, as characters whatever encoding the locale
// writes them in; Japanese text once came out read as CP932.
TEST_F(PageFrameTest, HeaderDateReadsInTheLocalesOwnFormat) {
    struct Case {
        const char* locale;
        const char* characters;
        const char16_t* date;
    };
    for (const Case& c : {Case{"C", "C", u"03/07/26 14:05:09"},
                          Case{"ja_JP.UTF-8", "ja_JP.UTF-8", u"2026年03月07日 14時05分09秒"},
                          Case{"ja_JP.UTF-8", "C", u"2026年03月07日 14時05分09秒"}}) {
        SCOPED_TRACE(std::string(c.locale) + ", characters of " + c.characters);
        if (!timeFormat_.Set(c.locale)) {
            GTEST_SKIP() << c.locale << " is not installed; scripts/setup.sh makes it";
        }
        const ScopedLocale characters(LC_CTYPE, c.characters);
        page_.Clear();
        CQPXView view;
        PrintFirstPage(view, CQPXView::kPortrait);
        const QString date = QString::fromUtf16(c.date);
        EXPECT_EQ(DateLine().toStdString(),
                  (date + QStringLiteral("   ") + CLanguage::Instance().GetUiText(10009006) + " :")
                      .toStdString());
    }
}

TEST_F(PageFrameTest, SelectedHeaderBlocksStandBetweenTheRulesInOrder) {
    CMemory::Instance().InitDefaults(true);
    CQPXView view;
    for (const int field : {PrintOptions::kModel, PrintOptions::kEmbeddedMessage,
                            PrintOptions::kProtectedMessage, PrintOptions::kIdentification}) {
        view.Options()[field] = 1;
    }
    PrintFirstPage(view, CQPXView::kPortrait);
    const CLanguage& language = CLanguage::Instance();
    const auto modelRow = CModelInfoItems::GetModelInfoItemRow(CModelInfoItems::kModelTypeItem);
    ASSERT_TRUE(modelRow.has_value());
    std::string modelValue;
    CModelInfoItems::FormatModelInfoItemValue(CModelInfoItems::kModelTypeItem, modelValue);
    const auto* model = page_.Find(language.GetUiText(modelRow->textNumber));
    const auto* value = page_.Find(Cp932::ToUnicode(modelValue));
    const auto* embedded = page_.Find(language.GetUiText(10015002));
    const auto* protectedMessage = page_.Find(language.GetUiText(10027011));
    const auto* identification = page_.Find(language.GetUiText(10009007));
    ASSERT_TRUE(model && value && embedded && protectedMessage && identification);
    EXPECT_NEAR(model->x, 100, 1);
    EXPECT_NEAR(value->x, 400, 1);
    EXPECT_NEAR(value->baseline, model->baseline, 0.5);
    EXPECT_NEAR(embedded->x, 100, 1);
    EXPECT_NEAR(identification->x, 100, 1);
    EXPECT_GT(model->baseline, embedded->baseline);
    EXPECT_GT(embedded->baseline, protectedMessage->baseline);
    EXPECT_GT(protectedMessage->baseline, identification->baseline);
    // The header's two rules come first; the tuning page below draws rules of its own.
    ASSERT_GE(page_.Lines().size(), 2u);
    EXPECT_GT(page_.Lines()[0].from.y(), model->baseline);
    EXPECT_LT(page_.Lines()[1].from.y(), identification->baseline);
}

TEST_F(PageFrameTest, RuleWithLeftAfterRightDrawsNothing) {
    CQPXView view;
    QPainter painter(&page_);
    CPrintDC dc(painter);
    CPrintInfo info;
    info.drawRect = CQPXView::DrawingRect(CQPXView::kPortrait);
    EXPECT_EQ(view.DrawRule(dc, info, -300, 100, 50), -300);
    EXPECT_TRUE(page_.Lines().empty());
    EXPECT_EQ(view.DrawRule(dc, info, -300, 50, 100), -304);
    ASSERT_EQ(page_.Lines().size(), 1u);
    EXPECT_NEAR(page_.Lines()[0].from.y(), -302, 0.5);
}

}  // namespace
