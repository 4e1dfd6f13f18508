/*
 * Works the display customisation screen through its grids, cell editors, tabs and buttons, and
 * compares the result with the raw display block of CMemory. The block consists of 16-byte slots,
 * each with a text and a mark that the entry is present, and the rules class maps table rows to
 * slots in an order that differs from the grid's. The first fixture shows the screen on new data;
 * the second adds a data file with other texts for the import tests. Tests that write to the block
 * directly must have the view redraw before they read the grid.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "views/features/DispCustomView.h"

// The display customisation screen on a new data set, shown on its own.

namespace {

using Bytes = std::vector<std::uint8_t>;
using Rules = CDispCustomViewRules;

constexpr int kCurrent = Rules::kCurrentColumn;
constexpr std::size_t kSlot = Rules::kSlotSize;

// Each test gets a new data set and a new view, since the block is shared by the whole process and
// would carry one test's edits into the next.
class DispCustomViewTest : public testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
        view_ = std::make_unique<CDispCustomView>();
        view_->show();
        // Focused() finds a widget only while its window is active, and the editor checks rest on
        // it.
        QApplication::setActiveWindow(view_.get());
        view_->InitialUpdate();
        QCoreApplication::processEvents();
    }

    CMyFlexGrid& Grid(int table = 0) { return *view_->Grid(table); }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // A view of the live bytes: writing through it changes the data set without telling the
    // screen.
    static std::span<std::uint8_t> Block() {
        return CMemory::Instance().Sections().DisplayCustomBlock;
    }
    // Makes a copy, so that a snapshot stays as it was while the block changes.
    static Bytes BlockBytes() { return {Block().begin(), Block().end()}; }
    // The 16 bytes of a slot of table 0.
    static Bytes Slot(int slot) {
        // Slot 17, for example, begins at byte 17 * 16 = 272 of the block.
        const auto first = Block().begin() + static_cast<std::ptrdiff_t>(slot * kSlot);
        return {first, first + static_cast<std::ptrdiff_t>(kSlot)};
    }
    static void Key(QWidget* target, int key) {
        // The events are processed afterwards so that work queued by the key press is done before
        // the caller checks anything.
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        QCoreApplication::processEvents();
    }
    void Click(int id) {
        view_->GetItem<QPushButton>(id)->click();
        QCoreApplication::processEvents();
    }
    // Opens the editor of a row of table 0 with Enter, types the text and commits with Enter.
    void TypeIntoRow(int gridRow, const QString& text) {
        Grid().SetFocus();
        Grid().SetCurRow(gridRow);
        Grid().SetCurCol(kCurrent);
        Key(&Grid(), Qt::Key_Return);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(Focused(), view_->CellEdit(0));
        // With everything selected, the typed characters replace the old text instead of adding to
        // it.
        view_->CellEdit(0)->selectAll();
        QTest::keyClicks(view_->CellEdit(0), text);
        Key(view_->CellEdit(0), Qt::Key_Return);
    }
    static std::string Text(int number) { return CLanguage::Instance().GetText(number); }

    std::unique_ptr<CDispCustomView> view_;
};

TEST_F(DispCustomViewTest, GridsShowEveryShownRowWithItsLabelAndTexts) {
    const struct {
        int table;
        int rows;
    } cases[] = {{0, 122}, {1, 15}, {2, 68}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // One more than the entries, for the title row.
        EXPECT_EQ(Grid(c.table).GetRowCount(), c.rows + 1);
        for (int row = 1; row <= c.rows; ++row) {
            const std::string label = Grid(c.table).GetCellText(row, Rules::kLabelColumn);
            EXPECT_FALSE(label.empty()) << row;
            EXPECT_EQ(label.find("ID:"), std::string::npos) << row;
        }
    }
    EXPECT_EQ(Grid(0).GetCellText(1, Rules::kLabelColumn), Text(10140474));
    // The length counts the editable part only: "CH No." and five spaces make 11 characters, and
    // the "%%%" behind them is the part that the radio fills in.
    EXPECT_EQ(Grid(0).GetCellText(9, Rules::kLengthColumn), "11");
    EXPECT_EQ(Grid(0).GetCellText(9, Rules::kDefaultColumn), "CH No.     %%%");
    EXPECT_EQ(Grid(0).GetCellText(9, kCurrent), "CH No.     %%%");
    EXPECT_EQ(Grid(2).GetCellText(1, kCurrent), "  OK");
    EXPECT_EQ(view_->windowTitle(), Cp932::ToUnicode(Text(CDispCustomView::kCaptionText)));
}

TEST_F(DispCustomViewTest, TwoLettersInACutTextStoreThemAndShowTheRadiosPart) {
    TypeIntoRow(9, QStringLiteral("AB"));
    // Grid row 9 is table row 8, whose text is kept in slot 17.
    const Bytes slot = Slot(17);
    const Bytes expected{'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), slot.begin()));
    EXPECT_EQ(slot[Rules::kPresentMarkOffset], Rules::kPresentMark);
    // The nine zeros behind "AB" show as spaces, so that "%%%" stays at character 11.
    EXPECT_EQ(Grid().GetCellText(9, kCurrent), "AB         %%%");
}

TEST_F(DispCustomViewTest, ClearedPlainTextStoresZerosAndKeepsTheMark) {
    Grid().SetFocus();
    Grid().SetCurRow(1);
    Grid().SetCurCol(kCurrent);
    // Delete opens the editor already empty, unlike Enter, which needs a selectAll before typing.
    // Nothing is stored until Enter is pressed in the editor.
    Key(&Grid(), Qt::Key_Delete);
    ASSERT_EQ(Focused(), view_->CellEdit(0));
    EXPECT_TRUE(view_->CellEdit(0)->text().isEmpty());
    Key(view_->CellEdit(0), Qt::Key_Return);

    const Bytes slot = Slot(256);
    // The 14 bytes are the row's full text length. The mark is checked on its own because clearing
    // a text must not make the entry count as absent.
    EXPECT_TRUE(std::all_of(slot.begin(), slot.begin() + 14, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(slot[Rules::kPresentMarkOffset], Rules::kPresentMark);
    EXPECT_EQ(Grid().GetCellText(1, kCurrent), "");
    EXPECT_EQ(Grid().GetCurRow(), 2) << "Enter moves on to the next row";
}

// A text read from the radio or a file may fill its 16 bytes: it shows no further than its row.
TEST_F(DispCustomViewTest, FullPlainTextStopsAtTheRowLength) {
    const auto slot = Block().subspan(256 * kSlot, kSlot);
    // Overwrites the whole slot, mark included, so no zero is left to end the text. Only the row's
    // length can stop it at 14.
    std::fill(slot.begin(), slot.end(), std::uint8_t{'X'});
    view_->DrawCurrentTexts();
    EXPECT_EQ(Grid().GetCellText(1, kCurrent), std::string(14, 'X'));
}

TEST_F(DispCustomViewTest, MarkedRecordShowsAndStoresBetweenItsMarks) {
    const std::string shown = Grid().GetCellText(87, kCurrent);
    ASSERT_EQ(shown.size(), 14u);
    // The cast is needed where char is signed: there 0xAB would be negative and never equal the
    // int 0xAB.
    EXPECT_EQ(static_cast<std::uint8_t>(shown.front()), 0xAB);
    EXPECT_EQ(static_cast<std::uint8_t>(shown.back()), 0xBB);
    EXPECT_EQ(shown.substr(1, 12), " GPS UPLOAD ");

    TypeIntoRow(87, QStringLiteral("SENT"));
    const Bytes slot = Slot(118);
    // The edit replaces only the 12 characters between the marks: "SENT" and eight spaces. Here
    // the padding is stored as spaces, whereas the cut text above is padded with zeros.
    const Bytes expected{0xAB, 'S', 'E', 'N', 'T', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0xBB};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), slot.begin()));
    EXPECT_EQ(Grid().GetCellText(87, kCurrent), std::string(expected.begin(), expected.end()));
}

TEST_F(DispCustomViewTest, DefaultRestoresEveryEntryHiddenRowsIncluded) {
    const Bytes defaults = BlockBytes();
    TypeIntoRow(9, QStringLiteral("AB"));
    // A row the screen does not show (table 0 row 200, slot 247) and a table 2 row.
    std::fill_n(Block().begin() + 247 * kSlot, kSlot, std::uint8_t{0x41});
    // Slot 384 + 7 = 391. Filling it with 0xFF destroys its mark as well as its text.
    std::fill_n(Block().begin() + (384 + 7) * kSlot, kSlot, std::uint8_t{0xFF});
    // Moves away from row 1, so that the check for row 1 below shows that the button reset it.
    Grid().SetCurRow(50);

    Click(CDispCustomView::kDefaultButton);

    EXPECT_EQ(BlockBytes(), defaults);
    for (int table = 0; table < Rules::kTableCount; ++table) {
        // Runs over the whole default table, not the grid's rows, and so reaches the entries that
        // are not shown.
        for (int row = 0; row < static_cast<int>(Rules::GetDefaultTable(table).size()); ++row) {
            EXPECT_EQ(Rules::RowSlot(table, row)[Rules::kPresentMarkOffset], Rules::kPresentMark);
        }
        EXPECT_EQ(Grid(table).GetCurRow(), 1);
    }
    EXPECT_EQ(Grid().GetCellText(9, kCurrent), "CH No.     %%%");
}

TEST_F(DispCustomViewTest, TabsShowOneGridEach) {
    auto* tabs = view_->GetItem<QTabBar>(CDispCustomView::kTabControl);
    ASSERT_EQ(tabs->count(), 3);
    for (int table = 0; table < 3; ++table) {
        EXPECT_EQ(tabs->tabText(table).isEmpty(), false);
        tabs->setCurrentIndex(table);
        QCoreApplication::processEvents();
        // Checks all three grids at every step, so a grid that stays visible behind the chosen one
        // is found too.
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(Grid(other).isVisible(), other == table) << table << "/" << other;
        }
    }
}

// ---- Import from another data file.

class DispCustomImportTest : public DispCustomViewTest {
protected:
    // Writes the changed block to a file and then puts the defaults back, in the block and on the
    // screen. Each test thus starts with a file that differs from the data set, and other_ holds
    // what a successful import must give.
    void SetUp() override {
        DispCustomViewTest::SetUp();
        // The other file's texts: every shown text of table 0 replaced.
        defaults_ = BlockBytes();
        for (int row = 0; row < 122; ++row) {
            Rules::StoreRowText(0, row, "OTHER");
        }
        // What the import leaves: the file's texts, with the texts that older data versions lack
        // renewed (the file has this image's data version).
        CMemory::Instance().FillMissingDisplayTexts();
        // Taken after the renewal above, as an import is expected to end with the same renewed
        // texts.
        other_ = BlockBytes();
        path_ = test_objects::TemporaryFolder() + QStringLiteral("/other.dat");
        QString error;
        ASSERT_EQ(CDataFile::Instance().WriteDataFile(path_, error), CDataFile::kResultOk);
        std::ranges::copy(defaults_, Block().begin());
        view_->DrawCurrentTexts();
    }

    Bytes FileBytes() const {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        return {data.begin(), data.end()};
    }
    void WriteFile(const Bytes& bytes) const {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    // The same file scrambled with another key byte.
    void Rekey(std::uint8_t key) const {
        Bytes bytes = FileBytes();
        const std::uint8_t old = bytes[CDataFile::kKeyByteOffset];
        // Every body byte was XORed with the old key, so XORing it with old ^ key swaps the keys
        // in one pass. With old key 0x10 and new key 0x5A, a plain 0x41 is stored as 0x51 and
        // becomes 0x51 ^ 0x4A = 0x1B, which is 0x41 ^ 0x5A.
        for (std::size_t i = CDataFile::kMainImageBodyOffset; i < bytes.size(); ++i) {
            bytes[i] ^= static_cast<std::uint8_t>(old ^ key);
        }
        bytes[CDataFile::kKeyByteOffset] = key;
        WriteFile(bytes);
    }
    void Import() {
        // The answer is queued first because the file dialog opens while the click is being
        // handled.
        test_objects::FileDialogs().AnswerNext(path_);
        Click(CDispCustomView::kOpenButton);
    }

    Bytes defaults_;
    Bytes other_;
    QString path_;
};

TEST_F(DispCustomImportTest, DataFileOfThisProgramReplacesTheBlock) {
    // -1 imports the file as it was written. 0 leaves the body unscrambled and 0x5A scrambles it
    // anew; Rekey reads the current key from the file, so the passes can follow one another.
    for (const int key : {-1, 0, 0x5A}) {
        SCOPED_TRACE(key);
        if (key >= 0) {
            Rekey(static_cast<std::uint8_t>(key));
        }
        // The pass before has already imported the texts; without this the comparison would hold
        // even if the import did nothing.
        std::ranges::copy(defaults_, Block().begin());
        Grid().SetCurRow(40);
        Import();
        EXPECT_EQ(BlockBytes(), other_);
        EXPECT_EQ(Grid().GetCellText(2, kCurrent), "OTHER");
        EXPECT_EQ(Grid().GetCurRow(), 1);
    }
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
    ASSERT_FALSE(test_objects::FileDialogs().Requests().empty());
    EXPECT_TRUE(test_objects::FileDialogs().Requests().back().filter.contains("*.dat"));
}

TEST_F(DispCustomImportTest, RefusedFilesLeaveTheBlockAsItWas) {
    const Bytes good = FileBytes();
    // Starts from the good bytes each time, so a case differs from a valid file only in what it
    // patches.
    const auto patched = [&good](std::size_t offset, Bytes with) {
        Bytes bytes = good;
        std::ranges::copy(with, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return bytes;
    };
    const struct {
        const char* name;
        Bytes bytes;
        int text;
    } cases[] = {
        {"source file", patched(CDataFile::kFileTypeOffset, {'S'}), 10026014},
        {"other model", patched(CDataFile::kModelInfoOffset, Bytes(16, 0x00)), 10026014},
        {"foreign file", patched(0, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}), 10026062},
        {"cut short", Bytes(good.begin(), good.begin() + 1000), 10026001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t shownBefore = test_objects::Modal().Shown().size();
        WriteFile(c.bytes);
        Import();
        EXPECT_EQ(BlockBytes(), defaults_);
        ASSERT_EQ(test_objects::Modal().Shown().size(), shownBefore + 1);
        const QString shown = test_objects::Modal().Shown().back().text;
        // The message names the file without its folder.
        const QString expected = Cp932::ToUnicode(Text(c.text)).replace(QStringLiteral("%s"),
                                                                         QStringLiteral("other.dat"));
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(DispCustomImportTest, CancelledChoiceChangesNothing) {
    // No answer has been queued for the file dialog, which here counts as a cancelled choice and
    // brings up no message.
    Click(CDispCustomView::kOpenButton);
    EXPECT_EQ(BlockBytes(), defaults_);
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

}  // namespace
