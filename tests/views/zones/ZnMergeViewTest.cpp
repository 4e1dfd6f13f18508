/*
 * Drives the merge screen, where zones of the image are taken into slots and slots are put back as
 * zones, by a map of numbers and a copy button or by copying and pasting rows. Map entries and
 * grid rows count from 1, zone and slot indexes from 0, so row 5 of the data grid is zone 4. The
 * fixture builds zone 1 with one differing scan-add bit before it opens the screens. Results are
 * compared as raw bytes, without the fields that depend on a zone's place, and the scan-add bit is
 * checked separately because it lies outside the zone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <span>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "files/Merge.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "rules/zones/ZnMergeCopy.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/ZnInfoView.h"
#include "views/zones/ZnMergeView.h"

// The Zone Merge screen in the main frame, next to the Zone Information screen.

namespace {

using Z = CZoneManage;

constexpr int kChannelRecords = 3;

CLuZoneManage& Zones() {
    return CLuZoneManage::Instance();
}

// The zone's bytes in the heap; empty for an absent zone.
std::vector<std::uint8_t> ZoneBytes(int zone) {
    const std::size_t size = Zones().GetZoneSize(zone);
    if (size == 0) {
        return {};
    }
    const auto& image = CMemory::Instance().Edit().main;
    const auto start = image.begin() + static_cast<std::ptrdiff_t>(Zones().GetZoneStartOffset(zone));
    // Returns a copy, so bytes read before a merge can still be compared after the heap has
    // changed.
    return {start, start + static_cast<std::ptrdiff_t>(size)};
}

// The bytes a zone keeps wherever it is: all but its number and its first global channel index.
std::vector<std::uint8_t> PortableBytes(int zone) {
    std::vector<std::uint8_t> bytes = ZoneBytes(zone);
    // An absent zone gives an empty vector, which must not be indexed. It stays empty, so it never
    // equals the bytes of a present zone.
    if (bytes.size() >= Z::kHeaderSize) {
        bytes[Z::kHeaderNumber] = 0;
        bytes[Z::kHeaderFirstGlobal] = 0;
        bytes[Z::kHeaderFirstGlobal + 1] = 0;
    }
    return bytes;
}

// The channel's scan-add bit, kept in a side table outside the zone.
bool ScanAdd(int zone, int channel) {
    const auto global = static_cast<std::size_t>(Zones().GetGlobalChannelIndex(zone, channel));
    // One bit per channel, lowest bit first: global index 10 is bit 2 of byte 1. The index depends
    // on the zone, so a moved zone needs its bits moved in this table too.
    return ((CMemory::Instance().Edit().common[Z::kScanAddMap + global / 8] >> (global % 8)) & 1) !=
           0;
}

void FlipScanAdd(int zone, int channel) {
    const auto global = static_cast<std::size_t>(Zones().GetGlobalChannelIndex(zone, channel));
    // Inverts the bit that ScanAdd reads, whatever its value was; for global index 10 the mask is
    // 4, applied to byte 1.
    CMemory::Instance().Edit().common[Z::kScanAddMap + global / 8] ^=
        static_cast<std::uint8_t>(1u << (global % 8));
}

void MakeConvZone(int zone, int channels) {
    // A failed ASSERT leaves only this helper, which has to return void for it. The kind is set
    // before the channels, which are then added in index order.
    ASSERT_EQ(Zones().ResetZone(zone, Z::kKindConv), Z::kDone);
    for (int channel = 0; channel < channels; ++channel) {
        ASSERT_EQ(Zones().InsertChannel(zone, channel), Z::kDone) << channel;
    }
}

class ZnMergeViewTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        // The zone is made before the screens open, so they show it from the start.
        MakeConvZone(1, kChannelRecords);
        FlipScanAdd(1, 1);
        scanAdd_ = ScanAdd(1, 1);
        // Channel 1 must differ from channel 0. With equal bits, a merge that left the table alone
        // or filled it evenly could pass unnoticed.
        ASSERT_NE(scanAdd_, ScanAdd(1, 0));
        // The Zone Information screen is opened first because several tests check that a merge
        // takes it away.
        frame_->RouteCommand(cmd::kZoneInformation);
        app_test::Pump();
        ASSERT_NE(frame_->FindView<CZnInfoView>(), nullptr);
        view_ = OpenActiveByCommand<CZnMergeView>(cmd::kZoneMerge);
        ASSERT_NE(view_, nullptr);
    }

    CMyFlexGrid& Grid(int id) { return *view_->Grid(id); }
    static QWidget* Focused() { return QApplication::focusWidget(); }

    // Types the number into the map cell of that row and leaves the cell.
    void SetMapEntry(int row, const char* number) {
        CMyFlexGrid& map = Grid(CZnMergeView::kMapGrid);
        map.SetFocus();
        map.SetCurRow(row);
        map.SetCurCol(1);
        // Delete opens the edit over the cell. With an empty number nothing is typed after it, so
        // Return stores a blank entry, which is how a test clears a row.
        QTest::keyClick(&map, Qt::Key_Delete);
        app_test::Pump();
        ASSERT_EQ(Focused(), view_->GetDlgItem(CZnMergeView::kMapEdit));
        QTest::keyClicks(Focused(), number);
        QTest::keyClick(Focused(), Qt::Key_Return);
        app_test::Pump();
    }
    void SwitchMode(int mode) {
        // The button toggles between the two modes, so it is pressed only when the wrong one is
        // showing.
        if (view_->MapMode() != mode) {
            view_->GetItem<QPushButton>(CZnMergeView::kChangeButton)->click();
            app_test::Pump();
        }
        ASSERT_EQ(view_->MapMode(), mode);
    }
    void ClickCopy() {
        view_->GetItem<QPushButton>(CZnMergeView::kCopyButton)->click();
        app_test::Pump();
    }
    void SelectRows(int gridId, int first, int last) {
        CMyFlexGrid& grid = Grid(gridId);
        grid.SetFocus();
        grid.SetRowSelectMode(true);
        // The current row is one end of the selection and the end row the other; for a single row,
        // both are the same.
        grid.SetCurRow(first);
        grid.SetSelEndRow(last);
        app_test::Pump();
    }
    void PasteAt(int gridId, int row) {
        CMyFlexGrid& grid = Grid(gridId);
        grid.SetFocus();
        // Row selection is left over from SelectRows. It is switched off so that the paste starts
        // from the one current row.
        grid.SetRowSelectMode(false);
        grid.SetCurRow(row);
        view_->OnCmdMsg(cmd::kPaste);
        app_test::Pump();
    }
    static std::vector<std::uint8_t> Image() {
        const CMemory::ImageAreas& image = CMemory::Instance().Edit();
        // Three areas are joined into one vector, so that a single comparison shows whether a
        // refused or cancelled action touched the heap, the common data or the channel side data.
        std::vector<std::uint8_t> bytes(image.main.begin(), image.main.end());
        bytes.insert(bytes.end(), image.common.begin(), image.common.end());
        bytes.insert(bytes.end(), image.channelSide.begin(), image.channelSide.end());
        return bytes;
    }
    // Takes zone 2 into slot 1 by the take map.
    void TakeZoneTwoIntoSlotOne() {
        SwitchMode(CZnMergeView::kTakeMode);
        // Row 1 of the take map is slot 0, and the entry 2 names zone index 1, the one built in
        // SetUp.
        SetMapEntry(1, "2");
        ClickCopy();
        ASSERT_FALSE(CMerge::Instance().GetSlot(0).IsEmpty());
    }

    CZnMergeView* view_ = nullptr;
    bool scanAdd_ = false;
};

TEST_F(ZnMergeViewTest, ZoneTakenAndPutCarriesItsBytesAndSideTables) {
    // Read before the merge, as the reference for both the put zone and the zone read back from
    // the file.
    const std::vector<std::uint8_t> source = PortableBytes(1);
    TakeZoneTwoIntoSlotOne();
    EXPECT_EQ(Grid(CZnMergeView::kSourceGrid).GetCellText(1, 1), Text(10038509));

    SwitchMode(CZnMergeView::kPutMode);
    // In put mode the rows are zones and the entries are slots: row 5 with entry 1 puts slot 0
    // into zone 4.
    SetMapEntry(5, "1");
    ClickCopy();
    // The warning about conventional zones came first and was answered OK.
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown()[0].text,
              Cp932::ToUnicode(Text(CZnMergeView::kMergeWarningText)));
    EXPECT_EQ(PortableBytes(4), source);
    // PortableBytes blanks the number, so it is checked here on its own. The header holds it
    // counted from 1.
    EXPECT_EQ(ZoneBytes(4)[Z::kHeaderNumber], 5);
    // The bit must arrive at the global index that channel 1 has in its new zone, not stay at the
    // old one.
    EXPECT_EQ(ScanAdd(4, 1), scanAdd_);
    EXPECT_EQ(Grid(CZnMergeView::kDataGrid).GetCellText(5, 1), Text(10038509));

    // The Zone Information screen went, and comes back when the merge screen closes.
    EXPECT_EQ(frame_->FindView<CZnInfoView>(), nullptr);
    view_->Frame()->close();
    app_test::Pump();
    app_test::Pump();
    EXPECT_NE(frame_->FindView<CZnInfoView>(), nullptr);

    // Save and open keep the merged zone.
    const QString path = test_objects::TemporaryFolder() + QStringLiteral("/merged.dat");
    QString error;
    ASSERT_EQ(CDataFile::Instance().WriteDataFile(path, error), CDataFile::kResultOk);
    // Clears the zone from the image first, so the comparison below can succeed only with what
    // comes from the file.
    ASSERT_EQ(Zones().ResetZone(4, Z::kKindNone), Z::kDone);
    CDataFile::ProductField header{};
    ASSERT_EQ(CDataFile::Instance().ReadDataFile(path, header), CDataFile::kResultOk);
    CDataFile::Instance().CopyReadToEdit();
    EXPECT_EQ(PortableBytes(4), source);
    EXPECT_EQ(ScanAdd(4, 1), scanAdd_);
}

TEST_F(ZnMergeViewTest, PutOfAnEmptySlotRemovesTheZone) {
    // The destination has to exist beforehand, or its absence at the end would prove nothing.
    MakeConvZone(6, 1);
    SwitchMode(CZnMergeView::kPutMode);
    // Slot 1 has not been filled in this test, so the entry 2 names an empty slot; row 7 is zone
    // 6.
    SetMapEntry(7, "2");
    ClickCopy();
    EXPECT_FALSE(Zones().IsZonePresent(6));
    EXPECT_EQ(Grid(CZnMergeView::kDataGrid).GetCellText(7, 1), Text(10038501));
    // No conventional or trunking slot was named: no warning.
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

TEST_F(ZnMergeViewTest, SlotTooBigForTheHeapLeavesTheZoneAsItWas) {
    MakeConvZone(20, Z::kMaxConvChannels);
    SwitchMode(CZnMergeView::kTakeMode);
    // Takes the largest conventional zone into slot 0 while there is still room for it in the
    // heap.
    SetMapEntry(1, "21");
    ClickCopy();
    // The heap fills up with other zones.
    MakeConvZone(21, Z::kMaxConvChannels);
    ASSERT_EQ(Zones().ResetZone(22, Z::kKindConv), Z::kDone);
    for (int channel = 0; channel < Z::kMaxConvChannels; ++channel) {
        // Zone 22 takes channels until the heap refuses one. Where it gives out does not matter,
        // since the check below measures the room that is left.
        if (Zones().InsertChannel(22, channel) != Z::kDone) {
            break;
        }
    }
    // The put replaces zone 1, so the bytes of that zone count as room. Even with them the slot
    // must not fit, or the test would not reach the refusal.
    ASSERT_LT(Zones().GetFreeHeapSize() + Zones().GetZoneSize(1),
              CMerge::Instance().GetSlot(0).zoneBytes.size());
    // Taken after the heap has been filled and just before the put, so it also covers the zone
    // being replaced, which must survive the refusal.
    const std::vector<std::uint8_t> before = Image();

    SwitchMode(CZnMergeView::kPutMode);
    SetMapEntry(2, "1");
    ClickCopy();
    const auto& shown = test_objects::Modal().Shown();
    // The warning about conventional zones comes first and the message about missing space second.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, Cp932::ToUnicode(Text(Z::kNoSpaceText)));
    EXPECT_EQ(Image(), before);
}

TEST_F(ZnMergeViewTest, TakeMapEntriesAreClampedAndEmptyIsNone) {
    SwitchMode(CZnMergeView::kTakeMode);
    // The heading row adds one to the count. The map has a row per slot here and, after the switch
    // at the end, a row per zone.
    EXPECT_EQ(Grid(CZnMergeView::kMapGrid).GetRowCount(), CMerge::kSlotCount + 1);
    SetMapEntry(3, "200");
    // The stored entry counts from 1, so 200 becomes 128, the last zone, and 0 is left to mean
    // that no zone is named.
    EXPECT_EQ(CMerge::Instance().GetTakeZone(2), 128);
    EXPECT_EQ(Grid(CZnMergeView::kMapGrid).GetCellText(3, 1), "128");
    SetMapEntry(3, "");
    EXPECT_EQ(CMerge::Instance().GetTakeZone(2), 0);
    EXPECT_EQ(Grid(CZnMergeView::kMapGrid).GetCellText(3, 1), "");
    SwitchMode(CZnMergeView::kPutMode);
    EXPECT_EQ(Grid(CZnMergeView::kMapGrid).GetRowCount(), CMerge::kZoneCount + 1);
}

// Three zones pasted at zone 127 replace zones 127 and 128 and drop the third.
TEST_F(ZnMergeViewTest, ZoneRowsPastedAtTheEndDropTheRest) {
    // Gives the third selected row a zone with content, so that it is a real zone that gets
    // dropped.
    MakeConvZone(2, 1);
    const std::vector<std::uint8_t> first = PortableBytes(0);
    const std::vector<std::uint8_t> second = PortableBytes(1);
    SelectRows(CZnMergeView::kDataGrid, 1, 3);
    view_->OnCmdMsg(cmd::kCopy);
    ASSERT_TRUE(CZnMergeCopy::Instance().IsValid());
    // Row 127 is zone index 126, which leaves room for two of the three copied zones.
    PasteAt(CZnMergeView::kDataGrid, 127);
    EXPECT_EQ(PortableBytes(126), first);
    EXPECT_EQ(PortableBytes(127), second);
    // The second zone carried the flipped bit, so it must be found again at the last zone.
    EXPECT_EQ(ScanAdd(127, 1), scanAdd_);
    // A paste into the image takes the Zone Information screen away, just as the copy button does.
    EXPECT_EQ(frame_->FindView<CZnInfoView>(), nullptr);
}

TEST_F(ZnMergeViewTest, PastedEmptyZoneRemovesItsDestinationAndCancelChangesNothing) {
    ASSERT_FALSE(Zones().IsZonePresent(50));
    SelectRows(CZnMergeView::kDataGrid, 51, 51);
    view_->OnCmdMsg(cmd::kCopy);
    // Row 2 is zone 1, which SetUp filled, so the removal can be seen.
    PasteAt(CZnMergeView::kDataGrid, 2);
    EXPECT_FALSE(Zones().IsZonePresent(1));

    // A conventional zone in the buffer asks first; Cancel keeps the image as it is.
    SelectRows(CZnMergeView::kDataGrid, 1, 1);
    view_->OnCmdMsg(cmd::kCopy);
    const std::vector<std::uint8_t> before = Image();
    // The answer has to be queued before the paste, because the question comes up while the paste
    // is running.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    PasteAt(CZnMergeView::kDataGrid, 3);
    EXPECT_EQ(Image(), before);
    ASSERT_FALSE(test_objects::Modal().Shown().empty());
    EXPECT_EQ(test_objects::Modal().Shown().back().text,
              Cp932::ToUnicode(Text(CZnMergeView::kMergeWarningText)));
}

// Only conventional and trunking zones in the buffer warn before they replace image zones.
TEST_F(ZnMergeViewTest, ATrunkingZoneWarnsBeforeItIsPastedAndALumarionZoneDoesNot) {
    constexpr int kTrunkZone = 10;
    constexpr int kLuZone = 11;
    constexpr int kDestination = 20;
    // Setting the kind is enough for this test; neither zone needs channels to be copied.
    ASSERT_EQ(Zones().ResetZone(kTrunkZone, Z::kKindTrunk), Z::kDone);
    ASSERT_EQ(Zones().ResetZone(kLuZone, Z::kKindLu), Z::kDone);
    const struct {
        int zone;
        bool warns;
    } cases[] = {{kTrunkZone, true}, {kLuZone, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        SelectRows(CZnMergeView::kDataGrid, c.zone + 1, c.zone + 1);
        view_->OnCmdMsg(cmd::kCopy);
        const std::vector<std::uint8_t> before = Image();
        // The record of shown messages grows over both rounds, so each round compares with the
        // count it started from.
        const std::size_t shown = test_objects::Modal().Shown().size();
        // An answer is queued only where a question is due. The trunking round ends in Cancel, so
        // the destination is still unchanged when the second zone is pasted.
        if (c.warns) {
            test_objects::Modal().AnswerNext(msgbox::kIdCancel);
        }
        PasteAt(CZnMergeView::kDataGrid, kDestination + 1);
        ASSERT_EQ(test_objects::Modal().Shown().size(), shown + (c.warns ? 1 : 0));
        if (c.warns) {
            EXPECT_EQ(test_objects::Modal().Shown().back().text,
                      Cp932::ToUnicode(Text(CZnMergeView::kMergeWarningText)));
            EXPECT_EQ(Image(), before) << "Cancel changes nothing";
        } else {
            EXPECT_EQ(Zones().GetZoneKind(kDestination), Z::kKindLu);
        }
    }
}

TEST_F(ZnMergeViewTest, StoreRowsCopyPasteAndDelete) {
    TakeZoneTwoIntoSlotOne();
    SelectRows(CZnMergeView::kSourceGrid, 1, 1);
    view_->OnCmdMsg(cmd::kCopy);
    // Pasting in the source grid copies between slots: row 1 to row 20 is slot 0 to slot 19, and
    // the image is not involved.
    PasteAt(CZnMergeView::kSourceGrid, 20);
    EXPECT_EQ(CMerge::Instance().GetSlot(19).zoneBytes, CMerge::Instance().GetSlot(0).zoneBytes);
    EXPECT_EQ(Grid(CZnMergeView::kSourceGrid).GetCellText(20, 1), Text(10038509));
    SelectRows(CZnMergeView::kSourceGrid, 20, 20);
    // In the source grid the delete command empties the selected slot, and its row then shows the
    // same text as a removed zone does in the data grid.
    view_->OnCmdMsg(cmd::kGridDelete);
    EXPECT_TRUE(CMerge::Instance().GetSlot(19).IsEmpty());
    EXPECT_EQ(Grid(CZnMergeView::kSourceGrid).GetCellText(20, 1), Text(10038501));

    // The copy buffer is a single shared object that does not belong to the view, so it is emptied
    // through the frame.
    frame_->ClearCopyBuffers();
    EXPECT_FALSE(CZnMergeCopy::Instance().IsValid());
}

}  // namespace
