/*
 * Runs the probes on live CInputChar fields and checks what they report. FilterProbe gets only the
 * field and has to name the characters it takes while sending no textChanged signal and keeping
 * the text. RangeProbe gets callbacks that find the field, store what was typed and read what is
 * shown. The fixture's store callback clamps or refuses a number and raises its boxes through the
 * same presenter the probe is built on, so the probe's JSON can be compared with ends the test
 * chose.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "BuildStepPresenter.h"
#include "FilterProbe.h"
#include "RangeProbe.h"
#include "ui/InputChar.h"

namespace {

// What each input type's filter takes, named from the characters typed into a real field.
TEST(FieldProbes, NameWhatEachFilterTakes) {
    // Each input type is given these words, but just one expected text names them, so the other
    // rows also check that unused words stay out of the answer.
    const std::vector<std::string> toneWords{"Variable", "Level 0", "OFF"};
    const struct {
        int type;
        const char* takes;
    } cases[] = {
        {CInputChar::kTypeDigits, "digits"},
        {CInputChar::kTypeLowDigitsSign, "digits 0-5, + and -"},
        {CInputChar::kTypeDigitsOrA, "digits and A (small ones are made capital)"},
        {CInputChar::kTypeHex, "digits and A-F (small ones are made capital)"},
        {CInputChar::kTypeAllowedLetterOrDigits,
         "digits and the words Variable, Level 0 and OFF (each typed by its first letter)"},
        {CInputChar::kTypeDoubleByte, "full-width characters (typed ones are made full-width)"},
        {CInputChar::kTypeAny, "any characters"},
        {CInputChar::kTypeFileName, "any characters but \" * , / ; < > ? |"},
        {CInputChar::kTypeNone, "nothing typed"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.type);
        CInputChar edit;
        edit.SetInputType(test.type);
        edit.SetAllowedStrings(toneWords);
        edit.setText(QStringLiteral("12"));
        // Made after setText, so that call's own signal is not counted and a count of 0 speaks for
        // the probing alone.
        const QSignalSpy changes(&edit, &QLineEdit::textChanged);
        EXPECT_EQ(FilterProbe::TakesOf(edit).toStdString(), test.takes);
        // The screen hears nothing of the probing, and the field keeps its text.
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(edit.text(), QStringLiteral("12"));
    }
}

// A small form with one number field whose store is the test's own: it brings a number into
// range, or refuses one outside with a box as a screen does.
class RangeProbeTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form_);
        edit_ = new CInputChar(&form_);
        edit_->SetInputType(CInputChar::kTypeDigits);
        // The highest end tested is 207, so the field has to hold three digits.
        edit_->SetLimitText(3);
        layout->addWidget(edit_);
        form_.show();
        // Qt gives keyboard focus only inside the active window.
        QApplication::setActiveWindow(&form_);
    }

    // With offWord a 0 or an emptied field stores "none", shown as OFF.
    RangeProbe::Field Field(int lowest, int highest, bool refuses, bool offWord = false) {
        // The callbacks capture the fixture, so a Field must not outlive its test.
        return {[this] { return edit_; },
                [=, this] {
                    // An empty text reads as 0. Without offWord that counts as a number below the
                    // range: for 1-31 it is stored as 1.
                    const int typed = edit_->text().toInt();
                    // Has to come before the clamp: with 1-31 a 0 would otherwise become 1 and OFF
                    // would not appear.
                    if (offWord && typed == 0) {
                        stored_ = 0;
                        edit_->setText(QStringLiteral("OFF"));
                        return;
                    }
                    // A refusal leaves stored_ alone and shows it again: with 2-11 and 5 stored,
                    // typing 12 brings a box and the field reads 5.
                    if (refuses && (typed < lowest || typed > highest)) {
                        boxes_.ShowMessageBox(&form_, QStringLiteral("refused"), QString(), 0);
                        edit_->setText(QString::number(stored_));
                        return;
                    }
                    stored_ = std::clamp(typed, lowest, highest);
                    edit_->setText(QString::number(stored_));
                },
                [this] { return edit_->text(); }};
    }

    // Parent of the layout and the field, which it deletes, so edit_ is a plain pointer.
    QWidget form_;
    CInputChar* edit_ = nullptr;
    BuildStepPresenter boxes_;
    // 5 lies inside each range tested, so storing it again leaves it unchanged.
    int stored_ = 5;
};

TEST_F(RangeProbeTest, ReadsTheEndsANumberIsBroughtTo) {
    edit_->setText(QStringLiteral("5"));
    QStringList problems;
    const QJsonObject range = RangeProbe(boxes_).Find(Field(1, 207, false), "Status", problems);
    EXPECT_EQ(range[QStringLiteral("lowest")].toInt(), 1);
    EXPECT_EQ(range[QStringLiteral("highest")].toInt(), 207);
    EXPECT_FALSE(range[QStringLiteral("refused")].toBool());
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(edit_->text(), QStringLiteral("5"));
    EXPECT_EQ(stored_, 5);
}

TEST_F(RangeProbeTest, NamesTheWordA0OrAnEmptyFieldGives) {
    // A key missing from the JSON reads as an empty string, so an empty zero or empty here means
    // that no word was reported.
    struct Case {
        bool offWord;
        QString zero;
        QString empty;
    };
    for (const Case& test : {Case{false, {}, {}}, Case{true, "OFF", "OFF"}}) {
        // Both passes share one fixture, so the field and its store are set back before each.
        edit_->setText(QStringLiteral("5"));
        stored_ = 5;
        QStringList problems;
        const QJsonObject range =
            RangeProbe(boxes_).Find(Field(1, 31, false, test.offWord), "Control Tone", problems);
        EXPECT_EQ(range[QStringLiteral("lowest")].toInt(), 1) << test.offWord;
        EXPECT_EQ(range[QStringLiteral("highest")].toInt(), 31) << test.offWord;
        EXPECT_EQ(range[QStringLiteral("zero")].toString(), test.zero) << test.offWord;
        EXPECT_EQ(range[QStringLiteral("empty")].toString(), test.empty) << test.offWord;
        EXPECT_TRUE(problems.isEmpty());
        EXPECT_EQ(stored_, 5);
    }
}

TEST_F(RangeProbeTest, SearchesTheEndsOfAFieldThatRefusesWithAMessage) {
    edit_->setText(QStringLiteral("5"));
    QStringList problems;
    // A refused number brings back 5 instead of the nearer end, so the ends cannot be read off the
    // field after typing a number far outside.
    const QJsonObject range = RangeProbe(boxes_).Find(Field(2, 11, true), "Group ID", problems);
    EXPECT_EQ(range[QStringLiteral("lowest")].toInt(), 2);
    EXPECT_EQ(range[QStringLiteral("highest")].toInt(), 11);
    EXPECT_TRUE(range[QStringLiteral("refused")].toBool());
    // The boxes the probing brought were read, not left for the build step to fail on.
    EXPECT_TRUE(boxes_.Shown().isEmpty());
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(stored_, 5);
}

}  // namespace
