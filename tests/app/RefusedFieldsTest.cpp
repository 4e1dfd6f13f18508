#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "platform/MessageBoxStyle.h"
#include "rules/zones/ChEditViewRules.h"
#include "support/EncryptionKeys.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/keys_scan_alerts/ScanView.h"
#include "views/nxdn/LuIdEditView.h"
#include "views/nxdn/LuZoneEditView.h"
#include "views/zones/ChEditView.h"
#include "views/zones/ConvEditView.h"
#include "views/zones/GidEditView.h"
#include "views/zones/RepEditView.h"
#include "views/zones/TrunkEditView.h"
#include "views/zones/ZnInfoView.h"

// Every field that refuses a value with an error box gives the user the field back once the box
// is gone, its text selected for typing the value again, however the user left it; a field that
// stores a value and warns about it lets the focus go where the user sent it. One row a screen.

namespace {

using Z = CZoneManage;

constexpr int kTrunkZone = 1;
constexpr int kFirstFillZone = 2;
constexpr int kAbsentGid = 5;
constexpr int kMaxGids = 250;
constexpr int kMaxRepeaters = 20;
constexpr int kLuZone = 7;
constexpr int kFirstLuId = 100;
constexpr int kAbsentLuIdRow = 3;   // the zone's third ID
constexpr int kAnalogChannel = 19;  // channel 20
constexpr unsigned kModeBits = 0x3;
constexpr unsigned kAnalogMode = 0x1;

// Channel Edit's key numbers: a key is defined by its ID, and channels pick a key by number while
// the feature block sets encryption per channel.
constexpr std::size_t kDefinedKey = 2;  // key number 3
constexpr std::uint16_t kDefinedKeyId = 0x1234;

Z& Zones() {
    return Z::Instance();
}

class RefusedFieldsTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        zoneInfo_ = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(zoneInfo_, nullptr);
    }

public:
    // Group IDs of new trunking zones, then repeaters, until not even a repeater fits: a new
    // channel, GID or repeater then finds no room in the zone heap.
    static void FillZoneHeap() {
        int zone = kFirstFillZone;
        for (bool full = false; !full; ++zone) {
            ASSERT_EQ(Zones().ResetZone(zone, Z::kKindTrunk), Z::kDone);
            int gid = 0;
            while (gid < kMaxGids && Zones().InsertChannel(zone, gid) == Z::kDone) {
                ++gid;
            }
            full = gid < kMaxGids;
        }
        for (int repeater = 0; repeater < kMaxRepeaters; ++repeater) {
            Zones().InsertRepeater(zone - 1, repeater);
        }
        ASSERT_LT(Zones().GetFreeHeapSize(), Z::kRepeaterRecordSize);
    }

    // The Zone Information screen on the trunking zone, its current row the record's.
    void ShowTrunkZone(int row) {
        frame_->Client()->setActiveSubWindow(zoneInfo_->Frame());
        zoneInfo_->SelectZone(kTrunkZone);
        app_test::Pump();
        zoneInfo_->CurrentGrid()->SetCurRow(row);
        app_test::Pump();
    }

    template <class View>
    View* OpenActive(int command) {
        View* view = OpenByCommand<View>(command);
        if (view != nullptr) {
            frame_->Client()->setActiveSubWindow(view->Frame());
            app_test::Pump();
        }
        return view;
    }

    // The screens and their fields, as the rows of the table open them.

    // GID Edit on a GID not there yet, in a heap with no room for it.
    QWidget* GidIdWithoutRoom(int item) {
        EXPECT_EQ(Zones().SetGidIdText("10", kTrunkZone, 0, zone_screen_fields::kGidFieldEncodeId,
                                       false, nullptr),
                  1);
        FillZoneHeap();
        ShowTrunkZone(kAbsentGid + 1);
        auto* view = OpenActive<CGidEditView>(cmd::kGidEdit);
        return view != nullptr ? view->GetDlgItem(CGidEditView::InputOf(item)) : nullptr;
    }

    // Repeater Edit on the trunking zone's first repeater, not there yet.
    CRepEditView* RepeaterEdit() {
        EXPECT_EQ(Zones().ResetZone(kTrunkZone, Z::kKindTrunk), Z::kDone);
        ShowTrunkZone(1);
        frame_->RouteCommand(cmd::kRepeater);
        app_test::Pump();
        return OpenActive<CRepEditView>(cmd::kRepeaterEdit);
    }

    // One key defined, and encryption chosen per channel.
    static void DefineOneKey() {
        test_keys::DefineKeyForPerChannelEncryption(kDefinedKey, kDefinedKeyId);
    }

    // Channel Edit on channel 2, encrypted with the one defined key.
    QWidget* KeyNumberOfChannelEdit() {
        DefineOneKey();
        zoneInfo_->CurrentGrid()->SetCurRow(2);
        app_test::Pump();
        auto* view = OpenActive<CChEditView>(cmd::kChannelEdit);
        if (view == nullptr) {
            return nullptr;
        }
        const auto row = [](int item) {
            return CChEditViewRules::kItemRows[static_cast<std::size_t>(item)];
        };
        view->GetItem<QCheckBox>(row(CChEditViewRules::kEncryptionItem).labelId)->click();
        app_test::Pump();
        return view->GetDlgItem(row(CChEditViewRules::kMultiKeyItem).inputId);
    }

    // A zone screen opened from the Zone Information screen showing the zone.
    template <class View>
    QWidget* ZoneField(int zone, int command, int item) {
        frame_->Client()->setActiveSubWindow(zoneInfo_->Frame());
        zoneInfo_->SelectZone(zone);
        app_test::Pump();
        auto* view = OpenActive<View>(command);
        return view != nullptr ? view->GetDlgItem(View::InputOf(item)) : nullptr;
    }

    // A Lumarion zone holding two IDs.
    static void MakeLuZone() {
        for (const int id : {0, 1}) {
            std::string number = std::to_string(kFirstLuId + id);
            ASSERT_EQ(CLuZoneManage::Instance().SetIdNumberText(
                          number, kLuZone, id, CLuZoneManage::kIdFieldNumber, false, nullptr),
                      1);
        }
    }

    // Scan's fixed priority channel, typed as a channel of zone 1 that its list does not offer
    // (an analog one).
    QWidget* ScanPriorityChannel() {
        CMemory::Instance().Sections().ScanBlock[CScanViewRules::kPriority1Byte] =
            CScanViewRules::kPriorityFixed;
        auto record = Zones().GetChannelRecord(0, kAnalogChannel);
        EXPECT_FALSE(record.empty());
        if (record.empty()) {
            return nullptr;
        }
        record[Z::kChannelModeWord] =
            static_cast<std::uint8_t>((record[Z::kChannelModeWord] & ~kModeBits) | kAnalogMode);
        auto* view = qobject_cast<CScanView*>(frame_->OpenView("CScanView"));
        app_test::Pump();
        return view != nullptr
                   ? view->GetDlgItem(CScanView::InputOf(CScanViewRules::kScanPage,
                                                         CScanViewRules::kItemPriority1Channel))
                   : nullptr;
    }

    // Lumarion ID Edit on the zone's first ID, encrypted with the one defined key.
    QWidget* KeyNumberOfLumarionIdEdit() {
        MakeLuZone();
        DefineOneKey();
        frame_->Client()->setActiveSubWindow(zoneInfo_->Frame());
        zoneInfo_->SelectZone(kLuZone);
        app_test::Pump();
        auto* view = OpenActive<CLuIdEditView>(cmd::kLuIdEdit);
        if (view == nullptr) {
            return nullptr;
        }
        view->GetItem<QCheckBox>(CLuIdEditView::InputOf(CLuZoneManage::kIdFieldEncryption))
            ->click();
        app_test::Pump();
        return view->GetDlgItem(CLuIdEditView::InputOf(CLuZoneManage::kIdFieldKeyNumber));
    }

    // Lumarion ID Edit's number of an ID not there yet, in a heap with no room for it.
    QWidget* LumarionIdWithoutRoom() {
        MakeLuZone();
        FillZoneHeap();
        frame_->Client()->setActiveSubWindow(zoneInfo_->Frame());
        zoneInfo_->SelectZone(kLuZone);
        app_test::Pump();
        zoneInfo_->CurrentGrid()->SetCurRow(kAbsentLuIdRow);
        app_test::Pump();
        auto* view = OpenActive<CLuIdEditView>(cmd::kLuIdEdit);
        return view != nullptr
                   ? view->GetDlgItem(CLuIdEditView::InputOf(CLuZoneManage::kIdFieldNumber))
                   : nullptr;
    }

protected:
    static std::size_t Boxes() { return test_objects::Modal().Shown().size(); }

    // The edit a field is typed into: the field, or a typed-into list's edit part.
    static QLineEdit* EditOf(QWidget* field) {
        auto* list = qobject_cast<QComboBox*>(field);
        return list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(field);
    }

    // Types the text over the field's text and leaves the field by the key.
    static void TypeAndLeave(QWidget* field, const QString& text, Qt::Key leave) {
        field->setFocus();
        app_test::Pump();
        QLineEdit* edit = EditOf(field);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, leave, leave == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        app_test::Pump();
    }

    CZnInfoView* zoneInfo_ = nullptr;
};

struct RefusingField {
    const char* what;
    std::function<QWidget*(RefusedFieldsTest&)> open;
    QString typed;
};

void PrintTo(const RefusingField& field, std::ostream* out) {
    *out << field.what;
}

class RefusingFieldTest : public RefusedFieldsTest,
                          public testing::WithParamInterface<RefusingField> {
protected:
    // Leaving the field with Tab and with Shift+Tab shows one error box each time and gives the
    // field back, its text selected, the refused text gone.
    void ExpectTheFieldBackWhenLeft() {
        QWidget* field = GetParam().open(*this);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled());
        QLineEdit* edit = EditOf(field);
        ASSERT_NE(edit, nullptr);
        for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Backtab}) {
            SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Shift+Tab");
            const std::size_t boxes = Boxes();
            TypeAndLeave(field, GetParam().typed, leave);
            ASSERT_EQ(Boxes(), boxes + 1);
            EXPECT_EQ(test_objects::Modal().Shown().back().style & msgbox::kIconMask,
                      msgbox::kIconError);
            EXPECT_TRUE(QApplication::focusWidget() == field ||
                        QApplication::focusWidget() == edit);
            EXPECT_EQ(edit->selectedText(), edit->text());
            EXPECT_NE(edit->text(), GetParam().typed);
        }
    }
};

TEST_P(RefusingFieldTest, TheRefusedFieldHasTheFocusAgainWithItsTextSelected) {
    ExpectTheFieldBackWhenLeft();
}

// A real box takes the activation from the screen and gives it back: neither focus change is the
// user leaving the field, so neither may undo the refusal nor start a box of its own.
TEST_P(RefusingFieldTest, UnderARealMessageBoxTheRefusedFieldHasTheFocusAgain) {
    test_objects::Modal().ShowRealBoxes();
    ExpectTheFieldBackWhenLeft();
}

// Each refusal is the zone manager's or the screen's own: no room for a new GID, repeater or ID, a
// key number no key has, a home channel, GID or ID the zone does not hold, a priority channel
// its list does not offer.
INSTANTIATE_TEST_SUITE_P(
    EachScreen, RefusingFieldTest,
    testing::Values(
        RefusingField{"GidEditEncodeId",
                      [](RefusedFieldsTest& test) {
                          return test.GidIdWithoutRoom(zone_screen_fields::kGidFieldEncodeId);
                      },
                      QStringLiteral("20")},
        RefusingField{"GidEditDecodeId",
                      [](RefusedFieldsTest& test) {
                          return test.GidIdWithoutRoom(zone_screen_fields::kGidFieldDecodeId);
                      },
                      QStringLiteral("20")},
        RefusingField{"RepeaterEditReceiveFrequency",
                      [](RefusedFieldsTest& test) -> QWidget* {
                          CRepEditView* view = test.RepeaterEdit();
                          RefusedFieldsTest::FillZoneHeap();
                          return view != nullptr ? view->GetDlgItem(CRepEditView::kRxEdit)
                                                 : nullptr;
                      },
                      QStringLiteral("351.2")},
        RefusingField{"LumarionIdEditNumber",
                      [](RefusedFieldsTest& test) { return test.LumarionIdWithoutRoom(); },
                      QStringLiteral("300")},
        RefusingField{"ChannelEditKeyNumber",
                      [](RefusedFieldsTest& test) { return test.KeyNumberOfChannelEdit(); },
                      QStringLiteral("4")},
        RefusingField{"ConventionalZoneEditHomeChannel",
                      [](RefusedFieldsTest& test) {
                          return test.ZoneField<CConvEditView>(
                              0, cmd::kConvZoneEdit, zone_screen_fields::kConvFieldHomeChannel);
                      },
                      QStringLiteral("99")},
        RefusingField{"TrunkingZoneEditHomeGid",
                      [](RefusedFieldsTest& test) {
                          EXPECT_EQ(Zones().SetGidIdText("10", kTrunkZone, 0,
                                                         zone_screen_fields::kGidFieldEncodeId,
                                                         false, nullptr),
                                    1);
                          return test.ZoneField<CTrunkEditView>(
                              kTrunkZone, cmd::kTrunkZoneEdit,
                              zone_screen_fields::kTrunkFieldHomeGid);
                      },
                      QStringLiteral("9")},
        RefusingField{"LumarionZoneEditHomeId",
                      [](RefusedFieldsTest& test) {
                          RefusedFieldsTest::MakeLuZone();
                          return test.ZoneField<CLuZoneEditView>(
                              kLuZone, cmd::kLuZoneEdit, CLuZoneManage::kZoneFieldHomeRecord);
                      },
                      QStringLiteral("5")},
        RefusingField{"ScanPriorityChannel",
                      [](RefusedFieldsTest& test) { return test.ScanPriorityChannel(); },
                      QStringLiteral("20")},
        RefusingField{"LumarionIdEditKeyNumber",
                      [](RefusedFieldsTest& test) { return test.KeyNumberOfLumarionIdEdit(); },
                      QStringLiteral("4")}),
    [](const testing::TestParamInfo<RefusingField>& field) { return field.param.what; });

// A frequency out of the radio's range is stored all the same, with a warning: the focus goes on
// to the field the user was heading for.
TEST_F(RefusedFieldsTest, AWarnedFrequencyIsStoredAndTheFocusGoesOn) {
    CRepEditView* view = RepeaterEdit();
    ASSERT_NE(view, nullptr);
    QWidget* receive = view->GetDlgItem(CRepEditView::kRxEdit);
    const std::size_t boxes = Boxes();
    TypeAndLeave(receive, QStringLiteral("360"), Qt::Key_Tab);
    ASSERT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(test_objects::Modal().Shown().back().style & msgbox::kIconMask, msgbox::kIconWarning);
    EXPECT_TRUE(Zones().HasRepeater(kTrunkZone, 0));
    EXPECT_EQ(QApplication::focusWidget(), view->GetDlgItem(CRepEditView::kTxEdit));
}

}  // namespace
