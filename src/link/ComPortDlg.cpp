/*
 * Lets the user pick the serial port of the radio link from those that pass a probe. The first
 * show queues a scan, which collects the devices into ports_, a map from port number to COM name
 * and friendly name, drops those that cannot be used and fills the list from the rest. The scan
 * borrows the one CRadioCom object, so it puts the port number and open state back afterwards. OK
 * writes the chosen number to that object.
 */
#include "link/ComPortDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QSerialPortInfo>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/Language.h"
#include "link/protocol/RadioCom.h"
#include "platform/ProcessObjects.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"

namespace {

// Length of "COM".
constexpr qsizetype kComPrefixLength = 3;

// Keeps the wait cursor up while the ports are probed, whatever way the scan ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each set needs exactly one restore; a copy would restore
    // twice.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

CComPortDlg::CComPortDlg(QWidget* parent) : FormDialog(parent), deviceSource_(&SystemDevices) {
    auto* label = new QLabel(this);
    auto* list = new QComboBox(this);
    list->setMinimumContentsLength(8);
    auto* friendlyName = new QLineEdit(this);
    friendlyName->setReadOnly(true);
    friendlyName->hide();
    QHBoxLayout* buttons =
        MakeButtonRow({kIdOk, kIdCancel, kHelpButton}, ButtonRowAlign::kRight);
    AddControl(kPortLabel, label);
    AddControl(kPortList, list);
    AddControl(kFriendlyName, friendlyName);

    auto* portRow = new QHBoxLayout;
    portRow->addWidget(label);
    portRow->addWidget(list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(portRow);
    layout->addWidget(friendlyName);
    layout->addLayout(buttons);
    // The fixed size follows the layout's hint, so the dialog adapts to the texts set later.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int CComPortDlg::RunCommand(QWidget* owner) {
    CComPortDlg dialog(owner);
    return dialog.DoModal();
}

void CComPortDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kCaptionTextNumber));
    SetItemText(kPortLabel, language.GetText(kPortLabelTextNumber));
    SetItemText(kIdOk, language.GetText(kOkTextNumber));
    SetItemText(kIdCancel, language.GetText(kCancelTextNumber));
    SetItemText(kHelpButton, language.GetText(kHelpTextNumber));
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    firstShow_ = true;
}

void CComPortDlg::showEvent(QShowEvent* event) {
    FormDialog::showEvent(event);
    // Qt sends a show event each time the dialog is shown again; the flag, set in OnInitDialog,
    // limits the scan to the first.
    if (firstShow_) {
        // Probing opens every port and takes a while; let the dialog paint first.
        firstShow_ = false;
        QMetaObject::invokeMethod(this, &CComPortDlg::OnScanPorts, Qt::QueuedConnection);
    }
}

void CComPortDlg::OnScanPorts() {
    CRadioCom& com = CRadioCom::Instance();
    // Both are read before probing, which changes them.
    const std::uint16_t portInUse = com.GetPortNumber();
    const bool wasOpen = com.IsPortOpen();
    {
        const WaitCursor wait;
        EnumeratePorts();
        RemovePortsThatFailProbe();
        FillPortList(portInUse);
        ShowFriendlyName();
        // Must precede the reopening below, or the link would open on the last port probed.
        com.SetPortNumber(portInUse);
    }
    // The probe closed whatever port was open; leave the link as the dialog found it.
    if (wasOpen) {
        com.SetPortOpen(true);
    }
}

void CComPortDlg::EnumeratePorts() {
    ports_.clear();
    for (const FoundDevice& device : deviceSource_()) {
        const int number = PortNumberOf(device.location);
        // An unrecognised location gives 0 and is dropped here.
        if (number < 1 || number > kMaxPortNumber) {
            continue;
        }
        // The first device of a number keeps it.
        ports_.emplace(number, std::pair{QStringLiteral("COM%1").arg(number), device.friendlyName});
    }
}

void CComPortDlg::RemovePortsThatFailProbe() {
    CRadioCom& com = CRadioCom::Instance();
    for (auto entry = ports_.begin(); entry != ports_.end();) {
        // The tests stop at the first failure: the port type is asked only of a port that opened.
        const bool usable = com.SetPortNumber(static_cast<std::uint16_t>(entry->first)) &&
                            com.SetPortOpen(true) && com.IsRs232Port();
        // Closed either way, so that no probed port stays open when the next is tried.
        com.SetPortOpen(false);
        // erase returns the next entry, so the loop never steps from a removed one.
        entry = usable ? std::next(entry) : ports_.erase(entry);
    }
}

void CComPortDlg::FillPortList(int selectedNumber) {
    auto* list = GetItem<QComboBox>(kPortList);
    list->clear();
    for (const auto& [number, names] : ports_) {
        list->addItem(names.first, number);
    }
    // The first entry is the fallback: with COM1 and COM4 listed, port 4 in use selects COM4, port
    // 7 leaves the first entry, and an empty list has no selection.
    if (list->count() > 0) {
        list->setCurrentIndex(0);
    }
    const int selected = list->findData(selectedNumber);
    if (selected >= 0) {
        list->setCurrentIndex(selected);
    }
}

void CComPortDlg::ShowFriendlyName() {
    const auto* list = GetItem<QComboBox>(kPortList);
    // An empty list gives number 0, which no entry has, so the name is cleared.
    const auto found = ports_.find(NumberAfterPrefix(list->currentText()));
    const QString name = found == ports_.end() ? QString() : found->second.second;
    GetItem<QLineEdit>(kFriendlyName)->setText(name);
}

void CComPortDlg::OnOK() {
    const auto* list = GetItem<QComboBox>(kPortList);
    // With no port listed, the number in CRadioCom stays as it was.
    if (list->currentIndex() >= 0) {
        for (const auto& [number, names] : ports_) {
            if (names.first == list->currentText()) {
                CRadioCom::Instance().SetPortNumber(static_cast<std::uint16_t>(number));
                break;
            }
        }
    }
    FormDialog::OnOK();
}

bool CComPortDlg::OnCommand(int id, int notification) {
    if (id == kPortList && notification == ctlnotify::kComboSelChange) {
        ShowFriendlyName();
        return true;
    }
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

void CComPortDlg::keyPressEvent(QKeyEvent* event) {
    // F1 opens the same topic as the help button, and the return keeps the key from the base
    // dialog.
    if (event->key() == Qt::Key_F1) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        event->accept();
        return;
    }
    FormDialog::keyPressEvent(event);
}

int CComPortDlg::NumberAfterPrefix(const QString& portName) {
    // The prefix itself is not compared. "COM12" gives 12, while "COM" alone and "COM3A" give 0.
    if (portName.size() <= kComPrefixLength) {
        return 0;
    }
    bool ok = false;
    const int number = portName.mid(kComPrefixLength).toInt(&ok, 10);
    return ok ? number : 0;
}

int CComPortDlg::PortNumberOf(const QString& location) {
    if (location.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive)) {
        return NumberAfterPrefix(location);
    }
    // Other locations are matched against the device name of each number in turn; the lowest match
    // wins.
    for (int number = 1; number <= kMaxPortNumber; ++number) {
        if (CCom::DeviceName(static_cast<std::uint16_t>(number)) == location) {
            return number;
        }
    }
    return 0;
}

std::vector<CComPortDlg::FoundDevice> CComPortDlg::SystemDevices() {
    std::vector<FoundDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        const QString location = info.portName();
#else
        // Outside Windows the device path is used, since PortNumberOf compares it with
        // CCom::DeviceName.
        const QString location = info.systemLocation();
#endif
        devices.push_back({location, info.description()});
    }
#ifndef Q_OS_WIN
    // A device the user mapped to a COM number is offered too when it exists, although the system
    // does not list it as a serial port (a pseudo-terminal, a link made by a tool).
    SettingsStore& settings = ProcessObjects::Current().Settings();
    for (const QString& comName : settings.Keys(CCom::kPortsGroup)) {
        const QString location = settings.ReadString(comName, QString(), CCom::kPortsGroup);
        // A listed device is skipped so that it keeps the system's description; a mapped one has
        // only its path for a name.
        const bool listed = std::any_of(devices.begin(), devices.end(),
                                        [&location](const FoundDevice& device) {
                                            return device.location == location;
                                        });
        if (!listed && !location.isEmpty() && QFileInfo::exists(location)) {
            devices.push_back({location, location});
        }
    }
#endif
    return devices;
}
