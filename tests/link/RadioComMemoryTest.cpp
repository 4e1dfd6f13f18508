/*
 * Drives block and area transfers against a simulated radio and checks each from several sides:
 * the result code, the bytes the radio heard, the memory on the radio's side and, where waiting
 * matters, the exact time spent. The fault tests share one scheme. Each table row gets a new
 * simulator, its faults are injected, the link is connected and identified, and one call is made.
 * The port is closed at the end of the row so that the next one connects from the start, since the
 * communication object outlives the simulator it talked to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "RadioLinkFixture.h"

namespace {

using Fault = RadioSimulator::Fault;
using Stage = RadioSimulator::Stage;
using Block = std::array<std::uint8_t, RadioSimulator::kBlockSize>;

// Blocks and areas over an identified, scrambled connection.
class RadioComMemoryTest : public RadioLinkFixture {
protected:
    // The pattern goes into the simulator that is the radio at this moment. A test that assigns a
    // new RadioSimulator loses it and has to call FillWithPattern again before it compares blocks
    // with known contents.
    void SetUp() override {
        RadioLinkFixture::SetUp();
        radio.FillWithPattern();
    }
    // Gives a view into the simulator's live memory, not a copy, so a later write by the radio
    // shows through it. Anything to be compared after the memory changes must be copied first.
    std::span<std::uint8_t> RadioBlock(std::size_t block) {
        return radio.Main().subspan(block * RadioSimulator::kBlockSize, RadioSimulator::kBlockSize);
    }
    // Both ranges are passed with their ends, so spans of different length compare as unequal
    // instead of reading past the shorter one.
    static bool Equal(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    // Adds up in unsigned int and keeps the low byte. For 256 bytes running 1, 2, ... 255, 0 the
    // total is 32640, or 0x7F80, which gives 0x80.
    static std::uint8_t Sum(std::span<const std::uint8_t> bytes) {
        return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U));
    }
};

TEST_F(RadioComMemoryTest, BlocksComeInFullOrInTheirShortForm) {
    constexpr std::size_t kPatterned = 2;
    constexpr std::size_t kAllEmpty = 5;  // 0xFF throughout
    constexpr std::size_t kAllZero = 9;
    // Both rounds expect the same 256 bytes for the caller, whether the radio sends uniform blocks
    // in short form or in full. The form on the line must not show in the buffer.
    for (const bool shortForm : {true, false}) {
        radio = RadioSimulator();
        radio.FillWithPattern();
        radio.SetSendsFillBlocks(shortForm);
        ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
        for (const std::size_t block : {kPatterned, kAllEmpty, kAllZero}) {
            Block buffer;
            // A value found in neither uniform block, so a read that reports success without
            // filling the buffer cannot pass for a block of 0xFF or of zeros.
            buffer.fill(0x77);
            ASSERT_EQ(Com().ReadBlock(buffer, static_cast<std::uint16_t>(block)), CRadioCom::kOk);
            EXPECT_TRUE(Equal(buffer, RadioBlock(block))) << block << " short " << shortForm;
            // The request is the command and then the block number in two bytes, high byte first:
            // block 5 goes out as 0x00, 0x05.
            EXPECT_EQ(LastRequest(),
                      (Bytes{CRadioCom::kCmdReadBlock, 0x00, static_cast<std::uint8_t>(block)}));
        }
        ASSERT_TRUE(Com().SetPortOpen(false));
    }
    // Checks the assumption of the test itself: if the pattern no longer left this block at 0xFF
    // throughout, the short form might go unexercised while the reads above still passed.
    EXPECT_TRUE(std::all_of(RadioBlock(kAllEmpty).begin(), RadioBlock(kAllEmpty).end(),
                            [](std::uint8_t byte) { return byte == 0xFF; }));
}

TEST_F(RadioComMemoryTest, BlockNumbersGoBigEndianAndTheAlternateCommandOnRequest) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
    // With the block size lowered to 16 the small buffer is big enough, so the request goes out
    // and its bytes can be looked at. Block 0x1234 splits into 0x12 and 0x34, and the third
    // argument, 1, selects the alternate command.
    Com().SetBlockSize(16);
    std::array<std::uint8_t, 16> small{};
    // The radio knows 256 blocks; this one it answers with NAK, which announces a fill byte
    // that never comes.
    EXPECT_EQ(Com().ReadBlock(small, 0x1234, 1), CRadioCom::kFailed);
    EXPECT_EQ(LastRequest(), (Bytes{CRadioCom::kCmdReadBlockAlternate, 0x12, 0x34}));
    // Back to the full size, for which the same 16-byte buffer is too short. The read has to fail
    // rather than write past its end.
    Com().SetBlockSize(RadioSimulator::kBlockSize);
    EXPECT_EQ(Com().ReadBlock(small, 1), CRadioCom::kFailed) << "a buffer short of a block";
}

// Two kinds of trouble are told apart by the number of requests. A bad sum or silence leads to a
// new request, up to three in all. An unexpected answer to our own ACK or NAK ends the read at
// once, with a result code of its own for each of the two.
TEST_F(RadioComMemoryTest, BlockReadRetriesAndResultCodes) {
    struct Case {
        const char* name;
        // A list, because one case needs two faults in a row: a bad sum makes us send NAK, and
        // noise then answers that NAK.
        std::vector<RadioSimulator::FaultRule> rules;
        int result;
        // Read requests the radio counted, the first one included. A fault that strikes once and
        // is recovered from therefore gives 2.
        std::size_t requests;
    };
    constexpr std::uint8_t kRead = CRadioCom::kCmdReadBlock;
    // A rule without a times value strikes once, and -1 keeps it in force. Three bad sums and
    // endless bad sums end alike, because the third failed try is the last and no fourth request
    // follows.
    const Case cases[] = {
        {"bad sum once, asked again",
         {{.command = kRead, .fault = Fault::BadSum}},
         CRadioCom::kOk,
         2},
        {"bad sum three times",
         {{.command = kRead, .fault = Fault::BadSum, .times = 3}},
         CRadioCom::kFailed,
         3},
        {"bad sum always, three tries in all",
         {{.command = kRead, .fault = Fault::BadSum, .times = -1}},
         CRadioCom::kFailed,
         3},
        {"no reply once", {{.command = kRead, .fault = Fault::Silence}}, CRadioCom::kOk, 2},
        {"no reply ever",
         {{.command = kRead, .fault = Fault::Silence, .times = -1}},
         CRadioCom::kFailed,
         3},
        {"our ACK unanswered",
         {{.command = kRead, .fault = Fault::Silence, .stage = Stage::Handshake}},
         CRadioCom::kOk,
         2},
        {"our ACK answered with NAK",
         {{.command = kRead, .fault = Fault::Nak, .stage = Stage::Handshake}},
         CRadioCom::kReadBlockAckAnswered,
         1},
        {"our ACK answered with noise",
         {{.command = kRead, .fault = Fault::Garbage, .stage = Stage::Handshake}},
         CRadioCom::kReadBlockAckAnswered,
         1},
        {"our NAK answered with noise",
         {{.command = kRead, .fault = Fault::BadSum},
          {.command = kRead, .fault = Fault::Garbage, .stage = Stage::Handshake}},
         CRadioCom::kReadBlockNakAnswered,
         1},
        {"stale bytes after the answer",
         {{.command = kRead, .fault = Fault::StaleBytes, .times = -1, .stage = Stage::Handshake}},
         CRadioCom::kOk,
         1},
        {"line cut",
         {{.command = kRead, .fault = Fault::Cut}},
         CRadioCom::kReadBlockCommandNotSent,
         1},
    };
    for (const Case& test : cases) {
        radio = RadioSimulator();
        radio.FillWithPattern();
        // The rules go in before connecting, yet they leave the connection alone because they name
        // only the block read command.
        for (const auto& rule : test.rules) {
            radio.Inject(rule);
        }
        ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
        Block buffer{};
        EXPECT_EQ(Com().ReadBlock(buffer, 3), test.result) << test.name;
        // Has to be counted before the second read below, which would add a request of its own.
        EXPECT_EQ(radio.CountRequests(CRadioCom::kCmdReadBlock), test.requests) << test.name;
        if (test.result == CRadioCom::kOk) {
            EXPECT_TRUE(Equal(buffer, RadioBlock(3))) << test.name;
            // The next exchange is not upset by what was left on the line.
            ASSERT_EQ(Com().ReadBlock(buffer, 4), CRadioCom::kOk) << test.name;
            EXPECT_TRUE(Equal(buffer, RadioBlock(4))) << test.name;
        }
        Com().SetPortOpen(false);
    }
}

// The time must be exactly three time-outs. A pause between tries, or a try that waited longer
// than the connected time-out, would break the equality.
TEST_F(RadioComMemoryTest, SilenceCostsOneTimeOutPerTry) {
    radio.Inject({.command = CRadioCom::kCmdReadBlock, .fault = Fault::Silence, .times = -1});
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
    Block buffer{};
    // Taken after connecting, so that time spent on the connection does not count.
    const std::uint32_t start = Now();
    EXPECT_EQ(Com().ReadBlock(buffer, 0), CRadioCom::kFailed);
    EXPECT_EQ(Now() - start, 3 * CRadioCom::kConnectedReadTimeoutMs);
}

TEST_F(RadioComMemoryTest, BlockWritesInFullOrAsOneFillByte) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
    Block data{};
    // The bytes run 1 to 255 and the last one wraps to 0. Such a mixed block cannot be reduced to
    // a fill byte and has to go out in full.
    std::iota(data.begin(), data.end(), std::uint8_t{1});
    ASSERT_EQ(Com().WriteBlock(data, 0x21), CRadioCom::kOk);
    // Sized once and filled in place (growing a short vector trips g++ 12's bounds warning).
    Bytes full(3 + data.size() + 1);
    full[0] = CRadioCom::kCmdWriteBlock;
    full[1] = 0x00;
    full[2] = 0x21;
    std::ranges::copy(data, full.begin() + 3);
    // The sum covers the data alone, not the command or the block number before it.
    full.back() = Sum(data);
    EXPECT_EQ(LastRequest(), full);
    EXPECT_TRUE(Equal(RadioBlock(0x21), data));

    Block empty;
    empty.fill(0xFF);
    ASSERT_EQ(Com().WriteBlock(empty, 0x22), CRadioCom::kOk);
    // A block of 0xFF throughout shrinks to command, block number and fill byte, with no sum after
    // them. The log entry checked next confirms that nothing else was sent along.
    EXPECT_EQ(LastRequest(), (Bytes{CRadioCom::kCmdFillBlock, 0x00, 0x22, 0xFF}));
    EXPECT_EQ(radio.HeardLog().back().bytes.size(), 4U) << "four bytes in all";
    EXPECT_TRUE(Equal(RadioBlock(0x22), empty));

    // The third argument switches the command as it does for reads. Only the first byte matters
    // here, the layout having been checked above.
    ASSERT_EQ(Com().WriteBlock(data, 0x23, 1), CRadioCom::kOk);
    EXPECT_EQ(LastRequest().front(), CRadioCom::kCmdWriteBlockAlternate);
}

// Sending again depends on having heard something. NAK or noise brings another try, three at most,
// while silence ends the write after a single request and the full 3000 ms.
TEST_F(RadioComMemoryTest, BlockWriteRetriesOnlyWhenRefused) {
    struct Case {
        const char* name;
        RadioSimulator::FaultRule rule;
        int result;
        std::size_t requests;
        // Milliseconds for the whole call. The refused cases expect 0, so no pause is allowed
        // before a repeat.
        std::uint32_t elapsed;
    };
    constexpr std::uint8_t kWrite = CRadioCom::kCmdWriteBlock;
    // The last two rows mark the edge of the window: an answer after 2999 ms is still accepted,
    // while no answer at all costs 3000 ms.
    const Case cases[] = {
        {"refused once", {.command = kWrite, .fault = Fault::Nak}, CRadioCom::kOk, 2, 0},
        {"refused three times",
         {.command = kWrite, .fault = Fault::Nak, .times = 3},
         CRadioCom::kFailed,
         3,
         0},
        {"noise, then accepted",
         {.command = kWrite, .fault = Fault::Garbage},
         CRadioCom::kOk,
         2,
         0},
        {"no answer: no second try",
         {.command = kWrite, .fault = Fault::Silence},
         CRadioCom::kFailed,
         1,
         3000},
        {"slow but inside the window",
         {.command = kWrite, .fault = Fault::Slow, .delayMs = 2999},
         CRadioCom::kOk,
         1,
         2999},
    };
    for (const Case& test : cases) {
        radio = RadioSimulator();
        radio.Inject(test.rule);
        ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
        Block data{};
        // The data must not be 0xFF throughout. Such a block would go out as a fill command, and a
        // rule set for the full write command would never strike.
        std::iota(data.begin(), data.end(), std::uint8_t{7});
        const std::uint32_t start = Now();
        EXPECT_EQ(Com().WriteBlock(data, 9), test.result) << test.name;
        EXPECT_EQ(Now() - start, test.elapsed) << test.name;
        EXPECT_EQ(radio.CountRequests(kWrite), test.requests) << test.name;
        // The connected time-out has to be back however the write ended, or later commands would
        // wait by the wrong limit.
        EXPECT_EQ(Com().GetReadTimeout(), CRadioCom::kConnectedReadTimeoutMs) << test.name;
        Com().SetPortOpen(false);
    }
}

// The lengths include both ends of the permitted range, 1 and 256. The radio is not replaced in
// this test, so reads compare against the pattern laid down in SetUp.
TEST_F(RadioComMemoryTest, AreasOfEveryLengthRoundTrip) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
    for (const std::size_t length :
         {std::size_t{1}, std::size_t{7}, std::size_t{255}, std::size_t{256}}) {
        std::vector<std::uint8_t> buffer(length);
        ASSERT_EQ(Com().ReadArea(buffer, 0x3100, length), CRadioCom::kOk) << length;
        EXPECT_TRUE(Equal(buffer, radio.SecondMemory().subspan(0x3100, length))) << length;
        // 256 goes on the line as 0.
        EXPECT_EQ(LastRequest(), (Bytes{CRadioCom::kCmdReadArea, 0x31, 0x00,
                                        static_cast<std::uint8_t>(length & 0xFF)}));

        // The fill value follows from the length, cut to a byte: 7 gives 0x07, 255 gives 0xFF and
        // 256 gives 0x00. What one round wrote cannot pass for the data of the next.
        std::vector<std::uint8_t> data(length, static_cast<std::uint8_t>(length));
        ASSERT_EQ(Com().WriteArea(data, 0x0200, length), CRadioCom::kOk) << length;
        // Four bytes precede the data: the command, two for the address and one for the length. No
        // sum follows, unlike a full block write, so 7 bytes of data make a request of 11.
        EXPECT_EQ(LastRequest().size(), 4 + length);
        EXPECT_EQ(LastRequest()[3], static_cast<std::uint8_t>(length & 0xFF));
        EXPECT_TRUE(Equal(data, radio.SecondMemory().subspan(0x0200, length))) << length;
    }
    // Large enough for each call below, so the two failures come from the length alone. In the
    // single length byte 257 would look like 1, and 0 would mean 256.
    std::vector<std::uint8_t> big(257);
    EXPECT_EQ(Com().ReadArea(big, 0, 257), CRadioCom::kFailed);
    EXPECT_EQ(Com().WriteArea(big, 0, 0), CRadioCom::kFailed);
    EXPECT_EQ(Com().ReadArea(big, 0, 256), CRadioCom::kOk) << "the link is still in step";
}

// Only a NAK to the command itself counts as refused. Silence, noise, and a NAK to our ACK after
// the data has come are plain failures.
TEST_F(RadioComMemoryTest, AreaResultCodes) {
    struct Case {
        const char* name;
        bool write;
        RadioSimulator::FaultRule rule;
        int result;
    };
    constexpr std::uint8_t kRead = CRadioCom::kCmdReadArea;
    constexpr std::uint8_t kWrite = CRadioCom::kCmdWriteArea;
    const Case cases[] = {
        {"read refused", false, {.command = kRead, .fault = Fault::Nak}, CRadioCom::kRefused},
        {"read unanswered", false, {.command = kRead, .fault = Fault::Silence}, CRadioCom::kFailed},
        {"read answered with noise",
         false,
         {.command = kRead, .fault = Fault::Garbage},
         CRadioCom::kFailed},
        {"read, our ACK refused",
         false,
         {.command = kRead, .fault = Fault::Nak, .stage = Stage::Handshake},
         CRadioCom::kFailed},
        {"write refused", true, {.command = kWrite, .fault = Fault::Nak}, CRadioCom::kRefused},
        {"write unanswered",
         true,
         {.command = kWrite, .fault = Fault::Silence},
         CRadioCom::kFailed},
        {"write answered with noise",
         true,
         {.command = kWrite, .fault = Fault::Garbage},
         CRadioCom::kFailed},
        {"write slow",
         true,
         {.command = kWrite, .fault = Fault::Slow, .delayMs = 2500},
         CRadioCom::kOk},
    };
    for (const Case& test : cases) {
        radio = RadioSimulator();
        radio.Inject(test.rule);
        ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
        std::array<std::uint8_t, 256> buffer{};
        const int result = test.write ? Com().WriteArea(buffer, 0x3A00, buffer.size())
                                      : Com().ReadArea(buffer, 0x3A00, buffer.size());
        EXPECT_EQ(result, test.result) << test.name;
        // Checked after each outcome, as a failed or slow transfer must leave the connected
        // time-out in place too.
        EXPECT_EQ(Com().GetReadTimeout(), CRadioCom::kConnectedReadTimeoutMs) << test.name;
        Com().SetPortOpen(false);
    }
}

// The first two rows lie on either side of the limit: an answer after 19000 ms succeeds, and
// silence gives up at 20000 ms. A NAK fails without any wait and is reported as kFailed, not as
// kRefused as in the area commands.
TEST_F(RadioComMemoryTest, BeginBlockWriteWaitsTwentySeconds) {
    struct Case {
        RadioSimulator::Fault fault;
        std::uint32_t delayMs;
        int result;
        std::uint32_t elapsed;
    };
    const Case cases[] = {
        {Fault::Slow, 19000, CRadioCom::kOk, 19000},
        {Fault::Silence, 0, CRadioCom::kFailed, 20000},
        {Fault::Nak, 0, CRadioCom::kFailed, 0},
    };
    for (const Case& test : cases) {
        radio = RadioSimulator();
        radio.Inject({.command = CRadioCom::kCmdBeginBlockWrite,
                      .fault = test.fault,
                      .delayMs = test.delayMs});
        ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
        const std::uint32_t start = Now();
        EXPECT_EQ(Com().BeginBlockWrite(), test.result);
        EXPECT_EQ(Now() - start, test.elapsed);
        EXPECT_EQ(LastRequest(), (Bytes{CRadioCom::kCmdBeginBlockWrite, 0x00, 0xFF}));
        EXPECT_EQ(Com().GetReadTimeout(), CRadioCom::kConnectedReadTimeoutMs);
        Com().SetPortOpen(false);
    }
}

TEST_F(RadioComMemoryTest, FullReadAndWriteBackLeaveTheRadioAsItWas) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
    std::vector<std::uint8_t> main(RadioSimulator::kMainSize);
    // The literal 256 in the offsets has to agree with kBlockSize, and kBlockCount such blocks
    // have to fill kMainSize exactly.
    for (std::size_t block = 0; block < RadioSimulator::kBlockCount; ++block) {
        ASSERT_EQ(Com().ReadBlock(std::span(main).subspan(block * 256, 256),
                                  static_cast<std::uint16_t>(block)),
                  CRadioCom::kOk);
    }
    EXPECT_TRUE(Equal(main, radio.Main()));
    // A real copy, taken before the wipe. A view of radio.Main() would turn to zeros along with
    // the memory and prove nothing.
    const std::vector<std::uint8_t> before(radio.Main().begin(), radio.Main().end());
    // After the wipe a block that is skipped on the way back shows up as a difference, unless it
    // held only zeros to begin with.
    std::fill(radio.Main().begin(), radio.Main().end(), 0x00);
    // Called once ahead of the whole run of writes, not once for each block.
    ASSERT_EQ(Com().BeginBlockWrite(), CRadioCom::kOk);
    for (std::size_t block = 0; block < RadioSimulator::kBlockCount; ++block) {
        ASSERT_EQ(Com().WriteBlock(std::span(main).subspan(block * 256, 256),
                                   static_cast<std::uint16_t>(block)),
                  CRadioCom::kOk);
    }
    EXPECT_TRUE(Equal(before, radio.Main()));
    EXPECT_EQ(Com().EndProgramming(), CRadioCom::kOk);
}

}  // namespace
