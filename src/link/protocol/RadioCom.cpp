/*
 * Speaks the programming protocol as short request and answer exchanges over the scrambled port. A
 * connection is searched and acknowledged in clear, the identification then fixes the key, and the
 * memory, password and information exchanges run under it until the end command. The plain
 * exchanges only return codes; the wrappers and identification checks built on them add the
 * message box, the end command and the closing of the port. The calls share the key, the line
 * mode, the read time-out, the block size and the last identification reply, so ConnectRadio comes
 * first and an identification second.
 */
#include "link/protocol/RadioCom.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "model/RadioModel.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"

namespace {

// The baud search tries the rates in this order; each rate's wait is how long the radio may
// take to answer at that rate, on top of the common margin.
struct SearchStep {
    std::string_view rate;
    std::uint32_t waitMs;
};
constexpr std::array<SearchStep, 7> kSearchSteps{{
    {"9600", 15},
    {"19200", 5},
    {"4800", 23},
    {"2400", 38},
    {"1200", 70},
    {"38400", 2},
    {"57600", 1},
}};
constexpr std::uint32_t kSearchAnswerMarginMs = 100;
constexpr std::chrono::milliseconds kLineErrorPause{50};
// Whatever rate answered, the connection itself runs at this one.
constexpr std::string_view kConnectedRate = "19200";
// A radio that missed the end command may have fallen back to its power-on rate.
constexpr std::string_view kEndRetryRate = "9600";

constexpr std::uint32_t kConnectAckWindowMs = 3000;
constexpr std::uint32_t kWriteAckWindowMs = 3000;
constexpr std::uint32_t kBeginBlockWriteWindowMs = 20000;
constexpr std::uint32_t kRadioWordWindowMs = 4000;
constexpr std::chrono::milliseconds kIdentifyPause{50};
constexpr std::chrono::milliseconds kVerifyPasswordPause{50};
constexpr std::chrono::milliseconds kNoPause{0};

// Radio information is shown for any radio whose type code starts like one we know: only this
// many characters are compared.
constexpr std::size_t kInfoTypePrefixLength = 8;
constexpr unsigned kEmptyTimeField = 0xFF;
constexpr int kCenturyBase = 2000;
constexpr unsigned kErrorBoxStyle = msgbox::kIconError;

// Checksum modulo 256: 0xF0 and 0x20 add up to 0x110 and give 0x10. An empty span gives 0.
std::uint8_t Sum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U) & 0xFFU);
}

// High byte first, whatever the byte order of the machine: 0x1234 becomes 0x12, 0x34.
std::array<std::uint8_t, 2> BigEndian(std::uint16_t value) {
    return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)};
}

// An area length of 256 goes on the line as 0.
std::uint8_t AreaLengthByte(std::size_t length) {
    return static_cast<std::uint8_t>(length & 0xFF);
}

// Length 0 has to be refused here, because its length byte would be the same as that of 256.
bool IsAreaLength(std::size_t length) {
    return length >= 1 && length <= CRadioCom::kMaxAreaLength;
}

QWidget* OwnerOrMainWindow(QWidget* owner) {
    return owner != nullptr ? owner : ProcessObjects::Current().MainWindow();
}

}  // namespace

CRadioCom& CRadioCom::Instance() {
    return ProcessObjects::Current().Get<CRadioCom>();
}

void CRadioCom::SetBlockSize(int size) {
    // A size out of range is ignored and the old one kept, so blockSize_ is at least 1 and a block
    // always has a first byte.
    if (size >= 1 && size <= kMaxBlockSize) {
        blockSize_ = size;
    }
}

// ---- Small exchanges.

bool CRadioCom::ReadByte(std::uint8_t& byte) {
    // A failed read leaves the byte as it was, so callers must test the result before they look at
    // the value.
    return Read(std::span<std::uint8_t>(&byte, 1));
}

bool CRadioCom::SendAndAwait(std::span<const std::uint8_t> frame, std::uint32_t timeoutMs,
                             std::uint8_t& answer) {
    if (!Write(frame)) {
        return false;
    }
    // The time-out changes only after the frame has gone, so the early return above has nothing to
    // restore.
    const std::uint32_t saved = GetReadTimeout();
    SetReadTimeout(timeoutMs);
    const bool answered = ReadByte(answer);
    SetReadTimeout(saved);
    return answered;
}

// ---- Connection.

CRadioCom::SearchOutcome CRadioCom::SearchRate(std::string_view rate, std::uint32_t waitMs,
                                               const std::string& tail) {
    CCommon::PumpMessage();
    SetMode(std::string(rate) + tail);
    // Testing also clears the error, so a leftover from before is forgiven once; only an error
    // that shows up again during the pause counts as a line that is not clear.
    if (!IsLineClear()) {
        Wait(kLineErrorPause);
        if (!IsLineClear()) {
            return SearchOutcome::LineNotClear;
        }
    }
    if (!WriteString(kProgramRequest)) {
        return SearchOutcome::WriteFailed;
    }
    // At 9600 baud this is 15 + 100 = 115 ms. The value is left in force on return; the paths that
    // end the search replace it.
    SetReadTimeout(waitMs + kSearchAnswerMarginMs);
    CCommon::PumpMessage();
    std::uint8_t answer = 0;
    // A wrong byte counts the same as silence, and the search moves on to the next rate.
    return ReadByte(answer) && answer == kConnectAnswer ? SearchOutcome::Found
                                                        : SearchOutcome::NoAnswer;
}

int CRadioCom::ConnectRadio() {
    // The request and its answer travel in clear; a key left from an earlier connection would
    // scramble both.
    ResetKey();
    // Taken before the loop because every search step overwrites the time-out; the failing exits
    // put it back.
    const std::uint32_t savedTimeout = GetReadTimeout();
    // Only the rate changes during the search. From the mode "9600,N,8,2" the tail is ",N,8,2",
    // and the second step then sets "19200,N,8,2".
    const std::string tail = GetModeTail();
    for (const SearchStep& step : kSearchSteps) {
        switch (SearchRate(step.rate, step.waitMs, tail)) {
            case SearchOutcome::Found:
                return AwaitConnectAck(tail, savedTimeout);
            // A disturbed line ends the whole search, not just this rate.
            case SearchOutcome::LineNotClear:
                return FailConnect(tail, savedTimeout);
            case SearchOutcome::WriteFailed:
                // The mode stays at the rate that failed.
                SetReadTimeout(savedTimeout);
                return kFailed;
            case SearchOutcome::NoAnswer:
                break;
        }
    }
    return FailConnect(tail, savedTimeout);
}

int CRadioCom::AwaitConnectAck(const std::string& tail, std::uint32_t savedTimeout) {
    // The radio's acknowledgement is awaited at the connection rate, so the port has to switch
    // before the first read.
    SetMode(std::string(kConnectedRate) + tail);
    SetReadTimeout(kConnectAckWindowMs);
    CCommon::PumpMessage();
    Clock& clock = ProcessObjects::Current().TheClock();
    const std::uint32_t start = clock.TickCount();
    std::uint8_t answer = 0;
    while (ReadByte(answer)) {
        if (answer == kAck) {
            // On success the caller's earlier time-out is not restored; the shorter one stays for
            // the exchanges that follow.
            SetReadTimeout(kConnectedReadTimeoutMs);
            return kOk;
        }
        // Bytes other than ACK are skipped. The limit is tested only after a byte has arrived, so
        // one that comes just before 3000 ms allows another full read, nearly 6 seconds in all.
        if (clock.TickCount() - start > kConnectAckWindowMs) {
            break;
        }
    }
    return FailConnect(tail, savedTimeout);
}

int CRadioCom::FailConnect(const std::string& tail, std::uint32_t savedTimeout) {
    // Whichever rate the search stopped at, the port is left open at the connection rate.
    SetMode(std::string(kConnectedRate) + tail);
    SetReadTimeout(savedTimeout);
    return kFailed;
}

std::uint8_t CRadioCom::GetIdentificationSum() const {
    // Covers bytes 32 to 43 of the last reply, which the radio knows as well, so the sum itself
    // never has to be sent as part of the key agreement.
    return Sum(std::span<const std::uint8_t>(identification_)
                   .subspan(kKeyMaterialOffset, kKeyMaterialSize));
}

std::uint8_t CRadioCom::MakeSessionSeed(int encryptMode, const QDateTime& localTime,
                                        std::uint8_t identificationSum) {
    if (encryptMode != 1) {
        return identificationSum;
    }
    const bool valid = localTime.isValid();
    const unsigned minute =
        valid ? static_cast<unsigned>(localTime.time().minute()) : kEmptyTimeField;
    const unsigned second =
        valid ? static_cast<unsigned>(localTime.time().second()) : kEmptyTimeField;
    // At 14:25:50 the seed is 25 + 50 = 75. An invalid time gives 255 + 255 = 510, which is cut to
    // 254.
    return static_cast<std::uint8_t>((minute + second) & 0xFFU);
}

int CRadioCom::ReadIdentification(ModelInfoBuffer modelInfo) {
    Wait(kIdentifyPause);
    // A failed read leaves the previous identification in place, as Read does not touch the buffer
    // then.
    if (!WriteByte(kCmdIdentify) || !Read(identification_)) {
        return kFailed;
    }
    // The caller gets the model information before the seed is exchanged, so the buffer is already
    // overwritten if that exchange fails.
    std::copy_n(identification_.begin(), kModelInfoSize, modelInfo.begin());
    const std::uint8_t sum = GetIdentificationSum();
    const std::uint8_t seed = MakeSessionSeed(encryptMode_, CCommon::GetLocalTime(), sum);
    // The seed and our ACK still go under the old key; the radio switches after its ACK.
    const std::array<std::uint8_t, 2> seedFrame{seed, kAck};
    std::uint8_t answer = 0;
    if (!Write(seedFrame) || !ReadByte(answer) || answer != kAck) {
        return kFailed;
    }
    // With seed 0x4B and sum 0x20 the key becomes 0x6B. With the encrypt mode off the seed equals
    // the sum and the key is 0.
    SetKey(static_cast<std::uint8_t>(seed ^ sum));
    return kOk;
}

int CRadioCom::EndProgramming() {
    std::uint8_t answer = 0;
    if (WriteByte(kCmdEnd) && ReadByte(answer) && answer == kAck) {
        return kOk;
    }
    // The second try follows any failure of the first, be it silence or a wrong answer. The port
    // stays at this rate afterwards, which does not disturb a later ConnectRadio since that sets
    // the rate itself.
    SetMode(std::string(kEndRetryRate) + GetModeTail());
    return WriteByte(kCmdEnd) && ReadByte(answer) && answer == kAck ? kOk : kFailed;
}

int CRadioCom::AbortProgramming() {
    std::uint8_t answer = 0;
    // Unlike EndProgramming this makes one try at the current rate, and the port stays open.
    return WriteByte(kCmdAbort) && ReadByte(answer) && answer == kAck ? kOk : kFailed;
}

// ---- Memory.

int CRadioCom::ReadBlockTry(std::span<std::uint8_t> block,
                            const std::array<std::uint8_t, 2>& number, std::uint8_t command,
                            bool& retry) {
    // Tells ReadBlock whether the exchange may start again. Silence from the radio allows it; a
    // failed write of our own ends the read with its own code.
    retry = false;
    if (!WriteByte(command)) {
        return kReadBlockCommandNotSent;
    }
    if (!Write(number)) {
        return kReadBlockNumberNotSent;
    }
    std::uint8_t reply = 0;
    std::uint8_t answer = 0;
    if (!ReadByte(reply)) {
        retry = true;
        return kFailed;
    }
    // This reply is followed by the whole block and one checksum byte over the data.
    if (reply == kCmdWriteBlock) {
        std::uint8_t sum = 0;
        if (!Read(block) || !ReadByte(sum)) {
            retry = true;
            return kFailed;
        }
        if (Sum(block) != sum) {
            if (!WriteByte(kNak)) {
                return kReadBlockNakNotSent;
            }
            // After our NAK, an ACK or silence lets the block be requested again; any other byte
            // ends the read.
            retry = !ReadByte(answer) || answer == kAck;
            return retry ? kFailed : kReadBlockNakAnswered;
        }
    } else {
        // Any other reply announces a block of one repeated byte.
        std::uint8_t fill = 0;
        if (!ReadByte(fill)) {
            retry = true;
            return kFailed;
        }
        std::fill(block.begin(), block.end(), fill);
    }
    // The radio has to confirm our ACK before the block counts as read, even though the data is
    // already in the buffer.
    if (!WriteByte(kAck)) {
        return kReadBlockAckNotSent;
    }
    if (!ReadByte(answer)) {
        retry = true;
        return kFailed;
    }
    return answer == kAck ? kOk : kReadBlockAckAnswered;
}

int CRadioCom::ReadBlock(std::span<std::uint8_t> buffer, std::uint16_t block, int commandSet) {
    const auto size = static_cast<std::size_t>(blockSize_);
    // Refused before anything is sent. A larger buffer is fine; only its first blockSize_ bytes
    // are written.
    if (buffer.size() < size) {
        return kFailed;
    }
    const std::uint8_t command = commandSet == 0 ? kCmdReadBlock : kCmdReadBlockAlternate;
    const std::array<std::uint8_t, 2> number = BigEndian(block);
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        bool retry = false;
        // Data goes into the caller's buffer before its sum is checked, so the contents are valid
        // only when the result is kOk.
        const int result = ReadBlockTry(buffer.first(size), number, command, retry);
        if (!retry) {
            return result;
        }
    }
    return kFailed;
}

int CRadioCom::WriteBlock(std::span<const std::uint8_t> buffer, std::uint16_t block,
                          int commandSet) {
    const auto size = static_cast<std::size_t>(blockSize_);
    if (buffer.size() < size) {
        return kFailed;
    }
    const std::span<const std::uint8_t> data = buffer.first(size);
    const std::array<std::uint8_t, 2> number = BigEndian(block);
    std::vector<std::uint8_t> frame;
    // A block of one repeated byte goes as that byte alone.
    const bool uniform =
        std::all_of(data.begin(), data.end(), [&](std::uint8_t byte) { return byte == data[0]; });
    if (uniform) {
        // Four bytes replace the whole block and carry no checksum: block 5 filled with 0xFF goes
        // as 5A 00 05 FF. The command set plays no part here.
        frame = {kCmdFillBlock, number[0], number[1], data[0]};
    } else {
        // The four extra bytes are the command, the two bytes of the block number and the sum.
        frame.reserve(size + 4);
        frame = {commandSet == 0 ? kCmdWriteBlock : kCmdWriteBlockAlternate, number[0], number[1]};
        frame.insert(frame.end(), data.begin(), data.end());
        // The sum covers the data only, not the command or the block number.
        frame.push_back(Sum(data));
    }
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        std::uint8_t answer = 0;
        // Silence within the window is not worth another try: the radio is gone.
        if (!SendAndAwait(frame, kWriteAckWindowMs, answer)) {
            return kFailed;
        }
        // Any answer other than ACK, NAK included, sends the same frame again, up to kMaxTries
        // times in all.
        if (answer == kAck) {
            return kOk;
        }
    }
    return kFailed;
}

int CRadioCom::ReadArea(std::span<std::uint8_t> buffer, std::uint16_t address, std::size_t length) {
    if (!IsAreaLength(length) || buffer.size() < length) {
        return kFailed;
    }
    const std::array<std::uint8_t, 2> where = BigEndian(address);
    // For 256 bytes at address 0x0100 the frame is 53 01 00 00.
    const std::array<std::uint8_t, 4> frame{kCmdReadArea, where[0], where[1],
                                            AreaLengthByte(length)};
    std::uint8_t reply = 0;
    if (!Write(frame) || !ReadByte(reply)) {
        return kFailed;
    }
    if (reply == kNak) {
        return kRefused;
    }
    std::uint8_t answer = 0;
    // The order of the conditions is the order on the line, and the first failure stops the
    // exchange. No checksum comes with an area, and the buffer may already be filled when the
    // closing ACK fails.
    const bool done = reply == kCmdWriteArea && Read(buffer.first(length)) && WriteByte(kAck) &&
                      ReadByte(answer) && answer == kAck;
    return done ? kOk : kFailed;
}

int CRadioCom::WriteArea(std::span<const std::uint8_t> buffer, std::uint16_t address,
                         std::size_t length) {
    if (!IsAreaLength(length) || buffer.size() < length) {
        return kFailed;
    }
    const std::array<std::uint8_t, 2> where = BigEndian(address);
    std::vector<std::uint8_t> frame{kCmdWriteArea, where[0], where[1], AreaLengthByte(length)};
    frame.insert(frame.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
    std::uint8_t answer = 0;
    // One try only and no checksum, unlike WriteBlock; repeating is left to the caller.
    if (!SendAndAwait(frame, kWriteAckWindowMs, answer)) {
        return kFailed;
    }
    if (answer == kAck) {
        return kOk;
    }
    // A NAK is kept apart from other bytes so that the caller can tell a refusal from a broken
    // exchange.
    return answer == kNak ? kRefused : kFailed;
}

int CRadioCom::BeginBlockWrite() {
    const std::array<std::uint8_t, 3> frame{kCmdBeginBlockWrite, kBeginBlockWriteArguments[0],
                                            kBeginBlockWriteArguments[1]};
    std::uint8_t answer = 0;
    // A NAK is not told apart here: everything but an ACK gives kFailed.
    return SendAndAwait(frame, kBeginBlockWriteWindowMs, answer) && answer == kAck ? kOk : kFailed;
}

// ---- Passwords.

int CRadioCom::SendPassword(std::uint8_t command, Password password,
                            std::chrono::milliseconds pause) {
    if (pause.count() > 0) {
        Wait(pause);
    }
    // Seven bytes go out in one write: the command, then the six of the password.
    std::array<std::uint8_t, kPasswordSize + 1> frame{command};
    std::copy(password.begin(), password.end(), frame.begin() + 1);
    std::uint8_t answer = 0;
    if (!Write(frame) || !ReadByte(answer)) {
        return kFailed;
    }
    // Any byte but ACK counts as a refusal, not just NAK; kFailed means that the frame did not go
    // or nothing came back.
    return answer == kAck ? kOk : kRefused;
}

int CRadioCom::VerifyPassword(Password password) {
    return SendPassword(kCmdVerifyPassword, password, kVerifyPasswordPause);
}

int CRadioCom::SendReadPassword(Password password) {
    return SendPassword(kCmdReadPassword, password, kNoPause);
}

int CRadioCom::SendWritePassword(Password password) {
    return SendPassword(kCmdWritePassword, password, kNoPause);
}

// ---- Information.

int CRadioCom::ReadMarkedReply(std::string_view request, std::span<std::uint8_t> data) {
    // The mark, the data bytes, their sum.
    std::vector<std::uint8_t> reply(data.size() + 2);
    std::uint8_t answer = 0;
    // Our ACK goes out before the reply is checked, so the exchange is complete on the line even
    // when the mark or the sum turns out wrong. There is no repeat.
    if (!WriteString(request) || !Read(reply) || !WriteByte(kAck) || !ReadByte(answer)) {
        return kFailed;
    }
    const std::span<const std::uint8_t> body = std::span(reply).subspan(1, data.size());
    if (answer != kAck || reply.front() != kInfoReplyMark || Sum(body) != reply.back()) {
        return kFailed;
    }
    // Copied only after every check, so a failure leaves the caller's data unchanged. For a 9-byte
    // request the reply has 11 bytes, and bytes 1 to 9 are copied.
    std::copy(body.begin(), body.end(), data.begin());
    return kOk;
}

int CRadioCom::ReadUrk(std::span<std::uint8_t, kUrkDataSize> data) {
    return ReadMarkedReply(kUrkRequest, data);
}

int CRadioCom::ReadUrc(std::span<std::uint8_t, kUrcDataSize> data) {
    return ReadMarkedReply(kUrcRequest, data);
}

int CRadioCom::ExchangeProgramInfo(std::span<std::uint8_t, kProgramInfoSize> info) {
    CCommon::PumpMessage();
    // Received into a local array so that info changes only once the radio has confirmed our ACK.
    std::array<std::uint8_t, kProgramInfoSize> reply{};
    std::uint8_t answer = 0;
    if (!WriteByte(kCmdProgramInfo) || !Read(reply) || !WriteByte(kAck) || !ReadByte(answer) ||
        answer != kAck) {
        return kFailed;
    }
    std::copy(reply.begin(), reply.end(), info.begin());
    return kOk;
}

int CRadioCom::ExchangeRadioWord(std::span<std::uint8_t, kRadioWordSize> word) {
    CCommon::PumpMessage();
    const std::uint32_t saved = GetReadTimeout();
    SetReadTimeout(kRadioWordWindowMs);
    const bool received = WriteByte(kCmdRadioWord) && Read(word);
    // The long window covers only the two data bytes; the closing ACK is awaited under the usual
    // time-out. Because the result is kept first, the time-out is restored after a failure too.
    SetReadTimeout(saved);
    std::uint8_t answer = 0;
    // The word is already in the caller's buffer at this point, even if the closing ACK fails.
    return received && WriteByte(kAck) && ReadByte(answer) && answer == kAck ? kOk : kFailed;
}

std::array<std::uint8_t, CRadioCom::kDateTimeSize> CRadioCom::MakeDateTimeBytes(
    const QDateTime& time) {
    const QDate date = time.date();
    const QTime clock = time.time();
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    // Plain binary values, not decimal digits: 17 May 2024, 14:25:50 gives 24, 5, 17, 14, 25, 50.
    // The year fits its byte from 2000 to 2255.
    return {byte(date.year() - kCenturyBase),
            byte(date.month()),
            byte(date.day()),
            byte(clock.hour()),
            byte(clock.minute()),
            byte(clock.second())};
}

int CRadioCom::ExchangeDateTime() {
    CCommon::PumpMessage();
    const std::array<std::uint8_t, kDateTimeSize> stamp =
        MakeDateTimeBytes(CCommon::GetLocalTime());
    std::array<std::uint8_t, kDateTimeSize + 1> frame{kCmdDateTime};
    std::copy(stamp.begin(), stamp.end(), frame.begin() + 1);
    std::uint8_t answer = 0;
    return Write(frame) && ReadByte(answer) && answer == kAck ? kOk : kFailed;
}

std::string CRadioCom::WordToHex(std::span<const std::uint8_t, kRadioWordSize> word) {
    // Four digits and the terminating zero; 0x0A and 0xF1 give "0AF1".
    std::array<char, 5> text{};
    std::snprintf(text.data(), text.size(), "%02X%02X", unsigned{word[0]}, unsigned{word[1]});
    return std::string(text.data());
}

// ---- Reporting.

void CRadioCom::ShowError(QWidget* owner, int textNumber) {
    const CLanguage& language = CLanguage::Instance();
    ProcessObjects::Current().Modal().ShowMessageBox(
        OwnerOrMainWindow(owner), language.GetUiText(textNumber),
        language.GetUiText(CMessage::kErrorCaption), kErrorBoxStyle);
}

bool CRadioCom::EndAndClose() {
    // Both results are stored before they are combined; joining the calls with && would leave the
    // port open whenever the radio did not confirm the end.
    const bool ended = EndProgramming() == kOk;
    const bool closed = SetPortOpen(false);
    return ended && closed;
}

int CRadioCom::FailWithCommError(QWidget* owner) {
    // The message comes first, so the port is still open while it is shown. The result of ending
    // and closing is dropped, as the answer is a failure either way.
    ShowError(owner, kTextCommError);
    EndAndClose();
    return kFailed;
}

bool CRadioCom::OpenPortOrReport(QWidget* owner) {
    // SetPortOpen(true) returns at once on an open port, so closing first is what forces a real
    // opening.
    SetPortOpen(false);
    if (!SetPortOpen(true)) {
        ReportPortError(owner);
        return false;
    }
    return true;
}

void CRadioCom::ReportPortError(QWidget* owner) {
    ShowError(owner, kTextPortError);
}

int CRadioCom::ReportCommError(QWidget* owner) {
    // Only shows the message: unlike FailWithCommError, it neither ends the programming mode nor
    // closes the port.
    ShowError(owner, kTextCommError);
    return kRefused;
}

void CRadioCom::ReportWrongRadio(QWidget* owner) {
    ShowError(owner, kTextWrongRadio);
}

void CRadioCom::ReportFirstTypeRadio(QWidget* owner) {
    // The owner is passed on as it is, without the main window fallback that ShowError applies.
    CMessage::Instance().ShowErrorId(owner, kTextFirstTypeRadio);
}

void CRadioCom::ReportOtherMarketRadio(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kTextOtherMarketRadio);
}

void CRadioCom::ReportOptionWord(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kTextOptionWord);
}

int CRadioCom::ConnectOrReport(QWidget* owner) {
    return ConnectRadio() == kOk ? kOk : FailWithCommError(owner);
}

int CRadioCom::ReadProgramInfo(QWidget* owner) {
    // Serves callers that need the exchange to take place but not the bytes it returns.
    std::array<std::uint8_t, kProgramInfoSize> unused{};
    return ReadProgramInfo(owner, unused);
}

int CRadioCom::ReadProgramInfo(QWidget* owner, std::span<std::uint8_t, kProgramInfoSize> info) {
    return ExchangeProgramInfo(info) == kOk ? kOk : FailWithCommError(owner);
}

int CRadioCom::ReadUrkOrReport(QWidget* owner, std::span<std::uint8_t, kUrkDataSize> data) {
    return ReadUrk(data) == kOk ? kOk : FailWithCommError(owner);
}

int CRadioCom::ReadUrcOrReport(QWidget* owner, std::span<std::uint8_t, kUrcDataSize> data) {
    return ReadUrc(data) == kOk ? kOk : FailWithCommError(owner);
}

int CRadioCom::ReadRadioWord(QWidget* owner, std::span<std::uint8_t, kRadioWordSize> word) {
    return ExchangeRadioWord(word) == kOk ? kOk : FailWithCommError(owner);
}

int CRadioCom::SendDateTime(QWidget* owner) {
    return ExchangeDateTime() == kOk ? kOk : FailWithCommError(owner);
}

int CRadioCom::ReadBlockOrReport(QWidget* owner, std::span<std::uint8_t> buffer,
                                 std::uint16_t block) {
    // The special codes of ReadBlock are lost here; the caller sees kFailed for each of them.
    return ReadBlock(buffer, block) == kOk ? kOk : FailWithCommError(owner);
}

// ---- Identification checks.

int CRadioCom::IdentifyOrReport(QWidget* owner, ModelInfoBuffer modelInfo) {
    // A failure is fully dealt with here, so the checks below return at once without a second
    // message or another close.
    return ReadIdentification(modelInfo) == kOk ? kOk : FailWithCommError(owner);
}

bool CRadioCom::IsOtherMarketRadio(std::span<const std::uint8_t, kModelInfoSize>) {
    return false;
}

bool CRadioCom::ChecksModelIdentityBeforeWrite() {
    return true;
}

int CRadioCom::IdentifyAndCheckModel(QWidget* owner, ModelInfoBuffer modelInfo) {
    if (IdentifyOrReport(owner, modelInfo) != kOk) {
        return kFailed;
    }
    const CRadioModel& model = CRadioModel::Instance();
    // Both tests must pass: a supported model with an unsupported frequency code is turned away
    // too.
    if (model.IsSupportedModel(modelInfo) && model.IsSupportedFrequencyCode(modelInfo)) {
        return kOk;
    }
    // Here the port is closed before the message, so the radio does not wait in programming mode
    // for the user.
    EndAndClose();
    ReportWrongRadio(owner);
    return kFailed;
}

int CRadioCom::IdentifyForRead(QWidget* owner, ModelInfoBuffer modelInfo) {
    if (IdentifyOrReport(owner, modelInfo) != kOk) {
        return kFailed;
    }
    const CRadioModel& model = CRadioModel::Instance();
    // Tested before the supported models so that this type gets its own message rather than the
    // general one.
    if (CRadioModel::CompareExcludedTypeCode(modelInfo) == 0) {
        ReportFirstTypeRadio(owner);
        EndAndClose();
        return kFailed;
    }
    if (model.IsSupportedModel(modelInfo) && model.IsSupportedFrequencyCode(modelInfo)) {
        // Even a supported radio is read only when its option word is empty.
        if (CRadioModel::IsOptionWordEmpty(modelInfo)) {
            return kOk;
        }
        ReportOptionWord(owner);
        EndAndClose();
        return kFailed;
    }
    EndAndClose();
    if (IsOtherMarketRadio(modelInfo)) {
        ReportOtherMarketRadio(owner);
    } else {
        ReportWrongRadio(owner);
    }
    return kFailed;
}

int CRadioCom::IdentifyForWrite(QWidget* owner, ModelInfoBuffer modelInfo) {
    if (IdentifyOrReport(owner, modelInfo) != kOk) {
        return kFailed;
    }
    const CRadioModel& model = CRadioModel::Instance();
    // Stays false for an unknown model or another radio type, which then end in the wrong radio
    // message below.
    bool accepted = false;
    if (CRadioModel::CompareExcludedTypeCode(modelInfo) == 0) {
        // The excluded type has its own rule and never reaches the question about differing model
        // data.
        accepted = model.IsExcludedTypeWritable(modelInfo);
    } else if (model.FindModel(modelInfo) >= 0 && model.IsSameRadioType(modelInfo) &&
               ChecksModelIdentityBeforeWrite()) {
        if (model.IsSameModelIdentity(modelInfo)) {
            return kOk;
        }
        // Another variant of the same radio type: the user decides.
        const CLanguage& language = CLanguage::Instance();
        // The connection stays open while the question is shown, since OK continues the write on
        // it.
        const int answer = ProcessObjects::Current().Modal().ShowMessageBox(
            OwnerOrMainWindow(owner), language.GetUiText(kTextOtherModelData),
            language.GetUiText(CMessage::kWarningQuestionCaption),
            msgbox::kIconWarning | msgbox::kOkCancel);
        if (answer == msgbox::kIdOk) {
            return kOk;
        }
        // Cancel was the user's own choice, so no error message follows.
        EndAndClose();
        return kFailed;
    }
    if (accepted) {
        return kOk;
    }
    EndAndClose();
    ReportWrongRadio(owner);
    return kFailed;
}

int CRadioCom::IdentifyForInfo(QWidget* owner, ModelInfoBuffer modelInfo) {
    if (IdentifyOrReport(owner, modelInfo) != kOk) {
        return kFailed;
    }
    const std::span<const std::uint8_t> prefix(modelInfo.data(), kInfoTypePrefixLength);
    // Wider than the checks for reading and writing: a matching type prefix is enough, and neither
    // the frequency code nor the option word is looked at.
    if (CRadioModel::CompareModelTypeCode(prefix) == 0 ||
        CRadioModel::Instance().FindModelByTypePrefix(prefix) >= 0) {
        return kOk;
    }
    EndAndClose();
    ReportWrongRadio(owner);
    return kFailed;
}
