/*
 * Drives the conventional and trunking zone edit screens with simulated keys and clicks, then
 * compares what a control shows with the bytes stored in the zone headers. A base fixture prepares
 * a few zones in the shared CZoneManage before opening the Zone Information screen, and the
 * derived fixtures open their edit view on the zone that screen has selected. Input is followed by
 * an event pump, so handlers have run before anything is read. Message boxes are counted against
 * an earlier total, which lets a test prove both that a refusal appeared and that nothing else
 * did.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <span>
#include <string>

#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "core/Frequency.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "rules/signalling/DFCViewRules.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/zones/ConvEditView.h"
#include "views/zones/TrunkEditView.h"
#include "views/zones/ZnInfoView.h"

// The conventional and trunking zone edit screens in the main frame, opened by their commands
// on the zone the Zone Information screen shows.
namespace {

using namespace zone_screen_fields;

// Zone constants are zero-based, while the screens and the stored data zone byte use the number
// one higher: kAnalogZone is 2, is typed as "3" and is stored as 3.
constexpr int kAnalogZone = 2;   // zone 3: one analog channel
constexpr int kDigitalZone = 3;  // zone 4: one NXDN channel
constexpr int kOtherAnalogZone = 6;  // zone 7: one analog channel
constexpr int kTrunkZone = 5;    // zone 6
constexpr std::uint16_t kAnalogMode = 1;
// The sense is inverted: the bit is clear on a channel that serves as a data channel.
constexpr std::uint16_t kDataFlagBit = 1u << 12;
constexpr std::size_t kChannelFlagsWord = 60;
// Offsets from here on count bytes within a zone header. Timers are little-endian 16-bit words,
// while zone, channel and ID fields take one byte.
constexpr std::size_t kConvTot = 24;
constexpr std::size_t kConvPreAlert = 26;
// A data zone pair is two bytes, the zone number and then the channel number; 0xFF in either means
// nothing is chosen.
constexpr std::size_t kConvDataZone = 20;
constexpr std::size_t kConvNxdnDataZone = 22;
constexpr std::size_t kConvPersistentGids = 48;
constexpr std::size_t kTrunkTotDispatch = 26;
constexpr std::size_t kTrunkFixId1 = 39;
constexpr std::size_t kTrunkBlockFrom = 32;
// OFF for a 16-bit timer; it differs from a stored 0.
constexpr std::uint16_t kOffWord = 0xFFFF;
constexpr std::uint32_t kGroupListAt = 0x7E00;
constexpr std::uint16_t kGroupRows = 8;

// Fills the model before the first screen opens, so the views start from zones that already have
// channels. Derived fixtures must call this SetUp first, because their edit commands rely on the
// Zone Information screen it opens.
class ZoneEditFixture : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        for (const int zone : {kAnalogZone, kDigitalZone, kOtherAnalogZone}) {
            ASSERT_EQ(Zones().SetChannelFrequencyText(
                          CFrequency::GetDigital351ChannelFrequencyText(3), zone, 0, 2, false,
                          nullptr),
                      1);
        }
        // Only the two lowest bits of the mode word are replaced, so a word of 0x12 becomes 0x11.
        // Zone 4 is left out on purpose: the data zone tests need one zone without an analog
        // channel.
        for (const int zone : {kAnalogZone, kOtherAnalogZone}) {
            auto record = Zones().GetChannelRecord(zone, 0);
            byteorder::WriteLe16(record, CZoneManage::kChannelModeWord,
                                 static_cast<std::uint16_t>(
                                     (byteorder::ReadLe16(record, CZoneManage::kChannelModeWord) &
                                      ~0x3u) |
                                     kAnalogMode));
        }
        ASSERT_EQ(Zones().SetGidIdText("10", kTrunkZone, 0, kGidFieldEncodeId, false, nullptr), 1);
        info_ = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(info_, nullptr);
    }

    static CZoneManage& Zones() { return CZoneManage::Instance(); }
    // A running total for the presenter, so tests save it first and compare with that value plus
    // one.
    static std::size_t Shown() { return test_objects::Modal().Shown().size(); }
    // Needs at least one box in the list, since back() on an empty one is undefined; check that
    // the count has grown before calling it.
    static QString LastShown() { return test_objects::Modal().Shown().back().text; }
    static QString TextOf(int number) { return CLanguage::Instance().GetUiText(number); }

    void Focus(QWidget* widget) {
        widget->setFocus();
        app_test::Pump();
    }
    // Types the text over the control's and leaves it with Tab.
    void TypeInto(QWidget* control, const QString& text) {
        // The control must be a line edit or an editable combo box, as the fallback cast below is
        // used without a null check.
        Focus(control);
        QLineEdit* edit = qobject_cast<QLineEdit*>(control);
        if (edit == nullptr) {
            edit = qobject_cast<QComboBox*>(control)->lineEdit();
        }
        edit->selectAll();
        // Backspace matters when the new text is empty: keyClicks then sends nothing, and the old
        // value would stay in the box.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(control, Qt::Key_Tab);
        app_test::Pump();
    }

    // Stays open beside the edit screens; the trunking fixture selects its zone through it.
    CZnInfoView* info_ = nullptr;
};

// Opens the conventional screen without touching the zone selection, so it must come up on zone 0,
// the zone Header() is fixed to.
class ConvEditViewTest : public ZoneEditFixture {
protected:
    void SetUp() override {
        ZoneEditFixture::SetUp();
        view_ = OpenByCommand<CConvEditView>(cmd::kConvZoneEdit);
        ASSERT_NE(view_, nullptr);
        ASSERT_EQ(view_->CurrentZone(), 0);
    }
    static std::span<std::uint8_t> Header() { return Zones().GetConvZoneHeader(0); }
    QWidget* Input(int item) const { return view_->GetDlgItem(CConvEditView::InputOf(item)); }
    std::string Shows(int item) const { return view_->GetItemText(CConvEditView::InputOf(item)); }
    // A positive direction clicks the up button, and anything else the down button.
    void Spin(int item, int direction) {
        auto* spin = view_->GetItem<CMySpin>(CConvEditView::SpinOf(item));
        (direction > 0 ? spin->UpButton() : spin->DownButton())->click();
        app_test::Pump();
    }

    CConvEditView* view_ = nullptr;
};

TEST_F(ConvEditViewTest, TimersAreClampedAndTheSmallOnesHaveAnOffStop) {
    // Leaving the field does more than limit the value: 100 lies within 15 to 300 yet is stored as
    // 90. Empty text counts as 0 and ends at the minimum of 15.
    const std::pair<QString, int> tots[] = {{"100", 90}, {"0", 15}, {"", 15}, {"999", 300}};
    for (const auto& [typed, stored] : tots) {
        TypeInto(Input(kConvFieldTot), typed);
        EXPECT_EQ(byteorder::ReadLe16(Header(), kConvTot), stored) << typed.toStdString();
    }
    for (const int item : {kConvFieldPreAlert, kConvFieldRekey, kConvFieldReset}) {
        // The three timers are consecutive words, so item 10 is read at byte 26 and item 11 at
        // byte 28.
        const std::size_t offset = kConvPreAlert + 2 * static_cast<std::size_t>(item - 10);
        for (const QString& typed : {QStringLiteral("0"), QString()}) {
            // Storing 5 first puts the word back to a real value; otherwise the empty text would
            // pass on the OFF left by the "0" round.
            TypeInto(Input(item), QStringLiteral("5"));
            TypeInto(Input(item), typed);
            EXPECT_EQ(byteorder::ReadLe16(Header(), offset), kOffWord) << item;
            EXPECT_EQ(Shows(item), CLanguage::Instance().GetText(text_number::kOffTimer));
        }
    }
    // Upwards the pre-alert runs to its maximum, then OFF, then 1.
    TypeInto(Input(kConvFieldPreAlert), QStringLiteral("10"));
    // The maximum is 10, so one step up from it gives OFF, and the next wraps round to 1.
    Spin(kConvFieldPreAlert, 1);
    EXPECT_EQ(byteorder::ReadLe16(Header(), kConvPreAlert), kOffWord);
    Spin(kConvFieldPreAlert, 1);
    EXPECT_EQ(byteorder::ReadLe16(Header(), kConvPreAlert), 1);
}

TEST_F(ConvEditViewTest, DataZonePairsTakeOnlyZonesThatCanCarryData) {
    // Zone 4 has no analog channel: refused, and both boxes show what they showed.
    const std::string zoneBefore = Shows(kConvFieldDataZone);
    const std::string channelBefore = Shows(kConvFieldDataChannel);
    const std::size_t shown = Shown();
    TypeInto(Input(kConvFieldDataZone), QStringLiteral("4"));
    ASSERT_EQ(Shown(), shown + 1);
    EXPECT_EQ(LastShown(), TextOf(CZoneManage::kInvalidDataZoneText));
    EXPECT_EQ(Shows(kConvFieldDataZone), zoneBefore);
    EXPECT_EQ(Shows(kConvFieldDataChannel), channelBefore);
    EXPECT_EQ(Header()[kConvDataZone], 0xFF);

    // The NXDN pair takes it: it has a digital channel.
    TypeInto(Input(kConvFieldNxdnDataZone), QStringLiteral("4"));
    // The count is still one above the start, so the same zone number that was refused above is
    // accepted here without a box.
    EXPECT_EQ(Shown(), shown + 1);
    EXPECT_EQ(Header()[kConvNxdnDataZone], kDigitalZone + 1);

    // Zone 3 has an analog channel; a chosen channel becomes a data channel.
    TypeInto(Input(kConvFieldDataZone), QStringLiteral("3"));
    EXPECT_EQ(Header()[kConvDataZone], kAnalogZone + 1);
    // Choosing a zone alone does not pick a channel; that byte stays 0xFF until the user selects
    // one.
    EXPECT_EQ(Header()[kConvDataZone + 1], 0xFF);
    auto* channels = qobject_cast<QComboBox*>(Input(kConvFieldDataChannel));
    ASSERT_TRUE(channels->isEnabled());
    Focus(channels);
    const int index = channels->findText(QStringLiteral("1"));
    // findText returns -1 when channel 1 is not offered, and that index must not reach the
    // selection below.
    ASSERT_GE(index, 0);
    channels->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, so setCurrentIndex alone would not
    // trigger the handler that stores the channel.
    emit channels->activated(index);
    app_test::Pump();
    EXPECT_EQ(Header()[kConvDataZone + 1], 1);
    const auto record = Zones().GetChannelRecord(kAnalogZone, 0);
    EXPECT_EQ(byteorder::ReadLe16(record, kChannelFlagsWord) & kDataFlagBit, 0);

    // A zone is stored as it is typed and the channel box follows it; typing the zone back to
    // what it was brings its channel back.
    auto* zones = qobject_cast<QComboBox*>(Input(kConvFieldDataZone));
    Focus(zones);
    // Unlike TypeInto, this keeps the focus in the box, so the steps below see what happens during
    // typing, before the zone is checked on leaving.
    const auto retype = [&](const QString& text) {
        zones->lineEdit()->selectAll();
        QTest::keyClick(zones->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(zones->lineEdit(), text);
        app_test::Pump();
    };
    retype(QStringLiteral("7"));
    EXPECT_EQ(Header()[kConvDataZone], kOtherAnalogZone + 1);
    EXPECT_EQ(Header()[kConvDataZone + 1], 0xFF);
    EXPECT_TRUE(channels->isEnabled());
    // Zone 4 cannot carry data, so the channel box is disabled, but no box is raised while the
    // focus stays here.
    retype(QStringLiteral("4"));
    EXPECT_FALSE(channels->isEnabled());
    retype(QStringLiteral("3"));
    EXPECT_EQ(Header()[kConvDataZone], kAnalogZone + 1);
    EXPECT_EQ(Header()[kConvDataZone + 1], 1);
    EXPECT_EQ(Shows(kConvFieldDataChannel), "1");
    QTest::keyClick(zones, Qt::Key_Tab);
    app_test::Pump();
    // Passing through zone 4 cost no message, because the box held a valid zone again when Tab
    // left it.
    EXPECT_EQ(Shown(), shown + 1);

    // A new data zone clears the channel.
    TypeInto(Input(kConvFieldDataZone), QStringLiteral("7"));
    EXPECT_EQ(Header()[kConvDataZone], kOtherAnalogZone + 1);
    EXPECT_EQ(Header()[kConvDataZone + 1], 0xFF);
}

TEST_F(ConvEditViewTest, ClosingWithADataZoneAndNoChannelIsRefused) {
    TypeInto(Input(kConvFieldDataZone), QStringLiteral("3"));
    // Guards the precondition: a stored zone with an empty channel is the half-filled pair that
    // closing must refuse.
    ASSERT_EQ(Header()[kConvDataZone + 1], 0xFF);
    const std::size_t shown = Shown();
    view_->CloseFrame();
    app_test::Pump();
    ASSERT_EQ(Shown(), shown + 1);
    EXPECT_EQ(LastShown(), TextOf(10026125));
    // Finding the same view again proves the frame stayed open after the message.
    EXPECT_EQ(frame_->FindView<CConvEditView>(), view_);
}

TEST_F(ConvEditViewTest, PersistentGidIsClampedAndStoredOnlyWhenSet) {
    // Builds a group list of eight rows by hand. The offset and count have to be in the directory
    // before SetIdListPointers runs, and the pointers have to be set before the list is cleared
    // and filled.
    const auto directory = CMemory::Instance().Sections().IdListDirectory;
    byteorder::WriteLe32(directory, CMemory::kGroupListOffsetField, kGroupListAt);
    byteorder::WriteLe16(directory, CMemory::kGroupListCountField, kGroupRows);
    CMemory::Instance().SetIdListPointers();
    CDFCViewRules::ClearList(CDFCViewRules::kGroupList);
    std::string id = "1234";
    // Only the last row, index 7, gets an ID. Group number 8 is therefore usable, while 1 to 7 are
    // in range but empty.
    CDFCViewRules::SetGroupIdText(id, kGroupRows - 1, CDFCViewRules::kIdColumn);
    // Selects the zone again after the group list was changed underneath the open screen.
    view_->SelectZone(0);
    CMyFlexGrid& grid = *view_->Grid();
    if (!grid.isEnabled() || !Zones().IsConvZoneFieldEnabled(0, kConvFieldPersistentGids)) {
        GTEST_SKIP() << "the model offers no persistent GIDs here";
    }
    // An ASSERT in here leaves only the lambda, so the test body goes on after such a failure.
    const auto typeInCell = [&](int row, const QString& text) {
        grid.SetFocus();
        grid.SetCurRow(row);
        grid.SetCurCol(1);
        QTest::keyClick(&grid, Qt::Key_Return);
        app_test::Pump();
        auto* edit = view_->GetItem<CInputChar>(CConvEditView::kCellEdit);
        ASSERT_TRUE(edit->isVisible());
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        app_test::Pump();
    };
    typeInCell(1, QStringLiteral("50"));
    // 50 exceeds the eight rows and is lowered to 8, the one row that has an ID.
    EXPECT_EQ(byteorder::ReadLe16(Header(), kConvPersistentGids), kGroupRows);
    EXPECT_EQ(grid.GetCellText(1, 1), std::to_string(kGroupRows));
    const std::size_t shown = Shown();
    // 3 is within range but its row is empty, so it is refused with a message and the stored 8
    // survives.
    typeInCell(1, QStringLiteral("3"));
    ASSERT_EQ(Shown(), shown + 1);
    EXPECT_EQ(LastShown(), TextOf(CZoneManage::kInvalidGroupIdText));
    EXPECT_EQ(byteorder::ReadLe16(Header(), kConvPersistentGids), kGroupRows);
}

class TrunkEditViewTest : public ZoneEditFixture {
protected:
    void SetUp() override {
        ZoneEditFixture::SetUp();
        // The edit command opens on the zone shown by the Zone Information screen, so the
        // selection has to come first.
        info_->SelectZone(kTrunkZone);
        app_test::Pump();
        view_ = OpenByCommand<CTrunkEditView>(cmd::kTrunkZoneEdit);
        ASSERT_NE(view_, nullptr);
        ASSERT_EQ(view_->CurrentZone(), kTrunkZone);
    }
    static std::span<std::uint8_t> Header() { return Zones().GetTrunkZoneHeader(kTrunkZone); }
    void TypeInCell(CMyFlexGrid& grid, int row, int col, const QString& text) {
        grid.SetFocus();
        grid.SetCurRow(row);
        grid.SetCurCol(col);
        QTest::keyClick(&grid, Qt::Key_Return);
        app_test::Pump();
        // Takes whichever editor received the focus after Return, which lets one helper serve both
        // the fixed ID and the block ID grid.
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        app_test::Pump();
    }

    CTrunkEditView* view_ = nullptr;
};

TEST_F(TrunkEditViewTest, ServedModelShowsThreeFixIdRowsAndNoDecodeDataType) {
    // Row 0 is the heading, which leaves rows 1 to 3 for the fixed IDs.
    EXPECT_EQ(view_->FixGrid()->GetRowCount(), 4);
    EXPECT_FALSE(view_->GetDlgItem(CTrunkEditView::InputOf(kTrunkFieldDecodeType))->isVisible());
    EXPECT_TRUE(view_->GetDlgItem(CTrunkEditView::InputOf(kTrunkFieldEncodeType))->isVisible());
}

TEST_F(TrunkEditViewTest, ClearingFixedIdOneEmptiesItsColumn) {
    CMyFlexGrid& grid = *view_->FixGrid();
    TypeInCell(grid, 1, 1, QStringLiteral("12"));
    EXPECT_EQ(Header()[kTrunkFixId1], 12);
    // Only row 1 was typed; entering the first ID also fills the row below it.
    EXPECT_FALSE(grid.GetCellText(2, 1).empty());
    EXPECT_TRUE(Zones().IsTrunkZoneFieldEnabled(kTrunkZone, kTrunkFieldFixFlag1));
    TypeInCell(grid, 1, 1, QString());
    // Empty text is stored as 0xFF, not 0, and takes the dependent rows and the flag and option
    // fields with it.
    EXPECT_EQ(Header()[kTrunkFixId1], 0xFF);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_TRUE(grid.GetCellText(row, 1).empty()) << row;
    }
    EXPECT_FALSE(Zones().IsTrunkZoneFieldEnabled(kTrunkZone, kTrunkFieldFixFlag1));
    EXPECT_FALSE(Zones().IsTrunkZoneFieldEnabled(kTrunkZone, kTrunkFieldFixOption1));
}

TEST_F(TrunkEditViewTest, BlockIdRangesStayOrderedAndTotIsClamped) {
    CMyFlexGrid& grid = *view_->BlockGrid();
    TypeInCell(grid, 1, 1, QStringLiteral("50"));
    TypeInCell(grid, 1, 2, QStringLiteral("100"));
    ASSERT_EQ(Header()[kTrunkBlockFrom + 1], 100);
    // A start of 200 passes the end of 100, and the end then moves to 250 rather than to 200,
    // keeping the range ordered.
    TypeInCell(grid, 1, 1, QStringLiteral("200"));
    EXPECT_EQ(Header()[kTrunkBlockFrom], 200);
    EXPECT_EQ(Header()[kTrunkBlockFrom + 1], 250);
    EXPECT_EQ(grid.GetCellText(1, 2), "250");

    TypeInto(view_->GetDlgItem(CTrunkEditView::InputOf(kTrunkFieldTotDispatch)),
             QStringLiteral("100"));
    EXPECT_EQ(byteorder::ReadLe16(Header(), kTrunkTotDispatch), 90);
}

TEST_F(TrunkEditViewTest, TypedDataZoneIsStoredAsItIsTyped) {
    auto* zones = qobject_cast<QComboBox*>(
        view_->GetDlgItem(CTrunkEditView::InputOf(kTrunkFieldDataZone)));
    QWidget* gids = view_->GetDlgItem(CTrunkEditView::InputOf(kTrunkFieldDataGid));
    Focus(zones);
    QTest::keyClicks(zones->lineEdit(), QStringLiteral("3"));
    app_test::Pump();
    EXPECT_EQ(Header()[CZoneManage::kTrunkDataZone], kAnalogZone + 1);
    EXPECT_TRUE(gids->isEnabled());
    // Typing over the selection replaces "3" directly, so the box never passes through an empty
    // value.
    zones->lineEdit()->selectAll();
    QTest::keyClicks(zones->lineEdit(), QStringLiteral("4"));
    app_test::Pump();
    // Zone 4 has no analog channel: the stored zone stays 3 although the box reads "4", and only
    // the GID box reacts by being disabled.
    EXPECT_EQ(Header()[CZoneManage::kTrunkDataZone], kAnalogZone + 1);
    EXPECT_FALSE(gids->isEnabled());
}

// Opened straight on a new data set and closed again, as a user who only looks: closing moves
// the focus off the pickers, and that must not raise a message about values nobody typed.
TEST_F(ZoneEditFixture, EditScreensOpenedAndClosedOnANewDataSetSayNothing) {
    for (const char* screen : {"CConvEditView", "CTrunkEditView", "CGidEditView"}) {
        // This also closes the Zone Information screen opened by SetUp, so info_ must not be used
        // from here on.
        frame_->CloseAllChildFrames();
        app_test::Pump();
        // Discards the zones SetUp prepared, so each screen meets untouched data; the count is
        // taken afterwards to leave out earlier boxes.
        CDataFile::Instance().InitNewData();
        const std::size_t before = Shown();
        ASSERT_NE(frame_->OpenView(screen), nullptr) << screen;
        app_test::Pump();
        frame_->CloseAllChildFrames();
        app_test::Pump();
        EXPECT_EQ(Shown(), before) << screen << ": " << (Shown() > before ? LastShown() : QString()).toStdString();
    }
}

}  // namespace
