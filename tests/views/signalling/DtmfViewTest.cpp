/*
 * Works the DTMF screen the way a user would, with keys, clicks and spins, and checks both what
 * lands in the data block and what the screen shows. Input takes two routes: through the controls
 * into the block, or straight into the block followed by a page load or refresh that brings the
 * controls up to date. Edits need their tab selected first, because a control on a hidden page
 * cannot take the focus. The last two tests carry a filled block through a saved file and through
 * a simulated radio, wiping the edit image in between.
 */
#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

#include "core/ViewNotifier.h"
#include "link/protocol/RadioCom.h"
#include "link/ReadRadioDlg.h"
#include "link/WriteRadioDlg.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/QtSerialLine.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/signalling/DtmfMemCopy.h"
#include "support/MemoryLine.h"
#include "support/RadioSimulator.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "support/VirtualClock.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "views/signalling/DtmfFixture.h"

namespace {

using DtmfViewTest = DtmfFixture;
using R = CDtmfViewRules;

// First and last are both inclusive, so the iterator ranges below add 1 to the last: bytes 11 to
// 27 are 17 bytes.
constexpr std::size_t kFirstUnusedByte = 11;
constexpr std::size_t kLastUnusedByte = 27;
// Numbers of entries in the language file. The tests pass them through TextOf, so they compare
// with the loaded wording and not with fixed strings.
constexpr int kYesText = 10029011;
constexpr int kTranspondText = 10092014;
constexpr int kNoResponseText = 10092013;

// A text number shown where its text belongs.
bool IsBareTextNumber(const std::string& text) {
    // Matches eight digits that begin with 10, such as "10029011". Short values that a control may
    // rightly show, such as "1000", fail the length test.
    return text.size() == 8 && text.starts_with("10") &&
           std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Returns a copy of the whole main part of the edit image, so a later comparison also finds a
// change outside the DTMF block.
std::vector<std::uint8_t> Image() {
    const auto& main = CMemory::Instance().Edit().main;
    return {main.begin(), main.end()};
}

// Covers the limits, the rounding and the special values of the numeric edits. The cases share one
// data set and run in order, so each starts from what the one before it left.
TEST_F(DtmfViewTest, TypedNumbersAreClampedStoredAndShownAgain) {
    // Bytes the screen does not own keep what they hold.
    std::fill(Block().begin() + kFirstUnusedByte, Block().begin() + kLastUnusedByte + 1, 0x5A);
    // A case with word set is read as a 16-bit little-endian value at its offset, otherwise as a
    // single byte.
    struct Case {
        int page;
        int row;
        QString typed;
        std::size_t offset;
        bool word;
        int stored;
        std::string shown;
    };
    const std::string dKey = TextOf(R::kDKeyText);
    const std::string off = TextOf(R::kOffText);
    // The delay is cut to 1000 and rounded down to its step of 50, so 130 becomes 100 although 150
    // is nearer. The D key item runs from 1 to 16, with 255 for the D key itself, which an empty
    // edit also gives. Auto reset stops at 300, and both 0 and an empty edit store 0xFFFF, shown
    // as off. The empty entries follow an ordinary value, so each has to make a visible change.
    const Case cases[] = {
        {R::kDialPage, R::kFirstDelayItem, "1234", R::kFirstDelayWord, true, 1000, "1000"},
        {R::kDialPage, R::kFirstDelayItem, "130", R::kFirstDelayWord, true, 100, "100"},
        {R::kDialPage, R::kFirstDelayItem, "", R::kFirstDelayWord, true, 0, "0"},
        {R::kDialPage, R::kDKeyItem, "D", R::kDKeyByte, false, 255, dKey},
        {R::kDialPage, R::kDKeyItem, "20", R::kDKeyByte, false, 16, "16"},
        {R::kDialPage, R::kDKeyItem, "", R::kDKeyByte, false, 255, dKey},
        {R::kDialPage, R::kDKeyItem, "0", R::kDKeyByte, false, 1, "1"},
        {R::kCodePage, R::kAutoResetItem, "400", R::kAutoResetWord, true, 300, "300"},
        {R::kCodePage, R::kAutoResetItem, "0", R::kAutoResetWord, true, 0xFFFF, off},
        {R::kCodePage, R::kAutoResetItem, "45", R::kAutoResetWord, true, 45, "45"},
        {R::kCodePage, R::kAutoResetItem, "", R::kAutoResetWord, true, 0xFFFF, off},
    };
    for (const Case& test : cases) {
        SelectTab(test.page);
        Enter(test.page, test.row, test.typed);
        // The conditional widens the byte to int, so 255 is compared and printed as a number and
        // not as a character.
        const int stored = test.word ? Word(test.offset) : Block()[test.offset];
        EXPECT_EQ(stored, test.stored) << test.row << " '" << test.typed.toStdString() << "'";
        EXPECT_EQ(ShownText(test.page, test.row), test.shown) << test.typed.toStdString();
    }
    // Checked after all cases, so a write of the wrong width or at a wrong offset that reached
    // these bytes would show up here.
    EXPECT_TRUE(std::all_of(Block().begin() + kFirstUnusedByte,
                            Block().begin() + kLastUnusedByte + 1,
                            [](std::uint8_t byte) { return byte == 0x5A; }));
}

// The special value sits between the two ends of the range. From 16 the D key item steps up to
// 255, then 1, then 2; from 300 auto reset steps to 0xFFFF, then 1. The delay has no special value
// and goes from 1000 straight to 0.
TEST_F(DtmfViewTest, SpinsStepAndWrapThroughTheirSpecialValues) {
    struct Case {
        int page;
        int spin;
        std::size_t offset;
        bool word;
        int start;
        int direction;
        // Values expected in the block after successive clicks in the same direction.
        std::vector<int> steps;
    };
    const Case cases[] = {
        {R::kDialPage, 1123, R::kFirstDelayWord, true, 0, -1, {1000, 950}},
        {R::kDialPage, 1123, R::kFirstDelayWord, true, 1000, +1, {0, 50}},
        {R::kDialPage, 1127, R::kDKeyByte, false, 16, +1, {255, 1, 2}},
        {R::kDialPage, 1127, R::kDKeyByte, false, 1, -1, {255, 16}},
        {R::kCodePage, 1114, R::kAutoResetWord, true, 300, +1, {0xFFFF, 1}},
    };
    for (const Case& test : cases) {
        SelectTab(test.page);
        if (test.word) {
            SetWord(test.offset, test.start);
        } else {
            Block()[test.offset] = static_cast<std::uint8_t>(test.start);
        }
        // The start value was written straight into the block, so the page is loaded to bring the
        // controls in line with it before the first click.
        view_->LoadPage(test.page);
        for (const int expected : test.steps) {
            ClickSpin(test.spin, test.direction);
            const int stored = test.word ? Word(test.offset) : Block()[test.offset];
            EXPECT_EQ(stored, expected) << test.spin << " from " << test.start;
        }
    }
    // Here the off value comes from the block and not from typing, which checks the loading side
    // of the same rule.
    SetWord(R::kAutoResetWord, 0xFFFF);
    view_->LoadPage(R::kCodePage);
    EXPECT_EQ(ShownText(R::kCodePage, R::kAutoResetItem), TextOf(R::kOffText));
}

// The speed is stored as a character code, not as the number shown: "10" gives '2' and "6" gives
// '0'. The two time picks store the shown number itself as a word.
TEST_F(DtmfViewTest, PicksStoreTheCodeOfTheChosenEntry) {
    Choose(R::kDialPage, R::kSpeedItem, "10");
    EXPECT_EQ(Block()[R::kSpeedByte], '2');
    EXPECT_EQ(ShownText(R::kDialPage, R::kSpeedItem), "10");
    EXPECT_FALSE(Pick()->isVisible()) << "the list goes when it loses the focus";
    EXPECT_TRUE(Control(CDtmfView::InputOf(R::kDialPage, R::kSpeedItem))->isVisible());
    Choose(R::kDialPage, R::kSpeedItem, "6");
    EXPECT_EQ(Block()[R::kSpeedByte], '0');

    Choose(R::kDialPage, R::kFirstDigitTimeItem, "500");
    EXPECT_EQ(Word(R::kFirstDigitTimeWord), 500);
    Choose(R::kDialPage, R::kStarHashTimeItem, "1000");
    EXPECT_EQ(Word(R::kStarHashTimeWord), 1000);
    EXPECT_EQ(ShownText(R::kDialPage, R::kStarHashTimeItem), "1000");

    SelectTab(R::kCodePage);
    // The response pick is disabled while there is no stun code. A disabled control takes no
    // focus, so Choose would fail without this entry.
    Enter(R::kCodePage, R::kStunCodeItem, "12");
    const auto response = QString::fromStdString(TextOf(kTranspondText));
    Choose(R::kCodePage, R::kStunResponseItem, response);
    EXPECT_EQ(Block()[R::kStunResponseByte], '1');
    EXPECT_EQ(ShownText(R::kCodePage, R::kStunResponseItem), TextOf(kTranspondText));
    Choose(R::kCodePage, R::kStunResponseItem, QString::fromStdString(TextOf(kNoResponseText)));
    EXPECT_EQ(Block()[R::kStunResponseByte], '0');
}

// The code and the state of the response pick must follow while the edit still has the focus, so
// this test uses TypeInto, which does not leave the edit.
TEST_F(DtmfViewTest, StunCodeIsStoredKeystrokeByKeystroke) {
    SelectTab(R::kCodePage);
    QWidget* response = Control(CDtmfView::InputOf(R::kCodePage, R::kStunResponseItem));
    EXPECT_FALSE(response->isEnabled()) << "a new data set has no stun code";

    TypeInto(R::kCodePage, R::kStunCodeItem, "12ab*#");
    EXPECT_EQ(Block()[R::kStunCountByte], 6);
    const std::vector<std::uint8_t> packed(Block().begin() + R::kStunDigits,
                                           Block().begin() + R::kStunDigits + R::kDigitBytes);
    // Two digits share a byte, the first in the low half: 1 and 2 give 0x21, A and B give 0xBA.
    // The star is E and the hash is F, giving 0xFE. Unused halves are also F, so the count byte is
    // what tells a typed hash from filler.
    EXPECT_EQ(packed, (std::vector<std::uint8_t>{0x21, 0xBA, 0xFE, 0xFF, 0xFF}));
    EXPECT_TRUE(response->isEnabled());

    CInputChar* edit = Edit(R::kCodePage, R::kStunCodeItem);
    // The count falls 5, 4, 3, 2, 1 and then becomes 0xFF. An empty code is marked by 0xFF, not by
    // a count of 0.
    for (int left = 5; left >= 0; --left) {
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(Block()[R::kStunCountByte], left == 0 ? 0xFF : left);
    }
    EXPECT_FALSE(response->isEnabled()) << "cleared, before the edit is left";

    // Eleven digits are typed; the last is dropped and the first ten stay.
    Enter(R::kCodePage, R::kStunCodeItem, "12345678901");
    EXPECT_EQ(Block()[R::kStunCountByte], R::kMaxDigits);
    EXPECT_EQ(ShownText(R::kCodePage, R::kStunCodeItem), "1234567890");
}

// Two separate conditions are at work. With the timer off, LED, alert and monitor are disabled;
// with the autodial function on a key or in a menu category, monitor and transpond are. Monitor
// falls under both, so it needs the timer running and no autodial function.
TEST_F(DtmfViewTest, AutoResetTimerAndTheAutodialKeyRuleTheDecodeItems) {
    SelectTab(R::kCodePage);
    // Asks the control anew on each call, so the same lambda serves before and after a change.
    const auto enabled = [this](int row) {
        return Control(CDtmfView::InputOf(R::kCodePage, row))->isEnabled();
    };
    Enter(R::kCodePage, R::kAutoResetItem, "30");
    for (const int row : {R::kLedItem, R::kAlertItem, R::kMonitorItem, R::kTranspondItem}) {
        EXPECT_TRUE(enabled(row)) << row;
    }
    Enter(R::kCodePage, R::kAutoResetItem, "0");
    EXPECT_FALSE(enabled(R::kLedItem));
    EXPECT_FALSE(enabled(R::kAlertItem));
    EXPECT_FALSE(enabled(R::kMonitorItem));
    EXPECT_TRUE(enabled(R::kTranspondItem));
    EXPECT_TRUE(enabled(R::kCallLedItem));

    // The autodial function on a key: the key rules tell the open screen.
    Enter(R::kCodePage, R::kAutoResetItem, "30");
    // Looks for the first key slot that accepts the autodial function on a press, so the test does
    // not depend on which key that is. The assertion after the loop stops the test if none does,
    // before an out-of-range slot is used.
    int slot = 0;
    while (slot < CKeyViewRules::kSlotCount &&
           !CKeyViewRules::IsFunctionAllowed(slot, CKeyViewRules::kPressColumn,
                                             R::kAutodialFunction)) {
        ++slot;
    }
    ASSERT_LT(slot, CKeyViewRules::kSlotCount);
    // No refresh or page load follows, so the open screen has to hear of the change through the
    // commit itself.
    ASSERT_TRUE(
        CKeyViewRules::CommitKeyCell(slot, CKeyViewRules::kPressColumn, R::kAutodialFunction));
    EXPECT_FALSE(enabled(R::kMonitorItem));
    EXPECT_FALSE(enabled(R::kTranspondItem));
    EXPECT_TRUE(enabled(R::kLedItem));
    // Taking the function off the key enables monitor again. The category check below therefore
    // starts from an enabled state and cannot pass because of the key.
    ASSERT_TRUE(CKeyViewRules::CommitKeyCell(slot, CKeyViewRules::kPressColumn,
                                             CKeyViewRules::kNoFunctionCode));
    EXPECT_TRUE(enabled(R::kMonitorItem));

    // The autodial function in a menu category.
    ASSERT_GT(CKeyViewRules::CategoryCount(), 0);
    ASSERT_TRUE(CKeyViewRules::AddFunctionToCategory(0, R::kAutodialFunction));
    // Sent after the category has changed, so that a screen reacting to the signal finds the new
    // content.
    emit CViewNotifier::Instance().KeyMenuChanged();
    EXPECT_FALSE(enabled(R::kMonitorItem));
    EXPECT_FALSE(enabled(R::kTranspondItem));
}

// The bits are inverted: a cleared bit means a ticked box. Starting from a mixed pattern shows
// that a click changes its own bit and leaves the other fifteen alone.
TEST_F(DtmfViewTest, EachCheckBoxWritesItsOneBit) {
    SetWord(R::kAutoResetWord, 30);  // LED, alert and monitor take input
    // Brings the enabled states in line with the timer just written. A click on a disabled check
    // box does nothing, so the toggle checks would fail for those three.
    view_->Refresh();
    struct Case {
        int page;
        int row;
        std::size_t word;
        int bit;
    };
    const Case cases[] = {
        {R::kDialPage, R::kSideToneItem, R::kFlags1Word, 0},
        {R::kDialPage, R::kStoreSendItem, R::kFlags1Word, 2},
        {R::kCodePage, R::kTranspondItem, R::kFlags2Word, 0},
        {R::kCodePage, R::kCallLedItem, R::kFlags2Word, 1},
        {R::kCodePage, R::kLedItem, R::kFlags2Word, 2},
        {R::kCodePage, R::kAlertItem, R::kFlags2Word, 3},
        {R::kCodePage, R::kMonitorItem, R::kFlags2Word, 4},
    };
    // The low byte is 1010 0101, so bits 0 and 2 are set and their boxes start unticked, while
    // bits 1, 3 and 4 are clear and theirs start ticked.
    constexpr int kPattern = 0xA5A5;
    for (const Case& test : cases) {
        SelectTab(test.page);
        SetWord(test.word, kPattern);
        view_->LoadPage(test.page);
        QCheckBox* box = Box(test.page, test.row);
        const bool ticked = (kPattern & (1 << test.bit)) == 0;
        EXPECT_EQ(box->isChecked(), ticked) << test.row;
        box->click();
        // For bit 0 the first click gives 0xA5A4, for bit 1 it gives 0xA5A7. The second click must
        // restore 0xA5A5 exactly.
        EXPECT_EQ(Word(test.word), kPattern ^ (1 << test.bit)) << test.row;
        box->click();
        EXPECT_EQ(Word(test.word), kPattern) << test.row;
    }
}

// The hold time stays visible but takes no input. It still shows what the block holds: 1500
// appears as "1.5", so the stored unit is a thousandth of the shown one.
TEST_F(DtmfViewTest, TheServedModelOffersNoHoldTimeOrManualDial) {
    EXPECT_TRUE(Control(CDtmfView::InputOf(R::kDialPage, R::kHoldTimeItem))->isVisible());
    EXPECT_FALSE(Control(CDtmfView::InputOf(R::kDialPage, R::kHoldTimeItem))->isEnabled());
    EXPECT_FALSE(Control(CDtmfView::ExtraOf(R::kDialPage, R::kHoldTimeItem))->isEnabled());
    EXPECT_FALSE(Box(R::kDialPage, R::kManualDialItem)->isEnabled());
    EXPECT_EQ(ShownText(R::kDialPage, R::kHoldTimeItem), TextOf(R::kOffText));
    SetWord(R::kHoldTimeWord, 1500);
    view_->Refresh();
    EXPECT_EQ(ShownText(R::kDialPage, R::kHoldTimeItem), "1.5");
}

// The tabs run dial, code, memory and then dial again. Keys go to whatever has the focus at that
// moment, because the grid that had it is hidden once the page changes.
TEST_F(DtmfViewTest, CtrlTabStepsThroughTheTabsWithWrapAround) {
    SelectTab(R::kMemoryPage);
    MemoryGrid().SetFocus();
    app_test::Pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Tabs()->currentIndex(), R::kDialPage);
    EXPECT_EQ(view_->CurrentTab(), R::kDialPage);
    EXPECT_TRUE(Control(CDtmfView::InputOf(R::kDialPage, R::kSpeedItem))->isVisible());
    EXPECT_FALSE(MemoryGrid().isVisible());
    // Qt reports Tab with Shift held as Key_Backtab, so the backward step has to be sent in that
    // form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Tabs()->currentIndex(), R::kMemoryPage);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Tabs()->currentIndex(), R::kCodePage);
}

// Grid row 1 is block row 0, since row 0 of the grid is its heading. The first key opens the cell
// edit and is its first character; the rest goes to the edit, which has the focus by then.
TEST_F(DtmfViewTest, CodeRowDigitsAreTypedIntoTheirCell) {
    SelectTab(R::kCodePage);
    KeyOnCell(CodeGrid(), 1, R::kDigitsColumn, Qt::Key_1, "2ab*#");
    EXPECT_TRUE(CellEdit()->isVisible());
    EXPECT_EQ(CellEdit()->text(), "12AB*#") << "a-d are taken as A-D";
    QTest::keyClick(CellEdit(), Qt::Key_Return);
    app_test::Pump();
    EXPECT_FALSE(CellEdit()->isVisible());
    // This is a view of the block, not a copy, so the checks further down see later edits through
    // it. The vector named before is the real copy.
    const auto row1 = R::CodeRow(0);
    EXPECT_EQ(row1[R::kCodeCountByte], 6);
    EXPECT_EQ(std::vector<std::uint8_t>(row1.begin() + 1, row1.begin() + 6),
              (std::vector<std::uint8_t>{0x21, 0xBA, 0xFE, 0xFF, 0xFF}));
    EXPECT_EQ(CodeGrid().GetCellText(1, R::kDigitsColumn), "12AB*#");

    // All eleven digits are offered, one by the opening key and ten after it. The ten kept are
    // packed low half first, so 9 and 8 give 0x89 and the last pair, 1 and 0, gives 0x01.
    KeyOnCell(CodeGrid(), 2, R::kDigitsColumn, Qt::Key_9, "8765432109");
    EXPECT_EQ(CellEdit()->text(), "9876543210") << "an eleventh digit is refused";
    QTest::keyClick(CellEdit(), Qt::Key_Return);
    app_test::Pump();
    const auto row2 = R::CodeRow(1);
    EXPECT_EQ(row2[R::kCodeCountByte], 10);
    EXPECT_EQ(std::vector<std::uint8_t>(row2.begin() + 1, row2.begin() + 6),
              (std::vector<std::uint8_t>{0x89, 0x67, 0x45, 0x23, 0x01}));

    // Esc puts the cell's text back, and that text is committed as it was.
    const std::vector<std::uint8_t> before(row1.begin(), row1.end());
    // Typing on a filled cell replaces its text, hence "555" and not the old digits with more
    // behind them.
    KeyOnCell(CodeGrid(), 1, R::kDigitsColumn, Qt::Key_5, "55");
    EXPECT_EQ(CellEdit()->text(), "555");
    QTest::keyClick(CellEdit(), Qt::Key_Escape);
    app_test::Pump();
    EXPECT_FALSE(CellEdit()->isVisible());
    EXPECT_EQ(std::vector<std::uint8_t>(row1.begin(), row1.end()), before);
    EXPECT_EQ(CodeGrid().GetCellText(1, R::kDigitsColumn), "12AB*#");

    // A cleared cell empties the row's digits.
    KeyOnCell(CodeGrid(), 1, R::kDigitsColumn, Qt::Key_Backspace);
    // Backspace opened the edit empty, so Return commits no digits, and the count becomes 0xFF as
    // it does for an empty stun code.
    QTest::keyClick(CellEdit(), Qt::Key_Return);
    app_test::Pump();
    EXPECT_EQ(row1[R::kCodeCountByte], 0xFF);
}

// Yes is stored as 0, while the untouched row keeps 0xFF, which also shows that the choice went to
// the selected row alone.
TEST_F(DtmfViewTest, CodeRowChoiceAndNumberCells) {
    SelectTab(R::kCodePage);
    KeyOnCell(CodeGrid(), 2, R::kChoiceColumn, Qt::Key_Return);
    EXPECT_TRUE(Pick()->isVisible());
    ChooseInPick(QString::fromStdString(TextOf(kYesText)));
    EXPECT_EQ(R::CodeRow(1)[R::kCodeChoiceByte], 0);
    EXPECT_EQ(R::CodeRow(0)[R::kCodeChoiceByte], 0xFF);
    EXPECT_FALSE(Pick()->isVisible());
    EXPECT_EQ(CodeGrid().GetCellText(2, R::kChoiceColumn), TextOf(kYesText));

    // Starting at the top value makes the first step up reach off, 0xFF, and the second reach 1.
    // The block is checked after each click, while the cell is still being edited.
    R::CodeRow(0)[R::kCodeNumberByte] = 8;
    view_->LoadPage(R::kCodePage);
    KeyOnCell(CodeGrid(), 1, R::kNumberColumn, Qt::Key_Return);
    auto* spin = view_->GetItem<CMySpin>(CDtmfView::kCellSpin);
    ASSERT_TRUE(spin->isVisible());
    spin->UpButton()->click();
    EXPECT_EQ(R::CodeRow(0)[R::kCodeNumberByte], 0xFF);
    EXPECT_EQ(CellEdit()->text().toStdString(), TextOf(R::kOffText));
    spin->UpButton()->click();
    EXPECT_EQ(R::CodeRow(0)[R::kCodeNumberByte], 1);
    EXPECT_EQ(CellEdit()->text(), "1");
    QTest::keyClick(CellEdit(), Qt::Key_Return);
    app_test::Pump();
    EXPECT_EQ(R::CodeRow(0)[R::kCodeNumberByte], 1);

    // Above the range a typed number is clamped, so 9 becomes 8. Below it, 0 is not raised to 1
    // but means off.
    KeyOnCell(CodeGrid(), 1, R::kNumberColumn, Qt::Key_9);
    QTest::keyClick(CellEdit(), Qt::Key_Return);
    app_test::Pump();
    EXPECT_EQ(R::CodeRow(0)[R::kCodeNumberByte], 8) << "clamped to 1-8";
    KeyOnCell(CodeGrid(), 1, R::kNumberColumn, Qt::Key_0);
    QTest::keyClick(CellEdit(), Qt::Key_Return);
    app_test::Pump();
    EXPECT_EQ(R::CodeRow(0)[R::kCodeNumberByte], 0xFF);
    EXPECT_EQ(CodeGrid().GetCellText(1, R::kNumberColumn), TextOf(R::kOffText));
}

TEST_F(DtmfViewTest, TheMemoryGridTakesNoInputAndItsRowCommandsChangeNothing) {
    SelectTab(R::kMemoryPage);
    // Taken before any input; the comparison at the end covers the whole main image, not just this
    // grid's rows.
    const std::vector<std::uint8_t> before = Image();
    CMyFlexGrid& grid = MemoryGrid();
    const QRect cell = grid.GetCellRect(grid.viewport(), 1, 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    app_test::Pump();
    for (const int key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete}) {
        KeyOnCell(grid, 3, 1, key);
        EXPECT_FALSE(CellEdit()->isVisible()) << key;
    }
    // A digit must not open the cell edit here, unlike in the code grid, and the keys that follow
    // must leave no text in the cell either.
    KeyOnCell(grid, 3, 2, Qt::Key_1, "23");
    EXPECT_FALSE(CellEdit()->isVisible());
    EXPECT_TRUE(grid.GetCellText(3, 2).empty());

    grid.SetFocus();
    // Selects rows 2 to 4, so copy, paste and delete have a range to work on. The commands still
    // count as handled, but copy leaves the buffer empty and paste therefore stays disabled.
    grid.SetRowSelectMode(true);
    grid.SetCurRow(2);
    grid.SetSelEndRow(4);
    for (const int command : {cmd::kCopy, cmd::kPaste, cmd::kGridDelete}) {
        EXPECT_TRUE(frame_->RouteCommand(command)) << command;
        app_test::Pump();
    }
    EXPECT_FALSE(CDtmfMemCopy::Instance().HasData());
    EXPECT_FALSE(frame_->QueryCommandState(cmd::kPaste).IsEnabled()) << "nothing to paste";
    EXPECT_EQ(Image(), before);
    for (int row = 1; row <= R::kMemoryRowCount; ++row) {
        EXPECT_TRUE(grid.GetCellText(row, 1).empty() && grid.GetCellText(row, 2).empty());
    }
}

// Values are written behind the screen's back and then announced by message. The code page is
// checked without selecting its tab, so the refresh must fill hidden pages too.
TEST_F(DtmfViewTest, ARefreshShowsWhatTheBlockHolds) {
    Block()[R::kSpeedByte] = '3';
    SetWord(R::kFirstDelayWord, 250);
    SetWord(R::kFirstDigitTimeWord, 100);
    SetWord(R::kStarHashTimeWord, 7);  // not a choice: shown empty
    Block()[R::kStunCountByte] = 3;
    // With a count of 3, the bytes 0x21 and 0xF3 read as 1, 2 and 3. The upper half of the second
    // byte is filler and must not appear as a hash.
    Block()[R::kStunDigits] = 0x21;
    Block()[R::kStunDigits + 1] = 0xF3;
    AppMessageEvent::Send(view_, appmsg::kRefreshView, 0);
    EXPECT_EQ(ShownText(R::kDialPage, R::kSpeedItem), "15");
    EXPECT_EQ(ShownText(R::kDialPage, R::kFirstDelayItem), "250");
    EXPECT_EQ(ShownText(R::kDialPage, R::kFirstDigitTimeItem), "100");
    EXPECT_EQ(ShownText(R::kDialPage, R::kStarHashTimeItem), "");
    EXPECT_EQ(ShownText(R::kCodePage, R::kStunCodeItem), "123");
    EXPECT_TRUE(Control(CDtmfView::InputOf(R::kCodePage, R::kStunResponseItem))->isEnabled());
}

TEST_F(DtmfViewTest, EveryTabInItsFrameShowsTextsOfTheLanguageFile) {
    Block()[R::kSpeedByte] = '1';
    SetWord(R::kFirstDelayWord, 100);
    SetWord(R::kAutoResetWord, 60);
    view_->Refresh();
    QWidget* frame = view_->Frame();
    ASSERT_NE(frame, nullptr);
    // Indexed by tab number, so the order must follow the pages and there must be a name for each
    // of them.
    const char* names[] = {"dtmf_encode", "dtmf_decode", "dtmf_memory"};
    for (int tab = 0; tab < R::kPageCount; ++tab) {
        SelectTab(tab);
        // No control is cut off by the frame, and no label shows a bare text number.
        for (const int id : view_->ControlIds()) {
            // Controls of the other pages are hidden and skipped; their turn comes when their own
            // tab is selected.
            QWidget* control = view_->GetDlgItem(id);
            if (!control->isVisible()) {
                continue;
            }
            // The control's position is relative to its parent, so it is mapped into the frame's
            // coordinates before the two rectangles are compared.
            const QRect inFrame(control->mapTo(frame, QPoint(0, 0)), control->size());
            EXPECT_TRUE(frame->rect().contains(inFrame)) << id;
            EXPECT_FALSE(IsBareTextNumber(view_->GetItemText(id))) << id;
        }
        EXPECT_FALSE(IsBareTextNumber(Tabs()->tabText(tab).toStdString()));
        SaveScreenshot(*frame, QString::fromLatin1(names[tab]));
    }
}

// Fills the screen with values, keeps a copy of the resulting block and can wipe the edit image,
// so that a test can show the values came back from outside.
class DtmfRoundTripTest : public DtmfFixture {
protected:
    // A failed ASSERT in here, or in the helpers it calls, returns from that function alone.
    // Callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test. The stun code
    // has to be entered before its response, which is disabled without one.
    void SetValuesOnTheScreen() {
        Choose(R::kDialPage, R::kSpeedItem, "15");
        Enter(R::kDialPage, R::kFirstDelayItem, "350");
        Enter(R::kDialPage, R::kDKeyItem, "7");
        Box(R::kDialPage, R::kStoreSendItem)->click();
        SelectTab(R::kCodePage);
        Enter(R::kCodePage, R::kStunCodeItem, "9*1#");
        Choose(R::kCodePage, R::kStunResponseItem, QString::fromStdString(TextOf(kTranspondText)));
        Enter(R::kCodePage, R::kAutoResetItem, "120");
        Box(R::kCodePage, R::kCallLedItem)->click();
        KeyOnCell(CodeGrid(), 2, R::kDigitsColumn, Qt::Key_4, "2C");
        QTest::keyClick(CellEdit(), Qt::Key_Return);
        app_test::Pump();
        // Copied after the last cell edit is committed. The checks that follow make sure the input
        // really arrived, since otherwise the round trip would just compare untouched defaults.
        block_.assign(Block().begin(), Block().end());
        ASSERT_EQ(block_[R::kSpeedByte], '3');
        ASSERT_EQ(block_[R::kStunCountByte], 4);
        ASSERT_EQ(R::CodeRow(1)[R::kCodeCountByte], 3);
    }
    // Forgets the values: the edit image gets a new data set, taken as unmodified.
    static void ForgetValues() {
        // The new data must be in place before the snapshot is taken; the other way round, the
        // snapshot would hold the old values and the new data would differ from it.
        CDataFile::Instance().InitNewData();
        CDataFile::Instance().TakeSnapshot();
    }
    // An independent copy of the block, so it outlives ForgetValues.
    std::vector<std::uint8_t> block_;
};

TEST_F(DtmfRoundTripTest, ValuesSurviveSaveAndOpen) {
    ASSERT_NO_FATAL_FAILURE(SetValuesOnTheScreen());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dtmf.dat"));
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(frame_, path));
    ForgetValues();
    // Proves that the values are gone, so the final comparison can succeed only if opening the
    // file brings them back.
    ASSERT_NE(Block()[R::kSpeedByte], '3');

    // The answer has to be waiting before the command runs, because the file dialog is asked for
    // while the command is being carried out.
    test_objects::FileDialogs().AnswerNext(path);
    frame_->RouteCommand(cmd::kFileOpen);
    app_test::Pump();
    EXPECT_TRUE(std::ranges::equal(Block(), block_));
}

// Writes to a simulated radio, compares its memory with the kept block, wipes the edit image and
// reads the values back.
TEST_F(DtmfRoundTripTest, ValuesSurviveAWriteToTheRadioAndAReadBack) {
    ASSERT_NO_FATAL_FAILURE(SetValuesOnTheScreen());
    test_objects::Clock().SetLocalTime(QDateTime(QDate(2026, 5, 4), QTime(10, 20, 30)));
    RadioSimulator radio;
    // The line works on the local simulator, but the singleton that owns the line outlives this
    // test.
    CRadioCom::Instance().SetSerialLine(std::make_unique<MemoryLine>(radio));
    CRadioCom::Instance().SetBlockSize(RadioSimulator::kBlockSize);

    // The handler is registered first because Run blocks until the dialog closes. Casting to a
    // reference throws if a different dialog turns up.
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        dynamic_cast<CWriteRadioDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });
    EXPECT_EQ(CWriteRadioDlg::Run(frame_), QDialog::Accepted);
    const std::size_t blockAt = CMemory::kDtmfBlockOffset;
    // The radio's main memory has the same layout as the edit image, so the block is found there
    // at the same offset.
    EXPECT_TRUE(std::equal(block_.begin(), block_.end(), radio.Main().begin() + blockAt));

    // Without this the block would still hold the values, and the last comparison would pass even
    // if nothing had been read.
    ForgetValues();
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        dynamic_cast<CReadRadioDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });
    frame_->RouteCommand(cmd::kProgramRead);
    app_test::Pump();
    EXPECT_TRUE(std::ranges::equal(Block(), block_));
    // Replaces the line to the simulator before that goes out of scope. The checks after the line
    // was set are EXPECT ones, which do not leave the test early; a failing ASSERT in between
    // would skip this step.
    CRadioCom::Instance().SetSerialLine(std::make_unique<QtSerialLine>());
}

}  // namespace
