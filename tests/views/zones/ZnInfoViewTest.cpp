/*
 * Drives the channel grid by key presses, list choices and clicks, then checks that the zone
 * model's field text, the grid's cell text and, for names, the raw record bytes agree. Grid row 0
 * holds the headings and channel indexes start at 0, so row 3 pairs with channel 2. An edit needs
 * a fixed order: put the cursor on a cell, press Enter to open the editor, type or choose in the
 * widget that now has the focus, then finish. The clipboard text and the jump and copy dialogs are
 * driven directly. Tests that change the model behind the view reload the grid before reading
 * cells again.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/SettingItemDesc.h"
#include "files/DataFile.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "support/GridMouse.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/zones/ChGidCopyDlg.h"
#include "views/zones/ChGidJumpDlg.h"
#include "views/zones/ZnInfoClipText.h"
#include "views/zones/ZnInfoControls.h"
#include "views/zones/ZnInfoFixture.h"
#include "views/zones/ZnInfoGridTables.h"
#include "views/zones/ZnInfoView.h"

// The home screen on a new data set: zone 1 in the fixed-plan grid, edited through the editors
// laid over its cells.

namespace {

TEST_F(ZnInfoViewTest, StartsOnZoneOneInTheFixedPlanGrid) {
    EXPECT_EQ(view_->CurrentGridIndex(), kFixedGrid);
    EXPECT_EQ(view_->GetCurrentZone(), 0);
    // One row more than there are channels, for the heading row. It is an ASSERT because the loop
    // below reads each of those rows.
    ASSERT_EQ(Grid().GetRowCount(), kChannels + 1);
    EXPECT_EQ(Grid().GetColCount(), 11);
    EXPECT_TRUE(Grid().isVisible());
    EXPECT_EQ(Grid().GetCellText(0, kRxColumn), "RX Freq");
    EXPECT_EQ(Grid().GetCellText(0, kNameColumn), "CH Name");
    for (int row = 1; row <= kChannels; ++row) {
        EXPECT_EQ(Grid().GetCellText(row, 0), std::to_string(row));
        // Field 6 is the model text behind the RX Freq column; row 1 reads channel 0, row 35 reads
        // channel 34.
        EXPECT_EQ(Grid().GetCellText(row, kRxColumn), Field(row - 1, 6)) << row;
        EXPECT_EQ(Grid().GetCellText(row, kNameColumn), Field(row - 1, kNameField)) << row;
    }
    // The plan's grid is the one shown; the grids of the other kinds of zone are not made until
    // such a zone is shown, or are hidden.
    for (int grid = 0; grid < zninfo::kGridCount; ++grid) {
        // A null pointer stands for a grid that has not been made, so it has to be ruled out
        // before isVisible is called.
        const CMyFlexGrid* made = view_->Grid(grid);
        if (grid == kFixedGrid) {
            ASSERT_NE(made, nullptr);
            EXPECT_TRUE(made->isVisible());
            EXPECT_EQ(made, view_->CurrentGrid());
        } else {
            EXPECT_TRUE(made == nullptr || !made->isVisible()) << grid;
        }
    }
    EXPECT_EQ(view_->windowTitle(), QStringLiteral("Channel Information [ CH - 1 ]"));
}

TEST_F(ZnInfoViewTest, TypingANameStoresItInTheImageAndRedrawsTheRow) {
    // Channel names take double-byte characters only.
    const QString typed = QStringLiteral("\uFF21\uFF22\uFF23");
    // The record holds CP932, in which each of these full-width letters takes two bytes, so three
    // typed characters are expected as six stored bytes.
    const std::string stored = Cp932::FromUnicode(typed);
    GoTo(2, kNameColumn);
    Key(&Grid(), Qt::Key_Return);
    // The typed text goes to whatever has the focus. Without this check a failed opening would
    // send it to the grid and show up only as a wrong name further down.
    ASSERT_NE(qobject_cast<QLineEdit*>(Focused()), nullptr);
    TypeText(typed);
    Key(Focused(), Qt::Key_Return);

    EXPECT_EQ(Field(1, kNameField), stored);
    // Row 2 of the grid is channel 1, here in zone 0. Reading the record directly shows that the
    // bytes themselves changed, not just the text the model returns.
    const std::span<std::uint8_t> record = CZoneManage::Instance().GetChannelRecord(0, 1);
    // Guards the iterator range below, which would run past the record if it were shorter than the
    // name offset plus the six bytes.
    ASSERT_GT(record.size(), kNameOffset + stored.size());
    EXPECT_EQ(
        std::string(record.begin() + kNameOffset,
                    record.begin() + kNameOffset + static_cast<std::ptrdiff_t>(stored.size())),
        stored);
    // The cell must follow without a reload: nothing here calls ReloadGrid between the edit and
    // this check.
    EXPECT_EQ(Grid().GetCellText(2, kNameColumn), stored);
    EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    // Enter moves on to the TX power, which a channel with a transmit frequency has.
    EXPECT_EQ(Grid().GetCurCol(), kPowerColumn);
    // A single-byte letter typed on the grid is no name character and opens nothing.
    GoTo(2, kNameColumn);
    Key(&Grid(), Qt::Key_A);
    EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
}

TEST_F(ZnInfoViewTest, EscapePutsBackTheOpeningTextAndStoresNothing) {
    // Read before the editor opens, since it is the reference for both the model and the cell
    // afterwards.
    const std::string before = Field(0, kNameField);
    GoTo(1, kNameColumn);
    Key(&Grid(), Qt::Key_Return);
    ASSERT_NE(qobject_cast<QLineEdit*>(Focused()), nullptr);
    TypeText(QStringLiteral("\uFF38\uFF39"));
    // Proves that text had reached the editor. Otherwise the test would also pass if no key had
    // arrived and there was nothing for Escape to undo.
    ASSERT_FALSE(qobject_cast<QLineEdit*>(Focused())->text().isEmpty());
    Key(Focused(), Qt::Key_Escape);

    EXPECT_EQ(Field(0, kNameField), before);
    EXPECT_EQ(Grid().GetCellText(1, kNameColumn), before);
    EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    // Escape leaves the cursor in the name column, unlike Enter, which moves it on to the next
    // field.
    EXPECT_EQ(Grid().GetCurCol(), kNameColumn);
}

TEST_F(ZnInfoViewTest, ChoosingATxPowerStoresItForOneChannelOrWithPowerConfForAll) {
    for (const bool collective : {false, true}) {
        SCOPED_TRACE(collective);
        // With the flag off, a choice on row 3 may change channel 2 only; with it on, the same
        // choice must reach the other channels as well.
        CZoneManage::Instance().SetPowerConf(collective);
        GoTo(3, kPowerColumn);
        Key(&Grid(), Qt::Key_Return);
        auto* list = qobject_cast<QComboBox*>(Focused());
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->count(), 2);
        // Picks an entry other than the current one: index 0 gives entry 1, any other index gives
        // entry 0. Choosing the current value again would change nothing and prove nothing, hence
        // the need for two entries.
        const std::string other =
            Cp932::FromUnicode(list->itemText(list->currentIndex() == 0 ? 1 : 0));
        Choose(*list, other);

        EXPECT_EQ(Field(2, kPowerField), other);
        EXPECT_EQ(Grid().GetCellText(3, kPowerColumn), other);
        const std::string firstRow = Field(0, kPowerField);
        // Channel 0 stands for the channels that were not edited. It must equal the new value when
        // the choice is collective and differ from it when it is not.
        EXPECT_EQ(firstRow == other, collective);
        Key(list, Qt::Key_Escape);
        // Back to one value for the next round.
        for (int channel = 0; channel < kChannels; ++channel) {
            // Channel 0's value goes to all channels. After the first round that is the untouched
            // starting value, so channel 2 is put back and the second round starts with equal
            // values throughout.
            CZoneManage::Instance().SetChannelFieldText(firstRow, 0, channel, kPowerField);
        }
        // The loop above wrote to the model without going through the view, so the cells have to
        // be read again.
        view_->ReloadGrid();
    }
}

// Where Enter on a cell of a present channel leads: an editor over the cell, a move to another
// column, or nothing.
TEST_F(ZnInfoViewTest, EnterOnACellOpensItsEditorOrMovesOn) {
    struct Case {
        int column;
        int overlay;
        int columnAfter;
    };
    const std::vector<Case> cases{
        {kRxColumn, CMyFlexGrid::kOverlayNone, kTxColumn},  // no editor: Enter steps on
        {kTxColumn, CMyFlexGrid::kOverlayList, kTxColumn},
        {kNameColumn, CMyFlexGrid::kOverlayEdit, kNameColumn},
        {kPowerColumn, CMyFlexGrid::kOverlayList, kPowerColumn},
        {kScanAddColumn, CMyFlexGrid::kOverlayList, kScanAddColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        GoTo(1, c.column);
        Key(&Grid(), Qt::Key_Return);
        EXPECT_EQ(Grid().GetOverlayKind(), c.overlay);
        EXPECT_EQ(Grid().GetCurCol(), c.columnAfter);
        // Closes the editor if one was opened, so that the next case starts with nothing lying
        // over the grid. Where Enter only moved the cursor, Escape must open nothing either.
        Key(Focused(), Qt::Key_Escape);
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    }
}

TEST_F(ZnInfoViewTest, TypingOnTheScanAddColumnOpensNothing) {
    GoTo(1, kScanAddColumn);
    // Enter opens a list on this column, as the cases above show; a letter key must not.
    Key(&Grid(), Qt::Key_Y);
    EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
}

TEST_F(ZnInfoViewTest, RefreshGridMovesTheRowOnlyForKnownKindsAndActions) {
    struct Case {
        int kind;
        int action;
        int rowAfter;
    };
    // Record 7 is on row 8. Kinds 0 and 4 leave the cursor on row 1, and so do actions 0 and 11
    // with kind 2; actions 1 and 2 with kind 2 move it.
    const std::vector<Case> cases{{0, 1, 1},  {4, 1, 1}, {2, 0, 1},
                                  {2, 11, 1}, {2, 2, 8}, {2, 1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.action);
        // Each case starts from row 1 again, or a row moved by an earlier case could be taken for
        // the result of this one.
        Grid().SetCurRow(1);
        view_->RefreshGrid(c.kind, 0, 7, c.action);
        EXPECT_EQ(Grid().GetCurRow(), c.rowAfter);
    }
    // These checks rely on the last case being one that moves the row. The record counts from 0
    // and the title from 1, so record 7 reads as CH - 8.
    EXPECT_EQ(view_->GetCurrentRecord(), 7);
    EXPECT_EQ(view_->windowTitle(), QStringLiteral("Channel Information [ CH - 8 ]"));
}

TEST_F(ZnInfoViewTest, SelectedRowsGoToTheClipboardTopToBottom) {
    Grid().SetRowSelectMode(true);
    // The selection is made upwards, from row 5 to row 3, yet the text must run from the top row
    // down: rows 3 to 5, which are channels 2 to 4.
    Grid().SetCurRow(5);
    Grid().SetSelEndRow(3);
    const std::string withTitle = view_->SelectedRowsText(true);
    const std::string plain = view_->SelectedRowsText(false);

    EXPECT_EQ(plain, CZnInfoClipText::WriteConv(0, 2, 4, false));
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at each line end. The text after the last one is added below the loop, because the
    // final row carries no line end of its own.
    for (std::size_t end = withTitle.find("\r\n"); end != std::string::npos;
         end = withTitle.find("\r\n", start)) {
        lines.push_back(withTitle.substr(start, end - start));
        start = end + 2;
    }
    lines.push_back(withTitle.substr(start));
    // One heading line and three channel rows. A line end after the last row would give a fifth,
    // empty entry.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 8), "RX Freq\t");
    // The tab is part of the comparison, so the whole first field has to match and not just its
    // beginning.
    EXPECT_EQ(lines[1].substr(0, Field(2, 6).size() + 1), Field(2, 6) + "\t");
    EXPECT_EQ(lines[3].substr(0, Field(4, 6).size() + 1), Field(4, 6) + "\t");
    EXPECT_NE(withTitle.substr(withTitle.size() - 2), "\r\n");
}

TEST_F(ZnInfoViewTest, ClipboardCheckAcceptsOnlyRowsUnderTheHeadingRow) {
    const std::string withTitle = CZnInfoClipText::WriteConv(0, 0, 2, true);
    const std::string withoutTitle = CZnInfoClipText::WriteConv(0, 0, 2, false);
    struct Case {
        std::string text;
        bool accepted;
    };
    // A line end after the last row is allowed, while a heading with no row below it is not. The
    // last case shows that one bad row is enough to refuse text whose other rows are good.
    const std::vector<Case> cases{
        {withTitle, true},
        {withTitle + "\r\n", true},
        {withoutTitle, false},
        {"", false},
        {withTitle.substr(0, withTitle.find("\r\n")), false},  // heading alone, no line end
        {withTitle + "\r\na\tb", false},                       // a row of two fields
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CZnInfoClipText::IsConvClipboardText(c.text), c.accepted) << c.text;
    }
    // Headings compare without regard to case: "RX Freq" is taken as "rx Freq".
    std::string lower = withTitle;
    lower[0] = 'r';
    lower[1] = 'x';
    EXPECT_TRUE(CZnInfoClipText::IsConvClipboardText(lower));
}

// The jump dialog clamps what is typed to the rows of the kind's grid and spins with wrap-around.
TEST_F(ZnInfoViewTest, JumpDialogClampsAndWrapsTheNumber) {
    struct Case {
        int kind;
        const char* typed;
        int spin;
        int expected;  // 0-based
    };
    // Kind 1 has 250 numbers and kind 2 has 35. So 300 is cut to 250, index 249, and 0 is raised
    // to 1, index 0; text that is no number also ends at index 0. A step up from 35 gives 1 and a
    // step down from 1 gives 35.
    const std::vector<Case> cases{
        {1, "300", 0, 249}, {1, "0", 0, 0},  {3, "abc", 0, 0},
        {2, "100", 0, 34},  {2, "35", 1, 0}, {2, "1", -1, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.typed << " " << c.spin);
        CChGidJumpDlg dialog;
        dialog.SetKind(c.kind);
        // Index 4 is not the expected result of any case, so a dialog that ignored the typed text
        // would be noticed.
        dialog.SetInitialNumber(4);
        dialog.InitDialog();
        dialog.SetItemText(CChGidJumpDlg::kNumberEdit, c.typed);
        // Setting the text is only half of the input. A spin step starts from the typed number by
        // itself, as 35 plus one wrapping to 1 shows; without a step, the loss of focus makes the
        // dialog take the number.
        if (c.spin != 0) {
            dialog.GetItem<CMySpin>(CChGidJumpDlg::kNumberSpin)->Step(c.spin);
        } else {
            dialog.SendCommand(dialog.GetDlgItem(CChGidJumpDlg::kNumberEdit),
                               ctlnotify::kEditKillFocus);
        }
        EXPECT_EQ(dialog.CurrentNumber(), c.expected);
    }
}

TEST_F(ZnInfoViewTest, JumpDialogCloseKeepsTheStartingNumber) {
    CChGidJumpDlg dialog;
    dialog.SetKind(2);
    dialog.SetInitialNumber(6);
    dialog.InitDialog();
    // Index 6 is shown as 7, since the dialog displays numbers counted from 1.
    EXPECT_EQ(dialog.GetItemText(CChGidJumpDlg::kNumberEdit), "7");
    dialog.SetItemText(CChGidJumpDlg::kNumberEdit, "20");
    // Cancel must drop the 20 typed above: both the number and the displayed text return to where
    // they started.
    dialog.GetItem<QPushButton>(FormDialog::kIdCancel)->click();
    EXPECT_EQ(dialog.CurrentNumber(), 6);
    EXPECT_EQ(dialog.GetItemText(CChGidJumpDlg::kNumberEdit), "7");
}

// The copy dialog copies onto free numbers only and keeps within the rows of the grid.
TEST_F(ZnInfoViewTest, CopyDialogCopiesOnlyOntoAFreeRecordWithinTheGrid) {
    CZoneManage& zones = CZoneManage::Instance();
    const int last = kChannels - 1;
    // A zone of two channels, the first with a name of its own.
    zones.ClearAllZones();
    // The zone gets its kind before any channel is inserted, and the channels go in from index 0
    // upwards.
    zones.ResetZone(0, CZoneManage::kKindConv);
    zones.InitConvZone(0);
    zones.InsertChannel(0, 0);
    zones.InsertChannel(0, 1);
    zones.SetChannelFieldText(Cp932::FromUnicode(QStringLiteral("\uFF21")), 0, 0, kNameField);
    // The two copies below rest on this: number 2 must be in use and number 35 free.
    ASSERT_TRUE(zones.IsChannelPresent(0, 1));
    ASSERT_FALSE(zones.IsChannelPresent(0, last));
    const std::string usedName = Field(1, kNameField);

    CChGidCopyDlg dialog;
    dialog.SetZone(0);
    dialog.SetSource(0);
    dialog.SetKind(CZoneManage::kKindConv);
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetItemText(CChGidCopyDlg::kSourceDisplay), "1");
    // Onto a used number: refused with a notice, nothing changes.
    dialog.SetItemText(CChGidCopyDlg::kTargetEdit, "2");
    dialog.GetItem<QPushButton>(FormDialog::kIdOk)->click();
    // The count is kept for the end of the next copy, which must succeed without adding a second
    // notice.
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(Field(1, kNameField), usedName);
    // A number beyond the grid's rows is taken as its last row, which is free.
    dialog.SetItemText(CChGidCopyDlg::kTargetEdit, "100");
    dialog.GetItem<QPushButton>(FormDialog::kIdOk)->click();
    // Target counts from 0 while the edit shows the number from 1, so 34 here belongs with the
    // text 35 below.
    EXPECT_EQ(dialog.Target(), last);
    EXPECT_EQ(dialog.GetItemText(CChGidCopyDlg::kTargetEdit), "35");
    EXPECT_TRUE(zones.IsChannelPresent(0, last));
    EXPECT_EQ(Field(last, kNameField), Field(0, kNameField));
    EXPECT_EQ(test_objects::Modal().Shown().size(), 1u);
    // Spinning down from 1 wraps to the last row.
    dialog.SetItemText(CChGidCopyDlg::kTargetEdit, "1");
    // Only the target moves. Channel 35 has been filled by the copy above, but a number in use can
    // still be chosen; it is refused when OK is pressed.
    dialog.GetItem<CMySpin>(CChGidCopyDlg::kTargetSpin)->Step(CMySpin::kDown);
    EXPECT_EQ(dialog.Target(), last);
}

TEST_F(ZnInfoViewTest, EnterInTheTxListMovesOnToTheName) {
    GoTo(1, kTxColumn);
    Key(&Grid(), Qt::Key_Return);
    ASSERT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayList);
    // The first Enter opened the list, which now has the focus, so this one goes to the list: it
    // closes it and moves the grid's cursor on.
    Key(Focused(), Qt::Key_Return);
    EXPECT_EQ(Grid().GetCurCol(), kNameColumn);
    EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
}

TEST_F(ZnInfoViewTest, AnAbsentChannelShowsOffAndSendsEveryEditToColumnOne) {
    CZoneManage& zones = CZoneManage::Instance();
    zones.ClearAllZones();
    zones.ResetZone(0, CZoneManage::kKindConv);
    zones.InitConvZone(0);
    zones.InsertChannel(0, 0);
    // The zone was rebuilt behind the view, so the cells still show the earlier channels until the
    // grid is reloaded.
    view_->ReloadGrid();

    EXPECT_EQ(Grid().GetCellText(2, kRxColumn), "OFF");
    for (int column = kTxColumn; column < Grid().GetColCount(); ++column) {
        EXPECT_EQ(Grid().GetCellText(2, column), "") << column;
    }
    for (const int column : {kTxColumn, kNameColumn, kScanAddColumn}) {
        // Each attempt moves the cursor to the RX column, so it has to be put back on the column
        // under test every time.
        GoTo(2, column);
        // A result of 0 goes with no editor being opened; the cursor has moved to RX Freq all the
        // same.
        EXPECT_EQ(view_->BeginCellEdit(), 0) << column;
        EXPECT_EQ(Grid().GetCurCol(), kRxColumn) << column;
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone) << column;
    }
    // A click leaves the cursor there; Enter steps on from there, as it does from RX Freq.
    for (const int column : {kRxColumn, kNameColumn, kPowerColumn}) {
        GoTo(2, column);
        grid_mouse::ClickCell(Grid(), 2, column);
        EXPECT_EQ(Grid().GetCurCol(), kRxColumn) << column;
        GoTo(2, column);
        Key(&Grid(), Qt::Key_Return);
        EXPECT_EQ(Grid().GetCurCol(), kTxColumn) << column;
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone) << column;
    }
}

TEST_F(ZnInfoViewTest, WithUcCollectARanGoesToEveryDigitalChannelButTheCallChannel) {
    constexpr int kUcCollectBox = zninfo::kUcConfBox;
    // An index from 0, so the channel is on grid row 15.
    constexpr int kCallChannel = 14;
    const std::string callBefore = Field(kCallChannel, kDecodeRanField);
    view_->GetItem<QAbstractButton>(kUcCollectBox)->click();
    GoTo(1, kDecodeRanColumn);
    Key(&Grid(), Qt::Key_Return);
    auto* picker = qobject_cast<QComboBox*>(Focused());
    ASSERT_NE(picker, nullptr);
    // Entry 2 is chosen below, which needs at least three entries in the list.
    ASSERT_GE(picker->count(), 3);
    const std::string chosen = Cp932::FromUnicode(picker->itemText(2));
    Choose(*picker, chosen);

    for (int channel = 0; channel < kChannels; ++channel) {
        SCOPED_TRACE(channel);
        if (channel == kCallChannel) {
            EXPECT_EQ(Field(channel, kDecodeRanField), callBefore);
            continue;
        }
        EXPECT_EQ(Field(channel, kDecodeRanField), chosen);
        // The encode RAN follows the choice only where the channel has a transmit frequency; in
        // the others it must still differ from the chosen value.
        const bool txSet = CZoneManage::Instance().IsChannelFrequencySet(0, channel, 1);
        EXPECT_EQ(Field(channel, kEncodeRanField) == chosen, txSet);
        EXPECT_EQ(Grid().GetCellText(channel + 1, kDecodeRanColumn), chosen);
    }
}

}  // namespace
