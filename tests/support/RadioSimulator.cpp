/*
 * Plays the radio's end of a programming session as a state machine driven by single bytes.
 * Receive unscrambles what arrived with the session key and passes it to Feed, which hunts for the
 * connect text, collects a request frame or takes a closing byte, depending on the state. A
 * complete frame is logged and carried out on the memories, and its answer then runs through the
 * injected faults into the list that Receive returns. Key and line settings serve both directions,
 * so an exchange that changes them first queues the answer that still belongs to the old ones.
 */
#include "support/RadioSimulator.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kConnectAnswer = 0x16;
constexpr std::uint8_t kInfoMark = 0x55;
constexpr std::uint8_t kIdentify = 0x02;
constexpr std::uint8_t kWritePassword = 0x03;
constexpr std::uint8_t kReadPassword = 0x04;
constexpr std::uint8_t kBeginBlockWrite = 0x2C;
constexpr std::uint8_t kVerifyPassword = 0x2D;
constexpr std::uint8_t kEnd = 0x45;
constexpr std::uint8_t kProgramInfo = 0x50;
constexpr std::uint8_t kReadBlock = 0x52;
constexpr std::uint8_t kReadArea = 0x53;
constexpr std::uint8_t kReadBlockAlternate = 0x54;
// Also the first byte of a full block-read answer, just as kFillBlock opens the short one and
// kWriteArea an area-read answer.
constexpr std::uint8_t kWriteBlock = 0x57;
constexpr std::uint8_t kWriteArea = 0x58;
constexpr std::uint8_t kWriteBlockAlternate = 0x59;
constexpr std::uint8_t kFillBlock = 0x5A;
constexpr std::uint8_t kDateTime = 0x5F;
constexpr std::uint8_t kRadioWord = 0x7C;
constexpr std::uint8_t kAbort = 0xE7;
constexpr std::string_view kProgramRequest = "PROGRAM";

// The key sum covers identification bytes 32 to 43, so a test that edits them changes the key of
// later sessions.
constexpr std::size_t kKeyMaterialOffset = 32;
constexpr std::size_t kKeyMaterialSize = 12;
constexpr std::size_t kOptionWordOffset = 12;
// Block numbers and area addresses travel high byte first, unlike the option word, which is stored
// low byte first.
constexpr std::size_t kNumberBytes = 2;
constexpr std::size_t kAreaHeaderSize = 4;  // command, address, length
constexpr std::size_t kMaxAreaLength = 256;

// Noise that is none of the protocol's control or reply bytes.
constexpr std::array<std::uint8_t, 4> kNoise{0x3C, 0xC3, 0x5B, 0xA9};
constexpr std::array<std::uint8_t, 3> kStaleBytes{0x00, 0x7F, 0x3C};

// Adds in unsigned int and keeps the low eight bits: 0xF0 and 0x20 give 0x110, so the sum is 0x10.
// An empty span gives 0.
std::uint8_t Sum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U) & 0xFFU);
}

// Text shorter than the field leaves 0xFF behind it, and longer text is cut at N. The eight
// characters of "K1.02.03" in the 12-byte field leave four bytes of 0xFF.
template <std::size_t N>
void CopyText(std::array<std::uint8_t, N>& field, std::string_view text) {
    field.fill(0xFF);
    std::copy_n(text.begin(), std::min(N, text.size()), field.begin());
}

// Bytes after the command that make a whole request; nullopt for bytes the radio ignores.
std::optional<std::size_t> RequestLength(std::uint8_t command) {
    switch (command) {
        case kIdentify:
        case kProgramInfo:
        case kRadioWord:
        case kEnd:
        case kAbort:
            return 0;
        case kInfoMark:
        case kBeginBlockWrite:
        case kReadBlock:
        case kReadBlockAlternate:
            return 2;
        case kFillBlock:
        case kReadArea:
        case kWriteArea:  // the header; the data follow
            return 3;
        case kVerifyPassword:
        case kWritePassword:
        case kReadPassword:
        case kDateTime:
            return 6;
        case kWriteBlock:
        case kWriteBlockAlternate:
            // Number, data and checksum make 259 bytes, so the whole frame with its command has
            // 260.
            return kNumberBytes + RadioSimulator::kBlockSize + 1;
        default:
            return std::nullopt;
    }
}

}  // namespace

RadioSimulator::RadioSimulator() {
    main_.fill(0xFF);
    second_.fill(0xFF);
    // A radio of the served model with no option and no password flags.
    constexpr std::array<std::uint8_t, kModelInfoSize> kModelInfo{
        'P', 'H', 'V', 'N', 'R', '7', '1', '6', 0xFF, 0xFF, 0x00, 0x08, 0xFF, 0xFF, 0xFF, 0xFF};
    std::copy(kModelInfo.begin(), kModelInfo.end(), identification_.begin());
    // Gives the bytes after the model information a rising pattern, from 0x51 at index 16 to 0xAE
    // at index 47. The key material lies in this range, and with these defaults it sums to 0xD2.
    for (std::size_t index = kModelInfoSize; index < kIdentificationSize; ++index) {
        identification_[index] = static_cast<std::uint8_t>(0x21 + index * 3);
    }
    CopyText(programInfo_, "K1.02.03");
    CopyText(urk_, "HVN-R716      J 12345678");
    CopyText(urc_, "URC-TEXT1");
    radioWord_ = {0x3A, 0xC5};
    current_ = SearchSettings();
}

// The low byte goes first: 0x1234 puts 0x34 at offset 12 and 0x12 at offset 13.
void RadioSimulator::SetOptionWord(std::uint16_t word) {
    identification_[kOptionWordOffset] = static_cast<std::uint8_t>(word & 0xFF);
    identification_[kOptionWordOffset + 1] = static_cast<std::uint8_t>(word >> 8);
}

// Overwrites both memories completely. Of every 16 main blocks the one at phase 5 is all 0xFF and
// the one at phase 9 all zero, so blocks 5, 21 and so on can be answered in the short form.
void RadioSimulator::FillWithPattern() {
    constexpr std::size_t kPatternPeriod = 16;
    constexpr std::size_t kEmptyBlockPhase = 5;
    constexpr std::size_t kZeroBlockPhase = 9;
    for (std::size_t block = 0; block < kBlockCount; ++block) {
        const auto data = std::span(main_).subspan(block * kBlockSize, kBlockSize);
        const std::size_t phase = block % kPatternPeriod;
        for (std::size_t index = 0; index < kBlockSize; ++index) {
            // The step of 13 is odd, so the 256 bytes of such a block are all different and it
            // never counts as uniform. The factor 7 shifts the start: block 1 begins with 8, block
            // 2 with 15.
            data[index] = phase == kEmptyBlockPhase ? std::uint8_t{0xFF}
                          : phase == kZeroBlockPhase
                              ? std::uint8_t{0x00}
                              : static_cast<std::uint8_t>(block * 7 + index * 13 + 1);
        }
    }
    for (std::size_t address = 0; address < kSecondMemorySize; ++address) {
        // The low byte of address * 5 repeats every 256 bytes; adding the high address byte sets
        // the pages apart. Address 0 holds 3 and address 0x100 holds 4.
        second_[address] = static_cast<std::uint8_t>(address * 5 + (address >> 8) + 3);
    }
}

// Looks at the first byte of each logged frame. A connect request therefore counts under 'P',
// which is also kProgramInfo, and a seed pair counts under the value of its seed.
std::size_t RadioSimulator::CountRequests(std::uint8_t command) const {
    return static_cast<std::size_t>(
        std::count_if(requests_.begin(), requests_.end(), [&](const Request& request) {
            return !request.frame.empty() && request.frame.front() == command;
        }));
}

RadioSimulator::Settings RadioSimulator::ConnectedSettings() const {
    Settings settings;
    settings.baudRate = kConnectedBaud;
    return settings;
}

RadioSimulator::Settings RadioSimulator::SearchSettings() const {
    Settings settings;
    settings.baudRate = searchBaud_;
    return settings;
}

std::vector<RadioSimulator::Transmission> RadioSimulator::Receive(
    std::span<const std::uint8_t> bytes, const Settings& settings, std::uint32_t tick) {
    // Logged before any check, so bytes sent at a wrong rate or after a cut are kept too, still
    // scrambled as they came.
    heard_.push_back(Heard{tick, settings, {bytes.begin(), bytes.end()}});
    std::vector<Transmission> out;
    // Picks up a rate set through SetSearchBaud since the last call. Once connected, current_
    // stays as the connect left it until programming mode ends.
    if (state_ == State::Search) {
        current_ = SearchSettings();
    }
    if (cut_ || settings != current_) {
        // At another rate or framing the radio hears only noise.
        searchWindow_.clear();
        return out;
    }
    for (const std::uint8_t byte : bytes) {
        // A Cut fault may strike in the middle of the span; the bytes behind it are then dropped.
        if (cut_) {
            break;
        }
        // The key is read anew for each byte because a seed completed earlier in the same span
        // changes it for the bytes that follow.
        Feed(static_cast<std::uint8_t>(byte ^ key_), tick, out);
    }
    return out;
}

// Sends one unscrambled byte to the handler of the current state. A handler may change the state,
// and the next byte is judged by the new one.
void RadioSimulator::Feed(std::uint8_t byte, std::uint32_t tick, std::vector<Transmission>& out) {
    switch (state_) {
        case State::Search:
            FeedSearch(byte, tick, out);
            return;
        case State::Idle:
            StartRequest(byte, tick, out);
            return;
        case State::Collecting:
            frame_.push_back(byte);
            if (frame_.size() == needed_) {
                CompleteRequest(tick, out);
            }
            return;
        case State::AwaitSeed:
            frame_.push_back(byte);
            // The program answers the identification with two bytes, the seed and an ACK. The pair
            // is logged as a request of its own, even if its second byte turns out not to be an
            // ACK.
            if (frame_.size() == 2) {
                requests_.push_back(Request{tick, frame_});
                CompleteSeed(out);
            }
            return;
        case State::AwaitHandshake:
            Handshake(byte, out);
            // The closing byte is optional: a byte that is neither ACK nor NAK already opens the
            // next request. Without this step that request would lose its command byte.
            if (state_ == State::Idle && byte != kAck && byte != kNak) {
                StartRequest(byte, tick, out);
            }
            return;
    }
}

void RadioSimulator::FeedSearch(std::uint8_t byte, std::uint32_t tick,
                                std::vector<Transmission>& out) {
    // Neither byte occurs in "PROGRAM", so testing for them first cannot break up a connect
    // request.
    if (byte == kEnd || byte == kAbort) {
        // An idle radio confirms that it is out of programming mode.
        requests_.push_back(Request{tick, {byte}});
        pendingCommand_ = byte;
        SendAnswer(Stage::Answer, {kAck}, out);
        return;
    }
    // Keeps the last seven bytes, so the request is found after leading noise and when it arrives
    // in pieces: "xPROGRAM" drops the x and matches. A window that is still shorter compares
    // unequal.
    searchWindow_.push_back(byte);
    if (searchWindow_.size() > kProgramRequest.size()) {
        searchWindow_.erase(searchWindow_.begin());
    }
    if (!std::equal(searchWindow_.begin(), searchWindow_.end(), kProgramRequest.begin(),
                    kProgramRequest.end())) {
        return;
    }
    searchWindow_.clear();
    requests_.push_back(Request{tick, {kProgramRequest.begin(), kProgramRequest.end()}});
    pendingCommand_ = kConnectRequest;
    pendingTarget_ = -1;
    std::vector<std::uint8_t> answer{kConnectAnswer};
    std::uint32_t delayMs = 0;
    const FaultOutcome outcome = ApplyFault(Stage::Answer, answer, delayMs);
    if (outcome == FaultOutcome::Quiet) {
        return;
    }
    // The radio connects only if its answer goes out with the first byte intact. Nak, Garbage and
    // BadSum (0x16 becomes 0x17) leave it searching, while Slow and StaleBytes still connect.
    const bool connects = outcome == FaultOutcome::Send && answer.front() == kConnectAnswer;
    // Must come before current_ changes, as this answer still goes at the search rate.
    Send(std::move(answer), delayMs, current_, out);
    if (connects) {
        // Whatever rate found it, the radio goes to the connected rate and says so.
        state_ = State::Idle;
        current_ = ConnectedSettings();
        // The ACK keeps the answer's delay and adds the switch time: with a Slow fault of 200 ms
        // it is due at 205 ms, so it never overtakes the connect answer.
        Send({kAck}, delayMs + kSwitchDelayMs, current_, out);
    }
}

// Opens a frame with its command byte. An unknown command is ignored and leaves the radio idle, so
// the next byte is tried as a command.
void RadioSimulator::StartRequest(std::uint8_t command, std::uint32_t tick,
                                  std::vector<Transmission>& out) {
    const std::optional<std::size_t> length = RequestLength(command);
    if (!length) {
        return;
    }
    frame_ = {command};
    needed_ = 1 + *length;
    state_ = State::Collecting;
    // A command without further bytes has to complete here, because Feed compares the size only
    // after adding another byte.
    if (*length == 0) {
        CompleteRequest(tick, out);
    }
}

// Gives the block number or address that a fault rule may ask for, or -1 for commands without one.
// The frame must be complete, or at least hold its first three bytes.
int RadioSimulator::FrameTarget() const {
    switch (frame_.front()) {
        case kReadBlock:
        case kReadBlockAlternate:
        case kWriteBlock:
        case kWriteBlockAlternate:
        case kFillBlock:
        case kReadArea:
        case kWriteArea:
            return (frame_[1] << 8) | frame_[2];
        default:
            return -1;
    }
}

void RadioSimulator::CompleteRequest(std::uint32_t tick, std::vector<Transmission>& out) {
    // An area write is collected in two steps, as its size is known only from the header. A length
    // byte of 0 stands for 256 and makes needed_ 260. The state stays Collecting, and the second
    // pass has more than four bytes and so goes past this branch.
    if (frame_.front() == kWriteArea && frame_.size() == kAreaHeaderSize) {
        const std::size_t length = frame_[3] == 0 ? kMaxAreaLength : frame_[3];
        needed_ = kAreaHeaderSize + length;
        return;
    }
    requests_.push_back(Request{tick, frame_});
    // Set before the faults are applied, so that a Reset fault can still move the radio to Search.
    state_ = State::Idle;
    pendingCommand_ = frame_.front();
    pendingTarget_ = FrameTarget();
    bool awaitHandshake = false;
    // The request takes effect before any fault touches the answer: a write whose ACK is silenced
    // or turned into a NAK has still changed the memory.
    std::vector<std::uint8_t> answer = AnswerRequest(awaitHandshake);
    if (answer.empty()) {
        return;
    }
    const FaultOutcome outcome = SendAnswer(Stage::Answer, std::move(answer), out);
    // Leaves the state alone: Silence has kept it Idle, Reset has made it Search. An end request
    // without an answer thus keeps the radio in programming mode.
    if (outcome == FaultOutcome::Quiet) {
        return;
    }
    const std::uint8_t command = frame_.front();
    if (outcome == FaultOutcome::SendAndForget) {
        state_ = State::Idle;
    } else if (command == kIdentify) {
        // Emptied so that Feed can count the seed pair from zero.
        frame_.clear();
        state_ = State::AwaitSeed;
    } else if (command == kEnd || command == kAbort) {
        // Comes after the ACK has been queued, which therefore still carries the session's key and
        // rate.
        LeaveProgramming();
    } else if (awaitHandshake) {
        state_ = State::AwaitHandshake;
    }
}

// Turns the seed into the session key. The ACK is sent first and goes out under the old key; only
// then does the new one apply, in both directions.
void RadioSimulator::CompleteSeed(std::vector<Transmission>& out) {
    state_ = State::Idle;
    if (frame_[1] != kAck) {
        return;
    }
    pendingCommand_ = kIdentify;
    if (SendAnswer(Stage::Handshake, {kAck}, out) != FaultOutcome::Send) {
        return;  // an unanswered or refused seed leaves the key as it was
    }
    const std::uint8_t seed = frame_[0];
    const std::uint8_t sum =
        Sum(std::span(identification_).subspan(kKeyMaterialOffset, kKeyMaterialSize));
    // With the default identification the sum is 0xD2, so a seed of 0x10 gives the key 0xC2.
    key_ = static_cast<std::uint8_t>(seed ^ sum);
}

// Closes an exchange. ACK and NAK get the same reply, and pendingCommand_ still names the request,
// so a Handshake rule is matched against that command and target.
void RadioSimulator::Handshake(std::uint8_t byte, std::vector<Transmission>& out) {
    state_ = State::Idle;
    if (byte != kAck && byte != kNak) {
        return;
    }
    SendAnswer(Stage::Handshake, {kAck}, out);
}

// Key and settings are taken at the moment of the call, so callers change either of them only
// afterwards.
RadioSimulator::FaultOutcome RadioSimulator::SendAnswer(Stage stage,
                                                        std::vector<std::uint8_t> answer,
                                                        std::vector<Transmission>& out) {
    std::uint32_t delayMs = 0;
    const FaultOutcome outcome = ApplyFault(stage, answer, delayMs);
    if (outcome != FaultOutcome::Quiet) {
        Send(std::move(answer), delayMs, current_, out);
    }
    return outcome;
}

// Frames the data as mark, data, sum. The 32 bytes of urk_ make an answer of 34, and the sum
// leaves out the mark.
std::vector<std::uint8_t> RadioSimulator::AnswerMarked(std::span<const std::uint8_t> data) const {
    // Sized once and filled in place: growing a one-byte vector by insert trips g++ 12's
    // array-bounds warning in optimised builds.
    std::vector<std::uint8_t> answer(data.size() + 2);
    answer.front() = kInfoMark;
    std::ranges::copy(data, answer.begin() + 1);
    answer.back() = Sum(data);
    return answer;
}

// Carries out the request in frame_ and returns the unscrambled answer; an empty one means the
// radio stays silent. awaitHandshake tells CompleteRequest whether a closing byte may follow.
std::vector<std::uint8_t> RadioSimulator::AnswerRequest(bool& awaitHandshake) {
    const std::uint8_t command = frame_.front();
    awaitHandshake = false;
    switch (command) {
        case kIdentify:
            return {identification_.begin(), identification_.end()};
        case kProgramInfo:
            awaitHandshake = true;
            return {programInfo_.begin(), programInfo_.end()};
        case kInfoMark:
            awaitHandshake = true;
            if (frame_[1] == 'R' && frame_[2] == 'K') {
                return AnswerMarked(urk_);
            }
            if (frame_[1] == 'R' && frame_[2] == 'C') {
                return AnswerMarked(urc_);
            }
            awaitHandshake = false;
            return {};
        case kRadioWord:
            awaitHandshake = true;
            return {radioWord_.begin(), radioWord_.end()};
        case kVerifyPassword:
        case kWritePassword:
        case kReadPassword:
            return {AnswerPassword()};
        case kBeginBlockWrite:
            return {kAck};
        case kDateTime: {
            std::array<std::uint8_t, kDateTimeSize> stamp{};
            std::copy_n(frame_.begin() + 1, kDateTimeSize, stamp.begin());
            dateTime_ = stamp;
            return {kAck};
        }
        case kReadBlock:
        case kReadBlockAlternate:
            // Set before the block is checked, so a refused read waits for a closing byte as well,
            // unlike a refused area read.
            awaitHandshake = true;
            return AnswerBlockRead(static_cast<std::uint16_t>(FrameTarget()));
        case kWriteBlock:
        case kWriteBlockAlternate:
            return {AnswerBlockWrite(false)};
        case kFillBlock:
            return {AnswerBlockWrite(true)};
        case kReadArea: {
            const std::size_t length = frame_[3] == 0 ? kMaxAreaLength : frame_[3];
            return AnswerAreaRead(static_cast<std::uint16_t>(FrameTarget()), length,
                                  awaitHandshake);
        }
        case kWriteArea:
            return {AnswerAreaWrite()};
        case kEnd:
        case kAbort:
            return {kAck};
        default:
            return {};
    }
}

std::vector<std::uint8_t> RadioSimulator::AnswerBlockRead(std::uint16_t block) {
    if (block >= kBlockCount) {
        return {kNak};
    }
    const auto data = std::span(main_).subspan(block * kBlockSize, kBlockSize);
    const bool uniform =
        std::all_of(data.begin(), data.end(), [&](std::uint8_t byte) { return byte == data[0]; });
    // Two bytes replace the usual 258 when the whole block holds one value. That is the case for
    // every block of a new simulator, whose memory is all 0xFF.
    if (sendsFillBlocks_ && uniform) {
        return {kFillBlock, data[0]};
    }
    std::vector<std::uint8_t> answer{kWriteBlock};
    answer.insert(answer.end(), data.begin(), data.end());
    answer.push_back(Sum(data));
    return answer;
}

// A refused write leaves the block untouched, since number and checksum are checked before
// anything is copied. The fill form has no checksum and carries its value in byte 3.
std::uint8_t RadioSimulator::AnswerBlockWrite(bool fillForm) {
    const auto block = static_cast<std::size_t>(FrameTarget());
    if (block >= kBlockCount) {
        return kNak;
    }
    const auto target = std::span(main_).subspan(block * kBlockSize, kBlockSize);
    if (fillForm) {
        std::fill(target.begin(), target.end(), frame_[3]);
        return kAck;
    }
    const auto data = std::span(frame_).subspan(1 + kNumberBytes, kBlockSize);
    if (Sum(data) != frame_.back()) {
        return kNak;
    }
    std::copy(data.begin(), data.end(), target.begin());
    return kAck;
}

std::vector<std::uint8_t> RadioSimulator::AnswerAreaRead(std::uint16_t address, std::size_t length,
                                                         bool& awaitHandshake) {
    // The sum is formed in size_t and cannot wrap. Address 0x3F00 with 256 bytes ends exactly at
    // 0x4000 and is accepted; 0x3F01 is refused.
    if (address + length > kSecondMemorySize) {
        return {kNak};
    }
    awaitHandshake = true;
    std::vector<std::uint8_t> answer{kWriteArea};
    const auto data = std::span(second_).subspan(address, length);
    answer.insert(answer.end(), data.begin(), data.end());
    return answer;
}

std::uint8_t RadioSimulator::AnswerAreaWrite() {
    const auto address = static_cast<std::size_t>(FrameTarget());
    // Taken from the collected frame instead of the length byte, so a length of 0 already counts
    // as 256 here.
    const std::size_t length = frame_.size() - kAreaHeaderSize;
    if (address + length > kSecondMemorySize) {
        return kNak;
    }
    std::copy(frame_.begin() + kAreaHeaderSize, frame_.end(),
              second_.begin() + static_cast<std::ptrdiff_t>(address));
    return kAck;
}

// The three password commands share this comparison, and none of them changes the stored password.
// With no password set, any six bytes are accepted.
std::uint8_t RadioSimulator::AnswerPassword() const {
    if (!password_) {
        return kAck;
    }
    return std::equal(password_->begin(), password_->end(), frame_.begin() + 1) ? kAck : kNak;
}

// The first matching rule in the order of injection wins and uses up one of its times. A rule at 0
// stays in the list but is skipped, and a negative count never runs out.
std::optional<RadioSimulator::FaultRule> RadioSimulator::TakeFault(Stage stage, int command,
                                                                   int target) {
    for (FaultRule& rule : faults_) {
        const bool matches = rule.times != 0 && rule.stage == stage && rule.command == command &&
                             (rule.target < 0 || rule.target == target);
        if (matches) {
            if (rule.times > 0) {
                --rule.times;
            }
            return rule;
        }
    }
    return std::nullopt;
}

// Needs a non-empty answer, because BadSum changes its last byte. Call it once per answer: each
// call may use up a rule.
RadioSimulator::FaultOutcome RadioSimulator::ApplyFault(Stage stage,
                                                        std::vector<std::uint8_t>& answer,
                                                        std::uint32_t& delayMs) {
    const std::optional<FaultRule> rule = TakeFault(stage, pendingCommand_, pendingTarget_);
    if (!rule) {
        return FaultOutcome::Send;
    }
    switch (rule->fault) {
        case Fault::Silence:
            return FaultOutcome::Quiet;
        case Fault::Nak:
            answer = {kNak};
            // Tells CompleteRequest to go back to Idle, so a refused identification waits for no
            // seed and a refused end request does not leave programming mode.
            return FaultOutcome::SendAndForget;
        case Fault::BadSum:
            // Wraps from 0xFF to 0. A one-byte answer has no sum, so an ACK goes out as 0x07.
            ++answer.back();
            return FaultOutcome::Send;
        case Fault::Garbage:
            for (std::size_t index = 0; index < answer.size(); ++index) {
                answer[index] = kNoise[index % kNoise.size()];
            }
            return FaultOutcome::Send;
        case Fault::StaleBytes:
            answer.insert(answer.end(), kStaleBytes.begin(), kStaleBytes.end());
            return FaultOutcome::Send;
        case Fault::Slow:
            delayMs = rule->delayMs;
            return FaultOutcome::Send;
        case Fault::Reset:
            LeaveProgramming();
            return FaultOutcome::Quiet;
        case Fault::Cut:
            cut_ = true;
            return FaultOutcome::Quiet;
    }
    return FaultOutcome::Send;
}

// Takes the bytes by value, so scrambling them leaves the caller's data alone. The key is 0
// outside a session, and the bytes then pass unchanged.
void RadioSimulator::Send(std::vector<std::uint8_t> bytes, std::uint32_t delayMs,
                          const Settings& settings, std::vector<Transmission>& out) const {
    for (std::uint8_t& byte : bytes) {
        byte ^= key_;
    }
    out.push_back(Transmission{delayMs, settings, std::move(bytes)});
}

// The key must go back to 0 here, or the next connect request, which comes unscrambled, would not
// be recognised.
void RadioSimulator::LeaveProgramming() {
    state_ = State::Search;
    key_ = 0;
    current_ = SearchSettings();
    searchWindow_.clear();
}
