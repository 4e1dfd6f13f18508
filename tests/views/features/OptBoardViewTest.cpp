/*
 * Checks the option board screen against the extended function, feature and key blocks it works
 * on. The fixture opens the screen on new data; tests then either write bytes and call
 * LoadAllItems to make the controls follow, or pick an entry through Choose and look at what the
 * choice stored. One choice can reach beyond its own byte: it may clear other board settings, a
 * COM port function and key functions. The last test needs no screen and asks the rules' item
 * table directly.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "rules/features/ExtFuncViewRulesLayout.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/EditCbDummy.h"
#include "views/features/OptBoardView.h"

namespace {

namespace xb = ext_function_block;
using Rules = COptBoardViewRules;

// The option board screen of this (portable) model on a new data set, opened by its class: no
// menu carries the command that opens it.
class OptBoardViewTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        // The view is looked up only after the pending events have run, and a missing one ends the
        // set-up here, before a test can use the null pointer.
        frame_->OpenView("COptBoardView");
        app_test::Pump();
        view_ = frame_->FindView<COptBoardView>();
        ASSERT_NE(view_, nullptr);
    }

    static std::span<std::uint8_t> Block() {
        return CMemory::Instance().Sections().ExtFunctionBlock;
    }
    static std::span<std::uint8_t> Features() {
        return CMemory::Instance().Sections().FeatureBlock;
    }
    static int Flags() { return byteorder::ReadLe16(Block(), xb::kFlags); }

    // Puts the key function on the press of a key of its own, as a data file may hold it.
    static void AssignKey(int slot, int code) {
        // Key entries are eight bytes long and start at byte 16, so slot 2 has its press function
        // at 16 + 8 * 2 = 32. The byte two further on is set to 0xFF, and the others keep their
        // values.
        Keys()[16 + 8 * static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(code);
        Keys()[16 + 8 * static_cast<std::size_t>(slot) + 2] = 0xFF;
    }
    static std::span<std::uint8_t> Keys() { return CMemory::Instance().Sections().KeyBlock; }
    // Some key's press, second or hold function is the code.
    static bool IsAssigned(int code) {
        for (std::size_t slot = 0; slot < CKeyViewRules::kSlotCount; ++slot) {
            // Only the first four of an entry's eight bytes hold functions; a match in the other
            // four would mean nothing.
            for (std::size_t byte = 0; byte < 4; ++byte) {
                if (Keys()[16 + 8 * slot + byte] == code) {
                    return true;
                }
            }
        }
        return false;
    }

    // Gives the item's edit the focus, so that the shared list covers it, and chooses the entry
    // with that text as the user would.
    void Choose(int item, int textNumber) {
        auto* edit = view_->GetItem<CEditCbDummy>(COptBoardView::InputOf(item));
        ASSERT_NE(edit, nullptr);
        // One combo box serves all these edits and moves over the one that has the focus, so the
        // focus must come first; otherwise the list would be hidden or belong to another item.
        edit->setFocus();
        app_test::Pump();
        auto* list = view_->GetItem<QComboBox>(COptBoardView::kSharedList);
        ASSERT_TRUE(list->isVisible()) << "the list lies over the edit";
        const int index = list->findText(Cp932::ToUnicode(Text(textNumber)));
        ASSERT_GE(index, 0) << textNumber;
        list->setCurrentIndex(index);
        // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the
        // signal is sent by hand.
        emit list->activated(index);
        app_test::Pump();
        // Moving the focus to the close button leaves the list, so the next Choose starts afresh
        // even for the same item.
        view_->GetItem<QWidget>(COptBoardView::kCloseButton)->setFocus();
        app_test::Pump();
    }
    std::string Shown(int item) const { return view_->GetItemText(COptBoardView::InputOf(item)); }
    bool Enabled(int item) const { return view_->GetDlgItem(COptBoardView::InputOf(item))->isEnabled(); }

    COptBoardView* view_ = nullptr;
};

TEST_F(OptBoardViewTest, FittingTheOptionBoardAsksFirstAndTakesItsFunctionsAway) {
    EXPECT_EQ(view_->windowTitle().toStdString(), Text(COptBoardView::kCaptionText));
    EXPECT_EQ(Shown(Rules::kOptionBoardItem), Text(10029001));
    // Everything the new board should take away is filled in first; otherwise the checks for 0xFF
    // and for missing key functions could pass without the change having done anything.
    Block()[xb::kOpt1] = '1';
    Block()[xb::kOpt11] = '1';
    Features()[feature_block::kFirstPortFunction + 2] = '0';
    const std::vector<std::uint8_t> boards(Block().begin(), Block().begin() + 3);
    for (const int code : {1, 64, 89}) {
        AssignKey(code == 1 ? 0 : code == 64 ? 1 : 2, code);
    }

    // The answer must be waiting before the choice, because the question comes up while Choose is
    // still running.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    Choose(Rules::kOptionBoardItem, 10121002);
    ASSERT_FALSE(test_objects::Modal().Shown().empty());
    EXPECT_EQ(test_objects::Modal().Shown().back().text.toStdString(), Text(10026028));
    EXPECT_EQ(std::vector<std::uint8_t>(Block().begin(), Block().begin() + 3), boards);
    EXPECT_EQ(Shown(Rules::kOptionBoardItem), Text(10029001));
    EXPECT_EQ(Block()[xb::kOpt1], '1') << "a cancelled change changes nothing";
    EXPECT_TRUE(IsAssigned(64));

    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    Choose(Rules::kOptionBoardItem, 10121002);
    // After OK the new board type holds 0, while the other board types, both options and the
    // second port's function are emptied to 0xFF.
    EXPECT_EQ(Block()[xb::kOptionBoardType4], 0);
    for (const std::size_t byte : {xb::kOptionBoardType1, xb::kOptionBoardType2, xb::kOpt1, xb::kOpt11}) {
        EXPECT_EQ(Block()[byte], 0xFF) << byte;
    }
    EXPECT_EQ(Features()[feature_block::kFirstPortFunction + 2], 0xFF) << "the second COM port";
    for (const int code : {1, 64, 89}) {
        EXPECT_FALSE(IsAssigned(code)) << code;
    }
    EXPECT_EQ(Shown(Rules::kOptionBoardItem), Text(10121002));
}

TEST_F(OptBoardViewTest, EachPin11FunctionTakesItsKeyFunctionsAway) {
    struct Case {
        int textNumber;
        std::uint8_t code;
        std::vector<int> removed;
        std::vector<int> kept;
    };
    // 88 and 5 each survive under one function only: 88 under '2', 5 under '1'. 94 and 95 go with
    // '1' and '2' and stay with '3' and '4'.
    const std::vector<Case> cases{
        {10123501, '1', {94, 95, 88}, {5}},
        {10125003, '2', {94, 95, 5}, {88}},
        {10123502, '3', {88, 5}, {94, 95}},
        {10123503, '4', {88, 5}, {94, 95}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        int slot = 0;
        // All four key functions are put back for each case, since the case before has removed
        // some. The pin's byte is emptied too, so that each choice is a real change.
        for (const int code : {94, 95, 88, 5}) {
            AssignKey(slot++, code);
        }
        Block()[xb::kPin11Function] = 0xFF;
        Choose(Rules::kPin11Item, test.textNumber);
        EXPECT_EQ(Block()[xb::kPin11Function], test.code);
        EXPECT_EQ(Shown(Rules::kPin11Item), Text(test.textNumber));
        for (const int code : test.removed) {
            EXPECT_FALSE(IsAssigned(code)) << code;
        }
        for (const int code : test.kept) {
            EXPECT_TRUE(IsAssigned(code)) << code;
        }
        // Alert Tone Cancel belongs to the vibrator: usable and printed only with it.
        const bool vibrator = test.code == '2';
        EXPECT_EQ(Enabled(Rules::kAlertToneCancelItem), vibrator);
        EXPECT_EQ(Rules::IsItemVisible(Rules::kAlertToneCancelItem), vibrator ? 1 : 0);
    }
}

TEST_F(OptBoardViewTest, CheckBoxesShowAndStoreTheirBits) {
    // These flags count as on when their bit is 0, so clearing two bits of 0xFFFF checks those two
    // boxes and leaves Alert Tone Cancel, whose bit is still 1, unchecked.
    const std::uint16_t echoAndProgrammingOn =
        static_cast<std::uint16_t>(0xFFFF & ~(xb::kEchoPttBit | xb::kOptionalBoardProgrammingBit));
    byteorder::WriteLe16(Block(), xb::kFlags, echoAndProgrammingOn);
    // The vibrator function is needed here, as Alert Tone Cancel is disabled without it and could
    // not be clicked.
    Block()[xb::kPin11Function] = '2';
    view_->LoadAllItems();
    for (const int item : {Rules::kEchoPttItem, Rules::kBoardProgrammingItem}) {
        auto* box = view_->GetItem<QCheckBox>(COptBoardView::InputOf(item));
        EXPECT_TRUE(box->isChecked()) << item;
        EXPECT_FALSE(box->isEnabled()) << "this model's board has no voice scrambler";
    }
    auto* cancel = view_->GetItem<QCheckBox>(COptBoardView::InputOf(Rules::kAlertToneCancelItem));
    ASSERT_TRUE(cancel->isEnabled());
    EXPECT_FALSE(cancel->isChecked());
    cancel->click();
    app_test::Pump();
    EXPECT_EQ(Flags() & xb::kAlertToneCancelBit, 0) << "checked stores 0";
    std::string text;
    EXPECT_EQ(Rules::GetItemText(text, Rules::kAlertToneCancelItem), 1);
    EXPECT_EQ(text, Text(10029013));
}

// A picture of the screen where ZTR5K_SCREENSHOTS points, for a look by eye.
TEST_F(OptBoardViewTest, Screenshot) {
    Block()[xb::kPin11Function] = '2';
    view_->LoadAllItems();
    // With the focus on the close button, the shared list does not lie over one of the edits in
    // the picture.
    view_->GetDlgItem(COptBoardView::kCloseButton)->setFocus();
    QWidget* frame = view_->Frame();
    frame->resize(frame->sizeHint());
    app_test::Pump();
    const QPixmap picture = frame->grab();
    EXPECT_FALSE(picture.isNull());
    const QString folder = qEnvironmentVariable("ZTR5K_SCREENSHOTS");
    if (!folder.isEmpty()) {
        picture.save(folder + QStringLiteral("/OptBoardView.png"));
    }
    // This part runs with or without a folder for the picture: every label on the screen must
    // carry the text its table row names.
    for (int item = 0; item < Rules::kItemCount; ++item) {
        const SettingItemDesc& row = Rules::kItemRows[static_cast<std::size_t>(item)];
        EXPECT_EQ(view_->GetItemText(row.labelId), Text(row.textNumber)) << item;
    }
}

TEST_F(OptBoardViewTest, Pin11FollowsTheFirstComPort) {
    EXPECT_TRUE(Enabled(Rules::kPin11Item));
    // The port's function is written straight into the block, so the pin 11 input is disabled only
    // once LoadAllItems has applied the rule again.
    Features()[feature_block::kFirstPortFunction] = '1';
    view_->LoadAllItems();
    EXPECT_FALSE(Enabled(Rules::kPin11Item)) << "COM port 0 carries '1'";
}

TEST(OptBoardViewRules, RowsOutsideTheTableLeaveTheOutputAlone) {
    // The 7s are markers: a call that wrote to the output before refusing the row would overwrite
    // them. The rows tried lie just below the table, just past its end and far outside; a valid
    // row returns the address it was given.
    SettingItemDesc desc{7, 7, 7, 7, ItemKind::Grid};
    for (const int item : {-1, Rules::kItemCount, 1000}) {
        EXPECT_EQ(Rules::GetItemDesc(&desc, item), nullptr) << item;
        EXPECT_EQ(desc.labelId, 7);
    }
    ASSERT_EQ(Rules::GetItemDesc(&desc, Rules::kPin11Item), &desc);
    EXPECT_EQ(desc.textNumber, 10125002);
}

}  // namespace
