/*
 * Runs a simulated radio on the master side of a pseudo-terminal. The constructor makes the
 * terminal, Start launches the thread, and Run polls for bytes, passes them to Answer and then
 * reports them as heard. heard_ and running_ are shared with the waiting side under
 * progressMutex_, and each change wakes AwaitHeard. Stop joins the thread, which has to happen
 * before the descriptor is closed from outside it.
 */
#include "support/PtyRadio.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "support/RadioSimulator.h"

namespace {

// Bounds how long an idle thread takes to notice stopping_.
constexpr int kPollIntervalMs = 10;
constexpr std::size_t kReadChunk = 512;

// Speed codes need not equal the rates they stand for, so a table translates them; a speed outside
// it gives 0.
int BaudOf(speed_t speed) {
    constexpr std::array<std::pair<speed_t, int>, 9> kRates{{
        {B1200, 1200},
        {B2400, 2400},
        {B4800, 4800},
        {B9600, 9600},
        {B19200, 19200},
        {B38400, 38400},
        {B57600, 57600},
        {B115200, 115200},
        {B230400, 230400},
    }};
    for (const auto& [code, rate] : kRates) {
        if (code == speed) {
            return rate;
        }
    }
    return 0;
}

SerialLine::Parity ParityOf(tcflag_t flags) {
    if ((flags & PARENB) == 0) {
        return SerialLine::Parity::None;
    }
    // PARODD has a meaning only once PARENB has switched parity on.
    return (flags & PARODD) != 0 ? SerialLine::Parity::Odd : SerialLine::Parity::Even;
}

int DataBitsOf(tcflag_t flags) {
    switch (flags & CSIZE) {
        case CS5:
            return 5;
        case CS6:
            return 6;
        case CS7:
            return 7;
        default:
            return 8;
    }
}

// A write may take only part of the bytes, so it goes on from where the last one stopped.
bool WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

PtyRadio::PtyRadio(RadioSimulator& radio) : radio_(radio) {
    // O_NOCTTY keeps the terminal from becoming the process's controlling terminal.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        return;
    }
    // The device cannot be opened by the program until it is unlocked. If any of these steps
    // fails, master_ goes back to -1 and IsValid reports it.
    const char* name =
        ::grantpt(master_) == 0 && ::unlockpt(master_) == 0 ? ::ptsname(master_) : nullptr;
    if (name == nullptr) {
        CloseMaster();
        return;
    }
    deviceName_ = QString::fromLocal8Bit(name);
    // Raw from the start, so nothing the radio writes is echoed back to it.
    termios settings{};
    if (::tcgetattr(master_, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(master_, TCSANOW, &settings);
    }
}

// The thread uses master_, so it must have ended before the descriptor is closed.
PtyRadio::~PtyRadio() {
    Stop();
    CloseMaster();
}

// Setting -1 makes a second call harmless, as when the destructor follows a cut line, and makes
// IsValid false, so Start does nothing from then on.
void PtyRadio::CloseMaster() {
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

void PtyRadio::Start() {
    if (!IsValid() || thread_.joinable()) {
        return;
    }
    stopping_ = false;
    // Set before the thread exists: otherwise an AwaitHeard right after Start could find running_
    // false and return at once, and a thread that ended quickly could have its false overwritten.
    NoteRunning(true);
    thread_ = std::thread([this] { Run(); });
}

// Waits for the chunk in hand to be answered, delays included. Calling it again, or without Start,
// does no harm.
void PtyRadio::Stop() {
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool PtyRadio::AwaitHeard(std::uint64_t count, std::chrono::milliseconds bound) {
    std::unique_lock lock(progressMutex_);
    // heard_ counts over the object's whole life, restarts included. With 8 bytes heard, a count
    // of 8 returns at once, while 12 waits for four more, the thread's end or the bound.
    return progressChanged_.wait_for(lock, bound, [&] { return heard_ >= count || !running_; });
}

void PtyRadio::NoteHeard(std::size_t count) {
    {
        const std::lock_guard lock(progressMutex_);
        heard_ += count;
    }
    progressChanged_.notify_all();
}

void PtyRadio::NoteRunning(bool running) {
    {
        const std::lock_guard lock(progressMutex_);
        running_ = running;
    }
    progressChanged_.notify_all();
}

bool PtyRadio::ReadSettings(SerialLine::Settings& settings) const {
    // The master reads the terminal settings the program set on its side.
    termios terminal{};
    if (::tcgetattr(master_, &terminal) != 0) {
        return false;
    }
    // Read anew for every chunk, because the program may change its settings between writes.
    settings.baudRate = BaudOf(::cfgetospeed(&terminal));
    settings.parity = ParityOf(terminal.c_cflag);
    settings.dataBits = DataBitsOf(terminal.c_cflag);
    settings.stopBits =
        (terminal.c_cflag & CSTOPB) != 0 ? SerialLine::StopBits::Two : SerialLine::StopBits::One;
    return true;
}

void PtyRadio::Run() {
    const auto start = std::chrono::steady_clock::now();
    std::array<std::uint8_t, kReadChunk> chunk{};
    while (!stopping_) {
        pollfd waiting{master_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollIntervalMs) <= 0) {
            continue;
        }
        if ((waiting.revents & POLLIN) == 0) {
            // No program on the terminal's side (not yet, or no longer): the master reports the
            // hang-up at once, so wait here rather than spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollIntervalMs));
            continue;
        }
        const ssize_t count = ::read(master_, chunk.data(), chunk.size());
        if (count <= 0) {
            continue;
        }
        const auto heard = static_cast<std::size_t>(count);
        Answer(std::span<const std::uint8_t>(chunk.data(), heard), start);
        if (radio_.IsCut()) {
            // Dead before the program looks at the line again; the end of the run below lets it.
            CloseMaster();
            break;
        }
        // Comes after Answer, so that whoever waits for this count finds the answers already
        // written.
        NoteHeard(heard);
    }
    // Releases waiters whose count will now not be reached, whether the run was stopped or the
    // line cut.
    NoteRunning(false);
}

void PtyRadio::Answer(std::span<const std::uint8_t> bytes,
                      std::chrono::steady_clock::time_point start) {
    using namespace std::chrono;
    SerialLine::Settings settings;
    // Without settings the radio is not asked, and these bytes get no answer.
    if (!ReadSettings(settings)) {
        return;
    }
    const auto received = steady_clock::now();
    const auto tick =
        static_cast<std::uint32_t>(duration_cast<milliseconds>(received - start).count());
    const std::vector<RadioSimulator::Transmission> answers = radio_.Receive(bytes, settings, tick);
    for (const RadioSimulator::Transmission& answer : answers) {
        // Each delay counts from the moment the bytes were read, not from the previous answer:
        // delays of 10 and 25 ms send the second answer at 25 ms, not 35. A moment already past
        // means no sleep.
        std::this_thread::sleep_until(received + milliseconds(answer.delayMs));
        WriteAll(master_, answer.bytes);
    }
}
