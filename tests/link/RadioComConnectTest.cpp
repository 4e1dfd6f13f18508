/*
 * Follows a session from the search for the radio's rate through identification and key agreement
 * to the end or abort command. The simulated radio logs each write with its settings and tick, so
 * the tests can check which rates were tried, how long each was waited for and in what order bytes
 * went out. Cases in a loop replace the simulator for a fresh log and fault list, and close the
 * port before the next case. Time comes from ticks compared exactly, so a changed wait in the
 * connect code shows up here.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "RadioLinkFixture.h"

namespace {

using Fault = RadioSimulator::Fault;
using Stage = RadioSimulator::Stage;

class RadioComConnectTest : public RadioLinkFixture {
protected:
    // The rates at which "PROGRAM" went out and the ticks at which they did.
    struct Attempt {
        int baud;
        std::uint32_t tick;
    };
    // An attempt counts only if the seven letters went out in one write; "PROGRAM" split over two
    // log entries would not match.
    std::vector<Attempt> ProgramAttempts() const {
        std::vector<Attempt> attempts;
        const Bytes program{'P', 'R', 'O', 'G', 'R', 'A', 'M'};
        for (const RadioSimulator::Heard& heard : radio.HeardLog()) {
            if (heard.bytes == program) {
                attempts.push_back({heard.settings.baudRate, heard.tick});
            }
        }
        return attempts;
    }
    static std::vector<int> Bauds(const std::vector<Attempt>& attempts) {
        std::vector<int> bauds;
        for (const Attempt& attempt : attempts) {
            bauds.push_back(attempt.baud);
        }
        return bauds;
    }
};

TEST_F(RadioComConnectTest, SearchTriesTheRatesInOrderWithTheirWaits) {
    struct Case {
        int radioBaud;
        std::vector<int> tried;
    };
    const Case cases[] = {
        {9600, {9600}},
        {4800, {9600, 19200, 4800}},
        {57600, {9600, 19200, 4800, 2400, 1200, 38400, 57600}},
    };
    // Each rate waits its own time plus 100 ms for the answer.
    const std::vector<std::uint32_t> waits{115, 105, 123, 138, 170, 102, 101};
    for (const Case& test : cases) {
        // The new simulator starts with an empty log, so ProgramAttempts sees this case alone.
        radio = RadioSimulator();
        radio.SetSearchBaud(test.radioBaud);
        ASSERT_TRUE(Com().SetPortOpen(true));
        ASSERT_EQ(Com().ConnectRadio(), CRadioCom::kOk) << test.radioBaud;
        const std::vector<Attempt> attempts = ProgramAttempts();
        EXPECT_EQ(Bauds(attempts), test.tried);
        // Starts at 1 because a gap needs an earlier attempt: gap number index belongs to the rate
        // tried before it, waits[index - 1].
        for (std::size_t index = 1; index < attempts.size(); ++index) {
            EXPECT_EQ(attempts[index].tick - attempts[index - 1].tick, waits[index - 1])
                << test.radioBaud << " attempt " << index;
        }
        EXPECT_EQ(Com().GetMode(), "19200,N,8,2") << "the link runs at 19200 whatever answered";
        EXPECT_EQ(Line().CurrentSettings().baudRate, 19200);
        EXPECT_EQ(Com().GetReadTimeout(), CRadioCom::kConnectedReadTimeoutMs);
        EXPECT_TRUE(radio.IsConnected());
        ASSERT_TRUE(Com().SetPortOpen(false));
    }
}

TEST_F(RadioComConnectTest, ARadioAtNoSearchedRateIsNotFound) {
    // 115200 is not among the seven rates searched, so each of them runs into its time-out.
    radio.SetSearchBaud(115200);
    ASSERT_TRUE(Com().SetPortOpen(true));
    // An unusual value, so that the check at the end can tell a restored time-out from one the
    // search set itself.
    ASSERT_TRUE(Com().SetReadTimeout(777));
    const std::uint32_t start = Now();
    EXPECT_EQ(Com().ConnectRadio(), CRadioCom::kFailed);
    EXPECT_EQ(ProgramAttempts().size(), 7U);
    // The own times add up to 154 and the seven answer windows to 700, 854 in all. This includes
    // the wait after the last rate, which no later attempt could show.
    EXPECT_EQ(Now() - start, 15U + 5 + 23 + 38 + 70 + 2 + 1 + 7 * 100);
    EXPECT_EQ(Com().GetMode(), "19200,N,8,2");
    EXPECT_EQ(Com().GetReadTimeout(), 777U) << "the time-out in force before";
}

TEST_F(RadioComConnectTest, AnswersThatAreNotTheConnectByteMoveOn) {
    // A wrong byte, a refusal and silence are treated alike: the search goes on to the next rate
    // until all seven are used up.
    for (const Fault fault : {Fault::Garbage, Fault::Nak, Fault::Silence}) {
        radio = RadioSimulator();
        radio.Inject({.command = RadioSimulator::kConnectRequest, .fault = fault, .times = -1});
        ASSERT_TRUE(Com().SetPortOpen(true));
        EXPECT_EQ(Com().ConnectRadio(), CRadioCom::kFailed);
        EXPECT_EQ(ProgramAttempts().size(), 7U);
        ASSERT_TRUE(Com().SetPortOpen(false));
    }
}

TEST_F(RadioComConnectTest, AFramingErrorTwiceInARowEndsTheSearch) {
    ASSERT_TRUE(Com().SetPortOpen(true));
    // The first error costs a pause of 50, the second in a row ends the search before "PROGRAM" is
    // sent, so exactly 50 ticks pass.
    Line().InjectLineErrors(2);
    const std::uint32_t start = Now();
    EXPECT_EQ(Com().ConnectRadio(), CRadioCom::kFailed);
    EXPECT_TRUE(ProgramAttempts().empty()) << "no rate is tried";
    EXPECT_EQ(Now() - start, 50U);
    EXPECT_EQ(Com().GetMode(), "19200,N,8,2");

    // One error passes after the pause.
    ASSERT_TRUE(Com().SetPortOpen(false));
    ASSERT_TRUE(Com().SetPortOpen(true));
    Line().InjectLineErrors(1);
    EXPECT_EQ(Com().ConnectRadio(), CRadioCom::kOk);
}

TEST_F(RadioComConnectTest, AFailedWriteStopsAtThatRate) {
    ASSERT_TRUE(Com().SetPortOpen(true));
    ASSERT_TRUE(Com().SetReadTimeout(900));
    // A write that does not go out in full is an error of the port, not a missing radio, so the
    // search stops at its first rate. The mode stays at 9600, unlike after a fruitless search, but
    // the caller's time-out is restored all the same.
    Line().SetShortWrites(true);
    EXPECT_EQ(Com().ConnectRadio(), CRadioCom::kFailed);
    EXPECT_EQ(Com().GetMode(), "9600,N,8,2");
    EXPECT_EQ(Com().GetReadTimeout(), 900U);
}

TEST_F(RadioComConnectTest, TheConnectAckIsAwaitedForThreeSecondsAtMost) {
    radio.SetSearchBaud(115200);  // the test speaks for the radio
    ASSERT_TRUE(Com().SetPortOpen(true));
    // Once it has answered, the radio is heard at 19200, so the bytes after the connect answer are
    // delivered with these settings.
    SerialLine::Settings connected;
    connected.baudRate = 19200;
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint32_t, std::uint8_t>> after;  // delay, byte at 19200
        int result;
    };
    // Delays count from the connect answer. In the first case 0x00 and 0x15 are passed over and
    // the 0x06 at 2900 is in time. In the second the noise must not prolong the window: the 0x06
    // at 3200 comes too late although another byte arrived at 3100.
    const Case cases[] = {
        {"ack after noise", {{100, 0x00}, {2000, 0x15}, {2900, 0x06}}, CRadioCom::kOk},
        {"ack after the window",
         {{1000, 0x00}, {2000, 0x00}, {3100, 0x00}, {3200, 0x06}},
         CRadioCom::kFailed},
        {"nothing", {}, CRadioCom::kFailed},
    };
    for (const Case& test : cases) {
        ASSERT_TRUE(Com().SetMode("9600,N,8,2"));
        // The answer is scheduled before the search starts and arrives at 20, well within the 115
        // that the first rate waits.
        Line().Deliver({CRadioCom::kConnectAnswer}, 20);
        for (const auto& [delay, byte] : test.after) {
            Line().Deliver({byte}, 20 + delay, connected);
        }
        EXPECT_EQ(Com().ConnectRadio(), test.result) << test.name;
        ASSERT_TRUE(Com().SetPortOpen(false));
        ASSERT_TRUE(Com().SetPortOpen(true));
    }
}

TEST_F(RadioComConnectTest, IdentificationAgreesTheKeyFromTheClock) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
    ASSERT_EQ(Com().ReadIdentification(modelInfo), CRadioCom::kOk);
    EXPECT_TRUE(std::equal(modelInfo.begin(), modelInfo.end(), radio.ModelInfo().begin()));

    // 10:20:30 gives the seed 50, sent in clear with our ACK.
    const Bytes seedFrame = radio.HeardLog().at(radio.HeardLog().size() - 1).bytes;
    EXPECT_EQ(seedFrame, (Bytes{50, CRadioCom::kAck}));
    // Both sides work out the key from the seed and the identification sum, so the key itself does
    // not cross the line.
    const std::uint8_t key = 50 ^ Com().GetIdentificationSum();
    EXPECT_EQ(Com().GetKey(), key);
    EXPECT_EQ(radio.Key(), key);

    // From here every byte goes scrambled both ways, and the exchange still works.
    std::array<std::uint8_t, RadioSimulator::kBlockSize> block{};
    radio.FillWithPattern();
    ASSERT_EQ(Com().ReadBlock(block, 1), CRadioCom::kOk);
    // The log keeps bytes as they went, so the command appears XORed with the key. It is third
    // from the end because two more writes follow it within the block read.
    EXPECT_EQ(radio.HeardLog().at(radio.HeardLog().size() - 3).bytes,
              Bytes{static_cast<std::uint8_t>(CRadioCom::kCmdReadBlock ^ key)});
    // Block 1 starts at byte 256 of the main memory.
    EXPECT_TRUE(std::equal(block.begin(), block.end(), radio.Main().begin() + 256));
}

TEST_F(RadioComConnectTest, SessionSeedRules) {
    struct Case {
        const char* name;
        int encryptMode;
        QDateTime time;
        std::uint8_t sum;
        std::uint8_t seed;
    };
    const QDate day(2026, 5, 4);
    // The clock gives at most 59 + 59 = 118, so 0xFE for an invalid time cannot be mistaken for a
    // clock seed. With the mode off the seed repeats the sum: 0x9C XOR 0x9C is 0, a key that
    // changes nothing.
    const Case cases[] = {
        {"minute plus second", 1, QDateTime(day, QTime(10, 20, 30)), 0x9C, 50},
        {"largest", 1, QDateTime(day, QTime(23, 59, 59)), 0x9C, 118},
        {"no valid time", 1, QDateTime(), 0x9C, 0xFE},
        {"encrypt mode off", 0, QDateTime(day, QTime(10, 20, 30)), 0x9C, 0x9C},
    };
    for (const Case& test : cases) {
        const std::uint8_t seed = CRadioCom::MakeSessionSeed(test.encryptMode, test.time, test.sum);
        EXPECT_EQ(seed, test.seed) << test.name;
    }
    // With the encrypt mode off the key, seed XOR sum, is 0 whatever the sum.
    for (const int sum : {0x00, 0x5A, 0xFF}) {
        const auto byte = static_cast<std::uint8_t>(sum);
        EXPECT_EQ(CRadioCom::MakeSessionSeed(0, QDateTime(), byte) ^ byte, 0);
    }
}

TEST_F(RadioComConnectTest, AFailedIdentificationKeepsTheKey) {
    struct Case {
        const char* name;
        RadioSimulator::FaultRule rule;
    };
    // The exchange is broken at its successive steps: the command gets no reply, the seed is
    // refused, or the seed is not answered. In all of them the key must stay 0, because scrambling
    // with a key that the radio has not confirmed would leave the two sides unable to understand
    // each other.
    const Case cases[] = {
        {"no reply", {.command = CRadioCom::kCmdIdentify, .fault = Fault::Silence}},
        {"seed refused",
         {.command = CRadioCom::kCmdIdentify, .fault = Fault::Nak, .stage = Stage::Handshake}},
        {"seed unanswered",
         {.command = CRadioCom::kCmdIdentify, .fault = Fault::Silence, .stage = Stage::Handshake}},
    };
    for (const Case& test : cases) {
        radio = RadioSimulator();
        radio.Inject(test.rule);
        // Connect without identification, as the identification is what has to fail here.
        ASSERT_NO_FATAL_FAILURE(Connect());
        std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
        EXPECT_EQ(Com().ReadIdentification(modelInfo), CRadioCom::kFailed) << test.name;
        EXPECT_EQ(Com().GetKey(), 0) << test.name;
        ASSERT_TRUE(Com().SetPortOpen(false));
    }
}

TEST_F(RadioComConnectTest, EndCommandTriesAgainAt9600) {
    struct Case {
        const char* name;
        Fault fault;
        int result;
    };
    const Case cases[] = {
        // A radio that drops out of programming mode is back at 9600 and confirms the retry.
        {"radio fell back", Fault::Reset, CRadioCom::kOk},
        // One still at 19200 cannot hear the retry.
        {"radio silent", Fault::Silence, CRadioCom::kFailed},
    };
    for (const Case& test : cases) {
        radio = RadioSimulator();
        radio.Inject({.command = CRadioCom::kCmdEnd, .fault = test.fault});
        ASSERT_NO_FATAL_FAILURE(Connect());
        EXPECT_EQ(Com().EndProgramming(), test.result) << test.name;
        const auto& heard = radio.HeardLog();
        // Guards the index size() - 2 below, which would wrap around on a shorter log.
        ASSERT_GE(heard.size(), 2U);
        // The last two writes are the same command, first at 19200 and then at 9600. The port
        // stays at 9600 afterwards, whether or not the retry was confirmed.
        EXPECT_EQ(heard[heard.size() - 2].bytes, Bytes{CRadioCom::kCmdEnd});
        EXPECT_EQ(heard[heard.size() - 2].settings.baudRate, 19200);
        EXPECT_EQ(heard.back().bytes, Bytes{CRadioCom::kCmdEnd});
        EXPECT_EQ(heard.back().settings.baudRate, 9600) << test.name;
        EXPECT_EQ(Com().GetMode(), "9600,N,8,2");
        ASSERT_TRUE(Com().SetPortOpen(false));
    }
}

TEST_F(RadioComConnectTest, EndAndAbortEndTheProgrammingMode) {
    for (const std::uint8_t command : {CRadioCom::kCmdEnd, CRadioCom::kCmdAbort}) {
        radio = RadioSimulator();
        ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
        const int result =
            command == CRadioCom::kCmdEnd ? Com().EndProgramming() : Com().AbortProgramming();
        EXPECT_EQ(result, CRadioCom::kOk);
        EXPECT_EQ(LastRequest(), Bytes{command});
        EXPECT_FALSE(radio.IsConnected());
        // The four writes are "PROGRAM", the identify command, the seed with its ACK, and the end
        // or abort command. A retry would make it five.
        EXPECT_EQ(radio.HeardLog().size(), 4U) << "one try was enough";
        ASSERT_TRUE(Com().SetPortOpen(false));
    }
    // A silent radio must make the abort report a failure instead of passing as ended.
    radio.Inject({.command = CRadioCom::kCmdAbort, .fault = Fault::Silence});
    ASSERT_NO_FATAL_FAILURE(Connect());
    EXPECT_EQ(Com().AbortProgramming(), CRadioCom::kFailed);
}

}  // namespace
