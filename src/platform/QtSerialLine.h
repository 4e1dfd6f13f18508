#pragma once

#include <QSerialPort>

#include "platform/SerialLine.h"

// The program's serial line: a QSerialPort used synchronously (write, then wait until written;
// read until the count or the time-out). The time-outs are the device's own waits in real time.
class QtSerialLine final : public SerialLine {
public:
    bool Open(const QString& deviceName) override;
    bool Close() override;
    bool IsOpen() const override;
    bool Configure(const Settings& settings) override;
    std::int64_t Write(std::span<const std::uint8_t> bytes) override;
    std::size_t Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
    bool PurgeReceive() override;
    bool IsLineClear() override;
    int ProviderSubType() override;

private:
    QSerialPort port_;
};
