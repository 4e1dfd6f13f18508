#include "views/features/FeatureViewFixture.h"

#include <string>
#include <vector>

#include "rules/features/FeatureViewRulesLayout.h"
#include "ui/ComboGrCh.h"

namespace {

using Rules = CFeatureViewConventionalRules;

constexpr int kVoxGainEdit = 1267;
constexpr int kVoxDelay = 2275;
constexpr int kSecondChannel = 2276;
constexpr int kSecondPttTime = 2277;
constexpr int kSecondPttBeep = 1198;
constexpr int kPriority1List = 1672;
constexpr int kPriority1Channel = 1514;

constexpr std::size_t kBeepByte = 0x449;
constexpr std::uint8_t kBeepBit = 1u << 4;
constexpr std::size_t kWord142 = 142;
constexpr int kBeepCopyBit = 1 << 7;

class FeatureConventionalPageTest : public FeatureViewTest {
protected:
    void SetUp() override {
        FeatureViewTest::SetUp();
        auto* tabs = view_->GetItem<QTabBar>(CFeatureView::kTabControl);
        tabs->setCurrentIndex(CFeatureView::kConventionalTab);
        app_test::Pump();
    }
};

TEST_F(FeatureConventionalPageTest, ANewDataSetShowsItsDefaults) {
    EXPECT_EQ(Shown(Page(), kSecondPttTime), "2");
    EXPECT_EQ(Shown(Page(), kVoxDelay), "0.5");
    EXPECT_EQ(Shown(Page(), kSecondChannel), Text(10029001));
}

TEST_F(FeatureConventionalPageTest, StoresWhatTheUserChanges) {
    TypeAndLeave(Page(), kVoxGainEdit, "0");
    EXPECT_EQ(Common()[0x404], 1);
    EXPECT_EQ(Shown(Page(), kVoxGainEdit), "1");

    Choose(Page(), kVoxDelay, "1.5");
    EXPECT_EQ(Word(112), 1500);
    Choose(Page(), kSecondPttTime, Text(10107636));
    EXPECT_EQ(Features()[139], 0);
    EXPECT_EQ(Common()[0x454], 0);
}

TEST_F(FeatureConventionalPageTest, SecondPttBeepMovesBothBits) {
    for (int click = 0; click < 2; ++click) {
        Click(Page(), kSecondPttBeep);
        const bool checked = Page().GetItem<QCheckBox>(kSecondPttBeep)->isChecked();
        EXPECT_EQ((Common()[kBeepByte] & kBeepBit) == 0, checked);
        EXPECT_EQ((Word(kWord142) & kBeepCopyBit) == 0, checked);
    }
}

TEST_F(FeatureConventionalPageTest, TheSecondChannelIsKeptInBothPlaces) {
    auto* picker = Page().GetItem<CComboGrCh>(kSecondChannel);
    picker->setFocus();
    app_test::Pump();
    const int index = picker->findText(QStringLiteral("3"));
    ASSERT_GE(index, 0) << "channel 3 of zone 1 is offered";
    picker->setCurrentIndex(index);
    emit picker->activated(index);
    app_test::Pump();
    const auto keys = CMemory::Instance().Sections().KeyBlock;
    EXPECT_EQ(Common()[0x452], 1);
    EXPECT_EQ(Common()[0x453], 3);
    EXPECT_EQ(keys[10], 1);
    EXPECT_EQ(keys[11], 3);
}

TEST_F(FeatureConventionalPageTest, HiddenRowsKeepTheirBytes) {
    Features()[126] = 7;
    byteorder::WriteLe16(Features(), 118, 1234);
    Page().ShowAllItems();
    for (const int row : {Rules::kTxInhibitRow, Rules::kProceedDelayRow, Rules::kCarrierSenseRow}) {
        EXPECT_FALSE(Page().GetDlgItem(CFeatureViewConventional::InputOf(row))->isVisible());
    }
    for (const int id : Page().ControlIds()) {
        if (auto* box = Page().GetItem<QCheckBox>(id); box != nullptr && box->isVisible()) {
            box->setFocus();
        }
    }
    app_test::Pump();
    EXPECT_EQ(Features()[126], 7);
    EXPECT_EQ(Word(118), 1234);
}

// Priority 1 tells its channels apart: a fixed one, the selected one, one of a zone the user
// selects.
TEST_F(FeatureConventionalPageTest, ThePriority1ListTellsItsChoicesApart) {
    auto* list = Page().GetItem<QComboBox>(kPriority1List);
    ASSERT_NE(list, nullptr);
    list->setFocus();
    app_test::Pump();
    std::vector<std::string> texts;
    for (int index = 0; index < list->count(); ++index) {
        texts.push_back(Cp932::FromUnicode(list->itemText(index)));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"OFF", "Fixed", "Selected", "Zone Selectable"}));
}

TEST_F(FeatureConventionalPageTest, FocusingThePriorityChannelChangesNothing) {
    const std::vector<std::uint8_t> common(Common().begin(), Common().end());
    const std::vector<std::uint8_t> scan(CMemory::Instance().Sections().ScanBlock.begin(),
                                         CMemory::Instance().Sections().ScanBlock.end());
    auto* picker = Page().GetItem<QComboBox>(kPriority1Channel);
    picker->setFocus();
    app_test::Pump();
    Page().GetItem<QComboBox>(kVoxDelay)->setFocus();
    app_test::Pump();
    EXPECT_TRUE(std::ranges::equal(Common(), common));
    EXPECT_TRUE(std::ranges::equal(CMemory::Instance().Sections().ScanBlock, scan));
}

}  // namespace
