/*
 * These tests work the key assignment screen through its own controls and check the outcome in
 * three places: the bytes of the shared memory image, the text in the grid cells and the key
 * picture beside the screen. Each starts from a new data set that the fixture sets up, so many
 * expectations rest on its defaults. Data goes both ways: a pick or a button press must reach the
 * right byte, and bytes written straight into the memory show on the screen only after a refresh
 * or a fresh opening of the cell. The later fixtures add helpers for the channel key's zone and
 * channel pair and for the menu page's packed code area.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "model/ZoneManage.h"
#include "support/DropDownList.h"

#include "views/keys_scan_alerts/KeyViewFixture.h"

namespace {

// The first page is showing here, since no test step has switched pages yet, and that page has no
// key to mark: the picture is the front one without a mark.
TEST_F(KeyViewFixture, OpensWithSixTabsAndThePictureToItsRight) {
    EXPECT_EQ(Tabs().count(), 6);
    ASSERT_NE(Picture(), nullptr);
    QWidget* keyFrame = view_->Frame();
    QWidget* pictureFrame = Picture()->Frame();
    auto* area = qobject_cast<QMdiSubWindow*>(keyFrame)->mdiArea();
    // Both widths are in the viewport's pixels, so the picture's right edge must end at least 20
    // pixels before the edge of the visible area.
    EXPECT_LE(pictureFrame->geometry().right() + 20, area->viewport()->width());
    EXPECT_GT(pictureFrame->geometry().left(), keyFrame->geometry().left());
    EXPECT_EQ(Picture()->DrawnPicture(), CKeyImageView::kFrontPicture);
    EXPECT_FALSE(Picture()->IsKeyMarked());
    // Only Hold and the REM key show on the first page.
    EXPECT_TRUE(view_->GetDlgItem(CKeyView::kHoldCheck)->isVisible());
    EXPECT_TRUE(view_->GetDlgItem(CKeyView::kRemKeyCheck)->isVisible());
    // These controls exist but belong to a state other than the first page's, so they are looked
    // up by number and must be hidden rather than absent.
    for (const int hidden : {1256, 1257, 1127, 1129}) {
        EXPECT_FALSE(view_->GetDlgItem(hidden)->isVisible()) << hidden;
    }
}

}  // namespace

namespace {

constexpr int kSideKeys = CKeyViewRules::kSideKeyPage;
constexpr int kFrontKeys = CKeyViewRules::kFrontKeyPage;
constexpr int kRemKey = CKeyViewRules::kRemKeyPage;
// Column numbers of the key grids. Column 0 holds the row titles and row 1 is the first key, so
// both count from 1 for the cells that are edited.
constexpr int kPress = 1;
constexpr int kSecond = 2;
constexpr int kHold = 3;

// This pins the defaults the other tests build on, for instance 156 on side key 2, 154 on the REM
// key and 26 on front key 4. If a default changes, this test should fail first and explain
// failures further down.
TEST_F(KeyViewFixture, ANewDataSetShowsItsKeysAndMenu) {
    // Pairs a row's press text with its hold text so that one comparison covers both.
    const auto row = [this](int page, int r) {
        return std::pair(Cell(page, r, kPress), Cell(page, r, kHold));
    };
    EXPECT_EQ(row(kFrontKeys, 1), std::pair(FunctionText(19), FunctionText(148)));
    EXPECT_EQ(row(kFrontKeys, 2), std::pair(FunctionText(16), FunctionText(67)));
    EXPECT_EQ(row(kFrontKeys, 3), std::pair(FunctionText(55), FunctionText(51)));
    EXPECT_EQ(Cell(kFrontKeys, 4, kPress), FunctionText(26));
    EXPECT_EQ(row(kSideKeys, 1), std::pair(FunctionText(68), FunctionText(53)));
    EXPECT_EQ(Cell(kSideKeys, 2, kPress), FunctionText(156));
    EXPECT_EQ(Cell(kRemKey, 1, kPress), FunctionText(154));

    ShowPage(CKeyViewRules::kMenuPage);
    auto* categories = view_->GetItem<QListWidget>(CKeyView::kCategoryList);
    auto* functions = view_->GetItem<QListWidget>(CKeyView::kFunctionList);
    ASSERT_EQ(categories->count(), 1);
    EXPECT_EQ(categories->item(0)->text(), QString::fromUtf8("機能設定"));
    // The function codes sit in the list items' user data, in the order of the menu, and not in
    // the item text.
    constexpr std::array kDefaultMenu{153, 69, 150};
    // The count has to be asserted before the loop, because item() returns null for a row that is
    // not there.
    ASSERT_EQ(functions->count(), 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(functions->item(index)->data(Qt::UserRole).toInt(),
                  kDefaultMenu[static_cast<std::size_t>(index)]);
    }
}

// Front key row r is slot r - 1, so row 1 is checked in slot 0 and row 2 in slot 1. Within a slot,
// byte 0 or 3 holds the press function, byte 2 the hold function, and bytes 4 and 5 the hold time
// with the low byte first.
TEST_F(KeyViewFixture, ChoosingPressAndHoldFunctionsStoresTheKeyBytes) {
    // Choosing 67 brings the hold function 65 and a time of 2000 with it, which puts the press
    // function in byte 3 and leaves byte 0 at 0xFF.
    Choose(kFrontKeys, 1, kPress, 67);
    EXPECT_EQ(SlotByte(0, 3), 67);
    EXPECT_EQ(SlotByte(0, 0), 0xFF);
    EXPECT_EQ(SlotByte(0, 2), 65);
    EXPECT_EQ(HoldTime(0), 2000);
    EXPECT_EQ(Cell(kFrontKeys, 1, kHold), FunctionText(65));

    // 255 is the picker's code for no function, the same value as the 0xFF in an empty byte.
    // Besides moving the press function, it sets the hold time to 1000.
    Choose(kFrontKeys, 1, kHold, 255);
    EXPECT_EQ(SlotByte(0, 0), 67) << "the press function goes back to byte 0";
    EXPECT_EQ(SlotByte(0, 3), 0xFF);
    EXPECT_EQ(HoldTime(0), 1000);

    // A press choice brings its own hold function: 16 has none, so the hold 148 goes.
    Choose(kFrontKeys, 2, kHold, 148);
    // Row 2 starts with 16 and hold 67. The step before replaces the hold with 148, so this pick
    // chooses the press function the key already has and must still reset the hold.
    Choose(kFrontKeys, 2, kPress, 16);
    EXPECT_EQ(SlotByte(1, 2), 0xFF);
    EXPECT_EQ(SlotByte(1, 0), 16);
}

// A press function lives in byte 0 or byte 3 by its hold function, never in both: a second press
// choice clears the byte the first one used, so no later hold choice, which moves the press
// function between the two bytes, brings the first one back.
TEST_F(KeyViewFixture, ASecondPressFunctionLeavesNoTraceOfTheFirst) {
    constexpr int kNoFunction = 0xFF;
    constexpr int kPressA = 0;
    constexpr int kPressB = 3;
    constexpr int kSlot = 0;
    constexpr int kRow = 1;
    // One sequence of three picks on the same key. The cases run on one data set without a reset,
    // so each begins with the bytes the previous one left, and its first pick puts the key in a
    // known state.
    struct Case {
        const char* what;
        int first;
        int second;
        int secondByte;  // where the second press function is stored
        int hold;
        int finalByte;  // where it is after the hold choice
    };
    // Traced for the first case: 67 goes to byte 3 because it brings hold 65; 16 brings no hold,
    // so it goes to byte 0 and byte 3 is cleared; hold OFF then leaves 16 in byte 0. In the third
    // case 67 keeps a hold function, 148 in place of 65, and so stays in byte 3.
    const Case cases[] = {
        {"byte 3, then byte 0, then hold OFF", 67, 16, kPressA, kNoFunction, kPressA},
        {"byte 0, then byte 3, then hold OFF", 16, 67, kPressB, kNoFunction, kPressA},
        {"byte 0, then byte 3, then another hold", 16, 67, kPressB, 148, kPressB},
    };
    // Checks both bytes, since a leftover in the unused one would not show in the cell until a
    // later hold choice moved it back.
    const auto expectPressIn = [&](int byte, int code) {
        EXPECT_EQ(SlotByte(kSlot, byte), code);
        EXPECT_EQ(SlotByte(kSlot, byte == kPressA ? kPressB : kPressA), kNoFunction);
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Choose(kFrontKeys, kRow, kPress, test.first);
        Choose(kFrontKeys, kRow, kPress, test.second);
        expectPressIn(test.secondByte, test.second);
        Choose(kFrontKeys, kRow, kHold, test.hold);
        expectPressIn(test.finalByte, test.second);
        EXPECT_EQ(Cell(kFrontKeys, kRow, kPress), FunctionText(test.second));
        EXPECT_EQ(Cell(kFrontKeys, kRow, kHold), FunctionText(test.hold));
    }
}

// The key starts with a second function (open while a front key holds 41): the emergency key
// keeps none.
TEST_F(KeyViewFixture, AnEmergencyHoldClosesTheKeysOtherColumns) {
    constexpr int kSecondFunctionEnabler = 41;
    // The time is stored low byte first: 0xD0 + 0x07 * 256 = 208 + 1792 = 2000. The hold time read
    // from slot 7 below must equal it.
    CMemory::Instance().Sections().EmergencyBlock[12] = 0xD0;  // 2000 ms
    CMemory::Instance().Sections().EmergencyBlock[13] = 0x07;
    // The second column can be edited only while some key holds 41, so this has to come before the
    // pick of 43 on the side key.
    Choose(kFrontKeys, 4, kPress, kSecondFunctionEnabler);
    // The side key's 156 takes no hold function; another press function does.
    Choose(kSideKeys, 2, kPress, 16);
    Choose(kSideKeys, 2, kSecond, 43);
    // Side key 2 is slot 7, and byte 1 of a slot holds the second function. Asserting 43 here
    // makes the later check for 0xFF prove that the emergency hold cleared it.
    ASSERT_EQ(SlotByte(7, 1), 43);
    ASSERT_EQ(Cell(kSideKeys, 2, kSecond), FunctionText(43));
    Click(kSideKeys, 2, kHold);
    ASSERT_TRUE(PickerOpen(kSideKeys));
    EXPECT_TRUE(PickerOffers(37));
    // Picking 37 must empty the two press bytes and the second function, leaving only byte 2 in
    // use, and must take the hold time from the emergency block.
    Choose(kSideKeys, 2, kHold, 37);
    EXPECT_EQ(SlotByte(7, 0), 0xFF);
    EXPECT_EQ(SlotByte(7, 1), 0xFF);
    EXPECT_EQ(SlotByte(7, 3), 0xFF);
    EXPECT_EQ(SlotByte(7, 2), 37);
    EXPECT_EQ(HoldTime(7), 2000);
    EXPECT_EQ(Cell(kSideKeys, 2, kSecond), FunctionText(255));
    EXPECT_TRUE(CellDisabled(kSideKeys, 2, kPress));
    EXPECT_TRUE(CellDisabled(kSideKeys, 2, kSecond));
    // A click on a greyed column may be passed on to another column, but with an emergency hold
    // the press column is closed as well, so nothing may open.
    Click(kSideKeys, 2, kPress);
    EXPECT_EQ(Grid(kSideKeys).GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    // Only the side key 2 and the REM key may be emergency keys.
    Click(kFrontKeys, 1, kHold);
    EXPECT_FALSE(PickerOffers(37));
}

// The key goes to the grid itself with no picker open, so this covers the grid's own handling of
// Delete. Both press bytes are checked because the press function may sit in either.
TEST_F(KeyViewFixture, DeleteOnAPressCellStoresNoFunction) {
    ShowPage(kFrontKeys);
    CMyFlexGrid& grid = Grid(kFrontKeys);
    grid.SetFocus();
    grid.SetCurRow(4);
    grid.SetCurCol(kPress);
    QTest::keyClick(&grid, Qt::Key_Delete);
    app_test::Pump();
    EXPECT_EQ(SlotByte(3, 0), 0xFF);
    EXPECT_EQ(SlotByte(3, 3), 0xFF);
    EXPECT_EQ(Cell(kFrontKeys, 4, kPress), Text(10029001));
}

TEST_F(KeyViewFixture, BacklightIsNotOfferedWhileTheMenuHoldsItsMenuFunction) {
    // Only bit 5 is set, with OR, so the other settings in that byte keep their values.
    CMemory::Instance().Sections().CommonArea[0x449] |= 1u << 5;  // Auto Backlight off
    Click(kFrontKeys, 1, kPress);
    EXPECT_TRUE(PickerOffers(8));
    // The function goes in and out of the menu through the rules class and not through the page.
    // Each check then clicks another row, so the list it reads was opened after the change.
    ASSERT_TRUE(CKeyViewRules::AddFunctionToCategory(0, 157));
    Click(kFrontKeys, 2, kPress);
    EXPECT_FALSE(PickerOffers(8));
    CKeyViewRules::RemoveFunctionFromMenu(157);
    Click(kFrontKeys, 3, kPress);
    EXPECT_TRUE(PickerOffers(8));
}

TEST_F(KeyViewFixture, RemKeyOffClosesItsGridAndItsKeyToTheSearches) {
    // In a new data set 154 is on the REM key alone, so the count falls from 1 to 0 only if the
    // search skips a key that is switched off.
    ASSERT_EQ(CKeyViewRules::IsFunctionAssigned(154, nullptr), 1);
    view_->GetItem<QCheckBox>(CKeyView::kRemKeyCheck)->click();
    app_test::Pump();
    // The bit is set when the key is off, the reverse of the check box. The same holds for bit 0
    // of this byte and the Hold box.
    EXPECT_EQ(Keys()[12] & 0x80, 0x80);
    EXPECT_EQ(CKeyViewRules::IsFunctionAssigned(154, nullptr), 0);
    for (int col = kPress; col <= kHold; ++col) {
        EXPECT_TRUE(CellDisabled(kRemKey, 1, col)) << col;
    }
    Click(kRemKey, 1, kPress);
    EXPECT_EQ(Grid(kRemKey).GetOverlayKind(), CMyFlexGrid::kOverlayNone);
}

TEST_F(KeyViewFixture, AClickOnTheHoldColumnWithHoldOffEditsThePressColumn) {
    view_->GetItem<QCheckBox>(CKeyView::kHoldCheck)->click();
    app_test::Pump();
    EXPECT_EQ(Keys()[12] & 0x01, 0x01);
    // The click lands on column 3, yet the picker must open over column 1 of the same row, and the
    // grid's current column must move there too.
    Click(kFrontKeys, 1, kHold);
    EXPECT_TRUE(PickerOpen(kFrontKeys));
    EXPECT_EQ(Grid(kFrontKeys).GetCurCol(), kPress);
}

// The second function is edited only while some key holds the function that enables it; the hold
// column of a key whose press function takes no hold function is greyed.
TEST_F(KeyViewFixture, TheSecondColumnOpensOnlyWhileSomeKeyHoldsItsEnablingFunction) {
    constexpr int kSecondFunctionEnabler = 41;
    // Returns the column that was really opened, which may differ from the one clicked. Giving the
    // focus back to the grid closes the picker, so the next click starts from a closed state.
    const auto clickOpens = [this](int page, int row, int col) {
        Click(page, row, col);
        EXPECT_TRUE(PickerOpen(page));
        const int opened = Grid(page).GetCurCol();
        Grid(page).setFocus();
        app_test::Pump();
        return opened;
    };
    for (int row = 1; row <= 4; ++row) {
        EXPECT_TRUE(CellDisabled(kFrontKeys, row, kSecond)) << row;
    }
    // Front key 1 starts with hold 148, so its hold column is open from the start; side key 2 is
    // the contrast, because its 156 takes no hold function.
    EXPECT_FALSE(CellDisabled(kFrontKeys, 1, kHold));
    EXPECT_TRUE(CellDisabled(kSideKeys, 2, kHold)) << "156 takes no hold function";
    EXPECT_EQ(clickOpens(kFrontKeys, 1, kSecond), kPress);
    EXPECT_EQ(clickOpens(kSideKeys, 2, kHold), kPress);

    // One key with 41 is enough to open the second column for every front key and in the side key
    // grid. It changes nothing for the hold column of side key 2, which still carries 156.
    Choose(kFrontKeys, 4, kPress, kSecondFunctionEnabler);
    for (int row = 1; row <= 4; ++row) {
        EXPECT_FALSE(CellDisabled(kFrontKeys, row, kSecond)) << row;
    }
    EXPECT_FALSE(CellDisabled(kSideKeys, 1, kSecond));
    EXPECT_TRUE(CellDisabled(kSideKeys, 2, kHold));
    EXPECT_EQ(clickOpens(kFrontKeys, 1, kSecond), kSecond);
}

TEST_F(KeyViewFixture, ThePictureMarksTheSideKeyBeingEdited) {
    Click(kSideKeys, 2, kPress);
    ASSERT_NE(Picture(), nullptr);
    EXPECT_EQ(Picture()->DrawnPicture(), CKeyImageView::kSidePicture);
    // The picture numbers the side keys from 20, so row 2 is key 21.
    EXPECT_EQ(Picture()->Key(), 21);
    EXPECT_TRUE(Picture()->IsKeyMarked());
    ShowPage(CKeyViewRules::kMenuPage);
    EXPECT_EQ(Picture()->DrawnPicture(), CKeyImageView::kFrontPicture);
    EXPECT_FALSE(Picture()->IsKeyMarked());
}

// Channel Selector goes on one side key only: a side key's Press list offers it while the other
// side key does not carry it. A new data set gives it to Side Key 2.
TEST_F(KeyViewFixture, ChannelSelectorIsOfferedToASideKeyOnlyWhileTheOtherDoesNotCarryIt) {
    constexpr int kChannelSelector = 156;
    constexpr int kOtherFunction = 16;
    // Opens the press list of a side key, copies the entry texts and closes the list again through
    // the focus. The texts are copied before the close, and the search goes by text because that
    // is what the user sees.
    const auto pressListOffersChannelSelector = [this](int row) {
        Click(kSideKeys, row, kPress);
        EXPECT_TRUE(PickerOpen(kSideKeys)) << "row " << row;
        QStringList texts;
        for (int index = 0; index < Picker().count(); ++index) {
            texts.append(Picker().itemText(index));
        }
        Grid(kSideKeys).setFocus();
        app_test::Pump();
        return texts.contains(Cp932::ToUnicode(FunctionText(kChannelSelector)));
    };
    struct Case {
        const char* what;
        int listRow;   // the side key whose list is opened
        int otherRow;  // the other side key
    };
    const Case cases[] = {
        {"Side Key 1", 1, 2},
        {"Side Key 2", 2, 1},
    };
    ASSERT_EQ(Cell(kSideKeys, 2, kPress), FunctionText(kChannelSelector));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The order of the cases matters. The first leaves side key 2 on 16, which is why the
        // second can give 156 to side key 1; with 156 still on side key 2, side key 1 would not be
        // offered it.
        if (Cell(kSideKeys, test.otherRow, kPress) != FunctionText(kChannelSelector)) {
            Choose(kSideKeys, test.otherRow, kPress, kChannelSelector);
        }
        EXPECT_FALSE(pressListOffersChannelSelector(test.listRow))
            << "offered while the other side key carries it";
        Choose(kSideKeys, test.otherRow, kPress, kOtherFunction);
        EXPECT_TRUE(pressListOffersChannelSelector(test.listRow))
            << "not offered once the other side key holds another function";
    }
}

// ---- The channel key.

class ChannelKeyTest : public KeyViewFixture {
protected:
    // Byte 0 of the pair is the zone and byte 1 the channel, both counted from 1, with 0xFF for
    // none.
    static std::uint8_t PairByte(int byte) {
        return CMemory::Instance().Sections().CommonArea[0x410 + static_cast<std::size_t>(byte)];
    }
    // Writes the memory only. The cell goes on showing the old pair until the pages are refreshed.
    static void SetPair(std::uint8_t zone, std::uint8_t channel) {
        CMemory::Instance().Sections().CommonArea[0x410] = zone;
        CMemory::Instance().Sections().CommonArea[0x411] = channel;
    }
    // Types the channel into the picker over the channel cell and leaves it.
    void TypeChannel(const QString& digits) {
        Click(CKeyViewRules::kChannelKeyPage, 1, 2);
        auto* picker = view_->GetItem<QComboBox>(CKeyView::kChannelPicker);
        ASSERT_TRUE(picker->isVisible());
        // The old number is selected so that the typed digits replace it; otherwise they would
        // join it. Moving the focus to the grid afterwards ends the entry and has it stored.
        picker->lineEdit()->selectAll();
        QTest::keyClicks(picker, digits);
        Grid(CKeyViewRules::kChannelKeyPage).setFocus();
        app_test::Pump();
    }
    // Looks through every message box recorded so far, not just the last, so a check that a
    // message has appeared means something only if an earlier check showed that it had not.
    bool Shown(int text) const {
        const auto& shown = test_objects::Modal().Shown();
        return std::ranges::any_of(shown, [text](const ShownMessageBox& box) {
            return box.text == CLanguage::Instance().GetUiText(text);
        });
    }
};

TEST_F(ChannelKeyTest, OneRowWithOnlyTheChannelColumn) {
    CMyFlexGrid& grid = Grid(CKeyViewRules::kChannelKeyPage);
    EXPECT_GT(grid.GetRowHeight(1), 0);
    // The grid keeps five rows and hides the unused ones with a height of 0, just as it hides the
    // press column with a width of 0. Row and column numbers therefore stay the same as in the
    // other grids.
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(grid.GetRowHeight(row), 0) << row;
    }
    EXPECT_EQ(grid.GetColWidth(1), 0);
    EXPECT_GT(grid.GetColWidth(2), 0);
}

// Each row is titled with its own channel key, as the grid paints it: the one row the served
// model shows is Channel Key 1, and the rows it hides keep their own titles too.
TEST_F(ChannelKeyTest, EachRowShowsItsOwnTitle) {
    constexpr int kFirstTitle = 10105001;
    ShowPage(CKeyViewRules::kChannelKeyPage);
    const CMyFlexGrid& grid = Grid(CKeyViewRules::kChannelKeyPage);
    for (int row = 1; row <= 5; ++row) {
        // The titles have consecutive text numbers: row 1 uses 10105001 and row 5 uses 10105005.
        EXPECT_EQ(grid.LookOf(row, 0).text.toStdString(),
                  CLanguage::Instance().GetUiText(kFirstTitle + row - 1).toStdString())
            << "row " << row;
    }
}

// The radio's one zone holds 35 channels in a new data set; the channel key reaches the first 30.
TEST_F(ChannelKeyTest, TheChannelListOffersOffAndTheChannelsUpToThirty) {
    // Zones and channels count from 0 in this call, so index 30 is channel 31. It has to exist, or
    // a list ending at 30 would prove nothing about the limit.
    ASSERT_TRUE(CZoneManage::Instance().IsChannelPresent(0, 30)) << "channel 31 exists";
    Click(CKeyViewRules::kChannelKeyPage, 1, 2);
    auto* picker = view_->GetItem<QComboBox>(CKeyView::kChannelPicker);
    ASSERT_TRUE(picker->isVisible());
    drop_down::Drop(*picker, drop_down::Opener::kF4);
    ASSERT_TRUE(drop_down::IsDropped(*picker));
    // The list begins with the entry for no channel, followed by 1 to 30, which makes 31 rows.
    QStringList expected{CLanguage::Instance().GetUiText(10029001)};
    for (int channel = 1; channel <= 30; ++channel) {
        expected << QString::number(channel);
    }
    // Reads the model behind the dropped list's view, so the rows compared are those the open list
    // shows.
    const QAbstractItemModel& dropped = *picker->view()->model();
    QStringList offered;
    for (int row = 0; row < dropped.rowCount(); ++row) {
        offered << dropped.index(row, 0).data().toString();
    }
    // Joined into one string, so a failure prints both whole lists.
    EXPECT_EQ(offered.join(u' ').toStdString(), expected.join(u' ').toStdString());
    drop_down::KeyOnList(*picker, Qt::Key_Escape);
}

TEST_F(ChannelKeyTest, ATypedChannelIsStoredOnlyWhenItExists) {
    CZoneManage& zones = CZoneManage::Instance();
    SetPair(0xFF, 0xFF);
    view_->RefreshAllPages();
    // Index 29 is channel 30, the one that 31 is clamped to; it must exist for the entry to be
    // stored.
    ASSERT_TRUE(zones.IsChannelPresent(0, 29));
    struct Case {
        const char* typed;
        std::uint8_t stored;
    };
    // Typed past either end, the channel is clamped to the first or the last one.
    for (const Case& test : {Case{"31", 30}, Case{"0", 1}, Case{"7", 7}}) {
        // The zone byte starts at 0xFF, so the check for 1 after the first entry also shows that
        // storing a channel fills in the zone.
        SCOPED_TRACE(test.typed);
        TypeChannel(test.typed);
        EXPECT_EQ(PairByte(0), 1);
        EXPECT_EQ(PairByte(1), test.stored);
        EXPECT_EQ(Cell(CKeyViewRules::kChannelKeyPage, 1, 2), std::to_string(test.stored));
    }
    // No message so far, so the one found after the zones are cleared must come from the entry
    // made there.
    EXPECT_FALSE(Shown(10026199));

    // Without zone 1 no channel can be chosen.
    zones.ClearAllZones();
    // A stored pair that differs from the typed 12 shows that the refused entry leaves both bytes
    // alone.
    SetPair(1, 2);
    TypeChannel("12");
    EXPECT_TRUE(Shown(10026199));
    EXPECT_EQ(PairByte(0), 1);
    EXPECT_EQ(PairByte(1), 2);
}

TEST_F(ChannelKeyTest, CloseKeepsTheScreenWhileTheChannelKeyHasAZoneButNoChannel) {
    // Front key 4 carries 26 in a new data set. The close checks below are made with that function
    // assigned to exactly one key.
    ASSERT_EQ(CKeyViewRules::IsFunctionAssigned(26, nullptr), 1);
    SetPair(1, 0xFF);
    view_->Frame()->close();
    app_test::Pump();
    EXPECT_TRUE(Shown(10026048));
    // An assertion that stops the test, because view_ is used again just below. After the second
    // close the views are only looked up through the frame, since view_ may no longer point to a
    // live object.
    ASSERT_NE(frame_->FindView<CKeyView>(), nullptr);

    SetPair(0xFF, 0xFF);
    view_->Frame()->close();
    app_test::Pump();
    EXPECT_EQ(frame_->FindView<CKeyView>(), nullptr);
    EXPECT_EQ(frame_->FindView<CKeyImageView>(), nullptr) << "the picture goes with the screen";
}

// ---- The menu page.

class MenuPageTest : public KeyViewFixture {
protected:
    void SetUp() override {
        // The base set-up must run first: it opens the screen and sets view_, which ShowPage
        // needs.
        KeyViewFixture::SetUp();
        ShowPage(CKeyViewRules::kMenuPage);
    }
    QListWidget& List(int id) const { return *view_->GetItem<QListWidget>(id); }
    static std::vector<int> Codes(const QListWidget& list) {
        std::vector<int> codes;
        for (int row = 0; row < list.count(); ++row) {
            codes.push_back(list.item(row)->data(Qt::UserRole).toInt());
        }
        return codes;
    }
    // click() does nothing on a disabled button, so a test has to make the selections a button
    // depends on before it calls this.
    void Press(int button) {
        view_->GetItem<QPushButton>(button)->click();
        app_test::Pump();
    }
    // The code area as far as the counts reach, and the byte behind it.
    static std::vector<int> CodeArea(std::size_t count) {
        // The menu block starts with eight category records of 16 bytes, each with its count in
        // byte 0 and its name from byte 1. The codes follow at byte 128, packed in category order,
        // so a category's first code lies behind the sum of the counts before it.
        std::vector<int> codes;
        for (std::size_t at = 0; at < count; ++at) {
            codes.push_back(Menu()[128 + at]);
        }
        return codes;
    }
};

// The order is not numeric: 148 comes before 43 and 145 before 80. The codes of the default menu,
// 153, 69 and 150, are missing from the list.
TEST_F(MenuPageTest, AvailableFunctionsComeInTableOrder) {
    EXPECT_EQ(Codes(List(CKeyView::kAvailableList)),
              (std::vector{148, 43, 44, 48, 49, 53, 54, 56, 65, 67, 68, 145, 80, 94, 157, 164}));
}

TEST_F(MenuPageTest, AddAndRemoveKeepTheCodeAreaPacked) {
    Menu()[16] = 1;  // a second category behind the first
    Menu()[17] = 'B';
    // The first category has three codes, so the second one's single code belongs at index 3 of
    // the code area.
    Menu()[128 + 3] = 164;
    view_->RefreshAllPages();
    QListWidget& available = List(CKeyView::kAvailableList);
    available.setCurrentRow(1);  // 43
    List(CKeyView::kCategoryList).setCurrentRow(0);
    app_test::Pump();
    Press(CKeyView::kAddButton);
    EXPECT_EQ(Menu()[0], 4);
    // 43 goes in at the end of the first category, index 3, and pushes the second category's 164
    // to index 4. The sixth byte shows that nothing was written behind the last code.
    EXPECT_EQ(CodeArea(6), (std::vector{153, 69, 150, 43, 164, 0xFF}));
    EXPECT_EQ(Codes(List(CKeyView::kFunctionList)), (std::vector{153, 69, 150, 43}));

    List(CKeyView::kFunctionList).setCurrentRow(1);  // 69
    app_test::Pump();
    Press(CKeyView::kRemoveButton);
    EXPECT_EQ(Menu()[0], 3);
    // Taking out index 1 moves all later codes down by one, across the category border, and the
    // freed byte returns to 0xFF.
    EXPECT_EQ(CodeArea(5), (std::vector{153, 150, 43, 164, 0xFF}));
    // The removed function is back in the available list and selected there.
    EXPECT_EQ(available.currentItem()->data(Qt::UserRole).toInt(), 69);
}

TEST_F(MenuPageTest, CallAddAddsTheSelectiveCallCategoryAndASecondOneRemovesIt) {
    auto* button = view_->GetItem<QPushButton>(CKeyView::kCallAddButton);
    EXPECT_EQ(button->text(), CLanguage::Instance().GetUiText(10106513));
    Press(CKeyView::kCallAddButton);
    EXPECT_EQ(List(CKeyView::kCategoryList).count(), 2);
    EXPECT_EQ(List(CKeyView::kCategoryList).item(1)->text(), QString::fromUtf8("選択呼出"));
    EXPECT_EQ(Menu()[16], 5);
    // The new category's five codes follow the first category's three, so the area is read up to 3
    // + 5 = 8.
    EXPECT_EQ(CodeArea(8), (std::vector{153, 69, 150, 48, 43, 49, 44, 80}));
    EXPECT_EQ(button->text(), CLanguage::Instance().GetUiText(10106514));
    EXPECT_TRUE(button->isEnabled());

    // The answer must be queued before the press, because the button asks its question while the
    // click is still being handled.
    test_objects::Modal().AnswerNext(1);
    Press(CKeyView::kCallAddButton);
    // Guards back(), which must not be called on an empty list.
    ASSERT_FALSE(test_objects::Modal().Shown().empty());
    EXPECT_TRUE(test_objects::Modal().Shown().back().text.contains(QString::fromUtf8("選択呼出")));
    EXPECT_EQ(List(CKeyView::kCategoryList).count(), 1);
    EXPECT_EQ(Menu()[16], 0);
    EXPECT_EQ(CodeArea(4), (std::vector{153, 69, 150, 0xFF}));
    EXPECT_EQ(button->text(), CLanguage::Instance().GetUiText(10106513));
}

// Enter on a focused button of the page presses it, as a click does.
TEST_F(MenuPageTest, EnterOnAFocusedButtonPressesIt) {
    // Goes through the real focus and key path instead of click(), which would pass even if Enter
    // did nothing on the button.
    const auto enter = [this](int id) {
        auto* button = view_->GetItem<QPushButton>(id);
        ASSERT_TRUE(button->isEnabled()) << id;
        button->setFocus();
        app_test::Pump();
        QTest::keyClick(button, Qt::Key_Return);
        app_test::Pump();
    };
    QListWidget& functions = List(CKeyView::kFunctionList);
    // A function and a category are selected first, so that the Add button is enabled when the
    // helper checks it.
    List(CKeyView::kAvailableList).setCurrentRow(1);  // 43
    List(CKeyView::kCategoryList).setCurrentRow(0);
    app_test::Pump();
    const int before = functions.count();
    enter(CKeyView::kAddButton);
    EXPECT_EQ(functions.count(), before + 1);

    functions.setCurrentRow(0);
    app_test::Pump();
    enter(CKeyView::kRemoveButton);
    EXPECT_EQ(functions.count(), before);

    enter(CKeyView::kCallAddButton);
    EXPECT_EQ(List(CKeyView::kCategoryList).count(), 2);
}

TEST_F(MenuPageTest, CountsBeyondTheCodeAreaAreShownAsFarAsTheAreaReaches) {
    for (std::size_t category = 0; category < 8; ++category) {
        // 0xC8 is 200 codes per category, so the codes of the last category would start at 7 * 200
        // = 1400, beyond the code area. That is why its function list must come out empty.
        Menu()[16 * category] = 0xC8;
        std::ranges::fill(Menu().subspan(16 * category + 1, 14), std::uint8_t{'A'});
    }
    // Copied after the counts are overwritten, so the comparison at the end shows that neither
    // displaying such a menu nor closing the screen rewrites it.
    const std::vector<std::uint8_t> before(Menu().begin(), Menu().end());
    view_->RefreshAllPages();
    List(CKeyView::kCategoryList).setCurrentRow(7);
    app_test::Pump();
    EXPECT_EQ(List(CKeyView::kCategoryList).count(), 8);
    EXPECT_EQ(List(CKeyView::kCategoryList).item(0)->text(), QString(14, 'A'));
    EXPECT_EQ(List(CKeyView::kFunctionList).count(), 0);
    view_->Frame()->close();
    app_test::Pump();
    EXPECT_TRUE(std::ranges::equal(before, Menu()));
}

}  // namespace
