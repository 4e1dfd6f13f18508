/*
 * Checks the serial port object through the line the fixture puts under it, which records what was
 * opened, configured and purged and can be told to fail, deliver bytes or report errors. On a
 * closed port the setters only store their values; opening hands them to the device, and from then
 * on a change takes effect at once. Reads, writes and line tests therefore come after SetPortOpen,
 * and times are measured on the fixture's clock.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "RadioLinkFixture.h"
#include "link/protocol/Com.h"
#include "platform/ProcessObjects.h"

namespace {

// The serial port itself, with the radio silent unless a test makes it speak.
class ComTest : public RadioLinkFixture {};

// Without a setting, port n is /dev/ttyS(n-1), so 9 gives ttyS8 and 11 gives ttyS10. The entry for
// COM10 replaces the default for that port alone.
TEST_F(ComTest, PortNumbersNameTheirDevices) {
    ProcessObjects::Current().Settings().WriteString("COM10", "/dev/ttyUSB0", CCom::kPortsGroup);
    struct Case {
        std::uint16_t port;
        const char* device;
    };
    const Case cases[] = {
        {1, "/dev/ttyS0"}, {9, "/dev/ttyS8"}, {10, "/dev/ttyUSB0"}, {11, "/dev/ttyS10"}};
    for (const Case& test : cases) {
        EXPECT_EQ(CCom::DeviceName(test.port), QString::fromLatin1(test.device)) << test.port;
    }
}

TEST_F(ComTest, SetPortNumberZeroKeepsTheNumberButReopens) {
    ASSERT_TRUE(Com().SetPortNumber(3));  // closed: only stored
    EXPECT_TRUE(Line().OpenedDevices().empty());
    ASSERT_TRUE(Com().SetPortOpen(true));
    EXPECT_TRUE(Com().SetPortOpen(true));  // already open: nothing happens
    ASSERT_TRUE(Com().SetPortNumber(0));
    EXPECT_EQ(Com().GetPortNumber(), 3);
    // The first entry is from the first SetPortOpen and the second from SetPortNumber(0); the
    // repeated SetPortOpen in between adds none.
    EXPECT_EQ(Line().OpenedDevices(), (std::vector<QString>{"/dev/ttyS2", "/dev/ttyS2"}));
    EXPECT_TRUE(Com().IsPortOpen());
}

TEST_F(ComTest, AFailedConfigurationClosesTheDeviceAgain) {
    Line().SetConfigureFails(true);
    EXPECT_FALSE(Com().SetPortOpen(true));
    EXPECT_FALSE(Com().IsPortOpen());
    EXPECT_FALSE(Line().IsOpen()) << "the device must not stay held";
    Line().SetConfigureFails(false);
    // Opening again proves that the failed attempt left nothing behind that blocks the port.
    EXPECT_TRUE(Com().SetPortOpen(true));
}

TEST_F(ComTest, ModeStringsAreStoredWithoutSpacesAndApplied) {
    ASSERT_TRUE(Com().SetPortOpen(true));
    EXPECT_EQ(Line().CurrentSettings(), SerialLine::Settings{});  // 9600,N,8,2
    ASSERT_TRUE(Com().SetMode("4800, E, 7, 1"));
    EXPECT_EQ(Com().GetMode(), "4800,E,7,1");
    const SerialLine::Settings expected{4800, SerialLine::Parity::Even, 7,
                                        SerialLine::StopBits::One};
    EXPECT_EQ(Line().CurrentSettings(), expected);
    // The tail is the mode after its baud rate and keeps the leading comma, so 4800 and the tail
    // joined give the mode again.
    EXPECT_EQ(Com().GetModeTail(), ",E,7,1");

    // Each of the first four strings spoils one field, in the order baud rate, parity, data bits,
    // stop bits; the last has no fields.
    for (const char* bad : {"fast,N,8,2", "9600,X,8,2", "9600,N,9,2", "9600,N,8,3", ""}) {
        EXPECT_FALSE(Com().SetMode(bad)) << bad;
    }
    EXPECT_EQ(Line().CurrentSettings(), expected) << "a bad mode leaves the line as it was";
}

TEST_F(ComTest, SettersOnAClosedPortOnlyStore) {
    // The text is not checked while the port is closed, so even a bad mode is accepted here and
    // fails only on opening.
    EXPECT_TRUE(Com().SetMode("bad mode"));
    EXPECT_TRUE(Com().SetReadTimeout(1234));
    EXPECT_TRUE(Com().SetOutQueueSize(64));
    EXPECT_EQ(Line().ConfigureCount(), 0);
    EXPECT_EQ(Com().GetReadTimeout(), 1234U);
    EXPECT_FALSE(Com().SetPortOpen(true)) << "the stored bad mode fails on opening";
}

TEST_F(ComTest, AShortReadFailsAfterTheWholeTimeOut) {
    ASSERT_TRUE(Com().SetPortOpen(true));
    // Three of the four bytes asked for arrive after 10 ms. The wait is counted from the start of
    // the read, not from the last byte, so it ends at exactly the default time-out.
    Line().Deliver({1, 2, 3}, 10);
    std::array<std::uint8_t, 4> buffer{};
    const std::uint32_t start = Now();
    EXPECT_FALSE(Com().Read(buffer));
    EXPECT_EQ(Now() - start, CCom::kDefaultReadTimeoutMs);

    Line().Deliver({4, 5, 6, 7}, 999);
    EXPECT_TRUE(Com().Read(buffer)) << "all bytes inside the time-out";
    // The buffer starts at 4, not 1: the failed read had already taken the first three bytes off
    // the line.
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{4, 5, 6, 7}));
}

TEST_F(ComTest, EveryWriteDiscardsWhatArrivedBeforeIt) {
    ASSERT_TRUE(Com().SetPortOpen(true));
    Line().Deliver({0x11, 0x22});
    Line().Deliver({0x33}, 5);  // still on its way when the write goes
    ASSERT_TRUE(Com().WriteByte(0x00));
    // Only 0x11 and 0x22 had arrived; 0x33 is due 5 ms later, so it outlives the purge and is read
    // as if it were the reply.
    EXPECT_EQ(Line().PurgedBytes(), 2U);
    std::array<std::uint8_t, 1> buffer{};
    ASSERT_TRUE(Com().Read(buffer));
    EXPECT_EQ(buffer[0], 0x33);
}

TEST_F(ComTest, WritesFailOnShortCountsAndClosedPorts) {
    const std::array<std::uint8_t, 2> bytes{1, 2};
    EXPECT_FALSE(Com().Write(bytes)) << "closed";
    ASSERT_TRUE(Com().SetPortOpen(true));
    EXPECT_TRUE(Com().Write(bytes));
    Line().SetShortWrites(true);
    // A write counts as done only if the line takes all bytes, so a short count fails for each of
    // the three ways to write.
    EXPECT_FALSE(Com().Write(bytes));
    EXPECT_FALSE(Com().WriteString("AB"));
    EXPECT_FALSE(Com().WriteByte(1));
}

TEST_F(ComTest, LineTestCountsFramingErrorsAndNoise) {
    EXPECT_FALSE(Com().IsLineClear()) << "a closed port cannot be tested";
    ASSERT_TRUE(Com().SetPortOpen(true));
    EXPECT_TRUE(Com().IsLineClear());
    Line().InjectLineErrors(1);
    EXPECT_FALSE(Com().IsLineClear());
    EXPECT_TRUE(Com().IsLineClear()) << "the test clears the error";

    // A byte sent at another rate arrives as noise with a framing error.
    SerialLine::Settings other;
    // Only the rate differs from the port's own 9600,N,8,2, which is enough to garble the byte.
    other.baudRate = 4800;
    Line().Deliver({0x16}, 0, other);
    std::array<std::uint8_t, 1> buffer{};
    ASSERT_TRUE(Com().Read(buffer));
    EXPECT_NE(buffer[0], 0x16);
    // Reading the garbled byte does not clear the framing error; the line test still finds it.
    EXPECT_FALSE(Com().IsLineClear());
}

TEST_F(ComTest, Rs232TestAsksTheProviderBetweenPauses) {
    EXPECT_EQ(Com().GetProviderSubType(), -1);
    ASSERT_TRUE(Com().SetPortOpen(true));
    const std::uint32_t start = Now();
    EXPECT_TRUE(Com().IsRs232Port());
    // The pauses around the query add up to 30 ms, so a caller that probes many ports pays this
    // for each one.
    EXPECT_EQ(Now() - start, 30U);
    Line().SetProviderSubType(0x21);
    EXPECT_FALSE(Com().IsRs232Port());
}

}  // namespace
