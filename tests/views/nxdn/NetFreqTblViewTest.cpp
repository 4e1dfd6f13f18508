/*
 * Drives the network frequency table, the channel edit screen and the auto setting dialog through
 * their widgets, and compares what they show with the bytes in a scratch table. The tests start on
 * a newly opened table screen, and Entry, Receive and Transmit read back what the input stored.
 * Some steps go past the widgets and write bytes or call the static table rules directly. Grid
 * rows and channel numbers count from 1 and entries from 0, so row 5 and channel 5 are both entry
 * 4.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "views/nxdn/NetAutoSettingDlg.h"
#include "views/nxdn/NetChEditView.h"
#include "views/nxdn/NetFreqTblView.h"
#include "views/nxdn/NetScreenFixture.h"

namespace {

using namespace net_test;
using Table = CNetFreqTblViewRules;

constexpr int kReceive = Table::kReceiveColumn;
// The ends to which a typed frequency is pulled: 300 MHz becomes the lowest, 600 MHz the highest,
// each with one warning.
constexpr std::uint32_t kLowestHz = 351'168'750;
constexpr std::uint32_t kHighestHz = 351'381'250;
// Text numbers of the two range warnings. TextOf turns them into the message that LastShown must
// return.
constexpr int kReceiveWarning = 10026016;
constexpr int kTransmitWarning = 10026017;

class NetFreqTblViewTest : public NetScreenTest {
protected:
    void SetUp() override {
        NetScreenTest::SetUp();
        // The served model has no frequency table, so the buffer must be in place before the
        // screen opens. Without it the screen shows empty cells, disables auto setting and stores
        // nothing.
        UseFrequencyTable({});
        view_ = Open<CNetFreqTblView>(cmd::kNetFrequencyTable);
        ASSERT_NE(view_, nullptr);
    }
    CMyFlexGrid& Grid() const { return *view_->Grid(); }
    void ClickCell(int row, int column) {
        // The row is scrolled in first, because the click goes to viewport coordinates and
        // scrolling moves the cell. GetCellRect takes the column before the row, the reverse of
        // this helper.
        Grid().ScrollRowIntoView(row);
        const QRect cell = Grid().GetCellRect(Grid().viewport(), column, row);
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        app_test::Pump();
    }
    void KeyOnGrid(int key) {
        Grid().SetFocus();
        QTest::keyClick(&Grid(), static_cast<Qt::Key>(key));
        app_test::Pump();
    }
    // Hides the base class's SelectRows, hence the qualified call.
    void SelectRows(int first, int last) { LuScreenTest::SelectRows(Grid(), first, last); }
    // Returns null when no channel edit screen opened, so the caller checks the pointer before
    // using it.
    CNetChEditView* OpenChannelEdit() {
        view_->GetItem<QPushButton>(CNetFreqTblView::kFrequencyEditButton)->click();
        PumpCloses();
        return frame_->FindView<CNetChEditView>();
    }
    // Runs the auto setting dialog: the values typed into its edits, then OK.
    void RunAutoSetting(const std::vector<std::pair<int, QString>>& typed, int& result) {
        // The handler is set before the click, because the click itself runs the dialog. It keeps
        // a copy of the typed values but refers to the caller's result, which must outlive the
        // dialog. The values are a list of pairs and not a map, since their order counts and one
        // edit may be filled more than once.
        test_objects::Modal().HandleNextDialog([typed, &result](QDialog& shown) {
            auto& dialog = dynamic_cast<CNetAutoSettingDlg&>(shown);
            for (const auto& [id, text] : typed) {
                auto* edit = dialog.GetItem<CInputChar>(id);
                edit->setText(text);
                // Setting a line edit's text from code clears its modified flag, so the flag is
                // set again to make the text count as typed. The focus-loss notification then
                // hands the value to the dialog.
                edit->setModified(true);
                dialog.SendCommand(edit, ctlnotify::kEditKillFocus);
            }
            dialog.GetItem<QPushButton>(FormDialog::kIdOk)->click();
            // Read after the click on OK: it is kIdOk only if the dialog accepted its values.
            result = dialog.result();
            return result;
        });
        view_->GetItem<QPushButton>(CNetFreqTblView::kAutoSettingButton)->click();
        app_test::Pump();
    }

    CNetFreqTblView* view_ = nullptr;
};

TEST_F(NetFreqTblViewTest, TypedReceiveFrequenciesGoOnTheStepAndIntoTheRange) {
    struct Case {
        int row;
        const char* typed;
        std::uint32_t stored;
        std::size_t warnings;
    };
    for (const Case& test :
         {Case{1, "351.201", 351'200'000, 0}, Case{2, "600", kHighestHz, 1},
          Case{3, "300", kLowestHz, 1}, Case{4, "", Table::kUnsetFrequency, 0}}) {
        // Counted anew for each case, so that only the warnings of this one entry are compared.
        const std::size_t shown = Shown();
        TypeInCell(Grid(), test.row, kReceive, QString::fromLatin1(test.typed));
        EXPECT_EQ(Receive(test.row - 1), test.stored) << test.typed;
        EXPECT_EQ(Shown() - shown, test.warnings) << test.typed;
        if (test.warnings != 0) {
            EXPECT_EQ(LastShown(), TextOf(kReceiveWarning));
        }
    }
    // The cell shows the stored value and not the typed one: 351.201 became 351.200000.
    EXPECT_EQ(Grid().GetCellText(1, kReceive), "351.200000");
    EXPECT_EQ(Grid().GetCellText(2, Table::kSpacingColumn), "");
    // A receive edit leaves the transmit frequency alone.
    EXPECT_EQ(Transmit(0), Table::kUnsetFrequency);
}

// The transmit frequency that follows a receive frequency lies 5 MHz above it.
TEST_F(NetFreqTblViewTest, TheLinkedTransmitFrequencyFollowsTheReceiveFrequency) {
    // An entry holds the receive frequency in bytes 0-3 and the transmit frequency in bytes 4-7,
    // both little-endian. Written directly, 400 MHz skips the range check of a typed value, and
    // the linked frequency is not pulled into the range either.
    byteorder::WriteLe32(Entry(4), 0, 400'000'000);
    EXPECT_EQ(Table::ComputeLinkedTx(4), 405'000'000u);
    // The return value tells whether a frequency was stored: 1 here, 0 below for an entry without
    // a receive frequency.
    EXPECT_EQ(Table::ApplyLinkedTx(4), 1);
    EXPECT_EQ(Transmit(4), 405'000'000u);
    std::string text;
    Table::GetEntryText(4, Table::kTransmitColumn, &text);
    EXPECT_EQ(text, "405.000000");

    byteorder::WriteLe32(Entry(5), 4, 351'200'000);
    EXPECT_EQ(Table::ComputeLinkedTx(5), Table::kUnsetFrequency) << "no receive frequency";
    EXPECT_EQ(Table::ApplyLinkedTx(5), 0);
    EXPECT_EQ(Transmit(5), 351'200'000u) << "nothing is stored";
}

TEST_F(NetFreqTblViewTest, ClicksOpenTheReceiveCellAndKeysStayInTheTable) {
    // A click on either of the other columns moves the current cell to the receive column of the
    // same row and opens the editor there.
    for (const int column : {Table::kTransmitColumn, Table::kSpacingColumn}) {
        ClickCell(10, column);
        EXPECT_TRUE(view_->GetDlgItem(CNetFreqTblView::kFrequencyEdit)->isVisible());
        EXPECT_EQ(Grid().GetCurRow(), 10);
        EXPECT_EQ(Grid().GetCurCol(), kReceive);
        EXPECT_EQ(view_->GetCurrentEntry(), 9);
        // Closes the editor without a value, so the next click and the keys below start from the
        // plain grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        app_test::Pump();
    }
    KeyOnGrid(Qt::Key_End);
    EXPECT_EQ(Grid().GetCurRow(), Table::kEntryCount);
    // Down on the last row stays there and does not wrap to the first.
    KeyOnGrid(Qt::Key_Down);
    EXPECT_EQ(Grid().GetCurRow(), Table::kEntryCount);
    KeyOnGrid(Qt::Key_Home);
    EXPECT_EQ(Grid().GetCurRow(), 1);
}

TEST_F(NetFreqTblViewTest, DeleteEmptiesTheSelectedEntries) {
    for (const int row : {1, 2, 3}) {
        TypeInCell(Grid(), row, kReceive, QStringLiteral("351.2"));
    }
    SelectRows(1, 2);
    ASSERT_TRUE(view_->OnCmdMsg(cmd::kGridDelete));
    // Rows 1 and 2 are entries 0 and 1. Deleting fills the whole entry with 0xFF, flags included,
    // while entry 2 just behind the selection keeps its frequency.
    for (const int n : {0, 1}) {
        EXPECT_TRUE(std::all_of(Entry(n).begin(), Entry(n).end(),
                                [](std::uint8_t byte) { return byte == 0xFF; }));
    }
    EXPECT_EQ(Receive(2), 351'200'000u);
    EXPECT_EQ(Grid().GetCellText(1, kReceive), "");
}

TEST_F(NetFreqTblViewTest, TheChannelEditScreenFollowsTheTableBothWays) {
    // Puts entry 4 in use. The transmit and spacing controls are enabled only for such an entry,
    // as the empty row 8 shows further down.
    TypeInCell(Grid(), 5, kReceive, QStringLiteral("351.2"));
    Grid().SetCurRow(5);
    app_test::Pump();
    CNetChEditView* channel = OpenChannelEdit();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->CurrentEntry(), 4);
    EXPECT_EQ(channel->GetItemText(CNetChEditView::kChannelEdit), "5");
    EXPECT_EQ(channel->GetItemText(CNetChEditView::kReceiveEdit), "351.200000");
    // Transmit, spacing and the transceiver's beat shift edit an entry in use; the other two
    // beat-shift boxes need options the served model has not.
    for (const int id : {CNetChEditView::kTransmitEdit, CNetChEditView::kSpacingEdit,
                         CNetChEditView::kTransceiverBox}) {
        EXPECT_TRUE(channel->GetDlgItem(id)->isEnabled()) << id;
    }
    EXPECT_FALSE(channel->GetDlgItem(CNetChEditView::kTvuBox)->isEnabled());
    EXPECT_FALSE(channel->GetDlgItem(CNetChEditView::kKrmBox)->isEnabled());

    const std::size_t shown = Shown();
    TypeInto(channel->GetDlgItem(CNetChEditView::kTransmitEdit), QStringLiteral("600"));
    EXPECT_EQ(Transmit(4), kHighestHz);
    EXPECT_EQ(Shown() - shown, 1u);
    EXPECT_EQ(LastShown(), TextOf(kTransmitWarning));
    // A receive edit keeps the transmit frequency the user typed.
    TypeInto(channel->GetDlgItem(CNetChEditView::kReceiveEdit), QStringLiteral("351.25"));
    EXPECT_EQ(Receive(4), 351'250'000u);
    EXPECT_EQ(Transmit(4), kHighestHz);
    EXPECT_EQ(Grid().GetCellText(5, kReceive), "351.250000");

    // Focus on the spacing edit brings up the combo box in which the choice is made.
    Focus(channel->GetDlgItem(CNetChEditView::kSpacingEdit));
    auto* spacing = channel->GetItem<QComboBox>(CNetChEditView::kSpacingCombo);
    ASSERT_TRUE(spacing->isVisible());
    Choose(*spacing, TextOf(Table::kVeryNarrowText));
    // Very narrow spacing clears bits 0 and 1 of the erased flags byte: 0xFF becomes 0xFC. The
    // tick below then clears bit 2 as well, giving 0xF8.
    EXPECT_EQ(Entry(4)[Table::kFlagsByte], 0xFC);
    EXPECT_EQ(Grid().GetCellText(5, Table::kSpacingColumn), BytesOf(Table::kVeryNarrowText));

    channel->GetItem<QCheckBox>(CNetChEditView::kTransceiverBox)->click();
    app_test::Pump();
    EXPECT_EQ(Entry(4)[Table::kFlagsByte], 0xF8) << "ticked clears bit 2";

    // The table's row moves the screen, and the screen's channel moves the table.
    Grid().SetCurRow(8);
    app_test::Pump();
    EXPECT_EQ(channel->CurrentEntry(), 7);
    EXPECT_EQ(channel->GetItemText(CNetChEditView::kChannelEdit), "8");
    EXPECT_FALSE(channel->GetDlgItem(CNetChEditView::kTransmitEdit)->isEnabled());
    TypeInto(channel->GetDlgItem(CNetChEditView::kChannelEdit), QStringLiteral("1"));
    // One step down from channel 1 wraps to the last channel, 1023, and the table follows to its
    // last row.
    channel->GetItem<CMySpin>(CNetChEditView::kChannelSpin)->Step(CMySpin::kDown);
    app_test::Pump();
    EXPECT_EQ(channel->GetItemText(CNetChEditView::kChannelEdit), "1023");
    EXPECT_EQ(view_->GetCurrentEntry(), Table::kLastEntry);
    EXPECT_EQ(Grid().GetCurRow(), Table::kEntryCount);
    // 2000 lies beyond the last channel, so the edit still shows 1023.
    TypeInto(channel->GetDlgItem(CNetChEditView::kChannelEdit), QStringLiteral("2000"));
    EXPECT_EQ(channel->GetItemText(CNetChEditView::kChannelEdit), "1023");

    // Closing the table's frame takes the channel edit screen with it.
    view_->CloseFrame();
    PumpCloses();
    EXPECT_EQ(frame_->FindView<CNetChEditView>(), nullptr);
}

TEST_F(NetFreqTblViewTest, AutoSettingFillsAFreeRangeOnly) {
    int result = 0;
    RunAutoSetting({{CNetAutoSettingDlg::kStartEdit, QStringLiteral("1")},
                    {CNetAutoSettingDlg::kStopEdit, QStringLiteral("3")},
                    {CNetAutoSettingDlg::kTransmitEdit, QStringLiteral("351.2")}},
                   result);
    ASSERT_EQ(result, FormDialog::kIdOk);
    for (int n = 0; n < 3; ++n) {
        // Both frequencies rise by 12,500 Hz per entry. The third entry gets 351,168,750 + 25,000
        // = 351,193,750 Hz for receive and 351,225,000 Hz for transmit.
        const auto step = static_cast<std::uint32_t>(12'500 * n);
        EXPECT_EQ(Receive(n), kLowestHz + step) << n;
        EXPECT_EQ(Transmit(n), 351'200'000 + step) << n;
        EXPECT_EQ(Entry(n)[Table::kFlagsByte] & Table::kSpacingMask, Table::kNarrowValue);
    }
    EXPECT_EQ(Receive(3), Table::kUnsetFrequency);
    EXPECT_EQ(Grid().GetCellText(3, kReceive), "351.193750");

    // A stop before the start is not taken; a range with an entry in use is refused.
    const std::vector<std::uint8_t> before = table_;
    // The last two values make the range 2 to 10, which meets channels 2 and 3 filled above. The
    // refusal must come before the first write, so the whole table is compared. The result still
    // holds kIdOk from the first run, so the check also shows that the handler ran again.
    RunAutoSetting({{CNetAutoSettingDlg::kStartEdit, QStringLiteral("5")},
                    {CNetAutoSettingDlg::kStopEdit, QStringLiteral("4")},
                    {CNetAutoSettingDlg::kStopEdit, QStringLiteral("")},
                    {CNetAutoSettingDlg::kStartEdit, QStringLiteral("2")},
                    {CNetAutoSettingDlg::kStopEdit, QStringLiteral("10")}},
                   result);
    EXPECT_NE(result, FormDialog::kIdOk);
    EXPECT_EQ(LastShown(), TextOf(CNetAutoSettingDlg::kRangeInUseText));
    EXPECT_EQ(table_, before);
}

TEST_F(NetFreqTblViewTest, TheStepComesFromTheChoiceWhateverTheListShows) {
    EXPECT_EQ(CNetAutoSettingDlg::StepHz(CNetAutoSettingDlg::kStep6250), 6250u);
    EXPECT_EQ(CNetAutoSettingDlg::StepHz(CNetAutoSettingDlg::kStep12500), 12500u);
    EXPECT_EQ(CNetAutoSettingDlg::StepHz(CNetAutoSettingDlg::kStep25000), 25000u);
    // The first two arguments are channel numbers: 7 and 8 fill entries 6 and 7. Entry 7 is
    // therefore one step above the start, 351,168,750 + 6,250 = 351,175,000 Hz.
    CNetAutoSettingDlg::ApplyToTable(7, 8, kLowestHz, kLowestHz, CNetAutoSettingDlg::kStep6250,
                                     Table::kVeryNarrowValue);
    EXPECT_EQ(Receive(7), kLowestHz + 6250);
    EXPECT_EQ(Entry(7)[Table::kFlagsByte], 0xFC);
}

}  // namespace
