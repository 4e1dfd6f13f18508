/*
 * Drives the port chooser from its scan to OK or Cancel against a fake serial line. Before each
 * test the fixture maps COM names to device paths in the settings and gives the shared radio link
 * a line that opens only certain paths. A test registers a handler, then runs the command; inside
 * the handler it scans, selects and presses buttons. A found device is listed only if its location
 * yields a port number and the fake line opens its path as RS-232, so settings, device list and
 * fake line must agree on the paths.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "link/ComPortDlg.h"
#include "link/protocol/RadioCom.h"
#include "platform/ProcessObjects.h"
#include "platform/QtSerialLine.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

// A machine's serial devices as the radio link sees them: which ones open, and what provider
// sub-type each reports once open.
class FakePortsLine final : public SerialLine {
public:
    explicit FakePortsLine(std::map<QString, int> subTypes) : subTypes_(std::move(subTypes)) {}

    bool Open(const QString& deviceName) override {
        // A path outside the map is a device that does not open; open_ then stays as it was.
        const auto found = subTypes_.find(deviceName);
        if (found == subTypes_.end()) {
            return false;
        }
        open_ = found->second;
        return true;
    }
    bool Close() override {
        open_.reset();
        return true;
    }
    bool IsOpen() const override { return open_.has_value(); }
    bool Configure(const Settings&) override { return true; }
    std::int64_t Write(std::span<const std::uint8_t> bytes) override {
        return static_cast<std::int64_t>(bytes.size());
    }
    std::size_t Read(std::span<std::uint8_t>, std::chrono::milliseconds) override { return 0; }
    bool PurgeReceive() override { return true; }
    bool IsLineClear() override { return true; }
    // Gives -1 while closed, so a probe has to open the device before it asks.
    int ProviderSubType() override { return open_.value_or(-1); }

private:
    std::map<QString, int> subTypes_;
    // The sub-type of the open device, empty while closed, so one value answers both IsOpen and
    // ProviderSubType.
    std::optional<int> open_;
};

constexpr int kRs232 = SerialLine::kProviderRs232;
// Must differ from kRs232: /dev/modem opens, yet the scan has to leave COM12 out because of this
// sub-type.
constexpr int kModem = 6;

class ComPortDlgTest : public testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        SettingsStore& settings = ProcessObjects::Current().Settings();
        settings.WriteString("COM5", "/dev/usb-adapter", CCom::kPortsGroup);
        settings.WriteString("COM3", "/dev/onboard", CCom::kPortsGroup);
        settings.WriteString("COM9", "/dev/in-use", CCom::kPortsGroup);
        settings.WriteString("COM12", "/dev/modem", CCom::kPortsGroup);
        // Lies above 256, the highest port number, so the scan must drop it although its device
        // opens as RS-232.
        settings.WriteString("COM300", "/dev/too-high", CCom::kPortsGroup);
        // /dev/in-use is held by another program: it is found but does not open.
        Com().SetSerialLine(std::make_unique<FakePortsLine>(std::map<QString, int>{
            {"/dev/usb-adapter", kRs232},
            {"/dev/onboard", kRs232},
            {"/dev/modem", kModem},
            {"/dev/too-high", kRs232},
            {"/dev/ttyS3", kRs232},
        }));
        // The link is one shared object that keeps its number between tests, so each test starts
        // again from 5.
        ASSERT_TRUE(Com().SetPortNumber(kPortInUse));
    }

    // The link outlives the test and owns its line, so the fake must be replaced here or later
    // tests would go on using it.
    void TearDown() override { Com().SetSerialLine(std::make_unique<QtSerialLine>()); }

    static CRadioCom& Com() { return CRadioCom::Instance(); }

    // Each entry meets one rule of the scan. COM5, COM3 and COM4 open as RS-232 and are listed;
    // COM9 does not open, COM12 opens as a modem, /dev/unmapped has no number and COM300 is out of
    // range.
    static std::vector<CComPortDlg::FoundDevice> Devices() {
        return {
            {"/dev/usb-adapter", "USB Serial Adapter"},
            {"/dev/in-use", "Busy Port"},
            {"/dev/modem", "Internal Modem"},
            {"/dev/onboard", "Communications Port"},
            {"/dev/unmapped", "Unknown Device"},
            {"/dev/too-high", "Far Port"},
            // COM4 is /dev/ttyS3 by default; the first device of a number keeps it.
            {"COM4", "First of Four"},
            {"COM4", "Second of Four"},
        };
    }

    // Runs the command; inside the dialog the scan runs and the test acts.
    int Run(const std::function<int(CComPortDlg&)>& act) {
        // The handler has to be in place before RunCommand, which shows the dialog and returns
        // only once it is done. The device source has to be set before the scan, which would
        // otherwise look at the machine's own devices.
        test_objects::Modal().HandleNextDialog([&act](QDialog& dialog) {
            auto& chooser = dynamic_cast<CComPortDlg&>(dialog);
            chooser.SetDeviceSource(&Devices);
            chooser.OnScanPorts();
            return act(chooser);
        });
        return CComPortDlg::RunCommand(nullptr);
    }

    // Keeps the order of the list, since tests select by index and rely on index 0 being COM3.
    static QStringList ListedNames(CComPortDlg& dialog) {
        QStringList names;
        const auto* list = dialog.GetItem<QComboBox>(CComPortDlg::kPortList);
        for (int index = 0; index < list->count(); ++index) {
            names << list->itemText(index);
        }
        return names;
    }

    // Reads the text of the field whether or not it is shown; the first test expects it hidden but
    // filled.
    static QString FriendlyName(CComPortDlg& dialog) {
        return dialog.GetItem<QLineEdit>(CComPortDlg::kFriendlyName)->text();
    }

    // COM5 is /dev/usb-adapter in the settings. It is the number the link holds, not the device
    // /dev/in-use, which is COM9.
    static constexpr std::uint16_t kPortInUse = 5;
};

TEST_F(ComPortDlgTest, ListsThePortsThatOpenAsRs232AndSelectsThePortInUse) {
    Run([](CComPortDlg& dialog) {
        // The devices are found in the order 5, 3, 4, so this also checks that the list is sorted
        // by number.
        EXPECT_EQ(ListedNames(dialog), (QStringList{"COM3", "COM4", "COM5"}));
        EXPECT_EQ(dialog.GetItemText(CComPortDlg::kPortList), "COM5");
        EXPECT_EQ(FriendlyName(dialog), "USB Serial Adapter");
        // The port list is looked up by port number, not by position: 4 is COM4, with its friendly
        // name as the second part.
        EXPECT_EQ(dialog.GetPortList().at(4).second, "First of Four");
        EXPECT_FALSE(dialog.IsItemVisible(CComPortDlg::kFriendlyName));
        EXPECT_EQ(Com().GetPortNumber(), kPortInUse) << "the probe leaves the number in use";
        EXPECT_FALSE(Com().IsPortOpen());

        // A new selection shows its own device's name.
        auto* list = dialog.GetItem<QComboBox>(CComPortDlg::kPortList);
        list->setCurrentIndex(0);
        // Sends the selection notice itself, as the friendly name is expected to follow that
        // notice.
        dialog.SendCommand(list, ctlnotify::kComboSelChange);
        EXPECT_EQ(FriendlyName(dialog), "Communications Port");
        dialog.reject();
        return dialog.result();
    });
}

TEST_F(ComPortDlgTest, OkTakesTheChosenPortAndCancelKeepsTheOldOne) {
    struct Case {
        const char* name;
        bool ok;
        std::uint16_t expected;
    };
    const Case cases[] = {{"OK", true, 3}, {"Cancel", false, kPortInUse}};
    for (const Case& test : cases) {
        // The OK round leaves the number at 3, so without this reset the Cancel round would not
        // start from 5.
        ASSERT_TRUE(Com().SetPortNumber(kPortInUse));
        const bool ok = test.ok;
        Run([ok](CComPortDlg& dialog) {
            // Index 0 is COM3, hence the 3 expected after OK.
            dialog.GetItem<QComboBox>(CComPortDlg::kPortList)->setCurrentIndex(0);
            const int button = ok ? FormDialog::kIdOk : FormDialog::kIdCancel;
            dialog.SendCommand(dialog.GetDlgItem(button), ctlnotify::kButtonClicked);
            return dialog.result();
        });
        EXPECT_EQ(Com().GetPortNumber(), test.expected) << test.name;
    }
}

TEST_F(ComPortDlgTest, WithNoUsablePortTheListIsEmptyAndOkChangesNothing) {
    // Registers its own handler because Run would put in the full device list. The single device
    // here maps to COM9, which the fake line does not open, so nothing is left to list.
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        auto& chooser = dynamic_cast<CComPortDlg&>(dialog);
        chooser.SetDeviceSource([] {
            return std::vector<CComPortDlg::FoundDevice>{{"/dev/in-use", "Busy Port"}};
        });
        chooser.OnScanPorts();
        EXPECT_EQ(chooser.GetItem<QComboBox>(CComPortDlg::kPortList)->count(), 0);
        EXPECT_EQ(chooser.GetItem<QLineEdit>(CComPortDlg::kFriendlyName)->text(), "");
        chooser.SendCommand(chooser.GetDlgItem(FormDialog::kIdOk), ctlnotify::kButtonClicked);
        return chooser.result();
    });
    // OK still closes the dialog as OK with nothing selected; only the port number stays
    // untouched.
    EXPECT_EQ(CComPortDlg::RunCommand(nullptr), FormDialog::kIdOk);
    EXPECT_EQ(Com().GetPortNumber(), kPortInUse);
}

TEST_F(ComPortDlgTest, PortNumbers) {
    struct Case {
        const char* location;
        int number;
    };
    // 0 means no port: no digits after COM, or a path no number maps to. Paths are looked up
    // backwards, /dev/onboard through the settings to 3 and /dev/ttyS0 through the default names
    // to 1.
    const Case cases[] = {
        {"COM3", 3},         {"COM256", 256},   {"COM", 0},           {"COMx", 0},
        {"/dev/onboard", 3}, {"/dev/ttyS0", 1}, {"/dev/unmapped", 0},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(CComPortDlg::PortNumberOf(test.location), test.number) << test.location;
    }
}

// A device the settings map to COM256, the highest number a port takes, is found among the
// system's own devices, listed under that name and taken by OK.
TEST_F(ComPortDlgTest, ListsADeviceTheSettingsMapToTheTopPort) {
    // The path has to exist on the machine, since this test sets no device source; opening it is
    // still left to the fake line.
    const QString device = test_objects::WriteTemporaryFile("radio-cable", "");
    ProcessObjects::Current().Settings().WriteString("COM256", device, CCom::kPortsGroup);
    // Replaces the fixture's fake, so this device is the only one that opens.
    Com().SetSerialLine(std::make_unique<FakePortsLine>(std::map<QString, int>{{device, kRs232}}));
    test_objects::Modal().HandleNextDialog([&device](QDialog& dialog) {
        auto& chooser = dynamic_cast<CComPortDlg&>(dialog);
        chooser.OnScanPorts();
        auto* list = chooser.GetItem<QComboBox>(CComPortDlg::kPortList);
        const int top = list->findText("COM256");
        EXPECT_GE(top, 0) << ListedNames(chooser).join(' ').toStdString();
        list->setCurrentIndex(top);
        chooser.SendCommand(list, ctlnotify::kComboSelChange);
        // With no description to show, the friendly name is the device path itself.
        EXPECT_EQ(FriendlyName(chooser), device);
        chooser.SendCommand(chooser.GetDlgItem(FormDialog::kIdOk), ctlnotify::kButtonClicked);
        return chooser.result();
    });
    EXPECT_EQ(CComPortDlg::RunCommand(nullptr), FormDialog::kIdOk);
    EXPECT_EQ(Com().GetPortNumber(), 256);
}

}  // namespace
