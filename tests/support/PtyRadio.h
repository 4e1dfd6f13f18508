#pragma once

#include <QString>

#include <atomic>
#include <thread>

#include "platform/SerialLine.h"

class RadioSimulator;

// The simulated radio behind a pseudo-terminal, so that the program's real serial port (a
// QSerialPort on the terminal's device) talks to it. A thread of its own reads what arrives on
// the master side, asks the radio, and writes its answers after their delays, in real time. The
// line settings the program chose on the device are read back from the terminal, so the radio
// hears the program only at the right rate. A cut line closes the master side.
//
// The radio belongs to the thread while it runs: look at it only before Start and after Stop.
class PtyRadio {
public:
    explicit PtyRadio(RadioSimulator& radio);
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    // False when the system offers no pseudo-terminal.
    bool IsValid() const { return master_ >= 0; }
    // The device the program opens.
    const QString& DeviceName() const { return deviceName_; }

    void Start();
    void Stop();

private:
    void Run();
    bool ReadSettings(SerialLine::Settings& settings) const;
    void CloseMaster();

    RadioSimulator& radio_;
    int master_ = -1;
    QString deviceName_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};
