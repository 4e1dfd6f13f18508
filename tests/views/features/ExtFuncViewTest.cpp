/*
 * Exercises the extended function screen from both ends: SetPorts and direct writes put codes and
 * masks into the function block, while Choose, Click and Type act on the cells, lists and edits.
 * Each result is checked against the block's bytes, the shown texts or the message boxes. Grid row
 * r stands for port r - 1, since row 0 holds the headings. A byte written directly shows on the
 * screen only after LoadAllPages, and a list left open has to be closed by giving the focus back
 * to the grid before the next cell is clicked.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <vector>

#include "link/WriteRadioDlg.h"
#include "views/features/InputLogicDiagram.h"
#include "views/features/ExtFuncViewFixture.h"

namespace {

namespace xb = ext_function_block;

constexpr int kPortPage = CExtFuncViewRules::kPortPage;
constexpr int kPorts = CExtFuncView::kPortGrid;
constexpr int kPortList = CExtFuncView::kPortList;
// The value of the direction list's input entry, which Choose looks up with findData; it is not a
// position in the list.
constexpr int kInput = 1;
constexpr int kStatusHold = 13;
constexpr int kStatusMemory = 14;

TEST_F(ExtFuncViewTest, TabsOfAMobileRadio) {
    EXPECT_EQ(view_->TabPages(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(view_->windowTitle().toStdString(), Text(CExtFuncView::kCaptionText));
    auto* tabs = view_->GetItem<QTabBar>(CExtFuncView::kTabControl);
    EXPECT_EQ(tabs->tabText(2).toStdString(), Text(10120006));
    ShowPage(kPortPage);
    EXPECT_EQ(Cell(kPorts, 0, 2), Text(10121025));
    EXPECT_EQ(Cell(kPorts, 11, 0), Text(10121558));
    EXPECT_EQ(Cell(kPorts, 1, 1), Text(10121540)) << "a new data set: every port an input";
}

// What the user sees on each page: language texts, never a raw text number, nothing cut off.
TEST_F(ExtFuncViewTest, EveryPageShowsItsTexts) {
    SetPorts("34;0", 0x1FB);  // port 2 an output carrying ';'
    // Text numbers have eight digits, such as 10121025, so a lone group of eight digits on the
    // screen means a number was shown in place of its text.
    static const QRegularExpression rawNumber(QStringLiteral("\\b\\d{8}\\b"));
    for (const int page : view_->TabPages()) {
        ShowPage(page);
        SaveScreenshot(QStringLiteral("ExtFuncView-page%1").arg(page));
        for (QWidget* child : view_->findChildren<QWidget*>()) {
            // Controls of the pages not shown at the moment are skipped; they get their turn when
            // the loop shows their page.
            if (!child->isVisibleTo(view_)) {
                continue;
            }
            QString text;
            if (auto* label = qobject_cast<QLabel*>(child)) {
                text = label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
                text = button->text();
            } else if (auto* box = qobject_cast<QGroupBox*>(child)) {
                text = box->title();
            } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
                text = edit->text();
            } else if (auto* grid = qobject_cast<CMyFlexGrid*>(child)) {
                for (int row = 0; row < grid->GetRowCount(); ++row) {
                    for (int col = 0; col < grid->GetColCount(); ++col) {
                        // The space keeps the digits of neighbouring cells apart. Joined, they
                        // could form a false eight-digit number or hide a real one in a longer
                        // group.
                        text += QString::fromStdString(grid->GetCellText(row, col)) + ' ';
                    }
                }
            }
            EXPECT_FALSE(rawNumber.match(text).hasMatch())
                << "page " << page << ": " << text.toStdString();
        }
    }
}

TEST_F(ExtFuncViewTest, ANewInputTakesTheLevelTheInputsShare) {
    struct Case {
        const char* name;
        std::uint16_t levels;  // port 0 is the output made an input
        std::uint16_t levelsAfter;
    };
    // Direction mask 0x7FE leaves port 0 as the output, so bits 1 to 10 are the inputs' levels. In
    // the second case only port 0's own bit is set; it does not count, and the result is 0. In the
    // third, ports 1 to 3 are set (0x00E), which is enough to set the level of all eleven.
    const std::vector<Case> cases{
        {"every input set: the new one too", 0x7FE, 0x7FF},
        {"none set: all clear", 0x001, 0x000},
        {"some set: all set", 0x00E, 0x7FF},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Choose turns port 0 into an input, so each case has to make it an output again.
        SetPorts("", 0x7FE);
        byteorder::WriteLe16(Block(), xb::kLevelMask, test.levels);
        view_->LoadAllPages();
        EXPECT_FALSE(CellDisabled(kPorts, 1, 1));
        Choose(kPortPage, kPorts, kPortList, 1, 1, kInput);
        EXPECT_TRUE(MaskBit(xb::kDirectionMask, 0));
        EXPECT_EQ(Word(xb::kLevelMask), test.levelsAfter);
        EXPECT_EQ(Code(0), 0xFF);
    }
    EXPECT_TRUE(CellDisabled(kPorts, 5, 1)) << "port 4's direction is fixed";
    Click(kPortPage, kPorts, 5, 1);
    EXPECT_FALSE(List(kPortList).isVisible());
}

TEST_F(ExtFuncViewTest, ListsOfferOnlyTheAllowedFunctions) {
    SetPorts("3", 0x7FE);  // port 0 an output carrying '3'
    Click(kPortPage, kPorts, 2, 2);
    QComboBox& list = List(kPortList);
    ASSERT_TRUE(list.isVisible());
    for (const int code : {'1', '2', '7', 'A', 'B', 'D', 'E', 'F', 'K', 'L', 'M', 'N'}) {
        EXPECT_LT(list.findData(code), 0) << char(code);
    }
    for (const int code : {0xFF, int('0'), int('3'), int('4'), int(';'), int('?')}) {
        EXPECT_GE(list.findData(code), 0) << char(code);
    }
    Grid(kPorts).setFocus();
    app_test::Pump();

    // Input port 1 may take '3' although output port 0 carries it already. From here on an input
    // holds '3', which removes it from the other inputs' lists.
    Choose(kPortPage, kPorts, kPortList, 2, 2, '3');
    EXPECT_EQ(Code(1), '3');
    EXPECT_EQ(Cell(kPorts, 2, 2), Text(10121501));
    Click(kPortPage, kPorts, 3, 2);
    EXPECT_LT(List(kPortList).findData('3'), 0) << "another input carries '3'";
    Grid(kPorts).setFocus();
    app_test::Pump();
    Click(kPortPage, kPorts, 1, 2);
    EXPECT_LT(List(kPortList).findData('6'), 0) << "outputs never take '6'";
    EXPECT_GE(List(kPortList).findData('3'), 0) << "an output's '3' is another function";
    Grid(kPorts).setFocus();
    app_test::Pump();
    EXPECT_EQ(Cell(kPorts, 2, 3), Text(10117005));
    EXPECT_TRUE(CellDisabled(kPorts, 2, 3)) << "the common input level: read-only";
    EXPECT_FALSE(CellDisabled(kPorts, 2, 4)) << "'3' makes the switch editable";
}

TEST_F(ExtFuncViewTest, RemovingOneClearsAnotherInputsSeven) {
    // Neither '1' nor '7' is offered on this model; a data file may hold them.
    SetPorts("1 7", 0x7FF);
    EXPECT_EQ(Cell(kPorts, 1, 2), "") << "a code the list does not offer shows nothing";
    EXPECT_EQ(Cell(kPorts, 3, 2), "");
    // 0xFF is the list's entry for no function. Picking it replaces the '1' that the cell could
    // not show, and the rule for '7' then reaches port 2 as well.
    Choose(kPortPage, kPorts, kPortList, 1, 2, 0xFF);
    EXPECT_EQ(Code(0), 0xFF);
    EXPECT_EQ(Code(2), 0xFF) << "port 2's '7' went with port 0's '1'";
}

TEST_F(ExtFuncViewTest, StatusHoldTimerAndStatusMemory) {
    SetPorts(";", 0x7FE);  // port 0 an output carrying ';'
    auto* memory = view_->GetItem<QCheckBox>(CExtFuncView::InputOf(kPortPage, kStatusMemory));
    // Three ways to switch the timer off: zero, the text shown for off, and an empty edit. Typing
    // 12 first gives each of them a running timer to switch off, so a text that is ignored would
    // leave 12 in the word.
    for (const std::string& typed : {std::string("0"), Text(10029020), std::string()}) {
        Type(kPortPage, kStatusHold, "12");
        Type(kPortPage, kStatusHold, typed);
        EXPECT_EQ(Word(xb::kStatusHoldTimer), 0xFFFF) << typed;
        EXPECT_EQ(Shown(kPortPage, kStatusHold), Text(10029020));
    }
    struct Step {
        int delta;
        int value;
    };
    Type(kPortPage, kStatusHold, "300");
    // Off (0xFFFF) sits between the two ends of the range: up from 300 gives off, then 1; down
    // from 1 gives off, then 300.
    for (const Step step : {Step{1, 0xFFFF}, Step{1, 1}, Step{-1, 0xFFFF}, Step{-1, 300}}) {
        view_->SpinItem(kPortPage, kStatusHold, step.delta);
        EXPECT_EQ(Word(xb::kStatusHoldTimer), step.value) << step.delta;
    }

    Type(kPortPage, kStatusHold, "0");
    ASSERT_TRUE(memory->isEnabled());
    memory->click();
    app_test::Pump();
    // The bit is inverted: 0 means the box is checked. Starting the timer afterwards sets the bit
    // again, clears the box and disables it.
    EXPECT_EQ(Word(xb::kFlags) & xb::kStatusMemoryBit, 0) << "checked with the timer off";
    Type(kPortPage, kStatusHold, "12");
    EXPECT_NE(Word(xb::kFlags) & xb::kStatusMemoryBit, 0);
    EXPECT_FALSE(memory->isChecked());
    EXPECT_FALSE(memory->isEnabled());
}

TEST_F(ExtFuncViewTest, LevelsAreClampedAndSigned) {
    constexpr int kLevelPage = CExtFuncViewRules::kLevelPage;
    Type(kLevelPage, 0, "-15");
    // The level is a signed byte, so it must be read as int8_t: -10 is stored as 0xF6 and would
    // otherwise compare as 246.
    EXPECT_EQ(static_cast<std::int8_t>(Block()[xb::kDiLevel]), -10);
    EXPECT_EQ(Shown(kLevelPage, 0), "-10");
    Block()[xb::kDeoLevel] = 7;
    view_->LoadAllPages();
    EXPECT_EQ(Shown(kLevelPage, 1), "+7");
    Block()[xb::kDeoLevel] = 0;
    view_->LoadAllPages();
    EXPECT_EQ(Shown(kLevelPage, 1), "0");
}

TEST_F(ExtFuncViewTest, ABrokenChannelSelectRunIsRefused) {
    // '3' on port 0 is followed by '5' on port 1 without the '4' between them, which breaks the
    // run. "34" and a single '3' are runs without a gap.
    SetPorts("35", 0x7FF);
    ShowPage(CExtFuncViewRules::kChannelListPage);
    EXPECT_TRUE(MessageShown(CExtFuncView::kBrokenRunText));
    // Showing the page has already raised a message, so the close check is measured by one box
    // more than before.
    const std::size_t before = test_objects::Modal().Shown().size();
    EXPECT_TRUE(view_->CheckBeforeClose()) << "the screen stays open";
    EXPECT_EQ(test_objects::Modal().Shown().size(), before + 1);

    // The write sequence lists the run and the channel list.
    AttachScratchList();
    scratchList_[0] = 1;  // a zone without a channel
    SetPorts("3", 0x7FF);
    // The run is whole now but the list's first entry has a zone and no channel, so the message
    // names the channel list and not the run.
    EXPECT_EQ(CWriteRadioDlg::CheckBeforeWrite(nullptr, CWriteRadioDlg::kCheckBeforeWrite), 1);
    EXPECT_FALSE(LastMessageLists(10121003));
    EXPECT_TRUE(LastMessageLists(10120002));
    SetPorts("35", 0x7FF);
    CWriteRadioDlg::CheckBeforeWrite(nullptr, CWriteRadioDlg::kCheckBeforeWrite);
    EXPECT_TRUE(LastMessageLists(10121003));
}

TEST_F(ExtFuncViewTest, FlagColumnFourTakesColumnFiveOver) {
    constexpr int kFlags = CExtFuncView::kFlagGrid;
    constexpr int kFlagPage = CExtFuncViewRules::kFlagPage;
    SetPorts("0", 0x7FF);  // input '0': flag row 3 in use
    Block()[xb::kFlagRowBase + 3] = 0x00;
    view_->LoadAllPages();
    EXPECT_FALSE(CellDisabled(kFlags, 3, 5));
    EXPECT_TRUE(CellDisabled(kFlags, 4, 1)) << "no input carries '1'";
    Choose(kFlagPage, kFlags, CExtFuncView::kFlagList, 3, 4, 1);
    // Column n of a flag row is bit n - 1: column 4 gives 0x08, and column 1 chosen later adds
    // 0x01, which makes 0x09.
    EXPECT_EQ(Block()[xb::kFlagRowBase + 3], 0x08);
    EXPECT_EQ(Cell(kFlags, 3, 4), Text(10029012));
    EXPECT_TRUE(CellDisabled(kFlags, 3, 5));
    Click(kFlagPage, kFlags, 3, 5);
    EXPECT_EQ(Grid(kFlags).GetCurCol(), 4) << "the click edits column 4";
    EXPECT_TRUE(List(CExtFuncView::kFlagList).isVisible());
    Grid(kFlags).setFocus();
    app_test::Pump();

    Choose(kFlagPage, kFlags, CExtFuncView::kFlagList, 3, 1, 1);
    EXPECT_EQ(Block()[xb::kFlagRowBase + 3], 0x09);
    EXPECT_TRUE(view_->Diagram()->CurrentRow().active);
    EXPECT_TRUE(view_->Diagram()->CurrentRow().switchesOn[0]);
    // The diagram follows the clicked row. Row 4 belongs to '1', which no input carries, so its
    // drawing is inactive.
    Click(kFlagPage, kFlags, 4, 1);
    EXPECT_FALSE(view_->Diagram()->CurrentRow().active) << "row 4 is drawn embossed";
}

TEST_F(ExtFuncViewTest, SettingsSurviveADataFile) {
    SetPorts("3 4", 0x7FD);  // port 1 an output
    Choose(kPortPage, kPorts, kPortList, 2, 2, '0');
    Type(CExtFuncViewRules::kLevelPage, 0, "5");
    Type(kPortPage, 3, "120");
    const std::vector<std::uint8_t> before(Block().begin(), Block().end());
    std::vector<std::string> cells;
    for (int row = 1; row <= 11; ++row) {
        for (int col = 1; col <= 4; ++col) {
            cells.push_back(Cell(kPorts, row, col));
        }
    }
    const QString path = test_objects::TemporaryFolder() + "/ports.dat";
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(nullptr, path));
    frame_->CloseAllChildFrames();
    app_test::Pump();
    // New data wipes the settings between saving and opening. Without this step the old bytes
    // would still be in memory, and the comparison would pass even if the file held nothing.
    CDataFile::Instance().InitNewData();
    ASSERT_EQ(CDataFile::Instance().OpenPath(nullptr, path), CDataFile::kResultOk);
    frame_->RefreshAfterLoad();
    app_test::Pump();
    frame_->OpenView("CExtFuncView");
    app_test::Pump();
    // The earlier view went with its closed frame, so view_ has to point to the new one before
    // Cell and Shown are used again.
    view_ = frame_->FindView<CExtFuncView>();
    ASSERT_NE(view_, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(Block().begin(), Block().end()), before);
    std::vector<std::string> after;
    for (int row = 1; row <= 11; ++row) {
        for (int col = 1; col <= 4; ++col) {
            after.push_back(Cell(kPorts, row, col));
        }
    }
    EXPECT_EQ(after, cells);
    EXPECT_EQ(Shown(CExtFuncViewRules::kLevelPage, 0), "+5");
}

}  // namespace
