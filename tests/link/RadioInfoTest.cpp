/*
 * Runs the Radio Information command against a simulated radio on an in-memory line and checks the
 * dialog's rows, the message boxes and the state in which the port is left. A test first queues a
 * handler for the next modal dialog and then starts the command, so the rows are read inside the
 * callback while the dialog still exists. The return value, the boxes and the radio's request
 * count are checked once the command is back. The text helpers are tested directly, without a
 * radio.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RadioLinkFixture.h"
#include "core/Language.h"
#include "link/RadioInfo.h"
#include "support/ScriptedModalPresenter.h"

namespace {

using Fault = RadioSimulator::Fault;

// The Radio Information command against the simulated radio.
class RadioInfoTest : public RadioLinkFixture {
protected:
    // Runs the command; the dialog, when it is shown, hands its row values to the check.
    int RunCommand(const std::function<void(CRadioInfo&)>& check) {
        test_objects::Modal().HandleNextDialog([&check](QDialog& dialog) {
            check(dynamic_cast<CRadioInfo&>(dialog));
            return FormDialog::kIdOk;
        });
        return CRadioInfo::RunCommand(&owner);
    }

    static std::string Value(const CRadioInfo& info, int row) {
        std::string text;
        info.GetItemValueText(row, text);
        return text;
    }

    QWidget owner;
};

TEST_F(RadioInfoTest, ShowsWhatTheRadioReports) {
    // If no dialog opened, the checks in the callback would not run at all; this flag turns that
    // into a failure.
    bool shown = false;
    const int result = RunCommand([&shown](CRadioInfo& info) {
        shown = true;
        EXPECT_EQ(Value(info, CRadioInfo::kVersionRow), "K1.02.03");
        // 0xFF bytes of the radio's texts read as blanks; the type text loses its trailing ones.
        EXPECT_EQ(Value(info, CRadioInfo::kModelTypeRow), "HVN-R716:  J");
        // Unlike the type text, the serial number keeps its four trailing blanks, so the value is
        // twelve characters long.
        EXPECT_EQ(Value(info, CRadioInfo::kSerialNumberRow), "12345678    ");
        EXPECT_EQ(Value(info, CRadioInfo::kChecksumRow), "3AC5");
        EXPECT_EQ(Value(info, CRadioInfo::kUrcRow), "URC-TEXT1");
        EXPECT_EQ(Value(info, CRadioInfo::kAtisRow), "");
        EXPECT_EQ(Value(info, CRadioInfo::kBootChecksumRow), "0000");
        // Read from the item itself, the text still has the indent that GetItemValueText leaves
        // out: ten characters here, eight above.
        EXPECT_EQ(info.GetItemText(CRadioInfo::kItemRows[CRadioInfo::kVersionRow].inputId),
                  "  K1.02.03")
            << "values are indented by two blanks";

        // This model shows the firmware version in the transceiver group, Close and Help.
        const auto visible = [&info](int id) { return info.IsItemVisible(id); };
        EXPECT_TRUE(visible(CRadioInfo::kItemRows[0].labelId));
        EXPECT_TRUE(visible(CRadioInfo::kItemRows[CRadioInfo::kVersionRow].labelId));
        EXPECT_TRUE(visible(CRadioInfo::kItemRows[CRadioInfo::kVersionRow].inputId));
        EXPECT_TRUE(visible(FormDialog::kIdOk));
        EXPECT_TRUE(visible(CRadioInfo::kHelpButton));
        EXPECT_FALSE(visible(CRadioInfo::kPrintButton));
        // A hidden row still holds its value: the model type and the checksum were read above
        // although their labels are not shown.
        for (const int row : {CRadioInfo::kModelTypeRow, CRadioInfo::kChecksumRow,
                              CRadioInfo::kRightColumnFirstRow, CRadioInfo::kRowCount - 1}) {
            EXPECT_FALSE(visible(CRadioInfo::kItemRows[static_cast<std::size_t>(row)].labelId))
                << "row " << row;
        }
        EXPECT_EQ(info.windowTitle(), Text(CRadioInfo::kCaptionTextNumber));
        std::string label;
        info.GetItemLabelText(CRadioInfo::kVersionRow, label);
        EXPECT_EQ(label, CLanguage::Instance().GetText(10021004));
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, FormDialog::kIdOk);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(Com().IsPortOpen());
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdEnd), 1U);
}

TEST_F(RadioInfoTest, AFailedReadShowsItsMessageAndNoDialog) {
    struct Case {
        const char* name;
        std::function<void(RadioSimulator&, MemoryLine&)> arrange;
        int textNumber;
    };
    const Case cases[] = {
        {"wrong radio",
         [](RadioSimulator& simulator, MemoryLine&) {
             const std::string other = "XQZ-9999";
             std::copy(other.begin(), other.end(), simulator.ModelInfo().begin());
         },
         CRadioCom::kTextWrongRadio},
        // URK answers; only the URC exchange that follows it fails.
        {"URC fails",
         [](RadioSimulator& simulator, MemoryLine&) {
             // Both rules match the command byte 'U', so their order matters: URK uses up the
             // first one, a Slow answer with no delay, and the second then silences the URC
             // request and its repeats.
             simulator.Inject({.command = 'U', .fault = Fault::Slow, .delayMs = 0});
             simulator.Inject({.command = 'U', .fault = Fault::Silence, .times = -1});
         },
         CRadioCom::kTextCommError},
        {"port busy", [](RadioSimulator&, MemoryLine& line) { line.SetOpenFails(true); },
         CRadioCom::kTextPortError},
    };
    for (const Case& test : cases) {
        // Assigning a new simulator clears the previous case's faults and keeps the object in
        // place, which matters because the line refers to it. The open failure is kept by the
        // line, so it is reset separately.
        radio = RadioSimulator();
        Line().SetOpenFails(false);
        // The list of boxes grows from case to case, so each case counts from where the last one
        // ended.
        const std::size_t boxesBefore = Boxes().size();
        test.arrange(radio, Line());
        bool shown = false;
        EXPECT_NE(RunCommand([&shown](CRadioInfo&) { shown = true; }), FormDialog::kIdOk)
            << test.name;
        EXPECT_FALSE(shown) << test.name;
        EXPECT_EQ(test_objects::Modal().DialogsRun(), 0) << test.name;
        ASSERT_EQ(Boxes().size(), boxesBefore + 1) << test.name;
        EXPECT_EQ(Boxes().back().text, Text(test.textNumber)) << test.name;
        EXPECT_FALSE(Com().IsPortOpen()) << test.name;
    }
}

TEST_F(RadioInfoTest, RadioTextShowsUnsetBytesAsBlanks) {
    // Five bytes give five characters, as each 0xFF becomes one blank. Trimming is a separate step
    // that takes the two blanks at the end and leaves the one between A and B.
    const std::array<std::uint8_t, 5> bytes{'A', 0xFF, 'B', 0xFF, 0xFF};
    EXPECT_EQ(CRadioInfo::RadioText(bytes), "A B  ");
    EXPECT_EQ(CRadioInfo::TrimTrailingBlanks("A B  "), "A B");
    EXPECT_EQ(CRadioInfo::TrimTrailingBlanks("   "), "");
}

}  // namespace
