/*
 * Runs the test frequency grid without the main frame, sending it keys and commands and checking
 * the table it edits. The fixture loads the language, sets the default model and creates new data
 * before it builds and shows the view. Tests reach the table in two ways, through the frequency
 * object's calls and as raw bytes of the memory block; after changing it directly they redraw the
 * rows if the grid's text matters. Grid row n shows entry n - 1.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Frequency.h"
#include "core/Language.h"
#include "core/NetFrequency.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/TestFreqView.h"

// The test frequency screen on a new data set, shown on its own.

namespace {

// Sixteen entries of 8 bytes, so entry 14 starts at byte 112.
constexpr std::size_t kTableBytes = 128;
constexpr int kRx = CFrequency::kReceive;
constexpr int kTx = CFrequency::kTransmit;

class TestFreqViewTest : public testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
        view_ = std::make_unique<CTestFreqView>();
        view_->show();
        // QApplication::focusWidget looks in the active window, so the view must be active for
        // Focused to find its editors.
        QApplication::setActiveWindow(view_.get());
        // The view stands without a frame here, so the fixture makes this call itself.
        view_->InitialUpdate();
        QCoreApplication::processEvents();
    }

    CMyFlexGrid& Grid() { return *view_->Grid(); }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static CFrequency& Frequencies() { return CNetFrequency::Instance(); }
    // The span refers to the live table, and writing through it changes the image; TableBytes
    // gives a copy to compare with later.
    static std::span<std::uint8_t> Table() {
        return CMemory::Instance().Sections().TestFrequencyBlock.first(kTableBytes);
    }
    static std::vector<std::uint8_t> TableBytes() {
        const std::span<const std::uint8_t> table = Table();
        return {table.begin(), table.end()};
    }
    static std::string Entry(int entry, int direction) {
        std::string text;
        Frequencies().FormatTestFrequency(entry, direction, text);
        return text;
    }
    static void Set(int entry, int direction, const char* frequency) {
        std::string text = frequency;
        // A result of 0 means the frequency was not accepted.
        ASSERT_NE(Frequencies().SetTestFrequency(entry, direction, text, 4), 0) << frequency;
    }
    void GoTo(int row, int column) {
        Grid().SetFocus();
        Grid().SetRowSelectMode(false);
        Grid().SetCurRow(row);
        Grid().SetCurCol(column);
        QCoreApplication::processEvents();
    }
    static void Key(QWidget* target, int key) {
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<CTestFreqView> view_;
};

TEST_F(TestFreqViewTest, RowsShowTheTable) {
    for (int entry = 0; entry < CFrequency::kTestFrequencyCount; ++entry) {
        EXPECT_EQ(Grid().GetCellText(entry + 1, CTestFreqView::kRxColumn), Entry(entry, kRx));
        EXPECT_EQ(Grid().GetCellText(entry + 1, CTestFreqView::kTxColumn), Entry(entry, kTx));
    }
    // Makes sure the loop above did not merely compare empty cells with empty entries.
    EXPECT_NE(Grid().GetCellText(1, CTestFreqView::kRxColumn), "");
    EXPECT_EQ(view_->windowTitle(), QStringLiteral("Test Frequency"));
}

// Four rows pasted at row 15 fill rows 15 and 16 and drop the rest.
TEST_F(TestFreqViewTest, PasteAtTheEndDropsTheRowsBeyondTheTable) {
    const char* frequencies[] = {"351.2", "351.2125", "351.225", "351.2375"};
    for (int entry = 0; entry < 4; ++entry) {
        Set(entry, kRx, frequencies[entry]);
    }
    Grid().SetFocus();
    Grid().SetRowSelectMode(true);
    Grid().SetCurRow(1);
    Grid().SetSelEndRow(4);
    view_->OnCmdMsg(cmd::kCopy);
    // Taken after the four frequencies are set and before the paste, so any difference comes from
    // the paste alone.
    const std::vector<std::uint8_t> before = TableBytes();
    GoTo(15, CTestFreqView::kRxColumn);
    view_->OnCmdMsg(cmd::kPaste);
    const std::vector<std::uint8_t> after = TableBytes();
    // The 14 entries before row 15, 112 bytes, must be untouched.
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + 14 * 8, before.begin()));
    // The last 16 bytes, entries 14 and 15, must equal entries 0 and 1; copied entries 2 and 3
    // have no row to go to.
    EXPECT_TRUE(std::equal(after.begin() + 14 * 8, after.end(), before.begin()));
    EXPECT_EQ(Grid().GetCellText(16, CTestFreqView::kRxColumn), Entry(1, kRx));
}

TEST_F(TestFreqViewTest, EmptyingTheOnlyReceiveFrequencyBringsTheDefaultsBack) {
    // The defaults must be copied before the table is emptied in the next step.
    const std::vector<std::uint8_t> defaults = TableBytes();
    std::ranges::fill(Table(), CMemory::kEmptyByte);
    // Entry 5 becomes the only one set, so emptying it in row 6 leaves no receive frequency in the
    // table.
    Set(5, kRx, "351.25");
    view_->DrawAllRows();
    GoTo(6, CTestFreqView::kRxColumn);
    Key(&Grid(), Qt::Key_Delete);
    ASSERT_EQ(Focused(), view_->GetDlgItem(CTestFreqView::kCellEdit));
    Key(Focused(), Qt::Key_Return);
    // The whole table returns to the new data's contents, not just the entry that was emptied.
    EXPECT_EQ(TableBytes(), defaults);
    EXPECT_EQ(Grid().GetCellText(1, CTestFreqView::kRxColumn), Entry(0, kRx));
    EXPECT_EQ(Grid().GetCellText(6, CTestFreqView::kRxColumn), Entry(5, kRx));
}

TEST_F(TestFreqViewTest, DigitOnAnEmptyTransmitCellOpensTheReceiveEditor) {
    // The test depends on entry 10, row 11, being empty in new data.
    ASSERT_EQ(Frequencies().IsTestFrequencySet(10, kRx), 0);
    GoTo(11, CTestFreqView::kTxColumn);
    Key(&Grid(), '3');
    EXPECT_EQ(Grid().GetCurCol(), CTestFreqView::kRxColumn);
    ASSERT_EQ(Focused(), view_->GetDlgItem(CTestFreqView::kCellEdit));
    // The digit typed on the transmit cell is not lost: it becomes the first character in the
    // receive editor.
    EXPECT_EQ(view_->GetItemText(CTestFreqView::kCellEdit), "3");
    // Enter on that cell opens nothing: the cell moves on.
    Key(Focused(), Qt::Key_Escape);
    GoTo(11, CTestFreqView::kTxColumn);
    Key(&Grid(), Qt::Key_Return);
    EXPECT_NE(Focused(), view_->GetDlgItem(CTestFreqView::kCellEdit));
    // From the transmit cell of row 11, Enter goes on to the next row.
    EXPECT_EQ(Grid().GetCurRow(), 12);
}

TEST_F(TestFreqViewTest, DeleteOnATransmitCellKeepsTheReceiveFrequency) {
    Set(0, kRx, "351.2");
    Set(0, kTx, "351.3");
    view_->DrawAllRows();
    GoTo(1, CTestFreqView::kTxColumn);
    // Delete opens the emptied editor, and Enter then stores the empty text for the transmit side
    // alone.
    Key(&Grid(), Qt::Key_Delete);
    ASSERT_EQ(Focused(), view_->GetDlgItem(CTestFreqView::kCellEdit));
    Key(Focused(), Qt::Key_Return);
    // The text is formatted with six decimals, so 351.2 reads back as 351.200000.
    EXPECT_EQ(Entry(0, kRx), "351.200000");
    EXPECT_EQ(Frequencies().IsTestFrequencySet(0, kTx), 0);
    EXPECT_EQ(Grid().GetCellText(1, CTestFreqView::kRxColumn), "351.200000");
    EXPECT_EQ(Grid().GetCellText(1, CTestFreqView::kTxColumn), "");
}

TEST_F(TestFreqViewTest, DeleteOfSelectedRowsAndTheClosingNote) {
    Set(2, kRx, "351.2");
    Grid().SetFocus();
    Grid().SetRowSelectMode(true);
    Grid().SetCurRow(3);
    // Start and end are the same row, so just entry 2 is selected.
    Grid().SetSelEndRow(3);
    view_->OnCmdMsg(cmd::kGridDelete);
    EXPECT_EQ(Frequencies().IsTestFrequencySet(2, kRx), 0);
    EXPECT_EQ(Grid().GetCellText(3, CTestFreqView::kRxColumn), "");

    // Closing tells the user where the frequencies are kept.
    AppMessageEvent::Send(view_.get(), appmsg::kCloseRequest);
    // Exactly one message in the whole test: deleting the row put up none.
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown()[0].text, Cp932::ToUnicode(Text(10026021)));
    EXPECT_EQ(test_objects::Modal().Shown()[0].caption, QStringLiteral("Test Frequency"));
}

}  // namespace
