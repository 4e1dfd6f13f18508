/*
 * Checks which screens the zone manager tells about a change, and in what order. RecordScreens
 * connects a logging handler to the notifier's signals, and Run clears the log, calls one
 * operation, lets the event loop deliver what was posted and returns the entries. One table of
 * operations is run with the recorder connected, without it, and with no main window set. The
 * remaining tests look at the navigation tree, at the clean-up after an ID list change and at the
 * choice of warning text. OpenAll has to come before Run wherever entries are expected, since
 * nothing is logged until the handlers are connected.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/MyTreeBar.h"
#include "app/MyTreeView.h"
#include "app/QPXApp.h"
#include "core/Language.h"
#include "core/ViewNotifier.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "platform/ProcessObjects.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

using Log = std::vector<std::string>;

// Stands in for every screen: each notifier signal is written down as what the screen that follows
// it does, "<screen class> <what>", in the order the signals arrive.
void RecordScreens(Log& log) {
    CViewNotifier& notifier = CViewNotifier::Instance();
    // Makes a handler that writes a fixed set of entries. They are copied into a vector because
    // the array behind an initializer_list is gone once the connect statement ends, while the
    // handler runs much later.
    const auto note = [&log](std::initializer_list<const char*> entries) {
        return [&log, entries = std::vector<std::string>(entries.begin(), entries.end())] {
            log.insert(log.end(), entries.begin(), entries.end());
        };
    };
    // Makes a handler for the signals that carry a number and puts that number into the entry, so
    // a wrong argument fails the comparison just as a wrong screen does.
    const auto list = [&log](const char* screen) {
        return [&log, screen](int pickers) {
            log.push_back(std::string(screen) + " list " + std::to_string(pickers));
        };
    };
    QObject::connect(&notifier, &CViewNotifier::ScanViewListChanged, list("CScanView"));
    QObject::connect(&notifier, &CViewNotifier::EmerViewListChanged, list("CEmerView"));
    QObject::connect(&notifier, &CViewNotifier::KeyViewListChanged, list("CKeyView"));
    QObject::connect(&notifier, &CViewNotifier::ExtFuncViewListChanged, list("CExtFuncView"));
    QObject::connect(&notifier, &CViewNotifier::FeatureViewListChanged, list("CFeatureView"));
    QObject::connect(&notifier, &CViewNotifier::DfcViewRefresh, note({"CDFCView refresh 0"}));
    QObject::connect(&notifier, &CViewNotifier::KeyViewRefresh, note({"CKeyView refresh 0"}));
    QObject::connect(&notifier, &CViewNotifier::FeatureViewRefresh,
                     note({"CFeatureView refresh 0"}));
    QObject::connect(&notifier, &CViewNotifier::ExtFuncViewRefresh,
                     note({"CExtFuncView refresh 0"}));
    QObject::connect(&notifier, &CViewNotifier::SpecialViewRefresh,
                     note({"CSpecialView refresh 0"}));
    QObject::connect(&notifier, &CViewNotifier::LuGpsDataViewRefresh,
                     note({"CLuGpsDataView refresh 0"}));
    QObject::connect(&notifier, &CViewNotifier::OptBoardViewRefresh,
                     note({"COptBoardView refresh 0"}));
    QObject::connect(&notifier, &CViewNotifier::ChannelEnablesChanged,
                     note({"CChEditView RefreshEnables"}));
    QObject::connect(&notifier, &CViewNotifier::GidRecordChanged, note({"CGidEditView ReloadGid"}));
    QObject::connect(&notifier, &CViewNotifier::LuIdRecordChanged, note({"CLuIdEditView Reload"}));
    // One signal stands for three screens here. Their order within the group comes from this list,
    // so the tests prove the order between signals, not between these three.
    QObject::connect(&notifier, &CViewNotifier::ZoneRecordsChanged,
                     note({"CConvEditView ReloadZone", "CTrunkEditView ReloadZone",
                           "CLuZoneEditView Reload"}));
    QObject::connect(&notifier, &CViewNotifier::ZoneGridChanged, note({"CZnInfoView ReloadGrid"}));
    QObject::connect(&notifier, &CViewNotifier::RepeaterZoneChanged, [&log](int reason) {
        log.push_back("CRepInfoView RefreshOrClose " + std::to_string(reason));
    });
    QObject::connect(&notifier, &CViewNotifier::NetChannelChanged,
                     note({"CNetChEditView LoadItems", "CNetChEditView EnableItems"}));
    QObject::connect(&notifier, &CViewNotifier::DfcViewReload, note({"CDFCView Refresh"}));
    QObject::connect(&notifier, &CViewNotifier::IdListGridsChanged,
                     note({"CDFCView RebuildListGrids"}));
    QObject::connect(&notifier, &CViewNotifier::KeyImageChanged,
                     note({"CKeyView UpdateKeyImage"}));
    QObject::connect(&notifier, &CViewNotifier::ConventionalFeatureEnablesChanged,
                     note({"CFeatureViewConventional EnableItems"}));
}

class ZoneRefreshTest : public testing::Test {
protected:
    void SetUp() override {
        CQPXApp& app = CQPXApp::Instance();
        // The core has to be up before the frame is created. A failed assertion in SetUp makes
        // GoogleTest skip the test body, so no test runs on with a null frame_.
        ASSERT_TRUE(app.InitStartupCore());
        ASSERT_TRUE(app.CreateMainFrame());
        frame_ = app.MainFrame();
    }

    void OpenAll() {
        RecordScreens(log_);
        // Delivers whatever startup left in the event queue and drops its entries, so that the
        // first Run logs its own operation and nothing older.
        Pump();
        log_.clear();
    }
    // The second pass picks up events that handlers posted while the first one was running.
    static void Pump() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // What one operation did: its direct calls, then the messages it posted.
    Log Run(const std::function<void()>& operation) {
        // Clearing first keeps one operation's entries apart from the last one's. The caller gets
        // a copy, and log_ keeps the same entries, so a test may also read log_ after a call whose
        // result it ignores.
        log_.clear();
        operation();
        Pump();
        return log_;
    }

    CLuZoneManage& zones = CLuZoneManage::Instance();
    CMainFrame* frame_ = nullptr;
    Log log_;
};

using Operation = void (CZoneManage::*)() const;

// One row of the table: the operation is a pointer to a const member of CZoneManage, called on the
// CLuZoneManage object, and the name serves the failure message.
struct RefreshCase {
    const char* name;
    Operation operation;
    Log expected;
};

// Each expected list is compared as a whole vector, so order and repetition count as well as
// content, and an empty list demands silence. The number behind "list" is the signal's argument:
// the key screen gets 4 when the zone list changes but 6 from NotifyKeyView. A new row is picked
// up by all three tests that loop over the table.
const std::vector<RefreshCase> kRefreshCases{
    {"NotifyZoneListChanged",
     &CZoneManage::NotifyZoneListChanged,
     {"CScanView list 0", "CEmerView list 0", "CKeyView list 4", "CExtFuncView list 0",
      "CFeatureView list 0"}},
    {"NotifyEmerView", &CZoneManage::NotifyEmerView, {"CEmerView list 0"}},
    {"NotifyFeatureView", &CZoneManage::NotifyFeatureView, {"CFeatureView list 0"}},
    {"NotifyKeyView", &CZoneManage::NotifyKeyView, {"CKeyView list 6"}},
    {"RefreshChannelEditView",
     &CZoneManage::RefreshChannelEditView,
     {"CChEditView RefreshEnables"}},
    {"RefreshRecordEditViews",
     &CZoneManage::RefreshRecordEditViews,
     {"CChEditView RefreshEnables", "CGidEditView ReloadGid", "CLuIdEditView Reload"}},
    {"RefreshGidEditView", &CZoneManage::RefreshGidEditView, {"CGidEditView ReloadGid"}},
    {"RefreshLuIdEditView", &CZoneManage::RefreshLuIdEditView, {"CLuIdEditView Reload"}},
    {"RefreshZoneEditViews",
     &CZoneManage::RefreshZoneEditViews,
     {"CConvEditView ReloadZone", "CTrunkEditView ReloadZone", "CLuZoneEditView Reload"}},
    {"RefreshZoneInfoView", &CZoneManage::RefreshZoneInfoView, {"CZnInfoView ReloadGrid"}},
    {"RefreshRepInfoView", &CZoneManage::RefreshRepInfoView, {"CRepInfoView RefreshOrClose 1"}},
    {"RefreshNetChEditView",
     &CZoneManage::RefreshNetChEditView,
     {"CNetChEditView LoadItems", "CNetChEditView EnableItems"}},
    {"RefreshDfcView", &CZoneManage::RefreshDfcView, {"CDFCView refresh 0"}},
    {"ReloadDfcView", &CZoneManage::ReloadDfcView, {"CDFCView Refresh"}},
    {"RefreshKeyView",
     &CZoneManage::RefreshKeyView,
     {"CKeyView UpdateKeyImage", "CKeyView refresh 0"}},
    {"RefreshFeatureView", &CZoneManage::RefreshFeatureView, {"CFeatureView refresh 0"}},
    // This model's extended-function screen does not follow zone changes.
    {"RefreshExtFuncView", &CZoneManage::RefreshExtFuncView, {}},
    {"RefreshSpecialView", &CZoneManage::RefreshSpecialView, {"CSpecialView refresh 0"}},
    {"RefreshLuGpsDataView", &CZoneManage::RefreshLuGpsDataView, {"CLuGpsDataView refresh 0"}},
    {"RefreshOptionDependentViews",
     &CZoneManage::RefreshOptionDependentViews,
     {"CKeyView UpdateKeyImage", "CFeatureViewConventional EnableItems", "COptBoardView refresh 0",
      "CKeyView refresh 0"}},
    {"RefreshFrameBars", &CZoneManage::RefreshFrameBars, {}},
};

TEST_F(ZoneRefreshTest, EachRefreshReachesItsScreensInOrder) {
    OpenAll();
    for (const RefreshCase& test : kRefreshCases) {
        EXPECT_EQ(Run([&] { (zones.*test.operation)(); }), test.expected) << test.name;
    }
}

TEST_F(ZoneRefreshTest, WithoutOpenScreensNothingHappens) {
    // OpenAll is not called, so no recorder listens; the operations must still run to their end
    // without one.
    for (const RefreshCase& test : kRefreshCases) {
        EXPECT_TRUE(Run([&] { (zones.*test.operation)(); }).empty()) << test.name;
    }
    Run([&] { zones.ApplyIdListChange(); });
    EXPECT_TRUE(log_.empty());
}

// The model tells the screens through the notifier, not through the main frame.
TEST_F(ZoneRefreshTest, WithoutAMainFrameTheScreensAreStillTold) {
    // The window is unset before the recorder is connected, and the assertion confirms that the
    // lookup really gives null. The same table must then produce the same log as with a main
    // frame.
    ProcessObjects::Current().SetMainWindow(nullptr);
    ASSERT_EQ(CMainFrame::Instance(), nullptr);
    OpenAll();
    for (const RefreshCase& test : kRefreshCases) {
        EXPECT_EQ(Run([&] { (zones.*test.operation)(); }), test.expected) << test.name;
    }
}

TEST_F(ZoneRefreshTest, TheNavigationTreeIsRedrawnWhenShown) {
    // Qt counts a child widget as visible only while its window is shown, so the frame is shown
    // before the bar's own state can make a difference.
    frame_->show();
    QWidget* tree = frame_->GetTreeView();
    ASSERT_NE(tree, nullptr);
    // Switched-off updates serve as a probe: they stay off while the hidden bar is passed over,
    // and they come back on once the refresh reaches the tree.
    tree->setUpdatesEnabled(false);
    zones.RefreshFrameBars();
    EXPECT_FALSE(tree->updatesEnabled()) << "the bar starts hidden";
    frame_->TreeBar()->show();
    zones.RefreshFrameBars();
    EXPECT_TRUE(tree->updatesEnabled());
}

TEST_F(ZoneRefreshTest, AnIdListChangeCleansUpAndRefreshesInOrder) {
    OpenAll();
    std::string text = "1";
    ASSERT_EQ(zones.SetIdNumberText(text, 100, 0, CLuZoneManage::kIdFieldNumber, false, nullptr),
              1);
    const std::span<std::uint8_t> record = CMemory::Instance().Edit().main;
    // FindChannel gives a byte offset into the main image. The ID record there gets kind '1' in
    // byte 19 and number 4 in the word at 20, and both must read unset after the change.
    const std::size_t recordOffset = zones.FindChannel(100, 0);
    record[recordOffset + 19] = '1';
    byteorder::WriteLe16(record, recordOffset + 20, 4);
    // Three list keys: one naming a unit ID record without an ID, one of a kind without a list,
    // one of a kind that is left alone.
    const std::span<std::uint8_t> listKeys =
        std::span(CMemory::Instance().Edit().common).subspan(0x420, 12);
    // Four bytes for each key: the kind, 0xFF, then a little-endian number. The first is kind '5'
    // with number 1, the second kind '0' with number 2 and the third kind '4' with number 3.
    const std::vector<std::uint8_t> keysBefore{'5', 0xFF, 1, 0, '0', 0xFF, 2, 0, '4', 0xFF, 3, 0};
    std::copy(keysBefore.begin(), keysBefore.end(), listKeys.begin());
    const std::span<std::uint8_t> units = CMemory::Instance().Sections().UnitIdList;
    ASSERT_GE(units.size(), 32u);
    // Unsets the ID in the list record that the first key names, which is what makes that key
    // invalid. The assertion above keeps this write inside the list.
    byteorder::WriteLe16(units, 18, 0xFFFF);

    // The log equals the grid rebuild followed by what RefreshRecordEditViews,
    // RefreshZoneEditViews, NotifyKeyView and RefreshDfcView log in the table, in that sequence.
    // The cleaned bytes are checked afterwards.
    EXPECT_EQ(
        Run([&] { zones.ApplyIdListChange(); }),
        (Log{"CDFCView RebuildListGrids", "CChEditView RefreshEnables", "CGidEditView ReloadGid",
             "CLuIdEditView Reload", "CConvEditView ReloadZone", "CTrunkEditView ReloadZone",
             "CLuZoneEditView Reload", "CKeyView list 6", "CDFCView refresh 0"}));
    EXPECT_EQ(record[recordOffset + 19], 0xFF);
    EXPECT_EQ(byteorder::ReadLe16(record, recordOffset + 20), 0xFFFF);
    // Both invalid keys become kind '3' with the other three bytes at 0xFF; the key of kind '4'
    // keeps its number 3.
    EXPECT_EQ(
        std::vector<std::uint8_t>(listKeys.begin(), listKeys.end()),
        (std::vector<std::uint8_t>{'3', 0xFF, 0xFF, 0xFF, '3', 0xFF, 0xFF, 0xFF, '4', 0xFF, 3, 0}));
}

TEST_F(ZoneRefreshTest, ZoneChannelWarningTexts) {
    struct Case {
        int dialog;
        int kind;
        int text;
    };
    // The text depends on the dialog and the kind together. Kind 2 gives 10026087 in dialog 101,
    // 10026126 in 172 and 10026125 in 173, while within dialog 172 kinds 1 and 3 share one text
    // and kinds 0 and 4 another.
    const std::vector<Case> cases{
        {101, 0, 10026087}, {101, 2, 10026087}, {172, 1, 10026125}, {172, 3, 10026125},
        {172, 2, 10026126}, {172, 0, 10026048}, {172, 4, 10026048}, {173, 2, 10026125},
        {198, 0, 10026125}, {273, 1, 10026175}, {164, 2, 10026048},
    };
    QWidget owner;
    for (const Case& test : cases) {
        CZoneManage::ShowZoneChannelWarning(&owner, test.dialog, test.kind);
        // Taken afresh in each round, because a further message box can make the vector move its
        // elements and leave an older reference dangling.
        const ShownMessageBox& shown = test_objects::Modal().Shown().back();
        EXPECT_EQ(shown.text, CLanguage::Instance().GetUiText(test.text))
            << test.dialog << "/" << test.kind;
        EXPECT_EQ(shown.owner, &owner);
    }
    // One box for each call, no more: a second box in some round would pass the checks on back()
    // but not this count.
    EXPECT_EQ(test_objects::Modal().Shown().size(), cases.size());
}

}  // namespace

