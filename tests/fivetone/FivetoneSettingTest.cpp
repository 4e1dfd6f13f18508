/*
 * Checks single settings and their helpers without opening a form. A setting is bound to plain
 * variables or to a scratch memory block, then stepped, set or exchanged, and the test compares
 * the bound text, the kept text and the bytes. Spin stepping runs from a table over a spin that
 * has no memory, so that ranges and extra choices can be varied freely. The other tests cover
 * rounding, range ends, the inverted box mask, typed letters, and the rule that refused or
 * unmatched input stores nothing.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fivetone/ControlEvent.h"
#include "core/Language.h"
#include "fivetone/EditTransceiver.h"
#include "fivetone/FivetoneTestScreen.h"
#include "fivetone/Range.h"
#include "fivetone/TransceiverPropertyWithSpinEdit.h"
#include "support/TestObjects.h"

namespace {

using Transceiver::CTransceiverPropertyWithSpinEdit;
using Value = CTransceiverPropertyWithSpinEdit::Value;

constexpr int kOffText = 10029020;

// A spin setting with no memory behind it: its kept text is all there is.
class BareSpin : public CTransceiverPropertyWithSpinEdit {
public:
    // The choices are moved into the member before FillChoices reads them. The call belongs here,
    // as a base constructor would not reach this override.
    explicit BareSpin(std::vector<std::pair<int, std::string>> choices)
        : CTransceiverPropertyWithSpinEdit(0, 0, 0), choices_(std::move(choices)) {
        FillChoices();
    }
    // Reports success without writing anything, which leaves the kept text and the bound variable
    // as the things to check.
    int StoreToMemory() override { return 1; }
    void SetCaption() override {}
    // Clears first, so that a repeated call does not list the choices twice.
    void FillChoices() override {
        ClearChoices();
        for (const auto& [value, text] : choices_) {
            AddChoice(value, text);
        }
    }

private:
    std::vector<std::pair<int, std::string>> choices_;
};

class FivetoneSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        memory.fill(0xFF);
    }

    fivetone_test::Scratch memory{};
};

// One row of the stepping table: the range, the extra choices beyond it, the starting text and the
// direction.
struct SpinCase {
    const char* name;
    Value min;
    Value max;
    std::vector<std::pair<int, std::string>> choices;
    std::string start;
    bool up;
    std::vector<std::string> steps;  // the text after each step
};

// Gives A to E the values 10 to 14, directly after the digits 0 to 9; C, for example, is 10 + 2 =
// 12.
std::vector<std::pair<int, std::string>> Letters() {
    std::vector<std::pair<int, std::string>> letters;
    for (char letter = 'A'; letter <= 'E'; ++letter) {
        letters.emplace_back(10 + (letter - 'A'), std::string(1, letter));
    }
    return letters;
}

TEST_F(FivetoneSettingTest, SpinStepsWrapThroughTheRangeAndItsChoices) {
    const std::string off = "OFF";
    const std::vector<std::pair<int, std::string>> offChoice = {{0xFFFF, off}};
    // Both directions pass through the extra choices between top and bottom: up from 300 gives OFF
    // and then 0, down from 0 gives OFF and then 300.
    const std::vector<SpinCase> cases = {
        {"plain range wraps up", 20, 255, {}, "255", true, {"20", "21"}},
        {"plain range wraps down", 20, 255, {}, "20", false, {"255", "254"}},
        {"OFF after the top", 0, 300, offChoice, "300", true, {off, "0", "1"}},
        {"OFF below the bottom", 0, 300, offChoice, "0", false, {off, "300", "299"}},
        {"letters after the digits", 0, 9, Letters(), "9", true, {"A", "B", "C", "D", "E", "0"}},
        {"letters below the digits", 0, 9, Letters(), "0", false, {"E", "D", "C", "B", "A", "9"}},
    };
    for (const SpinCase& test : cases) {
        SCOPED_TRACE(test.name);
        BareSpin spin(test.choices);
        // Used both ways: the step starts from this text, since the setting is given no other, and
        // the result is written back into it.
        std::string bound = test.start;
        spin.SetBoundVariable(&bound);
        spin.SetRange(test.min, test.max, 1);
        for (const std::string& expected : test.steps) {
            spin.OnControlEvent(test.up ? Transceiver::kSpinUp : Transceiver::kSpinDown);
            // The bound text and the setting's kept text must move together; a difference would
            // show one value and store another.
            EXPECT_EQ(bound, expected);
            EXPECT_EQ(spin.GetRawText(), expected);
        }
    }
}

TEST_F(FivetoneSettingTest, OffTextOfTheLanguageFileIsTheSpinsOffChoice) {
    // The OFF text the screens use is the language's; the table above relies on it reading "OFF".
    EXPECT_EQ(Text(kOffText), "OFF");
}

TEST_F(FivetoneSettingTest, ParseValueRoundsDownToTheStepAndClamps) {
    const std::vector<std::pair<std::string, Value>> cases = {
        {"37", 35}, {"5000", 1275}, {"1275", 1275}, {"0", 0}, {"4", 0}};
    BareSpin spin({});
    // With step 5, 37 becomes 35 and 4 becomes 0. 5000 lies above the top and becomes 1275.
    spin.SetRange(0, 1275, 5);
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(spin.ParseValue(text), expected) << text;
    }
}

TEST_F(FivetoneSettingTest, RangeWrapsBelowZeroToItsBottom) {
    // Stepping an unsigned value down from 0 passes the type's end: it lands on the bottom.
    util::Range<Value> range(0, 10, 1);
    EXPECT_EQ(range.Decrement(), 1);
    EXPECT_EQ(range.value, 0U);
    // Going up from the top also lands on 0. Both calls answer 1, so the answer does not tell the
    // direction.
    range.value = 10;
    EXPECT_EQ(range.Increment(), 1);
    EXPECT_EQ(range.value, 0U);
}

TEST_F(FivetoneSettingTest, EightBoxMaskHasASetBitForEveryClearBox) {
    using fivetone_test::at::kMask;
    fivetone_test::MaskSetting mask(memory);
    // 0xFA is 1111 1010 in binary: bits 0 and 2 are clear, so boxes 0 and 2 count as ticked.
    memory[kMask] = 0xFA;
    for (int box = 0; box < 8; ++box) {
        EXPECT_EQ(mask.IsCheckedText(mask.GetBoxText(box)), box == 0 || box == 2 ? 1 : 0) << box;
    }
    EXPECT_EQ(mask.GetMask(), 0xFA);

    // Starts with no box ticked. Ticking boxes 0 and 2 takes 0x01 and 0x04 out of 0xFF, which
    // leaves 0xFA.
    mask.SetMask(0xFF);
    mask.SetBoxText(mask.CheckStateText(1), 0);
    mask.SetBoxText(mask.CheckStateText(1), 2);
    EXPECT_EQ(memory[kMask], 0xFA);
}

TEST_F(FivetoneSettingTest, AllowedInitialsEditUpperCasesTypedLetters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a", "A"}, {"A", "A"}, {"e", "E"}, {"7", "7"}, {"x", ""}};
    // Their first letters allow A and E, typed in either case. A digit passes although no string
    // starts with it, and x is refused.
    const std::vector<std::string> allowed = {"Alpha", "Echo"};
    for (const auto& [typed, expected] : cases) {
        // A new edit for each case, so that no text is left over from the one before.
        Transceiver::CEditTransceiver edit;
        edit.Setup(Transceiver::CEditTransceiver::kTypeAllowedInitials, 4, nullptr);
        edit.SetAllowedStrings(allowed);
        QTest::keyClicks(&edit, QString::fromStdString(typed));
        EXPECT_EQ(edit.text().toStdString(), expected) << typed;
    }
}

TEST_F(FivetoneSettingTest, RefusedTextKeepsTheKeptTextAndStoresNothing) {
    fivetone_test::NumberSetting number(memory);
    // SetText answers 1 when the text is taken and 0 when it is refused.
    EXPECT_EQ(number.SetText("42"), 1);
    EXPECT_EQ(memory[fivetone_test::at::kNumber], 42);
    EXPECT_EQ(number.SetText("400"), 0);
    EXPECT_EQ(number.GetRawText(), "42");
    EXPECT_EQ(memory[fivetone_test::at::kNumber], 42);
}

TEST_F(FivetoneSettingTest, ComboWhoseTextHasNoChoiceSelectsNoneAndSavesNothing) {
    memory[fivetone_test::at::kLevel] = 7;
    fivetone_test::LevelSetting level(memory, fivetone_test::at::kLevel, 1, 2, "Level");
    level.FillChoices();
    std::string text;
    int index = 2;  // left there by another setting sharing the combo box
    level.SetBoundVariable(&text);
    level.SetIndexVariable(&index);
    // The load finds no choice for 7, so it answers 0 and sets the index to -1. If the index
    // stayed at 2, the save below would write 2 over the stored 7.
    EXPECT_EQ(level.Exchange(Transceiver::kExchangeLoad), 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(text, "7");
    EXPECT_EQ(level.Exchange(Transceiver::kExchangeSave), 0);
    EXPECT_EQ(memory[fivetone_test::at::kLevel], 7);

    // Stands for a choice made by the user: with a valid index the same save answers 1 and writes
    // it.
    index = 1;
    EXPECT_EQ(level.Exchange(Transceiver::kExchangeSave), 1);
    EXPECT_EQ(memory[fivetone_test::at::kLevel], 1);
}

}  // namespace
