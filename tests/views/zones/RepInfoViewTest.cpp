/*
 * Drives the repeater list and the repeater edit screen with key strokes, spins and commands, and
 * checks the result both in the zone's stored records and in the grid. The fixture makes two
 * trunking zones, selects one in the Zone Information screen and only then opens the list, which
 * takes its zone from that screen. Grid row n shows the repeater with index n - 1, whose stored
 * number is n again. Tests that change records directly through the zone model must refill the
 * grid or reload the edit screen before they look at it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <cstdint>
#include <span>
#include <string>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "platform/FormView.h"
#include "rules/zones/RepInfoCopy.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/zones/RepEditView.h"
#include "views/zones/RepInfoView.h"
#include "views/zones/ZnInfoView.h"

// The LTR repeater list and the repeater edit screen in the main frame, on trunking zone 2 shown
// by the Zone Information screen.

namespace {

// Zone indexes count from 0, so 1 is the zone shown to the user as 2.
constexpr int kZone = 1;
constexpr int kOtherTrunkZone = 3;
// Field numbers for the zone model's text calls, not grid columns; the grid has its own column
// constants.
constexpr int kRxField = 3;
constexpr int kTxField = 4;
// Byte positions in a repeater record: the number in byte 0, the receive and transmit frequencies
// as 32-bit little-endian values in Hz at 4 and 8, and the flags at 12.
constexpr std::size_t kNumberByte = 0;
constexpr std::size_t kRxOffset = 4;
constexpr std::size_t kTxOffset = 8;
constexpr std::size_t kFlagsOffset = 12;
constexpr std::uint8_t kTelephoneBit = 0x01;
// The same frequency as typed in MHz and as stored: 351.2 MHz is 351,200,000 Hz.
constexpr const char* kRx = "351.2";
constexpr std::uint32_t kRxHz = 351'200'000;

CZoneManage& Zones() {
    return CZoneManage::Instance();
}

class RepInfoViewTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        // The zones must be trunking, and kZone selected, before the repeater command is routed,
        // because the list works on the trunking zone that the Zone Information screen shows.
        ASSERT_EQ(Zones().ResetZone(kZone, CZoneManage::kKindTrunk), CZoneManage::kDone);
        ASSERT_EQ(Zones().ResetZone(kOtherTrunkZone, CZoneManage::kKindTrunk), CZoneManage::kDone);
        zoneInfo_ = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(zoneInfo_, nullptr);
        zoneInfo_->SelectZone(kZone);
        app_test::Pump();
        ASSERT_TRUE(view_ = OpenByCommand<CRepInfoView>(cmd::kRepeater));
        ASSERT_NE(view_, nullptr);
        Activate(view_);
    }

    void Activate(QWidget* view) {
        // The MDI client manages the frame windows around the views, so the frame is activated and
        // not the view itself.
        frame_->Client()->setActiveSubWindow(FormView::FrameOf(view));
        app_test::Pump();
    }

    CMyFlexGrid& Grid() { return *view_->Grid(); }
    static QWidget* Focused() { return QApplication::focusWidget(); }

    // Leaves row selection, so that the keys sent next act on one cell. Rows count from 1 for
    // repeaters: row 3 is repeater index 2.
    void GoTo(int row, int column) {
        Grid().SetFocus();
        Grid().SetRowSelectMode(false);
        Grid().SetCurRow(row);
        Grid().SetCurCol(column);
        app_test::Pump();
    }
    // Takes an int so that callers can pass a Qt key or a plain character: Qt's codes for digits
    // and capital letters equal their ASCII values, so '3' is Qt::Key_3.
    static void Key(QWidget* target, int key) {
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        app_test::Pump();
    }
    // The focused widget is looked up again for each character, so the text follows the focus if a
    // key stroke moves it into an editor.
    static void Type(const char* text) {
        for (const char* c = text; *c != 0; ++c) {
            QTest::keyClick(Focused(), *c);
        }
        app_test::Pump();
    }
    // Selects grid rows first to last in row-selection mode, with the grid focused.
    void SelectRows(int first, int last) {
        Grid().SetFocus();
        Grid().SetRowSelectMode(true);
        Grid().SetCurRow(first);
        Grid().SetSelEndRow(last);
        app_test::Pump();
    }
    // Makes repeater index of the zone with a receive frequency of base + index * 12.5 kHz.
    static void MakeRepeater(int index) {
        // Index 0 gives the text 351.200 and index 4 gives 351.240, so the five rows of the copy
        // test can be told apart.
        const std::string text = "351.2" + std::to_string(index) + "0";
        // A negative result means the frequency was refused. The call goes to the zone model and
        // not through the view, so the grid does not show the new repeater until it is filled
        // again.
        ASSERT_GE(Zones().SetRepeaterFrequencyText(text, kZone, index, kRxField, false, nullptr),
                  0);
        ASSERT_TRUE(Zones().HasRepeater(kZone, index));
    }
    // The span refers to the stored record, so tests can change flags by writing through it.
    static std::span<std::uint8_t> Record(int index) {
        return Zones().GetRepeaterRecord(kZone, index);
    }
    static std::string FieldText(int index, int field) {
        std::string text;
        Zones().GetRepeaterFieldText(kZone, index, field, text);
        return text;
    }
    static std::span<std::uint8_t> Header() { return Zones().GetTrunkZoneHeader(kZone); }

    CRepEditView* OpenEditScreen() {
        // The command's result is not looked at; a screen that did not open shows as a null
        // return, which callers have to check.
        frame_->RouteCommand(cmd::kRepeaterEdit);
        app_test::Pump();
        return frame_->FindView<CRepEditView>();
    }

    // These pointers own nothing. Once a test has closed or deleted a window, the matching pointer
    // must not be used again.
    CZnInfoView* zoneInfo_ = nullptr;
    CRepInfoView* view_ = nullptr;
};

TEST_F(RepInfoViewTest, ReceiveFrequencyTypedInAnEmptyRowMakesTheRepeater) {
    GoTo(3, CRepInfoView::kRxColumn);
    Key(&Grid(), '3');
    // The first digit opens the editor and is kept in it, so typing 51.2 afterwards makes 351.2.
    ASSERT_EQ(Grid().GetOverlay(), view_->GetDlgItem(CRepInfoView::kCellEdit));
    Type("51.2");
    Key(Focused(), Qt::Key_Return);

    // Grid row 3 is index 2, and the number stored in its record is 3.
    const std::span<const std::uint8_t> record = Record(2);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record[kNumberByte], 3);
    EXPECT_EQ(byteorder::ReadLe32(record, kRxOffset), kRxHz);
    // The transmit frequency follows 5 MHz above.
    EXPECT_EQ(byteorder::ReadLe32(record, kTxOffset), kRxHz + 5'000'000u);
    // A new repeater has no telephone (the bit is set), and its beat-shift flags follow the model.
    EXPECT_EQ(record[kFlagsOffset] & kTelephoneBit, kTelephoneBit);
    EXPECT_EQ(Grid().GetCellText(3, CRepInfoView::kRxColumn), FieldText(2, kRxField));
    EXPECT_EQ(Grid().GetCellText(3, CRepInfoView::kTelephoneColumn), Text(10029012));
    // Enter steps on to the transmit cell of the row that now has a repeater.
    EXPECT_EQ(Grid().GetCurRow(), 3);
    EXPECT_EQ(Grid().GetCurCol(), CRepInfoView::kTxColumn);
}

TEST_F(RepInfoViewTest, TypingInTheOtherCellsOfAnEmptyRowEditsItsReceiveFrequency) {
    for (const int column : {CRepInfoView::kTxColumn, CRepInfoView::kTelephoneColumn}) {
        SCOPED_TRACE(column);
        GoTo(5, column);
        // "Y" starts an entry of the telephone list; a digit is a frequency's.
        Key(&Grid(), column == CRepInfoView::kTxColumn ? '3' : 'Y');
        EXPECT_EQ(Grid().GetCurCol(), CRepInfoView::kRxColumn);
        EXPECT_EQ(Focused(), view_->GetDlgItem(CRepInfoView::kCellEdit));
        // Escape must store nothing: row 5, index 4, has to be empty again for the second round of
        // the loop.
        Key(Focused(), Qt::Key_Escape);
        EXPECT_FALSE(Zones().HasRepeater(kZone, 4));
    }
}

TEST_F(RepInfoViewTest, EmptyingTheReceiveFrequencyDeletesTheRepeater) {
    MakeRepeater(6);
    // The repeater was made directly in the model, so the grid is filled again before its cells
    // are used.
    view_->FillGrid(kZone, 1);
    GoTo(7, CRepInfoView::kRxColumn);
    // On a single cell, Delete only opens the editor emptied; the repeater goes when Enter stores
    // the empty text. With rows selected, Delete removes them at once, as the copy and paste test
    // shows.
    Key(&Grid(), Qt::Key_Delete);
    ASSERT_EQ(Focused(), view_->GetDlgItem(CRepInfoView::kCellEdit));
    Key(Focused(), Qt::Key_Return);
    EXPECT_FALSE(Zones().HasRepeater(kZone, 6));
    for (int column = CRepInfoView::kRxColumn; column <= CRepInfoView::kTelephoneColumn; ++column) {
        EXPECT_EQ(Grid().GetCellText(7, column), "");
    }
}

TEST_F(RepInfoViewTest, TelephoneListStoresTheFlag) {
    MakeRepeater(0);
    // Clears the bit so that the cell starts with the other text and the choice below has
    // something to change.
    Record(0)[kFlagsOffset] &= static_cast<std::uint8_t>(~kTelephoneBit);
    view_->FillGrid(kZone, 1);
    EXPECT_EQ(Grid().GetCellText(1, CRepInfoView::kTelephoneColumn), Text(10029011));
    GoTo(1, CRepInfoView::kTelephoneColumn);
    Key(&Grid(), Qt::Key_Return);
    auto* list = qobject_cast<QComboBox*>(Focused());
    ASSERT_NE(list, nullptr);
    const int index = list->findText(Cp932::ToUnicode(Text(10029012)));
    ASSERT_GE(index, 0);
    list->setCurrentIndex(index);
    // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so the test
    // sends the signal itself.
    emit list->activated(index);
    app_test::Pump();
    EXPECT_EQ(Record(0)[kFlagsOffset] & kTelephoneBit, kTelephoneBit);
    EXPECT_EQ(Grid().GetCellText(1, CRepInfoView::kTelephoneColumn), Text(10029012));
}

// Five rows pasted at row 18 fill rows 18-20 and drop the rest; empty rows delete.
TEST_F(RepInfoViewTest, CopyPasteAndDeleteOfRows) {
    for (int index = 0; index < 5; ++index) {
        MakeRepeater(index);
    }
    MakeRepeater(10);
    view_->FillGrid(kZone, 1);
    SelectRows(1, 5);
    view_->OnCmdMsg(cmd::kCopy);
    GoTo(18, CRepInfoView::kRxColumn);
    view_->OnCmdMsg(cmd::kPaste);
    for (int index = 17; index < 20; ++index) {
        ASSERT_TRUE(Zones().HasRepeater(kZone, index)) << index;
        // The number follows the target row and is not copied from the source: the record at index
        // 17 gets 18, though its source carried 1.
        EXPECT_EQ(Record(index)[kNumberByte], index + 1);
        // Targets 17, 18 and 19 take the sources 0, 1 and 2; sources 3 and 4 would fall beyond row
        // 20.
        EXPECT_EQ(FieldText(index, kRxField), FieldText(index - 17, kRxField));
        EXPECT_EQ(Grid().GetCellText(index + 1, CRepInfoView::kRxColumn),
                  FieldText(index, kRxField));
    }

    // Empty rows pasted over repeaters delete them.
    SelectRows(8, 9);
    view_->OnCmdMsg(cmd::kCopy);
    GoTo(1, CRepInfoView::kRxColumn);
    view_->OnCmdMsg(cmd::kPaste);
    // Rows 8 and 9 are indexes 7 and 8, which were never made. Pasting these two rows at row 1
    // empties indexes 0 and 1 and stops there, so index 2 stays.
    EXPECT_FALSE(Zones().HasRepeater(kZone, 0));
    EXPECT_FALSE(Zones().HasRepeater(kZone, 1));
    EXPECT_TRUE(Zones().HasRepeater(kZone, 2));

    // Delete takes the selected rows.
    SelectRows(3, 4);
    Key(&Grid(), Qt::Key_Delete);
    EXPECT_FALSE(Zones().HasRepeater(kZone, 2));
    EXPECT_FALSE(Zones().HasRepeater(kZone, 3));
    EXPECT_TRUE(Zones().HasRepeater(kZone, 4));
    EXPECT_EQ(Grid().GetCellText(3, CRepInfoView::kRxColumn), "");

    // After a load nothing copied before can be pasted.
    frame_->ClearCopyBuffers();
    EXPECT_FALSE(CRepInfoCopy::Instance().IsValid());
}

TEST_F(RepInfoViewTest, ClipboardRowsWithAndWithoutTitle) {
    MakeRepeater(2);
    view_->FillGrid(kZone, 1);
    // The expected line holds the number, both frequencies and the telephone text with tabs
    // between them. A new repeater has the telephone bit set, hence text 10029012.
    const std::string row3 = "3\t" + FieldText(2, kRxField) + "\t" + FieldText(2, kTxField) +
                             "\t" + Text(10029012);
    // Row 4 has no repeater, yet it is copied with its number and three empty columns, so the tabs
    // stay in place.
    const std::string rows = row3 + "\n4\t\t\t";
    const std::string title = "No.\tReceive Frequency [MHz]\tTransmit Frequency [MHz]\tTelephone\n";
    for (const bool withTitle : {false, true}) {
        SCOPED_TRACE(withTitle);
        // The rows are selected anew in each round because the command ends row selection and
        // shrinks the selection to the current row, as checked below.
        SelectRows(3, 4);
        view_->OnCmdMsg(withTitle ? CRepInfoView::kClipWithTitleCommand
                                  : CRepInfoView::kClipCommand);
        // Rows end in LF alone, the last one in nothing.
        EXPECT_EQ(Cp932::FromUnicode(QApplication::clipboard()->text()),
                  withTitle ? title + rows : rows);
        EXPECT_EQ(Grid().GetRowSelectMode(), 0);
        EXPECT_EQ(Grid().GetSelEndRow(), Grid().GetCurRow());
    }
}

TEST_F(RepInfoViewTest, AreaCodeAndHomeRepeaterByEditAndSpin) {
    // No home repeater: the edit is empty.
    Header()[CZoneManage::kTrunkHomeRepeater] = 0xFF;
    view_->FillGrid(kZone, 1);
    EXPECT_EQ(view_->GetItemText(CRepInfoView::kHomeRepeaterEdit), "");
    auto* home = view_->GetItem<QLineEdit>(CRepInfoView::kHomeRepeaterEdit);
    home->setFocus();
    QTest::keyClicks(home, "25");
    Key(home, Qt::Key_Return);
    // The typed 25 is limited to 20, the highest repeater number, and stored as that plain number.
    EXPECT_EQ(Header()[CZoneManage::kTrunkHomeRepeater], 20);
    EXPECT_EQ(view_->GetItemText(CRepInfoView::kHomeRepeaterEdit), "20");
    // Up from 20 wraps round to 1.
    view_->GetItem<CMySpin>(CRepInfoView::kHomeRepeaterSpin)->Step(CMySpin::kUp);
    EXPECT_EQ(Header()[CZoneManage::kTrunkHomeRepeater], 1);
    EXPECT_EQ(view_->GetItemText(CRepInfoView::kHomeRepeaterEdit), "1");

    // Reads bit 11 of the 16-bit little-endian flags word: a word of 0x0800 gives 1, and 0x0000
    // gives 0.
    const auto areaBit = [] {
        return (byteorder::ReadLe16(Header(), CZoneManage::kTrunkFlags) >> 11) & 1u;
    };
    // The starting area code is read and not assumed; the test types the other of 0 and 1 and
    // adapts what it expects.
    const std::string shown = view_->GetItemText(CRepInfoView::kAreaCodeEdit);
    auto* area = view_->GetItem<QLineEdit>(CRepInfoView::kAreaCodeEdit);
    area->setFocus();
    // Without the selection the digit would be added to the old text and not replace it.
    area->selectAll();
    QTest::keyClicks(area, shown == "1" ? "0" : "1");
    // Moving the focus to the grid is what stores the area code; no Enter is sent.
    Grid().SetFocus();
    app_test::Pump();
    // The area code is kept inverted: area 1 clears the bit.
    EXPECT_EQ(areaBit(), shown == "1" ? 1u : 0u);
    // One step up returns to the first value whichever it was: 0 goes to 1, and 1 wraps to 0.
    view_->GetItem<CMySpin>(CRepInfoView::kAreaCodeSpin)->Step(CMySpin::kUp);
    EXPECT_EQ(areaBit(), shown == "1" ? 0u : 1u);
    EXPECT_EQ(view_->GetItemText(CRepInfoView::kAreaCodeEdit), shown);
}

TEST_F(RepInfoViewTest, ActivationFollowsTheZoneInformationScreen) {
    // Another trunking zone shown by the list: activation takes the Zone Information zone.
    view_->ShowZone(kOtherTrunkZone, 1);
    view_->OnActivateView();
    EXPECT_EQ(view_->CurrentZone(), kZone);

    // The Zone Information zone is no longer a trunking zone: the list closes.
    view_->ShowZone(kOtherTrunkZone, 1);
    ASSERT_EQ(Zones().ResetZone(kZone, CZoneManage::kKindConv), CZoneManage::kDone);
    view_->OnActivateView();
    app_test::Pump();
    EXPECT_EQ(frame_->FindView<CRepInfoView>(), nullptr);
    // The list closes without putting up a message.
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

TEST_F(RepInfoViewTest, WithoutTheZoneInformationScreenTheListKeepsItsZone) {
    MakeRepeater(0);
    // The Zone Information screen closes the repeater screens when it closes; here it is simply
    // gone.
    delete zoneInfo_->Frame();
    // From here zoneInfo_ points to a deleted view, so the test asks the frame which views remain.
    app_test::Pump();
    ASSERT_EQ(frame_->FindView<CZnInfoView>(), nullptr);
    ASSERT_NE(frame_->FindView<CRepInfoView>(), nullptr);
    view_->OnActivateView();
    EXPECT_EQ(view_->CurrentZone(), kZone);
    // The list must still accept edits in the zone it kept: 351.3 in row 2 makes the repeater with
    // index 1.
    GoTo(2, CRepInfoView::kRxColumn);
    Key(&Grid(), '3');
    Type("51.3");
    Key(Focused(), Qt::Key_Return);
    EXPECT_TRUE(Zones().HasRepeater(kZone, 1));
}

// ---- The repeater edit screen.

TEST_F(RepInfoViewTest, EditScreenFollowsTheListAndEnablesByTheRepeater) {
    // Only index 1 is made, so the edit screen, which opens on number 1, first shows a repeater
    // that does not exist.
    MakeRepeater(1);
    view_->FillGrid(kZone, 1);
    CRepEditView* edit = OpenEditScreen();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetItemText(CRepEditView::kNumberEdit), "1");
    // An absent repeater: only its number and receive frequency can be entered.
    for (const int id : {CRepEditView::kNumberEdit, CRepEditView::kNumberSpin,
                         CRepEditView::kRxEdit}) {
        EXPECT_TRUE(edit->IsItemEnabled(id)) << id;
    }
    for (const int id : {CRepEditView::kTxEdit, CRepEditView::kTelephoneBox,
                         CRepEditView::kTransceiverBox, CRepEditView::kTvuBox,
                         CRepEditView::kKrmBox}) {
        EXPECT_FALSE(edit->IsItemEnabled(id)) << id;
    }

    // The list's row moves: the edit screen shows that repeater.
    Grid().SetCurRow(2);
    app_test::Pump();
    // Row 2 is repeater index 1, which the screen shows as number 2.
    EXPECT_EQ(edit->CurrentRepeater(), 1);
    EXPECT_EQ(edit->GetItemText(CRepEditView::kNumberEdit), "2");
    EXPECT_EQ(edit->GetItemText(CRepEditView::kRxEdit), FieldText(1, kRxField));
    EXPECT_TRUE(edit->IsItemEnabled(CRepEditView::kTxEdit));
    EXPECT_TRUE(edit->IsItemEnabled(CRepEditView::kTransceiverBox));
    // This model has neither the TVU-3 nor the module beat shift.
    EXPECT_FALSE(edit->IsItemEnabled(CRepEditView::kTvuBox));
    EXPECT_FALSE(edit->IsItemEnabled(CRepEditView::kKrmBox));

    // The list goes: the edit screen goes with it.
    view_->Frame()->close();
    app_test::Pump();
    app_test::Pump();
    EXPECT_EQ(frame_->FindView<CRepEditView>(), nullptr);
}

TEST_F(RepInfoViewTest, EditScreenPageDownWrapsAndTelephoneShowsInTheList) {
    MakeRepeater(19);
    CRepEditView* edit = OpenEditScreen();
    ASSERT_NE(edit, nullptr);
    Activate(edit);
    QWidget* number = edit->GetDlgItem(CRepEditView::kNumberEdit);
    number->setFocus();
    // Page Down on number 1 wraps to 20, the last repeater, and the list follows to row 20.
    Key(number, Qt::Key_PageDown);
    EXPECT_EQ(edit->GetItemText(CRepEditView::kNumberEdit), "20");
    EXPECT_EQ(edit->CurrentRepeater(), 19);
    EXPECT_EQ(Grid().GetCurRow(), 20);

    // A new repeater is ticked for telephone; unticking sets the bit, and the list says "No".
    Record(19)[kFlagsOffset] &= static_cast<std::uint8_t>(~kTelephoneBit);
    // The bit was changed directly in the record, so the screen has to load it again. The box is
    // the inverse of the bit: clear is ticked.
    edit->LoadRepeater(kZone, 19);
    auto* telephone = edit->GetItem<QCheckBox>(CRepEditView::kTelephoneBox);
    ASSERT_TRUE(telephone->isChecked());
    telephone->click();
    app_test::Pump();
    EXPECT_EQ(Record(19)[kFlagsOffset] & kTelephoneBit, kTelephoneBit);
    EXPECT_EQ(Grid().GetCellText(20, CRepInfoView::kTelephoneColumn), Text(10029012));
}

TEST_F(RepInfoViewTest, EditScreenReceiveFrequencyMakesTheRepeater) {
    // No repeater has been made, so the screen opens on the empty index 0.
    CRepEditView* edit = OpenEditScreen();
    ASSERT_NE(edit, nullptr);
    Activate(edit);
    auto* rx = edit->GetItem<QLineEdit>(CRepEditView::kRxEdit);
    rx->setFocus();
    QTest::keyClicks(rx, kRx);
    // Leaving the field with Tab stores the frequency. That makes the repeater, fills in its
    // transmit frequency, enables the other controls and redraws the list's row.
    Key(rx, Qt::Key_Tab);
    ASSERT_TRUE(Zones().HasRepeater(kZone, 0));
    EXPECT_EQ(byteorder::ReadLe32(Record(0), kRxOffset), kRxHz);
    EXPECT_EQ(edit->GetItemText(CRepEditView::kTxEdit), FieldText(0, kTxField));
    EXPECT_TRUE(edit->IsItemEnabled(CRepEditView::kTelephoneBox));
    EXPECT_EQ(Grid().GetCellText(1, CRepInfoView::kRxColumn), FieldText(0, kRxField));
}

}  // namespace
