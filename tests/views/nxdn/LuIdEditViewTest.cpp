/*
 * Drives the ID edit screen as a user would, by focus, typed keys and clicks, then checks both
 * what the screen shows and what the zone manager has stored. The fixture opens the screen on zone
 * index 7, record 0, which the base fixture has given ID 100. The tests and the zone manager work
 * on one memory image reached through singletons, so a test that writes bytes directly does so
 * before the screen action that depends on them. Zones and records count from 0 in the calls but
 * from 1 in the typed and shown text.
 */
#include <QCheckBox>

#include "ui/CmdUI.h"
#include "ui/EditCbDummy.h"
#include "ui/InputChar.h"
#include "views/nxdn/LuIdEditView.h"
#include "views/nxdn/LuScreenFixture.h"

namespace {

using namespace lu_test;

constexpr int kFreeZone = 20;
constexpr std::uint32_t kUnitListAt = 0x7D00;
constexpr std::uint16_t kUnitRows = 6;
constexpr std::size_t kUnitIdField = 18;
constexpr std::size_t kKeyRecordSize = 32;
// The ID of key n, counted from 0, lies at 32 * n + 16 in the key block, so that of key 2 is at
// byte 80.
constexpr std::size_t kKeyIdField = 16;
constexpr std::size_t kEncryptionSettingByte = 104;
constexpr std::uint8_t kPerChannelEncryption = '1';
constexpr int kLuMarker = 0xDD;
constexpr int kNoSubtype = 0x0F;
constexpr int kIdColumn = 1;

class LuIdEditViewTest : public LuScreenTest {
protected:
    void SetUp() override {
        LuScreenTest::SetUp();
        view_ = Open<CLuIdEditView>(cmd::kLuIdEdit);
        ASSERT_NE(view_, nullptr);
        ASSERT_EQ(view_->CurrentZone(), kLuZone);
        ASSERT_EQ(view_->CurrentRecord(), 0);
    }
    QWidget* Input(int field) const { return view_->GetDlgItem(CLuIdEditView::InputOf(field)); }
    std::string Shows(int field) const { return view_->GetItemText(CLuIdEditView::InputOf(field)); }
    static std::string Field(int zone, int record, int field) {
        std::string text;
        Lu().GetIdFieldText(zone, record, field, text);
        return text;
    }
    // A unit ID list whose listed rows (0-based) hold an ID.
    static void MakeUnitList(std::initializer_list<int> withId) {
        CMemory& memory = CMemory::Instance();
        byteorder::WriteLe32(memory.Sections().IdListDirectory, CMemory::kUnitListOffsetField,
                             kUnitListAt);
        byteorder::WriteLe16(memory.Sections().IdListDirectory, CMemory::kUnitListCountField,
                             kUnitRows);
        // The fill comes before the IDs, since it would wipe them afterwards. A row left at 0xFF
        // counts as unused; row 2, when listed, gets ID 502 and is entry 3 on the screen.
        std::fill_n(memory.Edit().main.begin() + kUnitListAt,
                    kUnitRows * CMemory::kIdListRecordSize, 0xFF);
        memory.SetIdListPointers();
        for (const int row : withId) {
            byteorder::WriteLe16(memory.Edit().main,
                                 kUnitListAt + CMemory::kIdListRecordSize * std::size_t(row) +
                                     kUnitIdField,
                                 static_cast<std::uint16_t>(500 + row));
        }
    }
    // Opens the choice list over the edit and chooses the entry of that text.
    void ChooseFor(int field, int textNumber) {
        // Focus on the edit brings up the choice list, and the later move to the name field leaves
        // the edit as a user going on would.
        Focus(Input(field));
        auto* list = view_->GetItem<QComboBox>(CLuIdEditView::kChoiceCombo);
        ASSERT_TRUE(list->isVisible());
        Choose(*list, TextOf(textNumber));
        Focus(Input(L::kIdFieldName));
    }

    CLuIdEditView* view_ = nullptr;
};

TEST_F(LuIdEditViewTest, AnIdTypedForAFreeZoneMakesTheLumarionZoneAndItsRecord) {
    info_->SelectZone(kFreeZone);
    auto* types = info_->GetItem<QComboBox>(1213);
    int lumarion = -1;
    for (int index = 0; index < types->count(); ++index) {
        // The type is matched on the low byte alone. The entry added below carries 0x0F in the
        // next byte, 0xFDD in total, and would match here too.
        if ((types->itemData(index).toInt() & 0xFF) == kLuMarker) {
            lumarion = index;
        }
    }
    if (lumarion < 0) {
        types->addItem(QStringLiteral("Lumarion"), (kNoSubtype << 8) | kLuMarker);
        lumarion = types->count() - 1;
    }
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the signal is
    // sent by hand.
    types->setCurrentIndex(lumarion);
    emit types->activated(lumarion);
    app_test::Pump();
    ASSERT_EQ(info_->CurrentGridIndex(), kIdGrid);
    view_->SelectId(kFreeZone, 0);
    TypeInto(Input(L::kIdFieldRecord), QStringLiteral("5"));
    ASSERT_EQ(view_->CurrentRecord(), 4);
    // A record that does not exist shows its fields disabled, all but the ID.
    EXPECT_FALSE(Input(L::kIdFieldName)->isEnabled());
    EXPECT_TRUE(Input(L::kIdFieldNumber)->isEnabled());

    TypeInto(Input(L::kIdFieldNumber), QStringLiteral("300"));
    // Storing the ID changes the kind of the zone and creates the record at index 4, while index 0
    // stays absent. Record index 4 is row 5 of the grid.
    ASSERT_EQ(Lu().GetZoneKind(kFreeZone), CZoneManage::kKindLu);
    EXPECT_TRUE(Lu().IsChannelPresent(kFreeZone, 4));
    EXPECT_FALSE(Lu().IsChannelPresent(kFreeZone, 0));
    EXPECT_EQ(Field(kFreeZone, 4, L::kIdFieldNumber), "300");
    EXPECT_TRUE(Input(L::kIdFieldName)->isEnabled());
    EXPECT_EQ(info_->Grid(kIdGrid)->GetCellText(5, kIdColumn), "300");
}

TEST_F(LuIdEditViewTest, TheAllWordOrZeroStoresIdZeroAndClearingKeepsTheRecord) {
    for (const QString& typed : {QStringLiteral("0"), TextOf(L::kIdAllText).left(1)}) {
        // Storing 7 first makes sure that the zero checked below comes from this round's text and
        // not from the round before.
        TypeInto(Input(L::kIdFieldNumber), QStringLiteral("7"));
        ASSERT_EQ(Field(kLuZone, 0, L::kIdFieldNumber), "7");
        TypeInto(Input(L::kIdFieldNumber), typed);
        const auto record = Lu().GetChannelRecord(kLuZone, 0);
        EXPECT_EQ(byteorder::ReadLe16(record, L::kLuRecordId), 0) << typed.toStdString();
        EXPECT_EQ(Shows(L::kIdFieldNumber), BytesOf(L::kIdAllText));
    }
    // The loop leaves ID 0 in the record. Empty text keeps that state: the record is not deleted
    // and still shows the word for all.
    TypeInto(Input(L::kIdFieldNumber), QString());
    EXPECT_TRUE(Lu().IsChannelPresent(kLuZone, 0));
    EXPECT_EQ(Shows(L::kIdFieldNumber), BytesOf(L::kIdAllText));
}

TEST_F(LuIdEditViewTest, UnitListKindTakesTheFirstUsableEntryAndRefusesOthers) {
    // Rows 2 and 4 are entries 3 and 5 on the screen, so choosing the unit list kind fills in 3,
    // the lower of the two.
    MakeUnitList({2, 4});
    EXPECT_FALSE(Input(L::kIdFieldListIndex)->isEnabled());
    ChooseFor(L::kIdFieldListKind, L::kUnitListText);
    EXPECT_TRUE(Input(L::kIdFieldListIndex)->isEnabled());
    EXPECT_EQ(Shows(L::kIdFieldListIndex), "3");

    const std::size_t shown = Shown();
    // Entry 4 is row 3, which holds no ID. One message appears and the 3 comes back, whereas entry
    // 5 is then taken with no further message.
    TypeInto(Input(L::kIdFieldListIndex), QStringLiteral("4"));
    ASSERT_EQ(Shown(), shown + 1);
    EXPECT_EQ(LastShown(), TextOf(L::kUnitListRefusedText));
    EXPECT_EQ(Shows(L::kIdFieldListIndex), "3");
    TypeInto(Input(L::kIdFieldListIndex), QStringLiteral("5"));
    EXPECT_EQ(Shown(), shown + 1);
    EXPECT_EQ(Field(kLuZone, 0, L::kIdFieldListIndex), "5");
}

TEST_F(LuIdEditViewTest, EncryptionOnSetsTheFirstDefinedKey) {
    CMemory& memory = CMemory::Instance();
    byteorder::WriteLe16(memory.Sections().EncryptionKeyBlock, kKeyRecordSize * 2 + kKeyIdField,
                         0x1234);
    memory.Sections().FeatureBlock[kEncryptionSettingByte] = kPerChannelEncryption;
    // The key and the setting were written behind the screen's back, so it has to read them again
    // before the box is enabled.
    view_->Reload();
    auto* box = qobject_cast<QCheckBox*>(Input(L::kIdFieldEncryption));
    ASSERT_TRUE(box->isEnabled());
    ASSERT_FALSE(box->isChecked());
    box->click();
    app_test::Pump();
    EXPECT_EQ(Field(kLuZone, 0, L::kIdFieldEncryption), BytesOf(text_number::kOn));
    EXPECT_EQ(Shows(L::kIdFieldKeyNumber), "3");
}

TEST_F(LuIdEditViewTest, ZoneUpFromTheLastZoneWrapsToTheFirstLumarionOrFreeZone) {
    TypeInto(Input(L::kIdFieldZone), QStringLiteral("128"));
    ASSERT_EQ(view_->CurrentZone(), 127);
    // The expected zone is searched for with the same two kinds the screen may stop at. The loop
    // ends at index 7 at the latest, because that zone is a Lumarion zone.
    int expected = 0;
    while (Lu().GetZoneKind(expected) != CZoneManage::kKindLu &&
           Lu().GetZoneKind(expected) != CZoneManage::kKindNone) {
        ++expected;
    }
    // A result of 0 would not show that zones of other kinds are skipped after the wrap.
    ASSERT_GT(expected, 0);
    ASSERT_TRUE(view_->OnCmdMsg(cmd::kZoneUp));
    app_test::Pump();
    EXPECT_EQ(view_->CurrentZone(), expected);
    EXPECT_EQ(Shows(L::kIdFieldZone), std::to_string(expected + 1));
    EXPECT_EQ(info_->GetCurrentZone(), expected);
    // A typed conventional zone moves on to the next one a Lumarion record may go into.
    TypeInto(Input(L::kIdFieldZone), QStringLiteral("3"));
    // Typed zone 3 is index 2. Indexes 2, 3 and 4 are conventional zones, so the screen settles on
    // index 5.
    EXPECT_EQ(view_->CurrentZone(), kGpsZone + 1);
}

}  // namespace
