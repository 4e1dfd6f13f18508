/*
 * Drives the signalling screen as a user would, with keys, clicks, tab changes and commands, and
 * checks both what the widgets show and which bytes of the edit image change. Grid rows count from
 * 1 and records from 0, so row 3 of a list is record 2 of its section. A test that changes bytes
 * directly calls Refresh before it looks at the widgets. Edits in a field are committed by Return,
 * by loss of focus or by a change of tab. The in-frame tests open the screen inside the main frame
 * and send Ctrl+C and Ctrl+V to the grids as key presses.
 */
#include <QSignalSpy>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ViewNotifier.h"
#include "model/FullWidthText.h"
#include "platform/ByteOrder.h"
#include "support/GridMouse.h"
#include "ui/CommandIds.h"
#include "ui/MySpin.h"
#include "views/signalling/DFCViewFixture.h"

// The signalling screen driven through its widgets on a new data set: 100 unit IDs (none set),
// 250 group IDs (1-10 and ID 0 set), 50 statuses (1-20 set).

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kOwnIdEdit = 1361;
constexpr int kOwnNameEdit = 1401;
constexpr int kRxAgcCombo = 1404;
constexpr int kEmergencyStatusBox = 2097;
// These offsets index different areas: the two name offsets for the feature block happen to share
// 0x20 with the own name, but kFeatureNameFlags and kFeatureName go with Feature(), kRxAgcByte
// with the common area, and the others with Signalling().
constexpr std::size_t kOwnIdWord = 0x02;
constexpr std::size_t kOwnName = 0x20;
constexpr std::size_t kFeatureNameFlags = 0x6E;
constexpr std::size_t kFeatureName = 0x20;
constexpr std::size_t kFlags3E = 0x3E;
constexpr std::size_t kRxAgcByte = 0x445;
// Eight little-endian words, one a slot, 16 bytes in all. A slot holds a group record number
// counted from 1, or 0xFFFF when unset.
constexpr std::size_t kPersistentGids = 0x6A;
constexpr std::size_t kGidScanByte = 0x9E;
constexpr std::uint8_t kGidScanBit = 1u << 3;
// One byte a key: a status record number counted from 1, or 0xFF when unset.
constexpr std::size_t kConditionKeys = 0x9A;
constexpr int kGroupIdZeroText = 10071502;
constexpr int kDuplicateStatusText = 10026131;
constexpr int kNoGroupIdText = 10026059;

Bytes Copy(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

std::span<std::uint8_t> Feature() {
    return CMemory::Instance().Sections().FeatureBlock;
}

std::vector<ShownMessageBox> Shown() {
    return test_objects::Modal().Shown();
}

using DFCViewScreenTest = DFCViewFixture;

// ---- The settings tab.

TEST_F(DFCViewScreenTest, OwnUnitIdIsFocusedClampedAndEnterMovesOn) {
    EXPECT_EQ(View().windowTitle(), CLanguage::Instance().GetUiText(CDFCView::kCaptionText));
    EXPECT_EQ(View().CurrentTab(), 0);
    QWidget* ownId = Control(kOwnIdEdit);
    ASSERT_EQ(Focused(), ownId);
    EXPECT_FALSE(Control(CDFCView::kListPartitionButton)->isVisible());
    Item<QLineEdit>(kOwnIdEdit)->selectAll();
    // 70000 does not fit in 16 bits, so the clamp has to come before the value is narrowed: cut to
    // a word it would be 4464, not the highest ID 65519.
    Type(ownId, "70000");
    Key(ownId, Qt::Key_Return);
    EXPECT_NE(Focused(), ownId);
    EXPECT_EQ(byteorder::ReadLe16(Signalling(), kOwnIdWord), 65519);
    EXPECT_EQ(View().GetItemText(kOwnIdEdit), "65519");
    // The spin steps the stored value, wrapping at the top.
    Item<CMySpin>(1377)->Step(CMySpin::kUp);
    // Above 65519 comes 1 and not 0, because a unit ID starts at 1. The group spin differs: it
    // passes through 0.
    EXPECT_EQ(byteorder::ReadLe16(Signalling(), kOwnIdWord), 1);
}

TEST_F(DFCViewScreenTest, OwnNameGoesToTheFeatureBlockUnlessItKeepsItsOwn) {
    for (const bool keepsOwn : {false, true}) {
        // Fourteen bytes of filler, two more than the name is long, so that a copy of more than
        // twelve bytes would show at kFeatureName + 12.
        std::ranges::fill(Feature().subspan(kFeatureName, 14), std::uint8_t{0x41});
        std::uint16_t flags = byteorder::ReadLe16(Feature(), kFeatureNameFlags);
        // Bit 0x2000 set means the feature block keeps its own name; clear, it follows the own
        // name typed here.
        flags = keepsOwn ? (flags | 0x2000) : (flags & ~0x2000);
        byteorder::WriteLe16(Feature(), kFeatureNameFlags, flags);
        // Taken after the flag word is written, so that the comparison sees only what the screen
        // changes.
        const Bytes featureBefore = Copy(Feature());
        QSignalSpy reloads(&CViewNotifier::Instance(), &CViewNotifier::FeatureViewReloadAll);

        QWidget* name = Control(kOwnNameEdit);
        name->setFocus();
        Item<QLineEdit>(kOwnNameEdit)->setText(keepsOwn ? "RADIO 2" : "RADIO 1");
        // Moving the focus away is what commits the name; setText alone only changes the field.
        Control(kOwnIdEdit)->setFocus();
        QCoreApplication::processEvents();

        // Seven bytes hold the name because setText puts in plain single-byte characters. Typed
        // keys would arrive in full width and take two bytes each.
        const std::string stored(reinterpret_cast<const char*>(&Signalling()[kOwnName]), 7);
        EXPECT_EQ(stored, keepsOwn ? "RADIO 2" : "RADIO 1");
        if (keepsOwn) {
            EXPECT_EQ(Copy(Feature()), featureBefore);
            EXPECT_EQ(reloads.count(), 0);
        } else {
            EXPECT_TRUE(std::ranges::equal(Feature().subspan(kFeatureName, 12),
                                           Signalling().subspan(kOwnName, 12)));
            EXPECT_EQ(Feature()[kFeatureName + 12], 0x41) << "only twelve bytes are copied";
            EXPECT_EQ(reloads.count(), 1);
        }
    }
}

// Typed on a plain keyboard, names and status texts arrive in full width and each field takes
// as many characters as its bytes hold, to the last byte; the rest of the field stays zero.
TEST_F(DFCViewScreenTest, NamesAndStatusTextsFillTheirWholeFields) {
    // The conversion gives two bytes a character, which is why the fields below hold half as many
    // characters as bytes.
    const auto fullWidth = [](const char* ascii) { return CFullWidthText::Convert(ascii); };
    QWidget* ownName = Control(kOwnNameEdit);
    ownName->setFocus();
    Item<QLineEdit>(kOwnNameEdit)->selectAll();
    // One character more than the 12-byte field holds: the G is dropped.
    Type(ownName, "ABCDEFG");
    Control(kOwnIdEdit)->setFocus();
    QCoreApplication::processEvents();
    ShowTab(CDFCView::kGroupPage);
    TypeIntoCell(CDFCView::kGroupGrid, 1, CDFCViewRules::kNameColumn, "GROUPNAME");
    ShowTab(CDFCView::kStatusPage);
    TypeIntoCell(CDFCView::kStatusGrid, 1, CDFCViewRules::kNameColumn, "STATUSTEXT");

    struct Case {
        const char* field;
        std::span<const std::uint8_t> bytes;
        std::string expected;
    };
    // Own name: 12 bytes, six characters. Group name: six characters fill 12 of the 14 bytes
    // compared, and the last two stay zero. Status text: 16 bytes, eight characters, so STATUSTEXT
    // ends at STATUSTE.
    const Case cases[] = {
        {"own name", Signalling().subspan(kOwnName, 12), fullWidth("ABCDEF")},
        {"group name", Group(0).first(14), fullWidth("GROUPN") + std::string(2, '\0')},
        {"status text", Status(0).first(16), fullWidth("STATUSTE")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.bytes.begin(), c.bytes.end()), c.expected) << c.field;
    }
}

TEST_F(DFCViewScreenTest, PageZeroControlsStoreTheItemsTheyStandFor) {
    auto* agc = Item<QComboBox>(kRxAgcCombo);
    ASSERT_GE(agc->count(), 2);
    agc->setFocus();
    // Takes the next item, or the first one when the last is current. With at least two items this
    // is a different item, so the store cannot pass by leaving the old value.
    const int next = agc->currentIndex() + 1 < agc->count() ? agc->currentIndex() + 1 : 0;
    agc->setCurrentIndex(next);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself.
    emit agc->activated(next);
    QCoreApplication::processEvents();
    // The byte stored is the data attached to the item, which need not equal its position in the
    // list.
    EXPECT_EQ(CMemory::Instance().Edit().common[kRxAgcByte], agc->itemData(next).toInt());
    std::string text;
    CDFCViewRules::GetItemText(text, 5, 12);
    EXPECT_EQ(Cp932::ToUnicode(text), agc->currentText());

    auto* emergency = Item<QCheckBox>(kEmergencyStatusBox);
    ASSERT_FALSE(emergency->isChecked());
    // The bit works in reverse: set while the box is unchecked, cleared when the box is checked.
    ASSERT_NE(Signalling()[kFlags3E] & 0x10, 0);
    emergency->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Signalling()[kFlags3E] & 0x10, 0);
    EXPECT_EQ(CDFCViewRules::IsEmergencyStatusOn(), 1);
}

// ---- The unit and group lists.

TEST_F(DFCViewScreenTest, DigitOnAnUnusedRowOpensTheIdEditorAndGivesTheDefaultName) {
    ShowTab(CDFCView::kUnitPage);
    GoTo(CDFCView::kUnitGrid, 3, CDFCViewRules::kNameColumn);
    // The digit is pressed on the name column, yet the editor opens on the ID column with the
    // digit already in it, so the key press that opens the editor is not lost.
    Key(&Grid(CDFCView::kUnitGrid), Qt::Key_5);
    ASSERT_EQ(Focused(), Control(CDFCView::kUnitEdit));
    EXPECT_EQ(Grid(CDFCView::kUnitGrid).GetCurCol(), CDFCViewRules::kIdColumn);
    EXPECT_EQ(View().GetItemText(CDFCView::kUnitEdit), "5");
    Key(Focused(), Qt::Key_Return);
    // A record keeps its ID as a little-endian word at byte 18. Row 3 is record 2, and the default
    // name counts from 1, hence ID0003.
    EXPECT_EQ(byteorder::ReadLe16(Unit(2), 18), 5);
    const std::string name = CFullWidthText::Convert("ID0003");
    EXPECT_TRUE(std::ranges::equal(
        Unit(2).first(name.size()),
        std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size())));
    EXPECT_EQ(Cell(CDFCView::kUnitGrid, 3, CDFCViewRules::kIdColumn), "5");
    // Records in use, then the size of the list: a new data set has no unit IDs, so this is the
    // first.
    EXPECT_EQ(View().GetItemText(CDFCView::kUnitTotal), "1/ 100");
}

// Home and End take the list to its first and last row and show it.
TEST_F(DFCViewScreenTest, HomeAndEndShowTheRowTheyReach) {
    struct Case {
        int page;
        int gridId;
        int from;
        int key;
        int to;
    };
    // Row 0 holds no record, so the last row number equals the number of records: 100, 250 and 50.
    for (const Case& test :
         {Case{CDFCView::kUnitPage, CDFCView::kUnitGrid, 1, Qt::Key_End, 100},
          Case{CDFCView::kUnitPage, CDFCView::kUnitGrid, 99, Qt::Key_Home, 1},
          Case{CDFCView::kGroupPage, CDFCView::kGroupGrid, 2, Qt::Key_End, 250},
          Case{CDFCView::kStatusPage, CDFCView::kStatusGrid, 1, Qt::Key_End, 50}}) {
        SCOPED_TRACE(test.to);
        ShowTab(test.page);
        GoTo(test.gridId, test.from, CDFCViewRules::kNameColumn);
        // Brings the starting row into view first, so that Home or End itself has to scroll to the
        // row it reaches.
        Grid(test.gridId).ScrollToCurCell();
        Key(&Grid(test.gridId), test.key);
        EXPECT_EQ(Grid(test.gridId).GetCurRow(), test.to);
        EXPECT_TRUE(Grid(test.gridId).IsRowVisible(test.to));
    }
}

TEST_F(DFCViewScreenTest, GroupIdZeroShowsItsTextAndTheSpinPassesThroughIt) {
    ShowTab(CDFCView::kGroupPage);
    TypeIntoCell(CDFCView::kGroupGrid, 13, CDFCViewRules::kIdColumn, "0");
    // ID 0 is a real group ID, distinct from the 0xFFFF of an empty record. It therefore counts as
    // an entry, and the total goes from 11 to 12.
    EXPECT_EQ(byteorder::ReadLe16(Group(12), 18), 0);
    EXPECT_EQ(Cell(CDFCView::kGroupGrid, 13, CDFCViewRules::kIdColumn), Text(kGroupIdZeroText));
    EXPECT_EQ(View().GetItemText(CDFCView::kGroupTotal), "12/ 250");

    // Puts row 1 at the top of the range, so that two steps up cross the wrap: 65519, then 0, then
    // 1.
    TypeIntoCell(CDFCView::kGroupGrid, 1, CDFCViewRules::kIdColumn, "65519");
    ASSERT_EQ(byteorder::ReadLe16(Group(0), 18), 65519);
    GoTo(CDFCView::kGroupGrid, 1, CDFCViewRules::kIdColumn);
    // Return on the cell opens the editor, and the spin then works on that cell's record.
    Key(&Grid(CDFCView::kGroupGrid), Qt::Key_Return);
    ASSERT_EQ(Focused(), Control(CDFCView::kGroupEdit));
    auto* spin = Item<CMySpin>(CDFCView::kGroupSpin);
    spin->Step(CMySpin::kUp);
    EXPECT_EQ(byteorder::ReadLe16(Group(0), 18), 0);
    // While the value is 0 the editor shows the text for ID 0, not the digit; the next step brings
    // back a plain number.
    EXPECT_EQ(View().GetItemText(CDFCView::kGroupEdit), Text(kGroupIdZeroText));
    spin->Step(CMySpin::kUp);
    EXPECT_EQ(byteorder::ReadLe16(Group(0), 18), 1);
    EXPECT_EQ(View().GetItemText(CDFCView::kGroupEdit), "1");
}

TEST_F(DFCViewScreenTest, DeleteClearsOnlySelectedWholeRows) {
    ShowTab(CDFCView::kGroupPage);
    const Bytes before = Copy(CMemory::Instance().Sections().GroupIdList);
    GoTo(CDFCView::kGroupGrid, 3, CDFCViewRules::kIdColumn);
    // One current cell is not a whole row, so the delete command must leave the list as it was.
    View().OnCmdMsg(cmd::kGridDelete);
    EXPECT_EQ(Copy(CMemory::Instance().Sections().GroupIdList), before) << "single cell";

    SelectRows(CDFCView::kGroupGrid, 2, 4);
    Key(&Grid(CDFCView::kGroupGrid), Qt::Key_Delete);
    Bytes expected = before;
    // Rows 2 to 4 are records 1 to 3, bytes 32 to 127. Each record is filled with 0xFF, and the
    // rows below are not moved up: row 5 still shows ID 5.
    std::fill(expected.begin() + 32, expected.begin() + 4 * 32, std::uint8_t{0xFF});
    EXPECT_EQ(Copy(CMemory::Instance().Sections().GroupIdList), expected);
    EXPECT_EQ(Cell(CDFCView::kGroupGrid, 3, CDFCViewRules::kIdColumn), "");
    EXPECT_EQ(Cell(CDFCView::kGroupGrid, 5, CDFCViewRules::kIdColumn), "5");
    // Eleven groups were set and three of them are gone.
    EXPECT_EQ(View().GetItemText(CDFCView::kGroupTotal), "8/ 250");
}

TEST_F(DFCViewScreenTest, CopyTakesTheCurrentRowAndPasteStopsAtTheListEnd) {
    ShowTab(CDFCView::kGroupPage);
    // The current cell in row 7 copies that row alone.
    GoTo(CDFCView::kGroupGrid, 7, CDFCViewRules::kNameColumn);
    View().OnCmdMsg(cmd::kCopy);
    GoTo(CDFCView::kGroupGrid, 20, CDFCViewRules::kIdColumn);
    View().OnCmdMsg(cmd::kPaste);
    EXPECT_EQ(Copy(Group(19)), Copy(Group(6)));
    // The record after the pasted one is still empty, so exactly one row was written.
    EXPECT_EQ(Copy(Group(20)), Bytes(32, 0xFF));
    EXPECT_EQ(Cell(CDFCView::kGroupGrid, 20, CDFCViewRules::kIdColumn), "7");

    // Five rows pasted at the third-last row write three.
    SelectRows(CDFCView::kGroupGrid, 1, 5);
    View().OnCmdMsg(cmd::kCopy);
    // Taken after the first paste, so row 20 with its copy of row 7 is part of the expected list.
    const Bytes before = Copy(CMemory::Instance().Sections().GroupIdList);
    GoTo(CDFCView::kGroupGrid, 248, CDFCViewRules::kIdColumn);
    View().OnCmdMsg(cmd::kPaste);
    Bytes expected = before;
    // Rows 248 to 250 are records 247 to 249. They receive the first three of the five copied
    // rows, and the other two have no place to go.
    std::copy(before.begin(), before.begin() + 3 * 32, expected.begin() + 247 * 32);
    EXPECT_EQ(Copy(CMemory::Instance().Sections().GroupIdList), expected);
}

// The screen in the main frame, whose Ctrl+C and Ctrl+V reach its lists, with unit IDs in the
// first rows of the unit list too.
class DFCViewInFrameTest : public DFCViewFixture {
protected:
    static constexpr int kUnitsSet = 8;

    // The IDs go in through the rules and not through the grid, so the grid has to be refreshed to
    // show them. Records 0 to 7 get the IDs 100 to 107, and each new record gets its default name
    // as well.
    void OpenScreen() override {
        OpenInFrame();
        for (int index = 0; index < kUnitsSet; ++index) {
            // A named string is needed because the setter takes it by reference and may write the
            // stored form back into it.
            std::string id = std::to_string(100 + index);
            CDFCViewRules::SetUnitIdText(id, index, CDFCViewRules::kIdColumn);
        }
        View().Refresh();
    }

    // What the rows show, ID and name, one line a row.
    std::vector<std::string> RowTexts(int gridId, int first, int last) {
        std::vector<std::string> rows;
        for (int row = first; row <= last; ++row) {
            rows.push_back(Cell(gridId, row, CDFCViewRules::kIdColumn) + "\t" +
                           Cell(gridId, row, CDFCViewRules::kNameColumn));
        }
        return rows;
    }
};

// A drag down the row numbers selects every row passed over: Ctrl+C copies them all, and Ctrl+V
// writes them, in their order, from the row it is pressed on.
TEST_F(DFCViewInFrameTest, DraggingDownTheRowNumbersSelectsEveryRowPassedOverForCtrlC) {
    constexpr int kFirst = 2;
    constexpr int kLast = 5;
    constexpr int kPasteRow = 20;
    // The four rows 2 to 5 go to rows 20 to 23.
    constexpr int kPastedLast = kPasteRow + kLast - kFirst;
    struct List {
        const char* name;
        int page;
        int gridId;
    };
    for (const List& list : {List{"unit IDs", CDFCView::kUnitPage, CDFCView::kUnitGrid},
                             List{"group IDs", CDFCView::kGroupPage, CDFCView::kGroupGrid}}) {
        SCOPED_TRACE(list.name);
        ShowTab(list.page);
        CMyFlexGrid& grid = Grid(list.gridId);
        const std::vector<std::string> dragged = RowTexts(list.gridId, kFirst, kLast);
        // A source row without an ID would look the same as a target that was never written.
        ASSERT_EQ(std::ranges::count(dragged, "\t"), 0) << "rows without an ID";
        // Rows 20 to 24 must be empty: the four that are pasted over and one more, which shows
        // afterwards that the paste stopped in time.
        ASSERT_EQ(RowTexts(list.gridId, kPasteRow, kPastedLast + 1),
                  std::vector<std::string>(kLast - kFirst + 2, "\t"));

        grid_mouse::DragDownRowNumbers(grid, kFirst, kLast);
        Key(&grid, Qt::Key_C, Qt::ControlModifier);
        // Moving to the paste row ends the dragged selection, so the copy has to be made before
        // this.
        GoTo(list.gridId, kPasteRow, CDFCViewRules::kIdColumn);
        Key(&grid, Qt::Key_V, Qt::ControlModifier);

        EXPECT_EQ(RowTexts(list.gridId, kPasteRow, kPastedLast), dragged);
        EXPECT_EQ(RowTexts(list.gridId, kPastedLast + 1, kPastedLast + 1),
                  std::vector<std::string>{"\t"});
    }
}

// The list's last row in a selection, the last row's cell alone or rows ending on it (End, then
// Shift+Up): Ctrl+C copies every row of it, the last included, and Ctrl+V on the first row writes
// them there in their order; the row after them keeps its own.
TEST_F(DFCViewInFrameTest, CtrlCTakesASelectionThatEndsOnTheListsLastRow) {
    // Carries the record accessor and the ID setter of each list, so that one body can serve both
    // lists.
    struct List {
        const char* name;
        int page;
        int gridId;
        std::span<std::uint8_t> (*record)(int);
        int (*setId)(std::string&, int, int);
    };
    constexpr int kMarkedRows = 3;
    constexpr int kFirstMarkedId = 500;
    for (const List& list : {List{"unit IDs", CDFCView::kUnitPage, CDFCView::kUnitGrid, &Unit,
                                  &CDFCViewRules::SetUnitIdText},
                             List{"group IDs", CDFCView::kGroupPage, CDFCView::kGroupGrid, &Group,
                                  &CDFCViewRules::SetGroupIdText}}) {
        for (const int extraRows : {0, kMarkedRows - 1}) {
            SCOPED_TRACE(testing::Message() << list.name << ", rows selected: " << extraRows + 1);
            ShowTab(list.page);
            CMyFlexGrid& grid = Grid(list.gridId);
            // The row count includes row 0, so one less is the last record's row: 100 for units
            // and 250 for groups.
            const int lastRow = grid.GetRowCount() - 1;
            // The last rows hold IDs of their own, so that the rows copied show.
            for (int row = lastRow - kMarkedRows + 1; row <= lastRow; ++row) {
                // The ID follows the row: unit rows 98 to 100 get 598 to 600, group rows 248 to
                // 250 get 748 to 750.
                std::string id = std::to_string(kFirstMarkedId + row);
                list.setId(id, row - 1, CDFCViewRules::kIdColumn);
            }
            View().Refresh();
            const int copied = extraRows + 1;
            // Rows 1 to copied receive the selected rows, the last row last; the next row keeps
            // its own.
            std::vector<Bytes> expected;
            for (int row = lastRow - copied + 1; row <= lastRow; ++row) {
                expected.push_back(Copy(list.record(row - 1)));
            }
            // The record at index copied is the row just below the paste. With three rows copied
            // this is record 3, row 4. It is read before the paste, and afresh in each pass,
            // because the first pass has already changed row 1.
            expected.push_back(Copy(list.record(copied)));

            GoTo(list.gridId, 1, CDFCViewRules::kIdColumn);
            Key(&grid, Qt::Key_End);
            ASSERT_EQ(grid.GetCurRow(), lastRow);
            // Each Shift+Up extends the selection by one row while its other end stays on the last
            // row.
            for (int up = 0; up < extraRows; ++up) {
                Key(&grid, Qt::Key_Up, Qt::ShiftModifier);
            }
            Key(&grid, Qt::Key_C, Qt::ControlModifier);
            // Home without Shift goes to row 1, which is where the paste has to start.
            Key(&grid, Qt::Key_Home);
            ASSERT_EQ(grid.GetCurRow(), 1);
            Key(&grid, Qt::Key_V, Qt::ControlModifier);

            for (int row = 1; row <= copied + 1; ++row) {
                EXPECT_EQ(Copy(list.record(row - 1)), expected[static_cast<std::size_t>(row - 1)])
                    << "row " << row;
            }
            // The last row of the list must be the last one pasted: unit ID 600 or group ID 750,
            // in row 1 or in row 3.
            EXPECT_EQ(Cell(list.gridId, copied, CDFCViewRules::kIdColumn),
                      std::to_string(kFirstMarkedId + lastRow));
        }
    }
}

// ---- The status list.

TEST_F(DFCViewScreenTest, StatusNumberOfAnotherRecordIsRefused) {
    ShowTab(CDFCView::kStatusPage);
    // Number 1 belongs to the status in row 1. The refusal shows a message, and both the number
    // byte, at offset 16 of the record, and the cell keep 2.
    TypeIntoCell(CDFCView::kStatusGrid, 2, CDFCViewRules::kIdColumn, "1");
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back().text, CLanguage::Instance().GetUiText(kDuplicateStatusText));
    EXPECT_EQ(Status(1)[16], 2);
    EXPECT_EQ(Cell(CDFCView::kStatusGrid, 2, CDFCViewRules::kIdColumn), "2");
}

TEST_F(DFCViewScreenTest, StatusDeleteClearsRowsAndTheirConditionKeysButNoCopy) {
    // The first key names status record 3, which is deleted below. The second names record 1,
    // which stays, so its key must stay too.
    Signalling()[kConditionKeys] = 3;
    Signalling()[kConditionKeys + 1] = 1;
    ShowTab(CDFCView::kStatusPage);
    const Bytes before = Copy(CMemory::Instance().Sections().StatusList);
    SelectRows(CDFCView::kStatusGrid, 3, 4);
    View().OnCmdMsg(cmd::kCopy);
    GoTo(CDFCView::kStatusGrid, 30, CDFCViewRules::kIdColumn);
    View().OnCmdMsg(cmd::kPaste);
    EXPECT_EQ(Copy(CMemory::Instance().Sections().StatusList), before) << "no copy and paste";

    // Selected again because going to row 30 ended the first selection.
    SelectRows(CDFCView::kStatusGrid, 3, 4);
    Key(&Grid(CDFCView::kStatusGrid), Qt::Key_Delete);
    Bytes expected = before;
    // Rows 3 and 4 are records 2 and 3, bytes 64 to 127.
    std::fill(expected.begin() + 2 * 32, expected.begin() + 4 * 32, std::uint8_t{0xFF});
    EXPECT_EQ(Copy(CMemory::Instance().Sections().StatusList), expected);
    EXPECT_EQ(Signalling()[kConditionKeys], 0xFF);
    EXPECT_EQ(Signalling()[kConditionKeys + 1], 1);
    // Twenty statuses were set at the start, less the two deleted.
    EXPECT_EQ(View().GetItemText(CDFCView::kStatusTotal), "18/ 50");
}

// ---- GID Scan and the persistent GIDs.

TEST_F(DFCViewScreenTest, PersistentGidWithoutGroupIdIsRefused) {
    ShowTab(CDFCView::kGroupPage);
    const Bytes before = Copy(Signalling().subspan(kPersistentGids, 16));
    const std::string old = Cell(CDFCView::kPersistentGidGrid, 1, 1);
    // Group 20 has no ID in a new data set, so the slot may not name it. The slot bytes and the
    // cell must both go back to what they were.
    TypeIntoCell(CDFCView::kPersistentGidGrid, 1, 1, "20");
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back().text, CLanguage::Instance().GetUiText(kNoGroupIdText));
    EXPECT_EQ(Copy(Signalling().subspan(kPersistentGids, 16)), before);
    EXPECT_EQ(Cell(CDFCView::kPersistentGidGrid, 1, 1), old);

    TypeIntoCell(CDFCView::kPersistentGidGrid, 2, 1, "5");
    // Row 2 is slot 1, one word further on at 0x6C. Group 5 has an ID, so it is accepted.
    EXPECT_EQ(byteorder::ReadLe16(Signalling(), kPersistentGids + 2), 5);
}

// A persistent GID may name any group record with an ID, the list's last one too.
TEST_F(DFCViewScreenTest, APersistentGidNamingTheLastGroupRecordShowsItsNumber) {
    constexpr int kLastGroupRecord = 250;
    ShowTab(CDFCView::kGroupPage);
    TypeIntoCell(CDFCView::kGroupGrid, kLastGroupRecord, CDFCViewRules::kIdColumn, "500");
    ASSERT_EQ(byteorder::ReadLe16(Group(kLastGroupRecord - 1), 18), 500);
    TypeIntoCell(CDFCView::kPersistentGidGrid, 2, 1, "250");
    // The slot stores the record number 250, not the group's ID 500. Since numbers count from 1,
    // the highest valid one equals the list size, and a check for less than the size would lose
    // it.
    EXPECT_EQ(byteorder::ReadLe16(Signalling(), kPersistentGids + 2), kLastGroupRecord);
    EXPECT_EQ(Cell(CDFCView::kPersistentGidGrid, 2, 1), "250");
}

TEST_F(DFCViewScreenTest, GidScanFillsSlotZeroAndGoesOffWithTheLastGroupId) {
    // Starts with the eight slots empty, GID Scan off and group record 1 empty, so the first group
    // with an ID is record 2. The bytes are set behind the screen, hence the Refresh.
    std::ranges::fill(Signalling().subspan(kPersistentGids, 16), std::uint8_t{0xFF});
    Signalling()[kGidScanByte] &= static_cast<std::uint8_t>(~kGidScanBit);
    std::ranges::fill(Group(0), std::uint8_t{0xFF});
    View().Refresh();
    ShowTab(CDFCView::kGroupPage);
    auto* gidScan = Item<QCheckBox>(CDFCView::kGidScanBox);
    ASSERT_TRUE(gidScan->isEnabled());
    gidScan->click();
    QCoreApplication::processEvents();
    EXPECT_NE(Signalling()[kGidScanByte] & kGidScanBit, 0);
    // Turning GID Scan on with no persistent GID set puts the first usable group into slot 0.
    EXPECT_EQ(byteorder::ReadLe16(Signalling(), kPersistentGids), 2);
    EXPECT_EQ(Cell(CDFCView::kPersistentGidGrid, 1, 1), "2");

    // Without a group ID there is nothing to scan: the stored bit goes off, and the box is
    // unchecked and disabled.
    SelectRows(CDFCView::kGroupGrid, 1, 250);
    View().OnCmdMsg(cmd::kGridDelete);
    EXPECT_EQ(Signalling()[kGidScanByte] & kGidScanBit, 0);
    EXPECT_FALSE(gidScan->isChecked());
    EXPECT_FALSE(gidScan->isEnabled());
    EXPECT_EQ(View().GetItemText(CDFCView::kGroupTotal), "0/ 250");
}

// ---- Tabs.

TEST_F(DFCViewScreenTest, TabChangeCommitsTheOpenEditorAndCtrlTabWraps) {
    ShowTab(CDFCView::kUnitPage);
    GoTo(CDFCView::kUnitGrid, 1, CDFCViewRules::kIdColumn);
    Key(&Grid(CDFCView::kUnitGrid), Qt::Key_7);
    // The first 7 opened the editor and this one follows it, so the open editor holds 77, not yet
    // committed.
    Type(Focused(), "7");
    ASSERT_EQ(Focused(), Control(CDFCView::kUnitEdit));
    // No Return is pressed: leaving the page has to store the 77.
    ShowTab(CDFCView::kStatusPage);
    EXPECT_EQ(byteorder::ReadLe16(Unit(0), 18), 77);
    EXPECT_EQ(View().CurrentTab(), CDFCView::kStatusPage);

    Key(Focused(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(View().CurrentTab(), CDFCView::kSettingsPage);
    // Qt reports Shift+Tab as the key Backtab, so going backwards needs that key along with the
    // modifiers. From the first page it wraps to the last.
    Key(Focused(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(View().CurrentTab(), CDFCView::kStatusPage);
}

}  // namespace
