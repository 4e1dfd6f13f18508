/*
 * Tests the Conventional tab of the feature screen: what its controls show, which bytes a change
 * reaches, and which keys work there. A typical test sets bytes or operates a control, pumps the
 * event loop so that focus changes and commands take effect, then compares the Common, Features
 * and key block bytes with the text on the page. Several settings are kept in two places, and both
 * are checked. Bytes written directly need ShowAllItems before the controls reflect them, and a
 * screen that was closed has to be reopened and brought back to the tab.
 */
#include "views/features/FeatureViewFixture.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/ZoneManage.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "support/RecordingDocumentOpener.h"
#include "ui/ComboGrCh.h"
#include "views/keys_scan_alerts/KeyView.h"

namespace {

using Rules = CFeatureViewConventionalRules;

constexpr int kVoxGainEdit = 1267;
constexpr int kVoxGainSpin = 1268;
constexpr int kVoxDelay = 2275;
constexpr int kSecondChannel = 2276;
constexpr int kSecondPttTime = 2277;
constexpr int kSecondPttBeep = 1198;
constexpr int kPriority1List = 1672;
constexpr int kPriority1Channel = 1514;

constexpr std::size_t kBeepByte = 0x449;
constexpr std::size_t kSecondChannelSetByte = 0x452;
constexpr std::size_t kSecondChannelByte = 0x453;
constexpr int kChannelNotInZoneText = 10026201;
// Both beep bits are inverted: clear means the box is checked. This one lies in a byte of the
// common block, its copy in bit 7 of the word at 142.
constexpr std::uint8_t kBeepBit = 1u << 4;
constexpr std::size_t kWord142 = 142;
constexpr int kBeepCopyBit = 1 << 7;

class FeatureConventionalPageTest : public FeatureViewTest {
protected:
    void SetUp() override {
        FeatureViewTest::SetUp();
        ShowConventionalPage();
    }

    // Kept apart from SetUp because a test that opens the screen anew has to bring up the tab
    // again.
    void ShowConventionalPage() {
        auto* tabs = view_->GetItem<QTabBar>(CFeatureView::kTabControl);
        tabs->setCurrentIndex(CFeatureView::kConventionalTab);
        app_test::Pump();
    }
};

TEST_F(FeatureConventionalPageTest, ANewDataSetShowsItsDefaults) {
    EXPECT_EQ(Shown(Page(), kSecondPttTime), "2");
    EXPECT_EQ(Shown(Page(), kVoxDelay), "0.5");
    EXPECT_EQ(Shown(Page(), kSecondChannel), Text(10029001));
}

TEST_F(FeatureConventionalPageTest, StoresWhatTheUserChanges) {
    // 0 lies below the range of 1 to 10, so it is raised to 1 when the edit is left, and the edit
    // then shows the stored number.
    TypeAndLeave(Page(), kVoxGainEdit, "0");
    EXPECT_EQ(Common()[0x404], 1);
    EXPECT_EQ(Shown(Page(), kVoxGainEdit), "1");

    Choose(Page(), kVoxDelay, "1.5");
    // The delay is shown in thousands of the stored unit: "1.5" becomes 1500 in the 16-bit word at
    // 112.
    EXPECT_EQ(Word(112), 1500);
    Choose(Page(), kSecondPttTime, Text(10107636));
    // One pick clears two bytes, one in the features block and one in the common block; the two
    // have to stay in step.
    EXPECT_EQ(Features()[139], 0);
    EXPECT_EQ(Common()[0x454], 0);
}

TEST_F(FeatureConventionalPageTest, SecondPttBeepMovesBothBits) {
    // Two clicks cover both directions, whatever state the box starts in. Each time the two bits
    // must agree with the box and so with each other.
    for (int click = 0; click < 2; ++click) {
        Click(Page(), kSecondPttBeep);
        const bool checked = Page().GetItem<QCheckBox>(kSecondPttBeep)->isChecked();
        EXPECT_EQ((Common()[kBeepByte] & kBeepBit) == 0, checked);
        EXPECT_EQ((Word(kWord142) & kBeepCopyBit) == 0, checked);
    }
}

TEST_F(FeatureConventionalPageTest, TheSecondChannelIsKeptInBothPlaces) {
    auto* picker = Page().GetItem<CComboGrCh>(kSecondChannel);
    picker->setFocus();
    app_test::Pump();
    const int index = picker->findText(QStringLiteral("3"));
    ASSERT_GE(index, 0) << "channel 3 of zone 1 is offered";
    picker->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it to have the pick stored.
    emit picker->activated(index);
    app_test::Pump();
    const auto keys = CMemory::Instance().Sections().KeyBlock;
    EXPECT_EQ(Common()[0x452], 1);
    EXPECT_EQ(Common()[0x453], 3);
    // Bytes 10 and 11 of the key block repeat the pair at 0x452 and 0x453 of the common block.
    EXPECT_EQ(keys[10], 1);
    EXPECT_EQ(keys[11], 3);
}

// A data file whose zone 1 holds channels 1 to 6: channel 7 typed as the second channel is
// refused with its message, and the second channel stays the one the file gave.
TEST_F(FeatureConventionalPageTest, ASecondChannelTheDataDoesNotHoldIsRefused) {
    constexpr int kZone = 0;
    constexpr int kChannelsHeld = 6;
    constexpr std::uint8_t kKept = 3;
    CZoneManage& zones = CZoneManage::Instance();
    zones.ClearAllZones();
    ASSERT_EQ(zones.ResetZone(kZone, CZoneManage::kKindConv), CZoneManage::kDone);
    zones.InitConvZone(kZone);
    // Channels are inserted by index from 0, so indexes 0 to 5 become the channels shown as 1 to
    // 6.
    for (int channel = 0; channel < kChannelsHeld; ++channel) {
        ASSERT_EQ(zones.InsertChannel(kZone, channel), CZoneManage::kDone);
    }
    Common()[kSecondChannelSetByte] = 1;
    Common()[kSecondChannelByte] = kKept;
    const QString path = test_objects::TemporaryFolder() + QStringLiteral("/six.dat");
    ASSERT_TRUE(CDataFile::Instance().SaveToPath(frame_, path));
    // The data in memory is replaced after saving, so that the 3 found later can only have come
    // from the opened file.
    CDataFile::Instance().InitNewData();
    CDataFile::Instance().TakeSnapshot();
    // The answer has to wait in the queue before the command runs, because the file dialog asks
    // for it while RouteCommand is at work.
    test_objects::FileDialogs().AnswerNext(path);
    frame_->RouteCommand(cmd::kFileOpen);
    app_test::Pump();
    ASSERT_EQ(Common()[kSecondChannelByte], kKept) << "the file is open";
    OpenScreen();
    ShowConventionalPage();

    auto* picker = Page().GetItem<CComboGrCh>(kSecondChannel);
    picker->setFocus();
    app_test::Pump();
    ASSERT_EQ(picker->currentText(), QString::number(kKept));
    ASSERT_GE(picker->findText(QStringLiteral("6")), 0) << "channel 6 is offered";
    ASSERT_LT(picker->findText(QStringLiteral("7")), 0) << "channel 7 is not";
    const std::vector<std::uint8_t> common(Common().begin(), Common().end());
    // The span looks at the live bytes and keyBytes is a copy of them, so comparing the two at the
    // end shows whether the refused channel was written.
    const auto keys = CMemory::Instance().Sections().KeyBlock;
    const std::vector<std::uint8_t> keyBytes(keys.begin(), keys.end());
    const std::size_t boxes = test_objects::Modal().Shown().size();

    // With the old text selected, the typed 7 replaces the 3; otherwise the two digits would stand
    // side by side.
    picker->lineEdit()->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    ASSERT_EQ(picker->currentText(), QStringLiteral("7"));
    // Typing alone leaves 7 in the picker. Leaving it with Tab is what has the number checked,
    // refused and put back to 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    app_test::Pump();

    const auto& shown = test_objects::Modal().Shown();
    EXPECT_EQ(shown.size(), boxes + 1);
    // The EXPECT above does not stop the test, so this guards against reading the last box when no
    // new one was shown.
    if (shown.size() > boxes) {
        EXPECT_EQ(Cp932::FromUnicode(shown.back().text), Text(kChannelNotInZoneText));
    }
    EXPECT_TRUE(std::ranges::equal(Common(), common));
    EXPECT_TRUE(std::ranges::equal(keys, keyBytes));
    EXPECT_EQ(picker->currentText(), QString::number(kKept));
}

TEST_F(FeatureConventionalPageTest, HiddenRowsKeepTheirBytes) {
    // Both values lie inside their rows' ranges, 7 within 1 to 30 and 1234 below 6000, so a change
    // could not be excused as a correction of a bad value.
    Features()[126] = 7;
    byteorder::WriteLe16(Features(), 118, 1234);
    Page().ShowAllItems();
    for (const int row : {Rules::kTxInhibitRow, Rules::kProceedDelayRow, Rules::kCarrierSenseRow}) {
        EXPECT_FALSE(Page().GetDlgItem(CFeatureViewConventional::InputOf(row))->isVisible());
    }
    // Moves the focus through the visible check boxes, so that each is entered and then left for
    // the next. If that stored more than the box itself, the hidden rows' bytes would show it.
    for (const int id : Page().ControlIds()) {
        if (auto* box = Page().GetItem<QCheckBox>(id); box != nullptr && box->isVisible()) {
            box->setFocus();
        }
    }
    app_test::Pump();
    EXPECT_EQ(Features()[126], 7);
    EXPECT_EQ(Word(118), 1234);
}

// Priority 1 tells its channels apart: a fixed one, the selected one, one of a zone the user
// selects.
TEST_F(FeatureConventionalPageTest, ThePriority1ListTellsItsChoicesApart) {
    auto* list = Page().GetItem<QComboBox>(kPriority1List);
    ASSERT_NE(list, nullptr);
    list->setFocus();
    app_test::Pump();
    std::vector<std::string> texts;
    for (int index = 0; index < list->count(); ++index) {
        texts.push_back(Cp932::FromUnicode(list->itemText(index)));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"OFF", "Fixed", "Selected", "Zone Selectable"}));
}

TEST_F(FeatureConventionalPageTest, FocusingThePriorityChannelChangesNothing) {
    const std::vector<std::uint8_t> common(Common().begin(), Common().end());
    const std::vector<std::uint8_t> scan(CMemory::Instance().Sections().ScanBlock.begin(),
                                         CMemory::Instance().Sections().ScanBlock.end());
    auto* picker = Page().GetItem<QComboBox>(kPriority1Channel);
    picker->setFocus();
    app_test::Pump();
    // Leaving the picker matters as much as entering it: neither step may write to the common or
    // the scan block while nothing was typed.
    Page().GetItem<QComboBox>(kVoxDelay)->setFocus();
    app_test::Pump();
    EXPECT_TRUE(std::ranges::equal(Common(), common));
    EXPECT_TRUE(std::ranges::equal(CMemory::Instance().Sections().ScanBlock, scan));
}

// A channel number has three digits at the most: a fourth typed digit is not taken.
TEST_F(FeatureConventionalPageTest, ThePriorityChannelTakesThreeDigits) {
    // On a new data set the channel picker is disabled; the choice "Fixed" enables it.
    Choose(Page(), kPriority1List, "Fixed");
    auto* picker = Page().GetItem<QComboBox>(kPriority1Channel);
    ASSERT_TRUE(picker->isEnabled());
    picker->setFocus();
    app_test::Pump();
    // The old text is selected so that its characters do not use up places in the three-digit
    // limit.
    picker->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1234"));
    EXPECT_EQ(picker->currentText(), QStringLiteral("123"));
}

// The page's own keys: Alt+H opens the guide as Help does (not the main window's Help menu), Tab
// from the last control that takes the focus goes to Close, and Alt+C closes the screen.
TEST_F(FeatureConventionalPageTest, AltHAltCAndTabFromTheLastControlReachTheButtons) {
    test_objects::PutUserGuideBesideProgram();
    auto* gain = Page().GetItem<QLineEdit>(kVoxGainEdit);
    gain->setFocus();
    app_test::Pump();
    const qsizetype opened = test_objects::Documents().Opened().size();
    QTest::keyClick(gain, Qt::Key_H, Qt::AltModifier);
    app_test::Pump();
    EXPECT_EQ(test_objects::Documents().Opened().size(), opened + 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    // Reached with a menu only after the check above has failed; an open popup would take the keys
    // of the steps that follow.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }

    // A new data set has no Priority 1 channel to pick: Priority 1 is the last control.
    ASSERT_FALSE(Page().GetDlgItem(kPriority1Channel)->isEnabled());
    auto* priority = Page().GetItem<QComboBox>(kPriority1List);
    priority->setFocus();
    app_test::Pump();
    QTest::keyClick(priority, Qt::Key_Tab);
    app_test::Pump();
    EXPECT_EQ(QApplication::focusWidget(), view_->GetDlgItem(CFeatureView::kCloseButton));

    // Tab has moved the focus to Close, so it is put back: Alt+C is to work from a control of the
    // page, not from the button itself.
    priority->setFocus();
    app_test::Pump();
    // This has to be the last step. It closes the screen, after which neither the controls nor
    // view_ may be used.
    QTest::keyClick(priority, Qt::Key_C, Qt::AltModifier);
    app_test::Pump();
    EXPECT_EQ(frame_->FindView<CFeatureView>(), nullptr) << "the screen is still open";
}

// The Conventional tab's Alt+H and Alt+C press Help and Close wherever the screen's focus is, its
// tab bar too, whether Ctrl+Tab or a click brought the tab. They are that tab's keys only: on the
// screen's first tab, or with the focus in another screen, Alt+C presses nothing and Alt+H opens
// the main window's Help menu, as it does everywhere else.
TEST_F(FeatureViewTest, OnTheConventionalTabAltHAndAltCPressHelpAndCloseFromTheTabBarToo) {
    test_objects::PutUserGuideBesideProgram();
    constexpr int kMicSense = 2283;
    constexpr int kHelpMenuCaption = 10003009;
    // Looks the tab bar up on each call instead of keeping a pointer, since every round of the
    // first loop closes the screen and the next one opens another.
    const auto tabBar = [this] { return view_->GetItem<QTabBar>(CFeatureView::kTabControl); };
    struct Way {
        const char* what;
        std::function<void()> reachTheTab;
    };
    const Way ways[] = {
        {"Ctrl+Tab",
         [this] {
             QWidget* micSense = view_->GetDlgItem(kMicSense);
             micSense->setFocus();
             app_test::Pump();
             QTest::keyClick(micSense, Qt::Key_Tab, Qt::ControlModifier);
         }},
        {"a click on the tab",
         [&tabBar] {
             QTest::mouseClick(tabBar(), Qt::LeftButton, {},
                               tabBar()->tabRect(CFeatureView::kConventionalTab).center());
         }},
    };
    const auto press = [](Qt::Key key) {
        // The key goes to whatever has the focus at that moment, as a user's key would, so each
        // check also depends on where the previous step left the focus.
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        app_test::Pump();
    };
    const auto closeMenu = [] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            app_test::Pump();
        }
    };
    const auto guidesOpened = [] { return test_objects::Documents().Opened().size(); };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // The first way finds the screen from SetUp still open; the second needs a new one,
        // because Alt+C closed the first.
        if (frame_->FindView<CFeatureView>() == nullptr) {
            OpenScreen();
        }
        way.reachTheTab();
        app_test::Pump();
        ASSERT_EQ(tabBar()->currentIndex(), CFeatureView::kConventionalTab);
        ASSERT_EQ(QApplication::focusWidget(), tabBar());

        const qsizetype guides = guidesOpened();
        press(Qt::Key_H);
        EXPECT_EQ(guidesOpened(), guides + 1) << "Help was not pressed";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
        closeMenu();
        // Help must leave the focus on the tab bar, or Alt+C would be tried from somewhere else
        // than intended.
        ASSERT_EQ(QApplication::focusWidget(), tabBar());
        press(Qt::Key_C);
        EXPECT_EQ(frame_->FindView<CFeatureView>(), nullptr) << "the screen is still open";
    }

    // Where the Conventional tab is not shown, the keys go past Optional Features. Each way gives
    // the widget that has the focus then.
    const auto conventionalTabShown = [this, &tabBar] {
        // Each place below is reached by leaving the Conventional tab, not from a fresh screen, so
        // keys that stayed in force after the tab was left would be noticed.
        if (frame_->FindView<CFeatureView>() == nullptr) {
            OpenScreen();
        }
        tabBar()->setCurrentIndex(CFeatureView::kConventionalTab);
        app_test::Pump();
    };
    struct Elsewhere {
        const char* what;
        std::function<QWidget*()> focus;
    };
    const Elsewhere elsewhere[] = {
        {"the first tab clicked",
         [&] {
             conventionalTabShown();
             QTest::mouseClick(tabBar(), Qt::LeftButton, {}, tabBar()->tabRect(0).center());
             return tabBar();
         }},
        {"a field of the first tab",
         [&] {
             conventionalTabShown();
             tabBar()->setCurrentIndex(0);
             QWidget* micSense = view_->GetDlgItem(kMicSense);
             micSense->setFocus();
             return micSense;
         }},
        {"another screen",
         [&]() -> QWidget* {
             conventionalTabShown();
             auto* keys = OpenByCommand<CKeyView>(cmd::kKeyAssignment);
             if (keys == nullptr) {
                 // The null is passed on to the loop, where ASSERT_NE reports that the screen did
                 // not open.
                 return nullptr;
             }
             QWidget* keysTabs = keys->GetDlgItem(CKeyView::kTabControl);
             keysTabs->setFocus();
             return keysTabs;
         }},
    };
    for (const Elsewhere& place : elsewhere) {
        SCOPED_TRACE(place.what);
        QWidget* focus = place.focus();
        app_test::Pump();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), focus);
        const qsizetype guides = guidesOpened();
        press(Qt::Key_C);
        EXPECT_NE(frame_->FindView<CFeatureView>(), nullptr) << "the screen was closed";
        // Alt+C may have opened something in the main window. It is closed and the focus set
        // again, so that Alt+H starts from the same widget.
        closeMenu();
        ASSERT_NE(frame_->FindView<CFeatureView>(), nullptr);
        focus->setFocus();
        app_test::Pump();
        press(Qt::Key_H);
        // The cast gives null both when no popup is open and when the popup is not a menu, so one
        // check covers the two failures.
        const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr) << "the main window's Help menu did not open";
        if (menu != nullptr) {
            EXPECT_EQ(menu->title(), CLanguage::Instance().GetUiText(kHelpMenuCaption));
        }
        closeMenu();
        EXPECT_EQ(guidesOpened(), guides) << "a screen's Help was pressed";
    }
    // Alt+C pressed in the key screen must not have closed that screen either.
    EXPECT_NE(frame_->FindView<CKeyView>(), nullptr);
}

// VOX Gain Level shows 1 to 10 and nothing else, takes typed numbers into that range, and its
// spin wraps at both ends; the hidden rows show their ranges' ends alike.
TEST_F(FeatureConventionalPageTest, EveryNumberRowShowsTheEndsOfItsRangeAndNothingPast) {
    struct Shows {
        std::uint8_t stored;
        const char* shown;
    };
    // A stored byte outside 1 to 10 is shown as empty text and not pulled to the nearest end; only
    // typed numbers are clamped, as the next table shows with 11 and 99 becoming 10.
    for (const Shows& test :
         {Shows{0, ""}, Shows{1, "1"}, Shows{10, "10"}, Shows{11, ""}, Shows{0xFF, ""}}) {
        Common()[0x404] = test.stored;
        Page().ShowAllItems();
        EXPECT_EQ(Shown(Page(), kVoxGainEdit), test.shown) << int{test.stored};
    }

    struct Typed {
        const char* typed;
        std::uint8_t stored;
    };
    for (const Typed& test : {Typed{"10", 10}, Typed{"11", 10}, Typed{"99", 10}, Typed{"1", 1}}) {
        TypeAndLeave(Page(), kVoxGainEdit, test.typed);
        EXPECT_EQ(Common()[0x404], test.stored) << test.typed;
        EXPECT_EQ(Shown(Page(), kVoxGainEdit), std::to_string(test.stored)) << test.typed;
    }

    struct Stepped {
        std::uint8_t from;
        int delta;
        std::uint8_t to;
    };
    auto* spin = Page().GetItem<CMySpin>(kVoxGainSpin);
    ASSERT_NE(spin, nullptr);
    // Up from 10 wraps to 1 and down from 1 wraps to 10, while 9 goes up to 10 without wrapping,
    // so the upper end itself can be reached.
    for (const Stepped& test : {Stepped{10, 1, 1}, Stepped{1, -1, 10}, Stepped{9, 1, 10}}) {
        Common()[0x404] = test.from;
        Page().ShowAllItems();
        (test.delta > 0 ? spin->UpButton() : spin->DownButton())->click();
        app_test::Pump();
        EXPECT_EQ(Common()[0x404], test.to) << int{test.from} << " " << test.delta;
        EXPECT_EQ(Shown(Page(), kVoxGainEdit), std::to_string(test.to));
    }

    struct Hidden {
        int row;
        std::size_t offset;
        int stored;
        const char* shown;
    };
    // The carrier sense byte is shown times ten: 1 gives "10" and 30 gives "300", while 0 and 31
    // fall outside and give nothing. The proceed delay is shown as stored, up to 6000.
    for (const Hidden& test : {Hidden{Rules::kProceedDelayRow, 118, 6000, "6000"},
                               Hidden{Rules::kProceedDelayRow, 118, 6001, ""},
                               Hidden{Rules::kCarrierSenseRow, 126, 1, "10"},
                               Hidden{Rules::kCarrierSenseRow, 126, 30, "300"},
                               Hidden{Rules::kCarrierSenseRow, 126, 31, ""},
                               Hidden{Rules::kCarrierSenseRow, 126, 0, ""}}) {
        // The proceed delay fills a 16-bit word, as 6000 does not fit in a byte; the carrier sense
        // value is a single byte.
        if (test.row == Rules::kProceedDelayRow) {
            byteorder::WriteLe16(Features(), test.offset, static_cast<std::uint16_t>(test.stored));
        } else {
            Features()[test.offset] = static_cast<std::uint8_t>(test.stored);
        }
        std::string text;
        // These rows are not visible on the page, so their text is asked from the rules directly.
        Rules::GetItemText(text, test.row);
        EXPECT_EQ(text, test.shown) << test.row << " " << test.stored;
    }
}

}  // namespace
