#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/SerialLine.h"

// The radio's side of the programming protocol, with its own memories, identification and
// password, written from what the program sends and expects. It knows nothing of how bytes
// travel: a transport hands it what arrived on the line and sends the transmissions it answers,
// each after its delay and at its line settings. Faults make it fall silent, refuse, corrupt its
// answers, leave stale bytes behind, drop out of programming mode or cut the line.
class RadioSimulator {
public:
    using Settings = SerialLine::Settings;

    static constexpr std::size_t kBlockSize = 256;
    static constexpr std::size_t kBlockCount = 256;
    static constexpr std::size_t kMainSize = kBlockSize * kBlockCount;
    static constexpr std::size_t kSecondMemorySize = 0x4000;
    static constexpr std::size_t kIdentificationSize = 48;
    static constexpr std::size_t kModelInfoSize = 16;
    static constexpr std::size_t kPasswordSize = 6;
    static constexpr std::size_t kDateTimeSize = 6;
    static constexpr int kConnectedBaud = 19200;
    static constexpr int kDefaultSearchBaud = 9600;
    // How long after its connect answer the radio has switched rate and sends its ACK.
    static constexpr std::uint32_t kSwitchDelayMs = 5;
    // The "PROGRAM" request in a fault rule; no command byte.
    static constexpr int kConnectRequest = 0x100;

    enum class Fault {
        Silence,     // no answer
        Nak,         // NAK in place of the answer
        BadSum,      // the answer's checksum is off by one
        Garbage,     // the answer's bytes are noise
        StaleBytes,  // the answer, then a few bytes nobody asked for
        Slow,        // the answer, after the rule's delay
        Reset,       // the radio leaves programming mode without a word
        Cut,         // no answer, and the line is dead from here on
    };
    // Which answer of an exchange a fault hits: the answer to the request, or the radio's reply
    // to the program's closing ACK or NAK.
    enum class Stage { Answer, Handshake };

    struct FaultRule {
        int command = 0;  // a command byte, kConnectRequest, or 'U' for URK and URC
        Fault fault = Fault::Silence;
        int times = 1;  // how many matching exchanges it hits; -1 for all
        Stage stage = Stage::Answer;
        int target = -1;  // a block number or area address; -1 for any
        std::uint32_t delayMs = 0;
    };

    struct Transmission {
        std::uint32_t delayMs = 0;
        Settings settings;
        std::vector<std::uint8_t> bytes;
    };

    // Bytes as they came over the line, before the radio decided what they mean.
    struct Heard {
        std::uint32_t tick = 0;
        Settings settings;
        std::vector<std::uint8_t> bytes;
    };

    // A request the radio understood, unscrambled.
    struct Request {
        std::uint32_t tick = 0;
        std::vector<std::uint8_t> frame;
    };

    RadioSimulator();

    // ---- The radio.

    std::span<std::uint8_t, kMainSize> Main() { return main_; }
    std::span<std::uint8_t, kSecondMemorySize> SecondMemory() { return second_; }
    std::span<std::uint8_t, kIdentificationSize> Identification() { return identification_; }
    std::span<std::uint8_t, kModelInfoSize> ModelInfo() {
        return Identification().first<kModelInfoSize>();
    }
    void SetOptionWord(std::uint16_t word);
    // The 12 bytes of the program information reply; its first four are the firmware version.
    std::span<std::uint8_t, 12> ProgramInfo() { return programInfo_; }
    // Fills both memories with a pattern in which most blocks differ from their neighbours and
    // a few are one repeated byte.
    void FillWithPattern();
    void SetPassword(std::optional<std::array<std::uint8_t, kPasswordSize>> password) {
        password_ = password;
    }
    // The rate at which the radio listens for the connect request.
    void SetSearchBaud(int baud) { searchBaud_ = baud; }
    // Whether blocks of one repeated byte are answered in their short form.
    void SetSendsFillBlocks(bool sends) { sendsFillBlocks_ = sends; }
    void Inject(const FaultRule& rule) { faults_.push_back(rule); }

    // ---- What happened.

    const std::vector<Heard>& HeardLog() const { return heard_; }
    const std::vector<Request>& Requests() const { return requests_; }
    std::size_t CountRequests(std::uint8_t command) const;
    std::uint8_t Key() const { return key_; }
    bool IsConnected() const { return state_ != State::Search; }
    bool IsCut() const { return cut_; }
    std::optional<std::array<std::uint8_t, kDateTimeSize>> LastDateTime() const {
        return dateTime_;
    }

    // ---- The transport's side.

    std::vector<Transmission> Receive(std::span<const std::uint8_t> bytes, const Settings& settings,
                                      std::uint32_t tick);

private:
    enum class State { Search, Idle, Collecting, AwaitSeed, AwaitHandshake };
    enum class FaultOutcome { Send, SendAndForget, Quiet };

    void Feed(std::uint8_t byte, std::uint32_t tick, std::vector<Transmission>& out);
    void FeedSearch(std::uint8_t byte, std::uint32_t tick, std::vector<Transmission>& out);
    void StartRequest(std::uint8_t command, std::uint32_t tick, std::vector<Transmission>& out);
    void CompleteRequest(std::uint32_t tick, std::vector<Transmission>& out);
    void Handshake(std::uint8_t byte, std::vector<Transmission>& out);
    void CompleteSeed(std::vector<Transmission>& out);
    std::vector<std::uint8_t> AnswerRequest(bool& awaitHandshake);
    std::vector<std::uint8_t> AnswerBlockRead(std::uint16_t block);
    std::vector<std::uint8_t> AnswerAreaRead(std::uint16_t address, std::size_t length,
                                             bool& awaitHandshake);
    std::uint8_t AnswerAreaWrite();
    std::uint8_t AnswerBlockWrite(bool fillForm);
    std::vector<std::uint8_t> AnswerMarked(std::span<const std::uint8_t> data) const;
    std::uint8_t AnswerPassword() const;
    // Applies a matching fault to the answer about to go. SendAndForget: the radio sends it but
    // expects no handshake; Quiet: nothing goes.
    FaultOutcome ApplyFault(Stage stage, std::vector<std::uint8_t>& answer, std::uint32_t& delayMs);
    // Sends the answer as the matching fault leaves it, in the current settings; answers what the
    // fault did.
    FaultOutcome SendAnswer(Stage stage, std::vector<std::uint8_t> answer,
                            std::vector<Transmission>& out);
    std::optional<FaultRule> TakeFault(Stage stage, int command, int target);
    void Send(std::vector<std::uint8_t> bytes, std::uint32_t delayMs, const Settings& settings,
              std::vector<Transmission>& out) const;
    void LeaveProgramming();
    Settings ConnectedSettings() const;
    Settings SearchSettings() const;
    int FrameTarget() const;

    std::array<std::uint8_t, kMainSize> main_{};
    std::array<std::uint8_t, kSecondMemorySize> second_{};
    std::array<std::uint8_t, kIdentificationSize> identification_{};
    std::array<std::uint8_t, 12> programInfo_{};
    std::array<std::uint8_t, 32> urk_{};
    std::array<std::uint8_t, 9> urc_{};
    std::array<std::uint8_t, 2> radioWord_{};
    std::optional<std::array<std::uint8_t, kPasswordSize>> password_;
    std::optional<std::array<std::uint8_t, kDateTimeSize>> dateTime_;
    int searchBaud_ = kDefaultSearchBaud;
    bool sendsFillBlocks_ = true;
    std::vector<FaultRule> faults_;

    State state_ = State::Search;
    Settings current_;
    std::uint8_t key_ = 0;
    bool cut_ = false;
    std::vector<std::uint8_t> searchWindow_;
    std::vector<std::uint8_t> frame_;
    std::size_t needed_ = 0;
    int pendingCommand_ = 0;
    int pendingTarget_ = -1;

    std::vector<Heard> heard_;
    std::vector<Request> requests_;
};
