#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/SerialLine.h"

// The program's channel to one COM port: the port number, the line settings held as a mode
// string ("9600,N,8,2"), the read time-out, and synchronous reads and writes on the UI thread.
// Every write first discards what the port has received, so a reply is only ever read after
// its request was written.
class CCom {
public:
    static constexpr std::uint16_t kDefaultPortNumber = 1;
    static constexpr std::uint16_t kDefaultQueueSize = 512;
    static constexpr std::uint32_t kDefaultReadTimeoutMs = 1000;
    static constexpr std::string_view kDefaultMode = "9600,N,8,2";
    // Where a port number's device lives on systems without COM names.
    static inline const QString kPortsGroup = QStringLiteral("Ports");

    // On the machine's serial port.
    CCom();
    explicit CCom(std::unique_ptr<SerialLine> line);
    virtual ~CCom();
    CCom(const CCom&) = delete;
    CCom& operator=(const CCom&) = delete;

    // Puts another line in place of the current one (closed first); tests use an in-memory line.
    void SetSerialLine(std::unique_ptr<SerialLine> line);

    // Opens or closes the port; true at once when it is already in that state.
    bool SetPortOpen(bool open);
    bool IsPortOpen() const { return open_; }
    // Opens the port on the stored number and applies the stored settings; true only when every
    // step succeeded. A port that fails after the device was opened is closed again.
    bool OpenPort();

    // 0 keeps the stored number; an open port is closed and opened again either way.
    bool SetPortNumber(std::uint16_t number);
    std::uint16_t GetPortNumber() const { return portNumber_; }
    // "COMn" on Windows; elsewhere the device the settings group "Ports" names for "COMn",
    // /dev/ttyS<n-1> when it names none.
    static QString DeviceName(std::uint16_t portNumber);

    // Stored without spaces; applied at once on an open port.
    bool SetMode(std::string_view mode);
    const std::string& GetMode() const { return mode_; }
    // The mode string from its first comma on (",N,8,2"); empty when it has no comma.
    std::string GetModeTail() const;

    bool SetReadTimeout(std::uint32_t milliseconds);
    std::uint32_t GetReadTimeout() const { return readTimeoutMs_; }
    std::uint32_t GetReadTimeoutMultiplier() const { return readTimeoutMultiplierMs_; }

    bool SetOutQueueSize(std::uint16_t size);
    std::uint16_t GetOutQueueSize() const { return outQueueSize_; }
    std::uint16_t GetInQueueSize() const { return inQueueSize_; }

    // True only when every byte was written.
    virtual bool WriteByte(std::uint8_t byte);
    virtual bool WriteString(std::string_view text);
    virtual bool Write(std::span<const std::uint8_t> bytes);
    // True only when the whole buffer arrived within the read time-out.
    virtual bool Read(std::span<std::uint8_t> buffer);

    // False when the line saw a framing error or a break since the last test (the test clears
    // it); overrun and parity errors do not count.
    bool IsLineClear();
    bool IsRs232Port();
    int GetProviderSubType();

    static void Wait(std::chrono::milliseconds duration);

    // The mode string's fields over the given settings; false (settings unchanged) when the
    // text is not a mode string.
    static bool ParseMode(std::string_view mode, SerialLine::Settings& settings);

private:
    bool WriteBytes(std::span<const std::uint8_t> bytes);
    bool ApplyMode();
    bool ApplyTimeouts();

    std::unique_ptr<SerialLine> line_;
    bool open_ = false;
    std::uint16_t portNumber_ = kDefaultPortNumber;
    std::uint16_t inQueueSize_ = kDefaultQueueSize;
    std::uint16_t outQueueSize_ = kDefaultQueueSize;
    std::string mode_{kDefaultMode};
    SerialLine::Settings settings_;
    std::uint32_t readTimeoutMs_ = kDefaultReadTimeoutMs;
    std::uint32_t readTimeoutMultiplierMs_ = 0;
};
