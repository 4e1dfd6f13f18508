/*
 * Checks the row commands of the ID lists and short messages, and that loading data empties their
 * copy buffers. The first fixture lays out small lists whose records carry known marks, runs Copy,
 * Paste or Delete on one-based rows, and reads the marks back. Because the lists touch, a write
 * past the end of one shows up as a changed mark in the next. The second fixture fills three
 * buffers, then loads data through the main frame's open and read commands. The buffers are
 * singletons, so what one call copies is still there for the next.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "app/AppTestSupport.h"
#include "files/DataFile.h"
#include "link/RadioLinkFixture.h"
#include "link/ReadRadioDlg.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/signalling/GrpIdCopy.h"
#include "rules/signalling/NxdnShortMessageCopy.h"
#include "rules/signalling/NxdnStatusCopy.h"
#include "rules/signalling/SelcallCopy.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "views/signalling/IdListPlacement.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

CMemory& Memory() {
    return CMemory::Instance();
}

// Places the three lists back to back and numbers every byte of every record with its list and
// record, so that a moved or overwritten record shows.
class IdListCopy : public ::testing::Test {
protected:
    void SetUp() override {
        CDataFile::Instance().ClearImage();
        Place(4, 12, 3);
    }

    // Numbering comes after placing, because the sections must already point at the new layout.
    // Calling this again in a test therefore also restores the marks of every record.
    static void Place(std::uint16_t units, std::uint16_t groups, std::uint16_t statuses) {
        PlaceIdLists(units, groups, statuses);
        Number(Memory().Sections().UnitIdList, 32, 0x10);
        Number(Memory().Sections().GroupIdList, 32, 0x40);
        Number(Memory().Sections().StatusList, 32, 0x80);
        // Ten messages of 128 bytes make the 1280 bytes; whatever follows them in memory is left
        // unnumbered.
        Number(Memory().Sections().ShortMessageBlock.first(1280), 128, 0xC0);
    }

    // Record n, counted from 0, is filled with base + n, so the third group record holds 0x42. The
    // list length must be a multiple of the record size, or the last subspan would run past the
    // end. An empty list is left alone.
    static void Number(std::span<std::uint8_t> list, std::size_t size, int base) {
        for (std::size_t index = 0; index * size < list.size(); ++index) {
            std::ranges::fill(list.subspan(index * size, size),
                              static_cast<std::uint8_t>(base + index));
        }
    }

    // The first byte of each record: which record it holds now.
    static Bytes Marks(std::span<const std::uint8_t> list, std::size_t size) {
        Bytes marks;
        for (std::size_t offset = 0; offset < list.size(); offset += size) {
            marks.push_back(list[offset]);
        }
        return marks;
    }
    static Bytes Groups() { return Marks(Memory().Sections().GroupIdList, 32); }
    static Bytes Messages() {
        return Marks(Memory().Sections().ShortMessageBlock.first(1280), 128);
    }
};

TEST_F(IdListCopy, PasteWritesTheCopiedRowsUntilTheListEnds) {
    CGrpIdCopy& buffer = CGrpIdCopy::Instance();
    // Rows count from 1, so rows 3 to 5 are the records marked 0x42 to 0x44.
    EXPECT_EQ(buffer.Copy(3, 5), 1);
    // One selected row is enough: the paste starts at row 9 and writes all three copied records,
    // through row 11. Row 12 keeps 0x4B.
    buffer.Paste(9, 9);
    EXPECT_EQ(Groups(),
              (Bytes{0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x42, 0x43, 0x44, 0x4B}));
    // At the last row only the first copied record fits; the status list after it stays.
    buffer.Paste(12, 12);
    EXPECT_EQ(Groups().back(), 0x42);
    EXPECT_EQ(Memory().Sections().StatusList[0], 0x80);
    // The buffer keeps its rows; after Clear nothing is pasted.
    buffer.Paste(1, 1);
    EXPECT_EQ(Groups().front(), 0x42);
    buffer.Clear();
    EXPECT_FALSE(buffer.HasData());
    buffer.Paste(5, 5);
    // Row 5 still holds its own 0x44. A paste from a filled buffer would have put 0x42 here and
    // 0x43 in the next row.
    EXPECT_EQ(Groups()[4], 0x44);
    EXPECT_EQ(Groups()[5], 0x45);
}

TEST_F(IdListCopy, DeleteEmptiesTheRowsWithoutClosingUp) {
    EXPECT_EQ(CSelcallCopy::Instance().Delete(2, 4), 1);
    const std::span<const std::uint8_t> units = Memory().Sections().UnitIdList;
    EXPECT_EQ(units[0], 0x10);
    // Rows 2 to 4 run to the end of the four-record list, so everything after the first 32 bytes
    // must be 0xFF.
    EXPECT_TRUE(std::all_of(units.begin() + 32, units.end(), [](auto b) { return b == 0xFF; }));
    EXPECT_EQ(Groups().front(), 0x40);
    EXPECT_EQ(CNxdnStatusCopy::Instance().Delete(2, 2), 1);
    // The third record stays in third place; closing up would have moved 0x82 into the gap.
    EXPECT_EQ(Marks(Memory().Sections().StatusList, 32), (Bytes{0x80, 0xFF, 0x82}));
    // Backwards rows delete nothing.
    CGrpIdCopy::Instance().Delete(5, 4);
    EXPECT_EQ(Groups()[3], 0x43);
}

TEST_F(IdListCopy, ShortMessagesPasteOnlyIntoTheTenMessages) {
    CNxdnShortMessageCopy& buffer = CNxdnShortMessageCopy::Instance();
    EXPECT_EQ(buffer.Copy(1, 4), 1);
    // Only rows 8 to 10 are left for four copied messages, so the fourth, 0xC3, is dropped.
    buffer.Paste(8, 8);
    EXPECT_EQ(Messages(), (Bytes{0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC0, 0xC1, 0xC2}));
    // The byte after the block is not touched.
    EXPECT_EQ(Memory().Edit().main[CMemory::kShortMessageBlockOffset + 1280], 0xFF);
}

TEST_F(IdListCopy, RowsOutsideTheListAreNeitherCopiedNorWritten) {
    CSelcallCopy& buffer = CSelcallCopy::Instance();
    // Fills the buffer first, so that the refused copies below have something they could wrongly
    // replace.
    ASSERT_EQ(buffer.Copy(2, 2), 1);
    const struct {
        int first;
        int last;
    } outside[] = {{4, 5}, {0, 1}, {3, 2}};
    // With four unit records, rows 4 to 5 end too late, rows 0 to 1 start too early and rows 3 to
    // 2 run backwards. A refused copy returns 0 and keeps the earlier row 2.
    for (const auto& rows : outside) {
        EXPECT_EQ(buffer.Copy(rows.first, rows.last), 0);
        EXPECT_TRUE(buffer.HasData());
        EXPECT_EQ(buffer.FirstRow(), 2);
    }
    // Row 5 would be the 32 bytes right after the unit list, which are the first group record.
    buffer.Paste(5, 5);
    EXPECT_EQ(Groups().front(), 0x40);
}

// A list without records still shows one grid row; its commands must not reach the list after it.
TEST_F(IdListCopy, AListWithoutRecordsLeavesItsNeighbourAlone) {
    // With no groups, the group and status lists both start at 0x7D80, so a write to group row 1
    // would hit the first status.
    Place(4, 0, 3);
    const Bytes statuses = Marks(Memory().Sections().StatusList, 32);
    CGrpIdCopy& buffer = CGrpIdCopy::Instance();
    EXPECT_EQ(buffer.Copy(1, 1), 0);
    EXPECT_FALSE(buffer.HasData());
    buffer.Delete(1, 1);
    EXPECT_EQ(Marks(Memory().Sections().StatusList, 32), statuses);
    // Paste needs a filled buffer to prove anything, so the groups come back just long enough to
    // copy one record. The list is then emptied again, which also renumbers the statuses.
    Place(4, 12, 3);
    ASSERT_EQ(buffer.Copy(1, 1), 1);
    Place(4, 0, 3);
    buffer.Paste(1, 1);
    EXPECT_EQ(Marks(Memory().Sections().StatusList, 32), statuses);
}

// Whatever brings new data into the program empties every buffer.
class CopyBuffersAfterLoad : public RadioLinkFixture {
protected:
    void SetUp() override {
        RadioLinkFixture::SetUp();
        frame_ = &app_test::StartFrame();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
        CDataFile::Instance().TakeSnapshot();
        // The copies come after InitNewData, since new data empties the buffers. Asserting each
        // one makes sure that a later empty buffer was really emptied.
        ASSERT_EQ(CSelcallCopy::Instance().Copy(1, 2), 1);
        ASSERT_EQ(CGrpIdCopy::Instance().Copy(1, 1), 1);
        ASSERT_EQ(CNxdnShortMessageCopy::Instance().Copy(3, 4), 1);
    }

    // Covers the buffers that SetUp fills; one added there has to be added here too.
    static bool AllEmpty() {
        return !CSelcallCopy::Instance().HasData() && !CGrpIdCopy::Instance().HasData() &&
               !CNxdnShortMessageCopy::Instance().HasData();
    }

    CMainFrame* frame_ = nullptr;
};

TEST_F(CopyBuffersAfterLoad, OpenEmptiesThem) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lists.dat"));
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(frame_, path));
    // The answer is queued before the command, because the file dialog is asked for while the
    // command runs.
    test_objects::FileDialogs().AnswerNext(path);
    frame_->RouteCommand(cmd::kFileOpen);
    EXPECT_TRUE(AllEmpty());
}

TEST_F(CopyBuffersAfterLoad, ARadioReadEmptiesThem) {
    const CMemory::ImageAreas& radioData = CMemory::Instance().Edit();
    // Loads the simulated radio with the program's own data. The common area is split: its first
    // 0x1200 bytes go to the start of the second memory and the next 0x100 to 0x3100, while the
    // channel side data goes to 0x2B00.
    std::ranges::copy(radioData.main, radio.Main().begin());
    std::copy_n(radioData.common.begin(), 0x1200, radio.SecondMemory().begin());
    std::copy_n(radioData.common.begin() + 0x1200, 0x100, radio.SecondMemory().begin() + 0x3100);
    std::ranges::copy(radioData.channelSide, radio.SecondMemory().begin() + 0x2B00);
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        // The reference cast throws if some other dialog comes up, so the click can only reach the
        // read dialog.
        dynamic_cast<CReadRadioDlg&>(dialog).GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });
    frame_->RouteCommand(cmd::kProgramRead);
    ASSERT_EQ(test_objects::Modal().DialogsRun(), 1);
    EXPECT_TRUE(AllEmpty());
}

}  // namespace
