/*
 * Runs a whole session over a pseudo-terminal: connect, identify, transfer blocks and areas, end.
 * SetUp gives the port singleton a line on the terminal and selects the port, and
 * ConnectAndIdentify starts the radio's side before opening it. The simulator is shared with the
 * radio's thread, so the tests set patterns, rates and faults before that start and look at its
 * memory after Stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "link/protocol/RadioCom.h"
#include "platform/ProcessObjects.h"
#include "support/PtyRadio.h"
#include "support/PtyRadioLine.h"
#include "support/RadioSimulator.h"
#include "support/TestObjects.h"

namespace {

using Fault = RadioSimulator::Fault;

// The protocol over the program's real serial port: a QSerialPort on a pseudo-terminal whose
// other end is the simulated radio, in real time. The line lets the radio catch up before each
// read, so a busy machine that holds the radio's thread up does not make the radio miss the
// program's windows.
class PtyLinkTest : public testing::Test {
protected:
    static constexpr std::uint16_t kPort = 7;
    static constexpr std::size_t kBlock = RadioSimulator::kBlockSize;

    void SetUp() override {
        radio.FillWithPattern();
        pty = std::make_unique<PtyRadio>(radio);
        // Without a pseudo-terminal the tests are skipped, not failed. GoogleTest still calls
        // TearDown after a skip, so that has to cope with a port that was not opened.
        if (!pty->IsValid()) {
            GTEST_SKIP() << "no pseudo-terminal on this system";
        }
        // The name "COM7" has to agree with kPort, and the entry is stored before SetPortNumber
        // selects that port.
        ProcessObjects::Current().Settings().WriteString("COM7", pty->DeviceName(),
                                                         CCom::kPortsGroup);
        Com().SetSerialLine(std::make_unique<PtyRadioLine>(*pty));
        Com().SetBlockSize(static_cast<int>(kBlock));
        ASSERT_TRUE(Com().SetPortNumber(kPort));
    }

    void TearDown() override {
        // The program's end is closed before the radio's side is stopped. After the transfer test
        // both have already been done, so this repeats them.
        Com().SetPortOpen(false);
        if (pty) {
            pty->Stop();
        }
    }

    static CRadioCom& Com() { return CRadioCom::Instance(); }

    // An ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
    // test as well.
    void ConnectAndIdentify() {
        pty->Start();
        ASSERT_TRUE(Com().SetPortOpen(true));
        ASSERT_EQ(Com().ConnectRadio(), CRadioCom::kOk);
        std::array<std::uint8_t, CRadioCom::kModelInfoSize> modelInfo{};
        ASSERT_EQ(Com().ReadIdentification(modelInfo), CRadioCom::kOk);
    }

    // Declared before pty, which works on it: members are destroyed in reverse order, so the radio
    // outlives the terminal.
    RadioSimulator radio;
    std::unique_ptr<PtyRadio> pty;
};

TEST_F(PtyLinkTest, ReadsAndWritesEveryBlockAndArea) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
    std::vector<std::uint8_t> main(RadioSimulator::kMainSize);
    for (std::size_t block = 0; block < RadioSimulator::kBlockCount; ++block) {
        // ReadBlock takes a block number while ReadArea below takes a byte address, so only the
        // latter multiplies by kBlock.
        ASSERT_EQ(Com().ReadBlock(std::span(main).subspan(block * kBlock, kBlock),
                                  static_cast<std::uint16_t>(block)),
                  CRadioCom::kOk)
            << block;
    }
    constexpr std::uint16_t kAreaStart = 0x0000;
    // 0x3B is 59 blocks; with 256 bytes each they cover 0x0000 to 0x3AFF.
    constexpr std::size_t kAreaBlocks = 0x3B;
    std::vector<std::uint8_t> second(kAreaBlocks * kBlock);
    for (std::size_t index = 0; index < kAreaBlocks; ++index) {
        ASSERT_EQ(Com().ReadArea(std::span(second).subspan(index * kBlock, kBlock),
                                 static_cast<std::uint16_t>(kAreaStart + index * kBlock), kBlock),
                  CRadioCom::kOk)
            << index;
    }

    // Write everything back changed, then end.
    std::ranges::for_each(main,
                          [](std::uint8_t& byte) { byte = static_cast<std::uint8_t>(~byte); });
    // Inverting main and flipping four bits here alters each byte, so a block that was not written
    // would still hold its old content and fail the comparison at the end.
    std::ranges::for_each(second, [](std::uint8_t& byte) { byte ^= 0x0F; });
    // Block writing has to be announced once, before the first WriteBlock.
    ASSERT_EQ(Com().BeginBlockWrite(), CRadioCom::kOk);
    for (std::size_t block = 0; block < RadioSimulator::kBlockCount; ++block) {
        ASSERT_EQ(Com().WriteBlock(std::span(main).subspan(block * kBlock, kBlock),
                                   static_cast<std::uint16_t>(block)),
                  CRadioCom::kOk)
            << block;
    }
    for (std::size_t index = 0; index < kAreaBlocks; ++index) {
        ASSERT_EQ(Com().WriteArea(std::span(second).subspan(index * kBlock, kBlock),
                                  static_cast<std::uint16_t>(index * kBlock), kBlock),
                  CRadioCom::kOk)
            << index;
    }
    EXPECT_EQ(Com().EndProgramming(), CRadioCom::kOk);
    ASSERT_TRUE(Com().SetPortOpen(false));
    // The radio's thread must be stopped before its memory is compared, or it could still be
    // working on it.
    pty->Stop();

    EXPECT_TRUE(std::ranges::equal(main, radio.Main()));
    // Only the part that was read and written back is compared, as the second memory may be
    // larger.
    EXPECT_TRUE(std::ranges::equal(second, radio.SecondMemory().first(second.size())));
    EXPECT_FALSE(radio.IsConnected());
}

TEST_F(PtyLinkTest, FindsARadioAtAnotherRate) {
    radio.SetSearchBaud(4800);
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
    // 4800 is only the rate at which the radio was found; the session itself runs at 19200.
    EXPECT_EQ(Com().GetMode(), "19200,N,8,2");
    EXPECT_EQ(Com().EndProgramming(), CRadioCom::kOk);
}

TEST_F(PtyLinkTest, ACutLineFailsWithoutHanging) {
    // The target is block 3, so block 2 still reads well and proves the link. The cut lasts, which
    // is why EndProgramming fails afterwards too.
    radio.Inject({.command = CRadioCom::kCmdReadBlock, .fault = Fault::Cut, .target = 3});
    ASSERT_NO_FATAL_FAILURE(ConnectAndIdentify());
    std::array<std::uint8_t, kBlock> block{};
    ASSERT_EQ(Com().ReadBlock(block, 2), CRadioCom::kOk);
    EXPECT_NE(Com().ReadBlock(block, 3), CRadioCom::kOk);
    EXPECT_NE(Com().EndProgramming(), CRadioCom::kOk);
}

}  // namespace
