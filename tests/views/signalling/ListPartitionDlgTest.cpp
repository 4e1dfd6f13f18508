/*
 * Drives the list partition dialog, which divides an area of 1000 records of 32 bytes, from 0x7D00
 * up to 0xFA00, among unit IDs, group IDs and statuses. A test sets up marked lists, opens the
 * dialog, types or spins counts and clicks OK. It then checks the directory of offsets and counts,
 * the records themselves and the message boxes shown. Accepted changes must move records along
 * with their lists, while refused or cancelled ones must leave the image byte for byte as it was.
 * The last test takes a new layout through a data file and a text export.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Language.h"
#include "files/DataFile.h"
#include "files/ExportData.h"
#include "files/ImportData.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "platform/MessageBoxStyle.h"
#include "rules/signalling/DFCViewRules.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "views/signalling/ListPartitionDlg.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Dlg = CListPartitionDlg;

constexpr int kUnit = Dlg::kUnitCountRow;
constexpr int kGroup = Dlg::kGroupCountRow;
constexpr int kStatus = Dlg::kStatusCountRow;

CMemory& Memory() {
    return CMemory::Instance();
}
std::span<std::uint8_t> Directory() {
    return Memory().Sections().IdListDirectory;
}
// The field is a byte position in the directory. Offsets are 32-bit and counts 16-bit, both
// little-endian, and the offsets are positions in the main image.
std::uint32_t Offset(std::size_t field) {
    return byteorder::ReadLe32(Directory(), field);
}
std::uint16_t Count(std::size_t field) {
    return byteorder::ReadLe16(Directory(), field);
}
QString Text(int number) {
    return CLanguage::Instance().GetUiText(number);
}
// Takes the bytes out of the image. A span kept across OK would show the changed memory and could
// not serve as the old state.
Bytes Copy(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}
// An empty record is all 0xFF, so this is how the tests recognise rows a larger list has gained.
bool AllEmpty(std::span<const std::uint8_t> bytes) {
    return std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0xFF; });
}

// A new data set: 100 unit IDs at 0x7D00, 250 group IDs at 0x8980, 50 statuses at 0xA8C0. Every
// record gets bytes of its own so that a move shows.
class ListPartition : public ::testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CDataFile::Instance().ClearImage();
        Memory().InitDefaults(true);
        Mark(Memory().Sections().UnitIdList, 0x10);
        Mark(Memory().Sections().GroupIdList, 0x20);
        Mark(Memory().Sections().StatusList, 0x30);
    }

    // Every record in use with an ID (status number) of its own.
    static void Mark(std::span<std::uint8_t> list, std::uint8_t tag) {
        // The fill comes first because the lines after it overwrite parts of the record. The index
        // in byte 0 tells up to 256 records apart, enough for the 250 groups, and the tag tells
        // the lists apart.
        for (std::size_t index = 0; index * 32 < list.size(); ++index) {
            const std::span<std::uint8_t> record = list.subspan(index * 32, 32);
            std::ranges::fill(record, tag);
            record[0] = static_cast<std::uint8_t>(index);
            byteorder::WriteLe16(record, 18, static_cast<std::uint16_t>(index + 1));
            record[16] = static_cast<std::uint8_t>(index + 1);
        }
    }

    void Open() {
        dialog_ = std::make_unique<Dlg>();
        dialog_->InitDialog();
        dialog_->show();
        // Keyboard focus needs an active window; without it the edits would not get the focus
        // changes that Type depends on.
        QApplication::setActiveWindow(dialog_.get());
        QCoreApplication::processEvents();
    }
    CInputChar* Edit(int row) const { return dialog_->GetItem<CInputChar>(Dlg::EditOf(row)); }
    std::string Shown(int id) const { return dialog_->GetItemText(id); }

    // Types the count and leaves the edit, which takes it.
    void Type(int row, const QString& text) {
        // The dialog takes a count when the edit loses focus, so the closing Tab is what applies
        // the number. The old text is selected and deleted first, or the new digits would be added
        // to it.
        CInputChar* edit = Edit(row);
        edit->setFocus();
        QCoreApplication::processEvents();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Clicks the button once, for one step; a direction of 0 or less means down.
    void Spin(int row, int direction) {
        auto* spin = dialog_->GetItem<CMySpin>(Dlg::SpinOf(row));
        (direction > 0 ? spin->UpButton() : spin->DownButton())->click();
    }
    void ClickOk() { dialog_->GetItem<QPushButton>(FormDialog::kIdOk)->click(); }
    bool Accepted() const { return dialog_->result() == QDialog::Accepted; }
    // The list grows throughout a test, so the tests compare its size to see whether a step raised
    // a box and look at the last entry for its text.
    const std::vector<ShownMessageBox>& Boxes() const { return test_objects::Modal().Shown(); }

    std::unique_ptr<Dlg> dialog_;
};

TEST_F(ListPartition, OpensWithTheCountsInUseAndTheTotal) {
    CDFCViewRules::ClearList(CDFCViewRules::kGroupList);
    std::string id = "7";
    CDFCViewRules::SetGroupIdText(id, 9, 1);  // only record 10 is used
    Open();
    EXPECT_EQ(Shown(Dlg::EditOf(kUnit)), "100");
    EXPECT_EQ(Shown(Dlg::EditOf(kGroup)), "250");
    EXPECT_EQ(Shown(Dlg::EditOf(kStatus)), "50");
    EXPECT_EQ(Shown(Dlg::InUseOf(kUnit)), "100");
    // The in-use figure is the number of the last used record, not how many are used: with record
    // 10 alone in use it shows 10.
    EXPECT_EQ(Shown(Dlg::InUseOf(kGroup)), "10");
    // The total adds up the list sizes, 100 + 250 + 50, and takes no account of how many records
    // are used.
    EXPECT_EQ(Shown(Dlg::TotalEdit()), "400");
    EXPECT_EQ(dialog_->windowTitle(), Text(10142001));
    EXPECT_TRUE(Edit(kUnit)->isVisible());
    EXPECT_EQ(dialog_->GetDlgItem(2220), nullptr);  // no rows of other models' lists
}

TEST_F(ListPartition, GrowingTheGroupAndStatusListsFillsTheArea) {
    const Bytes statuses = Copy(Memory().Sections().StatusList);
    const Bytes groups = Copy(Memory().Sections().GroupIdList);
    Open();
    Type(kStatus, QStringLiteral("207"));
    Type(kGroup, QStringLiteral("693"));
    // 100 + 693 + 207 is exactly 1000, the largest total allowed.
    EXPECT_EQ(Shown(Dlg::TotalEdit()), "1000");
    ClickOk();
    ASSERT_TRUE(Accepted());
    EXPECT_TRUE(Boxes().empty());
    // The units keep their size, so the group list stays where it is and grows upwards.
    EXPECT_EQ(Offset(CMemory::kGroupListOffsetField), 0x8980u);
    EXPECT_EQ(Count(CMemory::kGroupListCountField), 693);
    // 693 records of 32 bytes are 0x56A0 bytes, and 0x8980 + 0x56A0 = 0xE020.
    EXPECT_EQ(Offset(CMemory::kStatusListOffsetField), 0xE020u);
    EXPECT_EQ(Count(CMemory::kStatusListCountField), 207);
    const std::span<const std::uint8_t> statusList = Memory().Sections().StatusList;
    // 207 statuses take 0x19E0 bytes, which brings the list from 0xE020 exactly to the end of the
    // area at 0xFA00.
    EXPECT_EQ(statusList.data() + statusList.size(), Memory().Edit().main.data() + 0xFA00);
    EXPECT_EQ(Copy(statusList.first(50 * 32)), statuses);
    // The 50 old statuses stay in front and the 157 new rows behind them must be empty, with no
    // leftovers of the group records that were there.
    EXPECT_TRUE(AllEmpty(statusList.subspan(50 * 32)));
    const std::span<const std::uint8_t> groupList = Memory().Sections().GroupIdList;
    EXPECT_EQ(Copy(groupList.first(250 * 32)), groups);
    EXPECT_TRUE(AllEmpty(groupList.subspan(250 * 32)));
}

TEST_F(ListPartition, OneMoreUnitMovesTheOtherListsWithTheirRecords) {
    const Bytes groups = Copy(Memory().Sections().GroupIdList);
    const Bytes statuses = Copy(Memory().Sections().StatusList);
    Open();
    Spin(kUnit, 1);
    EXPECT_EQ(Shown(Dlg::EditOf(kUnit)), "101");
    ClickOk();
    ASSERT_TRUE(Accepted());
    // Each list moves up by a single record, so its old and new places overlap, and the last group
    // lands on what was the first status. Comparing the full contents catches a move that
    // overwrites records before they are read.
    EXPECT_EQ(Offset(CMemory::kGroupListOffsetField), 0x8980u + 32);
    EXPECT_EQ(Offset(CMemory::kStatusListOffsetField), 0xA8C0u + 32);
    EXPECT_EQ(Copy(Memory().Sections().GroupIdList), groups);
    EXPECT_EQ(Copy(Memory().Sections().StatusList), statuses);
    EXPECT_TRUE(AllEmpty(Memory().Sections().UnitIdList.subspan(100 * 32)));
}

TEST_F(ListPartition, CuttingRecordsInUseAsksFirst) {
    // Taken before the dialog opens, so the cancelled attempt is compared with the untouched data.
    const Bytes image = Copy(Memory().Edit().main);
    Open();
    Type(kGroup, QStringLiteral("200"));
    // All 250 groups are in use, so a count of 200 would drop 50 of them. The answer has to be
    // queued before the click, because the box runs inside it.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    ClickOk();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, Text(10026128));
    // The second button is the default, so pressing Enter without reading does not confirm the
    // loss.
    EXPECT_EQ(Boxes().back().style & msgbox::kDefaultButtonMask, msgbox::kDefaultButton2);
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(Copy(Memory().Edit().main), image);

    // Cancel left the dialog open with the typed 200, so the same dialog can be confirmed again.
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    ClickOk();
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(Count(CMemory::kGroupListCountField), 200);
    // The status list closes up behind the shorter group list, at 0x8980 + 0x1900 = 0xA280, and
    // keeps its 50 entries.
    EXPECT_EQ(Offset(CMemory::kStatusListOffsetField), 0x8980u + 200 * 32);
    EXPECT_EQ(CDFCViewRules::CountListEntries(CDFCViewRules::kGroupList), 200);
    EXPECT_EQ(CDFCViewRules::CountListEntries(CDFCViewRules::kStatusList), 50);
}

TEST_F(ListPartition, TypedCountsAreClampedAndTheTotalGuarded) {
    Open();
    Type(kStatus, QStringLiteral("208"));
    // A count above the list's own limit is cut to 207 without a box; only passing the common
    // total raises one.
    EXPECT_EQ(Shown(Dlg::EditOf(kStatus)), "207");
    EXPECT_TRUE(Boxes().empty());
    // 1000 unit IDs would make the total pass 1000: refused, the old count stays.
    Type(kUnit, QStringLiteral("1001"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, Text(10026124));
    EXPECT_EQ(Shown(Dlg::EditOf(kUnit)), "100");
    // The refused number never enters the total: 100 + 250 + 207 = 557.
    EXPECT_EQ(Shown(Dlg::TotalEdit()), "557");
    // Spins stop at their ends.
    Type(kUnit, QStringLiteral("0"));
    Spin(kUnit, -1);
    EXPECT_EQ(Shown(Dlg::EditOf(kUnit)), "0");
    Spin(kStatus, 1);
    EXPECT_EQ(Shown(Dlg::EditOf(kStatus)), "207");
    EXPECT_EQ(Boxes().size(), 1u);
    // A spin that would pass the total is refused with the box.
    Type(kGroup, QStringLiteral("793"));
    EXPECT_EQ(Shown(Dlg::TotalEdit()), "1000");
    Spin(kGroup, 1);
    EXPECT_EQ(Shown(Dlg::EditOf(kGroup)), "793");
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(ListPartition, ADirectoryThatDoesNotFitIsRefusedAndNothingChanges) {
    const struct {
        const char* name;
        // The offsets and counts go into the directory as they stand. The status entry is not
        // rewritten and keeps its 50 records at 0xA8C0.
        std::uint32_t unitOffset;
        std::uint16_t units;
        std::uint32_t groupOffset;
        std::uint16_t groups;
        // The text number of the expected box. The group list in the last case also ends past the
        // area, at 0x10040, yet the box must be the one about the total.
        int message;
    } cases[] = {
        {"area beyond the image", 0xF000, 10, 0xF140, 10, 10142011},
        {"group list outside the area", 0x7D00, 10, 0x100, 10, 10142011},
        {"group list past the area", 0x7D00, 10, 0xF9F0, 10, 10142011},
        {"total above 1000", 0x7D00, 900, 0xED80, 150, 10026124},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh data, or the directory written by the one before would still
        // be in place.
        SetUp();
        byteorder::WriteLe32(Directory(), CMemory::kUnitListOffsetField, c.unitOffset);
        byteorder::WriteLe16(Directory(), CMemory::kUnitListCountField, c.units);
        byteorder::WriteLe32(Directory(), CMemory::kGroupListOffsetField, c.groupOffset);
        byteorder::WriteLe16(Directory(), CMemory::kGroupListCountField, c.groups);
        Memory().SetIdListPointers();
        // Copied after the bad directory is written, since that is the state the refused OK has to
        // preserve.
        const Bytes image = Copy(Memory().Edit().main);
        Open();
        ClickOk();
        EXPECT_FALSE(Accepted());
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().text, Text(c.message));
        EXPECT_EQ(Copy(Memory().Edit().main), image);
    }
}

// The new layout is the data's own: a data file and a text export carry it.
TEST_F(ListPartition, SaveAndExportKeepTheNewLayout) {
    // The lists of a new data set, which the text exchange carries whole.
    CDataFile::Instance().ClearImage();
    Memory().InitDefaults(true);
    Open();
    Type(kUnit, QStringLiteral("120"));
    Type(kStatus, QStringLiteral("10"));
    ClickOk();
    ASSERT_TRUE(Accepted());
    // The directory and the list area.
    const auto lists = [] {
        Bytes bytes = Copy(Directory());
        const Bytes area = Copy(std::span(Memory().Edit().main).subspan(0x7D00, 32000));
        bytes.insert(bytes.end(), area.begin(), area.end());
        return bytes;
    };
    const Bytes before = lists();

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lists.dat"));
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(nullptr, path));
    // Puts the default layout back, so the 120 units and 10 statuses can only return from the
    // file.
    CDataFile::Instance().InitNewData();
    ASSERT_EQ(CDataFile::Instance().OpenPath(nullptr, path), CDataFile::kResultOk);
    CDataFile::Instance().CopyReadToEdit();
    // The sections must be pointed again after the image is replaced, because the directory read
    // from the file places the lists differently.
    Memory().SetIdListPointers();
    EXPECT_EQ(lists(), before);
    EXPECT_EQ(Count(CMemory::kStatusListCountField), 10);

    const std::string text = CExportData::BuildText();
    for (const int list :
         {CDFCViewRules::kUnitList, CDFCViewRules::kGroupList, CDFCViewRules::kStatusList}) {
        // Empties the lists after the text is built, so that the records compared at the end have
        // to come from the import.
        CDFCViewRules::ClearList(list);
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Cuts the text at each line feed and drops one carriage return before it. A last line without
    // a line feed is still taken, and a closing line feed adds no empty line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    ASSERT_EQ(CImportData::Instance().ImportLines(lines), CImportData::kResultOk);
    // 370 records of 32 bytes come before the statuses, which puts them at 0xAB40.
    EXPECT_EQ(Offset(CMemory::kStatusListOffsetField), 0x7D00u + (120 + 250) * 32);
    EXPECT_EQ(lists(), before);
}

}  // namespace
