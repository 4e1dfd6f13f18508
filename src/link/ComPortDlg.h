#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/SharedTextNumbers.h"
#include "platform/FormDialog.h"

class QKeyEvent;
class QShowEvent;

// The chooser of the COM port the radio hangs on. When first shown it looks for the PC's serial
// ports, keeps those that open and report RS-232, and pre-selects the port in use; OK hands the
// chosen number to the radio link, Cancel leaves it alone.
class CComPortDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kPortLabel = 2277;
    static constexpr int kPortList = 2280;
    static constexpr int kFriendlyName = 2278;
    static constexpr int kHelpButton = 9;

    static constexpr int kCaptionTextNumber = 10019001;
    static constexpr int kPortLabelTextNumber = 10019002;
    static constexpr int kOkTextNumber = text_number::kOk;
    static constexpr int kCancelTextNumber = text_number::kCancel;
    static constexpr int kHelpTextNumber = text_number::kHelp;

    static constexpr int kHelpTopic = 0;
    static constexpr int kHelpCommand = 15;
    // Numbers above this are not COM ports the radio link can address.
    static constexpr int kMaxPortNumber = 256;

    // A serial device the system reports: where it lives (a COM name or a device path) and the
    // name the system shows for it.
    struct FoundDevice {
        QString location;
        QString friendlyName;
    };
    using DeviceSource = std::function<std::vector<FoundDevice>()>;
    // Port number -> {port name such as "COM3", friendly name}.
    using PortList = std::map<int, std::pair<QString, QString>>;

    explicit CComPortDlg(QWidget* parent = nullptr);

    // The Communication Port command; answers the dialog's result.
    static int RunCommand(QWidget* owner);

    // Where the scan finds its devices; the system's serial ports unless replaced.
    void SetDeviceSource(DeviceSource source) { deviceSource_ = std::move(source); }

    // Lists the ports that open and report RS-232 and selects the one in use.
    void OnScanPorts();
    const PortList& GetPortList() const { return ports_; }

    // The COM number of a device: "COMn" itself, or the number the settings group "Ports" (or
    // the /dev/ttyS default) gives the path; 0 when it has none.
    static int PortNumberOf(const QString& location);
    // The decimal number after the first three characters of "COMn"; 0 when there is none.
    static int NumberAfterPrefix(const QString& portName);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notification) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EnumeratePorts();
    void RemovePortsThatFailProbe();
    void FillPortList(int selectedNumber);
    void ShowFriendlyName();
    static std::vector<FoundDevice> SystemDevices();

    PortList ports_;
    DeviceSource deviceSource_;
    bool firstShow_ = false;
};
