/*
 * Works the alert tone screen through its edits, spins and tabs and compares the result with the
 * bytes of the tone records. Typed text reaches the record when the edit is left or the tone is
 * changed, and the strip of cells then repeats the value in its own form. Tests that write a
 * record directly call LoadTone so that the edits follow. Saving, reopening and the item table are
 * checked on the same live memory block.
 */
#include <QPalette>

#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "core/Language.h"
#include "views/keys_scan_alerts/AlertToneFixture.h"

namespace {

// Items of a step come in pairs: step n has its frequency at item 2n and its duration at 2n + 1,
// so step 6 uses 12 and 13.
constexpr int kRepeat = CAlertToneViewRules::kRepeatItem;
constexpr int kInterval = CAlertToneViewRules::kIntervalItem;
constexpr int kFrequency1 = 2;  // step 1
constexpr int kDuration1 = 3;
constexpr int kFrequency2 = 4;  // step 2, a rest in tone 1
constexpr int kDuration2 = 5;
constexpr int kFrequency6 = 12;  // step 6, unused in tone 1
constexpr int kDuration6 = 13;
constexpr int kDuration3 = 7;
// A step item is stored at byte 2 + item, so item 2 is byte 4. Items 0 and 1 differ: the repeat
// count is byte 1 and the interval is the word at bytes 2 and 3.
constexpr std::size_t kFrequency1Byte = 4;
constexpr std::size_t kDuration1Byte = 5;
constexpr std::size_t kLastByte = 36;
// Two different nonzero marks, so that a cleared byte or a copy of one into the other would show.
constexpr std::uint8_t kMarkFirst = 0xA5;
constexpr std::uint8_t kMarkLast = 0x5A;

using AlertToneViewTest = AlertToneFixture;

std::string TextOf(int number) {
    return CLanguage::Instance().GetText(number);
}

TEST_F(AlertToneViewTest, TypedTextIsClampedAndStored) {
    // Bytes 0 and 36 of the record belong to someone else: no edit touches them.
    Record(0)[0] = kMarkFirst;
    Record(0)[kLastByte] = kMarkLast;
    struct Case {
        int item;
        QString typed;
        int stored;  // the byte (or interval word) afterwards
        std::string shown;
    };
    const std::string continuous = TextOf(Rules::kContinuousText);
    const std::string rest = TextOf(Rules::kRestText);
    // Frequencies and durations are typed in Hz and ms but stored in tens, cut down: 1234 becomes
    // 123 and shows "1230". A nonzero frequency below 400 Hz is raised to 40, while 0 is a rest.
    // The cases run on one record in this order, so an empty repeat text has to replace the 255
    // stored before it.
    const Case cases[] = {
        {kRepeat, QString::fromStdString(continuous.substr(0, 1)), 0, continuous},
        {kRepeat, "300", 255, "255"},
        {kRepeat, "", 0, continuous},
        {kRepeat, "7", 7, "7"},
        {kRepeat, "0", 0, continuous},
        {kInterval, "300", 255, "255"},
        {kInterval, "", 0, "0"},
        {kFrequency1, "399", 40, "400"},
        {kFrequency1, "2505", 250, "2500"},
        {kFrequency1, "405", 40, "400"},
        {kFrequency1, "0", 0, rest},
        {kFrequency1, "1234", 123, "1230"},
        {kDuration1, "15", 1, "10"},
        {kDuration1, "5", 0, "0"},
        {kDuration1, "2600", 250, "2500"},
    };
    for (const Case& test : cases) {
        Enter(test.item, test.typed);
        // The expected text is what the edit shows after it was left, so it must be rewritten from
        // the stored value and not keep the typed digits.
        const int stored = Stored(0, test.item);
        EXPECT_EQ(stored, test.stored) << test.item << " " << test.typed.toStdString();
        EXPECT_EQ(EditText(test.item), test.shown) << test.item << " " << test.typed.toStdString();
    }
    EXPECT_EQ(Record(0)[0], kMarkFirst);
    EXPECT_EQ(Record(0)[kLastByte], kMarkLast);
    EXPECT_EQ(Edit(kRepeat)->GetLimitText(), 3) << "1000 cannot be typed";
}

TEST_F(AlertToneViewTest, SpinsStepAndWrapEachKindOfItem) {
    struct Case {
        int item;
        int start;  // stored value before the click
        int direction;
        int stored;
    };
    // Repeat and interval wrap between 0 and 255, durations between 0 and 250. Frequencies jump
    // the gap from 1 to 39: 0 steps up to 40 and 40 steps down to 0. A stored value outside its
    // range steps as if it were 0, so interval 300 goes up to 1 or down to 255, and frequency 25
    // goes up to 40 or down to 250.
    const Case cases[] = {
        {kRepeat, 0, CMySpin::kUp, 1},        {kRepeat, 255, CMySpin::kUp, 0},
        {kRepeat, 0, CMySpin::kDown, 255},    {kRepeat, 1, CMySpin::kDown, 0},
        {kRepeat, 9, CMySpin::kDown, 8},      {kInterval, 255, CMySpin::kUp, 0},
        {kInterval, 0, CMySpin::kDown, 255},  {kInterval, 300, CMySpin::kUp, 1},
        {kInterval, 300, CMySpin::kDown, 255}, {kFrequency1, 250, CMySpin::kUp, 0},
        {kFrequency1, 0, CMySpin::kUp, 40},   {kFrequency1, 40, CMySpin::kDown, 0},
        {kFrequency1, 0, CMySpin::kDown, 250}, {kFrequency1, 25, CMySpin::kUp, 40},
        {kFrequency1, 25, CMySpin::kDown, 250}, {kFrequency1, 100, CMySpin::kUp, 101},
        {kDuration1, 250, CMySpin::kUp, 0},   {kDuration1, 0, CMySpin::kDown, 250},
        {kDuration1, 10, CMySpin::kDown, 9},
    };
    for (const Case& test : cases) {
        if (test.item == kInterval) {
            // The interval is a little-endian word: 300 is 0x012C, stored as 0x2C and then 0x01.
            // Both bytes are written so that no high byte stays from an earlier case.
            Record(0)[2] = static_cast<std::uint8_t>(test.start & 0xFF);
            Record(0)[3] = static_cast<std::uint8_t>(test.start >> 8);
        } else {
            Record(0)[test.item == kRepeat ? 1 : 2 + static_cast<std::size_t>(test.item)] =
                static_cast<std::uint8_t>(test.start);
        }
        // The record was changed directly, so it is loaded into the edits before the click.
        view_->LoadTone(0);
        ClickSpin(test.item, test.direction);
        const int stored = Stored(0, test.item);
        EXPECT_EQ(stored, test.stored) << test.item << " from " << test.start << " by "
                                       << test.direction;
    }
}

TEST_F(AlertToneViewTest, ValuesOutOfRangeShowEmptyAndBecomeZeroWhenLeft) {
    // Each value lies just outside what its item accepts: 25 is below the lowest frequency of 40,
    // 251 is above the longest duration of 250, and the interval is above 255.
    Record(0)[kFrequency1Byte] = 25;  // 250 Hz
    Record(0)[kDuration1Byte] = 251;
    Record(0)[2] = 0x2C;  // interval 300
    Record(0)[3] = 0x01;
    view_->LoadTone(0);
    for (const int item : {kInterval, kFrequency1, kDuration1}) {
        EXPECT_EQ(EditText(item), "") << item;
    }
    EXPECT_EQ(Cell(kFrequency1)->text(), "");
    EXPECT_FALSE(Cell(kFrequency1)->autoFillBackground()) << "an empty cell is not red";

    // Loading only shows these values as empty and does not correct them. The zero is written when
    // the edit loses the focus, so each edit has to hold the focus before Tab is sent.
    for (const int item : {kInterval, kFrequency1, kDuration1}) {
        Edit(item)->setFocus();
        app_test::Pump();
        Leave(item);
    }
    EXPECT_EQ(Interval(0), 0);
    EXPECT_EQ(Record(0)[kFrequency1Byte], 0);
    EXPECT_EQ(Record(0)[kDuration1Byte], 0);
    EXPECT_EQ(EditText(kFrequency1), TextOf(Rules::kRestText));
}

TEST_F(AlertToneViewTest, TabsShowTheirToneAndKeepAPendingTextInTheToneLeft) {
    ASSERT_EQ(Tabs()->count(), 8);
    EXPECT_EQ(Tabs()->tabText(7).toStdString(), TextOf(10050008));
    // A copy is needed, since Record returns a span over live memory and would show any change on
    // both sides of the comparison.
    const std::vector<std::uint8_t> secondBefore(Record(1).begin(), Record(1).end());

    // The edit is not left here; changing the tab must store the pending text itself, before the
    // edits are filled from the next tone.
    TypeInto(kFrequency1, "1000");
    Tabs()->setCurrentIndex(1);
    app_test::Pump();
    EXPECT_EQ(Record(0)[kFrequency1Byte], 100) << "stored into the tone that was shown";
    EXPECT_TRUE(std::ranges::equal(Record(1), secondBefore));
    EXPECT_EQ(EditText(kFrequency1), "770") << "tone 2 starts with 770 Hz";
    EXPECT_EQ(view_->CurrentTone(), 1);

    // Tone 8 repeats continuously every 2 s.
    AppMessageEvent::Send(view_, appmsg::kRefreshView, 7);
    EXPECT_EQ(view_->CurrentTone(), 7);
    EXPECT_EQ(EditText(kRepeat), TextOf(Rules::kContinuousText));
    EXPECT_EQ(EditText(kInterval), "2");
    EXPECT_EQ(Cell(kRepeat)->text().toStdString(), TextOf(Rules::kContinuousText));
    EXPECT_EQ(Cell(kFrequency1)->text(), "1170");

    // A refresh for a tone that does not exist changes nothing, nor does the rule answer for it.
    const std::vector<std::uint8_t> block(CMemory::Instance().Sections().AlertToneBlock.begin(),
                                          CMemory::Instance().Sections().AlertToneBlock.end());
    // 8 is the first index past the end and -1 lies before the start. The text is preset so that a
    // rejected call can be seen to leave it as it was.
    for (const int tone : {8, 13, -1}) {
        AppMessageEvent::Send(view_, appmsg::kRefreshView, tone);
        EXPECT_EQ(view_->CurrentTone(), 7) << tone;
        std::string text = "untouched";
        EXPECT_EQ(CAlertToneView::GetItemText(text, tone, kRepeat), 0) << tone;
        EXPECT_EQ(text, "untouched") << tone;
    }
    EXPECT_TRUE(std::ranges::equal(CMemory::Instance().Sections().AlertToneBlock, block));
}

TEST_F(AlertToneViewTest, TheStripShowsSoundingStepsInRedAndTheFocusedItemInGreen) {
    // Tone 1: 2100 Hz, rest, 2100 Hz, rest, 2100 Hz, 100 ms each.
    EXPECT_EQ(Cell(kFrequency1)->text(), "2100");
    EXPECT_TRUE(Cell(kFrequency1)->autoFillBackground());
    EXPECT_EQ(Cell(kFrequency1)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(Cell(kFrequency2)->text(), "") << "a rest";
    EXPECT_FALSE(Cell(kFrequency2)->autoFillBackground());
    // The strip leaves a rest empty, but the edit names it. Zero durations differ in a similar
    // way: an empty cell, but "0" in the edit.
    EXPECT_EQ(EditText(kFrequency2), TextOf(Rules::kRestText));
    EXPECT_EQ(Cell(kDuration2)->text(), "100");
    EXPECT_FALSE(Cell(kDuration2)->autoFillBackground()) << "lengths are never red";
    EXPECT_EQ(Cell(kFrequency6)->text(), "");
    EXPECT_EQ(Cell(kDuration6)->text(), "") << "a zero duration";
    EXPECT_EQ(EditText(kDuration6), "0");
    EXPECT_EQ(Cell(kRepeat)->text(), "1");

    auto* highlight = view_->GetItem<QLabel>(CAlertToneView::kHighlightCell);
    EXPECT_FALSE(highlight->isVisible());
    // The highlight is a label of its own that takes the place of the focused item's cell: it
    // copies the position and text, and the cell beneath is hidden until the focus moves on.
    Edit(kDuration3)->setFocus();
    app_test::Pump();
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_FALSE(Cell(kDuration3)->isVisible());
    EXPECT_EQ(highlight->text(), "100");
    EXPECT_EQ(highlight->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(highlight->geometry(), Cell(kDuration3)->geometry());

    Enter(kDuration3, "50");
    EXPECT_EQ(Cell(kDuration3)->text(), "50");
    EXPECT_TRUE(Cell(kDuration3)->isVisible());
    // The focus went on to the next edit, and the highlight with it.
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_NE(highlight->geometry(), Cell(kDuration3)->geometry());
}

TEST_F(AlertToneViewTest, SaveAndOpenKeepTheTones) {
    Enter(kFrequency1, "1500");
    Enter(kRepeat, "3");
    const std::vector<std::uint8_t> block(CMemory::Instance().Sections().AlertToneBlock.begin(),
                                          CMemory::Instance().Sections().AlertToneBlock.end());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tones.dat"));
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(frame_, path));
    // The defaults replace the edited tones in memory, and the assertion below confirms it.
    // Without that, the final comparison would hold even if the file were not read.
    CDataFile::Instance().InitNewData();
    CDataFile::Instance().TakeSnapshot();
    ASSERT_NE(Record(0)[kFrequency1Byte], 150);

    // The answer is queued before the command runs, because the command asks for the path while it
    // is being carried out.
    test_objects::FileDialogs().AnswerNext(path);
    frame_->RouteCommand(cmd::kFileOpen);
    app_test::Pump();
    EXPECT_TRUE(std::ranges::equal(CMemory::Instance().Sections().AlertToneBlock, block));
}

TEST_F(AlertToneViewTest, TheItemTableDescribesEveryToneAlike) {
    SettingItemDesc desc{};
    // The control ids do not depend on the tone: item 0 of tone 7 has input 1604, and item 33 of
    // tone 3 has 1604 + 33 = 1637.
    ASSERT_EQ(CAlertToneView::GetItemDesc(&desc, 7, 0), &desc);
    EXPECT_EQ(desc.inputId, 1604);
    EXPECT_EQ(desc.textNumber, 10050009);
    CAlertToneView::GetItemDesc(&desc, 3, 33);
    EXPECT_EQ(desc.inputId, 1637);
    EXPECT_EQ(desc.extraId, 1058);
    CAlertToneView::GetItemDesc(&desc, 0, 78);
    EXPECT_EQ(desc.labelId, 1012);
    const SettingItemDesc before = desc;
    // Item 78 was accepted above, so 79 is the first one past the end, just as 8 is for the tones.
    // For such arguments the description keeps what it held, here that of item 78.
    for (const auto& [tone, item] : {std::pair{8u, 0}, {0u, 79}, {0u, -1}}) {
        CAlertToneView::GetItemDesc(&desc, tone, item);
        EXPECT_EQ(desc.labelId, before.labelId) << tone << " " << item;
    }
}

}  // namespace
