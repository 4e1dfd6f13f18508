#include "support/PtyRadioLine.h"

#include "support/PtyRadio.h"

namespace {

// However busy the machine, the radio's thread gets through a few hundred bytes well within this;
// past it the program goes on, and its read fails as it would with a radio that never answers.
constexpr std::chrono::seconds kRadioCatchUpBound{60};

}  // namespace

void PtyRadioLine::AwaitRadio() {
    radio_.AwaitHeard(written_, kRadioCatchUpBound);
}

bool PtyRadioLine::Configure(const Settings& settings) {
    // The radio hears what was sent at the settings it was sent with.
    AwaitRadio();
    return line_.Configure(settings);
}

std::int64_t PtyRadioLine::Write(std::span<const std::uint8_t> bytes) {
    const std::int64_t written = line_.Write(bytes);
    if (written > 0) {
        written_ += static_cast<std::uint64_t>(written);
    }
    return written;
}

std::size_t PtyRadioLine::Read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    AwaitRadio();
    return line_.Read(buffer, timeout);
}
