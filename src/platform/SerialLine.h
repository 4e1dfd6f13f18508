#pragma once

#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

// One serial line as the serial port class uses it: synchronous, one caller, no events. The
// program's line is a QSerialPort; tests put an in-memory line with a simulated radio in its
// place, so everything above this interface runs unchanged against either.
class SerialLine {
public:
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };

    struct Settings {
        int baudRate = 9600;
        Parity parity = Parity::None;
        int dataBits = 8;
        StopBits stopBits = StopBits::Two;

        bool operator==(const Settings&) const = default;
    };

    // The provider sub-type a plain RS-232 port reports.
    static constexpr int kProviderRs232 = 1;

    virtual ~SerialLine() = default;

    // Opens the device for exclusive reading and writing.
    virtual bool Open(const QString& deviceName) = 0;
    virtual bool Close() = 0;
    virtual bool IsOpen() const = 0;

    // Applies the settings with no flow control, DTR on and RTS off.
    virtual bool Configure(const Settings& settings) = 0;

    // Writes every byte and waits until they have left; answers the count written, which is less
    // than asked (or -1) when the line failed.
    virtual std::int64_t Write(std::span<const std::uint8_t> bytes) = 0;

    // Reads until the buffer is full or the time-out has passed since the call; answers the count
    // read.
    virtual std::size_t Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) = 0;

    // Discards every byte received and not yet read.
    virtual bool PurgeReceive() = 0;

    // Tests and clears the line's error state: false when a framing error or a break was seen
    // since the last test, or when the test itself fails.
    virtual bool IsLineClear() = 0;

    // The provider sub-type of the open port; -1 when it cannot be asked.
    virtual int ProviderSubType() = 0;
};
