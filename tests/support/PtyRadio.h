#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

#include "platform/SerialLine.h"

class RadioSimulator;

// The simulated radio behind a pseudo-terminal, so that the program's real serial port (a
// QSerialPort on the terminal's device) talks to it. A thread of its own reads what arrives on
// the master side, asks the radio, and writes its answers after their delays, in real time. The
// line settings the program chose on the device are read back from the terminal, so the radio
// hears the program only at the right rate. A cut line closes the master side.
//
// The thread also tells how far it has got (AwaitHeard), so that the program's line can let it
// catch up: a busy machine may hold the thread up for longer than the program waits for an
// answer, which a real radio, with a processor of its own, never is (see PtyRadioLine).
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

    // Waits until the radio has read the first count bytes the program sent and has sent its
    // answers to them, or is no longer running (stopped, never started, or its line cut). False
    // when the bound ran out first.
    bool AwaitHeard(std::uint64_t count, std::chrono::milliseconds bound);

private:
    void Run();
    void Answer(std::span<const std::uint8_t> bytes, std::chrono::steady_clock::time_point start);
    bool ReadSettings(SerialLine::Settings& settings) const;
    void CloseMaster();
    void NoteHeard(std::size_t count);
    void NoteRunning(bool running);

    RadioSimulator& radio_;
    int master_ = -1;
    QString deviceName_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};

    std::mutex progressMutex_;
    std::condition_variable progressChanged_;
    std::uint64_t heard_ = 0;
    bool running_ = false;
};
