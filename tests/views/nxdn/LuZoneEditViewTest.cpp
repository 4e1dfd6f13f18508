/*
 * Exercises the zone edit screen through its edits, pickers, grids and buttons, and compares the
 * shown text with the raw bytes of the zone header. The fixture opens the screen on zone index 7,
 * which holds ID records 1 and 2 and is the zone whose header the checks read. Refusals are
 * recognised by the count of modal messages: a test notes the count, acts, and expects exactly one
 * more, or none when the value is accepted. Several tests build on the state left by their own
 * earlier steps, so the order within a test matters.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>

#include "model/ZoneRecordLayout.h"
#include "ui/EditCbDummy.h"
#include "views/nxdn/LuFailsoftView.h"
#include "views/nxdn/LuGpsDataView.h"
#include "views/nxdn/LuZoneEditView.h"
#include "views/nxdn/LuScreenFixture.h"

namespace {

using namespace lu_test;

// Byte offsets into the zone header. The priority places are consecutive single bytes, and the
// hunt entry has its first value in byte 53 and its second as a little-endian word at 54.
constexpr std::size_t kDataZoneByte = 20;
constexpr std::size_t kDataChannelByte = 21;
constexpr std::size_t kTotWord = 24;
constexpr std::size_t kFirstPriorityByte = 34;
constexpr std::size_t kHuntEntry1 = 52;
constexpr int kHuntColumnFirst = 1;
constexpr int kHuntColumnSecond = 2;

class LuZoneEditViewTest : public LuScreenTest {
protected:
    void SetUp() override {
        LuScreenTest::SetUp();
        view_ = Open<CLuZoneEditView>(cmd::kLuZoneEdit);
        ASSERT_NE(view_, nullptr);
        ASSERT_EQ(view_->CurrentZone(), kLuZone);
    }
    QWidget* Input(int field) const { return view_->GetDlgItem(CLuZoneEditView::InputOf(field)); }
    std::string Shows(int field) const {
        return view_->GetItemText(CLuZoneEditView::InputOf(field));
    }

    CLuZoneEditView* view_ = nullptr;
};

TEST_F(LuZoneEditViewTest, ANewZoneShowsItsDefaults) {
    // The default name is the zone number counted from 1, padded with spaces to three characters.
    EXPECT_EQ(Shows(L::kZoneFieldName), "  8");
    EXPECT_EQ(Shows(L::kZoneFieldTot), "60");
    EXPECT_EQ(Shows(L::kZoneFieldTotPreAlert), BytesOf(text_number::kOffTimer));
    EXPECT_EQ(Shows(L::kZoneFieldTxPower), BytesOf(L::kTxPowerHighText));
    EXPECT_EQ(Shows(L::kZoneFieldDataZone), BytesOf(text_number::kOffValue));
    // The data channel has no meaning while the data zone is off, so its box stays disabled until
    // a zone is set.
    EXPECT_FALSE(Input(L::kZoneFieldDataRecord)->isEnabled());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(Input(L::kZoneFieldZoneAdd))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(Input(L::kZoneFieldScanList))->isChecked());
    EXPECT_NE(view_->windowTitle().toStdString().find("Zone - 8"), std::string::npos);
    // The rows the model does not offer are not shown.
    EXPECT_FALSE(view_->IsItemVisible(CLuZoneEditView::InputOf(L::kZoneFieldHuntWait)));
    EXPECT_FALSE(view_->IsItemVisible(CLuZoneEditView::InputOf(L::kZoneFieldResideTime)));
    for (int row = 1; row <= CLuZoneEditView::kPriorityRows; ++row) {
        EXPECT_EQ(view_->PriorityGrid()->GetCellText(row, 1), BytesOf(text_number::kOffValue));
    }
}

// A Linux input method types 〜 − ‖ ¢ £ ¬ — where Windows types ～ － ∥ ￠ ￡ ￢ ―; the zone's name
// takes either, typed or pasted, as the radio's one character for each pair.
TEST_F(LuZoneEditViewTest, TheNameTakesBothFormsOfTheCharactersLinuxTypesDifferently) {
    constexpr std::size_t kName = CZoneRecordLayout::kHeaderName;
    constexpr std::size_t kNameBytes = CZoneRecordLayout::kNameLength;
    // Seven characters of two bytes each give 14 bytes, and the comparison below covers the whole
    // name field, so they have to fill it exactly. The three cases share this one expected value.
    const std::string stored = "\x81\x60\x81\x7C\x81\x61\x81\x91\x81\x92\x81\xCA\x81\x5C";
    struct Case {
        const char* entered;
        bool pasted;
    };
    for (const Case& c : {Case{"〜−‖¢£¬—", false}, Case{"〜−‖¢£¬—", true},
                          Case{"～－∥￠￡￢―", false}}) {
        SCOPED_TRACE(std::string(c.entered) + (c.pasted ? " pasted" : " typed"));
        const QString entered = QString::fromUtf8(c.entered);
        QWidget* name = Input(L::kZoneFieldName);
        Focus(name);
        // Selecting the old name first makes the paste or the first key replace it instead of
        // adding to it.
        qobject_cast<QLineEdit*>(name)->selectAll();
        if (c.pasted) {
            QApplication::clipboard()->setText(entered);
            QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        } else {
            // No key of a plain keyboard types these: they come as the input method commits them.
            for (const QChar character : entered) {
                // The event carries key code 0 and the character as its text, so the edit has to
                // take the text and cannot rely on the key.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
                QApplication::sendEvent(name, &press);
            }
        }
        QTest::keyClick(name, Qt::Key_Tab);
        app_test::Pump();
        const auto header = Header();
        EXPECT_EQ(std::string(header.begin() + kName, header.begin() + kName + kNameBytes), stored);
        EXPECT_EQ(Shows(L::kZoneFieldName), stored);
    }
}

TEST_F(LuZoneEditViewTest, TimeOutTimerIsRoundedDownToItsStep) {
    // 70 is not a value the timer can hold. It is lowered to 60, and the box is rewritten to match
    // the stored word.
    TypeInto(Input(L::kZoneFieldTot), QStringLiteral("70"));
    EXPECT_EQ(byteorder::ReadLe16(Header(), kTotWord), 60);
    EXPECT_EQ(Shows(L::kZoneFieldTot), "60");
}

TEST_F(LuZoneEditViewTest, DataZoneIsStoredAsTypedAndARefusalPutsBothBack) {
    // A zone with an analog channel is stored at once, before the box is left.
    TypeInto(Input(L::kZoneFieldDataZone), QStringLiteral("3"), false);
    // The header keeps the zone number counted from 1, so index 2 is stored as 3.
    EXPECT_EQ(Header()[kDataZoneByte], kAnalogZone + 1);
    QTest::keyClick(Input(L::kZoneFieldDataZone), Qt::Key_Tab);
    app_test::Pump();
    auto* channels = qobject_cast<QComboBox*>(Input(L::kZoneFieldDataRecord));
    ASSERT_TRUE(channels->isEnabled());
    Focus(channels);
    Choose(*channels, QStringLiteral("1"));
    QTest::keyClick(channels, Qt::Key_Tab);
    app_test::Pump();
    ASSERT_EQ(Header()[kDataChannelByte], 1);

    // Another zone clears the channel.
    TypeInto(Input(L::kZoneFieldDataZone), QStringLiteral("8"), false);
    // The count is taken after the 8 is typed and before the box is left, so it isolates the
    // message caused by leaving with 4.
    const std::size_t shown = Shown();
    // Zone 4 has no analog channel: refused when the box is left, and both come back.
    TypeInto(Input(L::kZoneFieldDataZone), QStringLiteral("4"));
    ASSERT_EQ(Shown(), shown + 1);
    EXPECT_EQ(LastShown(), TextOf(CZoneManage::kInvalidDataZoneText));
    // What comes back is the accepted pair, zone 3 with channel 1, and not the 8 that was typed in
    // between without leaving the box.
    EXPECT_EQ(Header()[kDataZoneByte], kAnalogZone + 1);
    EXPECT_EQ(Header()[kDataChannelByte], 1);
    EXPECT_EQ(Shows(L::kZoneFieldDataZone), "3");
    EXPECT_EQ(Shows(L::kZoneFieldDataRecord), "1");
}

TEST_F(LuZoneEditViewTest, IdsThatTheZoneDoesNotHoldAreRefused) {
    // The zone holds records 1 and 2, so 5 is refused and the box returns to off, while 2 is
    // taken.
    TypeInto(Input(L::kZoneFieldHomeRecord), QStringLiteral("5"));
    EXPECT_EQ(LastShown(), TextOf(10026052));
    EXPECT_EQ(Shows(L::kZoneFieldHomeRecord), BytesOf(text_number::kOffValue));
    TypeInto(Input(L::kZoneFieldHomeRecord), QStringLiteral("2"));
    EXPECT_EQ(Shows(L::kZoneFieldHomeRecord), "2");

    CMyFlexGrid& grid = *view_->PriorityGrid();
    const std::size_t shown = Shown();
    TypeInCell(grid, 2, 1, QStringLiteral("9"));
    ASSERT_EQ(Shown(), shown + 1);
    EXPECT_EQ(LastShown(), TextOf(10026141));
    TypeInCell(grid, 2, 1, QStringLiteral("1"));
    // An unchanged count shows that 1, an ID the zone does hold, was accepted without a message.
    EXPECT_EQ(Shown(), shown + 1);
    EXPECT_EQ(grid.GetCellText(2, 1), "1");
    // Row 2 is the third of the four stored places.
    EXPECT_EQ(Header()[kFirstPriorityByte + 2], 1);
}

TEST_F(LuZoneEditViewTest, HuntChannelNeedsANumberInUseInTheFrequencyTable) {
    CMyFlexGrid& grid = *view_->HuntGrid();
    TypeInCell(grid, 1, kHuntColumnFirst, QStringLiteral("5"));
    // The first column is stored without a frequency table being set up; the check against the
    // table concerns the second column.
    ASSERT_EQ(Header()[kHuntEntry1 + 1], 5);
    const std::size_t shown = Shown();
    TypeInCell(grid, 1, kHuntColumnSecond, QStringLiteral("7"));
    ASSERT_EQ(Shown(), shown + 1);
    EXPECT_EQ(LastShown(), TextOf(10026118));
    // The refused 7 must not reach the header, so the word still has its unset value.
    EXPECT_EQ(byteorder::ReadLe16(Header(), kHuntEntry1 + 2), 0xFFFF);

    // The scratch table marks number 7 as used by a frequency at byte 16 * 6 = 96 and leaves the
    // other entries at 0xFF. The same text is then accepted.
    UseFrequencyTable({7});
    TypeInCell(grid, 1, kHuntColumnSecond, QStringLiteral("7"));
    EXPECT_EQ(Shown(), shown + 1);
    EXPECT_EQ(byteorder::ReadLe16(Header(), kHuntEntry1 + 2), 7);
    EXPECT_EQ(grid.GetCellText(1, kHuntColumnSecond), "7");
}

TEST_F(LuZoneEditViewTest, EscWithAnOpenListClosesOnlyTheList) {
    auto* picker = qobject_cast<QComboBox*>(Input(L::kZoneFieldHomeRecord));
    Focus(picker);
    picker->showPopup();
    app_test::Pump();
    // Without this check the later test for a hidden list could pass on a list that never opened.
    ASSERT_TRUE(picker->view()->isVisible());
    // The key goes to the list's own view, which is where it would arrive while the list is open.
    QTest::keyClick(picker->view(), Qt::Key_Escape);
    app_test::Pump();
    EXPECT_FALSE(picker->view()->isVisible());
    EXPECT_EQ(frame_->FindView<CLuZoneEditView>(), view_);
}

TEST_F(LuZoneEditViewTest, LeavingWithAHalfSetDataReferenceIsRefused) {
    // Zone 3 is valid, but no channel has been chosen yet, so the channel byte is still 0xFF and
    // the reference is half set.
    TypeInto(Input(L::kZoneFieldDataZone), QStringLiteral("3"));
    ASSERT_EQ(Header()[kDataChannelByte], 0xFF);
    const std::size_t shown = Shown();
    view_->CloseFrame();
    app_test::Pump();
    ASSERT_EQ(Shown(), shown + 1);
    EXPECT_EQ(LastShown(), TextOf(10026125));
    EXPECT_EQ(frame_->FindView<CLuZoneEditView>(), view_);
    // Its owner closing it is not refused.
    info_->SelectZone(kAnalogZone);
    app_test::Pump();
    EXPECT_EQ(frame_->FindView<CLuZoneEditView>(), nullptr);
    EXPECT_EQ(Shown(), shown + 1);
}

TEST_F(LuZoneEditViewTest, ClosingItClosesTheFailsoftAndGpsScreens) {
    Activate(view_);
    view_->GetItem<QPushButton>(2139)->click();
    app_test::Pump();
    // The screen opened by the first button may have become the active one, so the zone screen is
    // activated again before the second click.
    Activate(view_);
    view_->GetItem<QPushButton>(2140)->click();
    app_test::Pump();
    ASSERT_NE(frame_->FindView<CLuFailsoftView>(), nullptr);
    ASSERT_NE(frame_->FindView<CLuGpsDataView>(), nullptr);
    view_->CloseFrame();
    // Closing this screen posts further closes for the two it opened, and a single pump might not
    // reach them.
    PumpCloses();
    EXPECT_EQ(frame_->FindView<CLuZoneEditView>(), nullptr);
    EXPECT_EQ(frame_->FindView<CLuFailsoftView>(), nullptr);
    EXPECT_EQ(frame_->FindView<CLuGpsDataView>(), nullptr);
}

}  // namespace
