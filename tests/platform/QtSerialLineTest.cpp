#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>

#include "platform/QtSerialLine.h"

namespace {

using namespace std::chrono_literals;

// However busy the machine, bytes written to a terminal reach its other side well within this.
constexpr int kArrivalBoundMs = 30'000;
constexpr int kPollSliceMs = 100;

// The program's serial line on a pseudo-terminal whose other side the test holds. A second
// descriptor on the program's side shows what waits on the device without taking it.
class QtSerialLineTest : public testing::Test {
protected:
    void SetUp() override {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        const char* name = master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0
                               ? ::ptsname(master_)
                               : nullptr;
        if (name == nullptr) {
            GTEST_SKIP() << "no pseudo-terminal on this system";
        }
        watcher_ = ::open(name, O_RDONLY | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(watcher_, 0);
        ASSERT_TRUE(line_.Open(QString::fromLocal8Bit(name)));
        ASSERT_TRUE(line_.Configure(SerialLine::Settings{.baudRate = 19200}));
    }

    void TearDown() override {
        line_.Close();
        for (const int descriptor : {watcher_, master_}) {
            if (descriptor >= 0) {
                ::close(descriptor);
            }
        }
    }

    // Sends the bytes from the far side and waits until the device holds them all.
    bool Arrive(std::span<const std::uint8_t> bytes) const {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            return false;
        }
        const QDeadlineTimer bound(kArrivalBoundMs);
        int waiting = 0;
        while (::ioctl(watcher_, FIONREAD, &waiting) == 0 &&
               waiting < static_cast<int>(bytes.size()) && !bound.hasExpired()) {
            pollfd readable{watcher_, POLLIN, 0};
            ::poll(&readable, 1, kPollSliceMs);
        }
        return waiting >= static_cast<int>(bytes.size());
    }

    int master_ = -1;
    int watcher_ = -1;
    QtSerialLine line_;
};

// The program's thread may get the processor back only after a read's time-out has passed, as on
// a busy machine: the answer that arrived meanwhile still counts.
TEST_F(QtSerialLineTest, AReadLookedAtOnlyAfterItsTimeOutTakesTheBytesThatArrived) {
    constexpr std::array<std::uint8_t, 3> kAnswer{0x06, 0x41, 0x5A};
    ASSERT_TRUE(Arrive(kAnswer));
    std::array<std::uint8_t, kAnswer.size()> read{};
    EXPECT_EQ(line_.Read(read, 0ms), kAnswer.size());
    EXPECT_EQ(read, kAnswer);
}

}  // namespace
