#pragma once

#include <QString>

#include <chrono>
#include <cstdint>

#include "platform/QtSerialLine.h"
#include "platform/SerialLine.h"

class PtyRadio;

// The program's own serial line (a QSerialPort) to the radio behind a pseudo-terminal, which lets
// the radio catch up before the program looks for an answer or changes the line settings: until
// the radio has read every byte the program sent and has sent its answers. A real radio has a
// processor of its own and answers within the program's read windows whatever the PC is doing;
// the simulated one is a thread of the test, which a busy machine may hold up for longer than a
// window, and which reads the line settings when it reads the bytes. Every read still runs
// through the real port in real time with the program's own time-out, counted from the moment
// the radio was ready. So over this line an answer's delay is never longer than the program
// waits; late answers belong to the in-memory line's tests.
//
// The radio must outlive the line's use.
class PtyRadioLine final : public SerialLine {
public:
    explicit PtyRadioLine(PtyRadio& radio) : radio_(radio) {}

    bool Open(const QString& deviceName) override { return line_.Open(deviceName); }
    bool Close() override { return line_.Close(); }
    bool IsOpen() const override { return line_.IsOpen(); }
    bool Configure(const Settings& settings) override;
    std::int64_t Write(std::span<const std::uint8_t> bytes) override;
    std::size_t Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
    bool PurgeReceive() override { return line_.PurgeReceive(); }
    bool IsLineClear() override { return line_.IsLineClear(); }
    int ProviderSubType() override { return line_.ProviderSubType(); }

private:
    void AwaitRadio();

    PtyRadio& radio_;
    QtSerialLine line_;
    std::uint64_t written_ = 0;
};
