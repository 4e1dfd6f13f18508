/*
 * Edits an emergency settings form and checks the bytes it leaves in the shared emergency block. A
 * test stores text, picks a list entry or spins an item through the view, then reads the block and
 * the text shown again. Some tests first write bytes straight into the block to set up a state.
 * Most of the cases concern values that depend on each other, where storing one item also corrects
 * another. The last test follows a delay out of the block into the key settings.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/FullWidthText.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/features/EmerViewRulesLayout.h"
#include "support/NewDataFrameTest.h"
#include "views/features/EmerView.h"

namespace {

namespace eb = emergency_block;

constexpr int kMain = CEmerViewRules::kMainPage;
constexpr int kIds = CEmerViewRules::kIdPage;
// These are item positions within a page, not control ids; InputOf turns a page and item into the
// control. The positions up to 34 are used with kMain, the three after them with kIds.
constexpr int kCycle = 3;
// This is the item's position, while eb::kText is the byte offset of the stored text.
constexpr int kText = 9;
constexpr int kKeyDelay = 11;
constexpr int kMicSense = 12;
constexpr int kManDownDelay = 22;
constexpr int kManDownPreAlert = 23;
constexpr int kNxdnIdType = 33;
constexpr int kNxdnIdNumber = 34;
constexpr int kKeyDtmfId = 2;
constexpr int kFleet = 7;
constexpr int kCallId = 8;

// The emergency screen on a new data set, opened from its template (no command opens it).
class EmerViewTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        frame_->OpenView("CEmerView");
        app_test::Pump();
        // The frame keeps the view, and the test only borrows the pointer.
        view_ = frame_->FindView<CEmerView>();
        ASSERT_NE(view_, nullptr);
    }

    // A live view of the model, not a copy: tests also write through it to prepare a state.
    static std::span<std::uint8_t> Block() { return CMemory::Instance().Sections().EmergencyBlock; }
    static int Word(std::size_t offset) { return byteorder::ReadLe16(Block(), offset); }
    static bool CycleStored() { return (Block()[eb::kModeFlags] & eb::kCycleStoredBit) != 0; }

    // Types the text into the item's edit and stores it as the edit's loss of focus does.
    void Store(int page, int item, const std::string& text) {
        view_->SetItemText(CEmerView::InputOf(page, item), text);
        view_->StoreItemText(page, item);
    }
    std::string Shown(int page, int item) const {
        return view_->GetItemText(CEmerView::InputOf(page, item));
    }
    void Choose(int page, int item, int value) {
        auto* combo = view_->GetItem<QComboBox>(CEmerView::InputOf(page, item));
        ASSERT_NE(combo, nullptr);
        // Entries are found by the value they carry, not by their text, and a missing value gives
        // -1.
        const int index = combo->findData(value);
        ASSERT_GE(index, 0) << value;
        combo->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a user's choice,
        // so it is emitted by hand.
        emit combo->activated(index);
        app_test::Pump();
    }

    CEmerView* view_ = nullptr;
};

TEST_F(EmerViewTest, OnlyTheMicSenseCloseAndHelpShow) {
    std::set<int> shown;
    for (const int id : view_->ControlIds()) {
        // Visibility is asked relative to the view, so the result does not depend on whether the
        // windows around it are on screen.
        if (view_->GetDlgItem(id)->isVisibleTo(view_)) {
            shown.insert(id);
        }
    }
    const SettingItemDesc& micSense = CEmerViewRules::kMainRows[kMicSense];
    EXPECT_EQ(shown, (std::set<int>{micSense.labelId, micSense.inputId, CEmerView::kHelpButton,
                                    CEmerView::kCloseButton}));
    EXPECT_EQ(view_->windowTitle().toStdString(), Text(CEmerView::kCaptionText));

    auto* combo = view_->GetItem<QComboBox>(micSense.inputId);
    EXPECT_EQ(combo->count(), 14);
    EXPECT_EQ(combo->currentText().toStdString(), Text(10041070)) << "a new data set holds '0'";
    Choose(kMain, kMicSense, '5');
    EXPECT_EQ(Block()[eb::kMicSense], '5');
}

TEST_F(EmerViewTest, ANewDataSetShowsItsEmergencyDefaults) {
    EXPECT_EQ(Shown(kMain, kCycle), "10");
    EXPECT_EQ(Shown(kMain, kText), CFullWidthText::Convert("HELP"));
    EXPECT_EQ(Shown(kMain, kKeyDelay), "2.0");
    EXPECT_EQ(Shown(kMain, kNxdnIdNumber), Text(10071502));
}

TEST_F(EmerViewTest, TheCycleOffersItsSpecialsAroundItsRange) {
    // A cycle of 0 is not accepted here and turns into the special value 255, which has a text of
    // its own.
    Store(kMain, kCycle, "0");
    EXPECT_EQ(Block()[eb::kCycle], 255) << "the channel comes from zone 1: no cycle 0";
    EXPECT_TRUE(CycleStored());
    EXPECT_EQ(Shown(kMain, kCycle), Text(10029003));

    struct Step {
        int delta;
        int cycle;
    };
    Store(kMain, kCycle, "200");
    // The steps form a ring: up from 200 come 255, 254 and then 1, and down from 1 the same values
    // return in reverse before 199.
    for (const Step step : {Step{1, 255}, Step{1, 254}, Step{1, 1}, Step{-1, 254}, Step{-1, 255},
                            Step{-1, 200}, Step{-1, 199}}) {
        view_->SpinItem(kMain, kCycle, step.delta);
        EXPECT_EQ(CEmerViewRules::GetEmergencyCycle(), step.cycle) << step.delta;
    }

    // On the first model's call channel the cycle takes no 254.
    Block()[eb::kTypeFlags] = static_cast<std::uint8_t>(Block()[eb::kTypeFlags] & ~eb::kChannelTypeBit);
    // With the type bit cleared, zone 1 and channel 15 name the call channel. The ring then loses
    // 254, so 255 steps straight to 1 and back.
    Block()[eb::kZone] = 1;
    Block()[eb::kChannel] = 15;
    Store(kMain, kCycle, "200");
    // Storing the cycle must leave the channel alone, or the steps below would run under the other
    // rule.
    ASSERT_EQ(Block()[eb::kChannel], 15);
    for (const Step step : {Step{1, 255}, Step{1, 1}, Step{-1, 255}, Step{-1, 200}}) {
        view_->SpinItem(kMain, kCycle, step.delta);
        EXPECT_EQ(CEmerViewRules::GetEmergencyCycle(), step.cycle) << "call channel " << step.delta;
    }
}

TEST_F(EmerViewTest, ThePreAlertStaysBelowTheManDownDelay) {
    struct Case {
        const char* name;
        std::string delay;
        int preAlertBefore;
        int delayAfter;
        int preAlertAfter;
    };
    // The pre-alert may be at most the delay less one, and 255 stands for none. A delay of 4 pulls
    // 5 down to 3, and a delay of 1 leaves no room, giving 255. The delay itself is limited to 70.
    const std::vector<Case> cases{
        {"the shortest delay leaves no pre-alert", "1", 5, 1, 255},
        {"a lower delay pulls the pre-alert below it", "4", 5, 4, 3},
        {"a pre-alert below the delay stays", "20", 5, 20, 5},
        {"no delay, no pre-alert", "0", 5, 255, 255},
        {"a delay above the range", "99", 5, 70, 5},
    };
    for (const Case& test : cases) {
        // Both bytes are reset for each case, since storing the delay may change the two of them.
        Block()[eb::kManDownDelay] = 10;
        Block()[eb::kManDownPreAlert] = static_cast<std::uint8_t>(test.preAlertBefore);
        Store(kMain, kManDownDelay, test.delay);
        EXPECT_EQ(Block()[eb::kManDownDelay], test.delayAfter) << test.name;
        EXPECT_EQ(Block()[eb::kManDownPreAlert], test.preAlertAfter) << test.name;
    }
    Block()[eb::kManDownDelay] = 10;
    Store(kMain, kManDownPreAlert, "30");
    EXPECT_EQ(Block()[eb::kManDownPreAlert], 9) << "clamped below the delay";
}

TEST_F(EmerViewTest, FleetAndCallIdPairUp) {
    Store(kIds, kFleet, "");
    EXPECT_EQ(Block()[eb::kFleet], 255);
    EXPECT_EQ(Word(eb::kCallIdWord), 0xFFFF) << "clearing the fleet clears the ID";
    Store(kIds, kFleet, "150");
    // Fleets are stored less 99, so 150 becomes 51 and 100 becomes 1. That leaves 0 for all and
    // 255 for empty.
    EXPECT_EQ(Block()[eb::kFleet], 51);
    EXPECT_EQ(Word(eb::kCallIdWord), 0) << "the empty ID becomes all";
    EXPECT_EQ(Shown(kIds, kCallId), Text(10071502));

    Store(kIds, kCallId, "");
    EXPECT_EQ(Block()[eb::kFleet], 255);
    Store(kIds, kCallId, "2000");
    // IDs are stored less 999, so 2000 becomes 1001, with 0 for all and 0xFFFF for empty. The
    // fleet emptied just before turns to all, as an ID does not stand without one.
    EXPECT_EQ(Word(eb::kCallIdWord), 1001);
    EXPECT_EQ(Block()[eb::kFleet], 0);

    view_->SpinItem(kIds, kFleet, 1);
    EXPECT_EQ(Block()[eb::kFleet], 1) << "all steps up to fleet 100";
    EXPECT_EQ(Shown(kIds, kFleet), "100");
}

TEST_F(EmerViewTest, IdTypeOneEmptiesTheAllId) {
    // The word for all is planted directly, so that the change of type is what has to empty it.
    byteorder::WriteLe16(Block(), eb::kNxdnIdWord, 0);
    Choose(kMain, kNxdnIdType, '1');
    EXPECT_EQ(Block()[eb::kNxdnIdType], '1');
    EXPECT_EQ(Word(eb::kNxdnIdWord), 0xFFFF);
    EXPECT_EQ(Shown(kMain, kNxdnIdNumber), "");
}

TEST_F(EmerViewTest, TextsAndDigitsStopAtTheirFields) {
    Store(kMain, kText, "    ");
    EXPECT_TRUE(std::all_of(Block().begin() + eb::kText,
                            Block().begin() + eb::kText + eb::kTextClearedSize,
                            [](std::uint8_t byte) { return byte == 0; }));
    // A full-width text longer than the field keeps its whole characters only.
    Store(kMain, kText, CFullWidthText::Convert("ABCDEFGH"));
    // Each full-width character takes two bytes, so six of the eight letters fill the 12 bytes and
    // a zero follows.
    EXPECT_EQ(std::string(Block().begin() + eb::kText, Block().begin() + eb::kText + 12),
              CFullWidthText::Convert("ABCDEF"));
    EXPECT_EQ(Block()[eb::kText + 12], 0);

    Store(kIds, kKeyDtmfId, "");
    EXPECT_EQ(Block()[eb::kDtmfId], 255);
    Store(kIds, kKeyDtmfId, "12*");
    // The first byte is the digit count, with 255 for empty. Digits are packed two to a byte, the
    // earlier one in the low half: 1 and 2 give 0x21. The star is 0xE, and F fills the unused
    // half.
    EXPECT_EQ(Block()[eb::kDtmfId], 3);
    EXPECT_EQ(Block()[eb::kDtmfId + 1], 0x21);
    EXPECT_EQ(Block()[eb::kDtmfId + 2], 0xFE);
    EXPECT_EQ(Shown(kIds, kKeyDtmfId), "12*");
}

TEST_F(EmerViewTest, TheKeyDelayReachesEveryEmergencyKey) {
    constexpr std::size_t kFirstSlot = 16;
    constexpr std::size_t kSlotSize = 8;
    const std::span<std::uint8_t> keys = CMemory::Instance().Sections().KeyBlock;
    for (std::size_t slot = 0; slot < 29; ++slot) {
        // Slots 0, 5, 10, 15, 20 and 25 get 37, the value whose delay must follow the setting. The
        // others get 53 and must keep their 1000.
        keys[kFirstSlot + slot * kSlotSize + 2] = slot % 5 == 0 ? 37 : 53;
        byteorder::WriteLe16(keys, kFirstSlot + slot * kSlotSize + 4, 1000);
    }
    // The text is in seconds and the stored word in milliseconds. The digits beyond the accepted
    // step are dropped, so 2.57 is stored as 2500 and shown as 2.5.
    Store(kMain, kKeyDelay, "2.57");
    EXPECT_EQ(Word(eb::kKeyDelayWord), 2500);
    EXPECT_EQ(Shown(kMain, kKeyDelay), "2.5");
    for (std::size_t slot = 0; slot < 29; ++slot) {
        EXPECT_EQ(byteorder::ReadLe16(keys, kFirstSlot + slot * kSlotSize + 4),
                  slot % 5 == 0 ? 2500 : 1000)
            << slot;
    }
}

}  // namespace
