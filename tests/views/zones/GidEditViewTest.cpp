/*
 * Drives the GID editing screen with real key and mouse events and checks the result in the stored
 * zone data, in the editor's fields and in the grid it was opened from. The fixture puts one GID
 * into zone 2 and opens the zone screen on it; a test then opens the editor from a grid row, types
 * into fields by number and reads the zone manager or memory image back. Those stores are
 * singletons shared with the program, so what a test writes directly must be in place before the
 * editor opens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "files/ExportData.h"
#include "files/ImportData.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "platform/Cp932.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/zones/GidEditView.h"
#include "views/zones/ZnInfoView.h"

// The GID Edit screen in the main frame, opened from the Zone Information screen's trunking grid
// on a data set whose zone 2 is a trunking zone (as a data file can bring one).
namespace {

using namespace zone_screen_fields;

// Zero-based index, so the zone shown as 2 is index 1; likewise typing 7 in the zone field gives
// index 6.
constexpr int kTrunkZone = 1;
constexpr std::size_t kPttIdSetting = 65;  // of the feature block

class GidEditViewTest : public NewDataFrameTest {
protected:
    // The GID is stored before the zone screen opens, so that selecting the zone brings up the
    // trunking grid, index 1. The tests take their grid from CurrentGrid(), hence the final check.
    void SetUp() override {
        NewDataFrameTest::SetUp();
        ASSERT_EQ(Zones().SetGidIdText("10", kTrunkZone, 0, kGidFieldEncodeId, false, nullptr), 1);
        info_ = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(info_, nullptr);
        frame_->Client()->setActiveSubWindow(info_->Frame());
        info_->SelectZone(kTrunkZone);
        app_test::Pump();
        ASSERT_EQ(info_->CurrentGridIndex(), 1);
    }

    static CZoneManage& Zones() { return CZoneManage::Instance(); }

    // F11 on the trunking grid opens the screen on its current row.
    CGidEditView* OpenWithF11(int row) {
        // Grid rows run one ahead of GID indexes: row 1 is GID 0 and row 6 is GID 5.
        CMyFlexGrid& grid = *info_->CurrentGrid();
        grid.SetFocus();
        grid.SetCurRow(row);
        app_test::Pump();
        // The idle update enables the command the key carries.
        frame_->UpdateCommandStates();
        QTest::keyClick(&grid, Qt::Key_F11);
        app_test::Pump();
        return frame_->FindView<CGidEditView>();
    }

    CInputChar* Edit(int item) const { return view_->GetItem<CInputChar>(CGidEditView::InputOf(item)); }
    // Replaces the field's old text, then leaves with Tab, so the entry is committed before the
    // caller reads the stored data.
    void TypeInto(int item, const QString& text) {
        CInputChar* edit = Edit(item);
        edit->setFocus();
        app_test::Pump();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        app_test::Pump();
    }
    bool Enabled(int item) const {
        return view_->GetDlgItem(CGidEditView::InputOf(item))->isEnabled();
    }

    CZnInfoView* info_ = nullptr;
    // Set by the test itself from OpenWithF11 or FindView; Edit, TypeInto and Enabled dereference
    // it, so they must not be called earlier.
    CGidEditView* view_ = nullptr;
};

TEST_F(GidEditViewTest, OpensFromTheTrunkingGridWithF11AndWithADoubleClick) {
    view_ = OpenWithF11(1);
    ASSERT_NE(view_, nullptr);
    EXPECT_EQ(view_->CurrentZone(), kTrunkZone);
    EXPECT_EQ(view_->CurrentGid(), 0);
    EXPECT_EQ(view_->GetItemText(CGidEditView::InputOf(kGidFieldEncodeId)), "10");
    view_->Frame()->close();
    app_test::Pump();
    // The first editor must be gone, or the lookup after the double click could find it again and
    // prove nothing.
    ASSERT_EQ(frame_->FindView<CGidEditView>(), nullptr);

    CMyFlexGrid& grid = *info_->CurrentGrid();
    grid.SetFocus();
    const QRect cell = grid.GetCellRect(grid.viewport(), 0, 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    app_test::Pump();
    view_ = frame_->FindView<CGidEditView>();
    ASSERT_NE(view_, nullptr);
    EXPECT_EQ(view_->CurrentGid(), 0);
}

TEST_F(GidEditViewTest, AnEncodeIdCreatesTheAbsentGidAndTheGridShowsIt) {
    view_ = OpenWithF11(6);
    ASSERT_NE(view_, nullptr);
    ASSERT_FALSE(Zones().IsChannelPresent(kTrunkZone, 5));
    // While the GID is absent, just the fields numbered up to the decode ID accept input, so this
    // relies on the order of the field numbers. Items whose InputOf is 0 are skipped.
    for (int item = 0; item < CGidEditView::kItemCount; ++item) {
        if (CGidEditView::InputOf(item) != 0) {
            EXPECT_EQ(Enabled(item), item <= kGidFieldDecodeId) << item;
        }
    }
    TypeInto(kGidFieldEncodeId, "20");
    EXPECT_TRUE(Zones().IsChannelPresent(kTrunkZone, 5));
    std::string text;
    // Only the encode ID was typed; creating the GID fills its decode ID with the same 20.
    Zones().GetGidFieldText(kTrunkZone, 5, kGidFieldDecodeId, text);
    EXPECT_EQ(text, "20");
    EXPECT_EQ(info_->CurrentGrid()->GetCellText(6, 1), "20");
    EXPECT_TRUE(Enabled(kGidFieldName));
    EXPECT_TRUE(Enabled(kGidFieldTxPower));

    TypeInto(kGidFieldName, "ALPHA");
    Zones().GetGidFieldText(kTrunkZone, 5, kGidFieldName, text);
    EXPECT_EQ(text, "ALPHA");
}

TEST_F(GidEditViewTest, AConventionalZoneNumberMovesOnToATrunkingOrEmptyZone) {
    view_ = OpenWithF11(1);
    ASSERT_NE(view_, nullptr);
    // Zone 1 is conventional: the next zone that can hold GIDs is zone 2.
    TypeInto(kGidFieldZone, "1");
    EXPECT_EQ(view_->CurrentZone(), kTrunkZone);
    EXPECT_EQ(view_->GetItemText(CGidEditView::InputOf(kGidFieldZone)), "2");
    // Zone 7 is empty and is accepted as it stands. The zone screen follows to index 6, and the
    // name stays disabled because no GID exists there yet.
    TypeInto(kGidFieldZone, "7");
    EXPECT_EQ(view_->CurrentZone(), 6);
    EXPECT_EQ(info_->GetCurrentZone(), 6);
    EXPECT_FALSE(Enabled(kGidFieldName));
}

TEST_F(GidEditViewTest, PttIdSettingTwoOffersOnlyNoneAndFour) {
    const auto feature = CMemory::Instance().Sections().FeatureBlock;
    // The block is a view of the memory image, so this write reaches the data the editor reads
    // when it opens.
    feature[kPttIdSetting] = '2';
    view_ = OpenWithF11(1);
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(Enabled(kGidFieldPttId));
    // The list is a shared control; focusing the PTT ID field brings it up with that field's
    // choices.
    view_->GetDlgItem(CGidEditView::InputOf(kGidFieldPttId))->setFocus();
    app_test::Pump();
    auto* list = view_->GetItem<QComboBox>(CGidEditView::kSharedList);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), CLanguage::Instance().GetUiText(text_number::kOffTimer));
    EXPECT_EQ(list->itemText(1), CLanguage::Instance().GetUiText(10029021));
    list->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // by hand.
    emit list->activated(1);
    app_test::Pump();
    // The stored value is the choice's character, not its list index: index 1 stores '4'.
    EXPECT_EQ(Zones().GetChannelRecord(kTrunkZone, 0)[CZoneManage::kGidPttId], '4');
}

TEST_F(GidEditViewTest, ATypedListNumberThatIsRefusedDoesNotGetInByASpin) {
    auto record = Zones().GetChannelRecord(kTrunkZone, 0);
    record[CZoneManage::kGidPttId] = '3';
    view_ = OpenWithF11(1);
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(Enabled(kGidFieldPttIdList));
    // A real copy is needed, since record is a view that would change along with the stored data.
    const std::vector<std::uint8_t> before(record.begin(), record.end());
    CInputChar* edit = Edit(kGidFieldPttIdList);
    edit->setFocus();
    app_test::Pump();
    // No Tab follows, so the refused number is still pending in the edit when the spin button is
    // clicked.
    QTest::keyClicks(edit, "77");
    const std::size_t shown = test_objects::Modal().Shown().size();
    view_->GetItem<CMySpin>(CGidEditView::SpinOf(kGidFieldPttIdList))->UpButton()->click();
    app_test::Pump();
    // Exactly one more message is shown, so the refusal is reported once and not repeated by the
    // spin.
    EXPECT_EQ(test_objects::Modal().Shown().size(), shown + 1);
    record = Zones().GetChannelRecord(kTrunkZone, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), record.begin()));
}

TEST_F(GidEditViewTest, AnEditedGidExportsAndImportsWithItsIdsAndName) {
    view_ = OpenWithF11(3);
    ASSERT_NE(view_, nullptr);
    // The encode ID comes first because it creates the GID, which enables the name field. It also
    // sets the decode ID to 33, which the next entry replaces with 44.
    TypeInto(kGidFieldEncodeId, "33");
    TypeInto(kGidFieldDecodeId, "44");
    TypeInto(kGidFieldName, "BRAVO");
    // The import replaces the zones as a whole, so the settings that name one of their
    // channels are dropped first; everything else must come back.
    Zones().ClearZoneReferencesAll();
    const std::string text = CExportData::BuildText();
    // Taken after the references are dropped and before the zones are cleared, so it holds exactly
    // the state that was exported.
    const CMemory::ImageAreas before = CMemory::Instance().Edit();
    Zones().ClearAllZones();
    std::vector<std::string> lines;
    // Splits at CR LF without adding an empty last line: for "A\r\nB\r\n" start goes 0, 3, 6 and
    // stops at the size, giving A and B. A last line with no line end runs to the end of the text.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        end = end == std::string::npos ? text.size() : end;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(CImportData::Instance().ImportLines(lines), CImportData::kResultOk);
    std::string field;
    Zones().GetGidFieldText(kTrunkZone, 2, kGidFieldEncodeId, field);
    EXPECT_EQ(field, "33");
    Zones().GetGidFieldText(kTrunkZone, 2, kGidFieldDecodeId, field);
    EXPECT_EQ(field, "44");
    Zones().GetGidFieldText(kTrunkZone, 2, kGidFieldName, field);
    EXPECT_EQ(field, "BRAVO");
    EXPECT_TRUE(CMemory::Instance().Edit().main == before.main);
}

}  // namespace
