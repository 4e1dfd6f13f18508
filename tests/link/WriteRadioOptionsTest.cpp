#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WriteRadioFixture.h"
#include "app/AppTestSupport.h"
#include "core/ViewNotifier.h"
#include "link/IgnitionWarningDlg.h"
#include "link/WriteRadioOptions.h"
#include "model/LuZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/FormView.h"
#include "platform/PlainProgressBar.h"
#include "ui/MySpin.h"

namespace {

using namespace write_test;
using Dlg = CWriteRadioDlg;

// Where the own ID lives in the image: the SignallingBlock's unit ID, two bytes and the name.
constexpr std::size_t kSignalling = 0x7F0;
constexpr std::size_t kOwnId = kSignalling + 2;
constexpr std::size_t kOwnName = kSignalling + 0x20;
constexpr std::size_t kFeatureName = 0x200 + 0x20;

class WriteRadioOptionsTest : public WriteRadioFixture {
protected:
    static CWriteRadioOptions& Options() { return CWriteRadioOptions::Instance(); }
    static std::uint16_t EditOwnId() { return byteorder::ReadLe16(Edit().main, kOwnId); }

    // Opens the dialog and lets the test work it; answers the dialog's result.
    static int RunDialog(const std::function<void(Dlg&)>& work) {
        test_objects::Modal().HandleNextDialog([work](QDialog& dialog) {
            work(dynamic_cast<Dlg&>(dialog));
            return dialog.result();
        });
        return Dlg::Run(nullptr);
    }
    static void Click(Dlg& dialog, int id) { dialog.GetItem<QAbstractButton>(id)->click(); }
    static bool Checked(Dlg& dialog, int id) { return dialog.GetItem<QCheckBox>(id)->isChecked(); }
    static void LeaveEdit(Dlg& dialog, int id, const char* text) {
        dialog.SetItemText(id, text);
        dialog.SendCommand(dialog.GetDlgItem(id), ctlnotify::kEditKillFocus);
    }
    static bool OwnIdGroupShown(Dlg& dialog) {
        return std::ranges::all_of(
            std::array{Dlg::kOwnIdGroup, Dlg::kOwnIdLabel, Dlg::kOwnIdEdit, Dlg::kOwnIdSpin,
                       Dlg::kOwnNameLabel, Dlg::kOwnNameEdit},
            [&dialog](int id) { return dialog.IsItemVisible(id) && dialog.IsItemEnabled(id); });
    }
};

// This model hides the four option boxes; their stored states decide. Consecutive writes bring
// the own-ID editor and the choice to keep the radio's own ID; switching them off again makes
// the data's own ID go over the radio's.
TEST_F(WriteRadioOptionsTest, OptionBoxesFollowTheModelAndTheStoredStates) {
    RunDialog([](Dlg& dialog) {
        for (const int id : {Dlg::kTimeAdjustCheck, Dlg::kConsecutiveCheck,
                             Dlg::kOwnIdOverwriteCheck, Dlg::kZeroizeCheck}) {
            EXPECT_FALSE(dialog.IsItemVisible(id)) << id;
            EXPECT_FALSE(dialog.GetItemText(id).empty()) << id;
        }
        EXPECT_FALSE(dialog.IsItemEnabled(Dlg::kTimeAdjustCheck)) << "a portable radio";
        EXPECT_FALSE(dialog.IsItemEnabled(Dlg::kZeroizeCheck));
        EXPECT_FALSE(dialog.IsItemEnabled(Dlg::kOwnIdOverwriteCheck));
        EXPECT_TRUE(Checked(dialog, Dlg::kOwnIdOverwriteCheck));
        EXPECT_FALSE(Checked(dialog, Dlg::kZeroizeCheck));
        EXPECT_FALSE(dialog.IsItemVisible(Dlg::kOwnIdGroup));

        Click(dialog, Dlg::kConsecutiveCheck);
        EXPECT_TRUE(OwnIdGroupShown(dialog));
        EXPECT_TRUE(dialog.IsItemEnabled(Dlg::kOwnIdOverwriteCheck));
        Click(dialog, Dlg::kOwnIdOverwriteCheck);
        EXPECT_FALSE(Options().ownIdOverwrite);
    });
    EXPECT_TRUE(Options().consecutiveWrite) << "the choice lasts for the run";

    RunDialog([](Dlg& dialog) {
        EXPECT_TRUE(Checked(dialog, Dlg::kConsecutiveCheck));
        EXPECT_FALSE(Checked(dialog, Dlg::kOwnIdOverwriteCheck));
        EXPECT_TRUE(OwnIdGroupShown(dialog));
        Click(dialog, Dlg::kConsecutiveCheck);
        EXPECT_FALSE(dialog.IsItemVisible(Dlg::kOwnIdEdit));
        EXPECT_TRUE(Checked(dialog, Dlg::kOwnIdOverwriteCheck));
        EXPECT_FALSE(dialog.IsItemEnabled(Dlg::kOwnIdOverwriteCheck));
    });
    EXPECT_FALSE(Options().consecutiveWrite);
    EXPECT_TRUE(Options().ownIdOverwrite);
}

TEST_F(WriteRadioOptionsTest, ConsecutiveWritesKeepTheDialogForTheNextRadio) {
    Options().consecutiveWrite = true;
    QSignalSpy* finished = nullptr;
    std::unique_ptr<QSignalSpy> spy;
    const int result = RunDialog([&](Dlg& dialog) {
        spy = std::make_unique<QSignalSpy>(&dialog, &QDialog::finished);
        finished = spy.get();
        for (int radioNumber = 0; radioNumber < 2; ++radioNumber) {
            radio = RadioSimulator();
            Click(dialog, FormDialog::kIdOk);
            EXPECT_TRUE(std::ranges::equal(radio.Main(), Edit().main)) << radioNumber;
            EXPECT_EQ(finished->count(), 0);
            EXPECT_EQ(dialog.GetItem<PlainProgressBar>(Dlg::kProgressBar)->Value(), 0);
            EXPECT_TRUE(dialog.IsItemEnabled(FormDialog::kIdOk));
            EXPECT_FALSE(dialog.IsBusy());
        }
        Click(dialog, FormDialog::kIdCancel);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].text, Text(Dlg::kDoneText));
}

// The own-ID editor stores as the user leaves a field: the ID clamped to 1-65519 (empty: none),
// stepped with wrap-around by the spin; the name without trailing blanks, zero-padded, also in
// the FeatureBlock.
TEST_F(WriteRadioOptionsTest, OwnIdEditorStoresIntoTheSignallingBlock) {
    Options().consecutiveWrite = true;
    const auto feature = CMemory::Instance().Sections().FeatureBlock;
    feature[0x6F] &= static_cast<std::uint8_t>(~0x20);  // the feature name follows the own name
    RunDialog([](Dlg& dialog) {
        LeaveEdit(dialog, Dlg::kOwnIdEdit, "70000");
        EXPECT_EQ(EditOwnId(), 65519);
        EXPECT_EQ(dialog.GetItemText(Dlg::kOwnIdEdit), "65519");
        dialog.GetItem<CMySpin>(Dlg::kOwnIdSpin)->Step(CMySpin::kUp);
        EXPECT_EQ(EditOwnId(), 1);
        dialog.GetItem<CMySpin>(Dlg::kOwnIdSpin)->Step(CMySpin::kDown);
        EXPECT_EQ(EditOwnId(), 65519);
        LeaveEdit(dialog, Dlg::kOwnIdEdit, "");
        EXPECT_EQ(EditOwnId(), 0xFFFF);
        EXPECT_EQ(dialog.GetItemText(Dlg::kOwnIdEdit), "");
        LeaveEdit(dialog, Dlg::kOwnIdEdit, "0");
        EXPECT_EQ(EditOwnId(), 1);

        LeaveEdit(dialog, Dlg::kOwnNameEdit, "UNIT 7   ");
        EXPECT_EQ(
            Slice(Edit().main, kOwnName, 14),
            (std::vector<std::uint8_t>{'U', 'N', 'I', 'T', ' ', '7', 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(Slice(Edit().main, kFeatureName, 12), Slice(Edit().main, kOwnName, 12));
        EXPECT_EQ(dialog.GetItemText(Dlg::kOwnNameEdit), "UNIT 7");
    });

    feature[0x6F] |= 0x20;  // the feature block keeps a name of its own
    RunDialog([](Dlg& dialog) { LeaveEdit(dialog, Dlg::kOwnNameEdit, "OTHER"); });
    EXPECT_EQ(Slice(Edit().main, kOwnName, 5),
              (std::vector<std::uint8_t>{'O', 'T', 'H', 'E', 'R'}));
    EXPECT_EQ(Slice(Edit().main, kFeatureName, 6),
              (std::vector<std::uint8_t>{'U', 'N', 'I', 'T', ' ', '7'}));
}

// Keeping each radio's own ID: it is read from the radio into the data before the data goes over.
TEST_F(WriteRadioOptionsTest, KeptOwnIdComesFromTheRadio) {
    Options().consecutiveWrite = true;
    Options().ownIdOverwrite = false;
    byteorder::WriteLe16(Edit().main, kOwnId, 1234);
    byteorder::WriteLe16(radio.Main(), kOwnId, 4321);
    radio.Main()[kSignalling + 8] = 0x11;
    radio.Main()[kSignalling + 9] = 0x22;
    const std::array<std::uint8_t, 14> name{'R', 'A', 'D', 'I', 'O', ' ', '2'};
    std::ranges::copy(name, radio.Main().begin() + kOwnName);

    RunDialog([](Dlg& dialog) {
        Click(dialog, FormDialog::kIdOk);
        EXPECT_EQ(dialog.GetItemText(Dlg::kOwnIdEdit), "4321");
        Click(dialog, FormDialog::kIdCancel);
    });

    EXPECT_EQ(EditOwnId(), 4321);
    EXPECT_EQ(Edit().main[kSignalling + 8], 0x11);
    EXPECT_EQ(Edit().main[kSignalling + 9], 0x22);
    EXPECT_EQ(Slice(Edit().main, kOwnName, 14), Slice(name, 0, 14));
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdReadBlock), 2u) << "blocks 7 and 8";
    EXPECT_TRUE(std::ranges::equal(radio.Main(), Edit().main));
    EXPECT_EQ(byteorder::ReadLe16(radio.Main(), kOwnId), 4321) << "the radio keeps its own ID";
}

// A radio without an own ID of its own leaves the data without one; data that needs an own ID
// then fails its checks: nothing is written, the data is as it was and the dialog stays.
TEST_F(WriteRadioOptionsTest, OwnIdThatCannotBeKeptStopsTheWriteAndRestoresTheData) {
    Options().consecutiveWrite = true;
    Options().ownIdOverwrite = false;
    CLuZoneManage& zones = CLuZoneManage::Instance();
    ASSERT_EQ(zones.ResetZone(0, CZoneManage::kKindConv), CZoneManage::kDone);
    ASSERT_EQ(zones.InsertChannel(0, 0), CZoneManage::kDone);  // an NXDN channel
    Edit().common[0x410] = 1;  // the channel key of a new data set names it
    Edit().common[0x411] = 1;
    byteorder::WriteLe16(Edit().main, kOwnId, 1234);
    const std::array<std::uint8_t, 12> alternateRadio{'P', 'U', 'W',  '3',  '9',  '2',
                                                      '5', ' ', 0xFF, 0xFF, 0x00, 0x07};
    std::ranges::copy(alternateRadio, radio.ModelInfo().begin());

    bool stayed = false;
    RunDialog([&stayed](Dlg& dialog) {
        QSignalSpy finished(&dialog, &QDialog::finished);
        Click(dialog, FormDialog::kIdOk);
        stayed = finished.count() == 0 && dialog.IsItemEnabled(FormDialog::kIdOk);
        EXPECT_EQ(dialog.GetItemText(Dlg::kOwnIdEdit), "1234");
        Click(dialog, FormDialog::kIdCancel);
    });

    EXPECT_TRUE(stayed);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(Boxes()[0].text.startsWith(Text(10026157)));
    EXPECT_TRUE(Boxes()[0].text.contains("\"" + Text(10133101) + "\"\n"));
    EXPECT_TRUE(Boxes()[0].text.endsWith(Text(10026158) + "\n\n"));
    EXPECT_EQ(EditOwnId(), 1234);
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdReadBlock), 0u);
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdWriteBlock) +
                  radio.CountRequests(CRadioCom::kCmdFillBlock),
              0u);
    EXPECT_FALSE(radio.IsConnected());
    EXPECT_FALSE(Com().IsPortOpen());
}

TEST_F(WriteRadioOptionsTest, TimeAdjustmentSendsTheClockAfterTheData) {
    Options().timeAdjustment = true;
    EXPECT_EQ(RunWrite().result, QDialog::Accepted);
    EXPECT_TRUE(radio.LastDateTime().has_value());
    EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdDateTime), 1u);
    EXPECT_FALSE(radio.IsConnected());
}

// The ignition warnings concern mobile radios; on this portable model none is ever shown, though
// the data may call for them.
TEST_F(WriteRadioOptionsTest, IgnitionWarningsDueByTheData) {
    const auto feature = CMemory::Instance().Sections().FeatureBlock;
    const auto ports = CMemory::Instance().Sections().ExtFunctionBlock;
    feature[0x3B] = '1';
    feature[0x6C] = 0x7F;
    byteorder::WriteLe16(ports, 40, 1u << 6);
    EXPECT_EQ(Dlg::DueIgnitionWarnings(), Dlg::kFirstIgnitionWarning | Dlg::kSecondIgnitionWarning);
    feature[0x6C] = 0x80;
    EXPECT_EQ(Dlg::DueIgnitionWarnings(), Dlg::kSecondIgnitionWarning);
    feature[0x6C] = 0x00;
    Options().hideIgnitionWarning2 = true;
    EXPECT_EQ(Dlg::DueIgnitionWarnings(), Dlg::kFirstIgnitionWarning);
    Options().hideIgnitionWarning1 = true;
    EXPECT_EQ(Dlg::DueIgnitionWarnings(), 0);

    Options().hideIgnitionWarning1 = false;
    RunDialog([](Dlg& dialog) { dialog.OnIgnitionWarning(); });
    EXPECT_EQ(test_objects::Modal().DialogsRun(), 1) << "no warning on a portable radio";
}

TEST_F(WriteRadioOptionsTest, IgnitionWarningDialogShowsTheDueWarningsAndKeepsTheBoxes) {
    struct Case {
        bool first;
        bool second;
    };
    for (const Case& test : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(test.first) + std::to_string(test.second));
        CIgnitionWarningDlg warning(nullptr, test.first, test.second, false, true);
        test_objects::Modal().HandleNextDialog([&test](QDialog& dialog) {
            auto& shown = dynamic_cast<CIgnitionWarningDlg&>(dialog);
            EXPECT_EQ(shown.IsItemVisible(CIgnitionWarningDlg::kFirstText), test.first);
            EXPECT_EQ(shown.IsItemVisible(CIgnitionWarningDlg::kFirstCheck), test.first);
            EXPECT_EQ(shown.IsItemVisible(CIgnitionWarningDlg::kSecondText), test.second);
            EXPECT_EQ(shown.IsItemVisible(CIgnitionWarningDlg::kSecondCheck), test.second);
            EXPECT_EQ(shown.IsItemVisible(CIgnitionWarningDlg::kSeparator),
                      test.first && test.second);
            EXPECT_EQ(shown.windowTitle(), Text(CIgnitionWarningDlg::kCaptionText));
            EXPECT_TRUE(shown.GetItem<QCheckBox>(CIgnitionWarningDlg::kSecondCheck)->isChecked());
            shown.GetItem<QCheckBox>(CIgnitionWarningDlg::kFirstCheck)->setChecked(true);
            shown.GetItem<QCheckBox>(CIgnitionWarningDlg::kSecondCheck)->setChecked(false);
            shown.GetItem<QPushButton>(FormDialog::kIdOk)->click();
            return dialog.result();
        });
        EXPECT_EQ(warning.DoModal(), QDialog::Accepted);
        EXPECT_TRUE(warning.FirstChecked());
        EXPECT_FALSE(warning.SecondChecked());
    }
}

// When the dialog goes, the open signalling and optional-features screens show the data again
// (the zeroize choice is off once more).
TEST_F(WriteRadioOptionsTest, OpenScreensAreReloadedWhenTheDialogCloses) {
    app_test::StartFrame();
    std::vector<std::string> log;
    // Stand-ins for the signalling and optional-features screens: they note the reloads they get.
    CViewNotifier& notifier = CViewNotifier::Instance();
    QObject::connect(&notifier, &CViewNotifier::DfcViewReload, [&log] { log.push_back("Refresh"); });
    QObject::connect(&notifier, &CViewNotifier::FeatureViewReloadAll,
                     [&log] { log.push_back("UpdateAllPages"); });
    const auto feature = CMemory::Instance().Sections().FeatureBlock;
    feature[105] = 0;
    log.clear();

    EXPECT_EQ(RunWrite().result, QDialog::Accepted);

    EXPECT_EQ(feature[105], 0xFF);
    EXPECT_EQ(log, (std::vector<std::string>{"Refresh", "UpdateAllPages"}));
}

// Enter in a field moves on; it does not start the write.
TEST_F(WriteRadioOptionsTest, EnterInAFieldDoesNotWrite) {
    Options().consecutiveWrite = true;
    RunDialog([](Dlg& dialog) {
        dialog.show();  // the default button answers Enter only while it is visible
        QWidget* edit = dialog.GetDlgItem(Dlg::kOwnIdEdit);
        edit->setFocus();
        ASSERT_EQ(dialog.focusWidget(), edit);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        EXPECT_NE(dialog.focusWidget(), edit) << "the focus moved on";
        dialog.hide();
    });
    EXPECT_TRUE(radio.HeardLog().empty());
}

}  // namespace

