#include "platform/QtSerialLine.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace {

// Even at the slowest rate the protocol uses, a few hundred bytes leave well within this.
constexpr int kWriteTimeoutMs = 5000;

QSerialPort::Parity ToQtParity(SerialLine::Parity parity) {
    switch (parity) {
        case SerialLine::Parity::Even:
            return QSerialPort::EvenParity;
        case SerialLine::Parity::Odd:
            return QSerialPort::OddParity;
        case SerialLine::Parity::Mark:
            return QSerialPort::MarkParity;
        case SerialLine::Parity::Space:
            return QSerialPort::SpaceParity;
        case SerialLine::Parity::None:
            break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits ToQtStopBits(SerialLine::StopBits stopBits) {
    switch (stopBits) {
        case SerialLine::StopBits::OneAndHalf:
            return QSerialPort::OneAndHalfStop;
        case SerialLine::StopBits::Two:
            return QSerialPort::TwoStop;
        case SerialLine::StopBits::One:
            break;
    }
    return QSerialPort::OneStop;
}

}  // namespace

bool QtSerialLine::Open(const QString& deviceName) {
    port_.setPortName(deviceName);
    // No buffer limit: a limited buffer only makes the port stop reading from the device.
    port_.setReadBufferSize(0);
    return port_.open(QIODevice::ReadWrite);
}

bool QtSerialLine::Close() {
    if (!port_.isOpen()) {
        return false;
    }
    port_.close();
    return true;
}

bool QtSerialLine::IsOpen() const {
    return port_.isOpen();
}

bool QtSerialLine::Configure(const Settings& settings) {
    const bool applied = port_.setBaudRate(settings.baudRate) &&
                         port_.setParity(ToQtParity(settings.parity)) &&
                         port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits)) &&
                         port_.setStopBits(ToQtStopBits(settings.stopBits)) &&
                         port_.setFlowControl(QSerialPort::NoFlowControl);
    // DTR powers the radio's interface and RTS stays low. Devices without modem-control lines
    // (pseudo-terminals, some adapters) still carry the data, so these two are best effort.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(false);
    port_.clearError();
    return applied;
}

std::int64_t QtSerialLine::Write(std::span<const std::uint8_t> bytes) {
    if (!port_.isOpen()) {
        return -1;
    }
    const qint64 queued =
        port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    if (queued < 0) {
        return -1;
    }
    QDeadlineTimer deadline(kWriteTimeoutMs);
    while (port_.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !port_.waitForBytesWritten(deadline.remainingTime())) {
            return queued - port_.bytesToWrite();
        }
    }
    return queued;
}

std::size_t QtSerialLine::Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    if (!port_.isOpen()) {
        return 0;
    }
    const auto wanted = static_cast<qint64>(buffer.size());
    QDeadlineTimer deadline(timeout.count());
    while (port_.bytesAvailable() < wanted && !deadline.hasExpired()) {
        if (!port_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            break;
        }
    }
    if (port_.bytesAvailable() < wanted) {
        // A busy machine may hold this thread up until the time-out has passed, while the device
        // goes on receiving: the answer that came in time is there, so look once more, without
        // waiting, before the read counts as unanswered.
        port_.waitForReadyRead(0);
    }
    port_.clearError();
    const qint64 count = std::min(port_.bytesAvailable(), wanted);
    const qint64 read = port_.read(reinterpret_cast<char*>(buffer.data()), count);
    return read > 0 ? static_cast<std::size_t>(read) : 0;
}

bool QtSerialLine::PurgeReceive() {
    return port_.isOpen() && port_.clear(QSerialPort::Input);
}

bool QtSerialLine::IsLineClear() {
    // Qt reports no framing errors or breaks; an open port counts as clear.
    if (!port_.isOpen()) {
        return false;
    }
    port_.clearError();
    return true;
}

int QtSerialLine::ProviderSubType() {
    // Every port Qt opens is a serial port in the RS-232 sense.
    return port_.isOpen() ? kProviderRs232 : -1;
}
