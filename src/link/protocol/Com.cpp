/*
 * Runs a serial port on top of a SerialLine that it owns. Port number, mode and time-outs can be
 * set while the port is closed; they are kept in members and used when it opens, while a change on
 * an open port takes effect at once or with the next read. The open_ flag guards the transfers,
 * which fail on a closed port without touching the line. Writes drop unread input first, so an
 * answer must be read before the next write.
 */
#include "link/protocol/Com.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/ProcessObjects.h"
#include "platform/QtSerialLine.h"

namespace {

constexpr std::chrono::milliseconds kPortTestPause{10};

// Gives at least one field, even for empty text, which lets ParseMode use fields[0] unchecked.
// Empty fields are kept: "9600,,8" gives "9600", "" and "8". The views point into the text, which
// must outlive them.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

bool ParseNumber(std::string_view field, int& value) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be a number: "8x" parses as 8 but stops before the end and is refused.
    // By then value may already be changed, which is why ParseMode works on a copy.
    return error == std::errc() && end == field.data() + field.size();
}

bool ParseParity(std::string_view field, SerialLine::Parity& parity) {
    if (field.size() != 1) {
        return false;
    }
    switch (field.front()) {
        case 'N':
        case 'n':
            parity = SerialLine::Parity::None;
            return true;
        case 'E':
        case 'e':
            parity = SerialLine::Parity::Even;
            return true;
        case 'O':
        case 'o':
            parity = SerialLine::Parity::Odd;
            return true;
        case 'M':
        case 'm':
            parity = SerialLine::Parity::Mark;
            return true;
        case 'S':
        case 's':
            parity = SerialLine::Parity::Space;
            return true;
        default:
            return false;
    }
}

bool ParseStopBits(std::string_view field, SerialLine::StopBits& stopBits) {
    if (field == "1") {
        stopBits = SerialLine::StopBits::One;
    } else if (field == "1.5") {
        stopBits = SerialLine::StopBits::OneAndHalf;
    } else if (field == "2") {
        stopBits = SerialLine::StopBits::Two;
    } else {
        return false;
    }
    return true;
}

}  // namespace

CCom::CCom() : CCom(std::make_unique<QtSerialLine>()) {}

CCom::CCom(std::unique_ptr<SerialLine> line) : line_(std::move(line)) {
    // Brings settings_ in line with the initial mode text before the first open.
    ParseMode(mode_, settings_);
}

// The port stays as it is: the line closes itself when it goes.
CCom::~CCom() = default;

void CCom::SetSerialLine(std::unique_ptr<SerialLine> line) {
    // The old line is closed while it is still held. Otherwise open_ would stay true for a new
    // line that was never opened.
    SetPortOpen(false);
    line_ = std::move(line);
}

bool CCom::SetPortOpen(bool open) {
    if (open == open_) {
        return true;
    }
    if (open) {
        return OpenPort();
    }
    // Cleared before the result of Close is known, so a failed close still leaves the port counted
    // as closed and a later open is tried.
    open_ = false;
    return line_->Close();
}

bool CCom::OpenPort() {
    if (!line_->Open(DeviceName(portNumber_))) {
        return false;
    }
    // Must be set before the configuration, because ApplyTimeouts returns open_ and would
    // otherwise make the open fail.
    open_ = true;
    const bool configured = SetOutQueueSize(outQueueSize_) && ApplyMode() && ApplyTimeouts();
    if (!configured) {
        // A half-configured port would stay held and every later open would find it busy.
        open_ = false;
        line_->Close();
    }
    return configured;
}

// Number 0 keeps the current port, but an open port is still closed and opened again. If the new
// open fails, the port stays closed and false is returned.
bool CCom::SetPortNumber(std::uint16_t number) {
    if (number != 0) {
        portNumber_ = number;
    }
    if (!open_) {
        return true;
    }
    // Without this close, SetPortOpen(true) would see the port open and return without moving to
    // the new number.
    SetPortOpen(false);
    return SetPortOpen(true);
}

QString CCom::DeviceName(std::uint16_t portNumber) {
    const QString comName = QStringLiteral("COM%1").arg(portNumber);
#ifdef Q_OS_WIN
    return comName;
#else
    // Device numbers start at 0, so COM1 falls back to /dev/ttyS0. A settings entry under the COM
    // name overrides this.
    const QString fallback = QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
    return ProcessObjects::Current().Settings().ReadString(comName, fallback, kPortsGroup);
#endif
}

bool CCom::SetMode(std::string_view mode) {
    mode_.clear();
    std::copy_if(mode.begin(), mode.end(), std::back_inserter(mode_),
                 [](char character) { return character != ' '; });
    // On a closed port the text isn't checked here; a bad mode shows up later as a failed open.
    return open_ ? ApplyMode() : true;
}

// The leading comma is kept: "9600,N,8,1" gives ",N,8,1", so a baud rate put in front makes a full
// mode again.
std::string CCom::GetModeTail() const {
    const std::size_t comma = mode_.find(',');
    return comma == std::string::npos ? std::string() : mode_.substr(comma);
}

bool CCom::SetReadTimeout(std::uint32_t milliseconds) {
    readTimeoutMs_ = milliseconds;
    return open_ ? ApplyTimeouts() : true;
}

bool CCom::SetOutQueueSize(std::uint16_t size) {
    // The line buffers without limit; the sizes are kept for what asks for them.
    outQueueSize_ = size;
    return true;
}

// Fields left off at the end keep their values from settings: "19200" changes only the baud rate.
// The result is all or nothing: "9600,N,9,1" fails on the data bits and leaves settings as it was,
// baud rate included.
bool CCom::ParseMode(std::string_view mode, SerialLine::Settings& settings) {
    const std::vector<std::string_view> fields = SplitFields(mode);
    constexpr std::size_t kMaxFields = 4;
    if (fields.size() > kMaxFields) {
        return false;
    }
    SerialLine::Settings parsed = settings;
    bool valid = ParseNumber(fields[0], parsed.baudRate) && parsed.baudRate > 0;
    if (valid && fields.size() > 1) {
        valid = ParseParity(fields[1], parsed.parity);
    }
    if (valid && fields.size() > 2) {
        constexpr int kMinDataBits = 5;
        constexpr int kMaxDataBits = 8;
        valid = ParseNumber(fields[2], parsed.dataBits) && parsed.dataBits >= kMinDataBits &&
                parsed.dataBits <= kMaxDataBits;
    }
    if (valid && fields.size() > 3) {
        valid = ParseStopBits(fields[3], parsed.stopBits);
    }
    if (valid) {
        settings = parsed;
    }
    return valid;
}

bool CCom::ApplyMode() {
    if (!ParseMode(mode_, settings_)) {
        return false;
    }
    return line_->Configure(settings_);
}

bool CCom::ApplyTimeouts() {
    // Each read takes its own time-out from the stored values; nothing to hand to the line.
    return open_;
}

bool CCom::WriteBytes(std::span<const std::uint8_t> bytes) {
    if (!open_) {
        return false;
    }
    // Bytes left from an earlier exchange would otherwise be taken for the answer to this write.
    line_->PurgeReceive();
    // A partial write counts as a failure, and so does a negative result.
    return line_->Write(bytes) == static_cast<std::int64_t>(bytes.size());
}

bool CCom::WriteByte(std::uint8_t byte) {
    return WriteBytes(std::span<const std::uint8_t>(&byte, 1));
}

bool CCom::WriteString(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteBytes(std::span<const std::uint8_t>(bytes, text.size()));
}

bool CCom::Write(std::span<const std::uint8_t> bytes) {
    return WriteBytes(bytes);
}

bool CCom::Read(std::span<std::uint8_t> buffer) {
    if (!open_) {
        return false;
    }
    // The time allowed grows with the buffer: a base of 500 ms and 2 ms a byte give 628 ms for 64
    // bytes. Fewer bytes than asked for within that time is a failure.
    const auto timeout = std::chrono::milliseconds(readTimeoutMs_) +
                         std::chrono::milliseconds(readTimeoutMultiplierMs_) * buffer.size();
    return line_->Read(buffer, timeout) == buffer.size();
}

bool CCom::IsLineClear() {
    return open_ && line_->IsLineClear();
}

// With the pause inside GetProviderSubType, an open port takes three pauses, 30 ms in all, so this
// is no call for a tight loop.
bool CCom::IsRs232Port() {
    Wait(kPortTestPause);
    const int subType = GetProviderSubType();
    Wait(kPortTestPause);
    return subType == SerialLine::kProviderRs232;
}

int CCom::GetProviderSubType() {
    if (!open_) {
        // No line is asked while the port is closed; -1 stands for an unknown type.
        return -1;
    }
    Wait(kPortTestPause);
    return line_->ProviderSubType();
}

void CCom::Wait(std::chrono::milliseconds duration) {
    ProcessObjects::Current().TheClock().Sleep(duration);
}
